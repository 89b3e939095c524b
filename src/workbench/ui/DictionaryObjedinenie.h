#pragma once
// "Объединение словарей": several text dictionaries merged into a new one.
#include "workbench/ui/ToolDialog.h"

class QCheckBox;
class QLineEdit;
class TFileListBox;

class TfmObjedinenie : public TToolDialog {
  Q_OBJECT
 public:
  explicit TfmObjedinenie(QWidget* parent = nullptr);
  void Merge();

 private:
  TFileListBox* lbDictionaries_;
  QLineEdit* edNewFileName_;
};
