#include "workbench/DictionaryPhrase.h"

#include "dictionaries/DictMessages.h"
#include "dictionaries/Dictionary.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"

void AddPhraseEntries(const std::string& raw, const TDictionary* words, TDictionary& result) {
  const std::string line = TrimBlanks(raw);
  const bool useList = words && words->WordCount() > 0;
  int pos = 1;
  while (pos <= static_cast<int>(line.size())) {
    int start = 0, length = 0;
    std::string word;
    NextWord(line, pos, start, word, length);
    if (word.empty()) break;
    pos = start + length;
    word = RusLowerCase(word);
    int index = 0;
    if (useList ? words->FindWord(word, index) : word.size() > 1) {
      const size_t at = static_cast<size_t>(start - 1);
      result.AddLine(word + " / " + line.substr(0, at) + "..." + line.substr(at + static_cast<size_t>(length)));
    }
  }
}

TToolResult MakePhraseDictionary(const std::string& phrases, const std::string& dictionary,
                                 const std::string& wordList) {
  if (phrases.empty()) return RefuseTool("Задайте исходный список фраз!", "edDictionary1");
  if (dictionary.empty()) return RefuseTool("Задайте создаваемый словарь!", "edDictionary2");
  if (SameFileName(phrases, dictionary) || (!wordList.empty() && (SameFileName(wordList, phrases) ||
                                                                  SameFileName(wordList, dictionary))))
    return RefuseTool("Совпадение словарей недопустимо!", "edDictionary2");
  TDictionary words;
  if (!wordList.empty() && !words.Load(wordList)) words.Clear();  // reported; the run goes on without it
  std::vector<std::string> lines;
  if (!ReadToolLines(phrases, lines)) return RefuseTool("Ошибка создания словаря.", "");
  TDictionary result;
  {
    dicmsg::Bar bar(true, "Обработка словаря...", static_cast<long long>(lines.size()));
    for (const std::string& line : lines) {
      AddPhraseEntries(line, &words, result);
      bar.Step(1);
    }
  }
  result.ShowProgress = false;
  if (!result.Save(dictionary)) return RefuseTool("Ошибка создания словаря.", "");
  ShowInfo(dicmsg::Num("Создание словаря из фраз успешно завершено\r\nОн содержит %d слов(а)", result.WordCount()));
  return TToolResult::Ok();
}
