#pragma once
// Small pieces every dialog needs.
// The row of a dialog's confirm and cancel buttons, at the right: the first is the default button and
// accepts, the second rejects.
#include <QRect>
#include <QString>

class QBoxLayout;
class QHBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

struct TDialogButtons {
  QPushButton* ok;
  QPushButton* cancel;
  QHBoxLayout* row;  // a third button goes in front: row->insertWidget(0, button)
};
// Captions are UTF-8 with "&" mnemonics; names become the buttons' object names.
TDialogButtons AddDialogButtons(QDialog* dialog, QBoxLayout* into, const char* okCaption, const char* okName,
                                const char* cancelCaption = "О&тмена", const char* cancelName = "btCancel");

// Moves a window to the centre of the screen (a dialog then stays there instead of following its parent).
void CentreOnScreen(QWidget* w);
// The screen area windows are placed in (the primary screen less its panels).
QRect AvailableScreenRect();
