// The dictionary compiler: text dictionaries -> one work dictionary file.
#include <algorithm>
#include <climits>
#include <cstring>

#include "dictionaries/DictMessages.h"
#include "dictionaries/Dictionary.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/Services.h"

namespace {

std::string_view TrimSv(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

void PutU32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void AppendU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads the word files named in a "|"-separated list: each line trimmed, cut before "/ " (then
// trimmed) or else before its first blank; empty results dropped. False when a file cannot be read.
bool ReadWordFiles(const std::string& names, std::vector<std::string>& words) {
  words.clear();
  std::string_view all = TrimSv(names);
  while (!all.empty()) {
    size_t bar = all.find('|');
    // "a.txt | b.txt": blanks around a name are no part of it (Windows drops trailing ones too).
    std::string name(TrimSv(all.substr(0, bar)));
    all = bar == std::string_view::npos ? std::string_view() : all.substr(bar + 1);
    if (name.empty()) continue;
    std::optional<std::filesystem::path> p = FindExistingFile(name);
    if (!p) return false;
    std::string text;
    if (!ReadWholeFile(*p, text)) return false;
    size_t start = 0;
    while (start <= text.size()) {
      size_t e = text.find_first_of("\r\n", start);
      if (e == std::string::npos) e = text.size();
      std::string_view line = TrimSv(std::string_view(text).substr(start, e - start));
      size_t slash = line.find("/ ");
      if (slash != std::string_view::npos)
        line = TrimSv(line.substr(0, slash));
      else if (size_t blank = line.find(' '); blank != std::string_view::npos)
        line = line.substr(0, blank);
      if (!line.empty()) words.emplace_back(line);
      if (e == text.size()) break;
      start = e + 1;
    }
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return true;
}

bool Contains(const std::vector<std::string>& sorted, std::string_view w) {
  return std::binary_search(sorted.begin(), sorted.end(), w,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

struct Kept {
  std::string word;
  uint8_t use;
  int cells;
  std::string opr;
};

}  // namespace

const std::string& DefaultAlphabet() {
  static const std::string a = Utf8ToCp1251("абвгдеёжзийклмнопрстуфхчцшщъыьэюя");
  return a;
}

const TDictionaryOption& DefaultDictionaryOption() {
  static const TDictionaryOption o = [] {
    TDictionaryOption d;
    d.LegalLetters = DefaultAlphabet();
    return d;
  }();
  return o;
}

bool CheckWordLetters(std::string_view word, std::string_view alphabet) {
  bool in[256] = {};
  for (unsigned char c : alphabet) in[c] = true;
  in[static_cast<unsigned char>(' ')] = in[static_cast<unsigned char>('~')] = true;
  for (unsigned char c : word)
    if (!in[c]) return false;
  return true;
}

std::string TWorkDictionary::SplitFragments(std::string_view word, bool& anyFragment) const {
  std::string r;
  anyFragment = false;
  while (!word.empty()) {
    bool hit = false;
    for (int f = 0; f < Fragments.Count(); ++f) {
      std::string frag = Fragments.GetFragment(f);
      if (frag.empty() || frag.size() > word.size() || word.compare(0, frag.size(), frag) != 0) continue;
      r += '~';
      r += frag;
      word.remove_prefix(frag.size());
      anyFragment = hit = true;
      break;
    }
    if (!hit) {
      r += '~';
      r += word[0];
      word.remove_prefix(1);
    }
  }
  if (!r.empty()) r.erase(0, 1);
  return r;
}

bool TWorkDictionary::Compile(const std::vector<std::string>& sources, const TFilterOption& filter,
                              const TDictionaryOption& options) {
  if (options.TypeOfDictionary > 4 || options.TypeOfLegalLetters > 3) {
    dicmsg::Error("Ошибка записи в файл %s", FileName);
    return false;
  }
  // 1. Options.
  std::string need(TrimSv(filter.NeedLetter));
  TDictionary merged;
  merged.ShowProgress = false;
  merged.ChangeLetters = filter.NeedChangeLetters;
  if (filter.NeedChangeLetters) {
    for (size_t i = 0; i + 1 < filter.ChangeLetters.size(); i += 2) {
      merged.FromLetters += filter.ChangeLetters[i];
      merged.ToLetters += filter.ChangeLetters[i + 1];
    }
  }
  int minSize = std::clamp<int>(filter.MinSize, kMinCells, kMaxCells);
  int maxSize = std::clamp<int>(filter.MaxSize, kMinCells, kMaxCells);

  // 2. Merge the sources; one that cannot be read stops the compile.
  {
    dicmsg::Bar bar(ShowProgress, "Чтение словарей...", static_cast<long long>(sources.size()) - 1);
    for (const std::string& src : sources) {
      TDictionary one;
      one.ShowProgress = false;
      if (!one.Load(src)) return false;
      merged.AddDictionary(one);
      bar.Step(1);
    }
  }
  // 3, 4. Exclusion and limited-use words.
  std::vector<std::string> excluded, limited;
  {
    dicmsg::Bar bar(ShowProgress && !TrimSv(filter.NotUsedWordFile).empty(), "Обработка...", 0);
    if (!ReadWordFiles(filter.NotUsedWordFile, excluded)) {
      dicmsg::Error("Ошибка чтения файлов, неиспользуемых слов");
      return false;
    }
  }
  {
    dicmsg::Bar bar(ShowProgress && !TrimSv(filter.LimitWordFile).empty(), "Обработка...", 0);
    if (!ReadWordFiles(filter.LimitWordFile, limited)) {
      dicmsg::Error("Ошибка чтения файлов, слов ограниченного использования!");
      return false;
    }
  }

  // 5. The dictionary takes the form of the options; entries of another form are dropped.
  int count = merged.WordCount();
  dicmsg::Bar bar(ShowProgress, "Компиляция рабочего словаря...", count);
  if (DictType != options.TypeOfDictionary && WordCount() > 0) Clear();
  Alphabet = options.LegalLetters;
  LetterType = options.TypeOfLegalLetters;
  SetType(options.TypeOfDictionary);
  if (DictType == kDictFragments) Fragments.SetText(options.Fragments);
  SpecialCase = options.LettersCase;
  LowerLetters = options.LowerCase;
  UpperLetters = options.UpperCase;
  bool vowel[256] = {};
  for (unsigned char c : LetterType == 1 ? std::string("aeiouy") : Utf8ToCp1251("аеёиоуыэюя")) vowel[c] = true;
  bool legal[256] = {};  // CheckWordLetters with the table made once
  for (unsigned char c : Alphabet) legal[c] = true;
  legal[static_cast<unsigned char>(' ')] = legal[static_cast<unsigned char>('~')] = true;
  bool needSet[256] = {};
  for (unsigned char c : need) needSet[c] = true;

  // 6. Anagram set.
  std::vector<std::string> anagrams;
  if (DictType == kDictAnagrams) merged.BuildAnagramSet(anagrams);

  // 7. Filters and the cell form.
  std::vector<Kept> kept;
  kept.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if ((i + 1) % 251 == 0) bar.Step(251);
    std::string w = merged.GetWord(i);
    if (filter.FirstLetter != ' ' && w[0] != filter.FirstLetter) continue;
    if (!need.empty() && std::none_of(w.begin(), w.end(), [&](char c) { return needSet[static_cast<unsigned char>(c)]; }))
      continue;
    if (filter.GlassLetter != ' ' &&
        std::any_of(w.begin(), w.end(), [&](char c) { return c != filter.GlassLetter && vowel[static_cast<unsigned char>(c)]; }))
      continue;
    if (Contains(excluded, w)) continue;
    uint8_t use = Contains(limited, w) ? 1 : 0;
    if (std::any_of(w.begin(), w.end(), [&](char c) { return !legal[static_cast<unsigned char>(c)]; })) continue;
    if (IsTwoCharCellType(DictType) && w.size() % 2 != 0) continue;
    if (DictType == kDictSyllables) {
      // A run of blanks is one separator; a "~" the text already holds stays a separator of its own.
      std::string t;
      bool blank = false;
      for (char c : w) {
        if (c == ' ') {
          if (!blank) t += '~';
          blank = true;
        } else {
          t += c;
          blank = false;
        }
      }
      w = t;
    }
    if (DictType == kDictFragments) {
      bool any;
      w = SplitFragments(w, any);
      if (!any && options.NeedAnyFragment) continue;
    }
    if (DictType == kDictAnagrams && !Contains(anagrams, w)) continue;
    int cells = TMask::WordCellCount(DictType, w);
    if (cells < minSize || cells > maxSize || w.size() > 0xFFFF) continue;
    kept.push_back({std::move(w), use, cells, merged.GetOpr(i)});
  }

  // Words that became equal in the cell form are one entry: the first wins, definitions joined.
  if (IsTildeCellType(DictType)) {
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
      if (a.cells != b.cells) return a.cells < b.cells;
      return a.word < b.word;
    });
    std::vector<Kept> unique;
    unique.reserve(kept.size());
    for (Kept& k : kept) {
      if (!unique.empty() && unique.back().word == k.word) {
        TOpredelenia list;
        AddOprs(list, unique.back().opr);
        AddOprs(list, k.opr);
        unique.back().opr = JoinOprs(list);
        continue;
      }
      unique.push_back(std::move(k));
    }
    kept = std::move(unique);
  }

  // 8. The file image.
  std::string frag = DictType == kDictFragments ? Fragments.GetText() : std::string();
  std::string low = SpecialCase ? LowerLetters : std::string();
  std::string up = SpecialCase ? UpperLetters : std::string();
  size_t entLen = 0, oprLen = 0;
  for (const Kept& k : kept) {
    entLen += 13 + k.word.size() + 2;
    oprLen += k.opr.size() + 2;
  }
  size_t total = 256 + Alphabet.size() + frag.size() + low.size() + up.size() + entLen + oprLen;
  if (total > static_cast<size_t>(INT32_MAX)) {
    dicmsg::Error("Ошибка записи в файл %s", FileName);
    return false;
  }
  std::string img(256, '\0');
  std::memcpy(img.data(), "WorkDict", 8);
  img[8] = static_cast<char>(DictType);
  img[9] = static_cast<char>(LetterType);
  PutU32(img, 10, static_cast<uint32_t>(Alphabet.size()));
  PutU32(img, 14, static_cast<uint32_t>(entLen));
  PutU32(img, 18, static_cast<uint32_t>(frag.size()));
  img[22] = SpecialCase ? '1' : '0';
  PutU32(img, 23, static_cast<uint32_t>(low.size()));
  PutU32(img, 27, static_cast<uint32_t>(up.size()));
  img.reserve(total);
  img += Alphabet;
  img += frag;
  img += low;
  img += up;
  uint32_t off = 0;
  for (const Kept& k : kept) {
    AppendU32(img, static_cast<uint32_t>(9 + k.word.size()));
    img += static_cast<char>(k.use);
    AppendU32(img, off);
    AppendU32(img, static_cast<uint32_t>(k.opr.size()));
    img += k.word;
    img += "\r\n";
    off += static_cast<uint32_t>(k.opr.size() + 2);
  }
  for (const Kept& k : kept) {
    img += k.opr;
    img += "\r\n";
  }

  // 9. Write: a temporary file renamed over the old one, so a failed write keeps it.
  bar.Restart("Запись словаря...", static_cast<long long>(img.size() / 4096));
  if (!AtomicWriteNamedFile(FileName, img)) {
    dicmsg::Error("Ошибка записи в файл %s", FileName);
    return false;
  }
  return true;
}
