#pragma once
// Merging several text dictionaries into a new one, and the complex merge that moves the words of
// an additions dictionary known to the main one into it.
#include <string>
#include <vector>

#include "workbench/DictionaryTools.h"

// Sources in list order; a source that cannot be read asks whether to go on (Cancel writes nothing).
TToolResult MergeDictionaries(const std::vector<std::string>& sources, const std::string& output);

// Both files are rewritten: the main one with the moved definitions first, the additions one with
// only the words the main one lacks. The success message follows only when both writes succeeded.
TToolResult CombineDictionaries(const std::string& mainName, const std::string& additionsName);
