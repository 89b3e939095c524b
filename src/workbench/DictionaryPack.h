#pragma once
// Packing: a text dictionary read and written back in normal form, in place or under another name.
#include <string>

#include "workbench/DictionaryTools.h"

// copy off writes back to `source`; on writes to `target`, which must not be the source's file.
TToolResult PackDictionary(const std::string& source, bool copy, const std::string& target);

// The packing dialog's run button, its hint and the window caption in either mode (UTF-8).
struct TPackModeTexts {
  const char* button;
  const char* hint;
  const char* caption;
};
TPackModeTexts PackModeTexts(bool copy);
