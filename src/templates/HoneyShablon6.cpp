// The six-neighbour honeycomb: hexagon geometry, its drawing in the three players, the editor view and
// the block operations that keep the row parity.
#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/FastDraw.h"
#include "templates/HoneyShablon.h"
#include "templates/KindView.h"

namespace {

constexpr double kSqrt3 = 1.7320508075688772935;

int R0(double v) { return RoundHalfEven(v); }

// Neighbour offsets by direction, for even and for odd rows.
constexpr int kEvenDx[6] = {-1, -1, 0, 1, 0, -1};
constexpr int kOddDx[6] = {-1, 0, 1, 1, 1, 0};
constexpr int kDy[6] = {0, -1, -1, 0, 1, 1};

}  // namespace

THoneyShablon::THoneyShablon(int width, int height, int kind) : TBaseHoneyShablon(width, height, kind) {}

// ---- directions and rings ----

int THoneyShablon::ValidDirection(int direction) const {
  return direction >= 0 && direction < 6 ? direction : kNoHoneyStrelka;
}

int THoneyShablon::MirrorDirection(int direction, bool acrossX, bool acrossY) const {
  (void)acrossX, (void)acrossY;
  const int d = ValidDirection(direction);
  return d == kNoHoneyStrelka ? d : (d + 3) % 6;
}

int THoneyShablon::NextDirection(int direction, bool clockwise) const {
  if (ValidDirection(direction) == kNoHoneyStrelka) return direction;
  return clockwise ? (direction + 1) % 6 : (direction + 5) % 6;
}

bool THoneyShablon::Neighbour(int x, int y, int direction, int& nx, int& ny) const {
  if (ValidDirection(direction) == kNoHoneyStrelka) return false;
  nx = x + ((y & 1) ? kOddDx[direction] : kEvenDx[direction]);
  ny = y + kDy[direction];
  return true;
}

int THoneyShablon::GetWordLength() const {
  if (WordForm == 1 || WordForm == 2) return 7;
  return WordForm == 3 ? 8 : 6;
}

int THoneyShablon::GetRing(int x, int y, std::vector<TCellPos>& list) const {
  list.clear();
  int d = GetHoneyStrelka(x, y);
  if (d == kNoHoneyStrelka) d = 0;
  for (int k = 0; k < 6; ++k) {
    int nx = 0, ny = 0;
    if (!Neighbour(x, y, d, nx, ny)) break;
    if (InGrid(nx, ny)) list.push_back(TCellPos{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)});
    d = NextDirection(d, RingDirection == 0);
  }
  return static_cast<int>(list.size());
}

// ---- geometry ----

int THoneyShablon::GetCellWidth() const { return R0(TShablon::GetCellWidth() * kSqrt3); }

TPoint THoneyShablon::CellToPoint(int x, int y) const {
  const int W = CellSize, P = DrawMargin();
  const double col = x + (y % 2) / 2.0;
  return TPoint{Scale * (R0(col * W * kSqrt3) + P / 2), Scale * (R0(y * W * 1.5) + P / 2 + W / 2)};
}

TPoint THoneyShablon::CellToCdrPoint(int x, int y) const {
  const int W = CellSize;
  const double col = x + (y % 2) / 2.0;
  return TPoint{CorelSat(int64_t{Scale} * R0(col * W * 1000 * kSqrt3)),
                CorelSat(-int64_t{Scale} * (int64_t{R0(y * W * 1500.0)} + int64_t{W} * 500))};
}

TPoint THoneyShablon::ExportCellCorner(int x, int y, int left, int top) const {
  // The drawing trims the grid to its used part through region texts: from an odd first row every
  // row changes parity and the rows that were odd move one column right; a first column left empty
  // by that goes in a second shift.
  auto shift = [&](int row) { return (top & 1) && ((row - top) & 1) == 0 ? 1 : 0; };
  int second = 0;
  if (top & 1) {
    second = 1;
    for (int r = 0; r < Height() && second; ++r)
      if ((IsLetterCell(left, r) || IsSpecialCell(left, r)) && !shift(r)) second = 0;
  }
  return CellToCdrPoint(x - left + shift(y) - second, y - top);
}

int THoneyShablon::GetDrawWidth() const {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetUsedRect(x1, y1, x2, y2);
  return DrawMargin() + R0(kSqrt3 * CellSize * (x2 - x1) + kSqrt3 * CellSize / 2);
}

int THoneyShablon::GetDrawHeight() const {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetUsedRect(x1, y1, x2, y2);
  return DrawMargin() + (CellSize + 3 * (y2 - y1) * CellSize) / 2;
}

std::vector<TPoint> THoneyShablon::HexagonPoints(int X, int Y, int R, int down) {
  const int h = R0(R * kSqrt3 / 2), w = R0(R * kSqrt3);
  return {{X, Y},          {X + h, Y - down * (R / 2)},      {X + w, Y},
          {X + w, Y + down * R}, {X + h, Y + down * (R + R / 2)}, {X, Y + down * R}};
}

bool THoneyShablon::StrelkaSegment(int X, int Y, int R, double len, int down, int direction, TPoint& from,
                                   TPoint& to) const {
  const double q = R * kSqrt3 / 4, up = len * kSqrt3 / 2 + R / 4.0;
  switch (direction) {
    case 0: from = {X, Y + down * (R / 2)}; to = {X - R0(len), Y + down * (R / 2)}; return true;
    case 1: from = {X + R0(q), Y - down * R0(R / 4.0)}; to = {X + R0(q - len / 2), Y - down * R0(up)}; return true;
    case 2: from = {X + R0(3 * q), Y - down * R0(R / 4.0)}; to = {X + R0(3 * q + len / 2), Y - down * R0(up)}; return true;
    case 3: from = {X + R0(R * kSqrt3), Y + down * (R / 2)}; to = {X + R0(R * kSqrt3 + len), Y + down * (R / 2)}; return true;
    case 4: from = {X + R0(3 * q), Y + down * (R + R0(R / 4.0))}; to = {X + R0(3 * q + len / 2), Y + down * (R + R0(up))}; return true;
    case 5: from = {X + R0(q), Y + down * (R + R0(R / 4.0))}; to = {X + R0(q - len / 2), Y + down * (R + R0(up))}; return true;
    default: return false;
  }
}

// ---- the drawing list ----

void THoneyShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  if (!InGrid(x, y)) return;
  const TPoint p = CellToCdrPoint(x - left, y - top);
  if (IsLetterCell(x, y)) {
    if (WidePass || KeyWordKletka.NoPaint || GetKeyWordIndex(x, y) < 0)
      list.AddCell(p.x, p.y, 0, WidePass);
    else
      list.AddKeyDigit(p.x, p.y, x, y);
    return;
  }
  if (WidePass) return;
  if (NotCharKletka.ShowOutside || IsInnerCell(x, y)) list.AddCell(p.x, p.y, 1, false);
  if (IsNumbered(x, y)) list.AddNumber(p.x, p.y, GetCellNumber(x, y));
}

// The wide outline is every letter hexagon drawn once more with the wide pen, under the cells.
void THoneyShablon::AddContourToList(TComExport& list, int left, int top) const {
  if (WidePass) return;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetUsedRect(x1, y1, x2, y2);
  WidePass = true;
  for (int x = x1; x < x2; ++x)
    for (int y = y1; y < y2; ++y)
      if (IsLetterCell(x, y)) AddCellToList(x, y, left, top, list);
  WidePass = false;
}

namespace {
// Keeps the grid of a honeycomb as it was, whatever the export does to it on the way.
class TGridKeeper {
 public:
  explicit TGridKeeper(TShablon& s)
      : s_(s), w_(s.Width()), h_(s.Height()), symX_(s.SymmetryX), symY_(s.SymmetryY), keyWord_(s.KeyWord) {
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y < h_; ++y) {
        cells_.push_back(s.Cell(x, y));
        checks_.push_back(s.GetCheckMarks(x, y));
      }
    // The trim runs through the region text; mirror writes would change the drawn picture.
    s.SymmetryX.Enabled = s.SymmetryY.Enabled = false;
  }
  ~TGridKeeper() {
    s_.SetSize(w_, h_);
    size_t i = 0;
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y < h_; ++y, ++i) {
        s_.Cell(x, y) = cells_[i];
        s_.SetCheckMarks(x, y, checks_[i]);
      }
    s_.SymmetryX = symX_;
    s_.SymmetryY = symY_;
    s_.KeyWord = keyWord_;
  }
  TGridKeeper(const TGridKeeper&) = delete;
  TGridKeeper& operator=(const TGridKeeper&) = delete;

 private:
  TShablon& s_;
  int w_, h_;
  TSymmetryAxis symX_, symY_;
  std::string keyWord_;
  std::vector<TShablonCell> cells_;
  std::vector<uint16_t> checks_;
};
}  // namespace

void THoneyShablon::MakeExportList(TComExport& list) {
  // The drawing starts at the used part: trimming moves it to (0, 0) with the row parity kept.
  TGridKeeper keep(*this);
  TrimCells(true);
  Renumber();
  WidePass = false;
  TShablon::MakeExportList(list);
  AddHoneyArrows(list, 0, 0);
}

void THoneyShablon::MakeFragmentExportList(TComExport& list, const TCoord& path) {
  (void)path;
  list.Clear();
}

// ---- canvas primitives ----

void THoneyShablon::DrawHexagon(Canvas& c, int X, int Y, int R) { c.Polygon(HexagonPoints(X, Y, R, 1)); }

void THoneyShablon::DrawCell(Canvas& c, int px, int py, int style, bool flag) {
  const TKletkaGraphics& g = CellStyle(style);
  if (g.NoPaint) return;
  c.pen.style = PenStyle::Solid;
  c.pen.mode = PenMode::Copy;
  c.pen.width = Scale * (flag ? WideAbris.Width : PenWidth);
  c.pen.color = ColorToTColor(flag ? WideAbris.Color : g.PenColor);
  if (g.NoFill) {
    c.brush.style = BrushStyle::Clear;
  } else {
    c.brush.style = BrushStyle::Solid;
    c.brush.color = ColorToTColor(g.BrushColor);
  }
  DrawHexagon(c, px, py, Scale * CellSize);
}

void THoneyShablon::DrawHoneyStrelki(Canvas& c, int px, int py, int size, int direction) {
  DrawStrelkaLine(c, px, py, size, direction);
}

// ---- automation and script twins ----

void THoneyShablon::CdrDrawHexagon(AutomationObject& obj, int X, int Y, int R) {
  const std::vector<TPoint> pts = HexagonPoints(X, Y, R, -1);
  obj.Call("BeginDrawCurve", pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) obj.Call("DrawCurveLineTo", pts[i].x, pts[i].y);
  obj.Call("DrawCurveClosePath");
  obj.Call("EndDrawCurve");
}

void THoneyShablon::CscDrawHexagon(std::vector<std::string>& lines, int X, int Y, int R) {
  const std::vector<TPoint> pts = HexagonPoints(X, Y, R, -1);
  lines.push_back(".BeginDrawCurve " + std::to_string(pts[0].x) + ", " + std::to_string(pts[0].y));
  for (size_t i = 1; i < pts.size(); ++i)
    lines.push_back(".DrawCurveLineTo " + std::to_string(pts[i].x) + ", " + std::to_string(pts[i].y));
  lines.push_back(".DrawCurveClosePath");
  lines.push_back(".EndDrawCurve");
}

void THoneyShablon::CdrDrawCell(AutomationObject& obj, int X, int Y, int cls, bool flag) {
  if (CdrCellGraphics(cls).NoPaint) return;
  CdrDrawHexagon(obj, X, Y, CorelSat(int64_t{Scale} * CellSize * 1000));
  obj.Call("ApplyStyle", flag ? "WIDE_ABRIS" : CdrCellStyleName(cls));
}

void THoneyShablon::CscDrawCell(std::vector<std::string>& lines, int X, int Y, int cls, bool flag) {
  if (CdrCellGraphics(cls).NoPaint) return;
  CscDrawHexagon(lines, X, Y, CorelSat(int64_t{Scale} * CellSize * 1000));
  lines.push_back(".ApplyStyle " + CscQuote(flag ? "WIDE_ABRIS" : CdrCellStyleName(cls)));
}

void THoneyShablon::CdrDrawHoneyStrelki(AutomationObject& obj, int X, int Y, int direction) {
  CdrStrelkaLine(obj, X, Y, direction);
}

void THoneyShablon::CscDrawHoneyStrelki(std::vector<std::string>& lines, int X, int Y, int direction) {
  CscStrelkaLine(lines, X, Y, direction);
}

// ---- region text and block operations ----

bool THoneyShablon::ParseRegion(std::string_view text, int x, int y) { return ParseHoneyRegion(text, x, y, true); }

void THoneyShablon::ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Width() - 1);
  y2 = std::min(y2, Height() - 1);
  const int sx = std::max(0, x1 - dx), sy = std::max(0, y1 - dy), ex = x2 - dx, ey = y2 - dy;
  if (ex < sx || ey < sy) return;
  // Through the region text, so the rows that change parity keep their neighbours.
  ParseRegion(SerializeRegion(sx, sy, ex, ey), sx + dx, sy + dy);
}

void THoneyShablon::TrimToUsedRect() { TrimCells(false); }

void THoneyShablon::TrimCells(bool moveKeyWord) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // A shift across rows of the other parity can leave the block a column off: shift twice.
  for (int pass = 0; pass < 2; ++pass) {
    GetUsedRect(x1, y1, x2, y2);
    if (x1 == 0 && y1 == 0) continue;
    ShiftBlock(0, 0, Width() - 1, Height() - 1, -x1, -y1);
    // The key word follows its cells as the region text moved them: rows that became even moved
    // one column right.
    for (size_t k = 0; moveKeyWord && k + 1 < KeyWord.size(); k += 2) {
      const int x = static_cast<unsigned char>(KeyWord[k]), y = static_cast<unsigned char>(KeyWord[k + 1]);
      const int shift = (y1 & 1) && ((y - y1) & 1) == 0 ? 1 : 0;
      KeyWord[k] = static_cast<char>(x - x1 + shift);
      KeyWord[k + 1] = static_cast<char>(y - y1);
    }
  }
  GetUsedRect(x1, y1, x2, y2);
  SetSize(x2 - x1, y2 - y1);
}

void THoneyShablon::MarkInnerCells() {
  const int w = Width(), h = Height();
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) SetInnerCell(x, y, !IsLetterCell(x, y));
  auto open = [&](int x, int y) { return !IsLetterCell(x, y) && !IsSpecialCell(x, y) && IsInnerCell(x, y); };
  std::vector<TCellPos> stack, ring;
  auto drain = [&](int sx, int sy) {
    if (!open(sx, sy)) return;
    stack.push_back(TCellPos{static_cast<uint8_t>(sx), static_cast<uint8_t>(sy)});
    while (!stack.empty()) {
      const TCellPos c = stack.back();
      stack.pop_back();
      if (!open(c.x, c.y)) continue;
      SetInnerCell(c.x, c.y, false);
      GetRing(c.x, c.y, ring);
      for (const TCellPos& r : ring)
        if (open(r.x, r.y)) stack.push_back(r);
    }
  };
  for (int x = 0; x < w; ++x) {
    drain(x, 0);
    drain(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    drain(0, y);
    drain(w - 1, y);
  }
}

// ---- editor view: Zoom is the hexagon's side in pixels ----

void THoneyShablon::PointToCell(int px, int py, const TFastDrawParameters& p, int& column, int& row) const {
  column = row = -1;
  const double S = p.Zoom;
  if (S <= 0) return;
  int X = px + R0(kSqrt3 * p.FirstCol * S), Y = py + R0(1.5 * p.FirstRow * S);
  int r = static_cast<int>(std::trunc(Y / (1.5 * S)));
  const bool oddRow = (r % 2) != 0;
  if (oddRow) X -= R0(kSqrt3 * S / 2);
  const double dy = Y - R0(1.5 * r * S);
  int col = X < 0 ? -1 : static_cast<int>(std::trunc(X / (kSqrt3 * S)));
  const double dx = X - R0(kSqrt3 * col * S);
  if (dy < S / 2 - dx / kSqrt3) {  // above the upper-left side
    --r;
    if (!oddRow) --col;
  }
  if (dy < dx / kSqrt3 - S / 2) {  // above the upper-right side
    --r;
    if (oddRow) ++col;
  }
  if (col < 0 || r < 0 || col >= Width() || r >= Height()) return;
  column = col;
  row = r;
}

void THoneyShablon::GetVisibleCells(int widthPx, int heightPx, const TFastDrawParameters& p, int& columns,
                                    int& rows) const {
  const double S = p.Zoom;
  if (S <= 0) {
    columns = rows = 0;
    return;
  }
  columns = static_cast<int>(std::trunc((widthPx - kSqrt3 * S / 2) / (kSqrt3 * S))) + 1;
  rows = static_cast<int>(std::trunc((heightPx - S / 2) / (1.5 * S))) + 1;
}

void THoneyShablon::FastDraw(const TFastDrawParameters& p, QImage& bitmap) {
  using namespace kind_view;
  const int S = p.Zoom, bw = bitmap.width(), bh = bitmap.height();
  if (ShowCheck) CheckGrid();
  TMetafile mf(bw, bh);
  auto corner = [&](int x, int y, TPoint& at) {
    if ((p.FirstCol > 0 && x < p.FirstCol - 1) || (p.FirstRow > 0 && y < p.FirstRow - 1)) return false;
    at = {R0((x - p.FirstCol + (y & 1) / 2.0) * S * kSqrt3), R0(((y - p.FirstRow) * 1.5 + 0.5) * S)};
    return at.x < bw && at.y < bh + S / 2;
  };
  if (S > 0) {
    TMetafileCanvas c(mf);
    DrawHoneyView(c, p, S, 1.7, ShowCheck, corner, [&](Canvas& cv, int X, int Y) { DrawHexagon(cv, X, Y, S); });
  }
  const TRect area{-R0(p.FirstCol * S * kSqrt3), -R0(p.FirstRow * 1.5 * S),
                   R0((Width() - p.FirstCol + (Height() & 1) / 2.0) * S * kSqrt3),
                   R0(((Height() - p.FirstRow) * 1.5 + 1) * S)};
  PaintViewBackground(*this, p, bitmap, area);
  QtCanvas out(&bitmap);
  mf.Play(out, 0, 0);
}
