#pragma once
// "Маскирование словаря": only the words of a dictionary that a mask file lists are kept.
#include "workbench/ui/ToolDialog.h"

class QLineEdit;

class TfmDictionaryMask : public TToolDialog {
  Q_OBJECT
 public:
  explicit TfmDictionaryMask(QWidget* parent = nullptr);
  void Mask();

 private:
  QLineEdit* edFileName1_;
  QLineEdit* edFileName2_;
  QLineEdit* edFileResult_;
};
