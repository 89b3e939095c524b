#pragma once
// The automatic layout dialogs: the chainword's snake or spiral, and the scanword layout that runs in
// this thread until it succeeds or the user stops it.
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class TSkanwordShablon;

class TfmShablonChainwordAuto : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonChainwordAuto(QWidget* parent = nullptr);
  int LayoutType = 0;
  int StartCorner = 0;
  int Direction = 0;
  void SetLayoutType(bool spiral);
  void SetStartCorner(int n);

  QComboBox* cbTypeOfChainword;
  QToolButton* btLeftTop;
  QToolButton* btRightTop;
  QToolButton* btLeftDown;
  QToolButton* btRightDown;
  QComboBox* cbNapr;
  QPushButton* btDo;
  QPushButton* btCancel;
};

class TfmShablonAutoSkanword : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonAutoSkanword(QWidget* parent = nullptr);
  bool Running = false;
  TSkanwordShablon* Template = nullptr;
  // Called after a run to redraw the editing window.
  std::function<void()> OnRefresh;
  void UpdateControls();
  void btDoClick();
  void reject() override;  // Escape and the cancel button: refused while running

  QLabel* lbWordLen;
  QLabel* lbMinWord;
  QSpinBox* spMin;
  QLabel* lbMaxWord;
  QSpinBox* spMax;
  QCheckBox* cbDoubleOpr;
  QCheckBox* cbBlackBlank;
  QPushButton* btDo;
  QPushButton* btCancel;
  QProgressBar* ProgressBar;
  QTimer* Timer1;

 protected:
  void closeEvent(QCloseEvent* e) override;
};
