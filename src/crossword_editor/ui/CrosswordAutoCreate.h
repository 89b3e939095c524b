#pragma once
// "Автоматизация создания серии кроссвордов": a table of templates made into crosswords in one run,
// each filled from one work dictionary and saved into one folder.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "crossword_editor/AutoCreate.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;
class TfmAddRecord;

class TfmCrosswordAutoCreate : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordAutoCreate(QWidget* parent = nullptr);
  ~TfmCrosswordAutoCreate() override;

  TAutoCreateRun& Run() { return run_; }
  TAutoCreateSettings& Settings() { return settings_; }
  // Tests give the run fake crosswords.
  void SetFactory(std::unique_ptr<TAutoCreateFactory> f) { factory_ = std::move(f); }

  void RefreshTable();
  void UpdateButtons();
  void UpdateBlockButton();
  void SetRunning(bool running);
  int CurrentRow() const;

  // The handlers of the buttons.
  void btMethodClick();
  void btAddClick();
  void btEditClick();
  void btDeleteClick();
  void btClearClick();
  void btBlockClick();
  void btDoClick();
  void btStopClick();
  void Timer1Timer();

  // Dialogs shown by the window; tests answer them (the result code of exec, the file chosen).
  std::function<int(QDialog& d)> ExecDialog;
  std::function<bool(int which, std::string& file)> AskFile;  // 0 dictionary, 1 repeats, 2 folder

  QWidget* pnMain;
  QLabel* lbWorkDictionary;
  QLineEdit* edWorkDictionary;
  QPushButton* btWorkDictionary;
  QLabel* lbRepeatDictionary;
  QLineEdit* edRepeatDictionary;
  QPushButton* btRepeatDictionary;
  QPushButton* btAddishenRepeats;
  QPushButton* btMethod;
  QLabel* lbSaveDir;
  QLineEdit* edSaveDir;
  QPushButton* btSaveDir;
  QPushButton* btFileNameForm;
  QCheckBox* cbBlockNeedWords;
  QTableWidget* sgTable;
  QPushButton* btAdd;
  QPushButton* btEdit;
  QPushButton* btDelete;
  QPushButton* btClear;
  QPushButton* btBlock;
  QPushButton* btDo;
  QPushButton* btClose;
  QWidget* pnStatus0;
  QLabel* pnStatus1;
  QTimer* Timer1;

 public slots:
  // Escape and "Закрыть" do nothing while a run uses the window.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  int Exec(QDialog& d);
  void Focus(int field);
  TAutoCreateRun run_;
  TAutoCreateSettings settings_;
  std::unique_ptr<TAutoCreateFactory> factory_;
  bool running_ = false;
};
