#pragma once
// "Упаковка словаря": a text dictionary read and written back in normal form, in place or, as
// "Копирование словаря", under another name.
#include "workbench/ui/ToolDialog.h"

class QCheckBox;
class QLineEdit;

class TfmCheckDictionary : public TToolDialog {
  Q_OBJECT
 public:
  explicit TfmCheckDictionary(QWidget* parent = nullptr);
  void Pack();

 private:
  void CopyChanged();

  QLineEdit* edFileName1_;
  QLineEdit* edFileName2_;
  QPushButton* btFileSelect_;
  QCheckBox* cbCopy_;
  QPushButton* btDo_;
};
