#include "workbench/DictionaryMainLogic.h"

#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "settings/Services.h"

const std::vector<TCommandInfo>& DictionaryMainCommandTable() {
  static const std::vector<TCommandInfo> t = {
      {dmOpen, "miOpen", "О&ткрыть ", "Ctrl+O"},
      {dmCompile, "miCompile", "К&омпиляция", "Ctrl+C"},
      {dmFind, "miFind", "По&иск", "Ctrl+F"},
      {dmExit, "miExit", "В&ыход", "Ctrl+X"},
      {dmShowButtons, "miShowButtons", "С&крыть кнопки", "Ctrl+H"},
      {dmSaveParameters, "miSaveParameters", "С&охранить параметры", "F10"},
  };
  return t;
}

TDictionaryMainParameters ReadDictionaryMainParameters(const IniFile& ini, int width, int height, int screenWidth,
                                                       int screenHeight) {
  TDictionaryMainParameters p;
  p.place = ReadWindowPlacement(ini, kDictionaryMainSection, width, height, screenWidth, screenHeight, false);
  if (p.place.load) p.showButtons = ini.ReadBool(kDictionaryMainSection, "SHOW_BUTTONS", true);
  return p;
}

void WriteDictionaryMainParameters(IniFile& ini, bool showButtons, int left, int top) {
  ini.WriteBool(kDictionaryMainSection, "SHOW_BUTTONS", showButtons);
  ini.WriteInteger(kDictionaryMainSection, "LEFT", left);
  ini.WriteInteger(kDictionaryMainSection, "TOP", top);
}

const std::vector<std::string>& DictionaryToolOrder() {
  static const std::vector<std::string> order = {
      "miObjedinenie", "miDictionaryCombine", "miPackDictionary", "-", "miRazbivka", "miSkanOpr", "-",
      "miImport",      "miPhraseCompile",     "miDeCompilation",  "miMask", "miDeleteTags"};
  return order;
}

const char* ShowButtonsCaption(bool shown) { return shown ? "С&крыть кнопки" : "П&оказать кнопки"; }

bool OpenWorkDictionary(TWorkDictionary& d, const std::string& fileName) {
  d.FileName = fileName;
  if (!d.Load()) return false;
  std::string text = Utf8ToCp1251("Словарь %s успешно открыт.\r\nОн содержит %d слов.");
  text.replace(text.find("%s"), 2, fileName);
  text.replace(text.find("%d"), 2, std::to_string(d.WordCount()));
  ShowInfo(text);
  return true;
}
