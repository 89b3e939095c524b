#pragma once
// "Создание словаря из списка фраз": every word of a phrase becomes an entry defined by the phrase
// with the word left out.
#include "workbench/ui/ToolDialog.h"

class QLineEdit;

class TfmDictionaryPhrase : public TToolDialog {
  Q_OBJECT
 public:
  explicit TfmDictionaryPhrase(QWidget* parent = nullptr);
  void Create();

 private:
  QLineEdit* edDictionary1_;
  QLineEdit* edDictionary2_;
  QLineEdit* edDictionary3_;
};
