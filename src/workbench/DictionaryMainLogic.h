#pragma once
// What the dictionaries window decides: its commands, its stored parameters, opening a work dictionary.
#include <string>
#include <vector>

#include "settings/Commands.h"
#include "settings/WindowPlacement.h"

class IniFile;
class TWorkDictionary;

enum DictionaryMainCommand { dmOpen = 1, dmCompile, dmFind, dmExit, dmShowButtons, dmSaveParameters };
const std::vector<TCommandInfo>& DictionaryMainCommandTable();

inline constexpr const char* kDictionaryMainSection = "DICTIONARY_MAIN";
inline constexpr int kDictionaryButtonsHeight = 43;

struct TDictionaryMainParameters {
  TWindowPlacement place;
  bool showButtons = true;
};
TDictionaryMainParameters ReadDictionaryMainParameters(const IniFile& ini, int width, int height, int screenWidth,
                                                       int screenHeight);
// F10: only SHOW_BUTTONS, LEFT and TOP.
void WriteDictionaryMainParameters(IniFile& ini, bool showButtons, int left, int top);

// The object names of the "С&ловари" items in menu order, "-" where a separator stands between two
// groups.
const std::vector<std::string>& DictionaryToolOrder();

// The captions of the buttons item (UTF-8).
const char* ShowButtonsCaption(bool shown);

// Loads `fileName` into the dictionary under that name; on success says how many words it holds.
bool OpenWorkDictionary(TWorkDictionary& d, const std::string& fileName);
