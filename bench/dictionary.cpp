// Dictionary engine on real word lists: Russian words of the hunspell dictionary (with the forms its
// suffix rules make, for the large set), words and synonyms of the mythes thesaurus, and the
// American English word list. Built at run time into a scratch folder.
//
//   words100k: hunspell stems + thesaurus words (Russian, type 0), the search dictionary
//   lines1M:   1,000,000 lines: thesaurus entries, English words, hunspell forms
//
// Per-call latencies (median, p99, worst) are reported as counters.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "dictionaries/Dictionary.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/TempFolder.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"

namespace {

namespace fs = std::filesystem;

const char* kHunDic = "/usr/share/hunspell/ru_RU.dic";
const char* kHunAff = "/usr/share/hunspell/ru_RU.aff";
const char* kThes = "/usr/share/mythes/th_ru_RU_v2.dat";
const char* kEnglish = "/usr/share/dict/american-english";

std::vector<std::string> ReadLines(const char* file) {
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    std::cerr << "missing " << file << " (scripts/deps installs it)\n";
    std::exit(1);
  }
  std::vector<std::string> lines;
  std::string l;
  while (std::getline(f, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

bool AllCyrillic(const std::string& w) {
  for (unsigned char c : w)
    if (c < 0xE0 && c != 0xB8) return false;
  return !w.empty();
}

// One suffix rule of the hunspell affix file: strip, add, condition on the word's end.
struct Sfx {
  std::string strip, add;
  std::vector<std::pair<bool, std::string>> cond;  // (negated, set) per position
};

std::vector<std::pair<bool, std::string>> ParseCondition(const std::string& c) {
  std::vector<std::pair<bool, std::string>> r;
  for (size_t i = 0; i < c.size();) {
    if (c[i] == '[') {
      size_t e = c.find(']', i);
      bool neg = c[i + 1] == '^';
      r.push_back({neg, c.substr(i + 1 + (neg ? 1 : 0), e - i - 1 - (neg ? 1 : 0))});
      i = e + 1;
    } else if (c[i] == '.') {
      r.push_back({true, ""});
      ++i;
    } else {
      r.push_back({false, std::string(1, c[i])});
      ++i;
    }
  }
  return r;
}

bool CondMatches(const Sfx& s, const std::string& w) {
  if (s.cond.size() > w.size()) return false;
  size_t at = w.size() - s.cond.size();
  for (size_t i = 0; i < s.cond.size(); ++i) {
    bool in = s.cond[i].second.find(w[at + i]) != std::string::npos;
    if (in == s.cond[i].first) return false;
  }
  return true;
}

struct Sources {
  std::vector<std::string> stems;                              // hunspell stems, lower case
  std::vector<std::string> forms;                              // their suffixed forms
  std::vector<std::pair<std::string, std::string>> thesaurus;  // word, synonyms
  std::vector<std::string> english;
};

const Sources& Load() {
  static Sources s = [] {
    Sources r;
    std::map<char, std::vector<Sfx>> rules;
    for (const std::string& l8 : ReadLines(kHunAff)) {
      std::string l = Utf8ToCp1251(l8);
      if (l.rfind("SFX ", 0) != 0) continue;
      std::vector<std::string> f;
      size_t p = 0;
      while (p < l.size()) {
        size_t q = l.find_first_of(" \t", p);
        if (q == std::string::npos) q = l.size();
        if (q > p) f.push_back(l.substr(p, q - p));
        p = q + 1;
      }
      if (f.size() < 5) continue;
      Sfx x;
      x.strip = f[2] == "0" ? "" : f[2];
      x.add = f[3] == "0" ? "" : f[3].substr(0, f[3].find('/'));
      x.cond = ParseCondition(f[4]);
      rules[f[1][0]].push_back(x);
    }
    std::vector<std::string> dic = ReadLines(kHunDic);
    for (size_t i = 1; i < dic.size(); ++i) {
      std::string l = Utf8ToCp1251(dic[i]);
      size_t slash = l.find('/');
      std::string stem = RusLowerCase(l.substr(0, slash));
      if (!AllCyrillic(stem)) continue;
      r.stems.push_back(stem);
      if (slash == std::string::npos) continue;
      for (char flag : l.substr(slash + 1))
        for (const Sfx& x : rules[flag])
          if (CondMatches(x, stem) && stem.size() >= x.strip.size() &&
              stem.compare(stem.size() - x.strip.size(), x.strip.size(), x.strip) == 0)
            r.forms.push_back(stem.substr(0, stem.size() - x.strip.size()) + x.add);
    }
    std::vector<std::string> th = ReadLines(kThes);
    for (size_t i = 1; i < th.size(); ++i) {
      std::string l = Utf8ToCp1251(th[i]);
      size_t bar = l.find('|');
      if (bar == std::string::npos) continue;
      int n = std::atoi(l.c_str() + bar + 1);
      std::string word = RusLowerCase(l.substr(0, bar));
      std::vector<std::string> syn;
      for (int k = 0; k < n && i + 1 < th.size(); ++k) {
        std::string m = Utf8ToCp1251(th[++i]);
        size_t b = m.find('|');
        while (b != std::string::npos) {
          size_t e = m.find('|', b + 1);
          syn.push_back(m.substr(b + 1, e == std::string::npos ? std::string::npos : e - b - 1));
          b = e;
        }
      }
      std::string defs;
      for (const std::string& x : syn) defs += (defs.empty() ? "" : "; ") + x;
      r.thesaurus.push_back({word, defs});
    }
    for (const std::string& w : ReadLines(kEnglish))
      if (w.find('\'') == std::string::npos) r.english.push_back(RusLowerCase(w));
    return r;
  }();
  return s;
}

fs::path Scratch() {
  // Removed with the dictionaries in it when the program ends.
  static const TempFolder folder("tv_dict_bench_");
  return folder.path();
}

const std::string& Dic100k() {
  static std::string name = [] {
    const Sources& s = Load();
    std::string text;
    for (const auto& t : s.thesaurus) text += t.first + " / " + t.second + "\r\n";
    for (const std::string& w : s.stems) text += w + "\r\n";
    std::string f = (Scratch() / "words100k.dic").string();
    std::ofstream(f, std::ios::binary) << text;
    return f;
  }();
  return name;
}

const std::string& Dic1M() {
  static std::string name = [] {
    const Sources& s = Load();
    std::string text;
    size_t lines = 0;
    auto line = [&](const std::string& l) {
      if (lines < 1000000) {
        text += l;
        text += "\r\n";
        ++lines;
      }
    };
    for (const auto& t : s.thesaurus) line(t.first + " / " + t.second);
    for (const std::string& w : s.english) line(w);
    for (const std::string& w : s.stems) line(w);
    for (const std::string& w : s.forms) line(w);
    std::string f = (Scratch() / "lines1M.dic").string();
    std::ofstream(f, std::ios::binary) << text;
    std::cerr << "lines1M.dic: " << lines << " lines, " << text.size() << " bytes\n";
    return f;
  }();
  return name;
}

TDictionaryOption Mixed() {
  TDictionaryOption o = DefaultDictionaryOption();
  o.LegalLetters += "abcdefghijklmnopqrstuvwxyz-";
  return o;
}

std::string CompileTo(const std::string& dic, const std::string& wdi, const TDictionaryOption& o) {
  TWorkDictionary d;
  d.ShowProgress = false;
  d.FileName = (Scratch() / wdi).string();
  if (!d.Compile({dic}, DefaultFilterOption, o)) std::exit(2);
  return d.FileName;
}

TWorkDictionary& Search100k() {
  static TWorkDictionary* d = [] {
    auto* w = new TWorkDictionary;
    w->ShowProgress = false;
    w->FileName = CompileTo(Dic100k(), "words100k.wdi", DefaultDictionaryOption());
    if (!w->Load()) std::exit(3);
    // A fill in progress: some words already placed.
    std::mt19937 rng(77);
    for (int i = 0; i < 300; ++i) w->SetUseFlag(static_cast<int>(rng() % static_cast<uint32_t>(w->WordCount())), 2);
    std::cerr << "words100k.wdi: " << w->WordCount() << " entries\n";
    return w;
  }();
  return *d;
}

// Masks of 3..12 cells from real words, with 0..3 of their letters kept.
std::vector<TMask> Masks(const TWorkDictionary& d, int count, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<TMask> masks;
  while (static_cast<int>(masks.size()) < count) {
    int len = 3 + static_cast<int>(rng() % 10);
    int lo = d.LengthStart[len], hi = d.LengthStart[len + 1];
    if (hi <= lo) continue;
    std::string w = d.GetWord(lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo)));
    int keep = static_cast<int>(rng() % 4);
    std::string p(w.size(), ' ');
    for (int k = 0; k < keep; ++k) {
      size_t i = rng() % w.size();
      p[i] = w[i];
    }
    masks.emplace_back(0, p);
  }
  return masks;
}

template <class Fn>
void Latency(benchmark::State& state, const std::vector<TMask>& masks, Fn&& fn) {
  std::vector<double> ns;
  ns.reserve(masks.size());
  size_t i = 0;
  long long sink = 0;
  for (auto _ : state) {
    const TMask& m = masks[i++ % masks.size()];
    auto t0 = std::chrono::steady_clock::now();
    sink += fn(m);
    auto t1 = std::chrono::steady_clock::now();
    if (ns.size() < 200000) ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  benchmark::DoNotOptimize(sink);
  std::sort(ns.begin(), ns.end());
  if (ns.empty()) return;
  state.counters["median_ns"] = ns[ns.size() / 2];
  state.counters["p99_ns"] = ns[ns.size() * 99 / 100];
  state.counters["worst_ns"] = ns.back();
}

void BM_CountMatches(benchmark::State& state) {
  TWorkDictionary& d = Search100k();
  static std::vector<TMask> masks = Masks(d, 20000, 1);
  bool usable = state.range(0) != 0;
  Latency(state, masks, [&](const TMask& m) { return d.CountMatches(m, usable); });
}
BENCHMARK(BM_CountMatches)->Arg(0)->Arg(1);

void BM_HasFreeMatch(benchmark::State& state) {
  TWorkDictionary& d = Search100k();
  static std::vector<TMask> masks = Masks(d, 20000, 2);
  Latency(state, masks, [&](const TMask& m) { return d.HasFreeMatch(m) ? 1 : 0; });
}
BENCHMARK(BM_HasFreeMatch);

void BM_FindCandidates(benchmark::State& state) {
  TWorkDictionary& d = Search100k();
  static std::vector<TMask> masks = Masks(d, 5000, 3);
  TFindSpecial set;
  Latency(state, masks, [&](const TMask& m) {
    d.FindCandidates(m, set, true);
    return set.Count();
  });
}
BENCHMARK(BM_FindCandidates);

void BM_FindMatches(benchmark::State& state) {
  TWorkDictionary& d = Search100k();
  static std::vector<TMask> masks = Masks(d, 2000, 4);
  TFind f;
  Latency(state, masks, [&](const TMask& m) {
    d.FindMatches(m, f, true);
    return f.Count();
  });
}
BENCHMARK(BM_FindMatches);

void BM_RandomWord(benchmark::State& state) {
  TWorkDictionary& d = Search100k();
  static std::vector<TMask> masks = Masks(d, 5000, 5);
  std::string w;
  Latency(state, masks, [&](const TMask& m) {
    TMask x = m;
    return d.RandomWord(x, x.CellCount(), x.CellCount(), w) ? 1 : 0;
  });
}
BENCHMARK(BM_RandomWord);

void BM_Compile1M(benchmark::State& state) {
  std::string dic = Dic1M();
  for (auto _ : state) CompileTo(dic, "lines1M.wdi", Mixed());
}
BENCHMARK(BM_Compile1M)->Iterations(2)->Unit(benchmark::kMillisecond);

long RssKb() {
  std::ifstream f("/proc/self/statm");
  long size = 0, rss = 0;
  f >> size >> rss;
  return rss * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_Load1M(benchmark::State& state) {
  std::string wdi = (Scratch() / "lines1M.wdi").string();
  if (!fs::exists(wdi)) CompileTo(Dic1M(), "lines1M.wdi", Mixed());
  double perEntry = 0, rssPerEntry = 0;
  int count = 0;
  for (auto _ : state) {
    long before = RssKb();
    auto* d = new TWorkDictionary;
    d->ShowProgress = false;
    d->FileName = wdi;
    if (!d->Load()) std::exit(4);
    long after = RssKb();
    state.PauseTiming();
    size_t wordBytes = 0;
    for (int i = 0; i < d->WordCount(); ++i) wordBytes += d->WordView(i).size();
    count = d->WordCount();
    perEntry = static_cast<double>(d->MemoryBytes() - wordBytes) / count;
    // Only the first load meets fresh pages; later ones reuse what the previous one freed.
    if (rssPerEntry == 0)
      rssPerEntry = (static_cast<double>(after - before) * 1024 - static_cast<double>(wordBytes)) / count;
    delete d;
    state.ResumeTiming();
  }
  state.counters["entries"] = count;
  state.counters["bytes_per_entry"] = perEntry;
  state.counters["rss_bytes_per_entry"] = rssPerEntry;
}
BENCHMARK(BM_Load1M)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
