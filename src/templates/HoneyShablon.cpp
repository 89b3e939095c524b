// What both honeycomb kinds share: arrows with the clue mark, ring words, numbering, region text,
// statistics, the arrow style and its section.
#include "templates/HoneyShablon.h"

#include <cmath>

#include "platform/Canvas.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "settings/KindNames.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/FastDraw.h"
#include "templates/KindView.h"

namespace {
constexpr const char* kHoneySection = "HONEY";
constexpr const char* kHoneyStyleName = "HONEY_STRELKS";

std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }
}  // namespace

TBaseHoneyShablon::TBaseHoneyShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, false, false);
}

// ---- arrows ----

int TBaseHoneyShablon::GetHoneyStrelka(int x, int y) const {
  return IsNumbered(x, y) ? static_cast<int>((GetCellValue(x, y) >> 8) & 0xFF) : kNoHoneyStrelka;
}

void TBaseHoneyShablon::SetStrelkaCell(int x, int y, int direction) {
  if (!InGrid(x, y)) return;
  const uint32_t d = static_cast<uint32_t>(direction) & 0xFF;
  SetCellFlag(x, y, kCellMarked, d != kNoHoneyStrelka);
  SetCellValue(x, y, (GetCellValue(x, y) & 0xFF) | (d << 8));
}

void TBaseHoneyShablon::SetStrelkaSym(int x, int y, int direction) {
  SetStrelkaCell(x, y, direction);
  if (!HasSymmetry()) return;
  const int d = ValidDirection(direction & 0xFF);
  const int mx = MirrorX(x), my = MirrorY(y);
  if (SymmetryX.Enabled && mx != x) SetStrelkaCell(mx, y, MirrorDirection(d, true, false));
  if (SymmetryY.Enabled && my != y) SetStrelkaCell(x, my, MirrorDirection(d, false, true));
  // A cell on both axes is its own mirror: it keeps the arrow just set.
  if (SymmetryX.Enabled && SymmetryY.Enabled && (mx != x || my != y))
    SetStrelkaCell(mx, my, MirrorDirection(d, true, true));
}

int TBaseHoneyShablon::GetRing(int x, int y, std::vector<TCellPos>& list) const {
  (void)x, (void)y;
  list.clear();
  return 0;
}

int TBaseHoneyShablon::NextDirection(int direction, bool clockwise) const {
  (void)clockwise;
  return direction;
}

// ---- words and numbers ----

void TBaseHoneyShablon::GetWordsAt(int x, int y, TShablonWords& list) const {
  list.Clear();
  std::vector<TCellPos> candidates, ring;
  if (GetHoneyStrelka(x, y) != kNoHoneyStrelka)
    candidates.push_back(TCellPos{static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
  else
    GetRing(x, y, candidates);
  for (const TCellPos& c : candidates) {
    if (GetHoneyStrelka(c.x, c.y) == kNoHoneyStrelka) continue;
    GetRing(c.x, c.y, ring);
    TCoord path(Width(), Height());
    if (WordForm == 1 || WordForm == 3) path.AddCell(c.x, c.y);
    for (const TCellPos& r : ring) path.AddCell(r.x, r.y);
    if (WordForm == 2 || WordForm == 3) path.AddCell(c.x, c.y);
    if (path.Count() == 0) continue;
    AddWordEntry(list, path.GetX(0), path.GetY(0), GetWordLength(), path.GetSteps());
  }
}

void TBaseHoneyShablon::Renumber() {
  std::vector<TCellPos> ring;
  int n = 1;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      SetNumbered(x, y, false);
      if (!HasCellFlag(x, y, kCellMarked) || IsLetterCell(x, y)) continue;
      if (ValidDirection(static_cast<int>((GetCellValue(x, y) >> 8) & 0xFF)) == kNoHoneyStrelka) continue;
      if (GetRing(x, y, ring) != RingSize()) continue;
      bool allLetters = true;
      for (const TCellPos& r : ring) allLetters = allLetters && IsLetterCell(r.x, r.y);
      if (allLetters) SetNumber(x, y, n++);
    }
}

std::string TBaseHoneyShablon::GetStatistics() const {
  // The counts are those of a fresh numbering, as every drawing sees them.
  const_cast<TBaseHoneyShablon*>(this)->Renumber();
  int words = 0, letters = 0;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      words += IsNumbered(x, y) ? 1 : 0;
      letters += IsLetterCell(x, y) ? 1 : 0;
    }
  const std::string kindName =
      Kind() >= 0 && Kind() < TemplateKindCount ? TemplateKindNames[static_cast<size_t>(Kind())] : std::string();
  return Cp("Тип кроссворда - ") + kindName + "\r\n" + Cp("Общее число слов в кроссворде - ") +
         std::to_string(words) + "\r\n" + Cp("Общее число рабочих клеток - ") + std::to_string(letters) + "\r\n";
}

// ---- region text ----

std::string TBaseHoneyShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  std::string s = RegionHeader(x1, y1, x2, y2);
  s.push_back(static_cast<char>(48 + y1));
  s.push_back(static_cast<char>(48 + RingDirection));
  s.push_back(static_cast<char>(48 + WordForm));
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      s.push_back(IsLetterCell(x, y) ? '\1' : '\2');
      s.push_back(static_cast<char>(GetHoneyStrelka(x, y)));
    }
  return s;
}

bool TBaseHoneyShablon::ParseHoneyRegion(std::string_view text, int x0, int y0, bool parity) {
  if (text.size() <= 6) {
    ShowError(Cp("Неверный формат шаблона!"));
    return false;
  }
  RegionFrame f;
  if (!ReadRegionFrame(text, {Kind()}, 3, 2, f)) return false;
  RingDirection = static_cast<uint8_t>(static_cast<unsigned char>(text[4]) - 48);
  WordForm = static_cast<uint8_t>(static_cast<unsigned char>(text[5]) - 48);
  const bool shiftOddRows = parity && ((static_cast<unsigned char>(text[3]) - 48 + y0) & 1) != 0;
  ClearBlock(x0, y0, x0 + f.w - 1, y0 + f.h - 1, false);
  size_t i = f.body;
  for (int x = x0; x < x0 + f.w; ++x)
    for (int y = y0; y < y0 + f.h; ++y, i += 2) {
      if (!InGrid(x, y)) continue;
      // Rows that change from odd to even move one column right, so every cell keeps its neighbours.
      const int target = shiftOddRows && (y & 1) == 0 ? x + 1 : x;
      SetLetterCellSym(target, y, text[i] == 1);
      SetStrelkaSym(target, y, ValidDirection(static_cast<unsigned char>(text[i + 1])));
    }
  Renumber();
  return true;
}

// ---- the drawing list and the players ----

void TBaseHoneyShablon::AddHoneyArrows(TComExport& list, int left, int top) const {
  if (!HoneyStrelka.Show) return;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      const int d = GetHoneyStrelka(x, y);
      if (d == kNoHoneyStrelka) continue;
      const TPoint p = CellToCdrPoint(x - left, y - top);
      list.AddHoneyArrow(p.x, p.y, d, CellSize * Scale);
    }
}

void TBaseHoneyShablon::SetStrelkaPen(Canvas& c, int R) const {
  c.pen.color = ColorToTColor(HoneyStrelka.Color);
  c.pen.width = R == CellSize || CellSize == 0
                    ? HoneyStrelka.Width
                    : RoundHalfEven(static_cast<double>(R) * HoneyStrelka.Width / CellSize);
  c.pen.style = PenStyle::Solid;
  c.pen.mode = PenMode::Copy;
}

void TBaseHoneyShablon::DrawStrelkaLine(Canvas& c, int X, int Y, int R, int direction) {
  TPoint from, to;
  if (!StrelkaSegment(X, Y, R, static_cast<double>(R) * HoneyStrelka.Len / 100.0, 1, direction, from, to)) return;
  SetStrelkaPen(c, R);
  c.MoveTo(from.x, from.y);
  c.LineTo(to.x, to.y);
}

void TBaseHoneyShablon::CdrStrelkaLine(AutomationObject& obj, int X, int Y, int direction) {
  const int R = CorelSat(int64_t{Scale} * CellSize * 1000);
  const double len = static_cast<double>(int64_t{R} * HoneyStrelka.Len / 100);
  TPoint from, to;
  if (!StrelkaSegment(X, Y, R, len, -1, direction, from, to)) return;
  obj.Call("BeginDrawCurve", from.x, from.y);
  obj.Call("DrawCurveLineTo", to.x, to.y);
  obj.Call("EndDrawCurve");
  obj.Call("ApplyStyle", kHoneyStyleName);
}

void TBaseHoneyShablon::CscStrelkaLine(std::vector<std::string>& lines, int X, int Y, int direction) {
  const int R = CorelSat(int64_t{Scale} * CellSize * 1000);
  const double len = static_cast<double>(int64_t{R} * HoneyStrelka.Len / 100);
  TPoint from, to;
  if (!StrelkaSegment(X, Y, R, len, -1, direction, from, to)) return;
  lines.push_back(".BeginDrawCurve " + std::to_string(from.x) + ", " + std::to_string(from.y));
  lines.push_back(".DrawCurveLineTo " + std::to_string(to.x) + ", " + std::to_string(to.y));
  lines.push_back(".EndDrawCurve");
  lines.push_back(".ApplyStyle " + CscQuote(kHoneyStyleName));
}

void TBaseHoneyShablon::CdrDefineStyles(AutomationObject& obj) {
  TShablon::CdrDefineStyles(obj);
  obj.Call("CreateRectangle", 10000, 10000, 20000, 20000);
  obj.Call("SetOutlineWidth", CorelSat(int64_t{HoneyStrelka.Width} * Scale * 1000));
  CdrStoreColor(obj, HoneyStrelka.Color, Addishen.CmykAdaptation);
  obj.Call("SetOutlineColor");
  obj.Call("ApplyNoFill");
  obj.Call("SaveStyleProp", kHoneyStyleName, -1, -1);
  obj.Call("DeleteObject");
}

void TBaseHoneyShablon::CscDefineStyles(std::vector<std::string>& lines) {
  TShablon::CscDefineStyles(lines);
  lines.push_back(".CreateRectangle 10000, 10000, 20000, 20000");
  lines.push_back(".SetOutlineWidth " + std::to_string(CorelSat(int64_t{HoneyStrelka.Width} * Scale * 1000)));
  CscStoreColor(lines, HoneyStrelka.Color, Addishen.CmykAdaptation);
  lines.push_back(".SetOutlineColor");
  lines.push_back(".ApplyNoFill");
  lines.push_back(".SaveStyleProp " + CscQuote(kHoneyStyleName) + ", -1, -1");
  lines.push_back(".DeleteObject");
}

void TBaseHoneyShablon::DrawHoneyView(Canvas& c, const TFastDrawParameters& p, int S, double numberDivisor,
                                      bool checkMarks, const std::function<bool(int, int, TPoint&)>& corner,
                                      const std::function<void(Canvas&, int, int)>& shape) {
  using namespace kind_view;
  c.bkMode = BkMode::Transparent;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      TPoint at;
      if (!corner(x, y, at)) continue;
      c.brush = TBrush{CellFill(p, x, y, IsLetterCell(x, y), kButtonFace), BrushStyle::Solid};
      c.pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
      shape(c, at.x, at.y);
      if (!p.Detailed) continue;
      const int tx = at.x + S / 10 + 2, ty = at.y + S / 10 + 1;
      c.textAlign = TA_LEFT | TA_TOP;
      const int k = GetKeyWordIndex(x, y);
      if (k >= 0) {
        c.font = TFont{"Arial Cyr", -RoundHalfEven(S / 2.0), 0, 1, clWhite, 0};
        c.bkMode = BkMode::Opaque;
        c.bkColor = clSilver;
        c.TextOut(tx, ty, std::to_string(k));
        c.bkMode = BkMode::Transparent;
      }
      if (IsNumbered(x, y)) {
        c.font = TFont{"Arial Cyr", -RoundHalfEven(S / numberDivisor), 0, 1, clRed, 0};
        c.TextOut(tx, ty, std::to_string(GetCellNumber(x, y)));
      }
      if (!checkMarks) continue;
      const int marks = GetCheckMarks(x, y), mask = static_cast<uint16_t>(CheckMask);
      if (marks & 0x1E66 & mask) {
        c.brush = TBrush{clRed, BrushStyle::Solid};
        c.FillRect(TRect{at.x + S - 13, at.y + S - 13, at.x + S - 3, at.y + S - 3});
      }
      if (marks & 0x199 & mask) {
        c.brush = TBrush{kOlive, BrushStyle::Solid};
        c.FillRect(TRect{at.x + S - 13, at.y + S - 25, at.x + S - 3, at.y + S - 15});
      }
    }
  if (!p.Detailed) return;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      TPoint at;
      const int d = GetHoneyStrelka(x, y);
      if (d != kNoHoneyStrelka && corner(x, y, at)) DrawHoneyStrelki(c, at.x, at.y, S, d);
    }
}

// ---- style section ----

void TBaseHoneyShablon::ReadHoneyStyle(const IniFile& ini) {
  const char* s = kHoneySection;
  if (ini.ValueExists(s, "SHOW")) HoneyStrelka.Show = ini.ReadBool(s, "SHOW", true);
  if (ini.ValueExists(s, "WIDTH")) HoneyStrelka.Width = ini.ReadInteger(s, "WIDTH", 100);
  if (ini.ValueExists(s, "LEN")) HoneyStrelka.Len = static_cast<uint8_t>(ini.ReadInteger(s, "LEN", 25));
  if (ini.ValueExists(s, "COLOR")) HoneyStrelka.Color.Color = ini.ReadInteger(s, "COLOR", 0);
  if (ini.ValueExists(s, "COLOR_T")) HoneyStrelka.Color.Model = static_cast<uint8_t>(ini.ReadInteger(s, "COLOR_T", 0));
}

void TBaseHoneyShablon::WriteHoneyStyle(IniFile& ini) const {
  const char* s = kHoneySection;
  ini.WriteBool(s, "SHOW", HoneyStrelka.Show);
  ini.WriteInteger(s, "WIDTH", HoneyStrelka.Width);
  ini.WriteInteger(s, "LEN", HoneyStrelka.Len);
  ini.WriteInteger(s, "COLOR", HoneyStrelka.Color.Color);
  ini.WriteInteger(s, "COLOR_T", HoneyStrelka.Color.Model);
}

bool TBaseHoneyShablon::ReadStyle(const std::string& fileName) {
  return kind_view::ReadStyleWithSection(*this, fileName, [this](const IniFile& ini) { ReadHoneyStyle(ini); });
}

bool TBaseHoneyShablon::WriteStyle(const std::string& fileName) {
  return kind_view::WriteStyleWithSection(*this, fileName, [this](IniFile& ini) { WriteHoneyStyle(ini); });
}
