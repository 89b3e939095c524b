#pragma once
// The crossword work area without its windows: up to five editing states found by tag, the recent
// files, the work area's own switches, and the state the command enabling reads.
#include <memory>
#include <string>

#include "crossword_editor/CrosswordCommands.h"
#include "crossword_editor/CrosswordEditRules.h"
#include "crossword_editor/VariantsCountThread.h"
#include "crosswords/Crossword.h"
#include "settings/EditorRegistry.h"
#include "settings/Otkat.h"
#include "settings/RecentFiles.h"

// What an editing window keeps besides its widgets.
struct TCrosswordEditState {
  int Tag = 0;
  std::string Caption;  // cp1251, the window's title
  bool Modified = false;
  std::unique_ptr<TCrossword> Crossword;
  TOtkat Otkat{20};
  int Scale = 100;
  bool ZoneSelected = false;
  TCellPair ZoneStart, ZoneEnd, CurrentCell;
  bool ZoneDragging = false;
  bool PaintWord = true;
  bool FixedWord = true;
  bool CheckSetWord = true;
  std::string CheckSetWordChars;  // cp1251
  bool ShowSomeShablonElement = true;
  bool FreeForm = false;
  int HandMode = 0;
  // The word laid out cell by cell, the cells chosen for it (each keyed by its letters) and the
  // cells that may come next.
  std::string HandWord;
  TCoordList HandPath;
  TCoord NextCells{10, 10};
  bool Counting = false;
  bool AutoSave = false;
  int AutoSaveInterval = 1;  // minutes
  int64_t LastAutoSave = 0;  // NowMs() of the last backup, or of switching autosave on
  // The counting worker, its lock and counts; declared after the crossword, so that it is stopped
  // before the crossword is freed.
  TVariantsCounting Counter;

  TCrosswordEditState();
  // Stops counting first, so that no worker reads the crossword being handed back; the caller frees it.
  std::unique_ptr<TCrossword> DetachCrossword();
  void SetVariantsCounting(bool on);
  void SetScale(int percent) { Scale = ClampCrosswordScale(percent); }
};

class TCrosswordWorkArea : public TEditorRegistry<TCrosswordEditState>, public TRecentFileList {
 public:
  bool AutoFillRunning = false;
  int AutoFillTag = -1;  // the window whose crossword is being filled while AutoFillRunning
  bool StayOnTop = true;
  bool ButtonsShown = true;
  int RedrawSeconds = 5;
  int AutoSaveMinutes = 1;

  // Detaches the crossword (which stops its counting) before freeing it, then drops the state.
  bool RemoveEditor(int tag);

  TCrosswordCommandContext CommandContext(bool clipboardHasCrossword) const;
};
