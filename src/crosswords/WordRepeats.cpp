#include "crosswords/WordRepeats.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "crosswords/Crossword.h"
#include "crosswords/Opr.h"
#include "dictionaries/Dictionary.h"
#include "dictionaries/Mask.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"

namespace {

constexpr int kFragmentType = 3;

std::string Message(const char* utf8, const std::string& name) {
  std::string s = Utf8ToCp1251(utf8);
  const size_t k = s.find("%s");
  if (k != std::string::npos) s.replace(k, 2, name);
  return s;
}

bool AppendLines(const std::string& fileName, const std::string& text) {
  std::ofstream f(ToFsPath(fileName), std::ios::binary | std::ios::app);
  if (!f) return false;
  f.write(text.data(), static_cast<std::streamsize>(text.size()));
  f.flush();
  return static_cast<bool>(f);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t k = text.find('\n', start);
    std::string line = text.substr(start, k == std::string::npos ? std::string::npos : k - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (k == std::string::npos) break;
    start = k + 1;
  }
  return lines;
}

}  // namespace

std::string RepeatForm(const TCrossword& c, const std::string& word) {
  if (c.Dictionary->DictType != kFragmentType) return word;
  std::string w = word;
  DeleteHyphenMarks(w);
  return w;
}

bool SaveWordRepeats(TCrossword& c, const std::string& fileName) {
  std::string text;
  for (int i = 0; i < c.Words.Count(); ++i)
    if (c.Words.HasWord(i)) text += RepeatForm(c, c.Words.GetWord(i)) + "\r\n";
  if (AppendLines(fileName, text)) return true;
  if (c.ShowMessages) ShowError(Message("Ошибка записи повторов в файл %s", fileName));
  return false;
}

bool RemoveWordRepeats(TCrossword& c, const std::string& fileName) {
  if (!FileExists(fileName)) return true;
  std::set<std::string> placed;
  for (int i = 0; i < c.Words.Count(); ++i)
    if (c.Words.HasWord(i)) placed.insert(RepeatForm(c, c.Words.GetWord(i)));
  std::string text;
  bool ok = ReadFileToString(fileName, text);
  if (ok) {
    std::string out;
    for (const std::string& line : SplitLines(text))
      if (!placed.count(line)) out += line + "\r\n";
    ok = AtomicWriteNamedFile(fileName, out);
  }
  if (!ok) ShowError(Message("Ошибка записи повторов в файл %s", fileName));
  return ok;
}

bool CollectWords(const TCrossword& c, std::vector<std::string>& list) {
  for (int i = 0; i < c.Words.Count(); ++i)
    if (c.Words.HasWord(i)) list.push_back(c.Words.GetWord(i));
  return true;
}

bool ExcludeRepeatsFile(TCrossword& c, const std::string& fileName, int useFlag, bool remove) {
  std::string text;
  const bool ok = FileExists(fileName) && ReadFileToString(fileName, text) &&
                  ExcludeWords(c, SplitLines(text), useFlag, remove);
  if (!ok && c.ShowMessages) ShowError(Message("Ошибка исключения слов-повторов из файла\r\n%s", fileName));
  return ok;
}

bool ExcludeWords(TCrossword& c, const std::vector<std::string>& lines, int useFlag, bool remove) {
  TWorkDictionary& d = *c.Dictionary;
  Progress& progress = GetProgress();
  progress.Start(Utf8ToCp1251("Исключение слов..."), static_cast<int>(lines.size()));
  bool ok = true;
  // the dictionary's words that stand in the grid, with their records
  std::vector<std::pair<std::string, int>> placed;
  for (int i = 0; i < c.Words.Count(); ++i)
    if (c.Words.HasWord(i)) placed.emplace_back(c.Words.GetWord(i), i);
  std::sort(placed.begin(), placed.end());
  std::vector<int> deletions;
  std::vector<std::string> additions;
  for (const std::string& line : lines) {
    progress.Step(1);
    std::string word, oprs;
    SplitDicLine(line, word, oprs);
    if (word.empty()) continue;
    if (d.DictType == kFragmentType) {
      bool any = false;
      word = d.SplitFragments(word, any);
    }
    const int cells = TMask::WordCellCount(d.DictType, word);
    // no dictionary search knows words of one cell or of more than 25
    if (cells < TWorkDictionary::kMinCells || cells > TWorkDictionary::kMaxCells) continue;
    int index;
    if (d.FindWord(word, index)) {
      if (useFlag == 2 && remove) {
        deletions.push_back(index);
        continue;
      }
      auto it = std::lower_bound(placed.begin(), placed.end(), std::make_pair(word, -1));
      bool inGrid = false;
      for (; it != placed.end() && it->first == word; ++it) {
        // taking the word out of the grid gives its entry this flag back
        c.Words.SetDictMark(it->second, useFlag);
        inGrid = true;
      }
      if (!inGrid) d.SetUseFlag(index, useFlag);
    } else if (useFlag == 2 && !remove) {
      additions.push_back(word);
    }
  }
  // changes in bulk: deletions from the back, then the new words, one index rebuild
  std::sort(deletions.begin(), deletions.end());
  deletions.erase(std::unique(deletions.begin(), deletions.end()), deletions.end());
  for (auto it = deletions.rbegin(); it != deletions.rend(); ++it) d.Delete(*it);
  std::sort(additions.begin(), additions.end());
  additions.erase(std::unique(additions.begin(), additions.end()), additions.end());
  for (const std::string& w : additions)
    if (!d.InsertEntry(w, 2, 0, 0)) ok = false;
  progress.Finish();
  d.BuildLengthIndex();
  return ok;
}

bool SaveWordsWithOprs(TCrossword& c, const TWorkDictionary& dictionary, const std::string& fileName) {
  std::string text;
  for (int i = 0; i < c.Words.Count(); ++i) {
    if (!c.Words.HasWord(i)) continue;
    const std::string word = c.Words.GetWord(i);
    text += RepeatForm(c, word) + "\r\n";
    int index;
    if (!dictionary.FindWord(word, index)) continue;
    std::vector<std::string> seen;
    for (const std::string& opr : SplitOprList(dictionary.GetOpr(index))) {
      if (std::find(seen.begin(), seen.end(), opr) != seen.end()) continue;
      seen.push_back(opr);
      text += opr + " / #" + word + "\r\n";
    }
  }
  if (AppendLines(fileName, text)) return true;
  if (c.ShowMessages) ShowError(Message("Ошибка записи повторов в файл %s", fileName));
  return false;
}
