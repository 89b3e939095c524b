#pragma once
// The real Russian word list the benchmarks fill and count with: hunspell stems and the words of the
// mythes thesaurus (about 100k words, one letter a cell), loaded once into an in-memory work
// dictionary.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/TextUtils.h"

namespace {

inline bool Russian(const std::string& w) {
  for (unsigned char c : w)
    if (c < 0xE0 && c != 0xB8) return false;
  return w.size() >= 2 && w.size() <= 25;
}

// Words of a UTF-8 list, each line cut at the first of `cut`, lower-cased into cp1251.
inline void AddWordsOf(const char* file, const char* cut, std::set<std::string>& out) {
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

inline TWorkDictionary& Words100k() {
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

}  // namespace
