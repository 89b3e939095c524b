#pragma once
// "Установка пословицы": the proverb line of a children's or knight crossword, letter by letter.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TfmCrosswordSetKinderLine : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordSetKinderLine(QWidget* parent = nullptr);
  void SetLetterCount(int n);
  std::string Allowed;
  bool CheckLength = true;
  void edKinderLineChange();
  void btOkClick();

  QLineEdit* edKinderLine;
  QLabel* lbInfo;
  QPushButton* btOk;
  QPushButton* btCancel;

 private:
  void ShowCounter();
  int letters_ = 0;
  bool filtering_ = false;
};
