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
  // Flags every slot of `pending` and returns the least-count candidate among them, as PickLeast
  // would when every flagged slot is pending (the fast fill keeps it so). The scan recounts stale
  // slots through `count` (slot) -> count, and stops recounting after the first count of 0.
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
  int32_t* counts = counts_.data();
  uint8_t* recount = recount_.data();
  uint8_t* candidate = candidate_.data();
  const size_t size = counts_.size();
  int best = -1;
  int32_t least = 0;
  size_t k = 0;
  const size_t n = pending.size();
  for (; k < n; ++k) {
    const int s = pending[k];
    if (static_cast<size_t>(s) >= size) continue;
    candidate[s] = 1;
    bool empty = false;
    if (recount[s]) {
      const int32_t c = count(s);
      counts[s] = c;
      recount[s] = 0;
      empty = c == 0;
    }
    const int32_t c = counts[s];
    if (best < 0 || c < least || (c == least && s < best)) {
      best = s;
      least = c;
    }
    if (empty) {
      ++k;
      break;
    }
  }
  // Past the first empty slot only the slots flagged by earlier scans take part, as they stand.
  for (; k < n; ++k) {
    const int s = pending[k];
    if (static_cast<size_t>(s) >= size || !candidate[s]) continue;
    const int32_t c = counts[s];
    if (best < 0 || c < least || (c == least && s < best)) {
      best = s;
      least = c;
    }
  }
  return best;
}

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
