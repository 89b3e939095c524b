// The eight-neighbour honeycomb: keypad directions on square cells, their arrows and the editor view.
#include <QImage>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "templates/ComExport.h"
#include "templates/FastDraw.h"
#include "templates/HoneyShablon.h"
#include "templates/KindView.h"

namespace {

constexpr double kSqrt2 = 1.4142135623730950488;

// Clockwise order on the screen: 4, 7, 8, 9, 6, 3, 2, 1.
constexpr int kClockwiseNext[10] = {0, 4, 1, 2, 7, 5, 3, 8, 9, 6};
constexpr int kCounterNext[10] = {0, 2, 3, 6, 1, 5, 9, 4, 7, 8};

bool IsKeypadDirection(int d) { return d >= 1 && d <= 9 && d != 5; }

}  // namespace

THoneyShablon_8::THoneyShablon_8(int width, int height, int kind) : TBaseHoneyShablon(width, height, kind) {}

int THoneyShablon_8::ValidDirection(int direction) const {
  return IsKeypadDirection(direction) ? direction : kNoHoneyStrelka;
}

// Across the vertical axis (columns mirrored) left and right swap, across the horizontal one up and
// down; both together reflect through the centre.
int THoneyShablon_8::MirrorDirection(int direction, bool acrossX, bool acrossY) const {
  int d = ValidDirection(direction);
  if (d == kNoHoneyStrelka) return d;
  if (acrossX) d = (d - 1) / 3 * 3 + (2 - (d - 1) % 3) + 1;
  if (acrossY) d = (2 - (d - 1) / 3) * 3 + (d - 1) % 3 + 1;
  return d;
}

int THoneyShablon_8::NextDirection(int direction, bool clockwise) const {
  if (!IsKeypadDirection(direction)) return direction;
  return clockwise ? kClockwiseNext[direction] : kCounterNext[direction];
}

bool THoneyShablon_8::Neighbour(int x, int y, int direction, int& nx, int& ny) const {
  if (!IsKeypadDirection(direction)) return false;
  nx = x + (direction - 1) % 3 - 1;
  ny = y + 1 - (direction - 1) / 3;
  return true;
}

int THoneyShablon_8::GetWordLength() const {
  if (WordForm == 1 || WordForm == 2) return 9;
  return WordForm == 3 ? 10 : 8;
}

int THoneyShablon_8::GetRing(int x, int y, std::vector<TCellPos>& list) const {
  list.clear();
  int d = GetHoneyStrelka(x, y);
  if (d == kNoHoneyStrelka) d = 4;
  for (int k = 0; k < 8; ++k) {
    int nx = 0, ny = 0;
    if (!Neighbour(x, y, d, nx, ny)) break;
    if (InGrid(nx, ny)) list.push_back(TCellPos{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)});
    d = NextDirection(d, RingDirection == 0);
  }
  return static_cast<int>(list.size());
}

bool THoneyShablon_8::StrelkaSegment(int X, int Y, int R, double len, int down, int direction, TPoint& from,
                                     TPoint& to) const {
  const int L = RoundHalfEven(len), D = RoundHalfEven(len * kSqrt2 / 2), h = R / 2;
  const int v = down;  // vertical offsets turn round in list units
  switch (direction) {
    case 1: from = {X, Y + v * R}; to = {X - D, Y + v * (R + D)}; return true;
    case 2: from = {X + h, Y + v * R}; to = {X + h, Y + v * (R + L)}; return true;
    case 3: from = {X + R, Y + v * R}; to = {X + R + D, Y + v * (R + D)}; return true;
    case 4: from = {X, Y + v * h}; to = {X - L, Y + v * h}; return true;
    case 6: from = {X + R, Y + v * h}; to = {X + R + L, Y + v * h}; return true;
    case 7: from = {X, Y}; to = {X - D, Y - v * D}; return true;
    case 8: from = {X + h, Y}; to = {X + h, Y - v * L}; return true;
    case 9: from = {X + R, Y}; to = {X + R + D, Y - v * D}; return true;
    default: return false;
  }
}

bool THoneyShablon_8::ParseRegion(std::string_view text, int x, int y) { return ParseHoneyRegion(text, x, y, false); }

// ---- the drawing list ----

void THoneyShablon_8::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  if (!InGrid(x, y)) return;
  const TPoint p = CellToCdrPoint(x - left, y - top);
  if (IsLetterCell(x, y)) {
    if (KeyWordKletka.NoPaint || GetKeyWordIndex(x, y) < 0)
      list.AddCell(p.x, p.y, 0, false);
    else
      list.AddKeyDigit(p.x, p.y, x, y);
  } else if (NotCharKletka.ShowOutside || IsInnerCell(x, y)) {
    list.AddCell(p.x, p.y, 1, false);
    if (IsNumbered(x, y)) list.AddNumber(p.x, p.y, GetCellNumber(x, y));
  }
}

void THoneyShablon_8::MakeExportList(TComExport& list) {
  TShablon::MakeExportList(list);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetUsedRect(x1, y1, x2, y2);
  AddHoneyArrows(list, x1, y1);
}

void THoneyShablon_8::MakeFragmentExportList(TComExport& list, const TCoord& path) {
  TShablon::MakeFragmentExportList(list, path);
  if (!HoneyStrelka.Show) return;
  const int fw = FragmentWidth, fh = FragmentHeight;
  if (fw <= 0 || fh <= 0) return;
  // The neighbours whose arrow points at the block cell: offset and the direction it must have.
  struct Pointing {
    int dx, dy, direction;
  };
  static constexpr Pointing kPointing[8] = {{-1, -1, 3}, {-1, 0, 6}, {-1, 1, 9}, {0, -1, 2},
                                            {0, 1, 8},   {1, -1, 1}, {1, 0, 4},  {1, 1, 7}};
  const int size = CellSize * Scale;
  int c = 0, r = 0;
  for (int i = 0; i < path.Count(); ++i) {
    const int px = path.GetX(i), py = path.GetY(i);
    const int a = c / fw, b = r / fh;
    for (int bi = 0; bi < fw; ++bi)
      for (int bj = 0; bj < fh; ++bj) {
        const int cx = px + bi, cy = py + bj, lx = c + a + bi, ly = r + b + bj;
        for (const Pointing& n : kPointing) {
          if (!InGrid(cx + n.dx, cy + n.dy) || !InGrid(cx, cy)) continue;
          if (GetHoneyStrelka(cx + n.dx, cy + n.dy) != n.direction) continue;
          const TPoint at = CellToCdrPoint(lx + n.dx, ly + n.dy);
          list.AddHoneyArrow(at.x, at.y, n.direction, size);
        }
      }
    c += fw;
    if (c >= Width()) {
      r += fh;
      if (r >= Height()) break;
      c = 0;
    }
  }
}

// ---- the players ----

void THoneyShablon_8::DrawHoneyStrelki(Canvas& c, int px, int py, int size, int direction) {
  DrawStrelkaLine(c, px, py, size, direction);
}

void THoneyShablon_8::CdrDrawHoneyStrelki(AutomationObject& obj, int X, int Y, int direction) {
  CdrStrelkaLine(obj, X, Y, direction);
}

void THoneyShablon_8::CscDrawHoneyStrelki(std::vector<std::string>& lines, int X, int Y, int direction) {
  CscStrelkaLine(lines, X, Y, direction);
}

void THoneyShablon_8::DrawSquare(Canvas& c, int X, int Y, int S) { c.Rectangle(X, Y, X + S, Y + S); }

// ---- editor view: Zoom is the cell's side in pixels ----

void THoneyShablon_8::PointToCell(int px, int py, const TFastDrawParameters& p, int& column, int& row) const {
  column = row = -1;
  const int S = p.Zoom;
  if (S <= 0) return;
  const int x = (p.FirstCol * S + px) / S, y = (p.FirstRow * S + py) / S;
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  column = x;
  row = y;
}

void THoneyShablon_8::GetVisibleCells(int widthPx, int heightPx, const TFastDrawParameters& p, int& columns,
                                      int& rows) const {
  const int S = p.Zoom;
  columns = S > 0 ? widthPx / S + 1 : 0;
  rows = S > 0 ? heightPx / S + 1 : 0;
}

void THoneyShablon_8::FastDraw(const TFastDrawParameters& p, QImage& bitmap) {
  using namespace kind_view;
  const int S = p.Zoom, bw = bitmap.width(), bh = bitmap.height();
  TMetafile mf(bw, bh);
  auto corner = [&](int x, int y, TPoint& at) {
    at = {S * (x - p.FirstCol), S * (y - p.FirstRow)};
    return at.x < bw && at.y < bh && at.x + S > 0 && at.y + S > 0;
  };
  if (S > 0) {
    TMetafileCanvas c(mf);
    DrawHoneyView(c, p, S, 2.0, false, corner, [&](Canvas& cv, int X, int Y) { DrawSquare(cv, X, Y, S); });
  }
  const TRect area{-p.FirstCol * S, -p.FirstRow * S, S * (Width() - p.FirstCol), S * (Height() - p.FirstRow)};
  PaintViewBackground(*this, p, bitmap, area);
  QtCanvas out(&bitmap);
  mf.Play(out, 0, 0);
}
