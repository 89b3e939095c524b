#pragma once
// "Экспорт кроссворда": one crossword as a picture in six formats or as text, with live previews.
#include <QDialog>
#include <functional>

#include "crosswords/CrosswordRecords.h"
#include "crosswords/RichText.h"
#include "export/TextExportOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class TCrossword;
class TScaledPreview;

class TfmCrosswordExport : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordExport(QWidget* parent = nullptr);

  void SetCrossword(TCrossword* crossword);
  // Only this tab, and "Ok" in place of the export button (the batch window's settings).
  void UseAsSettingsEditor(QWidget* tab);
  int GetTextOptions(TTextExportOptions& options) const;
  void SetTextOptions(const TTextExportOptions& options);

  void SaveClick();
  void RefreshText();
  void TextKindChange();
  void AddExportSetupClick();
  // Tests answer the additional settings dialog here instead of showing it.
  std::function<int(class TfmAddExportSetup&)> AddSetupExec;
  std::function<int(class TfmExportSetup&)> SetupExec;

  QTabWidget* pcMain;
  QWidget* tsGraphic;
  QWidget* tsText;
  QComboBox* cbTypeOfGraphicExport;
  QComboBox* cbVersion;
  TScaledPreview* preview;
  QComboBox* cbTypeOfTextExport;
  QLabel* lbFormatOfTextExport;
  QComboBox* cbFormatOfTextExport;
  QCheckBox* cbShowDigits;
  QCheckBox* cbShowCaptions;
  QCheckBox* cbEndPoint;
  QCheckBox* cbWithWordLen;
  QCheckBox* cbBreakLine;
  QCheckBox* cbFirstLetterUp;
  QCheckBox* cbDeleteTags;
  QLabel* lbSpecialGroup;
  QComboBox* cbSpecialGroup;
  QTextEdit* reView;
  QPushButton* btSave;
  QPushButton* btSetup;
  QPushButton* btAddExportSetup;
  QPushButton* btCancel;
  QPushButton* btLoadStyle;
  QPushButton* btSaveStyle;

 private:
  TTextTabControls Controls() const;
  int AddSetupTab() const;
  void UpdateAddSetup();
  TCrossword* crossword_ = nullptr;
  bool settingsEditor_ = false;
  TRichText rich_;
  std::string plain_;
};
