#include "workbench/CrosswordRepeats.h"

#include <algorithm>
#include <map>
#include <memory>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordFile.h"
#include "dictionaries/DictMessages.h"
#include "workbench/DictionaryTools.h"
#include "crosswords/WordRepeats.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Paths.h"

bool ReadCrosswordWords(const std::string& fileName, std::vector<std::string>& words) {
  words.clear();
  int kind = 0, w = 0, h = 0;
  if (!ReadCrosswordHeader(fileName, kind, w, h)) return false;
  std::unique_ptr<TCrossword> c;
  if (!CreateCrossword(kind, false, c) || !c) return false;
  c->FileName = fileName;
  if (!c->Load(false, false)) return false;
  for (int i = 0; i < c->Words.Count(); ++i)
    if (c->Words.HasWord(i)) words.push_back(c->Words.GetWord(i));
  return true;
}

TRepeatReport CheckCrosswordRepeats(const std::vector<std::string>& files) {
  std::map<std::string, std::vector<std::string>> where;
  {
    dicmsg::Bar bar(true, "Чтение словарей...", static_cast<long long>(files.size()));
    std::vector<std::string> words;
    for (const std::string& f : files) {
      if (ReadCrosswordWords(f, words))
        for (const std::string& w : words) {
          std::vector<std::string>& names = where[w];
          if (names.empty() || names.back() != f) names.push_back(f);
        }
      bar.Step(1);
    }
  }
  TRepeatReport r;
  dicmsg::Bar bar(true, "Обработка...", static_cast<long long>(where.size()));
  int n = 0;
  for (const auto& [word, names] : where) {
    if (++n % 100 == 0) bar.Step(100);
    std::vector<std::string> distinct;
    for (const std::string& name : names)
      if (std::find(distinct.begin(), distinct.end(), name) == distinct.end()) distinct.push_back(name);
    if (distinct.size() < 2) continue;
    ++r.Count;
    r.Lines.push_back(dicmsg::Text("---- %s ---- повторяется в кроссвордах:", word));
    for (const std::string& name : distinct) r.Lines.push_back("    " + name);
  }
  if (r.Count == 0) r.Lines.push_back(dicmsg::Text("Повторов слов нет."));
  return r;
}

TRepeatReport FindWordInCrosswords(const std::vector<std::string>& files, const std::string& word) {
  const std::string sought = TrimBlanks(word);
  TRepeatReport r;
  dicmsg::Bar bar(true, "Обработка...", static_cast<long long>(files.size()));
  std::vector<std::string> words;
  for (const std::string& f : files) {
    if (ReadCrosswordWords(f, words))
      for (const std::string& w : words)
        if (w == sought) {
          r.Lines.push_back(f);
          ++r.Count;
        }
    bar.Step(1);
  }
  if (r.Count == 0) r.Lines.push_back(dicmsg::Text("Слово %s не найдено", sought));
  return r;
}

bool CanCheckRepeats(int fileCount) { return fileCount >= 2; }
bool CanFindWord(int fileCount, const std::string& word) { return fileCount > 0 && !TrimBlanks(word).empty(); }

TAddishenRepeatsParam AddishenRepeatsParam;

int FindCrosswordWord(const TCrossword& crossword, const std::string& text) {
  for (int i = 0; i < crossword.Words.Count(); ++i)
    if (crossword.Words.HasWord(i) && crossword.Words.GetWord(i) == text) return i;
  return -1;
}

TToolResult SaveSynonymRepeats(TCrossword& crossword, const std::string& dictionary, const std::string& repeatsFile) {
  const std::string dic = TrimBlanks(dictionary), isk = TrimBlanks(repeatsFile);
  if (dic.empty()) return RefuseTool("Задайте файл синонимов!", "edDictionary");
  if (isk.empty()) return RefuseTool("Задайте файл для записи синонимов-повторов!", "edRepeats");
  // Text lines appended to the dictionary itself would leave it unreadable.
  if (SameFileName(dic, isk)) return RefuseTool("Совпадение словарей недопустимо!", "edRepeats");
  TWorkDictionary synonyms;
  synonyms.FileName = dic;
  if (!synonyms.Load()) return TToolResult::Stop("edDictionary");
  if (!SaveWordsWithOprs(crossword, synonyms, isk)) return TToolResult::Stop("edRepeats");
  dicmsg::Info("Повторы-синонимы успешно сохранены в файле %s", isk);
  return TToolResult::Ok();
}
