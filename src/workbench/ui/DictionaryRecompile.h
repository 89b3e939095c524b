#pragma once
// "Декомпиляция словаря": a compiled work dictionary written back as a text dictionary.
#include "workbench/ui/ToolDialog.h"

class QLineEdit;

class TfmDictionaryRecompile : public TToolDialog {
  Q_OBJECT
 public:
  explicit TfmDictionaryRecompile(QWidget* parent = nullptr);
  void Recompile();

 private:
  QLineEdit* edFileName1_;
  QLineEdit* edFileName2_;
};
