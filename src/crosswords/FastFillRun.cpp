// The fast fill's search: the slot with the fewest words next, a word that leaves its crossing
// slots room, jumps back over the depths that did not cause a dead end, and restarts from the
// start state when a search stalls.
#include "crosswords/FastFillRun.h"
#include "crosswords/FastFillLetters.h"

#include <algorithm>
#include <limits>

#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

using fastfill::Timed;

TFastFillOptions FastFillOptions;

int64_t fastfill::Luby(int64_t i) {
  for (;;) {
    int k = 1;
    while ((int64_t{1} << k) - 1 < i) ++k;
    if (i == (int64_t{1} << k) - 1) return int64_t{1} << (k - 1);
    i -= (int64_t{1} << (k - 1)) - 1;
  }
}

namespace {

constexpr int64_t kNoBudget = std::numeric_limits<int64_t>::max();

void SetBit(uint64_t* set, int bit) { set[bit >> 6] |= uint64_t{1} << (bit & 63); }

// The highest bit set, -1 for none.
int HighestBit(const uint64_t* set, size_t words) {
  for (size_t w = words; w-- > 0;)
    if (set[w]) return static_cast<int>(w * 64 + 63 - static_cast<size_t>(__builtin_clzll(set[w])));
  return -1;
}

}  // namespace

struct TFastFillRun::Level {
  int slot = -1;
  std::unique_ptr<TFindSpecial> set;
  // Entry indexes of the set's words of class 0 and 1, in the set's order.
  std::vector<int32_t> found;
  std::vector<int32_t> entries[2];
};

TFastFillRun::TFastFillRun(TCrossword& crossword, int x1, int y1, int x2, int y2, TFillResult& result)
    : c_(crossword),
      dict_(*crossword.Dictionary),
      result_(result),
      opt_(FastFillOptions),
      table_(crossword.Words.Count()) {
  runTicks_ = FastFillStats ? FastFillTicks() : 0;
  startMs_ = NowMsCoarse();
  c_.EmptySlotsInZone(x1, y1, x2, y2, start_);
  total_ = static_cast<int>(start_.size());
  pending_.reserve(start_.size() + 1);
  pending_ = start_;
  const int slots = c_.Words.Count();
  const uint8_t type = dict_.DictType;
  singleChar_ = type != 1 && type != 2 && type != 3;
  // Cells of one or two characters can take a letter in place; syllable cells cannot.
  informed_ = opt_.drawn > 1 && type != 2 && type != 3;
  levels_.resize(static_cast<size_t>(total_));
  for (Level& l : levels_) {
    l.set = std::make_unique<TFindSpecial>();
    // The short strings of the fast mode hold one character a cell.
    l.set->SetFastMode(singleChar_);
  }
  countedMasks_.resize(static_cast<size_t>(slots));
  mask_ = TMask(type, std::string());
  depthOf_.assign(static_cast<size_t>(slots), -1);
  words_ = static_cast<size_t>(total_ / 64 + 1);
  conflicts_.assign(words_ * static_cast<size_t>(total_ + 1), 0);
  dead_.assign(words_, 0);
  inRun_.assign(static_cast<size_t>(slots), 0);
  cellCount_.assign(static_cast<size_t>(slots), 0);
  for (int i = 0; i < slots; ++i) cellCount_[static_cast<size_t>(i)] = static_cast<int32_t>(c_.SlotPath(i).size());
  for (int s : start_) inRun_[static_cast<size_t>(s)] = 1;

  // Crossings of the run's slots; a slot crossing another twice lists both cells.
  c_.EnsureSlotCells();
  crossStart_.assign(static_cast<size_t>(slots) + 1, 0);
  size_t most = 0;
  for (int i = 0; i < slots; ++i) {
    crossStart_[static_cast<size_t>(i)] = static_cast<int32_t>(cross_.size());
    if (!inRun_[static_cast<size_t>(i)]) continue;
    const std::vector<TCellPos>& path = c_.SlotPath(i);
    const size_t first = cross_.size();
    for (size_t k = 0; k < path.size(); ++k) {
      if (!c_.InGrid(path[k].x, path[k].y)) continue;
      for (int j : c_.SlotsAt(path[k].x, path[k].y)) {
        if (j == i) continue;
        const std::vector<TCellPos>& other = c_.SlotPath(j);
        int32_t pos = 0;
        while (static_cast<size_t>(pos) < other.size() &&
               (other[static_cast<size_t>(pos)].x != path[k].x || other[static_cast<size_t>(pos)].y != path[k].y))
          ++pos;
        cross_.push_back({j, static_cast<int32_t>(k), pos});
      }
    }
    std::stable_sort(cross_.begin() + static_cast<std::ptrdiff_t>(first), cross_.end(),
                     [](const Crossing& a, const Crossing& b) { return a.other < b.other; });
    most = std::max(most, cross_.size() - first);
  }
  crossStart_[static_cast<size_t>(slots)] = static_cast<int32_t>(cross_.size());
  groupStart_.assign(most + 1, 0);
  groupMask_.assign(most, TMask(type, std::string()));
  for (TMask& m : groupMask_) m.Pattern.reserve(64);
  tryCounts_.assign(most, 0);
  groupSingle_.assign(most, 0);
  memo_.assign(most * 256, 0);
  memoStamp_.assign(most * 256, 0);
  bestCounts_.assign(most, 0);
  drawnAt_.assign(static_cast<size_t>(std::max(opt_.drawn, 1)), -1);
  drawnDead_.assign(drawnAt_.size(), 0);
  word_.reserve(64);
  mask_.Pattern.reserve(64);
  restarts_ = 0;
  budget_ = opt_.restarts ? NextBudget() : kNoBudget;
  // The first search goes over masks alone: most grids fill in it at once, faster than the letter
  // sets could be set up. The letter sets take over from the first restart.
  if (!opt_.restarts) StartLetters();
}

void TFastFillRun::StartLetters() {
  lettersTried_ = true;
  if (!LettersStart() || !lettersDead_) return;
  // The letters already in the grid leave some slot of the zone no word: the search over masks
  // goes on, placing what it can, so that the fullest grid reached is kept.
  letters_.reset();
  if (FastFillStats) ++FastFillStats->letterProofs;
}

TFastFillRun::~TFastFillRun() = default;

void TFastFillRun::BuildMask(int s, std::string& out) const {
  // In the usual grid (one other slot through each cell) the mask comes straight from the slot
  // cell table, the letters and the has-word flags; hand letters, a dictionary of several
  // characters a cell or a changed word list take the general code.
  const TCrossword& c = c_;
  if (!singleChar_ || c.HandLetters.Count() > 0 || !c.SlotCellsFresh() ||
      !c.slotCells_.plain[static_cast<size_t>(s)]) {
    c.BuildWordMask(s, out);
    return;
  }
  const auto& t = c.slotCells_;
  const int32_t b = t.start[static_cast<size_t>(s)], e = t.start[static_cast<size_t>(s) + 1];
  out.resize(static_cast<size_t>(e - b));
  char* p = out.data();
  // Without branches on the letters: which cells hold a crossing word follows no pattern.
  for (int32_t k = b; k < e; ++k) {
    const int32_t cell = t.cell[static_cast<size_t>(k)], other = t.other[static_cast<size_t>(k)];
    if (cell < 0) {
      p[k - b] = ' ';
      continue;
    }
    const bool crossed = c.Words.HasWord(other < 0 ? s : other) & (other >= 0);
    const std::string& letter = c.letters_[static_cast<size_t>(cell)];
    const char first = letter.empty() ? ' ' : letter.data()[0];
    p[k - b] = crossed ? first : ' ';
  }
}

int32_t TFastFillRun::CountSlot(int s) {
  BuildMask(s, mask_.Pattern);
  int32_t n;
  {
    Timed t(&TFastFillStats::counts, &TFastFillStats::countTicks, &TFastFillStats::countsTimed);
    n = dict_.CountMatches(mask_, true);
  }
  countedMasks_[static_cast<size_t>(s)].assign(mask_.Pattern);
  return n;
}

void TFastFillRun::MarkCrossings(int s) {
  for (int32_t k = crossStart_[static_cast<size_t>(s)]; k < crossStart_[static_cast<size_t>(s) + 1]; ++k) {
    const int j = cross_[static_cast<size_t>(k)].other;
    if (!c_.Words.HasWord(j)) table_.SetRecount(j, true);
  }
}

void TFastFillRun::SaveDeepest() {
  if (!deepestUnsaved_) return;
  c_.SaveFillResult(result_);
  deepestUnsaved_ = false;
}

bool TFastFillRun::Run(int32_t& code) {
  code_ = 0;
  while (depth_ < total_) {
    if (c_.ContinueFill == 0) {
      code_ = kFillStopped;
      break;
    }
    if (TCrossword::FillTimeIsUp(c_.FillTimeLimit, startMs_)) {
      code_ = kFillTimeLimit;
      break;
    }
    const bool more = Step();
    ++stall_;
    ++stepsTotal_;
    if (++steps_ % 25 == 0) ProcessMessages();
    if (!more) break;
  }
  StopWorkers();
  SaveDeepest();
  if (FastFillStats) {
    FastFillStats->totalTicks += FastFillTicks() - runTicks_;
    FastFillStats->steps += steps_;
  }
  code = code_;
  return depth_ >= total_;
}

bool TFastFillRun::Step() {
  if (stall_ >= budget_) {
    Restart();
    return true;
  }
  if (letters_) return LetterStep();
  if (!backStep_) {
    int dead;
    const int s = ChooseSlot(dead);
    if (s < 0) {
      // Nothing left to choose although slots remain: the search cannot go on.
      code_ = kFillKindFailed;
      return false;
    }
    // A slot that nothing fits is the dead end, even when a slot holding an older count of 0
    // won the choice.
    if (dead >= 0) return JumpBack(dead, false);
    FindWords(s);
  }
  const TFindSpecial& set = *levels_[static_cast<size_t>(depth_)].set;
  if (set.UseCount(0) + set.UseCount(1) == 0) return JumpBack(levels_[static_cast<size_t>(depth_)].slot, true);
  PlaceNextWord();
  return true;
}

int TFastFillRun::ChooseSlot(int& dead) {
  dead = -1;
  return table_.ChoosePending(pending_, [&](int s) {
    const int32_t n = CountSlot(s);
    if (n == 0) dead = s;
    return n;
  });
}

void TFastFillRun::FindWords(int s) {
  Level& level = levels_[static_cast<size_t>(depth_)];
  level.slot = s;
  std::fill_n(Conflicts(depth_), words_, 0);
  if (table_.NeedsRecount(s))
    BuildMask(s, mask_.Pattern);
  else
    mask_.Pattern.assign(countedMasks_[static_cast<size_t>(s)]);
  {
    Timed t(&TFastFillStats::candidateSets, &TFastFillStats::candidatesTicks,
            &TFastFillStats::candidateSetsTimed);
    dict_.FindCandidates(mask_, *level.set, level.found, true);
    level.entries[0].clear();
    level.entries[1].clear();
    for (int32_t e : level.found) {
      const int u = dict_.GetUseFlag(e);
      if (u == 0 || u == 1) level.entries[u].push_back(e);
    }
  }
  auto at = std::find(pending_.begin(), pending_.end(), s);
  if (at != pending_.end()) pending_.erase(at);
  table_.SetCandidate(s, false);
}

int TFastFillRun::ChooseWord(int s, Level& level, int cls, int n) {
  scored_ = false;
  TFindSpecial& set = *level.set;
  if (!informed_ || n <= 1) return RandomInt(n);
  // The empty crossing slots of this run, one group each.
  int groups = 0;
  const int32_t b = crossStart_[static_cast<size_t>(s)], e = crossStart_[static_cast<size_t>(s) + 1];
  for (int32_t k = b; k < e;) {
    const int j = cross_[static_cast<size_t>(k)].other;
    int32_t next = k + 1;
    while (next < e && cross_[static_cast<size_t>(next)].other == j) ++next;
    if (inRun_[static_cast<size_t>(j)] && !c_.Words.HasWord(j)) {
      groupStart_[static_cast<size_t>(groups)] = k;
      groupSingle_[static_cast<size_t>(groups)] = singleChar_ && next == k + 1;
      BuildMask(j, groupMask_[static_cast<size_t>(groups)].Pattern);
      ++groups;
    }
    k = next;
  }
  if (groups == 0) return RandomInt(n);
  // Words drawn together often share the letter a crossing slot gets: its count is taken once.
  ++stamp_;
  Timed timed(&TFastFillStats::choices, &TFastFillStats::choiceTicks, &TFastFillStats::choicesTimed);
  const int draws = std::min(opt_.drawn, n);
  int best = -1, drawnCount = 0;
  double bestScore = -1;
  for (int t = 0; t < draws; ++t) {
    const int p = RandomInt(n);
    if (std::find(drawnAt_.begin(), drawnAt_.begin() + drawnCount, p) != drawnAt_.begin() + drawnCount) continue;
    drawnAt_[static_cast<size_t>(drawnCount++)] = p;
    const std::string_view w = set.GetView(p);
    double score = 1;
    for (int g = 0; g < groups; ++g) {
      PutLetters(g, e, w);
      const TMask& m = groupMask_[static_cast<size_t>(g)];
      int32_t count;
      if (groupSingle_[static_cast<size_t>(g)]) {
        const size_t at = static_cast<size_t>(g) * 256 +
                          static_cast<unsigned char>(w[static_cast<size_t>(cross_[static_cast<size_t>(groupStart_[static_cast<size_t>(g)])].self)]);
        if (memoStamp_[at] != stamp_) {
          memoStamp_[at] = stamp_;
          memo_[at] = dict_.CountMatches(m, true);
        }
        count = memo_[at];
      } else {
        count = dict_.CountMatches(m, true);
      }
      tryCounts_[static_cast<size_t>(g)] = count;
      score = opt_.smallestMinimum ? (g == 0 ? count : std::min(score, static_cast<double>(count)))
                                   : score * static_cast<double>(count);
      if (count == 0) {
        for (int r = g + 1; r < groups; ++r) tryCounts_[static_cast<size_t>(r)] = -1;
        // This word leaves a crossing slot without words while the depths below stay as they
        // are: it goes, for the reasons that slot has none.
        uint64_t* cs = Conflicts(depth_);
        const int j = cross_[static_cast<size_t>(groupStart_[static_cast<size_t>(g)])].other;
        for (int32_t k = crossStart_[static_cast<size_t>(j)]; k < crossStart_[static_cast<size_t>(j) + 1]; ++k) {
          const int d = depthOf_[static_cast<size_t>(cross_[static_cast<size_t>(k)].other)];
          if (d >= 0) SetBit(cs, d);
        }
        UsedConflicts(j, m, cs);
        break;
      }
    }
    drawnDead_[static_cast<size_t>(drawnCount - 1)] = score == 0;
    if (score > bestScore) {
      bestScore = score;
      best = p;
      std::copy_n(tryCounts_.begin(), groups, bestCounts_.begin());
    }
  }
  // The other words that leave a crossing slot nothing are dropped from the set, the highest
  // index first. The best one is placed even so: the grid then holds one word more, for the
  // deepest state, and the next step finds the dead end.
  std::vector<int32_t>& entries = level.entries[cls];
  const bool synced = entries.size() == static_cast<size_t>(n);
  const int chosen = best;
  for (;;) {
    int top = -1;
    for (int t = 0; t < drawnCount; ++t) {
      const int p = drawnAt_[static_cast<size_t>(t)];
      if (drawnDead_[static_cast<size_t>(t)] && p != chosen && (top < 0 || p > drawnAt_[static_cast<size_t>(top)])) top = t;
    }
    if (top < 0) break;
    const int p = drawnAt_[static_cast<size_t>(top)];
    drawnDead_[static_cast<size_t>(top)] = 0;
    set.Delete(p);
    if (synced) entries.erase(entries.begin() + p);
    if (p < best) --best;
  }
  // The counts of the crossing slots with the word placed are the counts the next choice of a
  // slot would take: they are kept (a slot that nothing fits is counted again, so that the scan
  // stops there).
  scored_ = true;
  groupStart_[static_cast<size_t>(groups)] = -1;
  return best;
}

void TFastFillRun::PutLetters(int g, int32_t end, std::string_view word) {
  const int width = singleChar_ ? 1 : 2;
  const int32_t k0 = groupStart_[static_cast<size_t>(g)];
  const int j = cross_[static_cast<size_t>(k0)].other;
  std::string& m = groupMask_[static_cast<size_t>(g)].Pattern;
  for (int32_t k = k0; k < end && cross_[static_cast<size_t>(k)].other == j; ++k) {
    const Crossing& x = cross_[static_cast<size_t>(k)];
    for (int ch = 0; ch < width; ++ch)
      m[static_cast<size_t>(x.pos * width + ch)] = word[static_cast<size_t>(x.self * width + ch)];
  }
}

void TFastFillRun::PlaceNextWord() {
  Level& level = levels_[static_cast<size_t>(depth_)];
  const int s = level.slot;
  TFindSpecial& set = *level.set;
  const int a = set.UseCount(0), b = set.UseCount(1);
  backStep_ = false;
  const int n = a > 0 ? a : b;
  // Class 1 follows class 0 in the set's numbering, so p addresses class 1 when class 0 is empty.
  const int p = ChooseWord(s, level, a > 0 ? 0 : 1, n);
  word_.assign(set.GetView(p));
  set.Delete(p);
  std::vector<int32_t>& entries = level.entries[a > 0 ? 0 : 1];
  if (entries.size() == static_cast<size_t>(set.UseCount(a > 0 ? 0 : 1) + 1)) {
    c_.HintEntry(entries[static_cast<size_t>(p)]);
    entries.erase(entries.begin() + p);
  }
  const int placed = c_.PlaceWord(s, word_, true);
  c_.HintEntry(-1);
  if (placed != kPlaceOk) {
    // The next step tries another word of the same set; what refused this one joins the
    // depth's conflicts.
    uint64_t* cs = Conflicts(depth_);
    if (placed == kPlaceUsed) {
      for (int e = 0; e < depth_; ++e)
        if (c_.Words.WordView(levels_[static_cast<size_t>(e)].slot) == word_) SetBit(cs, e);
    } else {
      for (int e = 0; e < depth_; ++e) SetBit(cs, e);
    }
    backStep_ = true;
    return;
  }
  depthOf_[static_cast<size_t>(s)] = depth_;
  ++depth_;
  MarkCrossings(s);
  if (scored_) {
    const int32_t e = crossStart_[static_cast<size_t>(s) + 1];
    for (int g = 0; groupStart_[static_cast<size_t>(g)] >= 0; ++g) {
      const int32_t count = bestCounts_[static_cast<size_t>(g)];
      if (count <= 0) continue;
      const int j = cross_[static_cast<size_t>(groupStart_[static_cast<size_t>(g)])].other;
      PutLetters(g, e, word_);
      countedMasks_[static_cast<size_t>(j)].assign(groupMask_[static_cast<size_t>(g)].Pattern);
      table_.SetCount(j, count);
      table_.SetRecount(j, false);
    }
  }
  ReachedDepth();
}

void TFastFillRun::ReachedDepth() {
  if (depth_ > runDeepest_) {
    runDeepest_ = depth_;
    stall_ = 0;
  }
  if (depth_ > deepest_) {
    deepest_ = depth_;
    deepestUnsaved_ = true;
  }
}

void TFastFillRun::ClearDepth(int e) {
  const int s = levels_[static_cast<size_t>(e)].slot;
  c_.ClearWord(s);
  MarkCrossings(s);
  depthOf_[static_cast<size_t>(s)] = -1;
}

void TFastFillRun::UsedConflicts(int x, const TMask& mask, uint64_t* set) const {
  // Only a slot of the same cell count can hold a word that fits.
  const int32_t cells = cellCount_[static_cast<size_t>(x)];
  for (int e = 0; e < depth_; ++e) {
    const int s = levels_[static_cast<size_t>(e)].slot;
    if (cellCount_[static_cast<size_t>(s)] == cells && mask.Matches(c_.Words.WordView(s))) SetBit(set, e);
  }
}

bool TFastFillRun::JumpBack(int x, bool fromSet) {
  if (FastFillStats) ++FastFillStats->deadEnds;
  // The depths that took words from x: the accumulated ones of its set, the run's words
  // crossing it, and the run's words that fit it but are used.
  uint64_t* dead = dead_.data();
  if (opt_.backjump) {
    if (fromSet)
      std::copy_n(Conflicts(depth_), words_, dead);
    else
      std::fill_n(dead, words_, 0);
    for (int32_t k = crossStart_[static_cast<size_t>(x)]; k < crossStart_[static_cast<size_t>(x) + 1]; ++k) {
      const int d = depthOf_[static_cast<size_t>(cross_[static_cast<size_t>(k)].other)];
      if (d >= 0) SetBit(dead, d);
    }
    // The mask x was last counted with holds while no crossing slot has changed since.
    if (table_.NeedsRecount(x))
      BuildMask(x, mask_.Pattern);
    else
      mask_.Pattern.assign(countedMasks_[static_cast<size_t>(x)]);
    UsedConflicts(x, mask_, dead);
  }
  const int h = opt_.backjump ? HighestBit(dead, words_) : depth_ - 1;
  if (h < 0) {
    // No word of this run took anything from x: no fill exists.
    code_ = kFillAllTried;
    return false;
  }
  table_.SetRecount(x, true);
  if (fromSet) pending_.push_back(x);
  SaveDeepest();
  for (int e = depth_ - 1; e > h; --e) {
    const int s = levels_[static_cast<size_t>(e)].slot;
    ClearDepth(e);
    table_.SetRecount(s, true);
    pending_.push_back(s);
  }
  if (FastFillStats) FastFillStats->jumpedDepths += depth_ - 1 - h;
  depth_ = h;
  ClearDepth(h);
  uint64_t* cs = Conflicts(h);
  for (size_t w = 0; w < words_; ++w) cs[w] |= dead[w];
  cs[static_cast<size_t>(h) >> 6] &= ~(uint64_t{1} << (h & 63));
  backStep_ = true;
  return true;
}

void TFastFillRun::Restart() {
  if (FastFillStats) ++FastFillStats->restarts;
  if (letters_) {
    LetterRestart();
  } else {
    SaveDeepest();
    for (int e = depth_ - 1; e >= 0; --e) ClearDepth(e);
    pending_.assign(start_.begin(), start_.end());
    table_.Reset();
    if (!lettersTried_) StartLetters();
  }
  depth_ = 0;
  runDeepest_ = 0;
  backStep_ = false;
  stall_ = 0;
  ++restarts_;
  budget_ = NextBudget();
}

int64_t TFastFillRun::NextBudget() {
  const int64_t budget = fastfill::Luby(restarts_ + 1) * std::max(letters_ ? opt_.letterRestartUnit : opt_.restartUnit, 1);
  // Once a budget would outlast the time left, the search goes on without one: a search that
  // ends then has tried everything.
  const int32_t limit = c_.FillTimeLimit;
  if (limit != 0 && stepsTotal_ > 0) {
    const int64_t elapsed = NowMsCoarse() - startMs_;
    const int64_t left = (static_cast<int64_t>(limit) + 1) * 1000 - elapsed;
    if (elapsed > 0 && static_cast<double>(budget) >= static_cast<double>(stepsTotal_) *
                                                           static_cast<double>(left) /
                                                           static_cast<double>(elapsed))
      return kNoBudget;
  }
  return budget;
}
