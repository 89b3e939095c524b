#pragma once
// Program-wide settings, read once at start from section MAIN of cross.ini in the program folder
// and read-only afterwards. Names are cp1251 text; folders have "/" separators and no trailing one
// unless written so (join names with JoinPath, platform/Paths.h).
#include <cstdint>
#include <string>

struct TGlobalOption {
  std::string ExeDir;       // folder of the program file, trailing "/"
  std::string IniFileName;  // ExeDir + "cross.ini"
  std::string DictionaryDir;
  bool AutoloadWorkDictionary = false;
  bool AutoloadOprDictionary = false;
  std::string WorkDictionaryFileName;
  std::string OprDictionaryFileName;
  bool SaveFindFormPosition = true;
  std::string TemplateDir;
  std::string CrosswordDir;
  std::string BackupDir;
  std::string OutDir;
  std::string StylesDir;
  std::string ScriptsDir;
  uint8_t JpegQuality = 60;
  std::string FormFontName;  // empty: no form font is applied
  uint8_t FormFontCharset = 204;
};

extern TGlobalOption GlobalOption;

// Font of letters and numbers in template and crossword views ("Arial Cyr" unless VIEW_FONTNAME).
extern std::string ViewFontName;
// LANGUAGE was 1.
extern bool IsEnglish;
// Ids of the registered clipboard formats "TALVORINE_SHABLON" and "TALVORINE_CROSSWORD".
extern uint16_t ShablonClipboardFormat;
extern uint16_t CrosswordClipboardFormat;

// The start-up sequence: '.' as decimal separator, random seed from the clock, the settings of
// MAIN (a missing file or key gives the defaults), the clipboard formats, the language (LANGUAGE=1
// loads the English module) and then the kind names in that language. The program folder is
// ExeDir() of settings/Language.h.
void LoadGlobalOptions();
