#pragma once
// The "С&ловари" menu of the dictionaries window: the tools of packing, merging, import and text
// clean-up, and the order in which every tool's item stands there, with the separators between groups.
#include <string>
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

// The object names of all the menu's items in their order; "" stands for a separator.
const std::vector<std::string>& DictionaryToolsMenuOrder();
// The items present (object names, in the order they were added) as the menu shows them: in the
// order above, one separator between groups that both have items; names the order does not know
// follow at the end as they came.
std::vector<std::string> ArrangeToolsMenu(const std::vector<std::string>& present);
