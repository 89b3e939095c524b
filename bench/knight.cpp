// The knight's-tour search from the corner (0, 0) of open boards, 8 x 8 to 200 x 200: each size runs
// TV_KNIGHT_RUNS seeds (10) with a time limit of TV_KNIGHT_LIMIT seconds a run (10), as the path
// dialog calls the search. Counters: tours found of runs, median and worst time of all runs (ms) and
// the mean of the runs that found one. Every run also goes to stderr as "run <size> <seed> <ok> <ms>".
//
// Only the search's outside (sizes, start, FindTour with a limit) is used, so this same source also
// builds against an older tree for a comparison in one run on one machine:
//   scripts/bench-compare 6921bd4 knight 'Tour/(8|10|20|30)/' Tour/50/ Tour/100/ Tour/200/
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "settings/Services.h"
#include "templates/KnightFill.h"

namespace {

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  const int n = v && *v ? std::atoi(v) : 0;
  return n > 0 ? n : fallback;
}

void BM_Tour(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const int runs = EnvInt("TV_KNIGHT_RUNS", 10);
  const int64_t limitMs = 1000LL * EnvInt("TV_KNIGHT_LIMIT", 10);
  auto fill = std::make_unique<TKnightFill>();  // about a megabyte: not on the stack
  std::vector<double> all, found;
  for (auto _ : state) {
    for (int seed = 1; seed <= runs; ++seed) {
      SeedRandom(static_cast<uint32_t>(seed));
      fill->SetWidth(size);
      fill->SetHeight(size);
      fill->StartX = 0;
      fill->StartY = 0;
      const auto start = std::chrono::steady_clock::now();
      const int reached = fill->FindTour(limitMs);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      const bool ok = reached == size * size;
      all.push_back(ms);
      if (ok) found.push_back(ms);
      std::cerr << "run " << size << " " << seed << " " << ok << " " << ms << "\n";
    }
  }
  std::sort(all.begin(), all.end());
  double mean = 0;
  for (double ms : found) mean += ms;
  state.counters["found"] = static_cast<double>(found.size());
  state.counters["runs"] = static_cast<double>(all.size());
  state.counters["median_ms"] = all.empty() ? 0 : all[all.size() / 2];
  state.counters["worst_ms"] = all.empty() ? 0 : all.back();
  state.counters["found_mean_ms"] = found.empty() ? 0 : mean / static_cast<double>(found.size());
}
BENCHMARK(BM_Tour)->Arg(8)->Arg(10)->Arg(20)->Arg(30)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
