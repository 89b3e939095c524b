#pragma once
// "Ключевое слово": the key word placed into marked cells of the crossword and numbered.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCrossword;

class TfmKeyWordSet : public QDialog {
  Q_OBJECT
 public:
  explicit TfmKeyWordSet(QWidget* parent = nullptr);
  void SetCrossword(TCrossword* c);
  void btSetClick();
  void btClearClick();

  QLineEdit* edKeyWord;
  QCheckBox* cbKeyWordAloneLetters;
  QCheckBox* cbKeyWordEmptyFields;
  QSpinBox* spKeyWordBeginNumber;
  QPushButton* btSet;
  QPushButton* btClear;

 protected:
  void reject() override;

 private:
  TCrossword* c_ = nullptr;
};
