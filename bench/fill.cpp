// Auto-fill of classic crosswords with a real Russian dictionary: hunspell stems and the words of
// the mythes thesaurus (about 100k words, one letter a cell), loaded in memory.
//
// Templates: 9 x 9, 13 x 13 and 15 x 15, black squares laid at random with 180-degree symmetry, about
// one cell in six, no letter cell without a slot. Each size runs 20 seeds with method 2 and a limit of
// 60 s per fill; counters: success share, median, 90th percentile and worst time (ms), and the share
// of fill time spent in CountMatches and FindCandidates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "crosswords/Crossword.h"
#include "crosswords/FastFill.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/Shablon.h"

namespace {

bool Russian(const std::string& w) {
  for (unsigned char c : w)
    if (c < 0xE0 && c != 0xB8) return false;
  return w.size() >= 2 && w.size() <= 25;
}

// Words of a UTF-8 list, each line cut at the first of `cut`, lower-cased into cp1251.
void AddWordsOf(const char* file, const char* cut, std::set<std::string>& out) {
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    std::cerr << "missing " << file << "\n";
    std::exit(1);
  }
  std::string line;
  while (std::getline(f, line)) {
    size_t e = line.find_first_of(cut);
    std::string w = RusLowerCase(Utf8ToCp1251(line.substr(0, e)));
    if (Russian(w)) out.insert(w);
  }
}

TWorkDictionary& Words100k() {
  static TWorkDictionary* d = [] {
    std::set<std::string> words;
    AddWordsOf("/usr/share/hunspell/ru_RU.dic", "/\r", words);
    AddWordsOf("/usr/share/mythes/th_ru_RU_v2.dat", "|\r", words);
    std::vector<std::string> sorted(words.begin(), words.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    auto* w = new TWorkDictionary;
    w->ShowProgress = false;
    for (const std::string& s : sorted) w->AppendEntry(s, 0, 0, 0);
    w->BuildLengthIndex();
    std::cerr << "dictionary: " << w->WordCount() << " words\n";
    return w;
  }();
  return *d;
}

// A symmetric classic pattern with about one black cell in six; every letter cell lies in a slot.
std::vector<std::string> Pattern(int n, uint32_t seed) {
  std::mt19937 rng(seed);
  for (;;) {
    std::vector<std::string> g(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
    int black = 0, want = n * n / 6;
    while (black < want) {
      int x = static_cast<int>(rng() % static_cast<uint32_t>(n)), y = static_cast<int>(rng() % static_cast<uint32_t>(n));
      if (g[y][x] == '#') continue;
      g[y][x] = '#';
      g[n - 1 - y][n - 1 - x] = '#';
      black += (x == n - 1 - x && y == n - 1 - y) ? 1 : 2;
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
  c->FillTimeLimit = 60;
  c->ShowMessages = false;
  return c;
}

void FillClassic(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Words100k();
  std::vector<double> ms;
  int ok = 0;
  TFastFillStats stats;
  for (auto _ : state) {
    ms.clear();
    ok = 0;
    stats = TFastFillStats();
    FastFillStats = &stats;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      auto c = MakeCrossword(Pattern(n, 1000u * static_cast<uint32_t>(n) + seed));
      SeedRandom(seed);
      int32_t code = 0;
      TFillResult best;
      auto t0 = std::chrono::steady_clock::now();
      bool done = c->AutoFill(0, 0, n - 1, n - 1, false, code, best);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      ok += done ? 1 : 0;
    }
    FastFillStats = nullptr;
  }
  std::vector<double> s = ms;
  std::sort(s.begin(), s.end());
  state.counters["success"] = ok / 20.0;
  state.counters["median_ms"] = s[s.size() / 2];
  state.counters["p90_ms"] = s[(s.size() * 9) / 10 - 1];
  state.counters["worst_ms"] = s.back();
  double total = static_cast<double>(std::max<int64_t>(stats.totalTicks, 1));
  state.counters["count_share"] = static_cast<double>(stats.countTicks) / total;
  state.counters["candidates_share"] = static_cast<double>(stats.candidatesTicks) / total;
  state.counters["rest_share"] = 1.0 - static_cast<double>(stats.countTicks + stats.candidatesTicks) / total;
  state.counters["steps"] = static_cast<double>(stats.steps);
}

}  // namespace

BENCHMARK(FillClassic)->Arg(9)->Arg(13)->Arg(15)->Iterations(1)->Unit(benchmark::kMillisecond);
