// The canvas player of template drawing-command lists and the canvas primitives.
#include "templates/CanvasPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "settings/Colors.h"
#include "settings/DrawHelpers.h"
#include "settings/TextUtils.h"
#include "templates/ComExport.h"
#include "templates/GraphCollection.h"
#include "templates/Shablon.h"
#include "templates/ShapeScript.h"

// Shapes parsed during one drawing: a script runs once per shape and box size, and a script file is
// read once, however many cells use it.
struct TShapeCache {
  using Key = std::tuple<int, int, int, int, int, int, int, int, std::string>;  // kind, shape, params, w, h, file
  std::map<std::pair<Key, int>, std::vector<TPoint>> shapes;                  // + unit
  std::map<std::string, std::optional<std::vector<std::string>>> files;
};

namespace {

// Positions computed from style-file numbers stay within +-2^30, so a canvas can still add a text or
// pen width to them without overflowing.
int OnCanvas(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30)); }

TShapeCache& CacheOf(std::shared_ptr<TShapeCache>& p) {
  if (!p) p = std::make_shared<TShapeCache>();
  return *p;
}

std::vector<TPoint> ToPoints(const std::vector<TShapePoint>& pts, int dx, int dy) {
  std::vector<TPoint> out;
  out.reserve(pts.size());
  for (const TShapePoint& p : pts) out.push_back(TPoint{p.x + dx, p.y + dy});
  return out;
}

const std::string& BackgroundName() {
  static const std::string name = "background";
  return name;
}

}  // namespace

// ---- positions ----

int TShablon::DrawMargin() const {
  return (WideAbris.Show && WideAbris.Width >= PenWidth) ? WideAbris.Width : PenWidth;
}

TPoint TShablon::CellToPoint(int x, int y) const {
  const int64_t s = Scale, w = CellSize, m2 = DrawMargin() / 2;
  return TPoint{SaturateInt32(s * (x * w + m2)), SaturateInt32(s * (y * w + m2))};
}

TPoint TShablon::CellToPointEx(int X, int Y, bool whole) const {
  const int m = DrawMargin();
  const int g = whole ? Scale * m : Scale * (m / 2);
  return TPoint{X / 1000 + g, SaturateInt32(-static_cast<int64_t>(Y) / 1000 + g)};
}

TPoint TShablon::CellToCdrPoint(int x, int y) const {
  const int64_t unit = static_cast<int64_t>(CellSize) * Scale * 1000;
  return TPoint{SaturateInt32(x * unit), SaturateInt32(-(y * unit))};
}

TPoint TShablon::ExportCellCorner(int x, int y, int left, int top) const { return CellToCdrPoint(x - left, y - top); }

int TShablon::GetDrawWidth() const {
  int left = 0, top = 0, right = 0, bottom = 0;
  GetUsedRect(left, top, right, bottom);
  return (right - left) * CellSize + DrawMargin();
}

int TShablon::GetDrawHeight() const {
  int left = 0, top = 0, right = 0, bottom = 0;
  GetUsedRect(left, top, right, bottom);
  int h = (bottom - top) * CellSize + DrawMargin();
  if (KeyWordTableDrawn()) h += 2 * CellSize;
  return h;
}

// ---- the player ----

void TShablon::ResetShapeCache() { shapeCache_.reset(); }

void TShablon::DrawToMetafile(TMetafile& mf) {
  ResetShapeCache();
  mf.SetSize(Scale * GetDrawWidth(), Scale * GetDrawHeight());
  {
    TMetafileCanvas canvas(mf);
    if (HasArrowStyle) BuildStrelkaPictures();
    TComExport list;
    MakeExportList(list);
    PlayExportList(canvas, list);
  }
  ResetShapeCache();
}

void TShablon::PlayExportList(Canvas& c, const TComExport& list) {
  for (int i = 0; i < list.Count(); ++i) PlayCommand(c, list, i);
}

void TShablon::PlayCommand(Canvas& c, const TComExport& list, int i) {
  const int kind = list.GetKind(i) & 0x7F;
  const int x1 = list.GetX1(i), y1 = list.GetY1(i), x2 = list.GetX2(i), y2 = list.GetY2(i);
  const TPoint p = CellToPointEx(x1, y1, false);
  switch (kind) {
    case ceCell: DrawCell(c, p.x, p.y, list.GetParam(i), list.GetFlag(i)); break;
    case ceCellVariant: DrawCellVariant(c, p.x, p.y, list.GetParam(i), list.GetFlag(i)); break;
    case ceCellAt: DrawCell(c, x1, y1, list.GetParam(i), list.GetFlag(i)); break;
    case ceCellBlock: DrawCellBlock(c, p.x, p.y, x2, y2, list.GetParam(i), list.GetFlag(i)); break;
    case ceJaponishCell: DrawZone(c, p.x, p.y, x2, y2, list.GetFlag(i), list.GetByte(i)); break;
    case ceNumber: DrawNumber(c, p.x, p.y, x2); break;
    case ceNumberAt: DrawNumber(c, x1, y1, x2); break;
    case ceKeyDigit: DrawKeyWordNumber(c, p.x, p.y, x2, y2); break;
    case ceKeyDigit2: DrawKeyWordNumber2(c, p.x, p.y, x2, y2); break;
    case ceKeyDigitAt: DrawKeyWordNumber(c, x1, y1, x2, y2); break;
    case ceOutline: DrawContour(c, x1, y1, x2, y2, list.GetData(i)); break;
    case ceWalls: DrawWalls(c, p.x, p.y, x2); break;
    case ceArrows: DrawStrelki(c, p.x, p.y, x2); break;
    case ceLine: {
      const TPoint q = CellToPointEx(x2, y2, false);
      DrawStyledLine(c, p.x, p.y, q.x, q.y, list.GetName(i));
      break;
    }
    case ceHoneyArrow: DrawHoneyStrelki(c, p.x, p.y, list.GetParam(i), x2); break;
    case ceBackground: DrawBackground(c, list.GetData(i)); break;
    case ceCellPicture: DrawPictureBlock(c, p.x, p.y, x2, y2, list.GetRect(i), list.GetParam(i)); break;
    case ceTurns: DrawTurnMarks(c, p.x, p.y, x2); break;
    default: break;  // crossword and progress commands, unknown kinds
  }
}

// ---- primitives ----

const TKletkaGraphics& TShablon::CellStyle(int style) const {
  switch (style) {
    case 1: return NotCharKletka;
    case 2: return KeyWordKletka;
    default: return CharKletka;
  }
}

void TShablon::SetCellPenAndBrush(Canvas& c, const TKletkaGraphics& g) const {
  c.pen.width = Scale * PenWidth;
  c.pen.color = ColorToTColor(g.PenColor);
  c.pen.style = PenStyle::Solid;
  c.pen.mode = PenMode::Copy;
  if (g.NoFill) {
    c.brush.style = BrushStyle::Clear;
  } else {
    c.brush.color = ColorToTColor(g.BrushColor);
    c.brush.style = BrushStyle::Solid;
  }
}

void TShablon::DrawContour(Canvas& c, int x, int y, int left, int top, const std::string& contour) {
  if (contour.empty()) return;
  c.pen.color = ColorToTColor(WideAbris.Color);
  c.pen.width = WideAbris.Width * Scale;
  c.pen.style = PenStyle::Solid;
  c.pen.mode = PenMode::Copy;
  const int s = static_cast<unsigned char>(contour[0]);
  int cx = x + ((s == 1 || s == 2) ? 1 : 0);
  int cy = y + ((s == 1 || s == 8) ? 1 : 0);
  TPoint at = CellToPoint(cx - left, cy - top);
  c.MoveTo(at.x, at.y);
  char prev = 0;
  for (size_t k = 1; k < contour.size(); ++k) {
    const char d = contour[k];
    if (prev != 0 && d != prev) {
      at = CellToPoint(cx - left, cy - top);
      c.LineTo(at.x, at.y);
    }
    switch (d) {
      case '6': ++cx; break;
      case '2': ++cy; break;
      case '4': --cx; break;
      case '8': --cy; break;
      default: break;
    }
    prev = d;
  }
  at = CellToPoint(cx - left, cy - top);
  c.LineTo(at.x, at.y);
}

void TShablon::DrawCell(Canvas& c, int px, int py, int style, bool flag) {
  DrawCellBlock(c, px, py, 1, 1, style, flag);
}

void TShablon::DrawCellBlock(Canvas& c, int px, int py, int columns, int rows, int style, bool flag) {
  DrawKletka(c, px, py, columns, rows, CellStyle(style), flag);
}

void TShablon::DrawKletka(Canvas& c, int px, int py, int columns, int rows, const TKletkaGraphics& g, bool flag) {
  (void)flag;
  if (g.NoPaint) return;
  const int w = columns * GetCellWidth(), h = rows * GetCellHeight();
  SetCellPenAndBrush(c, g);
  const TKletkaForm& f = g.Form;
  switch (f.ImportType) {
    case 1:
      DrawPicture(c, f.File1, true, TRect{px, py, px + w, py + h});
      return;
    case 2:
      DrawScriptKletka(c, px, py, w, h, g);
      return;
    case 0:
      break;
    default:
      return;
  }
  switch (f.Shape) {
    case 0:
      if (f.Param1 == f.Param2 && f.Param1 == f.Param3 && f.Param1 == f.Param4) {
        const int r = RoundHalfEven(static_cast<double>(w) * f.Param1 / 100.0);
        c.RoundRect(px, py, px + w, py + h, r, r);
      } else {
        DrawBuiltInKletka(c, px, py, w, h, g);
      }
      break;
    case 1:
      c.Ellipse(px, py, px + w, py + h);
      break;
    case 2:
      c.Polygon({{px, py + h}, {px + w / 2, py}, {px + w, py + h}, {px, py + h}});
      break;
    case 3:
      c.Polygon({{px + w / 2, py},
                 {px + w, py + h / 4},
                 {px + w, py + h / 4 + h / 2},
                 {px + w / 2, py + h},
                 {px, py + h / 4 + h / 2},
                 {px, py + h / 4},
                 {px + w / 2, py}});
      break;
    case 4: {
      const int a = RoundHalfEven(w / 2.4142135623730950488 / 1.4142135623730950488);
      const int b = RoundHalfEven(h / 2.4142135623730950488 / 1.4142135623730950488);
      c.Polygon({{px + a, py},
                 {px + w - a, py},
                 {px + w, py + b},
                 {px + w, py + h - b},
                 {px + w - a, py + h},
                 {px + a, py + h},
                 {px, py + h - b},
                 {px, py + b},
                 {px + a, py}});
      break;
    }
    default:
      DrawBuiltInKletka(c, px, py, w, h, g);
      break;
  }
}

void TShablon::DrawBuiltInKletka(Canvas& c, int px, int py, int w, int h, const TKletkaGraphics& g) {
  const TKletkaForm& f = g.Form;
  const int unit = GetCellWidth();
  TShapeCache& cache = CacheOf(shapeCache_);
  const auto key = std::make_pair(
      TShapeCache::Key{0, f.Shape, f.Param1, f.Param2, f.Param3, f.Param4, w, h, std::string()}, unit);
  auto it = cache.shapes.find(key);
  if (it == cache.shapes.end()) {
    std::vector<std::string> lines;
    MakeShapeScript(f, lines);
    std::vector<TShapePoint> pts;
    std::string errors;
    ParseShapeScript(lines, unit, 0, 0, w, h, pts, errors);
    it = cache.shapes.emplace(key, ToPoints(pts, 0, 0)).first;
  }
  std::vector<TPoint> pts = it->second;
  for (TPoint& p : pts) p = TPoint{OnCanvas(int64_t{p.x} + px), OnCanvas(int64_t{p.y} + py)};
  DrawKletkaPolygon(c, g, pts);
}

void TShablon::DrawScriptKletka(Canvas& c, int px, int py, int w, int h, const TKletkaGraphics& g) {
  const std::string& file = g.Form.ScriptFile;
  if (file.empty()) return;
  TShapeCache& cache = CacheOf(shapeCache_);
  auto fit = cache.files.find(file);
  if (fit == cache.files.end()) {
    fit = cache.files.emplace(file, ReadShapeScriptFile(file)).first;
  }
  if (!fit->second) return;
  const int unit = GetCellWidth();
  const auto key = std::make_pair(TShapeCache::Key{2, 0, 0, 0, 0, 0, w, h, file}, unit);
  auto it = cache.shapes.find(key);
  if (it == cache.shapes.end()) {
    std::vector<TShapePoint> pts;
    std::string errors;
    ParseShapeScript(*fit->second, unit, 0, 0, w, h, pts, errors);
    it = cache.shapes.emplace(key, ToPoints(pts, 0, 0)).first;
  }
  std::vector<TPoint> pts = it->second;
  for (TPoint& p : pts) p = TPoint{OnCanvas(int64_t{p.x} + px), OnCanvas(int64_t{p.y} + py)};
  DrawKletkaPolygon(c, g, pts);
}

void TShablon::DrawKletkaPolygon(Canvas& c, const TKletkaGraphics& g, const std::vector<TPoint>& points) {
  if (g.NoPaint || points.size() < 2) return;
  SetCellPenAndBrush(c, g);
  c.Polygon(points);
}

void TShablon::DrawCellVariant(Canvas& c, int px, int py, int style, bool flag) {
  (void)flag;
  const TKletkaGraphics& g = CellStyle(style);
  if (g.NoPaint) return;
  SetCellPenAndBrush(c, g);
  const int w = GetCellWidth(), h = GetCellHeight();
  switch (g.Form.Shape) {
    case 0:
      c.Polygon({{px, py + h / 2}, {px + w / 2, py}, {px + w, py + h / 2}, {px + w / 2, py + h}});
      break;
    case 1: {
      const int r = RoundHalfEven((w / 2) / 1.4142135623730950488);
      c.Ellipse(px + w / 2 - r, py + h / 2 - r, px + w / 2 + r, py + h / 2 + r);
      break;
    }
    case 2:
      c.Polygon({{px + w / 4, py + h / 2 + h / 4}, {px + w / 2, py}, {px + w, py + h / 2}});
      break;
    case 3: {
      const int e = w / 8;
      c.Polygon({{px + w / 4, py + h / 4},
                 {px + w / 2 + e, py + h / 8},
                 {px + w - e, py + h / 2 - h / 8},
                 {px + w - w / 4, py + h - h / 4},
                 {px + w / 2 - e, py + h - h / 8},
                 {px + e, py + h / 2 + h / 8}});
      break;
    }
    case 4: {
      const int k = w / 7;
      c.Polygon({{px + k, py + h / 2 - k},
                 {px + w / 2 - k, py + k},
                 {px + w / 2 + k, py + k},
                 {px + w - k, py + h / 2 - k},
                 {px + w - k, py + k + h / 2},
                 {px + w / 2 + k, py + h - k},
                 {px + w / 2 - k, py + h - k},
                 {px + k, py + k + h / 2}});
      break;
    }
    default:
      break;
  }
}

void TShablon::DrawStyledLine(Canvas& c, int x1, int y1, int x2, int y2, const std::string& style) {
  if (style == "CHAR_POLE") {
    c.pen.color = ColorToTColor(CharKletka.PenColor);
    c.pen.width = Scale * PenWidth;
    c.pen.style = PenStyle::Solid;
  }
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

void TShablon::DrawCodedPolyline(Canvas& c, const std::string& points, const std::string& style,
                                 const TColorRec& color, int penWidth) {
  c.pen.color = ColorToTColor(color);
  c.pen.width = penWidth;
  c.pen.style = PenStyle::Solid;
  const std::vector<TPoint> pts = UnpackPoints(points);
  for (size_t k = 1; k < pts.size(); ++k) {
    const TPoint a = CellToPointEx(pts[k - 1].x, pts[k - 1].y, false);
    const TPoint b = CellToPointEx(pts[k].x, pts[k].y, false);
    DrawStyledLine(c, a.x, a.y, b.x, b.y, style);
  }
}

void TShablon::DrawDigitText(Canvas& c, int px, int py, int number, const TDigitGraphics& d) {
  if (d.Hidden) return;
  c.font.color = ColorToTColor(d.FontColor);
  c.font.style = ((d.Style & 1) ? fsBold : 0u) | ((d.Style & 2) ? fsItalic : 0u);
  c.font.height = RoundHalfEven(d.FontSize * 3.58 * Scale);
  c.font.name = d.FontName;
  c.font.charset = 1;
  c.font.escapement = 0;
  c.brush.style = BrushStyle::Clear;
  c.bkMode = BkMode::Transparent;
  const std::string t = std::to_string(number);
  const int tw = c.TextWidth(t);
  const int asc = c.TextMetrics().ascent;
  // The insets come from style files: 64-bit sums keep any value from overflowing.
  const int64_t cw = GetCellWidth(), ch = GetCellHeight(), dx = int64_t{Scale} * d.DX, dy = int64_t{Scale} * d.DY;
  int64_t x = px + dx;
  if (d.AlignX == 1) x = px + cw - tw - dx;
  else if (d.AlignX == 2) x = px + (cw - tw) / 2;
  int64_t y = py + asc + dy;
  if (d.AlignY == 1) y = py + ch - dy;
  else if (d.AlignY == 2) y = py + (ch + asc) / 2;
  c.textAlign = TA_LEFT | TA_BASELINE;
  c.TextOut(OnCanvas(x), OnCanvas(y), t);
}

void TShablon::DrawNumber(Canvas& c, int px, int py, int number) { DrawDigitText(c, px, py, number, Digits); }

void TShablon::DrawKeyWordNumber(Canvas& c, int px, int py, int column, int row) {
  const int i = GetKeyWordIndex(column, row);
  if (i < 0 || KeyWordKletka.NoPaint) return;
  DrawCell(c, px, py, 2, false);
  DrawDigitText(c, px, py, i, KeyWordDigits);
}

void TShablon::DrawKeyWordNumber2(Canvas& c, int px, int py, int column, int row) {
  const int i = GetKeyWordIndex(column, row);
  if (i < 0 || KeyWordKletka.NoPaint) return;
  DrawCellVariant(c, px, py, 2, false);
  DrawDigitText(c, px, py, i, KeyWordDigits);
}

void TShablon::DrawWalls(Canvas& c, int px, int py, int walls) {
  if ((walls & 15) == 0) return;
  c.brush.color = ColorToTColor(StenkaColor);
  c.brush.style = BrushStyle::Solid;
  c.pen.style = PenStyle::Clear;
  // The wall factor comes from a style file: 64-bit sums keep any factor from overflowing.
  const int64_t t = int64_t{RoundHalfEven(PenWidth * static_cast<double>(StenkaScale))} * Scale;
  const int64_t s = int64_t{CellSize} * Scale, x = px, y = py;
  const int r = OnCanvas(t);
  auto bar = [&](int64_t l, int64_t tp, int64_t rt, int64_t b) {
    c.RoundRect(OnCanvas(l), OnCanvas(tp), OnCanvas(rt), OnCanvas(b), r, r);
  };
  if (walls & 8) bar(x - t, y - t, x + t, y + s + t);
  if (walls & 2) bar(x + s - t, y - t, x + s + t, y + s + t);
  if (walls & 4) bar(x - t, y - t, x + s + t, y + t);
  if (walls & 1) bar(x - t, y + s - t, x + s + t, y + s + t);
}

void TShablon::DrawBackground(Canvas& c, const std::string& name) {
  const TRect whole{0, 0, Scale * GetDrawWidth(), Scale * GetDrawHeight()};
  if (name == BackgroundName() && Pictures) {
    const int i = Pictures->IndexOfName(name);
    if (i >= 0 && Pictures->GetGraphic(i)) {
      DrawGraphicFit(c, *Pictures->GetGraphic(i), whole, true);
      return;
    }
  }
  DrawPictureFile(c, name, whole, true);
}

void TShablon::DrawPicture(Canvas& c, const std::string& name, bool centred, const TRect& r) {
  if (name.empty()) return;
  if (Pictures) {
    const int i = Pictures->IndexOfName(name);
    if (i >= 0 && Pictures->GetGraphic(i)) {
      DrawGraphicFit(c, *Pictures->GetGraphic(i), r, centred);
      return;
    }
  }
  DrawPictureFile(c, name, r, centred);
}

void TShablon::DrawPictureBlock(Canvas& c, int px, int py, int columns, int rows, const TRect& cells, int style) {
  const int cw = GetCellWidth(), ch = GetCellHeight();
  const int w = cw * (cells.right - cells.left + 1), h = ch * (cells.bottom - cells.top + 1);
  if (w <= 0 || h <= 0) return;
  TMetafile mf(w, h);
  {
    TMetafileCanvas mc(mf);
    mc.SetClipRect(TRect{0, 0, w, h});
    DrawCellBlock(mc, -cells.left * cw, -cells.top * ch, columns, rows, style, false);
  }
  mf.Play(c, px, py);
}

// ---- fitting a drawing into a box ----

void MakeScaledMetafile(TShablon& shablon, TMetafile& out, int width, int height) {
  out.Clear();
  if (width <= 0 || height <= 0) return;
  TMetafile mf;
  shablon.DrawToMetafile(mf);
  FitMetafile(mf, out, width, height);
}

void FitMetafile(const TMetafile& mf, TMetafile& out, int width, int height) {
  out.Clear();
  if (width <= 0 || height <= 0) return;
  const int w = mf.Width(), h = mf.Height();
  if (w <= 0 || h <= 0) return;
  const double q = std::max(static_cast<double>(h) / height, static_cast<double>(w) / width);
  const int ow = RoundHalfEven(w / q), oh = RoundHalfEven(h / q);
  if (ow <= 0 || oh <= 0) return;
  out.SetSize(ow, oh);
  TMetafileCanvas oc(out);
  mf.Play(oc, TRect{0, 0, ow, oh});
}
