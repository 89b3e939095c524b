#pragma once
// "Словари": the small window of the dictionary workbench with its four buttons; every tool opens
// from here as a modal dialog, and "open" loads the program-wide work dictionary.
#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QDialog;
class QMenu;
class QToolButton;
class TCommandRegistry;

class TfmDictionaryMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfmDictionaryMain(QWidget* parent = nullptr);
  ~TfmDictionaryMain() override;

  TCommandRegistry& Commands() { return *commands_; }
  void Run(int cmd);
  bool ButtonsShown() const { return buttonsShown_; }
  void SetButtonsShown(bool on);
  void SaveParameters();
  void OpenDictionary(const std::string& fileName);

  // Told once when the window closes (the launcher clears its flag).
  std::function<void()> Closed;
  // Hooks for tests: the open dialog's answer, and every modal dialog started from here.
  std::function<bool(std::string& fileName)> AskOpenFileName;
  std::function<int(QDialog&)> ExecDialog;

  // The "С&ловари" menu of the dictionary tools; hidden until the first tool is added.
  QMenu* ToolsMenu() const { return miTools_; }
  void AddTool(QAction* action);
  // Shows a dialog started from here modally (or hands it to ExecDialog).
  int Exec(QDialog& d);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildMenu();
  void BuildButtons();
  void FitSize();
  void ReadSettings();

  TCommandRegistry* commands_;
  QWidget* pnButtons_ = nullptr;
  QMenu* miTools_ = nullptr;
  bool buttonsShown_ = true;
  bool closedTold_ = false;
  std::vector<QAction*> tools_;
};
