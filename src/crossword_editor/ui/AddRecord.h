#pragma once
// "Добавление/редактирование записи": one row of the batch-creation table (a template and its
// required words), or many templates at once.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "crossword_editor/AutoCreate.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TfmAddRecord : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAddRecord(QWidget* parent = nullptr);
  TAutoCreateRecord GetRecord() const;
  void SetRecord(const TAutoCreateRecord& r);
  void AddManyRecords(std::vector<TAutoCreateRecord>& rows) const;
  // "Править" shows the dialog without the page of many templates.
  void HideManyPage();
  bool ManyPageActive() const;
  // Adds the files to the list of many templates.
  void AddTemplates(const std::vector<std::string>& files);

  // The file dialogs; tests answer them (false when cancelled).
  std::function<bool(std::string& file)> AskTemplate;
  std::function<bool(std::vector<std::string>& files)> AskTemplates;

  QCheckBox* cbAutoSetOpr;
  QTabWidget* pcPages;
  QWidget* tsOne;
  QWidget* tsMany;
  QLineEdit* edTemplate;
  QPushButton* btTemplate;
  QPlainTextEdit* mmNeedWords;
  QListWidget* liTemplates;
  QPushButton* btAddTemplates;
  QPushButton* btRemoveTemplate;
  QPushButton* btClearTemplates;
  QCheckBox* cbFullName;
  QPushButton* btOk;
  QPushButton* btCancel;

 private:
  void RefreshList();
  std::vector<std::string> files_;
};
