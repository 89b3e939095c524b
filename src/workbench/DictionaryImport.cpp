#include "workbench/DictionaryImport.h"

#include "dictionaries/DictMessages.h"
#include "dictionaries/Dictionary.h"
#include "platform/Paths.h"

TToolResult ImportCrosswordText(const std::string& textFile, const std::string& dictionary) {
  if (textFile.empty()) return RefuseTool("Введите имя файла!", "edFileName1");
  if (!FileExists(textFile))
    return RefuseTool("Файл %s не существует!\r\nВыберите существующий файл.", "edFileName1", textFile);
  if (dictionary.empty()) return RefuseTool("Введите имя файла!", "edFileName2");
  if (SameFileName(textFile, dictionary)) return RefuseTool("Совпадение словарей недопустимо!", "edFileName2");
  TDictionary d;
  // An existing dictionary that cannot be read would be replaced by the imported words alone.
  if (FileExists(dictionary) && !d.Load(dictionary)) return TToolResult::Stop();
  d.ImportText(textFile);  // reports its own count, also after a failure midway
  if (!d.Save(dictionary)) return TToolResult::Stop();
  dicmsg::Info("Импорт произведен!");
  return TToolResult::Ok();
}
