#pragma once
// A classic crossword whose fill pumps the window's messages until it is stopped (or gives up after
// 200 pumps with a time-out), so that tests can act while a fill runs.
#include <memory>
#include <string>

#include "crossword_editor/ui/CrosswordEdit.h"
#include "crosswords/CrosswordKinds.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

struct TPumpingCrossword : TClassicCrossword {
  bool AutoFill(int, int, int, int, bool, int32_t& code, TFillResult& best) override {
    ContinueFill = 1;
    SaveFillResult(best);
    for (int k = 0; k < 200; ++k) {
      ProcessMessages();
      if (!ContinueFill) {
        code = kFillStopped;
        return false;
      }
    }
    ContinueFill = 0;
    code = kFillTimeLimit;
    return false;
  }
};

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
