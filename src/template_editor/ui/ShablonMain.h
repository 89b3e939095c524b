#pragma once
// "Шаблоны кроссворда": the small stay-on-top window of the template work area. Its menu carries every
// command of the area; each acts on the active editing window.
#include <QMainWindow>
#include <functional>
#include <map>

#include "settings/ui/EditorWindows.h"
#include <string>

#include "template_editor/ShablonWorkArea.h"

class QMenu;
class QToolButton;
class TCommandRegistry;
class TfmShablonEdit;
class TSpaceOpenDialog;

class TfmShablonMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfmShablonMain(QWidget* parent = nullptr);
  ~TfmShablonMain() override;

  TShablonWorkArea& Area() { return area_; }
  TfmShablonEdit* EditorByTag(int tag) const;
  TfmShablonEdit* ActiveEditor() const { return EditorByTag(area_.ActiveTag); }
  TCommandRegistry& Commands() { return *commands_; }

  void UpdateCommands();
  // Runs a command as its menu item does (when it is enabled).
  void Run(int cmd);
  // Shows a modal dialog of the area (through ExecDialog when a test answers it).
  int RunDialog(QDialog& d) { return DialogResult(d); }

  // The file commands; the dialogs come from the hooks below so tests can answer them.
  int NewTemplate(int kind, int width, int height, const TShablonKindParams& params);
  int OpenTemplateFile(std::string path);
  bool SaveActiveTemplate(bool saveAs) { return area_.SaveActiveTemplate(saveAs); }

  // The save dialog (default: Qt's own file dialog in the templates folder).
  std::function<bool(std::string& fileName)> AskSaveFileName;
  // The import dialog's answer, the chosen bitmap (default: the open dialog with its preview).
  std::function<bool(std::string& fileName)> AskImportFileName;
  // The new template dialog's answer (default: the dialog itself).
  std::function<int(QDialog& dialog)> ExecDialog;
  // Told when the window closes (the launcher clears its flag).
  std::function<void()> OnClosed;

  // The open dialog's preview of the selected file.
  static void PaintPreview(TSpaceOpenDialog& dialog, const std::string& file);

  // From the editing windows.
  void EditorActivated(TfmShablonEdit* e);
  bool CloseEditor(TfmShablonEdit* e);
  void EditorDestroyed(TfmShablonEdit* e);

  QToolButton* btNew;
  QToolButton* btOpen;
  QToolButton* btSave;
  QToolButton* btExport;
  QToolButton* btInfo;
  QToolButton* btExit;
  QWidget* pnButtons;
  QMenu* miLastOpen;
  QAction* RecentItems[5];
  bool ButtonsHidden = false;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildMenu();
  void BuildButtons();
  void FitSize();
  void ReadSettings();
  void ShowRecentFiles();
  TfmShablonEdit* ShowEditor(int tag);
  void OnCommand(int cmd);
  void NewClick();
  void OpenClick();
  void InfoClick();
  void NewRazmerClick();
  void AutoRazmerClick();
  void SymetrixSetClick();
  void CheckParametersClick();
  void ImportClick();
  void AutoCreateClick();
  void FindWayClick();
  void CheckEqualClick();
  void CopyClick();
  void PasteClick();
  void SetStayOnTop(bool on);
  void SetButtonsShown(bool shown);
  void SaveParameters();
  bool ClipboardHasShablon() const { return clipboardHas_; }
  int DialogResult(QDialog& d);

  TShablonWorkArea area_;
  TCommandRegistry* commands_;
  TEditorWindows<TfmShablonEdit> windows_;
  bool clipboardHas_ = false;
  bool closing_ = false;
};
