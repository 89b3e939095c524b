// Method 1: random slots, each with the first usable word from a random point of the dictionary;
// a slot without a word makes room by removing words around it. No search tree is kept.
#include <algorithm>
#include <string>
#include <vector>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordKinds.h"
#include "crosswords/KindFill.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

bool TCrossword::FillRandom(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  code = kFillStopped;
  const int64_t startMs = FillTimeLimit != 0 ? NowMsCoarse() : 0;
  std::vector<int> pending;
  EmptySlotsInZone(x1, y1, x2, y2, pending);
  result.Clear();
  size_t best = pending.size();
  TMask mask(Dictionary->DictType, std::string());
  std::string word;
  std::vector<int> crossing, through;
  int steps = 0;

  // A fresh cyclic scan of the mask's bucket from a random entry.
  int start = -1, index = -1;
  bool wrapped = false;
  auto scanFromRandom = [&] {
    start = Dictionary->RandomIndex(mask.CellCount());
    index = start;
    wrapped = false;
    return Dictionary->ScanBucket(mask, start, word, index, wrapped);
  };

  while (!pending.empty() && code < 0) {
    if (ContinueFill == 0) {
      code = kFillStopped;
      break;
    }
    if (FillTimeIsUp(FillTimeLimit, startMs)) {
      code = kFillTimeLimit;
      break;
    }
    const size_t c = static_cast<size_t>(RandomInt(static_cast<int>(pending.size())));
    const int s = pending[c];
    BuildWordMask(s, mask.Pattern);
    if (scanFromRandom()) {
      // Class 0 first; class 1 only when no class-0 word is left. Analog-blocked words never.
      int cls = 0;
      bool usable = false;
      for (;;) {
        if (Dictionary->GetUseFlag(index) == cls && !AnalogWords.Contains(word)) {
          usable = true;
          break;
        }
        if (Dictionary->ScanBucket(mask, start, word, index, wrapped)) continue;
        if (cls == 1) break;
        cls = 1;
        if (!scanFromRandom()) break;
      }
      if (usable) {
        HintEntry(index);
        const int placed = SetWord(s, word, true, false, false);
        HintEntry(-1);
        if (placed != kPlaceOk)
          code = s;
        else
          pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(c));
      } else {
        // Every removable word goes back to the pending list, visited from a random record.
        const int n = Words.Count();
        const int first = RandomInt(n);
        int removed = 0;
        for (int k = 0; k < n; ++k) {
          const int i = (first + k) % n;
          if (!Words.HasWord(i) || Words.IsFixed(i) || !StartsInZone(i, x1, y1, x2, y2)) continue;
          ClearWord(i);
          pending.push_back(i);
          ++removed;
        }
        // With nothing left to remove the slot can never get a word: the run ends with it.
        code = removed > 0 ? kFillStopped : s;
      }
      if (pending.size() < best) {
        SaveFillResult(result);
        best = pending.size();
      }
    } else {
      // No word fits at all: remove the words crossing the slot's letters, one at a time.
      crossing.clear();
      const std::vector<TCellPos>& path = SlotPath(s);
      for (size_t k = 0; k < path.size(); ++k) {
        if (mask.IsFree(static_cast<int>(k))) continue;
        through.clear();
        AppendSlotsThrough(path[k].x, path[k].y, s, through);
        // A slot may cross s at more than one cell: it is collected once.
        for (int j : through)
          if (Words.HasWord(j) && !Words.IsFixed(j) && std::find(crossing.begin(), crossing.end(), j) == crossing.end())
            crossing.push_back(j);
      }
      bool found = false;
      while (!crossing.empty() && !found) {
        const size_t r = static_cast<size_t>(RandomInt(static_cast<int>(crossing.size())));
        const int j = crossing[r];
        // Taken items leave the list whether removed or not: a slot is never pended twice.
        crossing.erase(crossing.begin() + static_cast<std::ptrdiff_t>(r));
        if (!StartsInZone(j, x1, y1, x2, y2)) continue;
        pending.push_back(j);
        ClearWord(j);
        BuildWordMask(s, mask.Pattern);
        found = scanFromRandom();
      }
      if (!found) code = s;
    }
    steps = (steps + 1) % 25;
    if (steps == 0) ProcessMessages();
  }
  const bool filled = pending.empty();
  if (filled) code = 0;
  return filled;
}

bool kindfill::RandomSequenceFill(TCrossword& c, const TSequenceFill& f, int32_t& code, TFillResult& result) {
  result.Clear();
  code = 0;
  const int64_t startMs = NowMsCoarse();
  int best = -1;
  int fails = 0;
  int p = f.nextFree(0);
  if (p < 0) return true;
  std::vector<int> stack{p};
  TMask mask(c.Dictionary->DictType, std::string());
  std::string word;
  kindfill::TPump pump{15};
  // The sequence is full: the complete fill is also the best state.
  auto done = [&] {
    c.SaveFillResult(result);
    return true;
  };
  for (;;) {
    if (kindfill::MustEnd(c, startMs, code)) return false;
    p = stack.back();
    int least = 0, greatest = 0;
    const bool free = c.GetHandSetInfo(f.start(p), least, mask.Pattern, greatest);
    bool deadEnd = false;
    if (!free) {
      ++fails;
    } else if (c.Dictionary->RandomWord(mask, least, greatest, word)) {
      int index;
      if (c.PlaceWordAt(f.along(p, TMask::WordCellCount(c.Dictionary->DictType, word)), word, false, true, true, index) ==
          kPlaceOk) {
        p = f.nextFree(p);
        if (p < 0) return done();
        stack.push_back(p);
      } else {
        ++fails;
      }
    } else {
      ++fails;
      deadEnd = true;
    }
    if (fails >= 25 || deadEnd) {
      // A dead end takes back one word. Dead ends count as failures, and every 25th failure takes
      // back a random number, dead end or not: a wrong word lower in the stack, under which every
      // try ends dead, is reached only that way. A dead end before the 25th keeps the count.
      int n = 1;
      if (fails >= 25) {
        n = RandomInt(10) + 1;
        fails -= 25;
      }
      // The top is the unfilled position, so n words go.
      for (int k = 0; k <= n && !stack.empty(); ++k) {
        f.clear(stack.back());
        stack.pop_back();
      }
      p = f.nextFree(0);
      if (p < 0) return done();
      stack.push_back(p);
    }
    if (static_cast<int>(stack.size()) > best) {
      c.SaveFillResult(result);
      best = static_cast<int>(stack.size());
    }
    // Kept below 15: a sequence fill has no end of its own and may run for hours.
    pump.Tick();
  }
}

bool TCrossChainword::FillRandom(int, int, int, int, int32_t& code, TFillResult& result) {
  auto pair = [this](int q) {
    TCoord two(Width(), Height());
    two.AddCell(ChainPath.GetX(q), ChainPath.GetY(q));
    two.AddCell(ChainPath.GetX(q + 1), ChainPath.GetY(q + 1));
    return two;
  };
  kindfill::TSequenceFill f;
  f.nextFree = [this](int p) { return NextFreeChainPos(p); };
  f.start = pair;
  f.along = [this, pair](int p, int n) {
    const TCoord two = pair(p);
    std::string steps = GetPathAt(two);
    if (n >= 1 && steps.size() > static_cast<size_t>(n - 1)) steps.resize(static_cast<size_t>(n - 1));
    return TCoord(two.GetX(0), two.GetY(0), steps, Width(), Height());
  };
  f.clear = [this](int q) {
    const int i = FindChainWord(ChainPath.GetX(q), ChainPath.GetY(q), ChainPath.GetX(q + 1), ChainPath.GetY(q + 1));
    if (i >= 0) ClearWordAt(kindfill::RecordPath(*this, i));
  };
  return kindfill::RandomSequenceFill(*this, f, code, result);
}
