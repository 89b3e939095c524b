#pragma once
// The template work area without its windows: up to five editing states found by tag, the active one,
// the recent files, the file commands and the enabling of every command of the main window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/Commands.h"
#include "settings/EditorRegistry.h"
#include "settings/RecentFiles.h"
#include "template_editor/ShablonEditState.h"
#include "template_editor/ShablonNewLayout.h"
#include "settings/WindowPlacement.h"

class IniFile;

// Commands of the template work area, in menu order.
enum ShablonCmd : int {
  cmNew, cmOpen, cmLastOpen, cmCloseShablon, cmSave, cmSaveAs, cmInfo, cmExit,
  cmOtkat, cmClearSelection, cmCopy, cmCut, cmPaste, cmClearZone, cmZalitZone,
  cmDo, cmNewRazmer, cmAutoRazmer, cmSymetrixSet,
  cmSdvigLeft, cmSdvigRight, cmSdvigUp, cmSdvigDown, cmZerkaloPoX, cmZerkaloPoY,
  cm100, cmScalePlus, cmScaleMinus,
  cmCheckingRezim, cmShablonCheckParameters, cmStayOnTop, cmShowButtons, cmSaveParameters,
  cmExport, cmPrint,
  cmImport, cmAutoCreateShablon, cmFindWay, cmCheckEqual,
  cmShablonCount
};

// Name, caption (UTF-8, "&" mnemonics) and shortcut of each command.
const std::vector<TCommandInfo>& ShablonCommandTable();

// What the enabling depends on.
struct TShablonCommandContext {
  int editorCount = 0;
  bool modified = false;
  int scale = 100;
  bool zoneSelected = false;
  int kind = 0;
  bool canUndo = false;
  bool clipboardHasShablon = false;
  bool checking = false;
  bool stayOnTop = true;
};
TCommandState ShablonCommandState(int cmd, const TShablonCommandContext& c);

// The key of DEFAULT_STYLES for a kind, empty for the kinds without one.
const char* DefaultStyleKey(int kind);

// The zoom from SHABLON_EDIT, kept within what the view can show.
int ClampScale(int scale);

class TShablonWorkArea : public TEditorRegistry<TShablonEditState>, public TRecentFileList {
 public:
  // The save dialog: gets the proposed name, answers false when cancelled.
  std::function<bool(std::string& fileName)> AskSaveFileName;
  // Settings file for the editing windows' defaults (cross.ini unless a test sets another).
  std::string SettingsFile;

  // The file commands on the active state.
  bool SaveActiveTemplate(bool saveAs);
  bool CloseActiveTemplate();
  // Both give the new state's tag, -1 when nothing was opened.
  int OpenTemplateFile(std::string path);
  int NewTemplate(int kind, int width, int height, const TShablonKindParams& params);
  void ApplyDefaultStyle();
  // The lines of the information box of the active template.
  std::vector<std::string> InfoLines() const;

  TShablonCommandContext CommandContext(bool clipboardHasShablon) const;

 private:
  std::string SettingsFileName() const;
};
