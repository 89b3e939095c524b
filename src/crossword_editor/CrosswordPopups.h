#pragma once
// The two popups of the crossword editing window, built without a window. An item is its caption
// code: the first character names the action, the rest carries a cell (chr(48 + x) chr(48 + y)) or a
// word number as decimal text; "-" is a separator. The menu keeps the code in its action's data and
// hands it back to ExecutePopupItem.
#include <string>
#include <vector>

#include "crossword_editor/CrosswordEditRules.h"

class TCrossword;

struct TCrosswordPopup {
  std::string runNow;               // an item to run at once without a menu; empty when none
  std::vector<std::string> items;   // the menu in order (empty: nothing is shown)
};

// Right click in the grid; without a definition window the definition items are left out.
TCrosswordPopup BuildCellPopup(const TCrossword& c, int x, int y, const TModifiers& mods, TMouseButton button,
                               bool definitions = true);
// Left click in the grid; addAllowed offers "Добавить новое слово".
TCrosswordPopup BuildWordChoicePopup(const TCrossword& c, bool addAllowed, int x, int y);

// ---- item codes ----
std::string CellItem(char code, int x, int y);             // "1", "4", "5", "6"
std::string WordItem(char code, int word);                 // "2", "3"
std::string EditWordItem(int word, const std::string& display);  // "7"
std::string TurnItem(char code, int x, int y, int word);   // "8", "9"

struct TPopupItem {
  char code = 0;
  int x = -1, y = -1;   // the cell of "1", "4", "5", "6", "8", "9"
  int word = -1;        // the word number of "2", "3", "7", "8", "9"
  std::string display;  // what "7" shows after its fixed text
};
// False for a separator, a code outside "1".."9" or a caption too short for its code.
bool ParsePopupItem(const std::string& caption, TPopupItem& item);

// What an item shows (cp1251): the fixed part and, for "2", "3" and "7", the word drawn after it in
// its own colour. "3" reads the word's fixed flag now.
struct TPopupItemText {
  std::string fixed;
  std::string word;
};
TPopupItemText PopupItemText(const TCrossword& c, const std::string& caption);

// The record numbers of the word slots through a cell, in the order the crossword lists them.
std::vector<int> SlotNumbersAt(const TCrossword& c, int x, int y);
