/*
 * Carries out the word commands of the crossword editor, from popup choice to finished placement.
 * A popup caption is parsed and dispatched; a word then comes from the finder dialog or is laid
 * out cell by cell, and goes into the crossword by slot or by path. The crossword answers with a
 * code, which React turns into messages, questions and at most one retry, after which Placed
 * finishes the record. The hand entry keeps its progress in state_ (HandMode, HandPath, NextCells,
 * HandWord). The counting lock can't be nested, so it is held for short blocks and released before
 * dialogs, messages, redraws and recounts.
 */
#include "crossword_editor/WordEntry.h"

#include <algorithm>

#include "crossword_editor/CrosswordUndo.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "dictionaries/Mask.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/HoneyShablon.h"
#include "templates/Shablon.h"

namespace {

// The pattern is converted to cp1251 before the word goes in, because the word is already in that
// code page and must not be converted again. Only the first %s is replaced.
std::string WithWord(const char* utf8, const std::string& word) {
  std::string t = Utf8ToCp1251(utf8);
  const size_t p = t.find("%s");
  if (p != std::string::npos) t.replace(p, 2, word);
  return t;
}

// Comparing with fixed characters keeps the result free of the locale and needs no cast for cp1251
// bytes above 127.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// The window's counting lock, taken around every read or change of its crossword.
std::unique_lock<TCountLock> Locked(TCrosswordEditState& s) { return std::unique_lock<TCountLock>(s.Counter.CountLock); }

// Insertion into a word-grid kind goes on from the start cell chosen by the first click.
bool TwoClickKind(int kind) { return kind == 6 || kind == 7 || kind == 14; }

}  // namespace

std::string TrimLetters(const std::string& text) {
  // b and e bound a half-open range. Text of blanks alone ends with b equal to e and gives an
  // empty string.
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

TLetterCheck ValidateLetters(const std::string& text, const std::string& alphabet, int dictType) {
  TLetterCheck r;
  // Only the outer blanks are dropped. A blank between letters is checked like any other character
  // and fails unless the alphabet holds it.
  const std::string t = TrimLetters(text);
  for (char ch : t)
    if (alphabet.find(ch) == std::string::npos) {
      r.message = WithWord("Недопустимый символ \"%s\"", std::string(1, ch));
      return r;
    }
  const size_t n = t.size();
  // Types 0 and 4 take exactly one character and type 1 exactly two, so empty text fails for them.
  // Other types accept any count, zero included.
  const bool countOk = dictType == 0 || dictType == 4 ? n == 1 : dictType == 1 ? n == 2 : true;
  if (!countOk) {
    r.message = Utf8ToCp1251("Неверное количество символов");
    return r;
  }
  r.ok = true;
  return r;
}

// Dereferences without a test, so callers check state_.Crossword beforehand.
TCrossword& TCrosswordWordEntry::C() const { return *state_.Crossword; }

// ---- popups ----

void TCrosswordWordEntry::RunPopup(const TCrosswordPopup& popup, int screenX, int screenY) {
  // A popup with runNow set skips the menu, and its action is executed at once.
  if (!popup.runNow.empty()) {
    ExecutePopupItem(popup.runNow);
    return;
  }
  if (popup.items.empty()) return;
  const std::string chosen = host_.ShowPopup(C(), popup.items, screenX, screenY);
  // The crossword may be gone by the time the menu returns, hence the second test.
  if (!chosen.empty() && state_.Crossword) ExecutePopupItem(chosen);
}

void TCrosswordWordEntry::CellPopup(int x, int y, const TModifiers& mods, TMouseButton button, int screenX,
                                    int screenY) {
  if (!state_.Crossword) return;
  TCrosswordPopup p;
  {
    // The lock covers just the building of the menu. It has to be free again before RunPopup,
    // whose actions take it themselves and may open dialogs.
    auto lock = Locked(state_);
    p = BuildCellPopup(C(), x, y, mods, button, host_.CanOpenDefinitions());
  }
  RunPopup(p, screenX, screenY);
}

void TCrosswordWordEntry::WordChoicePopup(bool addAllowed, int x, int y, int screenX, int screenY) {
  if (!state_.Crossword) return;
  TCrosswordPopup p;
  {
    // Same split as in CellPopup: build under the lock, run without it.
    auto lock = Locked(state_);
    p = BuildWordChoicePopup(C(), addAllowed, x, y);
  }
  RunPopup(p, screenX, screenY);
}

void TCrosswordWordEntry::ExecutePopupItem(const std::string& caption) {
  TPopupItem it;
  // The caption itself carries the action: ParsePopupItem takes the code, the cell and the word
  // number out of it.
  if (!state_.Crossword || !ParsePopupItem(caption, it)) return;
  TCrossword& c = C();
  // The numbers come from text, so they are checked against the crossword as it is now; each
  // action below tests the ones it needs.
  const bool cellOk = c.InGrid(it.x, it.y);
  const bool wordOk = it.word >= 0 && it.word < c.Words.Count();
  switch (it.code) {
    case '1': {
      if (!cellOk) break;
      std::string letters;
      {
        auto lock = Locked(state_);
        // The dialog starts with the cell's letter only when that letter was entered by hand; a
        // letter belonging to a word is not offered.
        if (c.HandLetters.IndexOfCell(it.x, it.y) >= 0) letters = c.GetLetter(it.x, it.y);
      }
      std::string text;
      const TLetterAnswer a = host_.RunLetterDialog(c, letters, text);
      if (a == TLetterAnswer::Cancel) break;
      // Undo is recorded after the dialog, so Cancel leaves no record, and before the change, so
      // it holds the old state.
      PushGridUndo(state_);
      PushLetterUndo(state_, it.x, it.y);
      std::vector<int> through;
      {
        // The slot numbers are collected under the lock but recounted after it, since a recount
        // takes the same lock.
        auto lock = Locked(state_);
        c.SetLetter(it.x, it.y, a == TLetterAnswer::Set ? text : std::string());
        if (!c.FreeForm) through = SlotNumbersAt(c, it.x, it.y);
      }
      // The masks of the slots through the cell changed.
      for (int w : through) host_.RecountCrossings(w);
      break;
    }
    case '2':
      if (wordOk) OpenSetOpr(it.word);
      break;
    case '3': {
      // The lock lives until the case's closing brace and is therefore free when the view is
      // refreshed below.
      auto lock = Locked(state_);
      if (wordOk && c.Words.HasWord(it.word)) c.Words.SetFixed(it.word, !c.Words.IsFixed(it.word));
      break;
    }
    case '4': {
      auto lock = Locked(state_);
      TShablon& t = *c.Shablon;
      // Appends the cell to the key word. With BeginNumber 1 and four cells numbered 1 to 4, the
      // new cell gets 5.
      if (cellOk) t.SetKeyWordCell(it.x, it.y, t.GetKeyWordLength() + t.BeginNumber);
      break;
    }
    case '5': {
      auto lock = Locked(state_);
      TShablon& t = *c.Shablon;
      const int k = cellOk ? t.GetKeyWordIndex(it.x, it.y) : -1;
      // Cuts the key word just before the clicked cell. With BeginNumber 1, clicking number 3
      // leaves length 2, so that cell and those after it go.
      if (k >= 0) t.SetKeyWordLength(k - t.BeginNumber);
      break;
    }
    case '6':
      if (!cellOk) break;
      // Two-click kinds need a start cell first, so this click merely records it; the other kinds
      // go straight on to the word finder.
      if (TwoClickKind(c.Kind())) BeginWordAtCell(it.x, it.y);
      else InsertWordAtCell(it.x, it.y);
      break;
    case '7':
      if (wordOk) ChooseWordFromList(it.word);
      break;
    default:  // '8', '9'
      if (cellOk && wordOk) TurnHoneyWord(it);
      break;
  }
  // Actions above may run dialogs, so the crossword is tested again before the redraw.
  if (state_.Crossword) host_.RefreshView();
}

// ---- placement results ----

TCrosswordWordEntry::TPlaceResult TCrosswordWordEntry::React(
    int code, TPlaceCall call, const std::string& word, int index,
    const std::function<int(bool checkStartLetters, bool checkAnalogs, int& index)>& repeat) {
  // Three outcomes are possible. placed means the caller should finish the record, emptySlot means
  // the user declined or the retry failed, and neither flag means the caller leaves things as they
  // are. Callers must not hold the counting lock, as messages are shown here and repeat locks for
  // itself.
  TPlaceResult r;
  // Tries once more with one check dropped. A second failure, whatever its code, gives one general
  // message instead of another question, so the user is asked at most once.
  auto repeated = [&](bool checkStartLetters, bool checkAnalogs) {
    int i = -1;
    if (repeat(checkStartLetters, checkAnalogs, i) == kPlaceOk) {
      r.placed = true;
      r.index = i;
    } else {
      ShowError(Utf8ToCp1251("Ошибка вставки слова!"));
      r.emptySlot = true;
    }
  };
  switch (code) {
    case kPlaceOk:
      r.placed = true;
      r.index = index;
      break;
    case kPlaceBadLetter:
      ShowError(WithWord("Ошибка вставки слова %s.\r\nСлово содержит недопустимые символы!", word));
      break;
    case kPlaceNoMatch:
      ShowError(WithWord("Ошибка вставки слова %s.\r\nСлово не подходит по маске!", word));
      break;
    case kPlaceStartLetter:
      // Only the check of the crossing words' first letters is dropped: the alphabet and the analog
      // checks stay.
      if (AskOkCancel(Utf8ToCp1251("Предупреждение: Слова пересечения начинаются с проверяемых букв!\r\n"
                                   "Будем помещать слово в кроссворд?"),
                      false))
        repeated(false, true);
      else
        r.emptySlot = true;
      break;
    case kPlaceUsed:
      ShowError(WithWord("Ошибка вставки слова %s.\r\nСлово уже использовано!", word));
      break;
    case kPlaceAnalog: {
      const std::string text = WithWord("Слово %s заблокировано из-за уже поставленного слова-аналога.", word);
      // With the crossword's own analog check on, the block is final. Otherwise the user may lift
      // it, and the retry keeps the first-letter check as state_.CheckSetWord has it.
      if (C().CheckAnalogs) {
        ShowError(text);
        break;
      }
      // Only the analog check is dropped.
      if (AskOkCancel(text + Utf8ToCp1251("\r\nОтменить блокировку?"), false))
        repeated(state_.CheckSetWord, false);
      else
        r.emptySlot = true;
      break;
    }
    case kPlaceLoopConflict:
      // Reported for slots and cross chains; for the other calls the word is refused without a
      // message.
      if (call == TPlaceCall::Slot || call == TPlaceCall::CrossChain)
        ShowError(WithWord("Слово \"%s\" пересекается само с собой и пересекаемые буквы не совпадают!", word));
      break;
    case kPlaceChainBreak:
      if (call == TPlaceCall::CrossChain)
        ShowError(WithWord("Слово \"%s\" заканчивается в точке, из которой не может быть начато новое слово!\r\n"
                           "Причина - невозможность размещения начал сразу двух слов в одной клетке.",
                           word));
      break;
    case kPlaceRingEnds:
      if (call == TPlaceCall::Slot)
        ShowError(Utf8ToCp1251("В данном типе кроссворда первая и последняя буква должны совпадать!"));
      break;
    // Remaining codes are silent and leave both flags unset.
    default:
      break;
  }
  return r;
}

void TCrosswordWordEntry::Placed(int index, bool setOpr, const std::string& definition) {
  // Takes the lock itself, so the placement's own lock must be released by now.
  auto lock = Locked(state_);
  TCrossword& c = C();
  // Guards against an index that names no record, such as the -1 PlaceOnPath starts with.
  if (index < 0 || index >= c.Words.Count()) return;
  c.Words.SetFixed(index, state_.FixedWord);
  // Skipped for hand-laid words, whose answer carries the word but no definition.
  if (setOpr) c.Words.SetOpr(index, definition);
}

// ---- choosing a word for a slot ----

void TCrosswordWordEntry::ChooseWordFromList(int i) {
  if (!state_.Crossword) return;
  // The test for more than zero records matters: an empty crossword has 0 filled of 0 and would
  // otherwise count as full.
  auto full = [this] { return C().Words.Count() > 0 && C().GetFilledCount() == C().Words.Count(); };
  // Remembered so that the message appears when this choice completes the grid, not when a word is
  // changed in a grid already full.
  const bool before = full();
  ChooseWordForSlot(i);
  if (state_.Crossword && !before && full()) ShowInfo(Utf8ToCp1251("Кроссворд заполнен полностью!"));
}

void TCrosswordWordEntry::ChooseWordForSlot(int i) {
  if (!state_.Crossword) return;
  TCrossword& c = C();
  // The request is filled under the lock, the dialog runs without it, and the result is stored
  // under a new hold. The dictionary and analog pointers are borrowed from the crossword.
  TFinderRequest q;
  {
    auto lock = Locked(state_);
    if (i < 0 || i >= c.Words.Count()) return;
    q.dictionary = c.Dictionary.get();
    q.analogs = &c.AnalogWords;
    if (c.Words.HasWord(i)) {
      q.chosenWord = c.Words.GetWord(i);
      q.chosenDefinition = c.Words.GetOpr(i);
    }
    q.mask = c.GetWordMask(i);
  }
  const TFinderAnswer a = host_.RunWordFinder(q);
  if (!a.ok || !state_.Crossword) return;
  // Recorded once the dialog is confirmed and before the slot changes, so a cancelled choice adds
  // nothing to undo.
  PushSlotUndo(state_, i);
  // A confirmed answer without a word is a request to empty the slot.
  if (a.word.empty()) {
    ClearWordSlot(i);
  } else {
    int code;
    {
      auto lock = Locked(state_);
      code = c.SetWord(i, a.word, true, state_.CheckSetWord, true);
    }
    // The retry targets the same slot, so the index it reports is simply i. It locks anew because
    // React runs unlocked.
    const TPlaceResult r = React(code, TPlaceCall::Slot, a.word, i, [&](bool checkStart, bool checkAnalogs, int& index) {
      auto lock = Locked(state_);
      index = i;
      return c.SetWord(i, a.word, true, checkStart, checkAnalogs);
    });
    if (r.placed) Placed(i, true, a.definition);
    else if (r.emptySlot) ClearWordSlot(i);
  }
  host_.RecountCrossings(i);
  host_.RefreshView();
}

// ---- words laid along paths ----

void TCrosswordWordEntry::PlaceOnPath(const TCoord& path, const TFinderAnswer& a, TPlaceCall call) {
  TCrossword& c = C();
  // As with slots, a confirmed empty word means removal: the word lying along this path is
  // cleared.
  if (a.word.empty()) {
    {
      auto lock = Locked(state_);
      c.ClearWordAt(path);
    }
    host_.ClearHighlight();
    return;
  }
  // PlaceWordAt reports through index which record received the word; on this route it isn't known
  // beforehand.
  int index = -1, code;
  {
    auto lock = Locked(state_);
    code = c.PlaceWordAt(path, a.word, true, state_.CheckSetWord, true, index);
  }
  const TPlaceResult r = React(code, call, a.word, index, [&](bool checkStart, bool checkAnalogs, int& i) {
    auto lock = Locked(state_);
    return c.PlaceWordAt(path, a.word, true, checkStart, checkAnalogs, i);
  });
  if (r.placed) Placed(r.index, call != TPlaceCall::HandLaid, a.definition);
}

void TCrosswordWordEntry::InsertWordAtCell(int x, int y) {
  if (!state_.Crossword) return;
  TCrossword& c = C();
  if (!c.InGrid(x, y)) return;
  PushGridUndo(state_);
  const int kind = c.Kind();
  const int w = c.Width(), h = c.Height();
  const uint8_t mode = c.Dictionary ? c.Dictionary->DictType : 0;
  // For these kinds a single cell is enough to begin. The rest also need the start cell left in
  // HandPath by BeginWordAtCell.
  const bool fromCell = kind == 3 || kind == 4 || kind == 5 || kind == 12 || kind == 15;
  // Without that start cell there is no direction to follow, so the view is redrawn and nothing is
  // asked.
  if (!fromCell && !(TwoClickKind(kind) && state_.HandPath.Count() > 0)) {
    host_.RefreshView();
    return;
  }
  // The path so far: the cell, or the start of the two-click word and the cell.
  TCoord start(w, h);
  if (!fromCell) start.AddCell(state_.HandPath.GetX(0), state_.HandPath.GetY(0));
  start.AddCell(x, y);
  TFinderRequest q;
  std::string steps;
  {
    auto lock = Locked(state_);
    int least = 0, greatest = 0;
    if (!c.GetHandSetInfo(start, least, q.mask, greatest)) {
      // Redrawing takes the counting lock, so it must be released here, before the block would do
      // so by itself.
      if (lock.owns_lock()) lock.unlock();
      host_.RefreshView();
      return;
    }
    q.dictionary = c.Dictionary.get();
    q.analogs = &c.AnalogWords;
    q.setLengths = true;
    // The finder is limited to lengths the grid allows from this start, and offers the length for
    // editing.
    q.minLength = least;
    q.maxLength = greatest;
    q.lengthEditable = true;
    q.chooseFirstLength = true;
    // Steps for the longest run are kept here and cut down to the chosen word's length after the
    // dialog.
    steps = c.GetPathAt(start);
  }
  const TFinderAnswer a = host_.RunWordFinder(q);
  if (!a.ok || !state_.Crossword) {
    if (state_.Crossword) host_.RefreshView();
    return;
  }
  // Length is counted in cells by the dictionary's mode, not in characters. With no word chosen,
  // the length set in the finder is used.
  const int cells = a.word.empty() ? a.cells : TMask::WordCellCount(mode, a.word);
  // The clamp keeps a one-cell word, or one longer than the known steps, within the string.
  auto firstSteps = [&](int n) { return steps.substr(0, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(steps.size())))); };
  if (kind == 5) {
    if (!a.word.empty()) {
      // Order matters: SetHandMode empties the path, and ContinueHandWord ignores the cell unless
      // mode 1 is set and HandWord is filled.
      SetHandMode(1);
      state_.HandWord = a.word;
      host_.ShowHandWindow();
      ContinueHandWord(x, y, true);
    } else {
      // No word chosen: the word through the cell goes.
      {
        auto lock = Locked(state_);
        const std::vector<int>& through = c.SlotsAt(x, y);
        if (!through.empty()) {
          // Just the first word through the cell is removed, even if others cross there.
          const int i = through.front();
          c.ClearWordAt(TCoord(c.Words.EntryX(i), c.Words.EntryY(i), c.Words.EntryStepsView(i), w, h));
        }
      }
      host_.ClearHighlight();
    }
  } else if (fromCell) {
    // A word of n cells has n - 1 steps between them, so five cells take the first four steps.
    PlaceOnPath(TCoord(x, y, firstSteps(cells - 1), w, h), a, TPlaceCall::Path);
  } else if (kind == 14) {
    PlaceOnPath(TCoord(start.GetX(0), start.GetY(0), firstSteps(cells - 1), w, h), a, TPlaceCall::CrossChain);
  } else {
    TCoord path(w, h);
    path.AddCell(start.GetX(0), start.GetY(0));
    // The start cell and the clicked cell are both given, leaving n - 2 steps: a word of six cells
    // is those two plus four steps.
    path.AddPath(x, y, firstSteps(cells - 2));
    PlaceOnPath(path, a, TPlaceCall::Path);
  }
  if (state_.Crossword) host_.RefreshView();
}

void TCrosswordWordEntry::BeginWordAtCell(int x, int y) {
  if (!state_.Crossword) return;
  TCrossword& c = C();
  if (!c.InGrid(x, y)) return;
  // Must precede GetNextCells: it clears both lists and sets the grid size of NextCells.
  SetHandMode(2);
  {
    auto lock = Locked(state_);
    c.GetNextCells(TCoord(x, y, "", c.Width(), c.Height()), state_.NextCells);
  }
  if (c.Kind() == 14) {
    // The start cell has to be in HandPath before InsertWordAtCell runs, since that method reads
    // its first cell from there.
    state_.HandPath.AddKey(x, y, "");
    // With a single way to go the second click is unnecessary: the word is inserted at once and
    // the mode ends.
    if (state_.NextCells.Count() == 1) {
      InsertWordAtCell(state_.NextCells.GetX(0), state_.NextCells.GetY(0));
      SetHandMode(0);
    }
    host_.RefreshView();
    return;
  }
  if (state_.NextCells.Count() > 0) {
    state_.HandPath.AddKey(x, y, "");
    host_.RefreshView();
  } else {
    // No cell can follow, so the mode is dropped again; the path was already emptied and received
    // no cell.
    state_.HandMode = 0;
  }
}

// Changing mode discards the laid path and the offered cells, so callers fill them afterwards.
// HandWord is left as it is.
void TCrosswordWordEntry::SetHandMode(int mode) {
  state_.HandMode = mode;
  state_.HandPath.Clear();
  state_.NextCells.Clear();
  if (state_.Crossword) {
    state_.NextCells.GridWidth = static_cast<uint8_t>(C().Width());
    state_.NextCells.GridHeight = static_cast<uint8_t>(C().Height());
  }
}

// ---- laying a word out cell by cell ----

std::string TCrosswordWordEntry::HandWindowText() const {
  // Splits the word at the number of cells laid. For "домик" with one letter per cell and two
  // cells laid, the text is "до~МИК".
  const TMask word(C().Dictionary ? C().Dictionary->DictType : 0, state_.HandWord);
  std::string laid, rest;
  for (int k = 0; k < word.CellCount(); ++k) (k < state_.HandPath.Count() ? laid : rest) += word.GetCell(k);
  return laid + "~" + RusUpperCase(rest);
}

void TCrosswordWordEntry::ContinueHandWord(int x, int y, bool forward) {
  if (!state_.Crossword) return;
  TCrossword& c = C();
  if (!forward) {
    // A step back needs at least two cells, so that the first one remains after the deletion.
    if (state_.HandMode == 1 && state_.HandPath.Count() >= 2) {
      state_.HandPath.Delete(state_.HandPath.Count() - 1);
      host_.SetHandWindowText(HandWindowText());
      // Called without advance: otherwise a single possible cell could be filled again at once,
      // undoing the step back.
      UpdateNextCells(false);
      return;
    }
    // Back past the first cell: the entry ends without a word.
    host_.CloseHandWindow();
    // Emptying the path also makes a later HandWindowClosed return without doing anything.
    SetHandMode(0);
    host_.RefreshView();
    return;
  }
  if (state_.HandMode != 1) return;
  const TMask word(c.Dictionary ? c.Dictionary->DictType : 0, state_.HandWord);
  const int cells = word.CellCount();
  const int laid = state_.HandPath.Count();
  // A cell outside the grid or already in the path is ignored, so a hand-laid word can't pass
  // through a cell twice.
  if (!c.InGrid(x, y) || laid >= cells || state_.HandPath.IndexOfCell(x, y) >= 0) return;
  // laid counts from zero and so is also the index of the next cell: with two laid, cell 2 holds
  // the third.
  state_.HandPath.AddKey(x, y, word.GetCell(laid));
  if (state_.HandPath.Count() < cells) {
    host_.SetHandWindowText(HandWindowText());
    UpdateNextCells(true);
    return;
  }
  // The path is copied before SetHandMode clears HandPath, its source.
  TCoord path(c.Width(), c.Height());
  path.AddFromCoordList(state_.HandPath);
  TFinderAnswer a;
  a.word = state_.HandWord;
  // The hand mode ends before the placement reports, so that nothing of the entry is left behind a
  // message.
  host_.CloseHandWindow();
  SetHandMode(0);
  PlaceOnPath(path, a, TPlaceCall::HandLaid);
  if (state_.Crossword) host_.RefreshView();
}

void TCrosswordWordEntry::UpdateNextCells(bool advance) {
  if (!state_.Crossword) return;
  {
    auto lock = Locked(state_);
    TCoord path(C().Width(), C().Height());
    path.AddFromCoordList(state_.HandPath);
    // The next cells follow from the whole path laid so far, not from its last cell alone.
    C().GetNextCells(path, state_.NextCells);
  }
  host_.RefreshView();
  // Where a single cell can follow and the host allows it, entry goes on by itself. The two
  // methods call each other here, and this ends because each accepted cell lengthens the path and
  // a refused one returns.
  if (advance && state_.NextCells.Count() == 1 && host_.HandAutoGoForward())
    ContinueHandWord(state_.NextCells.GetX(0), state_.NextCells.GetY(0), true);
}

// The coordinates are not used when stepping back.
void TCrosswordWordEntry::HandBack() { ContinueHandWord(0, 0, false); }

void TCrosswordWordEntry::HandCancel() {
  // With the path empty, the step back takes its ending branch, so cancelling shares the code that
  // closes the window and leaves the mode.
  state_.HandPath.Clear();
  ContinueHandWord(0, 0, false);
}

void TCrosswordWordEntry::HandWindowClosed() {
  // An empty path means the entry has already ended. Clearing it before the call also stops a
  // second notice, raised while the window is being closed, from starting the same work again.
  if (state_.HandPath.Count() == 0) return;
  state_.HandPath.Clear();
  ContinueHandWord(0, 0, false);
}

// ---- slots ----

void TCrosswordWordEntry::ClearWordSlot(int i) {
  if (!state_.Crossword) return;
  TCrossword& c = C();
  // Recounting is for fixed slots. In a free-form crossword the record goes together with its
  // word, so i would no longer name it.
  bool recount = false;
  {
    auto lock = Locked(state_);
    if (i < 0 || i >= c.Words.Count()) return;
    if (c.FreeForm) {
      c.ClearWordAt(TCoord(c.Words.EntryX(i), c.Words.EntryY(i), c.Words.EntryStepsView(i), c.Width(), c.Height()));
    } else {
      c.ClearWord(i);
      recount = true;
    }
  }
  if (recount) host_.RecountCrossings(i);
  host_.ClearHighlight();
}

void TCrosswordWordEntry::RemoveAnalogWords() {
  if (!state_.Crossword) return;
  if (!AskOkCancel(Utf8ToCp1251("Удалить все слова-аналоги из кроссворда?"), false)) return;
  TCrossword& c = C();
  std::vector<int> cleared;
  {
    auto lock = Locked(state_);
    // Runs backwards because a free-form removal shifts the records behind it: after removing
    // record 2, the old 3 becomes 2 and a forward loop would miss it.
    for (int i = c.Words.Count() - 1; i >= 0; --i) {
      if (!c.Words.HasWord(i) || !c.AnalogWords.Contains(c.Words.WordView(i))) continue;
      // A free-form list holds placed words only: the record goes with its word.
      if (c.FreeForm) {
        c.ClearWordAt(TCoord(c.Words.EntryX(i), c.Words.EntryY(i), c.Words.EntryStepsView(i), c.Width(), c.Height()));
      } else {
        c.ClearWord(i);
        // These numbers stay valid, as clearing a fixed slot keeps its record. They are recounted
        // after the lock is released.
        cleared.push_back(i);
      }
    }
  }
  for (int i : cleared) host_.RecountCrossings(i);
  host_.RefreshView();
}

void TCrosswordWordEntry::OpenSetOpr(int word) {
  // Conditions are tested before the undo record is made, so a refused call leaves none.
  if (!state_.Crossword || word < 0 || word >= C().Words.Count() || !host_.CanOpenDefinitions()) return;
  PushGridUndo(state_);
  host_.OpenDefinitions(word, C().Kind() == 2 || C().Kind() == 13);
}

// ---- the honeycomb turn ----

void TCrosswordWordEntry::TurnHoneyWord(const TPopupItem& it) {
  // Works in a fixed order: collect the affected records and their words, save undo, clear the
  // words, turn the arrows, point the records at their new rings, put back what fits, then
  // recount.
  TCrossword& c = C();
  auto* honey = dynamic_cast<TBaseHoneyShablon*>(c.Shablon.get());
  if (!honey) return;
  // The clicked clue cell first, then the mirror cells whose arrows symmetric editing turns with it.
  struct TTurned {
    int x, y, record;
    std::string word, definition;
  };
  // The clicked record stands first, and a mirror cell is added only if its record isn't listed
  // yet.
  std::vector<TTurned> turned{{it.x, it.y, it.word, {}, {}}};
  int direction;
  {
    auto lock = Locked(state_);
    // The old direction is read before anything changes, because the new one is derived from it.
    direction = honey->GetHoneyStrelka(it.x, it.y);
    const int mx = honey->MirrorX(it.x), my = honey->MirrorY(it.y);
    std::vector<TCellPos> mirrors;
    // A cell lying on the axis is its own mirror and is skipped.
    if (honey->SymmetryX.Enabled && mx != it.x) mirrors.push_back(TCellPos{uint8_t(mx), uint8_t(it.y)});
    if (honey->SymmetryY.Enabled && my != it.y) mirrors.push_back(TCellPos{uint8_t(it.x), uint8_t(my)});
    if (honey->SymmetryX.Enabled && honey->SymmetryY.Enabled && (mx != it.x || my != it.y))
      mirrors.push_back(TCellPos{uint8_t(mx), uint8_t(my)});
    for (const TCellPos& m : mirrors) {
      // Mirror cells outside the grid or without an arrow have nothing to turn.
      if (!c.InGrid(m.x, m.y) || honey->GetHoneyStrelka(m.x, m.y) == kNoHoneyStrelka) continue;
      const std::vector<int> through = SlotNumbersAt(c, m.x, m.y);
      if (through.empty()) continue;
      const bool listed = std::any_of(turned.begin(), turned.end(), [&](const TTurned& t) { return t.record == through[0]; });
      if (!listed) turned.push_back({m.x, m.y, through[0], {}, {}});
    }
    for (TTurned& t : turned)
      if (c.Words.HasWord(t.record)) {
        // Words and definitions are copied now, because ClearWord below empties the slots before
        // the turn.
        t.word = c.Words.GetWord(t.record);
        if (c.Words.HasOpr(t.record)) t.definition = c.Words.GetOpr(t.record);
      }
  }
  // When mirror words move too, the whole grid is kept, so that one undo brings every one back.
  if (turned.size() > 1) PushGridUndo(state_);
  else PushSlotUndo(state_, it.word);
  {
    auto lock = Locked(state_);
    for (const TTurned& t : turned) c.ClearWord(t.record);
  }
  // The template has its own undo record, taken after the words are cleared and before the arrows
  // move.
  PushTemplateUndo(state_);
  {
    auto lock = Locked(state_);
    // Codes '8' and '9' choose between the two values of NextDirection's flag. The symmetric
    // setter turns the mirror arrows as well.
    honey->SetStrelkaSym(it.x, it.y, honey->NextDirection(direction, it.code == '8'));
    for (const TTurned& t : turned) {
      TShablonWords entries;
      // After the turn the clue cell yields a new entry, and the record is rewritten to its start
      // and steps. Record numbers stay the same, so the saved words still match. A cell without an
      // entry leaves its record alone.
      c.GetWordsAt(t.x, t.y, entries);
      if (entries.Count() == 0) continue;
      const std::string& e = entries[0];
      c.Words.ReplaceEntry(t.record, WordEntryX(e), WordEntryY(e), WordEntryStepsView(e), honey->GetWordLength());
    }
    // A word comes back only where it still fits its turned ring; the undo records restore the rest.
    for (const TTurned& t : turned)
      if (!t.word.empty() && c.SetWord(t.record, t.word, false, false, true) == kPlaceOk)
        c.Words.SetOpr(t.record, t.definition);
  }
  // Each turned slot has new cells, so its count and those of its crossings are out of date,
  // whether or not its word came back.
  for (const TTurned& t : turned) host_.RecountCrossings(t.record);
}
