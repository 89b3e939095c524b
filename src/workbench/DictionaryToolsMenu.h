#pragma once
// The packing, merging, import and text clean-up tools of the dictionaries window's "С&ловари" menu.
#include <vector>

#include "settings/Commands.h"

enum DictionaryToolCommand {
  dtObjedinenie = 101,
  dtDictionaryCombine,
  dtPackDictionary,
  dtImport,
  dtPhraseCompile,
  dtDeCompilation,
  dtMask,
  dtDeleteTags,
};
// The items of the tools above, with their captions and shortcuts.
const std::vector<TCommandInfo>& DictionaryToolCommandTable();

