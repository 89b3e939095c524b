#pragma once
// "Дополнительные установки": the settings of the special pictures and texts of a crossword export,
// one tab at a time: hints, keyword codes, the Italian crossword, fragments, cell sizes.
#include <QDialog>

#include "crosswords/CrosswordRecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TCrossword;
class TMmEdit;

class TfmAddExportSetup : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAddExportSetup(QWidget* parent = nullptr);

  void SetCrossword(TCrossword* crossword);
  // Hides every tab but this one.
  void ShowOnly(QWidget* tab);

  void SetHintLetters();
  void GetHintLetters();
  void SetHintWords();
  void GetHintWords();
  TCharsCount Codes;  // the dialog's working copy of the letter codes
  void ShowKeywordList();
  void GetKeyword();
  void SetItalian();
  void GetItalian();
  void SetItalianHintWords();
  void GetItalianHintWords();
  void SetFragments();
  void GetFragments();
  void SetCellSizes();
  void GetCellSizes();

  QTabWidget* pcMain;
  QWidget* tsPodskazki;
  QListWidget* LiPodskazka1;
  QPushButton* btClear1;
  QListWidget* liPodskazka2;
  QPushButton* btClear2;
  QWidget* tsKeyword;
  QListWidget* liKeyword;
  QPushButton* btUp;
  QPushButton* BtDown;
  QPushButton* btKeywordDefault;
  QCheckBox* cbKeywordRandom;
  QWidget* tsItalian;
  QComboBox* cbItalianGor;
  QComboBox* cbItalianVer;
  QSpinBox* spItalianHintCount;
  QLabel* pnItalianHintColor;
  QCheckBox* cbItalianRandom;
  QLabel* lbItalianRandomCount;
  QSpinBox* spItalianRandomCount;
  QListWidget* liItalianPodskazka;
  QPushButton* btItalianPodzkazkaClear;
  QWidget* tsCut;
  QSpinBox* spCutHor;
  QSpinBox* spCutVer;
  QWidget* tsSize;
  TMmEdit* edRAZ;
  TMmEdit* edPenWidth;
  QPushButton* btOk;
  QPushButton* btCancel;

 public slots:
  void accept() override;

 private:
  void MoveKeyword(int by);
  void UpdateItalianEnabled();
  TCrossword* crossword_ = nullptr;
};
