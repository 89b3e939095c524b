#pragma once
// Back-conversion of a compiled work dictionary (*.wdi) into a text dictionary (*.dic).
#include <string>

#include "workbench/DictionaryTools.h"

// The text file is written whole and only when every definition could be read.
TToolResult RecompileDictionary(const std::string& workName, const std::string& textName);
