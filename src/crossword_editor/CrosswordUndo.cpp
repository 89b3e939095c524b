#include "crossword_editor/CrosswordUndo.h"

#include <charconv>
#include <string>
#include <vector>

#include "crossword_editor/CrosswordWorkArea.h"
#include "crosswords/CrosswordFile.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "templates/Shablon.h"

namespace {

// The zone text of the whole grid, then in the same framing the records of the slots without a
// word: a change of many words changes those too (a word put in and taken out again leaves its text
// behind, a definition kept without a word goes with a word laid over it), and undo gives every
// record back as it was.
std::string WholeGridText(const TCrosswordEditState& e) {
  const TCrossword& c = *e.Crossword;
  TCountGuard g(e.Counter.CountLock);
  std::string text = c.GetZoneText(0, 0, c.Width() - 1, c.Height() - 1);
  for (int i = 0; i < c.Words.Count(); ++i)
    if (!c.Words.HasWord(i)) {
      text += MakeWordItem(c.Words.Strings(i));
      text += "\r\n";
    }
  return text;
}

// Puts the words of a whole-grid text back, then every slot's record text as the text has it.
bool PutWholeGridText(TCrossword& c, const std::string& data) {
  std::vector<std::string> items, placed;
  if (!SplitZoneText(data, items)) return false;
  for (const std::string& it : items)
    if (TCrosswordWords::RecordHasWord(std::string_view(it).substr(4))) placed.push_back(it);
  c.ClearZone(0, 0, c.Width() - 1, c.Height() - 1, true);
  const bool ok = c.PutRecords(0, 0, false, placed);
  for (const std::string& it : items) {
    const std::string_view r = std::string_view(it).substr(4);
    if (!TCrosswordWords::IsWellFormed(r)) continue;
    const int i = c.Words.FindEntry(static_cast<unsigned char>(r[1]) - 48, static_cast<unsigned char>(r[2]) - 48,
                                    TCrosswordWords::RecordSteps(r));
    if (i < 0) continue;
    // Only where the slot holds what the record says: a word that did not go back stays out.
    const bool hasWord = TCrosswordWords::RecordHasWord(r);
    if (c.Words.HasWord(i) != hasWord || (hasWord && c.Words.WordView(i) != TCrosswordWords::RecordWord(r))) continue;
    c.Words.RestoreRecord(i, r);
  }
  return ok;
}

bool ParseIndex(const std::string& s, int& i) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, i);
  return r.ec == std::errc() && r.ptr == end && !s.empty();
}

// Applies one popped record; false when it could not be.
bool ApplyRecord(TCrosswordEditState& e, uint8_t kind, uint8_t x, uint8_t y, const std::string& data) {
  TCrossword& c = *e.Crossword;
  switch (kind) {
    case kUndoWordRecord: {
      TCountGuard g(e.Counter.CountLock);
      std::string word;
      return c.PutRecord(0, 0, false, data, word);
    }
    case kUndoEmptySlot: {
      int i;
      if (!ParseIndex(data, i)) return false;
      TCountGuard g(e.Counter.CountLock);
      if (i < 0 || i >= c.Words.Count()) return false;
      c.ClearWord(i);
      if (c.FreeForm) c.Words.Delete(i);  // a free-form slot exists only while it holds its word
      return true;
    }
    case kUndoGrid: {
      // Putting the words back may ask about one that does not fit: no worker meanwhile.
      TCountingPause pause(e.Counter);
      return PutWholeGridText(c, data);
    }
    case kUndoTemplate: {
      // The word list is rebuilt: counting goes off around it and on again, resized.
      TCountingPause pause(e.Counter);
      const std::string words = c.GetZoneText(0, 0, c.Width() - 1, c.Height() - 1);
      c.ClearZone(0, 0, c.Width() - 1, c.Height() - 1, true);
      if (!c.Shablon || !c.Shablon->ParseRegion(data, 0, 0)) {
        // The words stay where they were.
        c.PutZoneText(0, 0, words, false);
        return false;
      }
      c.RebuildWords();
      // A word laid along a path of the changed template fits no slot now; the record below puts
      // the changed word back, so it goes without a question.
      const bool show = c.ShowMessages;
      c.ShowMessages = false;
      c.PutZoneText(0, 0, words, false);
      c.ShowMessages = show;
      // The record below (the slot's word of the same change) goes with it; it reports its own
      // failure.
      if (e.Otkat.CanUndo()) ApplyUndo(e);
      return true;
    }
    case kUndoLetter: {
      TCountGuard g(e.Counter.CountLock);
      if (!c.InGrid(x, y)) return false;
      c.SetLetter(x, y, data);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void PushSlotUndo(TCrosswordEditState& e, int i) {
  if (!e.Crossword) return;
  std::string record;
  {
    TCountGuard g(e.Counter.CountLock);
    record = e.Crossword->GetFittedWord(i);
  }
  if (!record.empty())
    e.Otkat.Push(kUndoWordRecord, 0, 0, record);
  else
    e.Otkat.Push(kUndoEmptySlot, 0, 0, std::to_string(i));
}

void PushGridUndo(TCrosswordEditState& e) {
  if (!e.Crossword) return;
  e.Otkat.Push(kUndoGrid, 0, 0, WholeGridText(e));
}

void PushTemplateUndo(TCrosswordEditState& e) {
  if (!e.Crossword || !e.Crossword->Shablon) return;
  const TCrossword& c = *e.Crossword;
  e.Otkat.Push(kUndoTemplate, 0, 0, c.Shablon->SerializeRegion(0, 0, c.Width() - 1, c.Height() - 1));
}

void PushLetterUndo(TCrosswordEditState& e, int x, int y) {
  if (!e.Crossword || !e.Crossword->InGrid(x, y)) return;
  // The letters set by hand, as the letter dialog showed them: undoing a letter on a cell that had
  // none takes the hand letter away instead of making a blank one.
  std::string letters;
  {
    TCountGuard g(e.Counter.CountLock);
    if (e.Crossword->HandLetters.IndexOfCell(x, y) >= 0) letters = e.Crossword->GetLetter(x, y);
  }
  e.Otkat.Push(kUndoLetter, static_cast<uint8_t>(x), static_cast<uint8_t>(y), letters);
}

bool ApplyUndo(TCrosswordEditState& e) {
  if (!e.Crossword || !e.Otkat.CanUndo()) return false;
  uint8_t kind = 0, x = 0, y = 0;
  std::string data;
  e.Otkat.Pop(kind, x, y, data);
  bool ok = false;
  try {
    ok = ApplyRecord(e, kind, x, y, data);
  } catch (...) {
    ok = false;
  }
  // The message shows with the lock released and the worker running again.
  if (!ok) ShowError(Utf8ToCp1251("Ошибка отката!"));
  return ok;
}
