#pragma once
// "Подбор пути": the knight's tour of a knight template, from a chosen or random start.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class TKnightShablon;

class TfmCrosswordKnightFill : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordKnightFill(QWidget* parent = nullptr);
  TKnightShablon* Template = nullptr;
  // Search time limit in ms for tests; 0: until found or stopped.
  int64_t TimeLimitMs = 0;

  void SetShablon(TKnightShablon* t);
  void EnableControls(bool on);
  void btRandomClick();
  void spBegXChange();
  void btDoClick();
  void btCancelClick();
  bool Searching() const;
  void reject() override;  // Escape and the close button act as "Завершить"

  QLabel* lbBegX;
  QSpinBox* spBegX;
  QLabel* lbBegY;
  QSpinBox* spBegY;
  QPushButton* btRandom;
  QPushButton* btDo;
  QPushButton* btCancel;
  QProgressBar* Progress;
  QTimer* Timer1;

 protected:
  void closeEvent(QCloseEvent* e) override;

};
