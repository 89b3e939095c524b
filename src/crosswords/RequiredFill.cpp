// Method 3: the required words first, then the fast fill for the rest of the zone.
#include <algorithm>
#include <string>
#include <vector>

#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

namespace {

// Position of a required word in the user's list (the index results name).
int32_t NeedWordIndex(const std::vector<std::string>& needWords, const std::string& word) {
  auto at = std::find(needWords.begin(), needWords.end(), word);
  return at == needWords.end() ? 0 : static_cast<int32_t>(at - needWords.begin());
}

template <typename T>
void EraseAt(std::vector<T>& list, size_t i) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// The working state both variants share: slots that take a word, the crossing check.
class RequiredPlacer {
 public:
  RequiredPlacer(TCrossword& crossword, int x1, int y1, int x2, int y2)
      : c_(crossword), x1_(x1), y1_(y1), x2_(x2), y2_(y2), mask_(crossword.Dictionary->DictType, std::string()) {}

  // Empty slots of the zone with the word's cell count whose mask the word matches.
  void FittingSlots(const std::string& word, std::vector<int>& out) {
    out.clear();
    const int cells = TMask::WordCellCount(mask_.Mode, word);
    for (int i = 0; i < c_.Words.Count(); ++i) {
      if (c_.Words.HasWord(i) || !c_.StartsInZone(i, x1_, y1_, x2_, y2_)) continue;
      if (c_.Words.EntryLength(i) != cells) continue;
      c_.BuildWordMask(i, mask_.Pattern);
      if (mask_.Matches(word)) out.push_back(i);
    }
  }

  // Every empty slot crossing t still has a usable dictionary word.
  bool CrossingsStillFillable(int t) {
    c_.GetCrossingSlots(t, crossing_);
    for (int j : crossing_) {
      if (c_.Words.HasWord(j)) continue;
      c_.BuildWordMask(j, mask_.Pattern);
      if (!c_.Dictionary->HasFreeMatch(mask_)) return false;
    }
    return true;
  }

  // The checks before any placement: every empty slot of the zone can take a word, every required
  // word fits somewhere. False with the code of the first failure.
  bool Start(std::vector<std::string>& words, int32_t& code) {
    int32_t bad;
    if (!c_.CheckZoneFillable(x1_, y1_, x2_, y2_, bad)) {
      code = bad;
      return false;
    }
    if (!c_.PrepareNeedWords(words, bad)) {
      code = kFillNeedWordBase + bad;
      return false;
    }
    return true;
  }

  // The fast fill of the rest of the zone. Its list becomes the result when it got further; on
  // failure the grid goes back to the required words alone.
  bool FillRest(int32_t& code, TFillResult& result) {
    c_.SaveFillResult(start_);
    const bool filled = c_.FillFast(x1_, y1_, x2_, y2_, code, fast_);
    if (fast_.Count() > result.Count()) result.Assign(fast_);
    if (filled) {
      // The complete fill is the best state, also when the fast fill had nothing left to place.
      c_.SaveFillResult(result);
      return true;
    }
    c_.ApplyFillResult(start_);
    return false;
  }

  // The test at the top of every step of the required phase: a stop (-1), then the full time limit
  // (-4), counted from the start of the run.
  bool Interrupted(int64_t startMs, int32_t& code, bool& stopped, bool& timedOut) const {
    if (c_.ContinueFill == 0) {
      code = kFillStopped;
      stopped = true;
      return true;
    }
    if (TCrossword::FillTimeIsUp(c_.FillFullTimeLimit, startMs)) {
      code = kFillTimeLimit;
      timedOut = true;
      return true;
    }
    return false;
  }

 private:
  TCrossword& c_;
  int x1_, y1_, x2_, y2_;
  TMask mask_;
  std::vector<int> crossing_;
  TFillResult start_, fast_;
};

}  // namespace

bool TCrossword::PrepareNeedWords(std::vector<std::string>& words, int32_t& index) const {
  words.clear();
  // One count per required word: the editor allows 100, a list from elsewhere may hold more.
  std::vector<int32_t> counts(NeedWords.size(), 0);
  TMask mask(Dictionary->DictType, std::string());
  for (int i = 0; i < Words.Count(); ++i) {
    BuildWordMask(i, mask.Pattern);
    for (size_t j = 0; j < NeedWords.size(); ++j)
      if (mask.Matches(NeedWords[j])) ++counts[j];
  }
  for (size_t j = 0; j < NeedWords.size(); ++j)
    if (counts[j] == 0) {
      index = static_cast<int32_t>(j);
      return false;
    }
  // Fewest fitting slots first; equal counts keep the user's order.
  std::vector<size_t> order(NeedWords.size());
  for (size_t j = 0; j < order.size(); ++j) order[j] = j;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return counts[a] < counts[b]; });
  for (size_t j : order) words.push_back(NeedWords[j]);
  // Words already in the grid need no placing.
  for (int i = 0; i < Words.Count(); ++i) {
    if (!Words.HasWord(i)) continue;
    auto at = std::find(words.begin(), words.end(), Words.WordView(i));
    if (at != words.end()) words.erase(at);
  }
  index = -1;
  return true;
}

bool TCrossword::FillRequiredAll(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  result.Clear();
  RequiredPlacer placer(*this, x1, y1, x2, y2);
  std::vector<std::string> words;
  if (!placer.Start(words, code)) return false;
  struct Level {
    int slot = -1;
    std::vector<int> candidates;
  };
  const int total = static_cast<int>(words.size());
  std::vector<Level> levels(words.size());
  const int64_t startMs = NowMsCoarse();
  int level = 0, steps = 0;
  bool backStep = false, timedOut = false, stopped = false;
  // A fast-fill phase cut short by its own limit: running out of placements then does not mean
  // that every variant was tried.
  bool fastCut = false;

  for (;;) {
    while (level < total) {
      if (placer.Interrupted(startMs, code, stopped, timedOut)) break;
      if (!backStep && level >= 0) {
        Level& l = levels[static_cast<size_t>(level)];
        l.slot = -1;
        placer.FittingSlots(words[static_cast<size_t>(level)], l.candidates);
        backStep = true;
      }
      if (level < 0) {
        code = fastCut ? kFillTimeLimit : kFillAllTried;
        break;
      }
      Level& l = levels[static_cast<size_t>(level)];
      const std::string& word = words[static_cast<size_t>(level)];
      if (l.slot >= 0) {
        ClearWord(l.slot);
        l.slot = -1;
      }
      if (l.candidates.empty()) {
        --level;
      } else {
        if (result.Count() < level) SaveFillResult(result);
        const size_t r = static_cast<size_t>(RandomInt(static_cast<int>(l.candidates.size())));
        const int t = l.candidates[r];
        const int placed = PlaceWord(t, word, true);
        if (placed == kPlaceOk || placed == kPlaceStartLetter) {
          EraseAt(l.candidates, r);
          l.slot = t;
          backStep = !placer.CrossingsStillFillable(t);
          if (!backStep) ++level;
        } else if (placed == kPlaceAnalog) {
          code = kFillNeedWordBase + NeedWordIndex(NeedWords, word);
          level = -1;
          break;
        } else {
          EraseAt(l.candidates, r);
        }
      }
      steps = (steps + 1) % 25;  // kept small: a run without a limit may go on for hours
      if (steps == 0) ProcessMessages();
    }
    // A stop ends the run as it stands: the required words it has not placed yet are missing, so
    // the fast fill must not report the crossword as filled.
    if (timedOut || stopped || level < 0) return false;
    if (placer.FillRest(code, result)) return true;
    if (code == kFillTimeLimit) fastCut = true;
    --level;
    backStep = true;
    ProcessMessages();
  }
}

bool TCrossword::FillRequired(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  result.Clear();
  RequiredPlacer placer(*this, x1, y1, x2, y2);
  std::vector<std::string> working;
  if (!placer.Start(working, code)) return false;
  std::vector<int> placedSlots, candidates;
  // Gives back up to n random placed required words: off the grid, back into the working list.
  auto giveBack = [&](int n) {
    for (int k = 0; k < n && !placedSlots.empty(); ++k) {
      const size_t r = static_cast<size_t>(RandomInt(static_cast<int>(placedSlots.size())));
      const int slot = placedSlots[r];
      working.push_back(Words.GetWord(slot));
      ClearWord(slot);
      EraseAt(placedSlots, r);
    }
  };
  // The full limit covers the whole run, the repeated required phases included.
  const int64_t startMs = NowMsCoarse();
  int steps = 0;
  bool timedOut = false, stopped = false;

  for (;;) {
    while (!working.empty()) {
      if (placer.Interrupted(startMs, code, stopped, timedOut)) break;
      const size_t wi = static_cast<size_t>(RandomInt(static_cast<int>(working.size())));
      const std::string word = working[wi];
      placer.FittingSlots(word, candidates);
      bool kept = false;
      while (!candidates.empty()) {
        const size_t r = static_cast<size_t>(RandomInt(static_cast<int>(candidates.size())));
        const int t = candidates[r];
        const int placed = PlaceWord(t, word, true);
        if (placed == kPlaceOk || placed == kPlaceStartLetter) {
          EraseAt(candidates, r);
          if (placer.CrossingsStillFillable(t)) {
            placedSlots.push_back(t);
            EraseAt(working, wi);
            kept = true;
            break;
          }
          ClearWord(t);
        } else if (placed == kPlaceAnalog) {
          code = kFillNeedWordBase + NeedWordIndex(NeedWords, word);
          return false;
        } else {
          EraseAt(candidates, r);
        }
      }
      if (!kept) giveBack(RandomInt(4) + 1);
      if (static_cast<int>(placedSlots.size()) > result.Count()) SaveFillResult(result);
      steps = (steps + 1) % 25;  // kept small: a run without a limit may go on for hours
      if (steps == 0) ProcessMessages();
    }
    // A stop ends the run as it stands: the required words still in the working list are missing,
    // so the fast fill must not report the crossword as filled.
    if (timedOut || stopped) return false;
    if (placer.FillRest(code, result)) return true;
    if (placedSlots.empty()) return false;
    giveBack(3);
    ProcessMessages();
  }
}
