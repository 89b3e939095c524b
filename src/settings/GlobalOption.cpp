#include "settings/GlobalOption.h"

#include <QLocale>
#include <clocale>

#include "platform/ClipboardFormats.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/ConstRus.h"
#include "settings/KindNames.h"
#include "settings/Language.h"
#include "settings/Services.h"

TGlobalOption GlobalOption;
std::string ViewFontName = "Arial Cyr";  // resource string 65116
bool IsEnglish = false;
uint16_t ShablonClipboardFormat = 0;
uint16_t CrosswordClipboardFormat = 0;

namespace {

const char* const kMain = "MAIN";

// Settings may be written the Windows way; a relative folder lies in the program folder (the
// working directory of a Linux start is anywhere).
std::string Located(const std::string& exeDir, const std::string& value) {
  std::string v = WindowsToLinuxName(value);
  if (IsAbsoluteName(v)) return v;
  return JoinPath(exeDir, v);
}

std::string ReadFolder(const IniFile& ini, const char* key, const std::string& exeDir,
                       const std::string& def) {
  return Located(exeDir, ini.ReadString(kMain, key, def));
}

uint8_t ReadByte(const IniFile& ini, const char* key, int def, int lo, int hi) {
  int v = ini.ReadInteger(kMain, key, def);
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return static_cast<uint8_t>(v);
}

}  // namespace

void LoadGlobalOptions() {
  // 1. '.' for every number read or written, whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
  // 2.
  SeedRandomFromClock();
  // 3.
  TGlobalOption o;
  o.ExeDir = ExeDir();
  o.IniFileName = o.ExeDir + "cross.ini";
  ViewFontName = RusResStr(65116);

  // 4. A missing file reads as empty: every key takes its default.
  IniFile ini(o.IniFileName);
  o.DictionaryDir = ReadFolder(ini, "DICTIONARY_DIR", o.ExeDir, o.ExeDir + "DIC");
  o.AutoloadWorkDictionary = ini.ReadBool(kMain, "AUTOLOAD_WORKDICTIONARY", false);
  o.AutoloadOprDictionary = ini.ReadBool(kMain, "AUTOLOAD_OPRDICTIONARY", false);
  o.WorkDictionaryFileName =
      ReadFolder(ini, "WORKDICTIONARY_FILENAME", o.ExeDir, JoinPath(o.DictionaryDir, "work.wdi"));
  o.OprDictionaryFileName =
      ReadFolder(ini, "OPRDICTIONARY_FILENAME", o.ExeDir, JoinPath(o.DictionaryDir, "opr.wdi"));
  o.SaveFindFormPosition = ini.ReadBool(kMain, "SAVE_FINDFORM_POSITION", true);
  o.TemplateDir = ReadFolder(ini, "TEMPLATE_DIR", o.ExeDir, o.ExeDir + "Template");
  o.CrosswordDir = ReadFolder(ini, "CROSSWORD_DIR", o.ExeDir, o.ExeDir + "Crossword");
  o.BackupDir = ReadFolder(ini, "BACKUP_DIR", o.ExeDir, o.ExeDir + "Backup");
  o.OutDir = ReadFolder(ini, "OUT_DIR", o.ExeDir, o.ExeDir + "Out");
  o.StylesDir = ReadFolder(ini, "STYLES_DIR", o.ExeDir, o.ExeDir + "Styles");
  o.ScriptsDir = ReadFolder(ini, "SCRIPTS_DIR", o.ExeDir, o.ExeDir + "Scripts");
  int language = ini.ReadInteger(kMain, "LANGUAGE", 0);
  // The JPEG library takes 1..100; a byte would wrap 300 round to 44.
  o.JpegQuality = ReadByte(ini, "JPEG_QUALITY", 60, 1, 100);
  o.FormFontName = ini.ReadString(kMain, "FORM_FONTNAME", "");
  int charset = ini.ReadInteger(kMain, "FORM_FONTCHARSET", 204);
  o.FormFontCharset = static_cast<uint8_t>(charset >= 0 && charset <= 255 ? charset : 204);
  std::string viewFont = ini.ReadString(kMain, "VIEW_FONTNAME", "");
  if (!viewFont.empty()) ViewFontName = viewFont;
  GlobalOption = o;

  // 5.
  CrosswordClipboardFormat = RegisterClipboardFormat("TALVORINE_CROSSWORD");
  ShablonClipboardFormat = RegisterClipboardFormat("TALVORINE_SHABLON");

  // 6.
  IsEnglish = false;
  if (language == 1) {
    IsEnglish = true;
    SetLanguage(1);
  }
  // 7. After the language switch, so the names are in the chosen language.
  LoadKindNames();
}
