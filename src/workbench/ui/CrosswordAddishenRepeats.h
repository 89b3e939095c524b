#pragma once
// "Расширенное исключение повторов": the analog and synonym exclusion of a batch creation job.
#include <QDialog>

#include "workbench/CrosswordRepeats.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfmAddishenRepeats : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAddishenRepeats(QWidget* parent = nullptr);

  void SetParam(const TAddishenRepeatsParam& p);
  // The record as shown, the three names trimmed.
  TAddishenRepeatsParam GetParam() const;
  void UpdateEnabled();

  QCheckBox* cbAnalogi;
  QLineEdit* edAnalogi;
  QPushButton* btAnalogi;
  QCheckBox* cbSinonim;
  QLineEdit* edSinonim;
  QPushButton* btSinonim;
  QLabel* lbSinonimRepeats;
  QLineEdit* edSinonimRepeats;
  QPushButton* btSinonimRepeats;
};
