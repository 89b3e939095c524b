// The template sections of export style files (*.st2).
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "settings/Colors.h"
#include "settings/GlobalOption.h"
#include "settings/Language.h"
#include "settings/Services.h"
#include "templates/KletkaForm.h"
#include "templates/Shablon.h"

namespace {

constexpr const char* kMain = "SHABLON_MAIN";
constexpr const char* kDigits = "SHABLON_DIGITS";
constexpr const char* kStenki = "SHABLON_STENKI";
constexpr const char* kStrelki = "SHABLON_STRELKI";
constexpr const char* kWideAbris = "WIDE_ABRIS";
constexpr const char* kKeyWord = "KEYWORD";

// Reads only the keys the section holds, so a file may carry a part of the settings; a value that is
// not a number gives the fallback.
class SectionReader {
 public:
  SectionReader(const IniFile& ini, const char* section) : ini_(ini), section_(section) {}
  bool Has(const std::string& key) const { return ini_.ValueExists(section_, key); }
  void Int(const std::string& key, int32_t& field, int32_t fallback) const {
    if (Has(key)) field = ini_.ReadInteger(section_, key, fallback);
  }
  void Byte(const std::string& key, uint8_t& field, int32_t fallback) const {
    if (Has(key)) field = static_cast<uint8_t>(ini_.ReadInteger(section_, key, fallback));
  }
  void Bool(const std::string& key, bool& field, bool fallback) const {
    if (Has(key)) field = ini_.ReadBool(section_, key, fallback);
  }
  void Bit(const std::string& key, uint8_t& bits, uint8_t mask, bool fallback) const {
    if (!Has(key)) return;
    if (ini_.ReadBool(section_, key, fallback))
      bits = static_cast<uint8_t>(bits | mask);
    else
      bits = static_cast<uint8_t>(bits & ~mask);
  }
  void String(const std::string& key, std::string& field) const {
    if (Has(key)) field = ini_.ReadString(section_, key, "");
  }
  void Color(const std::string& key, TColorRec& field, int32_t fallback) const {
    if (Has(key)) field.Color = ini_.ReadInteger(section_, key, fallback);
    if (Has(key + "_T")) field.Model = static_cast<uint8_t>(ini_.ReadInteger(section_, key + "_T", 0));
  }
  // The shape's keys replace the whole form, but only when the section holds any of them.
  void Form(const std::string& prefix, TKletkaForm& form) const {
    static const char* const kKeys[] = {"IMPORTTYPE", "FORM", "PARAM1", "PARAM2", "PARAM3",
                                        "PARAM4", "FILE1", "FILE2", "SCRIPTFILE"};
    for (const char* k : kKeys) {
      if (Has(prefix + k)) {
        ReadKletkaForm(ini_, section_, prefix, form);
        return;
      }
    }
  }

 private:
  const IniFile& ini_;
  const char* section_;
};

void WriteColorValue(IniFile& ini, const char* section, const std::string& key, const TColorRec& c) {
  ini.WriteInteger(section, key, c.Color);
}
void WriteColorModel(IniFile& ini, const char* section, const std::string& key, const TColorRec& c) {
  ini.WriteInteger(section, key + "_T", c.Model);
}

// The order the main section and the key-word section write a cell style's colours in.
void WriteKletkaColors(IniFile& ini, const char* section, const std::string& prefix, const TKletkaGraphics& g) {
  WriteColorValue(ini, section, prefix + "BRUSH_COLOR", g.BrushColor);
  WriteColorValue(ini, section, prefix + "PEN_COLOR", g.PenColor);
  WriteColorModel(ini, section, prefix + "BRUSH_COLOR", g.BrushColor);
  WriteColorModel(ini, section, prefix + "PEN_COLOR", g.PenColor);
}

void ReadDigitKeys(const SectionReader& r, TDigitGraphics& d, bool visibleFallback, int sizeFallback,
                   bool boldFallback) {
  if (r.Has("VISIBLE")) {
    bool visible = !d.Hidden;
    r.Bool("VISIBLE", visible, visibleFallback);
    d.Hidden = visible ? 0 : 1;
  }
  r.String("FONT_NAME", d.FontName);
  if (r.Has("FONT_NAME") && d.FontName.empty()) d.FontName = ViewFontName;
  r.Byte("FONT_SIZE", d.FontSize, sizeFallback);
  r.Bit("FONT_BOLD", d.Style, 1, boldFallback);
  r.Bit("FONT_ITALIC", d.Style, 2, false);
  r.Color("FONT_COLOR", d.FontColor, 255);
  r.Byte("ALIGN_X", d.AlignX, 0);
  r.Byte("ALIGN_Y", d.AlignY, 0);
  r.Int("DX", d.DX, 10);
  r.Int("DY", d.DY, 10);
}

void WriteDigitKeys(IniFile& ini, const char* s, const TDigitGraphics& d) {
  ini.WriteBool(s, "VISIBLE", d.Hidden == 0);
  ini.WriteString(s, "FONT_NAME", d.FontName);
  ini.WriteInteger(s, "FONT_SIZE", d.FontSize);
  ini.WriteBool(s, "FONT_BOLD", (d.Style & 1) != 0);
  ini.WriteBool(s, "FONT_ITALIC", (d.Style & 2) != 0);
  WriteColorValue(ini, s, "FONT_COLOR", d.FontColor);
  WriteColorModel(ini, s, "FONT_COLOR", d.FontColor);
  ini.WriteInteger(s, "ALIGN_X", d.AlignX);
  ini.WriteInteger(s, "ALIGN_Y", d.AlignY);
  ini.WriteInteger(s, "DX", d.DX);
  ini.WriteInteger(s, "DY", d.DY);
}

// Sizes that would break the drawing (no cell, a scale of 0, a 32-bit overflow of list units) are
// brought into range.
int32_t ClampSize(int32_t v) { return std::clamp<int32_t>(v, 1, 1000); }

}  // namespace

std::string TShablon::LocateStyleFile(const std::string& name) {
  if (name.empty()) return {};
  if (FileExists(name)) return name;
  const std::string inProgram = ExeDir() + name;
  if (FileExists(inProgram)) return inProgram;
  const std::string inStyles = JoinPath(GlobalOption.StylesDir, name);
  if (!GlobalOption.StylesDir.empty() && FileExists(inStyles)) return inStyles;
  return {};
}

void TShablon::ReadMainStyle(const IniFile& ini) {
  const SectionReader r(ini, kMain);
  r.Int("WIDTH", CellSize, 100);
  if (r.Has("SCALE")) Scale = static_cast<uint8_t>(std::clamp<int32_t>(ini.ReadInteger(kMain, "SCALE", 1), 1, 10));
  r.Int("PEN_WIDTH", PenWidth, 7);
  CellSize = ClampSize(CellSize);
  PenWidth = ClampSize(PenWidth);
  r.Bool("CHARKLETKA_NOFILL", CharKletka.NoFill, false);
  r.Color("CHARKLETKA_BRUSH_COLOR", CharKletka.BrushColor, 0xFFFFFF);
  r.Color("CHARKLETKA_PEN_COLOR", CharKletka.PenColor, 0);
  r.Form("CHAR_", CharKletka.Form);
  r.Bool("NOT_CHARKLETKA_NOPAINT", NotCharKletka.NoPaint, true);
  r.Bool("NOT_CHARKLETKA_NOFILL", NotCharKletka.NoFill, false);
  r.Color("NOT_CHARKLETKA_BRUSH_COLOR", NotCharKletka.BrushColor, 0);
  r.Color("NOT_CHARKLETKA_PEN_COLOR", NotCharKletka.PenColor, 0);
  r.Bool("SHOW_OUTSIDE", NotCharKletka.ShowOutside, false);
  r.Form("NOT_CHAR_", NotCharKletka.Form);
  r.Bool("CMYK_ADAPTATION", Addishen.CmykAdaptation, true);
  r.Bool("CAN_UNITE", Addishen.CanUnite, false);
  r.String("BACKGROUND_PICTURE", Addishen.BackgroundPicture);
}

void TShablon::WriteMainStyle(IniFile& ini) const {
  const char* s = kMain;
  ini.WriteInteger(s, "WIDTH", CellSize);
  ini.WriteInteger(s, "SCALE", Scale);
  ini.WriteInteger(s, "PEN_WIDTH", PenWidth);
  ini.WriteBool(s, "CHARKLETKA_NOFILL", CharKletka.NoFill);
  WriteKletkaColors(ini, s, "CHARKLETKA_", CharKletka);
  WriteKletkaForm(ini, s, "CHAR_", CharKletka.Form);
  ini.WriteBool(s, "NOT_CHARKLETKA_NOPAINT", NotCharKletka.NoPaint);
  ini.WriteBool(s, "NOT_CHARKLETKA_NOFILL", NotCharKletka.NoFill);
  WriteKletkaColors(ini, s, "NOT_CHARKLETKA_", NotCharKletka);
  ini.WriteBool(s, "SHOW_OUTSIDE", NotCharKletka.ShowOutside);
  WriteKletkaForm(ini, s, "NOT_CHAR_", NotCharKletka.Form);
  ini.WriteBool(s, "CAN_UNITE", Addishen.CanUnite);
  ini.WriteBool(s, "CMYK_ADAPTATION", Addishen.CmykAdaptation);
  ini.WriteString(s, "BACKGROUND_PICTURE", Addishen.BackgroundPicture);
}

void TShablon::ReadDigitsStyle(const IniFile& ini) {
  ReadDigitKeys(SectionReader(ini, kDigits), Digits, false, 12, true);
}

void TShablon::WriteDigitsStyle(IniFile& ini) const { WriteDigitKeys(ini, kDigits, Digits); }

void TShablon::ReadStenkiStyle(const IniFile& ini) {
  const SectionReader r(ini, kStenki);
  if (r.Has("SCALE")) StenkaScale = static_cast<float>(ini.ReadInteger(kStenki, "SCALE", 20)) / 10.0f;
  r.Color("COLOR", StenkaColor, 0);
}

void TShablon::WriteStenkiStyle(IniFile& ini) const {
  ini.WriteInteger(kStenki, "SCALE", RoundHalfEven(static_cast<double>(StenkaScale) * 10.0));
  WriteColorValue(ini, kStenki, "COLOR", StenkaColor);
  WriteColorModel(ini, kStenki, "COLOR", StenkaColor);
}

void TShablon::ReadStrelkiStyle(const IniFile& ini) {
  const SectionReader r(ini, kStrelki);
  TStrelkaGraphics g = Strelka;
  r.Byte("SHOW_STRELKS", g.Show, 1);
  if (r.Has("SHOW_STRELKS")) g.Show = g.Show ? 1 : 0;
  r.Color("COLOR", g.Color, 0x8000);
  r.Int("WIDTH", g.Width, 10);
  g.Width = ClampSize(g.Width);
  r.Byte("LEN1", g.Len1, 40);
  r.Byte("LEN2", g.Len2, 20);
  r.Byte("LEN3", g.Len3, 15);
  r.Byte("LEN4", g.Len4, 5);
  r.Byte("ANGLE", g.Angle, 30);
  r.String("FILENAME", g.FileName);
  SetStrelkaGraphics(g);
}

void TShablon::WriteStrelkiStyle(IniFile& ini) const {
  const char* s = kStrelki;
  ini.WriteBool(s, "SHOW_STRELKS", Strelka.Show != 0);
  WriteColorValue(ini, s, "COLOR", Strelka.Color);
  WriteColorModel(ini, s, "COLOR", Strelka.Color);
  ini.WriteInteger(s, "WIDTH", Strelka.Width);
  ini.WriteInteger(s, "LEN1", Strelka.Len1);
  ini.WriteInteger(s, "LEN2", Strelka.Len2);
  ini.WriteInteger(s, "LEN3", Strelka.Len3);
  ini.WriteInteger(s, "LEN4", Strelka.Len4);
  ini.WriteInteger(s, "ANGLE", Strelka.Angle);
  ini.WriteString(s, "FILENAME", Strelka.FileName);
}

void TShablon::ReadWideAbrisStyle(const IniFile& ini) {
  const SectionReader r(ini, kWideAbris);
  r.Bool("SHOW", WideAbris.Show, false);
  r.Int("WIDTH", WideAbris.Width, 20);
  WideAbris.Width = ClampSize(WideAbris.Width);
  r.Color("COLOR", WideAbris.Color, 0xC0C0C0);
  r.Bool("OUTLINE_ONLY", WideAbris.OutlineOnly, true);
}

void TShablon::WriteWideAbrisStyle(IniFile& ini) const {
  const char* s = kWideAbris;
  ini.WriteBool(s, "SHOW", WideAbris.Show);
  ini.WriteInteger(s, "WIDTH", WideAbris.Width);
  WriteColorValue(ini, s, "COLOR", WideAbris.Color);
  WriteColorModel(ini, s, "COLOR", WideAbris.Color);
  ini.WriteBool(s, "OUTLINE_ONLY", WideAbris.OutlineOnly);
}

void TShablon::ReadKeyWordStyle(const IniFile& ini) {
  const SectionReader r(ini, kKeyWord);
  r.Bool("NOPAINT", KeyWordKletka.NoPaint, true);
  r.Bool("NOFILL", KeyWordKletka.NoFill, false);
  r.Color("BRUSH_COLOR", KeyWordKletka.BrushColor, 0);
  r.Color("PEN_COLOR", KeyWordKletka.PenColor, 0);
  r.Form("FORM_", KeyWordKletka.Form);
  ReadDigitKeys(r, KeyWordDigits, true, 10, false);
  // These two are read whatever the file holds.
  ShowKeyWordTable = ini.ReadBool(kKeyWord, "SHOWTABLE", true);
  BeginNumber = static_cast<uint16_t>(ini.ReadInteger(kKeyWord, "BEGIN_NUMBER", 1));
}

void TShablon::WriteKeyWordStyle(IniFile& ini) const {
  const char* s = kKeyWord;
  ini.WriteBool(s, "NOPAINT", KeyWordKletka.NoPaint);
  ini.WriteBool(s, "NOFILL", KeyWordKletka.NoFill);
  WriteKletkaColors(ini, s, "", KeyWordKletka);
  WriteKletkaForm(ini, s, "FORM_", KeyWordKletka.Form);
  WriteDigitKeys(ini, s, KeyWordDigits);
  ini.WriteBool(s, "SHOWTABLE", ShowKeyWordTable);
  ini.WriteInteger(s, "BEGIN_NUMBER", BeginNumber);
}

bool TShablon::ReadStyle(const std::string& fileName) {
  const std::string path = LocateStyleFile(fileName);
  if (path.empty()) {
    ShowError(Utf8ToCp1251("Ошибка чтения файла стилей ") + fileName);
    return false;
  }
  const IniFile ini(path);
  ReadMainStyle(ini);
  ReadWideAbrisStyle(ini);
  ReadKeyWordStyle(ini);
  if (ShowsNumbers) ReadDigitsStyle(ini);
  if (HasWallStyle) ReadStenkiStyle(ini);
  if (HasArrowStyle) ReadStrelkiStyle(ini);
  return true;
}

bool TShablon::WriteStyle(const std::string& fileName) {
  IniFile ini(fileName);
  WriteMainStyle(ini);
  WriteWideAbrisStyle(ini);
  WriteKeyWordStyle(ini);
  if (ShowsNumbers) WriteDigitsStyle(ini);
  if (HasWallStyle) WriteStenkiStyle(ini);
  if (HasArrowStyle) WriteStrelkiStyle(ini);
  if (!ini.UpdateFile()) {
    ShowError(Utf8ToCp1251("Ошибка записи файла стилей ") + fileName);
    return false;
  }
  return true;
}
