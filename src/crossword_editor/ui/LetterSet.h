#pragma once
// "Установить букву": the letter or letters of one cell, typed or picked from the alphabet, or their
// deletion. exec() answers Accepted with the letters in Letters(), kDeleteResult for "Удалить",
// Rejected otherwise.
#include <QDialog>
#include <string>

class QComboBox;
class QPushButton;
class TCrossword;

class TfmCrosswordLetterSet : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDeleteResult = 2;

  explicit TfmCrosswordLetterSet(QWidget* parent = nullptr);
  // The list offers the alphabet when the dictionary holds one letter a cell.
  void SetCrossword(const TCrossword* crossword);
  // The cell's current letters; with some, "Удалить" is offered.
  void SetLetter(const std::string& text);
  // The trimmed letters typed (cp1251).
  std::string Letters() const;

  QComboBox* LetterBox() const { return cbLetter_; }
  void SetClicked();
  void DeleteClicked() { done(kDeleteResult); }

 private:
  const TCrossword* crossword_ = nullptr;
  std::string letter_;
  QComboBox* cbLetter_;
  QPushButton* btSet_;
  QPushButton* btDelete_;
};
