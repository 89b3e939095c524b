#pragma once
// Commands of the crossword work area and what enables, checks and shows them: one function of the
// work area's state decides it for the menu, the tool buttons and the shortcuts.
#include <vector>

#include "settings/Commands.h"

// In menu order. Submenus that are gated as a whole have their own entry.
enum CrosswordCmd : int {
  // "Ф&айл"
  ccNew, ccOpen, ccOpenLast, ccCloseCrossword, ccSave, ccSaveAs, ccSaveWithPicture, ccSaveShablon,
  ccExport, ccInfo, ccAutoCrossCreate, ccMultiExport, ccExit,
  // "П&равка"
  ccOtkat, ccClearSelection, ccCopy, ccCut, ccPaste, ccFindWord,
  ccClearCrossword, ccClearOpr, ccClearZone, ccClearNotFixedWord, ccFixedWordInZone, ccNotFixedWordInZone,
  // "Д&ействия"
  ccAutoFill, ccFindWay, ccRedraw, ccTimeNone, ccTime1, ccTime5, ccTime10, ccTime30,
  ccAutoFillParameters, ccAutoSetOpr, ccFastAutoSetOpr, ccAutoSetOprParameters, ccAutoSetOprTrio,
  ccSetOpr, ccAutoSetWordNumber, ccSkanParameters, ccKeyWordSet, ccShablonChange, ccShablonParameters,
  ccDictionaryChange, ccRepeats, ccAddWordRepeats, ccAddSinonim, ccDeleteWordRepeats, ccFullRepeatsDelete,
  ccWordsRepeats1, ccRepeatsFree, ccDynaDictionary, ccCheckOnRepeats, ccFindWordInCrosswords,
  // "Ма&сштаб"
  cc100, ccScalePlus, ccScaleMinus,
  // "Ра&зное"
  ccStayOnTop, ccShowButtons, ccPaintWordSelect, ccFixedWord, ccCheckSetWord, ccShowAddishenElement,
  ccVariantsCount, ccAutoSave, ccAutoSaveInterval, ccAutoSave1, ccAutoSave5, ccAutoSave10, ccAutoSave30,
  ccSaveParameters,
  ccCrosswordCount
};

// Name, caption (UTF-8, "&" mnemonics) and shortcut of each command, indexed by the enum.
const std::vector<TCommandInfo>& CrosswordCommandTable();
// The menu that holds a command: 0 "Ф&айл" .. 4 "Ра&зное".
int CrosswordCommandMenu(int cmd);

// What the enabling depends on; the window fields are those of the active editing window.
struct TCrosswordCommandContext {
  int editorCount = 0;
  bool autoFillRunning = false;
  bool clipboardHasCrossword = false;
  // Work area
  bool stayOnTop = true;
  bool buttonsShown = true;
  int redrawSeconds = 5;     // 0, 1, 5, 10 or 30
  int autoSaveMinutes = 1;   // 1, 5, 10 or 30
  // Active editing window
  bool modified = false;
  int scale = 100;
  bool zoneSelected = false;
  bool canUndo = false;
  bool paintWord = true;
  bool fixedWord = true;
  bool showSomeShablonElement = true;
  bool autoSave = false;
  bool counting = false;
  // Its crossword
  int kind = 0;
  bool freeForm = false;
  bool hasOprCells = false;
  bool checkSetWord = true;
  int dictionaryWordCount = 0;
  int dictionaryType = 0;
  bool keyWordAllowed = false;   // the template kind allows a key word
  bool knightTemplate = false;
  bool proverbFormat = false;    // a knight template laid out as a proverb
};

TCommandState CrosswordCommandState(int cmd, const TCrosswordCommandContext& c);

// TIME_REDRAWN in seconds to the redraw item's interval: 0 none, else 1, 5, 10 or 30.
int RedrawSecondsBucket(int seconds);
// AUTOSAVE_INTERVAL in minutes to the interval item: 1, 5, 10 or 30.
int AutoSaveMinutesBucket(int minutes);
