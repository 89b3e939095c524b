#pragma once
// What the dictionary tool dialogs share: a row per file name (caption, field, "..." button that picks
// through a file dialog started in the dictionaries folder), names trimmed in their fields, and a run
// that shows the hourglass, keeps the dialog from closing or starting again while it pumps messages,
// and puts the focus where the tool says.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "workbench/DictionaryTools.h"

class QGridLayout;
class QVBoxLayout;
class QLineEdit;
class QPushButton;

// One file dialog of a tool; texts are UTF-8 as the dialogs name them.
struct TToolFileChoice {
  const char* title = "";
  const char* filter = "";  // "text|masks|text|masks"
  const char* defaultExt = "";
  bool save = false;
  bool multi = false;
  bool askOverwrite = true;  // save dialogs; open dialogs always want an existing file
};

class TToolDialog : public QDialog {
  Q_OBJECT
 public:
  TToolDialog(QWidget* parent, const char* objectName, const char* caption);

  // Hook for tests: answers a file dialog at once (empty: cancelled).
  std::function<QStringList(const TToolFileChoice&)> ChooseFiles;
  // The Qt name filters of a filter written "text|masks|..." (UTF-8).
  static QStringList QtFilters(const char* filter);
  // Refused while a run is going.
  void reject() override;

 protected:
  QStringList Choose(const TToolFileChoice& ask);
  // The usual form: the fields one under another, then the options, then the run and cancel buttons
  // at the bottom right.
  QVBoxLayout* Body();
  // Adds the caption (none when null) and below it the field with its "..." to the fields.
  QLineEdit* AddFileField(const char* caption, const char* editName, const char* buttonName, const TToolFileChoice& ask);
  // Adds any other control to the fields.
  void AddFieldWidget(QWidget* w);
  // Ends the usual form: the run button (the default one; it calls `run` and leaves the dialog open)
  // and the cancel button, which becomes btCancel_; the configured form font; centred on the screen.
  QPushButton* FinishForm(const char* runCaption, const char* runName, const char* cancelCaption,
                          std::function<void()> run);
  // The file field alone, for forms of their own layout.
  QLineEdit* FileField(QGridLayout* grid, int row, const char* caption, const char* editName, const char* buttonName,
                       const TToolFileChoice& ask);
  // The field's text without blanks at either end, put back into the field; cp1251.
  static std::string TakeName(QLineEdit* field);
  // Runs a tool with the hourglass; afterwards the focus goes to the field the tool names, or to the
  // cancel button.
  void RunTool(const std::function<TToolResult()>& tool);
  bool Running() const { return running_; }

  void closeEvent(QCloseEvent* e) override;

  QPushButton* btCancel_ = nullptr;

 private:
  bool running_ = false;
  QVBoxLayout* body_ = nullptr;
  QGridLayout* fields_ = nullptr;
  int nextRow_ = 0;
};
