#pragma once
// Import of old crossword texts (numbered clue lines, each followed by its numbered answer line)
// into a text dictionary, which keeps the words it already holds.
#include <string>

#include "workbench/DictionaryTools.h"

TToolResult ImportCrosswordText(const std::string& textFile, const std::string& dictionary);
