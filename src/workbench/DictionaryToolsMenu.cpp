#include "workbench/DictionaryToolsMenu.h"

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

