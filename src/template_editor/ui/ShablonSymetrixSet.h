#pragma once
// "Симметрия": the two mirror axes of symmetric editing.
#include <QDialog>

#include "templates/Shablon.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TfmShablonSymetrixSet : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonSymetrixSet(QWidget* parent = nullptr);

  // The centres' limits and values from the template's size, its axes when it has any.
  void SetTemplate(const TShablon& t);
  TSymmetryAxis AxisX() const;
  TSymmetryAxis AxisY() const;

  QCheckBox* cbIsXSymetrix;
  QLabel* lbXSym;
  QSpinBox* spXCoord;
  QCheckBox* cbIsXOddSymetrix;
  QCheckBox* cbIsYSymetrix;
  QLabel* lbYSym;
  QSpinBox* spYCoord;
  QCheckBox* cbIsYOddSymetrix;
  QPushButton* btOk;
  QPushButton* btCancel;

 private:
  void UpdateEnabled();
};
