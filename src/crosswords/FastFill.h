#pragma once
// The per-slot table of the fast fill and its choice of the next slot.
#include <cstddef>
#include <cstdint>
#include <vector>

class TCrossword;
class TMask;

class TWordVariant {
 public:
  // One entry per word slot; every count stale, no slot a candidate.
  explicit TWordVariant(int slotCount);
  int SlotCount() const { return static_cast<int>(counts_.size()); }
  int32_t GetCount(int i) const { return Valid(i) ? counts_[static_cast<size_t>(i)] : 100000; }
  void SetCount(int i, int32_t n) {
    if (Valid(i)) counts_[static_cast<size_t>(i)] = n;
  }
  bool NeedsRecount(int i) const { return Valid(i) && recount_[static_cast<size_t>(i)] != 0; }
  void SetRecount(int i, bool on) {
    if (Valid(i)) recount_[static_cast<size_t>(i)] = on ? 1 : 0;
  }
  bool IsCandidate(int i) const { return Valid(i) && candidate_[static_cast<size_t>(i)] != 0; }
  void SetCandidate(int i, bool on) {
    if (Valid(i)) candidate_[static_cast<size_t>(i)] = on ? 1 : 0;
  }
  // The candidate with the smallest count, the lowest index on a tie; -1 when no slot is a
  // candidate.
  int PickLeast() const;
  // Every count stale, no slot a candidate (a search beginning again).
  void Reset();
  // ChooseNextSlot with the counting left to `count` (slot) -> count.
  template <class Count>
  int ChoosePending(const std::vector<int>& pending, Count&& count);

 private:
  bool Valid(int i) const { return i >= 0 && i < SlotCount(); }
  std::vector<int32_t> counts_;
  std::vector<uint8_t> recount_;
  std::vector<uint8_t> candidate_;
};

template <class Count>
int TWordVariant::ChoosePending(const std::vector<int>& pending, Count&& count) {
  uint8_t* recount = recount_.data();
  uint8_t* candidate = candidate_.data();
  const size_t size = counts_.size();
  for (int s : pending) {
    if (static_cast<size_t>(s) >= size) continue;
    candidate[s] = 1;
    if (!recount[s]) continue;
    const int32_t n = count(s);
    counts_[static_cast<size_t>(s)] = n;
    recount[s] = 0;
    if (n == 0) break;
  }
  return PickLeast();
}

// Flags every pending slot as a candidate, recounting stale ones (usable words only), and stops
// at the first slot that nothing fits; then the least-count candidate.
int ChooseNextSlot(TWordVariant& table, const std::vector<int>& pending, const TCrossword& crossword,
                   TMask& mask);

// Where the time of fast fills goes, gathered while a caller points FastFillStats at a record
// (benchmarks); nothing is measured while it is null.
// A pair of time-stamp readings costs about as much as a small count, so only one call in
// kFastFillTimedEvery is timed; CountShare and CandidatesShare scale the timed calls up.
struct TFastFillStats {
  int64_t countTicks = 0;       // timed CountMatches calls (time-stamp counter ticks)
  int64_t candidatesTicks = 0;  // timed FindCandidates calls
  int64_t totalTicks = 0;       // whole runs of FillFast
  int64_t counts = 0;
  int64_t countsTimed = 0;
  int64_t candidateSets = 0;
  int64_t candidateSetsTimed = 0;
  int64_t steps = 0;
  int64_t choiceTicks = 0;  // timed word choices (the counts of the crossing slots for each word drawn)
  int64_t choices = 0;
  int64_t choicesTimed = 0;
  int64_t restarts = 0;      // searches begun again from the start state
  int64_t deadEnds = 0;      // slots with no word left
  int64_t jumpedDepths = 0;  // depths cleared by jumps back over more than one depth
  int64_t letterProofs = 0;  // searches over letter sets that found no fill exists
  int64_t threadRuns = 0;    // runs that started other threads
  int64_t threadFills = 0;   // fills another thread found first
  int64_t cutTicks = 0;      // timed cuts of the letter sets after a word placed or dropped
  int64_t cuts = 0;
  int64_t cutsTimed = 0;
  double CountShare() const { return Share(countTicks, counts, countsTimed); }
  double CandidatesShare() const { return Share(candidatesTicks, candidateSets, candidateSetsTimed); }
  double ChoiceShare() const { return Share(choiceTicks, choices, choicesTimed); }
  double CutShare() const { return Share(cutTicks, cuts, cutsTimed); }

 private:
  double Share(int64_t ticks, int64_t calls, int64_t timed) const {
    if (timed == 0 || totalTicks == 0) return 0;
    return static_cast<double>(ticks) * static_cast<double>(calls) / static_cast<double>(timed) /
           static_cast<double>(totalTicks);
  }
};
constexpr int kFastFillTimedEvery = 8;
extern TFastFillStats* FastFillStats;
// The time-stamp counter the statistics are taken with.
int64_t FastFillTicks();

// How the fast fill searches. The defaults are what the fill uses; tests and the benchmark switch
// single mechanisms off to compare.
#define TV_FAST_FILL_OPTIONS 1
// Up to four, one a processor.
int DefaultLetterThreads();
struct TFastFillOptions {
  // A search that goes a budget of steps without a new deepest depth begins again from the start
  // state; the budgets follow the Luby sequence times restartUnit.
  bool restarts = true;
  int restartUnit = 3000;
  // Words drawn at random for a slot; the one that leaves its empty crossing slots the most words
  // is placed (1: the first word drawn).
  int drawn = 32;
  // The word leaving the largest smallest count wins, instead of the largest product of counts.
  bool smallestMinimum = false;
  // A slot with no word left goes back to the deepest depth that took words from it, not simply
  // to the one before.
  bool backjump = true;
  // Every slot keeps the words that agree with the letters its crossing slots can still take, so
  // that a word leaving some slot nothing is refused when it is placed (one-character cells only).
  bool letterSets = true;
  // The restart unit once the letter sets search: their steps are dearer, and shorter searches
  // more often reach a fill on the hard layouts.
  int letterRestartUnit = 1000;
  // A slot with more words than this keeps no letter counts: its letters hardly ever go, and its
  // letters are counted when it gets that small (0: always counted).
  int letterCountLimit = 3000;
  // How far a placed word's cut reaches: slots crossing it (1), their crossing slots (2)...; 0 for
  // as far as anything changes.
  int letterHops = 0;
  // Searches over the letter sets at once, this thread's among them: the others search copies
  // of the sets with their own random choices, and the first fill found goes into the grid. They
  // begin once a run has taken letterThreadsAfterMs, so that a quick fill starts no thread.
  int letterThreads = DefaultLetterThreads();
  int letterThreadsAfterMs = 100;
};
extern TFastFillOptions FastFillOptions;
