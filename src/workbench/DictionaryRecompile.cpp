#include "workbench/DictionaryRecompile.h"

#include "dictionaries/DictMessages.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"

TToolResult RecompileDictionary(const std::string& workName, const std::string& textName) {
  if (workName.empty()) return RefuseTool("Заполните поле <Скомпилированный словарь>", "edFileName1");
  if (textName.empty()) return RefuseTool("Заполните поле <Текстовый словарь>", "edFileName2");
  if (SameFileName(workName, textName)) return RefuseTool("Совпадение словарей недопустимо!", "edFileName2");
  TWorkDictionary d;
  d.FileName = workName;
  d.OprsInMemory = true;  // the definitions section is read once, with the entries
  if (!d.Load()) return TToolResult::Stop();
  std::string out;
  bool ok = true;
  {
    const int n = d.WordCount();
    dicmsg::Bar bar(true, "Запись словаря...", n);
    for (int i = 0; i < n && ok; ++i) {
      const uint64_t end = static_cast<uint64_t>(static_cast<uint32_t>(d.GetOprOffset(i))) +
                           static_cast<uint32_t>(d.GetOprLength(i));
      if (d.GetOprLength(i) > 0 && end > d.OprText.size()) {
        ok = false;
        break;
      }
      out += d.WordView(i);  // as stored: syllable and fragment words keep their "~"
      out += " / ";
      out += d.GetOpr(i);
      out += "\r\n";
      if (i % 50 == 0) bar.Step(50);
    }
  }
  if (!ok || !AtomicWriteNamedFile(textName, out)) {
    dicmsg::Error("Ошибка декомпиляции словаря.");
    return TToolResult::Stop();
  }
  dicmsg::Info("Декомпиляция успешно завершена!");
  return TToolResult::Ok();
}
