#pragma once
// "Правила формирования имени": the naming rule of batch export, with an example.
#include <QDialog>

#include "export/AutoExport.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TfmFileNameForm : public QDialog {
  Q_OBJECT
 public:
  explicit TfmFileNameForm(QWidget* parent = nullptr);
  void SetRule(const TFileNameForm& rule);
  TFileNameForm GetRule() const;
  void ShowExample();

  QCheckBox* cbPrefics;
  QLineEdit* edPrefics;
  QCheckBox* cbOriginalName;
  QCheckBox* cbNumber;
  QLabel* lbBeginNumber;
  QSpinBox* spBeginNumber;
  QLabel* lbInfo;
  QPushButton* btOk;
  QPushButton* btCancel;

 public slots:
  void accept() override;

 private:
  void UpdateEnabled();
};
