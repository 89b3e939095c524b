#pragma once
// The undo history of a crossword editing window: the five kinds of record, who pushes them and how
// the newest is applied.
//   1  (0, 0)  the record a slot held before another word replaced it   -> put back at (0, 0)
//   2  (0, 0)  the slot's index as decimal text (it was empty)          -> that slot cleared
//   3  (0, 0)  the zone text of the whole grid                          -> grid cleared, text put back
//   4  (0, 0)  the template's copy string of the whole grid             -> see ApplyUndo
//   5  (x, y)  the letters the cell held                                -> the cell's letters set back
#include <cstdint>

struct TCrosswordEditState;

enum : uint8_t {
  kUndoWordRecord = 1,
  kUndoEmptySlot = 2,
  kUndoGrid = 3,
  kUndoTemplate = 4,
  kUndoLetter = 5,
};

// Before a word goes into slot i: kind 1 with the slot's record when it holds a word, else kind 2.
void PushSlotUndo(TCrosswordEditState& e, int i);
// Before a change of many words: kind 3 of the whole grid.
void PushGridUndo(TCrosswordEditState& e);
// Before the template's cells change (a honeycomb word turned), right after the slot's record.
void PushTemplateUndo(TCrosswordEditState& e);
// After a kind 3 record, before the letter dialog sets or deletes a cell's letters: the cell's hand
// letters (empty when it has none).
void PushLetterUndo(TCrosswordEditState& e, int x, int y);

// Pops the newest record and applies it; "Ошибка отката!" when it cannot be (the record is consumed
// all the same). Undo of kind 4 also undoes the record below it. While the window counts, counting
// is off around the change. False when nothing was undone or it failed; the caller resets the
// counts and redraws either way.
bool ApplyUndo(TCrosswordEditState& e);
