#pragma once
// The rules of the crossword editing window that need no window: what a click in the grid or in the
// word list does, the zoom and its limits, the scroll bars, the status texts, the candidate marks of
// the word list and the settings read from CROSSWORD_EDIT.
#include <string>

// ---- Clicks in the grid ----

enum class TMouseButton { Left, Right, Middle };

// Exactly the modifier keys held: Shift alone is not Shift with Ctrl.
struct TModifiers {
  bool shift = false, ctrl = false, alt = false;
  bool Only(bool s, bool c, bool a) const { return shift == s && ctrl == c && alt == a; }
  bool None() const { return Only(false, false, false); }
};

// Everything the dispatch looks at; the caller fills the cell facts only for a cell inside the grid.
struct TGridClick {
  bool autoFillRunning = false;
  int handMode = 0;  // 0 none, 1 a word is laid out cell by cell, 2 the second cell of a new word is awaited
  TModifiers mods;
  TMouseButton button = TMouseButton::Left;
  bool freeForm = false;
  int kind = 0;  // crossword kind
  bool insideGrid = false;
  bool inNextCells = false;     // the cell may continue the hand path
  bool keyWordAllowed = false;  // the template takes a key word
  bool isKeyCell = false;       // the cell is already one of the key word's cells
  bool hasLetter = false;       // the cell holds a letter
  bool isLetterCell = false;    // the template's cell is a letter cell
  bool wordMayStart = false;    // free form: the crossword would take a word starting here
};

enum class TGridAction {
  None,
  ContinueHandWord,         // the hand path goes on at the cell
  InsertWordAtCell,         // the two-click word ends here; hand mode then ends
  EndHandMode,              // the two-click word is abandoned
  AddKeyCell,               // the cell becomes the next key cell
  CutKeyWord,               // the key word is cut before the cell
  StartZone,                // a zone starts at the cell
  WordChoicePopup,          // the word-choice popup without the add item
  WordChoicePopupWithAdd,   // the word-choice popup with the add item
  CellPopup,                // the cell popup
};

struct TGridClickResult {
  bool dropZone = false;  // every click drops the selected zone before anything else
  bool refresh = false;   // the view is redrawn after the action
  TGridAction action = TGridAction::None;
};

TGridClickResult DispatchGridClick(const TGridClick& c);

// ---- Right button in the word list ----

enum class TListRightAction { None, FixWord, UnfixWord, OpenDefinitions };
// With a placed word under the mouse: Ctrl fixes it, Alt unfixes it, no key opens the definitions.
TListRightAction ListRightClickAction(const TModifiers& mods, bool wordPlaced);
// Word-list clicks are ignored during a fill and while a word is laid out by hand.
inline bool WordListAcceptsClicks(bool autoFillRunning, int handMode) { return !autoFillRunning && handMode == 0; }

// ---- Zoom ----

constexpr int kMinScale = 25;
constexpr int kMaxScale = 400;
constexpr int kScaleStep = 10;
// SCALE from the settings and every zoom change stay within what the commands offer.
int ClampCrosswordScale(int scale);
// One zoom step in or out (direction +1 or -1), within the limits.
int StepCrosswordScale(int scale, int direction);
// The zoom the drawing gets: kinds 8 and 10 draw at a third of it.
int ViewZoom(int kind, int scale);

// ---- Zone ----

struct TCellPair { int x = 0, y = 0; };
// The zone's corners ordered: the first has the smaller column and row.
void OrderZone(TCellPair start, TCellPair end, TCellPair& topLeft, TCellPair& bottomRight);

// ---- Scroll bars ----

struct TScrollBarState { bool enabled = false; int max = 0; int position = 0; };
// A grid narrower than what is visible needs no bar; otherwise the bar reaches size - visible + 1.
TScrollBarState ScrollBarFor(int size, int visible, int position);

// ---- Status bar (cp1251) ----

std::string ScaleStatusText(int scale);                // "100%"
std::string CellStatusText(int x, int y);              // "X=3, Y=4"
std::string FillStatusText(bool freeForm, int filled, int words, bool complete);

// ---- Word list ----

// The candidate mark drawn at the right of a list item while counting.
enum class TMarkColor { Navy, Red, Fuchsia, Black };
struct TVariantMark { std::string text; TMarkColor color; };
TVariantMark VariantMark(int state, int count);  // state 3: counted

// Free form: after the list is refilled the selection comes back when it is still an item.
int KeptSelection(int selected, int newCount);

// ---- Settings ----

// AUTOFILL_METHOD (the work area writes method + 1) to the crossword's fill method.
int FillMethodFromSetting(int value);
// A sound name as written when that file exists, else joined to the program folder when that
// exists, else empty (no sound).
std::string ResolveSoundFile(const std::string& name, const std::string& exeDir);
