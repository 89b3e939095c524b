#include "workbench/DictionaryToolsMenu.h"

#include <algorithm>

const std::vector<TCommandInfo>& DictionaryToolCommandTable() {
  static const std::vector<TCommandInfo> t = {
      {dtObjedinenie, "miObjedinenie", "О&бъединение словарей", ""},
      {dtDictionaryCombine, "miDictionaryCombine", "Сло&жное объединение", ""},
      {dtPackDictionary, "miPackDictionary", "У&паковка словаря", ""},
      {dtImport, "miImport", "И&мпорт слов", "Ctrl+I"},
      {dtPhraseCompile, "miPhraseCompile", "С&ловарь из фраз", ""},
      {dtDeCompilation, "miDeCompilation", "Д&екомпиляция словаря", ""},
      {dtMask, "miMask", "&Маскирование", ""},
      {dtDeleteTags, "miDeleteTags", "У&даление тегов", ""},
  };
  return t;
}

const std::vector<std::string>& DictionaryToolsMenuOrder() {
  static const std::vector<std::string> order = {
      "miObjedinenie", "miDictionaryCombine", "miPackDictionary", "",
      "miRazbivka",    "miSkanOpr",           "",
      "miImport",      "miPhraseCompile",     "miDeCompilation",  "miMask", "miDeleteTags",
  };
  return order;
}

std::vector<std::string> ArrangeToolsMenu(const std::vector<std::string>& present) {
  auto has = [&](const std::string& name) { return std::find(present.begin(), present.end(), name) != present.end(); };
  std::vector<std::string> out;
  bool groupOpen = false;  // an item of the current group is out
  bool separatorDue = false;
  for (const std::string& name : DictionaryToolsMenuOrder()) {
    if (name.empty()) {
      separatorDue = separatorDue || groupOpen;
      groupOpen = false;
      continue;
    }
    if (!has(name)) continue;
    if (separatorDue) out.emplace_back();
    separatorDue = false;
    groupOpen = true;
    out.push_back(name);
  }
  const std::vector<std::string>& order = DictionaryToolsMenuOrder();
  bool first = true;
  for (const std::string& name : present) {
    if (name.empty() || std::find(order.begin(), order.end(), name) != order.end()) continue;
    if (first && !out.empty()) out.emplace_back();
    first = false;
    out.push_back(name);
  }
  return out;
}
