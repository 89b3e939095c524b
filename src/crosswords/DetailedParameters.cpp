#include "crosswords/DetailedParameters.h"

#include "crosswords/Crossword.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "templates/Shablon.h"

const TDetailedParameters DefaultDetailedParameters{};

namespace {

void WriteFont(IniFile& ini, const std::string& s, const char* prefix, const TRTFFontParam& f, bool underline) {
  const std::string p(prefix);
  ini.WriteString(s, p + "_FONTNAME", f.FontName);
  ini.WriteInteger(s, p + "_FONTSIZE", f.Size);
  ini.WriteInteger(s, p + "_FONTCOLOR", f.Color);
  ini.WriteBool(s, p + "_BOLD", f.Style & 1);
  ini.WriteBool(s, p + "_ITALIC", f.Style & 2);
  if (underline) ini.WriteBool(s, p + "_UNDERLINE", f.Style & 4);
}

void ReadFont(const IniFile& ini, const std::string& s, const char* prefix, TRTFFontParam& f, TColor color,
              bool underline) {
  const std::string p(prefix);
  f.FontName = ini.ReadString(s, p + "_FONTNAME", ViewFontName);
  f.Size = ini.ReadInteger(s, p + "_FONTSIZE", 10);
  f.Color = ini.ReadInteger(s, p + "_FONTCOLOR", color);
  f.Style = static_cast<uint8_t>((ini.ReadBool(s, p + "_BOLD", false) ? 1 : 0) |
                                 (ini.ReadBool(s, p + "_ITALIC", false) ? 2 : 0) |
                                 (underline && ini.ReadBool(s, p + "_UNDERLINE", false) ? 4 : 0));
}

}  // namespace

void SaveDetailedParameters(const TDetailedParameters& p, const std::string& iniFileName, const std::string& s) {
  IniFile ini(iniFileName);
  ini.WriteBool(s, "BLOCK_DETAILEDSHOW", p.BlockDetailedShow);
  WriteFont(ini, s, "DEF", p.DefaultFont, false);
  ini.WriteBool(s, "SHOWTAGS", p.ShowTags);
  WriteFont(ini, s, "TAGS", p.TagFont, true);
  ini.WriteBool(s, "SPELLCHECK", p.SpellCheck);
  WriteFont(ini, s, "SPELL", p.SpellFont, true);
  ini.WriteBool(s, "NEWOPR_SAVE", p.NewOprSave);
  ini.WriteString(s, "NEWOPR_FILENAME", p.NewOprFileName);
  ini.WriteBool(s, "NEWOPR_TAGSIGNORE", p.NewOprTagsIgnore);
  ini.UpdateFile();
}

void LoadDetailedParameters(TDetailedParameters& p, const std::string& iniFileName, const std::string& s) {
  const IniFile ini(iniFileName);
  p.BlockDetailedShow = ini.ReadBool(s, "BLOCK_DETAILEDSHOW", false);
  ReadFont(ini, s, "DEF", p.DefaultFont, 0, false);
  p.ShowTags = ini.ReadBool(s, "SHOWTAGS", true);
  ReadFont(ini, s, "TAGS", p.TagFont, 12632256, true);
  p.SpellCheck = ini.ReadBool(s, "SPELLCHECK", false);
  ReadFont(ini, s, "SPELL", p.SpellFont, 255, true);
  p.NewOprSave = ini.ReadBool(s, "NEWOPR_SAVE", false);
  p.NewOprFileName = ini.ReadString(s, "NEWOPR_FILENAME", "");
  p.NewOprTagsIgnore = ini.ReadBool(s, "NEWOPR_TAGSIGNORE", true);
}

std::string DefaultStyleKey(int kind) {
  switch (kind) {
    case 0: return "CLASSIC";
    case 1: return "ESTONISH";
    case 2:
    case 13:
    case 16: return "SKANWORD";
    case 3: return "CHAINWORD";
    case 4: return "LINESKANWORD";
    case 5: return "FILLWORD";
    case 8:
    case 9: return "HONEY";
    case 10: return "CIRCLE";
    case 11: return "AMERICAN";
    case 12: return "PROVERB";
    case 14: return "CROSSCHAINWORD";
    case 15: return "KNIGHT";
    case 17: return "DIAGONAL";
    default: return {};
  }
}

void LoadDefaultStyles(TCrossword& c) {
  const std::string key = DefaultStyleKey(c.Kind());
  if (key.empty()) return;
  const IniFile ini(GlobalOption.IniFileName);
  const std::string file = ini.ReadString("DEFAULT_STYLES", key, "");
  if (file.empty()) return;
  // a style that cannot be read is reported by the reader; the crossword keeps its built-in look
  c.LoadStyles(file);
}
