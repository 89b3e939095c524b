#include "workbench/DictionaryTools.h"

#include "dictionaries/DictMessages.h"

TToolResult RefuseTool(const char* utf8, const std::string& focus, const std::string& arg) {
  dicmsg::Error(utf8, arg);
  return TToolResult::Stop(focus);
}

#include "platform/AtomicWrite.h"
#include "platform/Paths.h"

bool ReadToolLines(const std::string& fileName, std::vector<std::string>& lines) {
  lines.clear();
  std::optional<std::filesystem::path> p = FindExistingFile(fileName);
  std::string text;
  if (!p || !ReadWholeFile(*p, text)) {
    dicmsg::Error("Ошибка чтения файла %s", fileName);
    return false;
  }
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find_first_of("\r\n", pos);
    if (eol == std::string::npos) eol = text.size();
    lines.emplace_back(text, pos, eol - pos);
    if (eol + 1 < text.size() && text[eol] == '\r' && text[eol + 1] == '\n') ++eol;
    pos = eol + 1;
  }
  return true;
}
