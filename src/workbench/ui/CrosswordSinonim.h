#pragma once
// "Запись синонимов в файл повторов": the synonyms of a crossword's placed words, from a synonym
// dictionary, into a repeats file.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TCrossword;

class TfmCrosswordSinonim : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordSinonim(QWidget* parent = nullptr);

  TCrossword* Crossword = nullptr;
  void Save();

  QLineEdit* edDictionary;
  QLineEdit* edRepeats;
  QPushButton* btSave;
};
