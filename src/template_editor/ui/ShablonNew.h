#pragma once
// "Новый шаблон": the kind and size of a new template and the parameters a few kinds need, on hidden
// pages beside the main one. Also "Новые размеры" with the kind locked.
#include <QDialog>
#include <vector>

#include "template_editor/ShablonNewLayout.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

class TfmShablonNew : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonNew(QWidget* parent = nullptr);

  // Adapts the pages, labels and limits to the chosen kind.
  void cbShablonTypeChange();
  // The chosen kind, -1 when none.
  int Kind() const;
  void SelectKind(int kind);
  // The kind page's values, and putting a template's values on it.
  TShablonKindParams Params() const;
  void SetParams(const TShablonKindParams& p);

  QPushButton* btCreate;
  QPushButton* btCancel;
  QTabWidget* pgNew;
  QLabel* lbShablonType;
  QComboBox* cbShablonType;
  QLabel* lbHor;
  QSpinBox* spHor;
  QLabel* lbVer;
  QSpinBox* spVer;
  QStackedWidget* pgKind;  // the extra page of the chosen kind (hidden tabs; page 0 is empty)
  QSpinBox* spChainDepth;
  QSpinBox* spPeriodLen;
  QComboBox* cbTypeOfWordRotate;
  QGroupBox* rgWordLen;
  QRadioButton* rbWordLen[4];
  QCheckBox* cbCombineBegin;
  QComboBox* cbKinderNapr;
  QGroupBox* rgKnightFormat;
  QRadioButton* rbKnightFormat[2];
};
