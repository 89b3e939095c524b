#pragma once
// "CMYK": one colour as four ink percentages; the result is always a CMYK record.
#include <QDialog>

#include "settings/Colors.h"

class QLabel;
class QPushButton;
class QSpinBox;

class TfmCMYKParameters : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCMYKParameters(QWidget* parent = nullptr);

  void SetColor(const TColorRec& color);
  TColorRec GetColor() const;

  QSpinBox* spCyan;
  QSpinBox* spMagenta;
  QSpinBox* spYellow;
  QSpinBox* spBlack;
  QLabel* pnPreview;
  QPushButton* btOk;
  QPushButton* btCancel;

 private:
  void UpdatePreview();
};
