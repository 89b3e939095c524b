#include "app/Gridwright.h"

#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/DrawHelpers.h"
#include "settings/GlobalOption.h"
#include "settings/Language.h"

WorkArea LauncherCloseTarget(const TLauncherState& s) {
  if (s.ShablonsOpened) return WorkArea::Shablons;
  if (s.CrosswordsOpened) return WorkArea::Crosswords;
  if (s.DictionariesOpened) return WorkArea::Dictionaries;
  return WorkArea::None;
}

void CreateGlobalDictionaries() {
  FreeGlobalDictionaries();
  WorkDictionary = new TWorkDictionary();
  OprDictionary = new TWorkDictionary();
  WorkDictionary->FileName = GlobalOption.WorkDictionaryFileName;
  if (GlobalOption.AutoloadWorkDictionary) WorkDictionary->Load();
  OprDictionary->FileName = GlobalOption.OprDictionaryFileName;
  if (GlobalOption.AutoloadOprDictionary) OprDictionary->Load();
}

void FreeGlobalDictionaries() {
  delete WorkDictionary;
  WorkDictionary = nullptr;
  delete OprDictionary;
  OprDictionary = nullptr;
}

std::string VersionText(int major, int minor, int release, int build) {
  return Utf8ToCp1251("Версия ") + std::to_string(major) + "." + std::to_string(minor) + "." +
         std::to_string(release) + "." + std::to_string(build);
}

std::string ProgramVersionText() {
  int v[4] = {0, 0, 0, 0};
  GetFileVersion(ProgramFileName(), v[0], v[1], v[2], v[3]);
  return VersionText(v[0], v[1], v[2], v[3]);
}
