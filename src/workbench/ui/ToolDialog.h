#pragma once
// What the dictionary tool dialogs share: the fields of file names one under another (each with its
// "..." file dialog started in the dictionaries folder), names trimmed in their fields, and a run that
// shows the hourglass, keeps the dialog from closing or starting again while it pumps messages, and
// puts the focus where the tool says.
#include <QDialog>
#include <functional>
#include <string>

#include "workbench/DictionaryTools.h"
#include "workbench/ui/ToolDialogParts.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A file dialog of the dictionaries folder; the filter in Qt's form ("Словари (*.dic);;Все файлы (*)").
TToolFileAsk DictionaryFileAsk(const char* title, const char* filter, const char* suffix, bool save,
                               bool confirmOverwrite = true);

class TToolDialog : public QDialog {
  Q_OBJECT
 public:
  TToolDialog(QWidget* parent, const char* objectName, const char* caption);
  // Refused while a run is going.
  void reject() override;

 protected:
  // The usual form: the fields, then the options, then the run and cancel buttons at the bottom right.
  QVBoxLayout* Body();
  QGridLayout* Fields() { return Body(), fields_; }
  // Adds the caption (none when null) and below it the field with its "..." to the fields.
  QLineEdit* AddFileField(const char* caption, const char* editName, const char* buttonName, const TToolFileAsk& ask);
  // Adds any other control to the fields.
  void AddFieldWidget(QWidget* w);
  // Ends the usual form: the run button (the default one; it calls `run` and leaves the dialog open)
  // and the cancel button, which becomes btCancel_; the configured form font; centred on the screen.
  QPushButton* FinishForm(const char* runCaption, const char* runName, const char* cancelCaption,
                          std::function<void()> run);
  // The field's text without blanks at either end, put back into the field; cp1251.
  static std::string TakeName(QLineEdit* field);
  // Runs a tool with the hourglass; afterwards the focus goes to the field the tool names, or to the
  // cancel button.
  void RunTool(const std::function<TToolResult()>& tool);

  void closeEvent(QCloseEvent* e) override;

  QPushButton* btCancel_ = nullptr;

 private:
  bool running_ = false;
  QVBoxLayout* body_ = nullptr;
  QGridLayout* fields_ = nullptr;
  int nextRow_ = 0;
};
