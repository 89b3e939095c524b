#pragma once
// "Проверка на повторы": the words that repeat across crossword files (mode 0), or the files that
// hold one word (mode 1).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFileListBox;

class TfmCheckOnRepeats : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCheckOnRepeats(QWidget* parent = nullptr);
  ~TfmCheckOnRepeats() override;

  void SetMode(int mode);
  int Mode() const { return mode_; }
  void Do();
  void UpdateDoEnabled();

  TFileListBox* lbCrosswords;
  QLabel* lbFindWord;
  QLineEdit* edFindWord;
  QLabel* lbInfo;
  QPlainTextEdit* mmResult;
  QLabel* lbResultCount;
  QPushButton* btDo;

 private:
  int mode_ = 0;
};
