#pragma once
// "Поиск слова": finds a placed word of a crossword, or (input only) just asks for a word.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;
class TCrossword;

class TfmCrosswordFindWord : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordFindWord(QWidget* parent = nullptr);

  void SetCrossword(TCrossword* crossword) { crossword_ = crossword; }
  bool InputOnly = false;
  int FoundIndex = -1;
  std::string Word() const;  // the typed text (cp1251)
  void SetWord(const std::string& word);
  void Find();

  QLineEdit* edWord;
  QPushButton* btFind;

 private:
  TCrossword* crossword_ = nullptr;
};
