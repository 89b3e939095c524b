/*
 * Ties the life of an editing state's crossword to its counting worker and gathers the values that
 * decide which commands are enabled. RemoveEditor gives up the crossword through DetachCrossword,
 * which goes through SetVariantsCounting to stop the counting before ownership moves.
 * CommandContext only reads: it copies the work area's switches, then whatever the active window,
 * its crossword and its template can supply.
 */
#include "crossword_editor/CrosswordWorkArea.h"

#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "templates/KnightShablon.h"
#include "templates/Shablon.h"

TCrosswordEditState::TCrosswordEditState() : CheckSetWordChars(Utf8ToCp1251("ьъы")) {}

void TCrosswordEditState::SetVariantsCounting(bool on) {
  // Counting needs a crossword laid out on a fixed grid.
  Counting = Counter.Switch(Crossword.get(), on && Crossword && !Crossword->FreeForm);
}

std::unique_ptr<TCrossword> TCrosswordEditState::DetachCrossword() {
  SetVariantsCounting(false);
  // The move leaves Crossword null, so a later SetVariantsCounting(true) still requests off until
  // another crossword is assigned.
  return std::move(Crossword);
}

bool TCrosswordWorkArea::RemoveEditor(int tag) {
  TCrosswordEditState* e = EditorByTag(tag);
  if (!e) return false;
  // The crossword is freed at this statement, while the state still exists; e must not be used
  // after the base call below.
  e->DetachCrossword().reset();
  return TEditorRegistry<TCrosswordEditState>::RemoveEditor(tag);
}

TCrosswordCommandContext TCrosswordWorkArea::CommandContext(bool clipboardHasCrossword) const {
  TCrosswordCommandContext c;
  c.editorCount = EditorCount();
  c.autoFillRunning = AutoFillRunning;
  c.clipboardHasCrossword = clipboardHasCrossword;
  c.stayOnTop = StayOnTop;
  c.buttonsShown = ButtonsShown;
  c.redrawSeconds = RedrawSeconds;
  c.autoSaveMinutes = AutoSaveMinutes;
  const TCrosswordEditState* e = Active();
  // With no active window only the work area's own values are filled in; the remaining fields keep
  // the defaults of the context.
  if (!e) return c;
  c.modified = e->Modified;
  c.scale = e->Scale;
  c.zoneSelected = e->ZoneSelected;
  c.canUndo = e->Otkat.CanUndo();
  c.paintWord = e->PaintWord;
  c.fixedWord = e->FixedWord;
  c.showSomeShablonElement = e->ShowSomeShablonElement;
  c.autoSave = e->AutoSave;
  c.counting = e->Counting;
  c.checkSetWord = e->CheckSetWord;
  if (const TCrossword* x = e->Crossword.get()) {
    c.kind = x->Kind();
    c.freeForm = x->FreeForm;
    c.hasOprCells = x->HasOprCells;
    if (x->Dictionary) {
      c.dictionaryWordCount = x->Dictionary->WordCount();
      c.dictionaryType = x->Dictionary->DictType;
    }
    if (const TShablon* t = x->Shablon.get()) {
      c.keyWordAllowed = t->KeyWordAllowed;
      if (const auto* k = dynamic_cast<const TKnightShablon*>(t)) {
        c.knightTemplate = true;
        c.proverbFormat = k->ProverbFormat;
      }
    }
  }
  return c;
}
