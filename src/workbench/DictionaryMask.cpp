#include "workbench/DictionaryMask.h"

#include <unordered_set>

#include "dictionaries/DictMessages.h"
#include "dictionaries/Dictionary.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "settings/TextUtils.h"

namespace {

bool ReadMask(const std::string& name, std::unordered_set<std::string>& mask) {
  std::vector<std::string> lines;
  if (!ReadToolLines(name, lines)) return false;
  for (const std::string& raw : lines) {
    std::string_view line(raw);
    const size_t b = line.find_first_not_of(" \t");
    if (b == std::string_view::npos) continue;
    line.remove_prefix(b);
    line = line.substr(0, line.find_first_of(" \t"));
    if (!line.empty()) mask.emplace(line);
  }
  return true;
}

}  // namespace

TToolResult MaskDictionary(const std::string& source, const std::string& maskFile, const std::string& result) {
  if (source.empty()) return RefuseTool("Введите имя исходного словаря!", "edFileName1");
  if (!FileExists(source))
    return RefuseTool("Файл %s не существует!\r\nВыберите существующий файл.", "edFileName1", source);
  if (result.empty()) return RefuseTool("Введите имя словаря-результата!", "edFileResult");
  if (maskFile.empty()) return RefuseTool("Введите имя файла!", "edFileName2");
  if (SameFileName(source, result) || SameFileName(maskFile, result))
    return RefuseTool("Совпадение словарей недопустимо!", "edFileResult");
  TDictionary d;
  if (!d.Load(source)) return TToolResult::Stop();
  std::unordered_set<std::string> mask;
  if (!ReadMask(maskFile, mask)) return TToolResult::Stop();
  // The kept entries go into a new list: deleting the others one by one would be quadratic.
  TDictionary kept;
  kept.ShowProgress = d.ShowProgress;
  {
    const int n = d.WordCount();
    dicmsg::Bar bar(true, "Наложение маски...", n);
    constexpr int kBlock = 1000;
    for (int i = 0; i < n; ++i) {
      if (mask.count(d.GetWord(i))) kept.AddLine(d.GetWord(i) + " / " + d.GetOpr(i));
      if (i % kBlock == kBlock - 1) bar.Step(kBlock);
    }
  }
  if (!kept.Save(result)) return TToolResult::Stop();
  return TToolResult::Ok();
}
