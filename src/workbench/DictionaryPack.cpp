#include "workbench/DictionaryPack.h"

#include "dictionaries/DictMessages.h"
#include "dictionaries/Dictionary.h"
#include "platform/Paths.h"

TToolResult PackDictionary(const std::string& source, bool copy, const std::string& target) {
  if (source.empty()) return RefuseTool("Введите имя файла!", "edFileName1");
  if (!FileExists(source))
    return RefuseTool("Файл %s не существует!\r\nВыберите существующий файл.", "edFileName1", source);
  if (copy && target.empty()) return RefuseTool("Введите имя файла!", "edFileName2");
  // A copy onto its own source would read and write one file as two.
  if (copy && SameFileName(source, target)) return RefuseTool("Совпадение словарей недопустимо!", "edFileName2");
  TDictionary d;
  if (!d.Load(source)) return TToolResult::Stop();
  if (!d.Save(copy ? target : source)) return TToolResult::Stop();
  dicmsg::Info(copy ? "Копирование закончено!" : "Упаковка произведена!");
  return TToolResult::Ok();
}

TPackModeTexts PackModeTexts(bool copy) {
  if (copy) return {"К&опировать", "Копировать словарь", "Копирование словаря"};
  return {"У&паковать", "Упаковать словарь", "Упаковка словаря"};
}
