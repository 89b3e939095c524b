#pragma once
// "Параметры": how the definition editors show a definition (highlighting, the fonts of text, tags
// and misspelled words, spell checking, saving new definitions to a file).
#include <QDialog>

#include "crosswords/DetailedParameters.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

class TfmCrosswordViewParameters : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordViewParameters(QWidget* parent = nullptr);

  void SetParameters(const TDetailedParameters& p);
  void GetParameters(TDetailedParameters& p) const;
  TDetailedParameters Parameters() const {
    TDetailedParameters p;
    GetParameters(p);
    return p;
  }
  // "Сохранить" and "Считать": section DETAILEDVIEW of cross.ini.
  void SaveDefaults();
  void ReadDefaults();
  void UpdateEnabled();

  // One font of the record: its list, size, colour panel and style boxes (underline may be absent).
  struct TFontBoxes {
    QComboBox* name;
    QSpinBox* size;
    QLabel* color;
    QCheckBox* bold;
    QCheckBox* italic;
    QCheckBox* underline;
  };

  QCheckBox* cbBlockShow;
  QTabWidget* pcMain;
  QCheckBox* cbSaveNewOpr;
  QLineEdit* edFileName;
  QPushButton* btFileName;
  QCheckBox* cbTagsIgnore;
  TFontBoxes fbDefault;
  QCheckBox* cbSpellCheck;
  TFontBoxes fbSpell;
  QCheckBox* cbTags;
  TFontBoxes fbTags;
  QPushButton* btOk;
  QPushButton* btSave;
  QPushButton* btLoad;
};
