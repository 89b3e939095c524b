// The diagonal crossword: the diamond lattice, diagonal words and their numbers, contours along the
// diamond edges, the inner-cell flood, lattice-keeping block operations and the editor view.
#include "templates/DiagonalShablon.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "templates/ComExport.h"
#include "templates/CorelCalls.h"
#include "templates/CorelOutput.h"
#include "templates/FastDraw.h"
#include "templates/KindView.h"

namespace {
constexpr double kSqrt2 = 1.4142135623730950488;
constexpr int kUpperLeft = 16, kUpperRight = 32, kLowerRight = 64, kLowerLeft = 128;

char SideDigit(int side) {
  switch (side) {
    case kUpperLeft: return '9';
    case kUpperRight: return '3';
    case kLowerRight: return '1';
    default: return '7';
  }
}
}  // namespace

TDiagonalShablon::TDiagonalShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, false, false);
  Digits.AlignX = 2;
  Digits.AlignY = 0;
  KeyWordDigits.AlignX = 2;
  KeyWordDigits.AlignY = 1;
}

// ---- lattice geometry: one step is half a diamond's diagonal ----

int TDiagonalShablon::GetCellWidth() const { return RoundHalfEven(kSqrt2 * CellSize * Scale); }
int TDiagonalShablon::GetCellHeight() const { return GetCellWidth(); }

TPoint TDiagonalShablon::CellToPoint(int x, int y) const {
  const int m = DrawMargin() / 2;
  return TPoint{(RoundHalfEven(x * CellSize / kSqrt2) + m) * Scale, (RoundHalfEven(y * CellSize / kSqrt2) + m) * Scale};
}

TPoint TDiagonalShablon::CellToCdrPoint(int x, int y) const {
  const double unit = static_cast<double>(CellSize) * Scale * 1000 / kSqrt2;
  return TPoint{CorelSat(RoundHalfEven(x * unit)), CorelSat(RoundHalfEven(-y * unit))};
}

int TDiagonalShablon::GetDrawWidth() const {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetUsedRect(x1, y1, x2, y2);
  return RoundHalfEven((x2 - x1 + 1) * CellSize / kSqrt2) + DrawMargin();
}

int TDiagonalShablon::GetDrawHeight() const {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetUsedRect(x1, y1, x2, y2);
  return RoundHalfEven((y2 - y1 + 1) * CellSize / kSqrt2) + DrawMargin();
}

// ---- words and numbers ----

void TDiagonalShablon::GetWordsAt(int x, int y, TShablonWords& list) const {
  list.Clear();
  if (!InGrid(x, y) || !IsLetterCell(x, y)) return;
  // The maximal runs through (x, y): a run ends at its first non-letter cell.
  int c = x, e = y;
  while (c > 0 && e > 0 && IsLetterCell(c - 1, e - 1)) --c, --e;
  int n = 1;
  while (c + n < Width() && e + n < Height() && IsLetterCell(c + n, e + n)) ++n;
  if (n >= 2) AddWordEntry(list, c, e, n, std::string(static_cast<size_t>(n - 1), '3'));
  int a = x, b = y;
  while (a < Width() - 1 && b > 0 && IsLetterCell(a + 1, b - 1)) ++a, --b;
  n = 1;
  while (a - n >= 0 && b + n < Height() && IsLetterCell(a - n, b + n)) ++n;
  if (n >= 2) AddWordEntry(list, a, b, n, std::string(static_cast<size_t>(n - 1), '1'));
}

void TDiagonalShablon::Renumber() {
  TShablonWords words;
  int n = 1;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      SetNumbered(x, y, false);
      // The gaps of the lattice: the plain setter, mirror cells are real cells.
      if ((x + y) & 1) {
        SetLetterCell(x, y, false);
        continue;
      }
      if (!IsLetterCell(x, y)) continue;
      GetWordsAt(x, y, words);
      for (const std::string& w : words)
        if (WordEntryX(w) == x && WordEntryY(w) == y) {
          SetNumber(x, y, n++);
          break;
        }
    }
}

bool TDiagonalShablon::ParseRegion(std::string_view text, int x, int y) {
  RegionFrame f;
  if (!ReadRegionFrame(text, {Kind()}, 0, 1, f)) return false;
  ReadLetterBlock(text, f, x, y, true);
  return true;
}

// ---- the drawing list ----

void TDiagonalShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  if (!InGrid(x, y) || ((x + y) & 1)) return;
  const TPoint p = CellToCdrPoint(x - left, y - top);
  if (IsLetterCell(x, y)) {
    if (!KeyWordKletka.NoPaint && GetKeyWordIndex(x, y) >= 0)
      list.AddKeyDigit2(p.x, p.y, x, y);
    else
      list.AddCellVariant(p.x, p.y, 0, false);
    if (IsNumbered(x, y)) list.AddNumber(p.x, p.y, GetCellNumber(x, y));
  } else if (NotCharKletka.ShowOutside || IsInnerCell(x, y)) {
    list.AddCellVariant(p.x, p.y, 1, false);
  }
}

// ---- contours along the diamond edges ----

void TDiagonalShablon::TraceContour(bool outlineOnly, std::vector<std::string>& out) const {
  out.clear();
  const int w = Width(), h = Height();
  std::vector<uint8_t> walked(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  auto boundary = [&](int nx, int ny) {
    if (!InGrid(nx, ny)) return true;
    return !IsLetterCell(nx, ny) && (!outlineOnly || !IsInnerCell(nx, ny));
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (((x + y) & 1) || !IsLetterCell(x, y)) continue;
      for (int side : {kUpperLeft, kUpperRight, kLowerLeft, kLowerRight}) {
        if (walked[static_cast<size_t>(x) * h + y] & side) continue;
        const int nx = x + (side == kUpperRight || side == kLowerRight ? 1 : -1);
        const int ny = y + (side == kLowerLeft || side == kLowerRight ? 1 : -1);
        if (boundary(nx, ny)) out.push_back(FollowContour(x, y, side, walked));
      }
    }
}

std::string TDiagonalShablon::FollowContour(int x, int y, int side, std::vector<uint8_t>& walked) const {
  const size_t h = static_cast<size_t>(Height());
  auto out = [&](int cx, int cy) { return !InGrid(cx, cy); };
  auto letter = [&](int cx, int cy) { return InGrid(cx, cy) && IsLetterCell(cx, cy); };
  auto isWalked = [&](int cx, int cy, int s) {
    return InGrid(cx, cy) && (walked[static_cast<size_t>(cx) * h + static_cast<size_t>(cy)] & s) != 0;
  };
  // One step of the walk: `ahead` the neighbour across the next side, `beyond` the cell past the corner,
  // `turn` the side after a convex corner, `concave` the side on the cell beyond.
  auto step = [&](int ax, int ay, int bx, int by, int turn, int concave) {
    if (out(x + ax, y + ay)) {
      side = turn;
    } else if (out(x + bx, y + by)) {
      if (letter(x + ax, y + ay)) x += ax, y += ay;
      else side = turn;
    } else if (letter(x + bx, y + by)) {
      x += bx, y += by;
      side = concave;
    } else if (letter(x + ax, y + ay)) {
      x += ax, y += ay;
    } else {
      side = turn;
    }
  };
  std::string text{static_cast<char>(x), static_cast<char>(y), static_cast<char>(side)};
  for (;;) {
    if (!InGrid(x, y)) break;  // a consistent grid never gets here; a bad one must not loop
    text += SideDigit(side);
    walked[static_cast<size_t>(x) * h + static_cast<size_t>(y)] |= static_cast<uint8_t>(side);
    switch (side) {
      case kUpperLeft: step(1, -1, 0, -2, kUpperRight, kLowerLeft); break;
      case kUpperRight: step(1, 1, 2, 0, kLowerRight, kUpperLeft); break;
      case kLowerRight: step(-1, 1, 0, 2, kLowerLeft, kUpperRight); break;
      default: step(-1, -1, -2, 0, kUpperLeft, kLowerRight); break;
    }
    if (isWalked(x, y, side)) break;
  }
  return text;
}

std::vector<TPoint> TDiagonalShablon::ContourLatticePoints(int x, int y, const std::string& contour) {
  std::vector<TPoint> pts;
  if (contour.empty()) return pts;
  TPoint at;
  switch (static_cast<unsigned char>(contour[0])) {
    case kUpperLeft: at = {x, y + 1}; break;
    case kUpperRight: at = {x + 1, y}; break;
    case kLowerRight: at = {x + 2, y + 1}; break;
    default: at = {x + 1, y + 2}; break;
  }
  pts.push_back(at);
  char prev = contour[0];
  for (size_t i = 1; i < contour.size(); ++i) {
    const char d = contour[i];
    // A straight run is one segment: a point is taken where the direction changes.
    if (d != prev) pts.push_back(at);
    switch (d) {
      case '9': ++at.x, --at.y; break;
      case '3': ++at.x, ++at.y; break;
      case '1': --at.x, ++at.y; break;
      case '7': --at.x, --at.y; break;
      default: break;
    }
    prev = d;
  }
  pts.push_back(at);
  return pts;
}

void TDiagonalShablon::DrawContour(Canvas& c, int x, int y, int left, int top, const std::string& contour) {
  const std::vector<TPoint> pts = ContourLatticePoints(x, y, contour);
  if (pts.empty()) return;
  c.pen = TPen{ColorToTColor(WideAbris.Color), Scale * WideAbris.Width, PenStyle::Solid, PenMode::Copy};
  const TPoint s = CellToPoint(pts[0].x - left, pts[0].y - top);
  c.MoveTo(s.x, s.y);
  for (size_t i = 1; i < pts.size(); ++i) {
    const TPoint q = CellToPoint(pts[i].x - left, pts[i].y - top);
    c.LineTo(q.x, q.y);
  }
}

namespace {
// The contour as an open curve: it ends where it began, so no closing statement is needed.
template <class F>
TCorelCalls DiagonalContourCalls(const std::vector<TPoint>& lattice, int left, int top, F toList) {
  std::vector<TPoint> pts;
  for (const TPoint& q : lattice) pts.push_back(toList(q.x - left, q.y - top));
  TCorelCalls k;
  AddCurve(k, pts, false, "WIDE_ABRIS");
  return k;
}
}  // namespace

void TDiagonalShablon::CdrDrawContour(AutomationObject& obj, int startColumn, int startRow, int originColumn,
                                      int originRow, const std::string& text) {
  PlayCorelCalls(obj, DiagonalContourCalls(ContourLatticePoints(startColumn, startRow, text), originColumn, originRow,
                                           [this](int x, int y) { return CellToCdrPoint(x, y); }));
}

void TDiagonalShablon::CscDrawContour(std::vector<std::string>& lines, int startColumn, int startRow,
                                      int originColumn, int originRow, const std::string& text) {
  WriteCorelCalls(lines, DiagonalContourCalls(ContourLatticePoints(startColumn, startRow, text), originColumn,
                                              originRow, [this](int x, int y) { return CellToCdrPoint(x, y); }));
}

// ---- inner cells and block operations ----

void TDiagonalShablon::MarkInnerCells() {
  const int w = Width(), h = Height();
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) SetInnerCell(x, y, !IsLetterCell(x, y));
  std::vector<TCellPos> stack;
  auto seed = [&](int x, int y) {
    if (IsLetterCell(x, y) || !IsInnerCell(x, y)) return;
    stack.push_back(TCellPos{static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    FloodInnerCells(stack);
  };
  for (int x = 0; x < w; ++x) {
    seed(x, 0);
    seed(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    seed(0, y);
    seed(w - 1, y);
  }
}

void TDiagonalShablon::FloodInnerCells(std::vector<TCellPos>& stack) {
  while (!stack.empty()) {
    const TCellPos c = stack.back();
    stack.pop_back();
    if (IsLetterCell(c.x, c.y) || !IsInnerCell(c.x, c.y)) continue;
    SetInnerCell(c.x, c.y, false);
    for (auto [dx, dy] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
      const int nx = c.x + dx, ny = c.y + dy;
      if (InGrid(nx, ny) && !IsLetterCell(nx, ny) && IsInnerCell(nx, ny))
        stack.push_back(TCellPos{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)});
    }
  }
}

void TDiagonalShablon::ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) {
  // One orthogonal step becomes a diagonal one, and any shift keeps x + y even.
  if (std::abs(dx) + std::abs(dy) == 1) {
    if (dx == -1) dy = 1;
    else if (dx == 1) dy = -1;
    else if (dy == -1) dx = -1;
    else dx = 1;
  }
  if ((dx + dy) & 1) {
    if (dx < 0) ++dx;
    else ++dy;
  }
  TShablon::ShiftBlock(x1, y1, x2, y2, dx, dy);
}

void TDiagonalShablon::TrimToUsedRect() {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetUsedRect(x1, y1, x2, y2);
  if ((x1 + y1) & 1) {
    if (x1 & 1) --x1;
    else --y1;
  }
  TShablon::ShiftBlock(0, 0, Width() - 1, Height() - 1, -x1, -y1);
  SetSize(x2 - x1, y2 - y1);
}

// ---- editor view: a diamond is two lattice steps of p pixels ----

void TDiagonalShablon::GetVisibleCells(int widthPx, int heightPx, const TFastDrawParameters& p, int& columns,
                                       int& rows) const {
  const int cell = FastCellSize(p.Zoom);
  columns = cell > 0 ? widthPx / cell : 0;
  rows = cell > 0 ? heightPx / cell : 0;
}

void TDiagonalShablon::PointToCell(int px, int py, const TFastDrawParameters& p, int& column, int& row) const {
  column = row = -1;
  const int s = FastCellSize(p.Zoom);
  if (s <= 0) return;
  const int bx = s * p.FirstCol + px, by = s * p.FirstRow + py;
  const int c = bx / (2 * s) * 2, r = by / (2 * s) * 2;
  const int e = bx - s * c, f = by - s * r;
  int x = c, y = r;
  if (e + f < s) x = c - 1, y = r - 1;
  else if (f < e - s) x = c + 1, y = r - 1;
  else if (e < f - s) x = c - 1, y = r + 1;
  else if (e + f > 3 * s) x = c + 1, y = r + 1;
  if (!InGrid(x, y)) return;
  column = x;
  row = y;
}

void TDiagonalShablon::FastDraw(const TFastDrawParameters& p, QImage& bitmap) {
  using namespace kind_view;
  const int s = FastCellSize(p.Zoom), bw = bitmap.width(), bh = bitmap.height();
  if (ShowCheck) CheckGrid();
  TMetafile mf(bw, bh);
  if (s > 0) {
    TMetafileCanvas c(mf);
    c.bkMode = BkMode::Transparent;
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) {
        if ((x + y) & 1) continue;
        if ((p.FirstCol > 0 && x < p.FirstCol - 1) || (p.FirstRow > 0 && y < p.FirstRow - 1)) continue;
        const int cx = (x - p.FirstCol) * s, cy = (y - p.FirstRow) * s;
        if (cx >= bw || cy >= bh) continue;
        c.brush = TBrush{CellFill(p, x, y, IsLetterCell(x, y), kButtonFace), BrushStyle::Solid};
        c.pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
        c.Polygon({{cx + s, cy}, {cx + 2 * s, cy + s}, {cx + s, cy + 2 * s}, {cx, cy + s}});
        const int k = GetKeyWordIndex(x, y);
        if (k > 0) {
          c.font = TFont{"Arial", -RoundHalfEven((s / 2) * 96 / 72.0), 0, 1, clWhite, 0};
          const std::string t = std::to_string(k);
          const int tw = c.TextWidth(t), th = c.TextHeight(t);
          c.bkMode = BkMode::Opaque;
          c.bkColor = clSilver;
          c.textAlign = TA_LEFT | TA_TOP;
          c.TextOut(cx + s - tw / 2, cy + 2 * s - th, t);
          c.bkMode = BkMode::Transparent;
        }
        if (p.Detailed && IsNumbered(x, y)) {
          c.font = TFont{"Arial", -RoundHalfEven(s / 2.0), 0, 1, clRed, 0};
          const std::string t = std::to_string(GetCellNumber(x, y));
          c.textAlign = TA_LEFT | TA_TOP;
          c.TextOut(cx + s - c.TextWidth(t) / 2, cy + s / 10 + 1, t);
        }
        if (p.Detailed && ShowCheck) {
          const int marks = GetCheckMarks(x, y), mask = static_cast<uint16_t>(CheckMask);
          const int mx = cx + s, my1 = cy + RoundHalfEven(3 * s / 4.0), my2 = cy + RoundHalfEven(5 * s / 4.0);
          if (marks & 0x1E66 & mask) {
            c.brush = TBrush{clRed, BrushStyle::Solid};
            c.FillRect(TRect{mx - 2, my1 - 2, mx + 2, my1 + 2});
          }
          if (marks & 0x199 & mask) {
            c.brush = TBrush{kOlive, BrushStyle::Solid};
            c.FillRect(TRect{mx - 2, my2 - 2, mx + 2, my2 + 2});
          }
        }
      }
  }
  // The background fills the lattice's extent: (Width + 1) x (Height + 1) steps.
  PaintViewBackground(*this, p, bitmap,
                      TRect{-p.FirstCol * s, -p.FirstRow * s, (Width() + 1 - p.FirstCol) * s,
                            (Height() + 1 - p.FirstRow) * s});
  QtCanvas out(&bitmap);
  mf.Play(out, 0, 0);
}
