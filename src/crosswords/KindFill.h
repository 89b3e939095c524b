#pragma once
// Pieces the kinds' own fills and hand placement share.
#include <string>

#include "dictionaries/Mask.h"
#include "settings/Services.h"
#include "templates/ShablonWords.h"

namespace kindfill {

// A random word of use class 0, else of class 1, taken out of the list; false when neither is left.
inline bool PickCandidate(TFind& find, std::string& word) {
  const int c0 = find.GetUseCount(0), c1 = find.GetUseCount(1);
  int cls, index;
  if (c0 > 0) {
    cls = 0;
    index = RandomInt(c0);
  } else if (c1 > 0) {
    cls = 1;
    index = c0 + RandomInt(c1);
  } else {
    return false;
  }
  if (index >= find.Count()) return false;
  word = find.GetWord(index);
  find.Delete(index);
  find.SetUseCount(cls, find.GetUseCount(cls) - 1);
  return true;
}

inline TCoord OneCell(int x, int y, int w, int h) {
  TCoord c(w, h);
  c.AddCell(x, y);
  return c;
}

// The step digit from one cell to a neighbouring one (keypad directions); 0 for no neighbour.
inline char StepDigit(int dx, int dy) {
  static const char digits[3][3] = {{'7', '4', '1'}, {'8', 0, '2'}, {'9', '6', '3'}};
  if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return 0;
  return digits[dx + 1][dy + 1];
}

// Counts the steps of a fill and lets pending messages through every `every` of them.
struct TPump {
  int every;
  int steps = 0;
  void Tick() {
    if (++steps >= every) {
      steps = 0;
      ProcessMessages();
    }
  }
};

}  // namespace kindfill
