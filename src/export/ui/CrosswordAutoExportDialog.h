#pragma once
// "Автоматизация экспорта кроссвордов": a list of up to 100 crossword files exported in one run into
// one folder under names made by the naming rule.
#include <QDialog>
#include <QElapsedTimer>
#include <memory>

#include <functional>

#include "crosswords/CrosswordRecords.h"
#include "export/AutoExport.h"
#include "export/CrosswordAutoExport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TCrossword;
class TfmCrosswordExport;

class TfmCrosswordAutoExport : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordAutoExport(QWidget* parent = nullptr);
  ~TfmCrosswordAutoExport() override;

  // Adds the files as rows (unreadable ones are skipped, at most 100 rows); the "Добавить" button asks
  // for them first.
  void AddFiles(const std::vector<std::string>& files);
  // The run; false when a check refused it or the user stopped it.
  bool DoClick();
  void RefreshTable();

  TAutoExportRun& Run() { return run_; }
  TFileNameForm Rule;
  TTextExportOptions TextOptions;
  int PictureChoice = 2;
  TAutoExportKindParameters KindParameters;
  // The settings crossword: the style and export parameters every row receives.
  TCrossword& SettingsCrossword() { return *settings_; }
  // The two settings buttons: the crossword export dialog on the current row's crossword, with one tab.
  void SettingsClick(bool graphic);
  // Tests answer the crossword export dialog here instead of showing it.
  std::function<int(TfmCrosswordExport&)> ExportExec;

  QTableWidget* sgTable;
  QLineEdit* edSaveDir;
  QPushButton* btSaveDir;
  QPushButton* btAdd;
  QPushButton* btDelete;
  QPushButton* btClear;
  QCheckBox* cbTextExport;
  QPushButton* btTextExport;
  QCheckBox* cbGraphExport;
  QPushButton* btGraphExport;
  QLabel* lbFormat;
  QComboBox* cbFormat;
  QLabel* lbVersion;
  QComboBox* cbVersion;
  QCheckBox* cbKeywordNumeration;
  QPushButton* btFileNameForm;
  QPushButton* btDo;
  QPushButton* btClose;
  QPushButton* btClearStatus;
  QLabel* lbCount;
  QLabel* lbTime;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void UpdateEnabled();
  void SetRunning(bool on);
  void ShowTime();
  std::string SoundFile(const char* key) const;

  TAutoExportRun run_;
  std::unique_ptr<TCrossword> settings_;
  QTimer* timer_;
  QElapsedTimer elapsed_;
  bool running_ = false;
};
