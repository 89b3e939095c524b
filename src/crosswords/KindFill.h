#pragma once
// Pieces the kinds' own fills and hand placement share.
#include <functional>
#include <string>
#include <vector>

#include "crosswords/Crossword.h"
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

// The path of record i.
inline TCoord RecordPath(const TCrossword& c, int i) {
  return TCoord(c.Words.EntryX(i), c.Words.EntryY(i), c.Words.EntryStepsView(i), c.Width(), c.Height());
}

// Whether a placed word goes through the cell.
inline bool WordThrough(const TCrossword& c, int x, int y) {
  for (int i : c.SlotsAt(x, y))
    if (c.Words.HasWord(i)) return true;
  return false;
}

// Whether a word's cell letters give a cell its path passes twice two different letters.
inline bool LoopLettersClash(const std::vector<TCellPos>& cells, const std::vector<std::string>& letters) {
  for (size_t a = 0; a < cells.size() && a < letters.size(); ++a)
    for (size_t b = a + 1; b < cells.size() && b < letters.size(); ++b)
      if (cells[a] == cells[b] && letters[a] != letters[b]) return true;
  return false;
}

// The stop flag and the time limit, tested at the top of every step: true (with the code) to end.
inline bool MustEnd(const TCrossword& c, int64_t startMs, int32_t& code) {
  if (c.ContinueFill == 0) {
    code = kFillStopped;
    return true;
  }
  if (TCrossword::FillTimeIsUp(c.FillTimeLimit, startMs)) {
    code = kFillTimeLimit;
    return true;
  }
  return false;
}

// A mask of the dictionary's type from cell texts (nullptr: a blank cell).
inline std::string MaskOfTexts(uint8_t mode, const std::vector<const std::string*>& texts) {
  std::string p;
  for (size_t k = 0; k < texts.size(); ++k) {
    const std::string* t = texts[k];
    switch (mode) {
      case 1:
        p.push_back(t && !t->empty() ? (*t)[0] : ' ');
        p.push_back(t && t->size() > 1 ? (*t)[1] : ' ');
        break;
      case 2:
      case 3:
        if (k > 0) p.push_back('~');
        p.append(t && !t->empty() ? *t : std::string(" "));
        break;
      default: p.push_back(t && !t->empty() ? (*t)[0] : ' '); break;
    }
  }
  return p;
}

// The random fill along a sequence of positions (a chain or a tour): a word at the first free
// position, dead ends and every 25th failure taking words back, no end of its own but a full
// sequence. `start` gives the path for the hand-placement information at a position, `along` the
// path of a word of n cells from it, `clear` takes back the word at a position.
struct TSequenceFill {
  std::function<int(int)> nextFree;
  std::function<TCoord(int)> start;
  std::function<TCoord(int, int)> along;
  std::function<void(int)> clear;
};
bool RandomSequenceFill(TCrossword& c, const TSequenceFill& f, int32_t& code, TFillResult& result);

}  // namespace kindfill
