#include "workbench/DictionaryDeleteTag.h"

#include "crosswords/Opr.h"
#include "dictionaries/DictMessages.h"
#include "workbench/DictionaryTools.h"
#include "dictionaries/Dictionary.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"

std::string CleanOprs(const std::string& oprs, const TDeleteTagOptions& options) {
  TOpredelenia list;
  AddOprs(list, oprs);
  TOpredelenia out;
  for (const std::string& raw : list) {
    std::string opr = TrimBlanks(raw);
    if (options.AllTags) {
      TOprTags tags;
      ParseOprTags(opr, DefaultFormatParameters, nullptr, false, tags);
      if (tags.IsPicture) {
        if (!options.ExceptGraphTag) continue;
        opr = "&I" + tags.Text;
      } else {
        opr = tags.Text;
      }
    }
    if (options.Tilde) std::erase(opr, '~');
    if (options.FinalPoint && !opr.empty() && opr.back() == '.' && (opr.size() < 2 || opr[opr.size() - 2] != '.'))
      opr.pop_back();
    if (!opr.empty()) out.push_back(std::move(opr));
  }
  return JoinOprs(out);
}

TToolResult DeleteDictionaryTags(const std::string& source, const std::string& result,
                                 const TDeleteTagOptions& options) {
  if (source.empty()) return RefuseTool("Введите имя исходного словаря!", "edDictionary1");
  if (result.empty()) return RefuseTool("Введите имя словаря-результата!", "edDictionary2");
  if (!FileExists(source)) return RefuseTool("Ошибка открытия файла %s", "edDictionary1", source);
  if (SameFileName(source, result))
    return RefuseTool("Исходный словарь и словарь результат не должны совпадать!", "edDictionary2");
  std::vector<std::string> lines;
  if (!ReadToolLines(source, lines)) return TToolResult::Stop();
  std::string out;
  {
    dicmsg::Bar bar(true, "Правка словаря...", static_cast<long long>(lines.size()));
    for (size_t n = 0; n < lines.size(); ++n) {
      if (n % 100 == 0) bar.Step(100);
      std::string word, oprs;
      SplitDicLine(lines[n], word, oprs);
      if (word.empty() || TrimBlanks(oprs).empty()) continue;
      out += word + " / " + CleanOprs(oprs, options) + "\r\n";
    }
  }
  if (!AtomicWriteNamedFile(result, out)) return RefuseTool("Ошибка записи в файл %s", "", result);
  dicmsg::Info("Операция успешно завершена!");
  return TToolResult::Ok();
}
