#pragma once
// The auto-fill command of the crossword work area and the rules of its parameters dialog.
//
// The fill runs in the interface thread and pumps messages, so the work area stays alive around it:
// the area keeps the filling window's tag, a second press stops that crossword's fill whichever
// window is active, and the commands, counting and autosave come back only when the fill returns
// (until then no editing window, nor the work area, may close).
#include <cstdint>
#include <string>
#include <vector>

class TCrossword;
class TCrosswordWorkArea;
class TWorkDictionary;

// ---- the parameters dialog ----

// The methods offered for a crossword kind, as UTF-8 captions; the item index is the method.
std::vector<const char*> FillMethodItems(int kind);
// The item that shows a stored method: its own index when there are that many items, else the first.
int FillMethodItemFor(int method, int itemCount);
// The method an item stands for: 0, 1 and 3 as they are, anything else (2, none) 2.
int FillMethodFromItem(int item);

// The time-limit lists: per attempt (nine items up to "30 минут"), total (those and "1 час", "2 часа").
const std::vector<const char*>& TimeLimitItems(bool total);
// The item that shows a stored limit in seconds (a value between items goes to the nearer bucket;
// beyond the last or negative, the last).
int TimeLimitItem(int32_t seconds, bool total);
int32_t TimeLimitSeconds(int item, bool total);

// The required words of the memo's lines (cp1251): each trimmed, empty ones skipped, only the part
// before a blank, words of one character dropped, the rest in the dictionary's lower-case form,
// duplicates dropped keeping the first, at most 100.
std::vector<std::string> ParseNeedWords(const std::vector<std::string>& lines, const TWorkDictionary* dictionary);

// ---- the command ----

// The work area's windows, as the command needs them.
class TAutoFillHost {
 public:
  virtual ~TAutoFillHost() = default;
  // Captions, hints, the commands' enabling and the redraw timer follow the running state.
  virtual void RunningChanged(bool running) = 0;
  // Redraws the window of the tag (its timer follows its counting and autosave switches).
  virtual void Refresh(int tag) = 0;
  // Selects the word in the window's list, as a click on it.
  virtual void SelectWord(int tag, int word) = 0;
  // The window's end-of-fill sound, when it has one.
  virtual void PlayFillSound(int tag, bool luck) = 0;
};

// The message of a failed fill's code (cp1251); empty for a stop by the user.
std::string AutoFillFailureText(int32_t code, const TCrossword& crossword);
// "Кроссворд заполнен полностью!" or, when only the zone got full, "Фрагмент заполнен полностью!".
std::string AutoFillSuccessText(const TCrossword& crossword);

// The command (menu item, Ctrl+F, the tool button): starts a fill of the active window's crossword
// (its zone, or all of it) or, while one runs, stops that fill.
void AutoFillClick(TCrosswordWorkArea& area, TAutoFillHost& host);
