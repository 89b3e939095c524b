#pragma once
// The launcher without its window: which work areas are open, whom a close brings forward, the two
// global work dictionaries it owns for the program's run, and the About box's version text.
#include <string>

enum class WorkArea { None, Shablons, Dictionaries, Crosswords };

struct TLauncherState {
  bool ShablonsOpened = false;
  bool DictionariesOpened = false;
  bool CrosswordsOpened = false;
};

// WorkArea::None when the launcher may close; else the open area to bring forward (templates first,
// then crosswords, then dictionaries).
WorkArea LauncherCloseTarget(const TLauncherState& s);

// Creates WorkDictionary and OprDictionary with the configured file names and loads those whose
// autoload setting is on (each reports its own errors; the start goes on).
void CreateGlobalDictionaries();
void FreeGlobalDictionaries();

// "Версия %d.%d.%d.%d" (cp1251).
std::string VersionText(int major, int minor, int release, int build);
// The version of the running program (from the build's version), as the About box shows it.
std::string ProgramVersionText();
