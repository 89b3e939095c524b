#pragma once
// "Импорт словаря из кроссвордов": numbered clues and answers of old crossword texts into a text
// dictionary.
#include "workbench/ui/ToolDialog.h"

class QLineEdit;

class TfmDictionaryImport : public TToolDialog {
  Q_OBJECT
 public:
  explicit TfmDictionaryImport(QWidget* parent = nullptr);
  void Import();

 private:
  QLineEdit* edFileName1_;
  QLineEdit* edFileName2_;
};
