// The circular template: ring geometry, the two spiral word families, numbers, region text, the
// zigzag contours and the disc drawn in the three players, the editor view and section CIRCLE.
#include "templates/CircleShablon.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "settings/DrawHelpers.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/CorelCalls.h"
#include "templates/CorelOutput.h"
#include "templates/FastDraw.h"
#include "templates/KindView.h"

namespace {
constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr const char* kSection = "CIRCLE";
std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }
}  // namespace

TCircleShablon::TCircleShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, false, false);
}

// ---- geometry ----

int TCircleShablon::RingRadius(int n) const {
  const double q = 1.0 - SpeedOfChangeRadius / 100.0;
  float r = static_cast<float>(BaseRadius);
  for (int i = 0; i < n + 2; ++i) r = static_cast<float>(r * q);
  return RoundHalfEven(r);
}

float TCircleShablon::CellAngle(int x, int y) const {
  const long double w = Width();
  return static_cast<float>(kPi / 2 - 2 * kPi * x / w + kPi * y / w);
}

int TCircleShablon::DiscSize() const { return 2 * RingRadius(-1) + DrawMargin(); }

TPoint TCircleShablon::GetCentre() const { return TPoint{DiscSize() / 2, DiscSize() / 2}; }

std::array<TPoint, 5> TCircleShablon::GetCellPolygon(int x, int y, double factor) const {
  const int half = DiscSize() / 2;
  const int cx = RoundHalfEven(factor * half), cy = cx;
  auto at = [&](float t, int radius) {
    const float r = static_cast<float>(factor * radius);
    return TPoint{RoundHalfEven(std::cos(t) * r) + cx, cy - RoundHalfEven(std::sin(t) * r)};
  };
  return {at(CellAngle(x, y + 1), RingRadius(y)), at(CellAngle(x, y), RingRadius(y - 1)),
          at(CellAngle(x + 1, y + 1), RingRadius(y)), at(CellAngle(x, y), RingRadius(y + 1)),
          at(CellAngle(x, y), RingRadius(y))};
}

TPoint TCircleShablon::NumberAnchor(int x, int y, double factor) const {
  const double t = CellAngle(x, y), r = (RingRadius(0) + RingRadius(-1)) / 2.0;
  const int c = DiscSize() / 2;
  return TPoint{RoundHalfEven((std::cos(t) * r + c) * factor), RoundHalfEven(factor * (c - std::sin(t) * r))};
}

// ---- cells, words, numbers ----

void TCircleShablon::ResetCells() {
  SetWidth(Width() / 2 * 2);
  // Plain setters: the pattern is fixed, mirror writes would break it.
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      const bool hole = (x & 1) && (CombineBegin ? (y & 1) == 0 : (y & 1) == 1);
      SetLetterCell(x, y, !hole);
    }
}

void TCircleShablon::GetWordsAt(int x, int y, TShablonWords& list) const {
  list.Clear();
  const int W = Width(), H = Height();
  if (!InGrid(x, y)) return;
  if ((x & 1) == 0) AddWordEntry(list, x, 0, H, std::string(static_cast<size_t>(H - 1), '2'));
  const bool sameParity = (x & 1) == (y & 1);
  if (CombineBegin ? sameParity : !sameParity) {
    // The non-negative remainder: with more rings than sectors x + W - y can be negative.
    const int start = ((x + W - y) % W + W) % W;
    AddWordEntry(list, start, 0, H, std::string(static_cast<size_t>(H - 1), '3'));
  }
}

void TCircleShablon::Renumber() {
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) SetNumbered(x, y, false);
  for (int x = 0; x < Width(); ++x) {
    if (!CombineBegin) SetNumber(x, 0, x + 1);
    else if ((x & 1) == 0) SetNumber(x, 0, x / 2 + 1);
  }
}

void TCircleShablon::MarkInnerCells() {
  const int H = Height();
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < H; ++y) SetInnerCell(x, y, true);
  for (int x = 1; x < Width(); x += 2) {
    if (CombineBegin) {
      SetInnerCell(x, 0, false);
      if (H & 1) SetInnerCell(x, H - 1, false);
    } else if ((H & 1) == 0) {
      SetInnerCell(x, H - 1, false);
    }
  }
}

void TCircleShablon::GetUsedRect(int& left, int& top, int& right, int& bottom) const {
  left = 0;
  top = 0;
  right = Width();
  bottom = Height();
}

void TCircleShablon::ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) {
  (void)x1, (void)y1, (void)x2, (void)y2, (void)dx, (void)dy;
}

void TCircleShablon::MakeFragmentExportList(TComExport& list, const TCoord& path) {
  (void)path;
  list.Clear();
}

// ---- region text ----

std::string TCircleShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  std::string s = RegionHeader(x1, y1, x2, y2);
  s += CombineBegin ? std::string("\1\0\0\0", 4) : std::string(4, '\0');
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) s.push_back(IsLetterCell(x, y) ? '\1' : '\2');
  return s;
}

bool TCircleShablon::ParseRegion(std::string_view text, int x, int y) {
  if (text.size() <= 6) {
    ShowError(Cp("Неверный формат шаблона!"));
    return false;
  }
  RegionFrame f;
  if (!ReadRegionFrame(text, {Kind()}, 4, 1, f)) return false;
  CombineBegin = text[3] == 1 ? 1 : 0;
  ReadLetterBlock(text, f, x, y, true);
  return true;
}

// ---- contours: triples of column, row and corner ----

void TCircleShablon::TraceContour(bool outlineOnly, std::vector<std::string>& out) const {
  out.clear();
  const int W = Width(), H = Height();
  // Rows outside the grid (one or two rings) have no corners to visit.
  auto add = [&](std::string& s, int x, int y, int corner) {
    if (y < 0 || y >= H) return;
    s += static_cast<char>(x);
    s += static_cast<char>(y);
    s += static_cast<char>(corner);
  };
  std::string outer, inner;
  for (int s = 0; s < W; ++s) {
    if (!CombineBegin) {
      add(outer, s, 1, 2);
      add(outer, s, 0, 2);
    } else if (s & 1) {
      add(outer, s, 1, 2);
    } else {
      add(outer, s, 2, 2);
      add(outer, s, 1, 2);
      add(outer, s, 0, 2);
    }
    if ((CombineBegin && (H & 1) == 0) || (!CombineBegin && (H & 1))) {
      add(inner, s, H - 1, 4);
      add(inner, s, H - 2, 4);
    } else if (s & 1) {
      add(inner, s, H - 2, 4);
    } else {
      add(inner, s, H - 1, 4);
      add(inner, s, H - 2, 4);
      add(inner, s, H - 3, 4);
    }
  }
  for (std::string* c : {&outer, &inner})
    if (!c->empty()) out.push_back(*c);
  if (outlineOnly) return;
  for (int y = CombineBegin ? 2 : 1; y <= H - 2; ++y)
    for (int x = 0; x < W; ++x) {
      if (IsLetterCell(x, y)) continue;
      std::string hole;
      for (int corner = 1; corner <= 4; ++corner) add(hole, x, y, corner);
      out.push_back(hole);
    }
}

std::vector<TPoint> TCircleShablon::ContourPoints(int x, int y, const std::string& text, double factor) const {
  std::vector<TPoint> pts;
  if (text.empty()) return pts;
  auto corner = [&](int cx, int cy, int k) {
    if (k >= 1 && k <= 4) pts.push_back(GetCellPolygon(cx, cy, factor)[static_cast<size_t>(k - 1)]);
  };
  corner(x, y, static_cast<unsigned char>(text[0]));
  for (size_t i = 1; i + 3 <= text.size(); i += 3)
    corner(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]),
           static_cast<unsigned char>(text[i + 2]));
  return pts;
}

// ---- the drawing list: cells carry their column and row ----

void TCircleShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  (void)left, (void)top;
  if (!InGrid(x, y)) return;
  if (IsLetterCell(x, y)) {
    if (!KeyWordKletka.NoPaint && GetKeyWordIndex(x, y) >= 0)
      list.AddKeyDigitAt(x, y, x, y);
    else
      list.AddCellAt(x, y, 0, false);
    if (IsNumbered(x, y)) list.AddNumberAt(x, y, GetCellNumber(x, y));
  } else if (NotCharKletka.ShowOutside || IsInnerCell(x, y)) {
    list.AddCellAt(x, y, 1, false);
  }
}

// ---- canvas primitives ----

void TCircleShablon::DrawContour(Canvas& c, int x, int y, int left, int top, const std::string& contour) {
  (void)left, (void)top;
  const std::vector<TPoint> pts = ContourPoints(x, y, contour, Scale);
  if (pts.empty()) return;
  c.pen = TPen{ColorToTColor(WideAbris.Color), Scale * WideAbris.Width, PenStyle::Solid, PenMode::Copy};
  c.MoveTo(pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) c.LineTo(pts[i].x, pts[i].y);
  c.LineTo(pts[0].x, pts[0].y);
}

void TCircleShablon::DrawCell(Canvas& c, int px, int py, int style, bool flag) {
  (void)flag;
  const TKletkaGraphics& g = CellStyle(style);
  if (g.NoPaint) return;
  c.pen = TPen{ColorToTColor(g.PenColor), Scale * PenWidth, PenStyle::Solid, PenMode::Copy};
  c.brush = g.NoFill ? TBrush{c.brush.color, BrushStyle::Clear} : TBrush{ColorToTColor(g.BrushColor), BrushStyle::Solid};
  const auto poly = GetCellPolygon(px, py, Scale);
  c.Polygon({poly[0], poly[1], poly[2], poly[3]});
}

void TCircleShablon::DrawNumber(Canvas& c, int px, int py, int number) {
  (void)number;  // the cell's own number is drawn
  const TDigitGraphics& d = Digits;
  if (d.Hidden) return;
  c.font.color = ColorToTColor(d.FontColor);
  c.font.style = ((d.Style & 1) ? fsBold : 0u) | ((d.Style & 2) ? fsItalic : 0u);
  c.font.height = RoundHalfEven(d.FontSize * 3.58 * Scale);
  c.font.name = d.FontName;
  c.font.charset = 0;
  c.font.escapement = 0;
  c.brush.style = BrushStyle::Clear;
  c.bkMode = BkMode::Transparent;
  c.textAlign = TA_LEFT | TA_TOP;
  const std::string t = std::to_string(GetCellNumber(px, py));
  const TPoint a = NumberAnchor(px, py, Scale);
  c.TextOut(a.x - c.TextWidth(t) / 2, a.y - c.TextHeight(t) / 2, t);
}

// A key-word cell of the disc: its cell in the key-word style and its number at the number's place.
void TCircleShablon::DrawKeyWordNumber(Canvas& c, int px, int py, int column, int row) {
  if (!IsDiscCell(px, py, column, row)) {
    TShablon::DrawKeyWordNumber(c, px, py, column, row);
    return;
  }
  const int i = GetKeyWordIndex(column, row);
  if (i < 0 || KeyWordKletka.NoPaint) return;
  DrawCell(c, column, row, 2, false);
  const TPoint a = GetCellPolygon(column, row, Scale)[4];
  DrawDigitText(c, a.x - GetCellWidth() / 2, a.y - GetCellHeight() / 2, i, KeyWordDigits);
}

// ---- automation and script twins ----

std::vector<TPoint> TCircleShablon::CdrCellCorners(int x, int y) const {
  const auto poly = GetCellPolygon(x, y, Scale);
  std::vector<TPoint> pts;
  for (int k = 0; k < 4; ++k) pts.push_back(TPoint{CorelSat(int64_t{poly[k].x} * 1000), CorelSat(int64_t{poly[k].y} * -1000)});
  return pts;
}

namespace {
TCorelCalls ContourCalls(std::vector<TPoint> pts) {
  TCorelCalls k;
  if (pts.empty()) return k;
  for (TPoint& p : pts) p.y = -p.y;
  pts.push_back(pts[0]);
  AddCurve(k, pts, true, "WIDE_ABRIS");
  return k;
}
}  // namespace

void TCircleShablon::CdrDrawContour(AutomationObject& obj, int startColumn, int startRow, int originColumn,
                                    int originRow, const std::string& text) {
  (void)originColumn, (void)originRow;
  PlayCorelCalls(obj, ContourCalls(ContourPoints(startColumn, startRow, text, Scale * 1000.0)));
}

void TCircleShablon::CscDrawContour(std::vector<std::string>& lines, int startColumn, int startRow,
                                    int originColumn, int originRow, const std::string& text) {
  (void)originColumn, (void)originRow;
  WriteCorelCalls(lines, ContourCalls(ContourPoints(startColumn, startRow, text, Scale * 1000.0)));
}

void TCircleShablon::CdrDrawCell(AutomationObject& obj, int X, int Y, int cls, bool flag) {
  (void)flag;
  if (CdrCellGraphics(cls).NoPaint) return;
  TCorelCalls k;
  AddCurve(k, CdrCellCorners(X, Y), true, CdrCellStyleName(cls));
  PlayCorelCalls(obj, k);
}

void TCircleShablon::CscDrawCell(std::vector<std::string>& lines, int X, int Y, int cls, bool flag) {
  (void)flag;
  if (CdrCellGraphics(cls).NoPaint) return;
  TCorelCalls k;
  AddCurve(k, CdrCellCorners(X, Y), true, CdrCellStyleName(cls));
  WriteCorelCalls(lines, k);
}

void TCircleShablon::CdrDrawNumber(AutomationObject& obj, int X, int Y, int number) {
  (void)number;
  if (Digits.Hidden) return;
  const TPoint a = NumberAnchor(X, Y, Scale);
  const int px = CorelSat(int64_t{a.x} * 1000), py = CorelSat(int64_t{a.y} * -1000);
  obj.Call("CreateArtisticText", std::to_string(GetCellNumber(X, Y)), px, py);
  obj.Call("ApplyStyle", "DIGITS");
  std::vector<OleVariant> wh{0, 0};
  obj.Invoke("GetSize", wh);
  obj.Call("SetPosition", px - VariantToInt(wh[0]) / 2, py + VariantToInt(wh[1]) / 2);
}

void TCircleShablon::CscDrawNumber(std::vector<std::string>& lines, int X, int Y, int number) {
  (void)number;
  if (Digits.Hidden) return;
  const TPoint a = NumberAnchor(X, Y, Scale);
  const std::string px = std::to_string(CorelSat(int64_t{a.x} * 1000)), py = std::to_string(CorelSat(int64_t{a.y} * -1000));
  lines.push_back(".CreateArtisticText " + CscQuote(std::to_string(GetCellNumber(X, Y))) + ", " + px + ", " + py);
  lines.push_back(".ApplyStyle \"DIGITS\"");
  lines.push_back(".GetSize XW&, YH&");
  lines.push_back(".SetPosition " + px + "-XW&/2, " + py + "+YH&/2");
}

void TCircleShablon::CdrDrawKeyWordNumber(AutomationObject& obj, int X, int Y, int column, int row) {
  if (!IsDiscCell(X, Y, column, row)) {
    TShablon::CdrDrawKeyWordNumber(obj, X, Y, column, row);
    return;
  }
  const int n = GetKeyWordIndex(column, row);
  if (n < 0 || KeyWordKletka.NoPaint) return;
  CdrDrawCell(obj, column, row, 2, false);
  const TPoint a = GetCellPolygon(column, row, Scale)[4];
  CdrDrawDigitText(obj, CorelSat((int64_t{a.x} - GetCellWidth() / 2) * 1000),
                   CorelSat((int64_t{a.y} - GetCellHeight() / 2) * -1000), n, KeyWordDigits, "KEY_WORD_DIGITS");
}

void TCircleShablon::CscDrawKeyWordNumber(std::vector<std::string>& lines, int X, int Y, int column, int row) {
  if (!IsDiscCell(X, Y, column, row)) {
    TShablon::CscDrawKeyWordNumber(lines, X, Y, column, row);
    return;
  }
  const int n = GetKeyWordIndex(column, row);
  if (n < 0 || KeyWordKletka.NoPaint) return;
  CscDrawCell(lines, column, row, 2, false);
  const TPoint a = GetCellPolygon(column, row, Scale)[4];
  CscDrawDigitText(lines, CorelSat((int64_t{a.x} - GetCellWidth() / 2) * 1000),
                   CorelSat((int64_t{a.y} - GetCellHeight() / 2) * -1000), n, KeyWordDigits, "KEY_WORD_DIGITS");
}

// ---- editor view: a third of the editor's zoom scales the disc ----

namespace {
double ViewFactor(const TFastDrawParameters& p, int baseRadius) {
  return baseRadius > 0 ? p.Zoom * 15.0 / baseRadius : 0.0;
}
}  // namespace

void TCircleShablon::GetVisibleCells(int widthPx, int heightPx, const TFastDrawParameters& p, int& columns,
                                     int& rows) const {
  const double span = DiscSize() * ViewFactor(p, BaseRadius);
  if (span <= 0) {
    columns = rows = 0;
    return;
  }
  columns = static_cast<int>(std::trunc(widthPx / span * Width())) + 1;
  rows = static_cast<int>(std::trunc(heightPx / span * Height())) + 1;
}

void TCircleShablon::PointToCell(int px, int py, const TFastDrawParameters& p, int& column, int& row) const {
  column = row = -1;
  const double f = ViewFactor(p, BaseRadius);
  if (f <= 0) return;
  const int D = DiscSize();
  const TPoint at{px + RoundHalfEven(D * p.FirstCol * f / Width()), py + RoundHalfEven(D * p.FirstRow * f / Height())};
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      const auto poly = GetCellPolygon(x, y, f);
      bool inside = true;
      for (int k = 0; k < 4 && inside; ++k) inside = SameSideOfLine(at, poly[4], poly[k], poly[(k + 1) % 4]);
      if (inside) {
        column = x;
        row = y;
        return;
      }
    }
}

void TCircleShablon::FastDraw(const TFastDrawParameters& p, QImage& bitmap) {
  using namespace kind_view;
  const double f = ViewFactor(p, BaseRadius);
  const int D = DiscSize();
  const int ox = f > 0 ? RoundHalfEven(D * p.FirstCol * f / Width()) : 0;
  const int oy = f > 0 ? RoundHalfEven(D * p.FirstRow * f / Height()) : 0;
  TMetafile mf(bitmap.width(), bitmap.height());
  if (f > 0) {
    TMetafileCanvas c(mf);
    for (int x = 0; x < Width(); ++x)
      for (int y = 0; y < Height(); ++y) {
        const bool letter = IsLetterCell(x, y);
        const bool filled = letter || InSelection(p, x, y);
        c.brush = TBrush{CellFill(p, x, y, letter, clWhite), filled ? BrushStyle::Solid : BrushStyle::Clear};
        c.pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
        const auto poly = GetCellPolygon(x, y, f);
        c.Polygon({poly[0], poly[1], poly[2], poly[3]});
      }
    if (p.Detailed) {
      c.font = TFont{ViewFontName, -RoundHalfEven(RoundHalfEven(p.Zoom * 0.3) * 96 / 72.0), 0, 1, clRed, 0};
      c.bkMode = BkMode::Transparent;
      c.textAlign = TA_LEFT | TA_TOP;
      for (int x = 0; x < Width(); ++x) {
        if (!IsNumbered(x, 0)) continue;
        const std::string t = std::to_string(GetCellNumber(x, 0));
        const TPoint a = NumberAnchor(x, 0, f);
        c.TextOut(a.x - c.TextWidth(t) / 2, a.y - c.TextHeight(t) / 2, t);
      }
    }
  }
  PaintViewBackground(*this, p, bitmap,
                      TRect{-ox, -oy, f > 0 ? RoundHalfEven(D * (Width() - p.FirstCol) * f / Width()) : 0,
                            f > 0 ? RoundHalfEven(D * (Height() - p.FirstRow) * f / Height()) : 0});
  QtCanvas out(&bitmap);
  mf.Play(out, -ox, -oy);
}

// ---- style section ----

void TCircleShablon::ReadCircleSection(const IniFile& ini) {
  const char* s = kSection;
  // A radius below 1 or a shrink of 100 % or more leaves no disc to draw (and the view divides by it).
  if (ini.ValueExists(s, "BASE_RADIUS")) BaseRadius = std::max<int32_t>(1, ini.ReadInteger(s, "BASE_RADIUS", 1500));
  if (ini.ValueExists(s, "SPEED_OF_CHANGE_RADIUS"))
    SpeedOfChangeRadius = static_cast<uint8_t>(std::clamp<int32_t>(ini.ReadInteger(s, "SPEED_OF_CHANGE_RADIUS", 10), 0, 99));
  if (ini.ValueExists(s, "NOT_USE_CURVE")) NotUseCurve = ini.ReadBool(s, "NOT_USE_CURVE", true) ? 1 : 0;
  if (ini.ValueExists(s, "AUTO_DECREASE_CHARS")) AutoDecreaseChars = ini.ReadBool(s, "AUTO_DECREASE_CHARS", true) ? 1 : 0;
}

void TCircleShablon::WriteCircleSection(IniFile& ini) const {
  const char* s = kSection;
  ini.WriteInteger(s, "BASE_RADIUS", BaseRadius);
  ini.WriteInteger(s, "SPEED_OF_CHANGE_RADIUS", SpeedOfChangeRadius);
  ini.WriteBool(s, "NOT_USE_CURVE", NotUseCurve != 0);
  ini.WriteBool(s, "AUTO_DECREASE_CHARS", AutoDecreaseChars != 0);
}

bool TCircleShablon::ReadStyle(const std::string& fileName) {
  return kind_view::ReadStyleWithSection(*this, fileName, [this](const IniFile& ini) { ReadCircleSection(ini); });
}

bool TCircleShablon::WriteStyle(const std::string& fileName) {
  return kind_view::WriteStyleWithSection(*this, fileName, [this](IniFile& ini) { WriteCircleSection(ini); });
}
