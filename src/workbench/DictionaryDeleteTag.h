#pragma once
// Copies a text dictionary line by line, cleaning its definitions: markup tags (a picture kept as
// "&I" and its file on request), "~" and a final full stop. Words and line order stay as they are.
#include <string>

#include "workbench/DictionaryTools.h"

struct TDeleteTagOptions {
  bool AllTags = false;
  bool ExceptGraphTag = true;
  bool Tilde = false;
  bool FinalPoint = false;
};

// The cleaned definitions text of one line ("" when every definition was dropped).
std::string CleanOprs(const std::string& oprs, const TDeleteTagOptions& options);
TToolResult DeleteDictionaryTags(const std::string& source, const std::string& result,
                                 const TDeleteTagOptions& options);
