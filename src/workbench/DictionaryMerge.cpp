#include "workbench/DictionaryMerge.h"

#include "dictionaries/DictMessages.h"
#include "dictionaries/Dictionary.h"
#include "platform/Paths.h"
#include "settings/Services.h"

TToolResult MergeDictionaries(const std::vector<std::string>& sources, const std::string& output) {
  if (sources.empty()) return RefuseTool("Выберите словари для объединения!", "btAdd");
  if (output.empty()) return RefuseTool("Задайте имя объединенного файла!", "edNewFileName");
  for (const std::string& s : sources)
    if (EqualNamesCi(s, output) || SameFileName(s, output))
      return RefuseTool("Имя объединенного файла присутствует в списке объединяемых словарей!", "edNewFileName");
  TDictionary result, reader;
  for (const std::string& s : sources) {
    reader.Clear();
    if (reader.Load(s)) {
      result.AddDictionary(reader);
    } else if (!AskOkCancel(dicmsg::Text("Ошибка объединения. Попытаться объединить другие словари?"), false)) {
      return TToolResult::Stop();
    }
  }
  if (!result.Save(output)) return TToolResult::Stop();
  ShowInfo(dicmsg::Num("Объединение успешно проведено!\r\nСловарь содержит %d слов.", result.WordCount()));
  return TToolResult::Ok();
}

TToolResult CombineDictionaries(const std::string& mainName, const std::string& additionsName) {
  if (mainName.empty()) return RefuseTool("Задайте словарь для объединения.", "edDictionary1");
  if (additionsName.empty()) return RefuseTool("Задайте словарь c дополнениями.", "edDictionary2");
  if (SameFileName(mainName, additionsName)) return RefuseTool("Совпадение словарей недопустимо!", "edDictionary2");
  TDictionary main, additions;
  if (!main.Load(mainName) || !additions.Load(additionsName)) return TToolResult::Stop();
  // The additions list is rebuilt from the words it keeps: deleting one by one would be quadratic.
  TDictionary rest;
  rest.ShowProgress = additions.ShowProgress;
  const int n = additions.WordCount();
  {
    dicmsg::Bar bar(true, "Обработка...", n);
    int index = 0;
    std::vector<std::string> moved;  // added after the walk, so that every look-up stays a search
    for (int i = 0; i < n; ++i) {
      std::string line = additions.GetWord(i) + " / " + additions.GetOpr(i);
      if (main.FindWord(additions.GetWord(i), index))
        moved.push_back(std::move(line));
      else
        rest.AddLine(line);
      if (i % 100 == 99) bar.Step(100);
    }
    for (const std::string& line : moved) main.AddLine(line);
  }
  const bool mainSaved = main.Save(mainName);
  const bool restSaved = rest.Save(additionsName);
  if (!mainSaved || !restSaved) return TToolResult::Stop();
  dicmsg::Info("Операция успешно завершена!");
  return TToolResult::Ok();
}
