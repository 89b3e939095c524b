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

 private:
  bool Valid(int i) const { return i >= 0 && i < SlotCount(); }
  std::vector<int32_t> counts_;
  std::vector<uint8_t> recount_;
  std::vector<uint8_t> candidate_;
};

// Flags every pending slot as a candidate, recounting stale ones (usable words only), and stops
// at the first slot that nothing fits; then the least-count candidate.
int ChooseNextSlot(TWordVariant& table, const std::vector<int>& pending, const TCrossword& crossword,
                   TMask& mask);

// Where the time of fast fills goes, gathered while a caller points FastFillStats at a record
// (benchmarks); nothing is measured while it is null.
struct TFastFillStats {
  int64_t countTicks = 0;       // CountMatches (time-stamp counter ticks)
  int64_t candidatesTicks = 0;  // FindCandidates
  int64_t totalTicks = 0;       // whole runs of FillFast
  int64_t counts = 0;
  int64_t candidateSets = 0;
  int64_t steps = 0;
};
extern TFastFillStats* FastFillStats;
