#include "template_editor/ShablonCheckFlags.h"

#include <algorithm>

#include "platform/IniFile.h"
#include "templates/Shablon.h"

namespace {
constexpr const char* kSection = "CHECK_PARAMETERS";
}

const std::vector<TCheckFlagInfo>& CheckFlagTable() {
  static const std::vector<TCheckFlagInfo> t = {
      {0x1, "ALONE_CHAR_POLE", "Одинокая клетка", "cbAloneCharPole", "О&динокая клетка", false},
      {0x2, "UNLIMITED_LEN", "Слишком длинное слово", "cbUnLimitedLen", "С&лишком длинное слово", true},
      {0x4, "FEW_CROSS", "Меньше двух связей", "cbFewCross", "Ме&ньше двух связей", true},
      {0x8, "FEW_LINK", "Мало пересечений", "cbFewLink", "М&ало пересечений", false},
      {0x10, "TWO_DEFINITIONS", "Два определения из клетки", "cbTwoDefinitions", "Д&ва определения из клетки", false},
      {0x20, "MUCH_DEFINITIONS", "Более двух определений", "cbMuchDefinitions", "Б&олее двух определений", true},
      {0x40, "NOT_DEFINITIONS", "Нет связи с определением", "cbNotDefinitions", "Н&ет связи с определением", true},
      {0x80, "NOTCHAR_NOTUSED", "Незадействованная клетка", "cbNotCharNotUsed", "Не&задействованная клетка", false},
      {0x100, "NOTCHAR_WITHOUT_ARROW", "Объединенная клетка без стрелки", "cbNotCharWithOutArrow",
       "О&бъединенная клетка без стрелки", false},
      {0x200, nullptr, "Слишком короткое слово", nullptr, nullptr, true},
      {0x400, nullptr, "Слишком длинное слово", nullptr, nullptr, true},
      {0x800, nullptr, "Две клетки с определениями для слова", "cbTwoArrowsForWord", "&Две клетки с определениями", true},
  };
  return t;
}

uint16_t CheckFlagsFromBoxes(uint16_t ticked) {
  uint16_t flags = 0xFFFF;
  for (const TCheckFlagInfo& f : CheckFlagTable())
    if (f.box && !(ticked & f.bit)) flags = static_cast<uint16_t>(flags & ~f.bit);
  return flags;
}

void ReadCheckParameters(const IniFile& ini, TShablon& t) {
  uint16_t flags = static_cast<uint16_t>(t.CheckMask);
  for (const TCheckFlagInfo& f : CheckFlagTable()) {
    if (!f.key) continue;
    if (ini.ReadBool(kSection, f.key, true))
      flags = static_cast<uint16_t>(flags | f.bit);
    else
      flags = static_cast<uint16_t>(flags & ~f.bit);
  }
  t.CheckMask = static_cast<int16_t>(flags);
  t.MinWordLength = static_cast<uint8_t>(std::clamp(ini.ReadInteger(kSection, "MIN_LEN", 3), 0, 255));
  t.MaxWordLength = static_cast<uint8_t>(std::clamp(ini.ReadInteger(kSection, "MAX_LEN", 25), 0, 255));
}

void WriteCheckParameters(IniFile& ini, uint16_t flags, int minLen, int maxLen) {
  for (const TCheckFlagInfo& f : CheckFlagTable())
    if (f.key) ini.WriteBool(kSection, f.key, (flags & f.bit) != 0);
  ini.WriteInteger(kSection, "MIN_LEN", minLen);
  ini.WriteInteger(kSection, "MAX_LEN", maxLen);
}
