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

#include <fstream>

#include "dictionaries/Dictionary.h"

bool AppendDictionaryLine(const std::string& fileName, const std::string& word, const std::string& oprs) {
  auto oneLine = [](std::string s) {
    for (char& c : s)
      if (c == '\r' || c == '\n') c = ' ';
    return s;
  };
  const std::string w = TrimBlanks(oneLine(word));
  TOpredelenia list;
  AddOprs(list, oneLine(oprs));
  const std::string line = w + " / " + JoinOprs(list) + "\r\n";
  std::optional<std::filesystem::path> p = FindExistingFile(fileName);
  bool ok = false;
  if (p) {
    std::ofstream f(*p, std::ios::binary | std::ios::app);
    ok = f.good() && f.write(line.data(), static_cast<std::streamsize>(line.size())) && f.flush();
  }
  if (!ok) dicmsg::Error("Ошибка записи в файл %s", fileName);
  return ok;
}

std::string TrimBlanks(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}
