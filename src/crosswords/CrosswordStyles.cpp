// The crossword's own sections of a style file, beside the template's, and copying a look from
// another crossword.
#include <filesystem>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordKinds.h"
#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "templates/CircleShablon.h"
#include "templates/GraphCollection.h"
#include "templates/HoneyShablon.h"
#include "templates/Shablon.h"

namespace {

// A key is read only when the section has it; a value that is no number gives the read default.
struct Reader {
  const IniFile& ini;
  const char* section;
  bool Has(const char* key) const { return ini.ValueExists(section, key); }
  void Str(const char* key, std::string& field, const std::string& def) const {
    if (Has(key)) field = ini.ReadString(section, key, def);
  }
  template <class T>
  void Int(const char* key, T& field, int32_t def) const {
    if (Has(key)) field = static_cast<T>(ini.ReadInteger(section, key, def));
  }
  void Bool(const char* key, bool& field, bool def) const {
    if (Has(key)) field = ini.ReadBool(section, key, def);
  }
  void Bit(const char* key, uint8_t& style, uint8_t bit, bool def) const {
    if (!Has(key)) return;
    style = ini.ReadBool(section, key, def) ? (style | bit) : (style & ~bit);
  }
  void Color(const char* key, TColorRec& field, const TColorRec& def) const {
    const std::string k(key);
    if (Has(key)) field.Color = ini.ReadInteger(section, k, def.Color);
    if (Has((k + "_T").c_str())) field.Model = static_cast<uint8_t>(ini.ReadInteger(section, k + "_T", def.Model));
  }
};

void WriteColor(IniFile& ini, const char* section, const char* key, const TColorRec& c) {
  ini.WriteInteger(section, key, c.Color);
  ini.WriteInteger(section, std::string(key) + "_T", c.Model);
}

constexpr const char* kRtf = "RTF_PARAMETERS";
constexpr const char* kMain = "CROSSWORD_MAIN";
constexpr const char* kOpr = "SKANWORD_OPR";
constexpr const char* kSapper = "SAPPER";
constexpr const char* kStrikeOut = "FILLWORD_STRIKEOUT";

void ReadFont(const Reader& r, TRTFParameters& f, const char* n, bool boldDefault) {
  const std::string s(n);
  r.Str(("FONT_NAME" + s).c_str(), f.FontName, "Arial Cyr");
  r.Int(("FONT_SIZE" + s).c_str(), f.Size, 8);
  r.Bit(("BOLD" + s).c_str(), f.Style, 1, boldDefault);
  r.Bit(("ITALIC" + s).c_str(), f.Style, 2, false);
  r.Color(("FONT_COLOR" + s).c_str(), f.Color, CrosswordColor(0, 0));
}

void WriteFont(IniFile& ini, const TRTFParameters& f, const char* n) {
  const std::string s(n);
  ini.WriteString(kRtf, "FONT_NAME" + s, f.FontName);
  ini.WriteInteger(kRtf, "FONT_SIZE" + s, f.Size);
  ini.WriteBool(kRtf, "BOLD" + s, f.Style & 1);
  ini.WriteBool(kRtf, "ITALIC" + s, f.Style & 2);
  WriteColor(ini, kRtf, ("FONT_COLOR" + s).c_str(), f.Color);
}

// Font name, size, bold, italic, colour and CENTER of a text format.
void ReadFormat(const Reader& r, TFormatParameters& f, int sizeDefault) {
  r.Str("FONT_NAME", f.FontName, ViewFontName);
  r.Int("FONT_SIZE", f.Size, sizeDefault);
  r.Bit("BOLD", f.Style, 1, false);
  r.Bit("ITALIC", f.Style, 2, false);
  r.Color("FONT_COLOR", f.Color, CrosswordColor(0, 0));
  if (r.Has("CENTER")) f.Alignment = r.ini.ReadBool(r.section, "CENTER", true) ? 2 : 0;
}

void WriteFormat(IniFile& ini, const char* section, const TFormatParameters& f) {
  ini.WriteString(section, "FONT_NAME", f.FontName);
  ini.WriteInteger(section, "FONT_SIZE", f.Size);
  ini.WriteBool(section, "BOLD", f.Style & 1);
  ini.WriteBool(section, "ITALIC", f.Style & 2);
  WriteColor(ini, section, "FONT_COLOR", f.Color);
  ini.WriteBool(section, "CENTER", f.Alignment == 2);
}

void StyleReadError(const std::string& name) { ShowError(Utf8ToCp1251("Ошибка чтения файла стилей ") + name); }
void StyleWriteError(const std::string& name) { ShowError(Utf8ToCp1251("Ошибка записи файла стилей ") + name); }

}  // namespace

void TCrossword::ReadStyleSections(const IniFile& ini) {
  Reader rtf{ini, kRtf};
  ReadFont(rtf, RTFFont1, "1", false);
  ReadFont(rtf, RTFFont2, "2", true);

  Reader m{ini, kMain};
  TCrosswordChars& c = CrosswordChars;
  m.Bool("NOPAINT", c.NoPaint, true);
  m.Str("FONT_NAME", c.FontName, ViewFontName);
  m.Int("FONT_SIZE", c.Size, 14);
  m.Bit("BOLD", c.Style, 1, false);
  m.Bit("ITALIC", c.Style, 2, false);
  m.Color("FONT_COLOR", c.Color, CrosswordColor(0xFF0000, 0));
  m.Bool("CENTER", c.Center, true);
  m.Int("DX", c.DX, 10);
  m.Int("DY", c.DY, 10);
  m.Bool("FILL_EMPTY", c.FillEmpty, true);
  m.Bool("SHOW_FRAGMENTS", c.ShowFragments, true);
  m.Int("FRAGMENTS_TYPE_SHOW", c.FragmentsTypeShow, 0);

  if (HasOprCells) {
    Reader o{ini, kOpr};
    o.Bool("NO_PAINT", OprText.NoPaint, true);
    o.Bool("EMPTY_OPR", OprText.EmptyOpr, false);
    o.Str("EMPTY_OPR_FILE_NAME", OprText.EmptyOprFileName, "");
    o.Str("LETTERS_OUT", OprText.LettersOut, "");
    o.Int("OPR_SHOW_TYPE", OprText.OprShowType, 0);
    ReadFormat(o, OprFormat, 6);
    o.Int("FONT_WIDTH", OprFormat.SymbolWidth, 100);
    o.Int("INTERLINE", OprFormat.Interline, 100);
    o.Int("SPACE_TYPE", OprFormat.SpaceType, 0);
    o.Int("SPACE_SIZE", OprFormat.SpaceSize, 10);
  }

  Reader s{ini, kSapper};
  ReadFormat(s, SapperFormat, 6);
  if (s.Has("SHOW_PICTURE")) AddishenSapper.Value = ini.ReadBool(kSapper, "SHOW_PICTURE", false) ? 1 : 0;
  s.Str("PICTURE_FILENAME", AddishenSapper.Text, "");
}

void TCrossword::WriteStyleSections(IniFile& ini) const {
  WriteFont(ini, RTFFont1, "1");
  WriteFont(ini, RTFFont2, "2");

  const TCrosswordChars& c = CrosswordChars;
  ini.WriteBool(kMain, "NOPAINT", c.NoPaint);
  ini.WriteString(kMain, "FONT_NAME", c.FontName);
  ini.WriteInteger(kMain, "FONT_SIZE", c.Size);
  ini.WriteBool(kMain, "BOLD", c.Style & 1);
  ini.WriteBool(kMain, "ITALIC", c.Style & 2);
  WriteColor(ini, kMain, "FONT_COLOR", c.Color);
  ini.WriteBool(kMain, "CENTER", c.Center);
  ini.WriteInteger(kMain, "DX", c.DX);
  ini.WriteInteger(kMain, "DY", c.DY);
  ini.WriteBool(kMain, "FILL_EMPTY", c.FillEmpty);
  ini.WriteBool(kMain, "SHOW_FRAGMENTS", c.ShowFragments);
  ini.WriteInteger(kMain, "FRAGMENTS_TYPE_SHOW", c.FragmentsTypeShow);

  if (HasOprCells) {
    ini.WriteBool(kOpr, "NO_PAINT", OprText.NoPaint);
    ini.WriteBool(kOpr, "EMPTY_OPR", OprText.EmptyOpr);
    ini.WriteString(kOpr, "EMPTY_OPR_FILE_NAME", OprText.EmptyOprFileName);
    ini.WriteString(kOpr, "LETTERS_OUT", OprText.LettersOut);
    ini.WriteInteger(kOpr, "OPR_SHOW_TYPE", OprText.OprShowType);
    WriteFormat(ini, kOpr, OprFormat);
    ini.WriteInteger(kOpr, "FONT_WIDTH", OprFormat.SymbolWidth);
    ini.WriteInteger(kOpr, "INTERLINE", OprFormat.Interline);
    ini.WriteInteger(kOpr, "SPACE_TYPE", OprFormat.SpaceType);
    ini.WriteInteger(kOpr, "SPACE_SIZE", OprFormat.SpaceSize);
  }

  WriteFormat(ini, kSapper, SapperFormat);
  ini.WriteBool(kSapper, "SHOW_PICTURE", AddishenSapper.Value != 0);
  ini.WriteString(kSapper, "PICTURE_FILENAME", AddishenSapper.Text);
}

void ReadStrikeOut(const IniFile& ini, TStrikeOut& s) {
  Reader r{ini, kStrikeOut};
  if (r.Has("SHOW_LINE")) s.Mode = ini.ReadBool(kStrikeOut, "SHOW_LINE", false) ? 1 : 0;
  r.Int("WIDTH", s.Width, 4);
  r.Color("COLOR", s.Color, CrosswordColor(0xFF0000, 0));
}

void WriteStrikeOut(IniFile& ini, const TStrikeOut& s) {
  ini.WriteBool(kStrikeOut, "SHOW_LINE", s.Mode != 0);
  ini.WriteInteger(kStrikeOut, "WIDTH", s.Width);
  WriteColor(ini, kStrikeOut, "COLOR", s.Color);
}

bool TCrossword::LoadStyles(const std::string& fileName) {
  const std::string path = TShablon::LocateStyleFile(fileName);
  if (path.empty()) {
    StyleReadError(fileName);
    return false;
  }
  if (!Shablon->ReadStyle(path)) return false;
  IniFile ini(path);
  ReadStyleSections(ini);
  if (auto* s = StrikeOutOf(*this)) ReadStrikeOut(ini, *s);
  return true;
}

bool TCrossword::SaveStyles(const std::string& fileName) {
  // Everything goes into a copy beside the file (unknown keys kept), which then replaces it at once:
  // a failed save leaves the old style file whole.
  const std::filesystem::path target = ToFsPath(fileName);
  std::filesystem::path temp = target;
  temp += ".tmp~";
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  if (std::filesystem::exists(target, ec)) std::filesystem::copy_file(target, temp, ec);
  bool ok = !ec;
  const std::string tempName = FromFsPath(temp);
  if (ok) {
    const bool quiet = MessagesEnabled();
    SetMessagesEnabled(false);
    ok = Shablon->WriteStyle(tempName);
    SetMessagesEnabled(quiet);
  }
  if (ok) {
    IniFile ini(tempName);
    WriteStyleSections(ini);
    if (auto* s = StrikeOutOf(*this)) WriteStrikeOut(ini, *s);
    ok = ini.UpdateFile();
  }
  if (ok) {
    std::filesystem::rename(temp, target, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    StyleWriteError(fileName);
  }
  return ok;
}

TStrikeOut* StrikeOutOf(TCrossword& c) {
  if (auto* f = dynamic_cast<TFillWordCrossword*>(&c)) return &f->StrikeOut;
  if (auto* k = dynamic_cast<TKnightCrossword*>(&c)) return &k->StrikeOut;
  return nullptr;
}

void TCrossword::AssignStyles(const TCrossword& other) {
  TShablon& t = *Shablon;
  const TShablon& o = *other.Shablon;
  t.CellSize = o.CellSize;
  t.PenWidth = o.PenWidth;
  t.Scale = o.Scale;
  t.CharKletka = o.CharKletka;
  t.NotCharKletka = o.NotCharKletka;
  t.Addishen = o.Addishen;
  t.Digits = o.Digits;
  t.KeyWordKletka = o.KeyWordKletka;
  t.KeyWordDigits = o.KeyWordDigits;
  t.ShowKeyWordTable = o.ShowKeyWordTable;
  t.StenkaColor = o.StenkaColor;
  t.StenkaScale = o.StenkaScale;
  t.WideAbris = o.WideAbris;
  t.SetStrelkaGraphics(o.Strelka);
  t.FragmentWidth = o.FragmentWidth;
  t.FragmentHeight = o.FragmentHeight;

  OprText = other.OprText;
  OprFormat = other.OprFormat;
  SapperFormat = other.SapperFormat;
  AddishenSapper = other.AddishenSapper;
  CrosswordChars = other.CrosswordChars;
  RTFFont1 = other.RTFFont1;
  RTFFont2 = other.RTFFont2;
  ItalianParameters = other.ItalianParameters;
  HintLetters.Clear();
  HintLetters.AddStrings(other.HintLetters);
  HintWords.Clear();
  HintWords.AddStrings(other.HintWords);
  LetterCodes = other.LetterCodes;
  ShuffleCodes = other.ShuffleCodes;

  TStrikeOut* mine = StrikeOutOf(*this);
  const TStrikeOut* theirs = StrikeOutOf(const_cast<TCrossword&>(other));
  if (mine && theirs) *mine = *theirs;
  auto* honey = dynamic_cast<TBaseHoneyShablon*>(Shablon.get());
  auto* otherHoney = dynamic_cast<const TBaseHoneyShablon*>(other.Shablon.get());
  if (honey && otherHoney) honey->HoneyStrelka = otherHoney->HoneyStrelka;
  auto* circle = dynamic_cast<TCircleShablon*>(Shablon.get());
  auto* otherCircle = dynamic_cast<const TCircleShablon*>(other.Shablon.get());
  if (circle && otherCircle) {
    circle->NotUseCurve = otherCircle->NotUseCurve;
    circle->AutoDecreaseChars = otherCircle->AutoDecreaseChars;
  }
}
