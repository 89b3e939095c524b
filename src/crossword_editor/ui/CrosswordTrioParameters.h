#pragma once
// "Параметры головоломки "Трио"": how many words each definition lists and how they are chosen.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;
class TCrossword;

class TfmCrosswordTrioParameters : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordTrioParameters(QWidget* parent = nullptr);
  TCrossword* Crossword = nullptr;
  void btDoClick();

  QSpinBox* spWordCount;
  QCheckBox* cbHard;
  QCheckBox* cbUseOpr;
  QPushButton* btDo;
  QPushButton* btCancel;
};
