// Automatic scanword layout: a randomised search that places crossing words with their clue cells
// step after step until a step finds nothing left to do.
#include <algorithm>
#include <vector>

#include "settings/Services.h"
#include "templates/SkanwordLayout.h"
#include "templates/SkanwordShablon.h"

bool TSkanwordShablon::AutoCreate(uint32_t parameters, int timeLimitSeconds) {
  const int minLength = parameters & 0xFF, maxLength = (parameters >> 8) & 0xFF;
  if (minLength < 2 || minLength > 25 || maxLength < 2 || maxLength > 25 || maxLength < minLength) return false;
  AutoLayoutProgress = 0;
  skanword_layout::TLayout layout(*this, minLength, maxLength);
  layout.allowEmptyBlack = ((parameters >> 16) & 0xFF) != 0;
  layout.allowTwoClues = ((parameters >> 24) & 0xFF) != 0;
  const int64_t start = NowMs();
  for (;;) {
    AutoLayoutProgress = static_cast<uint8_t>(layout.words.size() & 0xFF);
    ProcessMessages();
    // The pump may have stopped the run; a run on a grid that cannot complete ends at the time limit.
    const bool timeUp = timeLimitSeconds > 0 && NowMs() - start >= int64_t{timeLimitSeconds} * 1000;
    if (!AutoLayoutRunning || timeUp) {
      layout.ApplyLayout();
      return false;
    }
    layout.RebuildLayoutState();
    if (layout.LayoutStep()) break;
  }
  layout.ApplyLayout();
  return true;
}
