// Auto-fill of classic crosswords with a real Russian dictionary: hunspell stems and the words of
// the mythes thesaurus (about 100k words, one letter a cell), loaded in memory.
//
// Templates: 9 x 9, 13 x 13 and 15 x 15. First the layouts an editor draws (symmetric, about one
// cell in six black, every letter in two words of 3 to 7 or 8 letters); then black squares laid at
// random with 180-degree symmetry, about one cell in six, no letter cell without a slot, and a
// series of those with words longer than 7 broken. Each size runs 20 seeds with method 2 and a limit of
// 60 s per fill; counters: success share, median, 90th percentile and worst time (ms), and the share
// of fill time spent in CountMatches and FindCandidates (one call in eight timed). Also the time and
// allocations per search step. A last series gives the editor's 15 x 15 layouts 40 attempts of the
// shortest limit (1 s) instead of one attempt of 60 s.
//
// FillEditor: the editor's layouts 1..10 of a size, 5 seeds each, 60 s a fill; every run is also
// written to stderr as a line "run <size> <layout> <seed> <ok> <ms> <steps> <code>", so that series
// split over several processes (TV_FILL_LAYOUTS=1-5, or a list such as 1,4,7-9) can be put together
// again. FillReference (run
// only when named in --benchmark_filter) gives each of those layouts one fill of 10 minutes: a layout
// filled there is fillable. TV_FILL_RESTARTS=0, TV_FILL_DRAWN=n, TV_FILL_BACKJUMP=0, TV_FILL_UNIT=n,
// TV_FILL_LETTERS=0, TV_FILL_LETTER_UNIT=n, TV_FILL_HOPS=n, TV_FILL_THREADS=n and TV_FILL_MIN=1
// switch the search's mechanisms for the comparisons; TV_FILL_SEEDS=n and TV_FILL_FIRST_SEED=k
// choose the seeds of each layout.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "crosswords/Crossword.h"
#include "crosswords/FastFill.h"
#include "RussianWords.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/Shablon.h"

// Every allocation of the process is counted, so that a fill's allocations per step show.
static std::atomic<int64_t> Allocations{0};

void* operator new(size_t n) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

// Seconds a fill may take: 60, or TV_FILL_LIMIT for shorter exploratory runs.
int FillLimit() {
  const char* v = std::getenv("TV_FILL_LIMIT");
  int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 60;
}

// TV_FILL_STEPS=n (thousands) ends every fill after about n thousand steps instead of a time: the
// fill's clock then advances a millisecond per reading (one a step), so two builds run the very
// same searches and their times per step compare directly. 0 when unset.
int FillSteps() {
  const char* v = std::getenv("TV_FILL_STEPS");
  int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 0;
}
int64_t StepClock = 0;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// The search's switches for the comparisons (only where the fill has them).
void ApplyFillOptions() {
#ifdef TV_FAST_FILL_OPTIONS
  FastFillOptions = TFastFillOptions();
  FastFillOptions.restarts = EnvInt("TV_FILL_RESTARTS", 1) != 0;
  FastFillOptions.drawn = EnvInt("TV_FILL_DRAWN", FastFillOptions.drawn);
  FastFillOptions.backjump = EnvInt("TV_FILL_BACKJUMP", 1) != 0;
  FastFillOptions.restartUnit = EnvInt("TV_FILL_UNIT", FastFillOptions.restartUnit);
  FastFillOptions.smallestMinimum = EnvInt("TV_FILL_MIN", FastFillOptions.smallestMinimum) != 0;
  FastFillOptions.letterSets = EnvInt("TV_FILL_LETTERS", 1) != 0;
  FastFillOptions.letterHops = EnvInt("TV_FILL_HOPS", FastFillOptions.letterHops);
  FastFillOptions.letterRestartUnit = EnvInt("TV_FILL_LETTER_UNIT", FastFillOptions.letterRestartUnit);
  FastFillOptions.letterCountLimit = EnvInt("TV_FILL_COUNT_LIMIT", FastFillOptions.letterCountLimit);
  FastFillOptions.letterThreads = EnvInt("TV_FILL_THREADS", FastFillOptions.letterThreads);
#endif
}

// A symmetric classic pattern with about one black cell in six; every letter cell lies in a slot.
// With maxRun > 0, runs of letters longer than that are broken by a black cell in their middle
// (and its mirror), as the usual patterns keep words short.
std::vector<std::string> Pattern(int n, uint32_t seed, int maxRun) {
  std::mt19937 rng(seed);
  for (;;) {
    std::vector<std::string> g(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
    auto black = [&](int x, int y) {
      g[y][x] = '#';
      g[n - 1 - y][n - 1 - x] = '#';
    };
    int count = 0, want = n * n / 6;
    while (count < want) {
      int x = static_cast<int>(rng() % static_cast<uint32_t>(n)), y = static_cast<int>(rng() % static_cast<uint32_t>(n));
      if (g[y][x] == '#') continue;
      black(x, y);
      count += (x == n - 1 - x && y == n - 1 - y) ? 1 : 2;
    }
    for (bool changed = maxRun > 0; changed;) {
      changed = false;
      for (int y = 0; y < n; ++y)
        for (int x = 0, run = 0; x <= n; ++x) {
          if (x < n && g[y][x] == '.') {
            ++run;
            continue;
          }
          if (run > maxRun) {
            black(x - run / 2 - 1, y);
            changed = true;
          }
          run = 0;
        }
      for (int x = 0; x < n; ++x)
        for (int y = 0, run = 0; y <= n; ++y) {
          if (y < n && g[y][x] == '.') {
            ++run;
            continue;
          }
          if (run > maxRun) {
            black(x, y - run / 2 - 1);
            changed = true;
          }
          run = 0;
        }
    }
    bool ok = true;
    for (int y = 0; y < n && ok; ++y)
      for (int x = 0; x < n && ok; ++x) {
        if (g[y][x] != '.') continue;
        bool h = (x > 0 && g[y][x - 1] == '.') || (x + 1 < n && g[y][x + 1] == '.');
        bool v = (y > 0 && g[y - 1][x] == '.') || (y + 1 < n && g[y + 1][x] == '.');
        ok = h || v;
      }
    if (ok) return g;
  }
}

// The layout a puzzle editor draws: 180-degree symmetric, about one black cell in six, every
// letter in an across and a down word of 3 to maxLen letters, the letters connected. Black pairs
// go first where a row or column still runs too long, then anywhere, each kept only when the grid
// stays valid; a seed that cannot reach the count starts over from the next draw.
std::vector<std::string> EditorPattern(int n, uint32_t seed, int maxLen) {
  std::mt19937 rng(seed);
  const int want = (n * n + 3) / 6;
  auto runsOk = [&](const std::vector<std::string>& g, bool checkMax) {
    for (int pass = 0; pass < 2; ++pass)
      for (int a = 0; a < n; ++a)
        for (int b = 0, run = 0; b <= n; ++b) {
          char c = b < n ? (pass == 0 ? g[a][b] : g[b][a]) : '#';
          if (c == '.') {
            ++run;
            continue;
          }
          if (run > 0 && (run < 3 || (checkMax && run > maxLen))) return false;
          run = 0;
        }
    return true;
  };
  auto connected = [&](const std::vector<std::string>& g) {
    std::vector<int> stack;
    std::vector<char> seen(static_cast<size_t>(n * n), 0);
    int white = 0;
    for (int i = 0; i < n * n; ++i)
      if (g[i / n][i % n] == '.') {
        ++white;
        if (stack.empty() && !seen[i]) {
          seen[i] = 1;
          stack.push_back(i);
        }
      }
    int reached = 0;
    while (!stack.empty()) {
      int i = stack.back();
      stack.pop_back();
      ++reached;
      const int x = i % n, y = i / n;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& q : next) {
        if (q[0] < 0 || q[1] < 0 || q[0] >= n || q[1] >= n) continue;
        int j = q[1] * n + q[0];
        if (g[q[1]][q[0]] == '.' && !seen[j]) {
          seen[j] = 1;
          stack.push_back(j);
        }
      }
    }
    return reached == white;
  };
  auto longRunCells = [&](const std::vector<std::string>& g) {
    std::vector<int> cells;
    for (int pass = 0; pass < 2; ++pass)
      for (int a = 0; a < n; ++a)
        for (int b = 0, run = 0; b <= n; ++b) {
          char c = b < n ? (pass == 0 ? g[a][b] : g[b][a]) : '#';
          if (c == '.') {
            ++run;
            continue;
          }
          if (run > maxLen)
            for (int k = b - run; k < b; ++k) cells.push_back(pass == 0 ? a * n + k : k * n + a);
          run = 0;
        }
    return cells;
  };
  for (;;) {
    std::vector<std::string> g(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
    int count = 0, misses = 0;
    while (misses < 400) {
      std::vector<int> pool = longRunCells(g);
      if (pool.empty() && count >= want) break;
      int i = pool.empty() ? static_cast<int>(rng() % static_cast<uint32_t>(n * n))
                           : pool[rng() % static_cast<uint32_t>(pool.size())];
      int x = i % n, y = i / n;
      if (g[y][x] == '#') {
        ++misses;
        continue;
      }
      std::vector<std::string> t = g;
      t[y][x] = '#';
      t[n - 1 - y][n - 1 - x] = '#';
      if (!runsOk(t, false) || !connected(t)) {
        ++misses;
        continue;
      }
      g = std::move(t);
      count += (x == n - 1 - x && y == n - 1 - y) ? 1 : 2;
    }
    if (runsOk(g, true) && count >= want && count <= want + 4) return g;
  }
}

// Longest slot of a layout.
int LongestSlot(const std::vector<std::string>& g) {
  const int n = static_cast<int>(g.size());
  int best = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (int a = 0; a < n; ++a)
      for (int b = 0, run = 0; b <= n; ++b) {
        char c = b < n ? (pass == 0 ? g[a][b] : g[b][a]) : '#';
        run = c == '.' ? run + 1 : 0;
        best = std::max(best, run);
      }
  return best;
}

std::unique_ptr<TCrossword> MakeCrossword(const std::vector<std::string>& rows) {
  std::unique_ptr<TCrossword> c;
  CreateCrossword(0, false, c);
  int n = static_cast<int>(rows.size());
  c->SetWidth(n);
  c->SetHeight(n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) c->Shablon->SetLetterCell(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '.');
  c->Shablon->Renumber();
  c->RebuildWords();
  c->Dictionary->CopyFrom(Words100k());
  c->FillTimeLimit = FillSteps() > 0 ? FillSteps() : FillLimit();
  c->ShowMessages = false;
  return c;
}

void FillClassic(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int maxRun = static_cast<int>(state.range(1));
  const bool editor = state.range(2) != 0;
  const int attempts = static_cast<int>(state.range(3));
  Words100k();
  std::vector<double> ms;
  int ok = 0;
  TFastFillStats stats;
  double blackCells = 0;
  int longest = 0;
  int64_t fillAllocations = 0;
  if (FillSteps() > 0) SetClock([] { return ++StepClock; });
  for (auto _ : state) {
    ms.clear();
    ok = 0;
    stats = TFastFillStats();
    FastFillStats = &stats;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      const uint32_t layoutSeed = 1000u * static_cast<uint32_t>(n) + seed;
      std::vector<std::string> rows = editor ? EditorPattern(n, layoutSeed, maxRun) : Pattern(n, layoutSeed, maxRun);
      longest = std::max(longest, LongestSlot(rows));
      for (const std::string& r : rows) blackCells += static_cast<double>(std::count(r.begin(), r.end(), '#'));
      auto c = MakeCrossword(rows);
      if (attempts > 1 && FillSteps() == 0) {
        c->FillRepeatCount = static_cast<uint8_t>(attempts);
        c->FillTimeLimit = 1;
      }
      SeedRandom(seed);
      StepClock = 0;
      int32_t code = 0;
      TFillResult best;
      auto t0 = std::chrono::steady_clock::now();
      const int64_t allocs0 = Allocations.load();
      bool done = c->AutoFill(0, 0, n - 1, n - 1, false, code, best);
      fillAllocations += Allocations.load() - allocs0;
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      ok += done ? 1 : 0;
    }
    FastFillStats = nullptr;
  }
  SetClock(nullptr);
  std::vector<double> s = ms;
  std::sort(s.begin(), s.end());
  state.counters["success"] = ok / 20.0;
  state.counters["median_ms"] = s[s.size() / 2];
  state.counters["p90_ms"] = s[(s.size() * 9) / 10 - 1];
  state.counters["worst_ms"] = s.back();
  state.counters["count_share"] = stats.CountShare();
  state.counters["candidates_share"] = stats.CandidatesShare();
  state.counters["rest_share"] = 1.0 - stats.CountShare() - stats.CandidatesShare();
  state.counters["steps"] = static_cast<double>(stats.steps);
  double totalMs = 0;
  for (double m : ms) totalMs += m;
  state.counters["ns_per_step"] = totalMs * 1e6 / static_cast<double>(std::max<int64_t>(stats.steps, 1));
  state.counters["allocs_per_step"] = static_cast<double>(fillAllocations) / static_cast<double>(std::max<int64_t>(stats.steps, 1));
  state.counters["black_share"] = blackCells / (20.0 * n * n);
  state.counters["longest"] = longest;
}

// The layouts of TV_FILL_LAYOUTS ("3-5" or "1,4,7-9"), else 1..10.
std::vector<int> Layouts() {
  std::vector<int> out;
  const char* v = std::getenv("TV_FILL_LAYOUTS");
  std::string text = v && *v ? v : "1-10";
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    int from = 0, to = 0;
    const std::string part = text.substr(at, end - at);
    if (std::sscanf(part.c_str(), "%d-%d", &from, &to) < 2) to = from;
    for (int l = from; l <= to; ++l) out.push_back(l);
    at = end + 1;
  }
  return out;
}

// The editor's layouts of one size: `seeds` fills of `limit` seconds each.
void RunEditorSeries(benchmark::State& state, int limit, int seeds) {
  const int n = static_cast<int>(state.range(0));
  const int maxLen = static_cast<int>(state.range(1));
  Words100k();
  ApplyFillOptions();
  const std::vector<int> layouts = Layouts();
  std::vector<double> ms;
  int ok = 0;
  TFastFillStats stats;
  int64_t fillAllocations = 0;
  if (FillSteps() > 0) SetClock([] { return ++StepClock; });
  for (auto _ : state) {
    ms.clear();
    ok = 0;
    stats = TFastFillStats();
    FastFillStats = &stats;
    for (int layout : layouts) {
      std::vector<std::string> rows = EditorPattern(n, 1000u * static_cast<uint32_t>(n) + static_cast<uint32_t>(layout), maxLen);
      const int firstSeed = EnvInt("TV_FILL_FIRST_SEED", 1);
      for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        auto c = MakeCrossword(rows);
        if (FillSteps() == 0) c->FillTimeLimit = limit;
        SeedRandom(static_cast<uint32_t>(seed * 7919 + layout));
        StepClock = 0;
        int32_t code = 0;
        TFillResult best;
        const int64_t steps0 = stats.steps;
        auto t0 = std::chrono::steady_clock::now();
        const int64_t allocs0 = Allocations.load();
        bool done = c->AutoFill(0, 0, n - 1, n - 1, false, code, best);
        fillAllocations += Allocations.load() - allocs0;
        double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ms.push_back(t);
        ok += done ? 1 : 0;
        std::fprintf(stderr, "run %d %d %d %d %.1f %lld %d\n", n, layout, seed, done ? 1 : 0, t,
                     static_cast<long long>(stats.steps - steps0), code);
      }
    }
    FastFillStats = nullptr;
  }
  SetClock(nullptr);
  std::vector<double> s = ms;
  std::sort(s.begin(), s.end());
  state.counters["runs"] = static_cast<double>(s.size());
  state.counters["success"] = static_cast<double>(ok) / static_cast<double>(s.size());
  state.counters["median_ms"] = s[s.size() / 2];
  state.counters["worst_ms"] = s.back();
  state.counters["count_share"] = stats.CountShare();
  state.counters["candidates_share"] = stats.CandidatesShare();
  #ifdef TV_FAST_FILL_OPTIONS
  state.counters["choice_share"] = stats.ChoiceShare();
  state.counters["cut_share"] = stats.CutShare();
  state.counters["rest_share"] = 1.0 - stats.CountShare() - stats.CandidatesShare() - stats.ChoiceShare() - stats.CutShare();
  state.counters["restarts"] = static_cast<double>(stats.restarts);
  state.counters["dead_ends"] = static_cast<double>(stats.deadEnds);
  state.counters["jumped_depths"] = static_cast<double>(stats.jumpedDepths);
  state.counters["thread_runs"] = static_cast<double>(stats.threadRuns);
  state.counters["thread_fills"] = static_cast<double>(stats.threadFills);
#else
  state.counters["rest_share"] = 1.0 - stats.CountShare() - stats.CandidatesShare();
#endif
  double totalMs = 0;
  for (double m : ms) totalMs += m;
  state.counters["ns_per_step"] = totalMs * 1e6 / static_cast<double>(std::max<int64_t>(stats.steps, 1));
  state.counters["allocs_per_step"] = static_cast<double>(fillAllocations) / static_cast<double>(std::max<int64_t>(stats.steps, 1));
}

void FillEditor(benchmark::State& state) { RunEditorSeries(state, FillLimit(), EnvInt("TV_FILL_SEEDS", 5)); }
void FillReference(benchmark::State& state) { RunEditorSeries(state, 600, 1); }

}  // namespace

// Arguments: side, longest word.
BENCHMARK(FillEditor)->Args({9, 7})->Args({13, 8})->Args({15, 8})->Iterations(1)->Unit(benchmark::kMillisecond);

// Arguments: side, longest word (0: as the random layout leaves it), layout (0 random black cells,
// 1 the editor's patterns), attempts (1: one of 60 s; more: that many of 1 s each).
BENCHMARK(FillClassic)
    ->Args({9, 7, 1, 1})
    ->Args({13, 8, 1, 1})
    ->Args({15, 8, 1, 1})
    ->Args({9, 0, 0, 1})
    ->Args({13, 0, 0, 1})
    ->Args({15, 0, 0, 1})
    ->Args({9, 7, 0, 1})
    ->Args({13, 7, 0, 1})
    ->Args({15, 7, 0, 1})
    ->Args({15, 8, 1, 40})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The reference series takes hours at worst: it is registered only when --benchmark_filter names it.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_filter=", 19) == 0 && std::strstr(argv[i], "FillReference"))
      benchmark::RegisterBenchmark("FillReference", FillReference)
          ->Args({13, 8})
          ->Args({15, 8})
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
