#pragma once
// Counting is switched off while a command changes the window's crossword through a dialog (which
// pumps messages and shows questions), and back on afterwards, so that no worker reads words that
// are being replaced and no lock is held while the user answers.
#include "crossword_editor/CrosswordWorkArea.h"

class TCountingPause {
 public:
  explicit TCountingPause(TCrosswordEditState& s) : s_(s), was_(s.Counting) {
    if (was_) s_.SetVariantsCounting(false);
  }
  ~TCountingPause() {
    if (was_) s_.SetVariantsCounting(true);
  }
  TCountingPause(const TCountingPause&) = delete;
  TCountingPause& operator=(const TCountingPause&) = delete;

 private:
  TCrosswordEditState& s_;
  bool was_;
};
