// Other threads searching the same letter sets with their own random choices: a hard grid's
// fill time is heavy-tailed, and several independent searches reach a fill much sooner than one.
// A thread works on its own copy of the sets and never touches the crossword or the dictionary;
// the run places the fill found through the crossword as any other.
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "crosswords/Crossword.h"
#include "crosswords/FastFillLetters.h"
#include "crosswords/Opr.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

namespace {
using Letters = TFastFillRun::Letters;

// What the grid rules out for a thread's words, read off the crossword when the threads begin.
// Words are numbered across the buckets (`base`).
struct Taken {
  std::vector<int32_t> base;           // per bucket: the number of its first word
  std::vector<uint8_t> used;           // per word: the grid held it before the run
  std::vector<int32_t> analogs;        // per word: words in the grid before the run it is an analog of
  std::vector<int32_t> start, target;  // per word: its analogs (without the analog check, none)
  int32_t Id(const Letters& L, int r, int w) const {
    return base[static_cast<size_t>(L.slots[static_cast<size_t>(r)].bucket)] + w;
  }
};

// The words of a thread's search: a word goes in once, not when the grid held it before, and not
// while it is an analog of a word in the grid, as PlaceWord rules.
class AloneHost final : public Letters::Host {
 public:
  AloneHost(std::shared_ptr<const Taken> taken, uint32_t seed)
      : taken_(std::move(taken)), used_(taken_->used), analogs_(taken_->analogs), rng_(seed) {}
  int Place(const Letters& L, int r, int w) override {
    const size_t id = static_cast<size_t>(taken_->Id(L, r, w));
    if (used_[id]) return kPlaceUsed;
    if (analogs_[id] > 0) return kPlaceAnalog;
    used_[id] = 1;
    for (int32_t k = taken_->start[id]; k < taken_->start[id + 1]; ++k) ++analogs_[static_cast<size_t>(taken_->target[static_cast<size_t>(k)])];
    return kPlaceOk;
  }
  bool SameWord(const Letters& L, int e, int r, int w) override {
    const Letters::Slot& o = L.slots[static_cast<size_t>(L.levels[static_cast<size_t>(e)].r)];
    return o.bucket == L.slots[static_cast<size_t>(r)].bucket && o.word == w;
  }
  void Clear(const Letters& L, int r) override {
    const size_t id = static_cast<size_t>(taken_->Id(L, r, L.slots[static_cast<size_t>(r)].word));
    used_[id] = 0;
    for (int32_t k = taken_->start[id]; k < taken_->start[id + 1]; ++k) --analogs_[static_cast<size_t>(taken_->target[static_cast<size_t>(k)])];
  }
  int Random(int n) override {
    return n <= 0 ? 0 : static_cast<int>((static_cast<uint64_t>(rng_()) * static_cast<uint64_t>(n)) >> 32);
  }

 private:
  std::shared_ptr<const Taken> taken_;
  std::vector<uint8_t> used_;
  std::vector<int32_t> analogs_;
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
  if (workers_ || !letters_ || opt_.letterThreads <= 1) return;
  if (NowMsCoarse() - startMs_ < opt_.letterThreadsAfterMs) return;
  const Letters& L = *letters_;
  const std::vector<Letters::Bucket>& buckets = *L.buckets;
  auto taken = std::make_shared<Taken>();
  int32_t words = 0;
  for (const Letters::Bucket& b : buckets) {
    taken->base.push_back(words);
    words += b.n;
  }
  // The numbers of a word's entries in the buckets: the dictionary may hold it more than once,
  // side by side.
  std::vector<int32_t> ids;
  auto idsOf = [&](std::string_view word) {
    ids.clear();
    int entry = -1;
    if (!dict_.FindWord(word, entry)) return;
    for (size_t b = 0; b < buckets.size(); ++b) {
      const Letters::Bucket& bucket = buckets[b];
      if (entry < bucket.lo || entry >= bucket.lo + bucket.n) continue;
      int first = entry;
      while (first > bucket.lo && dict_.WordView(first - 1) == word) --first;
      for (int e = first; e < bucket.lo + bucket.n && dict_.WordView(e) == word; ++e)
        ids.push_back(taken->base[b] + e - bucket.lo);
    }
  };
  // The words the grid holds now, the run's own being out after a restart.
  taken->used.assign(static_cast<size_t>(words), 0);
  for (int i = 0; i < c_.UsedWords.Count(); ++i) {
    idsOf(c_.UsedWords.Get(i));
    for (int32_t id : ids) taken->used[static_cast<size_t>(id)] = 1;
  }
  taken->analogs.assign(static_cast<size_t>(words), 0);
  std::vector<std::pair<int32_t, int32_t>> pairs;
  if (c_.UseAnalogs) {
    for (int i = 0; i < c_.AnalogWords.Count(); ++i) {
      if (c_.AnalogWords.GetUseCount(i) <= 0) continue;
      idsOf(c_.AnalogWords.GetWord(i));
      for (int32_t id : ids) taken->analogs[static_cast<size_t>(id)] = 1;
    }
    // A word's analogs are those of the entry the analog dictionary finds for it.
    const TWorkDictionary* analogs = c_.AnalogDictionary.get();
    for (int k = 0; analogs && k < analogs->WordCount(); ++k) {
      const std::string word(analogs->WordView(k));
      int found = -1;
      if (!analogs->FindWord(word, found) || found != k) continue;
      idsOf(word);
      const std::vector<int32_t> from = ids;
      if (from.empty()) continue;
      for (const std::string& a : SplitOprList(analogs->GetOpr(k))) {
        idsOf(a);
        for (int32_t f : from)
          for (int32_t t : ids) pairs.emplace_back(f, t);
      }
    }
  }
  std::sort(pairs.begin(), pairs.end());
  taken->start.assign(static_cast<size_t>(words) + 1, 0);
  for (const auto& p : pairs) ++taken->start[static_cast<size_t>(p.first) + 1];
  for (size_t i = 0; i < static_cast<size_t>(words); ++i) taken->start[i + 1] += taken->start[i];
  for (const auto& p : pairs) taken->target.push_back(p.second);
  workers_ = std::make_unique<Workers>();
  if (FastFillStats) ++FastFillStats->threadRuns;
  const int unit = std::max(opt_.letterRestartUnit, 1);
  for (int k = 1; k < opt_.letterThreads; ++k) {
    Letters copy = L;
    copy.stats = nullptr;
    AloneHost host(taken, static_cast<uint32_t>(RandomInt(1 << 30)) * 2654435761u + static_cast<uint32_t>(k));
    workers_->threads.emplace_back(SearchAlone, std::move(copy), std::move(host), unit, std::ref(*workers_));
  }
}

void TFastFillRun::StopWorkers() {
  if (!workers_) return;
  workers_->Stop();
  workers_.reset();
}
