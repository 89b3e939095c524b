// Other threads searching the same letter sets with their own random choices: a hard grid's
// fill time is heavy-tailed, and several independent searches reach a fill much sooner than one.
// A thread works on its own copy of the sets and never touches the crossword or the dictionary;
// the run places the fill found through the crossword as any other.
#include <algorithm>
#include <random>

#include "crosswords/Crossword.h"
#include "crosswords/FastFillLetters.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

namespace {
using Letters = TFastFillRun::Letters;

// The words of a thread's search: a word goes in once, and not when the grid held it before.
class AloneHost final : public Letters::Host {
 public:
  AloneHost(std::vector<std::vector<uint8_t>> used, uint32_t seed) : used_(std::move(used)), rng_(seed) {}
  int Place(const Letters& L, int r, int w) override {
    uint8_t& u = used_[static_cast<size_t>(L.slots[static_cast<size_t>(r)].bucket)][static_cast<size_t>(w)];
    if (u) return kPlaceUsed;
    u = 1;
    return kPlaceOk;
  }
  bool SameWord(const Letters& L, int e, int r, int w) override {
    const Letters::Slot& o = L.slots[static_cast<size_t>(L.levels[static_cast<size_t>(e)].r)];
    return o.bucket == L.slots[static_cast<size_t>(r)].bucket && o.word == w;
  }
  void Clear(const Letters& L, int r) override {
    const Letters::Slot& s = L.slots[static_cast<size_t>(r)];
    used_[static_cast<size_t>(s.bucket)][static_cast<size_t>(s.word)] = 0;
  }
  int Random(int n) override {
    return n <= 0 ? 0 : static_cast<int>((static_cast<uint64_t>(rng_()) * static_cast<uint64_t>(n)) >> 32);
  }

 private:
  std::vector<std::vector<uint8_t>> used_;
  std::mt19937 rng_;
};

void Search(Letters& L, AloneHost& host, int unit, TFastFillRun::Workers& workers) {
  const int n = static_cast<int>(L.slots.size());
  int64_t stall = 0, restarts = 0, budget = fastfill::Luby(1) * unit;
  int deepest = 0;
  while (!workers.stop.load(std::memory_order_relaxed)) {
    if (stall >= budget) {
      L.Reset(host);
      deepest = 0;
      stall = 0;
      budget = fastfill::Luby(++restarts + 1) * unit;
      continue;
    }
    const Letters::Outcome outcome = L.Step(host);
    ++stall;
    if (outcome == Letters::kNoSlot || outcome == Letters::kNoFill) return;
    if (L.placed > deepest) {
      deepest = L.placed;
      stall = 0;
    }
    if (L.placed == n) {
      std::lock_guard<std::mutex> guard(workers.lock);
      if (!workers.found.load(std::memory_order_relaxed)) {
        workers.fill.resize(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) workers.fill[static_cast<size_t>(r)] = L.slots[static_cast<size_t>(r)].word;
        workers.found.store(true, std::memory_order_release);
      }
      workers.stop = true;
      return;
    }
  }
}
void SearchAlone(Letters L, AloneHost host, int unit, TFastFillRun::Workers& workers) noexcept {
  try {
    Search(L, host, unit, workers);
  } catch (...) {
    // Out of memory for the trail: this thread gives up, the run searches on.
  }
}
}  // namespace

int DefaultLetterThreads() {
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

void TFastFillRun::StartWorkers() {
  if (workers_ || !letters_ || opt_.letterThreads <= 1 || c_.UseAnalogs) return;
  if (NowMsCoarse() - startMs_ < opt_.letterThreadsAfterMs) return;
  const Letters& L = *letters_;
  // The words the grid holds now, the run's own being out after a restart.
  std::vector<std::vector<uint8_t>> used(L.buckets->size());
  for (size_t b = 0; b < used.size(); ++b) used[b].assign(static_cast<size_t>((*L.buckets)[b].n), 0);
  for (int i = 0; i < c_.UsedWords.Count(); ++i) {
    const std::string& word = c_.UsedWords.Get(i);
    int entry = -1;
    if (!dict_.FindWord(word, entry)) continue;
    for (size_t b = 0; b < used.size(); ++b) {
      const Letters::Bucket& bucket = (*L.buckets)[b];
      // The dictionary may hold the word more than once, side by side.
      for (int e = entry; e >= bucket.lo && e < bucket.lo + bucket.n && dict_.WordView(e) == word; --e)
        used[b][static_cast<size_t>(e - bucket.lo)] = 2;
      for (int e = entry + 1; e >= bucket.lo && e < bucket.lo + bucket.n && dict_.WordView(e) == word; ++e)
        used[b][static_cast<size_t>(e - bucket.lo)] = 2;
    }
  }
  workers_ = std::make_unique<Workers>();
  if (FastFillStats) ++FastFillStats->threadRuns;
  const int unit = std::max(opt_.letterRestartUnit, 1);
  for (int k = 1; k < opt_.letterThreads; ++k) {
    Letters copy = L;
    copy.stats = nullptr;
    AloneHost host(used, static_cast<uint32_t>(RandomInt(1 << 30)) * 2654435761u + static_cast<uint32_t>(k));
    workers_->threads.emplace_back(SearchAlone, std::move(copy), std::move(host), unit, std::ref(*workers_));
  }
}

void TFastFillRun::StopWorkers() {
  if (!workers_) return;
  workers_->Stop();
  workers_.reset();
}
