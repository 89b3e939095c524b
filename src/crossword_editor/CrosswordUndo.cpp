#include "crossword_editor/CrosswordUndo.h"

#include <charconv>
#include <string>

#include "crossword_editor/CrosswordWorkArea.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "templates/Shablon.h"

namespace {

std::string WholeGridText(const TCrosswordEditState& e) {
  const TCrossword& c = *e.Crossword;
  TCountGuard g(e.Counter.CountLock);
  return c.GetZoneText(0, 0, c.Width() - 1, c.Height() - 1);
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
      c.ClearZone(0, 0, c.Width() - 1, c.Height() - 1, true);
      return c.PutZoneText(0, 0, data, false);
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
