#include "workbench/DictionarySkan.h"

#include <algorithm>
#include <fstream>

#include "crosswords/Opr.h"
#include "dictionaries/Dictionary.h"
#include "settings/Colors.h"
#include "dictionaries/DictMessages.h"
#include "platform/Paths.h"
#include "workbench/DictionaryTools.h"

namespace {

std::string Three(int v) {
  std::string s = std::to_string(std::clamp(v, 0, 999));
  return std::string(3 - s.size(), '0') + s;
}


}  // namespace

std::string ResetTags(const std::string& text, const TFormatParameters& clue, TFormatParameters* parsed) {
  TOprTags tags;
  ParseOprTags(TrimBlanks(text), clue, nullptr, false, tags);
  if (parsed) *parsed = tags.Format;
  if (tags.IsPicture) return "&I" + tags.Text;
  std::string out;
  if (tags.Format.MaxSymbols != clue.MaxSymbols) out += "&S" + Three(tags.Format.MaxSymbols);
  if (tags.Format.Hyphenation != clue.Hyphenation) out += tags.Format.Hyphenation ? "&H+" : "&H-";
  if (tags.ZFlag) out += "&Z";
  return out + tags.Text;
}

std::string WriteTags(const std::string& text, const TFormatParameters& f, const TFormatParameters& clue) {
  std::string out;
  const bool italic = f.Style & 2, bold = f.Style & 1;
  if (italic != bool(clue.Style & 2)) out += italic ? "&FI+" : "&FI-";
  if (bold != bool(clue.Style & 1)) out += bold ? "&FB+" : "&FB-";
  if (!(f.Color == clue.Color))
    out += "&FC\"" + std::string(f.Color.Model == kColorModelCmyk ? "C" : "R") + std::to_string(f.Color.Color) + "\"";
  if (f.Size != clue.Size) out += "&FS" + Three(f.Size);
  if (f.FontName != clue.FontName) out += "&FN\"" + f.FontName + "\"";
  if (f.TextCase != clue.TextCase) out += f.TextCase == 1 ? "&RU" : f.TextCase == 2 ? "&RD" : "&RN";
  if (f.Interline != clue.Interline) out += "&L" + Three(f.Interline);
  if (f.SymbolWidth != clue.SymbolWidth) out += "&W" + Three(f.SymbolWidth);
  return out + text;
}

std::string StepTag(const std::string& text, TSkanStep step, const TFormatParameters& clue, int& value) {
  TOprTags tags;
  ParseOprTags(TrimBlanks(text), clue, nullptr, false, tags);
  const bool interline = step == TSkanStep::InterlineDown || step == TSkanStep::InterlineUp;
  value = interline ? tags.Format.Interline : tags.Format.SymbolWidth;
  if (tags.IsPicture) return text;
  TFormatParameters f;
  const std::string reset = ResetTags(text, clue, &f);
  const int by = step == TSkanStep::InterlineUp || step == TSkanStep::WidthUp ? 1 : -1;
  value = std::clamp(value + by, 10, 200);
  (interline ? f.Interline : f.SymbolWidth) = static_cast<uint8_t>(value);
  return WriteTags(reset, f, clue);
}

std::string ShownDefinition(const std::string& entry, bool dropPoint) {
  std::string s = entry;
  if (dropPoint && s.size() > 2 && s.back() == '.' && s[s.size() - 2] != '.') s.pop_back();
  const size_t at = s.find("##~");
  if (at != std::string::npos) s.erase(0, at + 3);
  return s;
}

void TSkanSource::SetLines(const std::vector<std::string>& fileLines) {
  Lines.clear();
  Current = 0;
  for (const std::string& l : fileLines)
    {
      std::string w, o;
      SplitDicLine(l, w, o);
      if (!w.empty()) Lines.push_back(l);
    }
}

std::string TSkanSource::WordAt(int i) const {
  if (i < 0 || i >= static_cast<int>(Lines.size())) return {};
  std::string w, o;
  SplitDicLine(Lines[static_cast<size_t>(i)], w, o);
  return w;
}

bool TSkanSource::ShowEntry(int i, std::string& word, std::vector<std::string>& definitions) {
  Current = i < 1 ? 0 : i;
  word.clear();
  definitions.clear();
  if (Current >= static_cast<int>(Lines.size())) {
    Current = 0;
    return false;
  }
  word = WordAt(Current);
  TOpredelenia list;
  for (int k = Current; k < static_cast<int>(Lines.size()) && WordAt(k) == word; ++k) {
    std::string w, o;
    SplitDicLine(Lines[static_cast<size_t>(k)], w, o);
    AddOprs(list, o);
  }
  definitions = list;
  return true;
}

int TSkanSource::MoveWord(bool forward) const {
  const int n = static_cast<int>(Lines.size());
  if (n == 0) return 0;
  const std::string word = WordAt(Current);
  int i = Current;
  if (forward) {
    while (i < n && WordAt(i) == word) ++i;
    return i;
  }
  while (i > 0 && WordAt(i) == word) --i;  // now on the previous word's last line (or 0)
  if (i == 0 && WordAt(0) == word) return 0;
  const std::string before = WordAt(i);
  while (i > 0 && WordAt(i - 1) == before) --i;
  return i;
}

int TSkanSource::FindWord(const std::string& word, bool wrap) const {
  const int n = static_cast<int>(Lines.size());
  for (int i = Current; i < n; ++i)
    if (WordAt(i) == word) return i;
  if (wrap)
    for (int i = 0; i < Current && i < n; ++i)
      if (WordAt(i) == word) return i;
  return -1;
}

std::string TSkanSource::Status() const {
  return std::to_string(Current + 1) + "/" + std::to_string(Lines.size());
}

namespace {
constexpr const char* kSameNames = "Совпадение имен словаря разбивки и словаря сохранения недопустимо!";
}

bool TSkanSource::Open(const std::string& fileName, const std::string& target) {
  SetLines({});
  if (fileName.empty()) return true;
  if (!target.empty() && SameFileName(fileName, target)) {
    dicmsg::Error(kSameNames);
    return false;
  }
  std::vector<std::string> lines;
  if (!FileExists(fileName)) {
    dicmsg::Error("Ошибка открытия файла %s", fileName);
    return false;
  }
  if (!ReadToolLines(fileName, lines)) return false;
  SetLines(lines);
  return true;
}

bool CheckSkanTarget(const std::string& target, const std::string& source) {
  if (target.empty()) return false;
  if (!source.empty() && SameFileName(target, source)) {
    dicmsg::Error(kSameNames);
    return false;
  }
  std::optional<std::filesystem::path> p = FindExistingFile(target);
  std::ofstream f(p ? *p : ToFsPath(target), std::ios::binary | std::ios::app);
  if (!f.good()) {
    dicmsg::Error("Ошибка записи в файл %s", target);
    return false;
  }
  return true;
}
