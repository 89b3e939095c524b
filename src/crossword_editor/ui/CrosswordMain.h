#pragma once
// "Кроссворды": the small stay-on-top window of the crossword work area. Its menu carries every
// command of the area; each acts on the active editing window and its crossword. One method per
// command, so that each command's handler lives in one place.
#include <QMainWindow>
#include <functional>
#include <map>

#include "settings/ui/EditorWindows.h"
#include <string>
#include <vector>

#include "crossword_editor/CrosswordFileCommands.h"
#include "crossword_editor/CrosswordWorkArea.h"

class QMenu;
class QTimer;
class QToolButton;
class TCommandRegistry;
class TfmCrosswordEdit;
class TSpaceOpenDialog;
class TKnightShablon;

class TfmCrosswordMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfmCrosswordMain(QWidget* parent = nullptr);
  ~TfmCrosswordMain() override;

  TCrosswordWorkArea& Area() { return area_; }
  TfmCrosswordEdit* EditorByTag(int tag) const;
  TfmCrosswordEdit* ActiveEditor() const { return EditorByTag(area_.ActiveTag); }
  int EditorCount() const { return area_.EditorCount(); }
  TCommandRegistry& Commands() { return *commands_; }
  QTimer* Timer() const { return timer_; }

  void UpdateCommands();
  // Runs a command as its menu item does (when it is enabled).
  void Run(int cmd);
  int RunDialog(QDialog& d) { return ExecDialog ? ExecDialog(d) : DefaultExec(d); }

  // The file commands. Both give the new window, nullptr when none was opened.
  TfmCrosswordEdit* NewCrossword(const std::string& templateFile);
  TfmCrosswordEdit* OpenCrosswordFile(const std::string& path);
  bool SaveActiveCrossword(bool askName, bool withPictures);
  void AddRecentFile(const std::string& path);
  void ShowRecentFiles();
  // The fill starts or ends: the commands and the redraw timer follow.
  void SetAutoFillRunning(bool running);

  // The dialogs; tests answer them instead of the user (each false when cancelled).
  std::function<bool(std::string& fileName)> AskTemplateFile;
  std::function<bool(std::string& fileName)> AskCrosswordFile;
  std::function<bool(std::string& fileName)> AskDictionaryFile;
  std::function<bool(std::string& fileName, bool withPictures)> AskSaveFileName;
  std::function<int(QDialog& dialog)> ExecDialog;
  std::function<bool(std::string& fileName)> AskSaveTemplateFile;
  std::function<bool(std::string& fileName)> AskRepeatsSaveFile;            // svAddWordRepeats
  std::function<bool(std::vector<std::string>& fileNames)> AskRepeatsFiles;  // RepeatsDeleteDialog
  // The knight's path dialog for a template (default: the path window, modal).
  std::function<void(TKnightShablon& t)> ChooseKnightPath;
  // Told when the window closes (the launcher clears its flag).
  std::function<void()> OnClosed;

  // The previews of the open dialogs.
  static void PaintTemplatePreview(TSpaceOpenDialog& dialog, const std::string& file);
  static void PaintCrosswordPreview(TSpaceOpenDialog& dialog, const std::string& file);

  // From the editing windows.
  void EditorActivated(TfmCrosswordEdit* e);
  bool CloseEditor(TfmCrosswordEdit* e);
  void EditorDestroyed(TfmCrosswordEdit* e);

  // The commands, one handler each.
  void NewClick();
  void OpenClick();
  void RecentClick(int k);  // 1..5
  void CloseCrosswordClick();
  void SaveClick() { SaveActiveCrossword(false, false); }
  void SaveAsClick() { SaveActiveCrossword(true, false); }
  void SaveWithPictureClick() { SaveActiveCrossword(true, true); }
  void SaveShablonClick();
  void ExportClick();
  void InfoClick();
  void AutoCrossCreateClick();
  void MultiExportClick();
  void OtkatClick();
  void ClearSelectionClick();
  void CopyClick();
  void CutClick();
  void PasteClick();
  void FindWordClick();
  void ClearCrosswordClick();
  void ClearOprClick();
  void ClearZoneClick();
  void ClearNotFixedWordClick();
  void FixedWordInZoneClick();
  void NotFixedWordInZoneClick();
  void AutoFillClick();
  void FindWayClick() { FindWay(false); }
  // newCrossword: run by the new-crossword command, which asks nothing about unsaved changes.
  void FindWay(bool newCrossword);
  void TimeClick(int seconds);  // 0, 1, 5, 10 or 30
  void AutoFillParametersClick();
  void FastAutoSetOprClick();
  void AutoSetOprParametersClick();
  void AutoSetOprTrioClick();
  void SetOprClick();
  void AutoSetWordNumberClick();
  void SkanParametersClick();
  void KeyWordSetClick();
  void ShablonChangeClick();
  void ShablonParametersClick();
  void DictionaryChangeClick();
  void AddWordRepeatsClick();
  void AddSinonimClick();
  void DeleteWordRepeatsClick();
  void FullRepeatsDeleteClick();
  void WordsRepeats1Click();
  // The repeat files chosen are applied to the dictionary in turn: useFlag and remove as the
  // dictionary's exclusion takes them.
  void ExcludeRepeats(int useFlag, bool remove);
  void RepeatsFreeClick();
  void DynaDictionaryClick();
  void CheckOnRepeatsClick();
  void FindWordInCrosswordsClick();
  void ScaleClick(int cmd);  // 100 %, in, out
  void StayOnTopClick();
  void ShowButtonsClick();
  void PaintWordSelectClick();
  void FixedWordClick();
  void CheckSetWordClick();
  void ShowAddishenElementClick();
  void VariantsCountClick();
  void AutoSaveClick();
  void AutoSaveIntervalClick(int minutes);  // 1, 5, 10 or 30
  void SaveParametersClick();

  QToolButton* btNew;
  QToolButton* btOpen;
  QToolButton* btSave;
  QToolButton* btAutoFill;
  QToolButton* btExport;
  QToolButton* btExit;
  QWidget* pnButtons;
  QMenu* miOpenLast;
  QAction* RecentItems[5];
  bool ButtonsHidden = false;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void AfterWordsChanged(TfmCrosswordEdit* e);
  void BuildMenu();
  void BuildButtons();
  void FitSize();
  void ReadSettings();
  void OnCommand(int cmd);
  TfmCrosswordEdit* ShowEditor(int tag);
  void SetStayOnTop(bool on);
  void SetButtonsShown(bool shown);
  TCrosswordFileHooks Hooks();
  int DefaultExec(QDialog& d);
  bool AskOpen(std::string& name, const char* title, const char* filter, const char* ext,
               const std::string& dir, bool templatePreview);
  // The open dialogs of a template and of a work dictionary (or the tests' answers).
  bool ChooseTemplate(std::string& name);
  bool ChooseDictionary(std::string& name);

  TCrosswordWorkArea area_;
  TCommandRegistry* commands_;
  QTimer* timer_;
  TEditorWindows<TfmCrosswordEdit> windows_;
  bool clipboardHas_ = false;
};
