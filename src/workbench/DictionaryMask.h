#pragma once
// Mask filtering: only the words of a dictionary that a mask file lists (the first blank-free
// piece of each line, byte for byte) are kept.
#include <string>

#include "workbench/DictionaryTools.h"

TToolResult MaskDictionary(const std::string& source, const std::string& maskFile, const std::string& result);
