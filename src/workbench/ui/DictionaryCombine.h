#pragma once
// "Сложное объедиение словарей": the words of an additions dictionary that the main dictionary holds
// move there with their definitions; both files are rewritten.
#include "workbench/ui/ToolDialog.h"

class QLineEdit;

class TfmDictionaryCombine : public TToolDialog {
  Q_OBJECT
 public:
  explicit TfmDictionaryCombine(QWidget* parent = nullptr);
  void Combine();

 private:
  QLineEdit* edDictionary1_;
  QLineEdit* edDictionary2_;
};
