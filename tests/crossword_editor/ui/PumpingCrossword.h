#pragma once
// The pumping crossword in a window of the work area.
#include <memory>
#include <string>

#include "crossword_editor/PumpingCrossword.h"
#include "crossword_editor/ui/CrosswordEdit.h"
#include "dictionaries/WorkDictionary.h"

// The window's crossword becomes a pumping one of the same template and dictionary.
inline bool MakePumping(TfmCrosswordEdit* e, const std::string& templateFile) {
  auto p = std::make_unique<TPumpingCrossword>();
  p->ShowMessages = false;
  if (!p->ImportShablon(templateFile)) return false;
  p->Dictionary->CopyFrom(*e->Crossword()->Dictionary);
  e->State().Crossword = std::move(p);
  e->RefreshView();
  return true;
}
