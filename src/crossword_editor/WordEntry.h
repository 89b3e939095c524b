#pragma once
// Word and letter entry of a crossword editing window without its widgets: what the items of the two
// popups do, choosing a dictionary word for a slot, inserting a word that starts at a cell, laying a
// word out cell by cell, the two-click start of the word-grid kinds, the honeycomb turn and the
// reactions to a placement's result. The window supplies the dialogs and the view through
// TWordEntryHost; tests supply scripted answers. Every read and change of the crossword holds the
// window's counting lock, which is never held while a dialog or a message waits.
#include <functional>
#include <string>
#include <vector>

#include "crossword_editor/CrosswordPopups.h"

class TCoord;
class TCrossword;
class TDynaUsedWord;
class TWorkDictionary;
struct TCrosswordEditState;

// ---- the letter dialog's check ----

struct TLetterCheck {
  bool ok = false;
  std::string message;  // cp1251, empty when ok
};
// The letters typed for one cell (cp1251, trimmed first): every character must be one of the
// alphabet's, and their number suit the dictionary type (1 for types 0 and 4, 2 for type 1, any
// number for the others).
TLetterCheck ValidateLetters(const std::string& text, const std::string& alphabet, int dictType);
// The text the letter dialog hands back: the typed text trimmed of blanks.
std::string TrimLetters(const std::string& text);

// ---- what the window supplies ----

// How the word finder is set up.
struct TFinderRequest {
  TWorkDictionary* dictionary = nullptr;
  const TDynaUsedWord* analogs = nullptr;
  std::string chosenWord, chosenDefinition;  // the slot's word, when it holds one
  bool lengthEditable = false;
  bool setLengths = false;  // minLength..maxLength replace the finder's own range
  int minLength = 0, maxLength = 0;
  std::string mask;               // both masks
  bool chooseFirstLength = false;  // the first length of the list is chosen after the search
};
struct TFinderAnswer {
  bool ok = false;  // closed with OK
  std::string word, definition;
  int cells = 0;  // the cells of the mask the finder showed last
};

enum class TLetterAnswer { Set, Delete, Cancel };

class TWordEntryHost {
 public:
  virtual ~TWordEntryHost() = default;
  virtual TFinderAnswer RunWordFinder(const TFinderRequest& request) = 0;
  // The letter dialog bound to the crossword, showing `letters`; Set gives the letters in `text`.
  virtual TLetterAnswer RunLetterDialog(const TCrossword& crossword, const std::string& letters,
                                        std::string& text) = 0;
  // The chosen popup item, empty when the menu was dismissed. Only called with items.
  virtual std::string ShowPopup(const TCrossword& crossword, const std::vector<std::string>& items, int screenX,
                                int screenY) = 0;
  // The hand entry window: created, bound and shown without waiting; closed by the program (which
  // must not come back through HandWindowClosed); its word text; its automatic advance box.
  virtual void ShowHandWindow() = 0;
  virtual void CloseHandWindow() = 0;
  virtual void SetHandWindowText(const std::string& text) = 0;
  virtual bool HandAutoGoForward() const = 0;
  // The definition placement window at a word, shown modally; whether the window has one.
  virtual void OpenDefinitions(int word, bool removeFinalDot) = 0;
  virtual bool CanOpenDefinitions() const { return true; }
  virtual void RefreshView() = 0;
  // The slot and its crossing slots are counted again (counting thread).
  virtual void RecountCrossings(int slot) { (void)slot; }
  // The words under the mouse are no longer highlighted.
  virtual void ClearHighlight() {}
};

// ---- the entry itself ----

class TCrosswordWordEntry {
 public:
  TCrosswordWordEntry(TCrosswordEditState& state, TWordEntryHost& host) : state_(state), host_(host) {}

  // Right and left clicks in the grid: an item runs at once or the popup is shown and its choice run.
  // The menu opens at the screen point of the click.
  void CellPopup(int x, int y, const TModifiers& mods, TMouseButton button, int screenX, int screenY);
  void WordChoicePopup(bool addAllowed, int x, int y, int screenX, int screenY);
  void ExecutePopupItem(const std::string& caption);

  // A word for slot i from the finder (item "7", double-click or Enter in the word list), with
  // "Кроссворд заполнен полностью!" when that completed the crossword.
  void ChooseWordFromList(int i);
  void ChooseWordForSlot(int i);
  void InsertWordAtCell(int x, int y);
  void BeginWordAtCell(int x, int y);
  void ContinueHandWord(int x, int y, bool forward);
  void UpdateNextCells(bool advance);
  void SetHandMode(int mode);
  void ClearWordSlot(int i);
  void RemoveAnalogWords();
  void OpenSetOpr(int word);

  // The hand entry window's buttons and its close by the user.
  void HandBack();
  void HandCancel();
  void HandWindowClosed();

 private:
  TCrossword& C() const;
  // The caller reacts to a placement's result: 0 placed, else the message of the code; the two
  // warnings may repeat the placement with one check dropped.
  enum class TPlaceCall { Slot, Path, CrossChain, HandLaid };
  struct TPlaceResult {
    bool placed = false;
    bool emptySlot = false;  // a cancelled warning or failed repetition: the slot is to be emptied
    int index = -1;
  };
  TPlaceResult React(int code, TPlaceCall call, const std::string& word, int index,
                     const std::function<int(bool checkStartLetters, bool checkAnalogs, int& index)>& repeat);
  void Placed(int index, bool setOpr, const std::string& definition);
  // Insertion along a path from the finder's answer: places the word, or removes the word on the path.
  void PlaceOnPath(const TCoord& path, const TFinderAnswer& answer, TPlaceCall call);
  std::string HandWindowText() const;
  void TurnHoneyWord(const TPopupItem& item);
  void RunPopup(const TCrosswordPopup& popup, int screenX, int screenY);

  TCrosswordEditState& state_;
  TWordEntryHost& host_;
};
