#pragma once
// A classic crossword whose fill pumps the messages until it is stopped (or gives up after 200 pumps
// with a time-out), so that tests can act while a fill runs.
#include "crosswords/CrosswordKinds.h"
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
