// Candidate counting of an editing window: how long an interface change waits for the counting lock
// while the worker counts a 15 x 15 classic crossword over the 100k-word dictionary. The interface
// thread places and removes words at random (a change every millisecond, each queuing the slot and
// its crossings, every 50th queuing the whole grid again) for three seconds; counters: the longest,
// 99th-percentile and mean wait in microseconds (target: under 2 ms), the changes made and the slots
// counted meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "RussianWords.h"
#include "crossword_editor/VariantsCountThread.h"
#include "crosswords/Crossword.h"
#include "settings/Services.h"
#include "templates/Shablon.h"

namespace {

using Clock = std::chrono::steady_clock;

// One cell in six black, scattered: runs of two to six letters across and down.
std::unique_ptr<TCrossword> Classic15() {
  std::unique_ptr<TCrossword> c;
  CreateCrossword(0, false, c);
  const int n = 15;
  c->SetWidth(n);
  c->SetHeight(n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) c->Shablon->SetLetterCell(x, y, (x + 2 * y) % 6 != 5);
  c->Shablon->Renumber();
  c->RebuildWords();
  c->Dictionary->CopyFrom(Words100k());
  c->ShowMessages = false;
  return c;
}

void CountLockWait(benchmark::State& state) {
  SetMessagesEnabled(false);
  std::unique_ptr<TCrossword> c = Classic15();
  std::atomic<int64_t> counted{0};
  std::vector<double> waits;
  int changes = 0;
  for (auto _ : state) {
    TVariantsCounting v;
    v.OnCounted = [&](int) { counted.fetch_add(1, std::memory_order_relaxed); };
    v.Switch(c.get(), true);
    std::mt19937 rng(11);
    TMask mask(c->Dictionary->DictType, std::string());
    std::string word;
    const auto end = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < end) {
      const int slot = static_cast<int>(rng() % static_cast<uint32_t>(c->Words.Count()));
      const auto asked = Clock::now();
      {
        TCountGuard g(v.CountLock);
        waits.push_back(std::chrono::duration<double, std::micro>(Clock::now() - asked).count());
        if (c->Words.HasWord(slot)) {
          c->ClearWord(slot);
        } else {
          mask.Pattern = c->GetWordMask(slot);
          const int len = mask.CellCount();
          if (c->Dictionary->RandomWord(mask, len, len, word)) c->SetWord(slot, word, false, false, false);
        }
      }
      if (++changes % 50 == 0)
        v.ResetVariants();
      else
        v.RecountCrossings(slot);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    v.Switch(c.get(), false);
  }
  std::sort(waits.begin(), waits.end());
  double sum = 0;
  for (double w : waits) sum += w;
  state.counters["wait_max_us"] = waits.empty() ? 0 : waits.back();
  state.counters["wait_p99_us"] = waits.empty() ? 0 : waits[waits.size() * 99 / 100];
  state.counters["wait_mean_us"] = waits.empty() ? 0 : sum / static_cast<double>(waits.size());
  state.counters["changes"] = static_cast<double>(changes);
  state.counters["slots_counted"] = static_cast<double>(counted.load());
  state.counters["slots"] = c->Words.Count();
}

}  // namespace

BENCHMARK(CountLockWait)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
