#pragma once
// What the small main windows of the work areas share: the row of tool buttons under the menu, the
// size that fits the menu bar and the stay-on-top switch.
#include <QStyle>
#include <functional>
#include <initializer_list>

class QMainWindow;
class QToolButton;
class QWidget;

struct TToolButtonItem {
  QToolButton** button;
  const char* name;
  const char* hint;  // UTF-8
  QStyle::StandardPixmap icon;
  int cmd;
};

// The buttons (42 x 40 each) in a row that becomes the window's central widget, `height` high; a
// press runs the button's command.
QWidget* BuildToolButtonRow(QMainWindow* window, std::initializer_list<TToolButtonItem> buttons,
                            const std::function<void(int)>& run, int height);
// As narrow as the buttons allow, but wide enough for the whole menu bar in this font.
void FitWorkAreaWindow(QMainWindow* window, int buttonsHeight);
// Keeps a shown window shown when its stay-on-top flag changes.
void ApplyStayOnTop(QWidget* window, bool on);
