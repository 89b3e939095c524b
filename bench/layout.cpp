// The automatic scanword layout on the sizes users compose, and what the fill makes of its layouts.
//
// bench_layout with no arguments runs the series, each run in a process of its own, at most
// TV_LAYOUT_JOBS (4) at once; every layout that completes is judged by the tests' rule checker.
//   1. Minimum 2, maximum 10, for the three rule sets (defaults; two clues a cell; two clues and empty
//      black cells) on 8 x 8, 15 x 15, 20 x 20 and 30 x 30, then minimum 3 on 15 x 15 and 30 x 30:
//      TV_LAYOUT_RUNS (20) seeded runs each, TV_LAYOUT_LIMIT (60) s a run. Completed share, median
//      and worst time, faults found by the checker, and the shape of the layouts: black share,
//      two-letter share, mean word length, largest all-letter square.
//   2. A completed 15 x 15 layout (default rules, minimum 2 and 3) made into a scanword crossword and filled
//      automatically from the sample dictionary (TV_LAYOUT_SAMPLE_DIC, default data/DIC/work.wdi, built
//      by scripts/sample-dictionary) and from the benchmark's Russian dictionary: TV_LAYOUT_FILL_RUNS
//      (10) layouts each, 60 s a fill; filled share and median time.
//   3. The layout table measured before the SAT search, side by side: when TV_LAYOUT_BEFORE names a
//      bench_layout built from the same source against an older commit
//      (scripts/bench-compare --build-only COMMIT layout), each cell runs TV_LAYOUT_TABLE_RUNS (5) seeds of TV_LAYOUT_TABLE_LIMIT (60) s with both programs.
// TV_LAYOUT_PARTS=1,2,3 chooses the parts. `bench_layout --run W H MIN MAX EMPTY TWO SEED LIMIT FILL`
// is one run (FILL: 0, or 1 the sample dictionary, 2 the Russian one); it prints one line, and with
// TV_LAYOUT_SHOW set the layout to stderr.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../tests/templates/SkanwordLayoutCheck.h"
#include "RussianWords.h"
#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "templates/SkanwordShablon.h"

namespace {

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

struct TShape {
  double black = 0, twoLetter = 0, meanLength = 0;
  int square = 0;
};

TShape ShapeOf(const layout_check::TGrid& g) {
  TShape s;
  int blacks = 0, two = 0, letters = 0;
  for (char c : g.letter) blacks += !c;
  for (const auto& w : g.words) {
    two += w.length == 2;
    letters += w.length;
  }
  s.black = static_cast<double>(blacks) / static_cast<double>(g.letter.size());
  if (!g.words.empty()) {
    s.twoLetter = static_cast<double>(two) / static_cast<double>(g.words.size());
    s.meanLength = static_cast<double>(letters) / static_cast<double>(g.words.size());
  }
  // Largest k x k block of letters: the classic dynamic programme over bottom-right corners.
  std::vector<int> side(g.letter.size(), 0);
  for (int x = 0; x < g.w; ++x)
    for (int y = 0; y < g.h; ++y) {
      if (!g.Letter(x, y)) continue;
      const int i = x * g.h + y;
      int v = 1;
      if (x > 0 && y > 0) v = 1 + std::min({side[static_cast<size_t>(i - g.h)], side[static_cast<size_t>(i - 1)],
                                             side[static_cast<size_t>(i - g.h - 1)]});
      side[static_cast<size_t>(i)] = v;
      s.square = std::max(s.square, v);
    }
  return s;
}

TWorkDictionary& SampleDictionary() {
  static TWorkDictionary* d = [] {
    auto* w = new TWorkDictionary;
    w->ShowProgress = false;
    const char* env = std::getenv("TV_LAYOUT_SAMPLE_DIC");
    w->FileName = env && *env ? env : "data/DIC/work.wdi";
    if (!w->Load()) {
      std::cerr << "missing sample dictionary " << w->FileName << " (scripts/sample-dictionary)\n";
      std::exit(1);
    }
    return w;
  }();
  return *d;
}

// One run; prints "ok ms faults black two mean square fillok fillms".
int RunOne(char** a) {
  const int w = std::atoi(a[0]), h = std::atoi(a[1]), min = std::atoi(a[2]), max = std::atoi(a[3]);
  const bool empty = std::atoi(a[4]) != 0, two = std::atoi(a[5]) != 0;
  const uint32_t seed = static_cast<uint32_t>(std::atoll(a[6]));
  const int limit = std::atoi(a[7]), fill = std::atoi(a[8]);
  if (fill == 1) SampleDictionary();
  if (fill == 2) Words100k();
  SeedRandom(seed);
  TSkanwordShablon s(w, h);
  s.AutoLayoutRunning = true;
  const uint32_t params = static_cast<uint32_t>(min) | static_cast<uint32_t>(max) << 8 | uint32_t{empty} << 16 |
                          uint32_t{two} << 24;
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = s.AutoCreate(params, limit);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  int faults = 0;
  TShape shape;
  bool fillOk = false;
  double fillMs = 0;
  if (ok) {
    const layout_check::TGrid g = layout_check::FromTemplate(s);
    const layout_check::TRules rules{min, max, empty, two};
    faults = static_cast<int>(layout_check::Faults(g, rules).size() + layout_check::CheckMarkFaults(s, rules).size());
    shape = ShapeOf(g);
    if (std::getenv("TV_LAYOUT_SHOW"))  // the layout to stderr: letters '.', black cells '#'
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) std::cerr << (s.IsLetterCell(x, y) ? '.' : '#');
        std::cerr << "\n";
      }
    if (fill) {
      std::unique_ptr<TCrossword> c;
      CreateCrossword(2, false, c);
      c->SetWidth(w);
      c->SetHeight(h);
      c->Shablon->ParseRegion(s.SerializeRegion(0, 0, w - 1, h - 1), 0, 0);
      c->Shablon->Renumber();
      c->RebuildWords();
      c->Dictionary->CopyFrom(fill == 1 ? SampleDictionary() : Words100k());
      c->FillTimeLimit = 60;
      c->ShowMessages = false;
      int32_t code = 0;
      TFillResult best;
      const auto f0 = std::chrono::steady_clock::now();
      fillOk = c->AutoFill(0, 0, w - 1, h - 1, false, code, best);
      if (std::getenv("TV_LAYOUT_SHOW")) {
        std::cerr << "fill code " << code << "\n";
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) std::cerr << (s.IsLetterCell(x, y) ? Cp1251ToUtf8(c->GetLetter(x, y)) : "#");
          std::cerr << "\n";
        }
      }
      // A fill counts only when every letter cell got its letter.
      for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) fillOk = fillOk && (!s.IsLetterCell(x, y) || !c->IsEmptyCell(x, y));
      fillMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
    }
  }
  std::printf("%d %.1f %d %.4f %.4f %.3f %d %d %.1f\n", ok ? 1 : 0, ms, faults, shape.black, shape.twoLetter,
              shape.meanLength, shape.square, fillOk ? 1 : 0, fillMs);
  return 0;
}

struct TResult {
  bool ok = false;
  double ms = 0;
  int faults = 0;
  TShape shape;
  bool fillOk = false;
  double fillMs = 0;
};

struct TJob {
  std::string exe;
  int w, h, min, max;
  bool empty, two;
  uint32_t seed;
  int limit, fill;
  TResult result;
};

void RunJobs(std::vector<TJob>& jobs) {
  std::mutex m;
  size_t next = 0;
  auto worker = [&] {
    for (;;) {
      size_t i;
      {
        std::lock_guard<std::mutex> lock(m);
        if (next == jobs.size()) return;
        i = next++;
      }
      TJob& j = jobs[i];
      std::ostringstream cmd;
      cmd << j.exe << " --run " << j.w << " " << j.h << " " << j.min << " " << j.max << " " << j.empty << " " << j.two
          << " " << j.seed << " " << j.limit << " " << j.fill;
      FILE* p = popen(cmd.str().c_str(), "r");
      if (!p) continue;
      char line[512] = {0};
      if (std::fgets(line, sizeof line, p)) {
        int ok = 0, fillOk = 0;
        std::sscanf(line, "%d %lf %d %lf %lf %lf %d %d %lf", &ok, &j.result.ms, &j.result.faults, &j.result.shape.black,
                    &j.result.shape.twoLetter, &j.result.shape.meanLength, &j.result.shape.square, &fillOk,
                    &j.result.fillMs);
        j.result.ok = ok != 0;
        j.result.fillOk = fillOk != 0;
      }
      pclose(p);
    }
  };
  std::vector<std::thread> pool;
  for (int k = 0; k < std::max(1, EnvInt("TV_LAYOUT_JOBS", 4)); ++k) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

const char* RulesName(bool empty, bool two) {
  return empty ? "two clues + empty black" : two ? "two clues a cell" : "defaults";
}

// One line per series: the runs of one program on one size and rule set.
void Report(const std::string& label, const std::vector<const TJob*>& runs) {
  std::vector<double> okMs, black, two, mean, square;
  int ok = 0, faults = 0;
  for (const TJob* j : runs) {
    if (!j->result.ok) continue;
    ++ok;
    faults += j->result.faults;
    okMs.push_back(j->result.ms);
    black.push_back(j->result.shape.black);
    two.push_back(j->result.shape.twoLetter);
    mean.push_back(j->result.shape.meanLength);
    square.push_back(j->result.shape.square);
  }
  const TJob& f = *runs.front();
  char buf[400];
  std::snprintf(buf, sizeof buf, "%-8s %2dx%-2d %d..%-2d %-24s %2d/%-2d median %8.0f ms  worst %8.0f ms  faults %d",
                label.c_str(), f.w, f.h, f.min, f.max, RulesName(f.empty, f.two), ok, static_cast<int>(runs.size()),
                Median(okMs), okMs.empty() ? 0.0 : *std::max_element(okMs.begin(), okMs.end()), faults);
  std::cout << buf;
  if (ok) {
    std::snprintf(buf, sizeof buf, "  black %4.1f %%  two-letter %4.1f %%  mean length %.2f  square %.0f (max %.0f)",
                  100 * Median(black), 100 * Median(two), Median(mean), Median(square),
                  *std::max_element(square.begin(), square.end()));
    std::cout << buf;
  }
  std::cout << std::endl;
}

std::string SelfExe() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "bench_layout";
}

bool PartOn(int part) {
  const char* v = std::getenv("TV_LAYOUT_PARTS");
  return !v || !*v || std::string(v).find(std::to_string(part)) != std::string::npos;
}

struct TSeries {
  std::string label;
  std::vector<size_t> jobs;
};

int Series() {
  const std::string self = SelfExe();
  const char* before = std::getenv("TV_LAYOUT_BEFORE");
  const int runs = EnvInt("TV_LAYOUT_RUNS", 20), limit = EnvInt("TV_LAYOUT_LIMIT", 60);
  const int fillRuns = EnvInt("TV_LAYOUT_FILL_RUNS", 10);
  const int tableRuns = EnvInt("TV_LAYOUT_TABLE_RUNS", 5), tableLimit = EnvInt("TV_LAYOUT_TABLE_LIMIT", 60);
  std::vector<TJob> jobs;
  std::vector<TSeries> series;
  auto add = [&](const std::string& label, const std::string& exe, int n, int min, bool empty, bool two, int count,
                 int lim, int fill) {
    TSeries s{label, {}};
    for (int i = 1; i <= count; ++i) {
      s.jobs.push_back(jobs.size());
      jobs.push_back({exe, n, n, min, 10, empty, two, static_cast<uint32_t>(100000 * n + 1000 * min + i), lim, fill, {}});
    }
    series.push_back(s);
  };
  if (PartOn(1)) {
    for (auto [empty, two] : {std::pair{false, false}, {false, true}, {true, true}})
      for (int n : {8, 15, 20, 30}) add("sat", self, n, 2, empty, two, runs, limit, 0);
    for (int n : {15, 30}) add("sat", self, n, 3, false, false, runs, limit, 0);
  }
  const size_t fillFrom = series.size();
  if (PartOn(2))
    for (int min : {2, 3})
      for (int fill : {1, 2}) add(fill == 1 ? "fill-dic" : "fill-rus", self, 15, min, false, false, fillRuns, limit, fill);
  const size_t tableFrom = series.size();
  if (PartOn(3)) {
    const struct {
      int n;
      bool empty, two;
    } table[] = {{4, false, false}, {6, false, false}, {7, false, false},  {8, false, false},
                 {10, false, true}, {15, false, true}, {6, true, true},    {10, true, true},
                 {15, true, true},  {20, true, true},  {30, true, true}};
    for (const auto& t : table) {
      if (before) add("before", before, t.n, 2, t.empty, t.two, tableRuns, tableLimit, 0);
      add("after", self, t.n, 2, t.empty, t.two, tableRuns, tableLimit, 0);
    }
  }
  std::cout << "bench_layout: " << jobs.size() << " runs, " << EnvInt("TV_LAYOUT_JOBS", 4) << " processes at once"
            << (before ? std::string(", before: ") + before : std::string()) << std::endl;
  RunJobs(jobs);
  for (size_t i = 0; i < series.size(); ++i) {
    if (i == fillFrom && fillFrom < tableFrom) std::cout << "-- fill of completed 15 x 15 layouts (60 s a fill)\n";
    if (i == tableFrom) std::cout << "-- before and after, " << tableLimit << " s a run\n";
    std::vector<const TJob*> rs;
    for (size_t k : series[i].jobs) rs.push_back(&jobs[k]);
    Report(series[i].label, rs);
    if (i >= fillFrom && i < tableFrom) {
      std::vector<double> ms;
      int filled = 0, laid = 0;
      for (const TJob* j : rs) {
        if (!j->result.ok) continue;
        ++laid;
        filled += j->result.fillOk;
        if (j->result.fillOk) ms.push_back(j->result.fillMs);
      }
      std::printf("         filled %d/%d  median fill %.0f ms\n", filled, laid, Median(ms));
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 11 && std::string(argv[1]) == "--run") return RunOne(argv + 2);
  return Series();
}
