#pragma once
// The template editing window: the grid of one template, drawn once per change into a picture that
// the paint box only copies, with scroll bars, a status bar and the mouse edits of its kind.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

#include "template_editor/ShablonEditState.h"
#include "template_editor/ui/ShablonMain.h"

class QLabel;
class QMenu;
class QScrollBar;


class TShablonPaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit TShablonPaintBox(QWidget* parent);
  QImage ViewBitmap;

 signals:
  void Pressed(QMouseEvent* e);
  void Moved(QMouseEvent* e);
  void Released(QMouseEvent* e);
  void Resized();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override { emit Pressed(e); }
  void mouseMoveEvent(QMouseEvent* e) override { emit Moved(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { emit Released(e); }
};

// The grid and its two scroll bars inside `panel` (pn2 holds the paint box and the vertical bar, the
// horizontal bar below), as both editing windows lay them out.
void BuildGridView(QWidget* panel, TShablonPaintBox*& pbShow, QScrollBar*& sbHor, QScrollBar*& sbVer);
// Widens and heightens `window` (not shown yet, its layout done) so that `view` shows the whole grid
// at the view's zoom, as far as the screen's free area below `menu` (the work area's main window)
// allows; it never shrinks.
struct TFastDrawParameters;
class TShablon;
void GrowToShowWholeGrid(QWidget* window, const QWidget* view, const TShablon& t, const TFastDrawParameters& p,
                         const QWidget* menu);
// A status bar of sunken panels of the given least widths; the last one takes the spare width when
// stretchLast.
class QStatusBar;
QStatusBar* BuildStatusPanels(QWidget* parent, QLabel** panels, std::initializer_list<int> widths, bool stretchLast);

class TfmShablonEdit : public QWidget {
  Q_OBJECT
 public:
  // The state belongs to the main window's work area and outlives this window's use of it.
  TfmShablonEdit(TfmShablonMain* main, TShablonEditState* state);
  ~TfmShablonEdit() override;

  int Tag() const { return state_->Tag; }
  TShablonEditState& State() { return *state_; }

  void RefreshView();
  void SetScale(int percent);
  void SetCheckingMode(bool on);
  void UpdateCaption();
  // Called by the main window when the work area dropped this window's state.
  void Detach() { state_ = nullptr; }

  // The shift byte of a mouse event: buttons and keys held.
  static uint8_t ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);

  TShablonPaintBox* pbShow;
  QScrollBar* sbHor;
  QScrollBar* sbVer;
  QLabel* StatusPanels[3];
  QMenu* CellPopup;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void MouseDown(QMouseEvent* e);
  void MouseMove(QMouseEvent* e);
  void MouseUp(QMouseEvent* e);
  void RightClick(TGridCell cell, uint8_t shift, QPoint local);
  void RunPopupCode(char code, TGridCell cell, QPoint at);
  // The dialogs of a right click and of the popup, opened at a screen point.
  void WallsDialog(TGridCell cell, QPoint at);
  void ArrowDialog(TGridCell cell, QPoint at);
  void ChainDialog(TGridCell cell, QPoint at);
  void CrossChainDialog(TGridCell cell, QPoint at);
  void TurnDialog(TGridCell cell, QPoint at);
  void PaletteDialog(QPoint at);
  int ExecAt(QDialog& d, QPoint at, bool pointer);
  void ReadSettings();

  QPointer<TfmShablonMain> main_;
  TShablonEditState* state_;
  bool refreshing_ = false;
  bool placed_ = false;
  // No size stored: the first show makes room for the whole grid.
  bool fitGrid_ = false;
};
