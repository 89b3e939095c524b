#include "templates/Marks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "settings/Colors.h"
#include "templates/GraphCollection.h"
#include "templates/Shablon.h"

namespace {

const TPicture* FindPicture(const TGraphCollection& pics, const std::string& name) {
  const int i = pics.IndexOfName(name);
  return i >= 0 ? pics.GetGraphic(i) : nullptr;
}

void DrawShifted(Canvas& c, const TGraphCollection& pics, const std::string& name, const TRect& r,
                 const TStrelkaOffset& off, int width, int height) {
  const TPicture* pic = FindPicture(pics, name);
  if (!pic || pic->IsEmpty()) return;
  // Offsets come from arrow-set files: 64-bit sums, kept within +-2^30 so the canvas can still add to them.
  auto sat = [](int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30));
  };
  const int64_t dx = int64_t{off.X} * width / 100, dy = int64_t{off.Y} * height / 100;
  c.StretchDraw(TRect{sat(r.left + dx), sat(r.top + dy), sat(r.right + dx), sat(r.bottom + dy)}, *pic);
}

const TStrelkaOffset& Entry(const std::array<TStrelkaOffset, 29>& offsets, int i) {
  static const TStrelkaOffset zero{};
  return i >= 1 && i <= 28 ? offsets[static_cast<size_t>(i)] : zero;
}

// Both arrow parts of a byte, each through `draw(name, offset entry)`.
template <class Draw>
void ForArrowParts(int b, Draw draw) {
  const int v = b & 0x47;
  if (v != 0) draw("STRELKA_V_" + std::to_string(v), (v & 7) + ((b & 0x40) ? 14 : 0));
  const int g = (b >> 3) & 7;
  const int h = g | (b & 0x80);
  if (h != 0) draw("STRELKA_H_" + std::to_string(h), g + ((b & 0x80) ? 21 : 7));
}

template <class Draw>
void ForTurnPairs(int flags, Draw draw) {
  const int pairs[4] = {flags & 0x03, flags & 0x0C, flags & 0x30, flags >= 64 ? (flags & 0xC0) : 0};
  for (int p : pairs)
    if (p != 0) draw("TURN_" + std::to_string(p));
}

void Pen(Canvas& c, TColor color, int width) {
  c.pen.color = color;
  c.pen.width = width;
  c.pen.style = PenStyle::Solid;
  c.pen.mode = PenMode::Copy;
}

}  // namespace

void DrawStrelkaPictures(Canvas& c, const TRect& cell, int arrowByte, const TGraphCollection& pictures,
                         const std::array<TStrelkaOffset, 29>& offsets) {
  ForArrowParts(arrowByte, [&](const std::string& name, int entry) {
    DrawShifted(c, pictures, name, cell, Entry(offsets, entry), cell.Width(), cell.Height());
  });
}

void DrawTurnPictures(Canvas& c, const TRect& cell, int turnFlags, const TGraphCollection& pictures) {
  const int sx = cell.Width() / 20, sy = cell.Height() / 20;
  const TRect r{cell.left + sx, cell.top + sy, cell.right - sx, cell.bottom - sy};
  ForTurnPairs(turnFlags, [&](const std::string& name) {
    const TPicture* pic = FindPicture(pictures, name);
    if (pic && !pic->IsEmpty()) c.StretchDraw(r, *pic);
  });
}

void TShablon::DrawStrelki(Canvas& c, int px, int py, int arrowByte) {
  if (!Strelka.Show || !StrelkaPictures) return;
  const int s = Scale * CellSize;
  const TRect cell{px, py, px + s, py + s};
  // Offsets are per cent of the cell, the picture keeps the cell's size.
  ForArrowParts(arrowByte, [&](const std::string& name, int entry) {
    DrawShifted(c, *StrelkaPictures, name, cell, Entry(StrelkaOffsets, entry), s, s);
  });
}

void TShablon::DrawTurnMarks(Canvas& c, int px, int py, int turnFlags) {
  if (!StrelkaPictures) return;
  const int s = CellSize * Scale, inset = Scale * PenWidth;
  const TRect r{px + inset, py + inset, px + s - inset, py + s - inset};
  ForTurnPairs(turnFlags, [&](const std::string& name) {
    const TPicture* pic = FindPicture(*StrelkaPictures, name);
    if (pic && !pic->IsEmpty()) c.StretchDraw(r, *pic);
  });
}

void DrawVectorArrow(Canvas& c, const TStrelkaGraphics& style, int x, int y, int direction, bool longShaft) {
  const double u = longShaft ? style.Len1 : style.Len2;
  const double q = style.Len3, n = style.Len4;
  const double a = style.Angle * std::numbers::pi / 180.0;
  const double d45 = std::numbers::pi / 4;
  const int r = RoundHalfEven(std::cos(a) * q), s = RoundHalfEven(std::sin(a) * q);
  const int rd = RoundHalfEven(std::cos(d45 - a) * q), sd = RoundHalfEven(std::sin(d45 - a) * q);
  const int t = RoundHalfEven(std::cos(d45) * n);
  const int ui = static_cast<int>(u), ni = static_cast<int>(n);
  TPoint T, b1, notch, b2;
  switch (direction) {
    case 1: T = {x, y + ui}; b1 = {x - s, T.y - r}; notch = {x, T.y - ni}; b2 = {x + s, T.y - r}; break;
    case 2: T = {x + ui, y}; b1 = {T.x - r, y - s}; notch = {T.x - ni, y}; b2 = {T.x - r, y + s}; break;
    case 3: T = {x + ui, y + ui}; b1 = {T.x - rd, T.y - sd}; notch = {T.x - t, T.y - t}; b2 = {T.x - sd, T.y - rd}; break;
    case 4: T = {x + ui, y - ui}; b1 = {T.x - rd, T.y + sd}; notch = {T.x - t, T.y + t}; b2 = {T.x - sd, T.y + rd}; break;
    case 5: T = {x - ui, y - ui}; b1 = {T.x + rd, T.y + sd}; notch = {T.x + t, T.y + t}; b2 = {T.x + sd, T.y + rd}; break;
    case 6: T = {x - ui, y}; b1 = {T.x + r, y - s}; notch = {T.x + ni, y}; b2 = {T.x + r, y + s}; break;
    case 7: T = {x - ui, y + ui}; b1 = {T.x + rd, T.y - sd}; notch = {T.x + t, T.y - t}; b2 = {T.x + sd, T.y - rd}; break;
    case 8: T = {x, y - ui}; b1 = {x - s, T.y + r}; notch = {x, T.y + ni}; b2 = {x + s, T.y + r}; break;
    default: return;
  }
  c.Polyline({{x, y}, T, b1, notch, b2, T});
}

void TShablon::DrawVectorStrelki(Canvas& c, int b) {
  Pen(c, ColorToTColor(Strelka.Color), Strelka.Width);
  const bool inset = (b < 64 && Strelka.InsetOut) || (b >= 64 && Strelka.InsetIn);
  const int i = inset ? PenWidth / 2 : 0;
  const int L1 = Strelka.Len1, L2 = Strelka.Len2;
  enum { kDown = 1, kRight = 2, kDownRight = 3, kUpRight = 4, kUpLeft = 5, kLeft = 6, kDownLeft = 7, kUp = 8 };
  // A lead-in line (when given), then the arrow at its end, or at the start when there is none.
  auto lead = [&](int x1, int y1, int x2, int y2, int dir, bool longShaft) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
    DrawVectorArrow(c, Strelka, x2, y2, dir, longShaft);
  };
  auto at = [&](int x, int y, int dir, bool longShaft) { DrawVectorArrow(c, Strelka, x, y, dir, longShaft); };
  switch (b & 0x47) {
    case 1: at(50, i, kDown, true); break;
    case 2: lead(i, i, L1 + i, L1 + i, kDown, false); break;
    case 3: lead(i, 50, L1 + i, 50, kDown, false); break;
    case 4: lead(i, 100 - i, L1 + i, 100 - L1 - i, kDown, false); break;
    case 5: lead(100 - i, 100 - i, 100 - L1 - i, 100 - L1 - i, kDown, false); break;
    case 6: lead(100 - i, 50, 100 - L1 - i, 50, kDown, false); break;
    case 7: lead(100 - i, i, 100 - L1 - i, L1 + i, kDown, false); break;
    case 65: at(50, 100 - L1 - i, kDown, true); break;
    case 66: lead(100 - L2 - i, 100 - L2 - L1 - i, 100 - L2 - i, 100 - L2 - i, kDownRight, false); break;
    case 67: lead(100 - L1 - i, 50 - L1, 100 - L1 - i, 50, kRight, true); break;
    case 68: lead(100 - L2 - i, L2 + i - L1, 100 - L2 - i, L2 + i, kUpRight, false); break;
    case 69: lead(L2 + i, L2 + i - L1, L2 + i, L2 + i, kUpLeft, false); break;
    case 70: lead(L1 + i, 50 - L1, L1 + i, 50, kLeft, true); break;
    case 71: lead(L2 + i, 100 - L2 - L1 - i, L2 + i, 100 - L2 - i, kDownLeft, false); break;
    default: break;
  }
  switch (((b >> 3) & 7) | (b & 0x80)) {
    case 1: lead(50, i, 50, L1 + i, kRight, false); break;
    case 2: lead(i, i, L1 + i, L1 + i, kRight, false); break;
    case 3: at(i, 50, kRight, true); break;
    case 4: lead(i, 100 - i, L1 + i, 100 - L1 - i, kRight, false); break;
    case 5: lead(100 - i, 100 - i, 100 - L1 - i, 100 - L1 - i, kRight, false); break;
    case 6: lead(50, 100 - i, 50, 100 - L1 - i, kRight, false); break;
    case 7: lead(100 - i, i, 100 - L1 - i, L1 + i, kRight, false); break;
    case 129: lead(50 - L2, 100 - L1 - i, 50, 100 - L1 - i, kDown, true); break;
    case 130: lead(100 - L2 - L1 - i, 100 - L2 - i, 100 - L2 - i, 100 - L2 - i, kDownRight, false); break;
    case 131: at(100 - L1 - i, 50, kRight, true); break;
    case 132: lead(100 - L2 - L1 - i, L2 + i, 100 - L2 - i, L2 + i, kUpRight, false); break;
    case 133: lead(50 - L1, L2 + i, 50, L2 + i, kUp, false); break;
    case 134: lead(L2 + i - L1, L2 + i, L2 + i, L2 + i, kUpLeft, false); break;
    case 135: lead(L2 + i - L1, 100 - L2 - i, L2 + i, 100 - L2 - i, kDownLeft, false); break;
    default: break;
  }
}

void DrawChainArrow(Canvas& c, const TRect& cell, int step) {
  const int L = cell.left, T = cell.top, R = cell.right, B = cell.bottom;
  const int d = R - L;
  const int a = d / 4, k = d / 3, y0 = T + d / 2, x0 = L + d / 2;
  std::vector<TPoint> pts;
  switch (step) {
    case 4: pts = {{L + a, y0}, {R - a, y0}, {R - k, T + k}, {R - a, y0}, {R - k, B - k}}; break;
    case 6: pts = {{R - a, y0}, {L + a, y0}, {L + k, T + k}, {L + a, y0}, {L + k, B - k}}; break;
    case 8: pts = {{x0, B - a}, {x0, T + a}, {L + k, T + k}, {x0, T + a}, {R - k, T + k}}; break;
    case 2: pts = {{x0, T + a}, {x0, B - a}, {L + k, B - k}, {x0, B - a}, {R - k, B - k}}; break;
    default: return;
  }
  Pen(c, RGB(128, 0, 0), d / 25 + 1);
  c.Polyline(pts);
}

void DrawCrossChainHead(Canvas& c, const TRect& cell, char head) {
  const int L = cell.left, T = cell.top, R = cell.right, B = cell.bottom;
  const int d = R - L, p = d / 2, q = d / 6, r = d / 8;
  switch (head) {
    case 'E': c.Polyline({{R - r - q, T + p - q}, {R - r, T + p}, {R - r - q, T + p + q}}); break;
    case 'S': c.Polyline({{L + p - q, B - r - q}, {L + p, B - r}, {L + p + q, B - r - q}}); break;
    case 'N': c.Polyline({{L + p - q, T + r + q}, {L + p, T + r}, {L + p + q, T + r + q}}); break;
    case 'W': c.Polyline({{L + r + q, T + p - q}, {L + r, T + p}, {L + r + q, T + p + q}}); break;
    default: break;
  }
}

void DrawCrossChainMarks(Canvas& c, const TRect& cell, int crossing) {
  const int L = cell.left, T = cell.top, R = cell.right, B = cell.bottom;
  const int d = R - L, p = d / 2, r = d / 8;
  const TPoint W{L + r, T + p}, E{R - r, T + p}, N{L + p, T + r}, S{L + p, B - r}, C{L + p, T + p};
  struct Way {
    std::vector<TPoint> path;
    char head;
  };
  struct Field {
    int shift;
    TColor color;
    Way ways[3];
  };
  const Field fields[4] = {
      {0, RGB(255, 0, 255), {{{W, E}, 'E'}, {{W, C, S}, 'S'}, {{W, C, N}, 'N'}}},
      {2, RGB(128, 0, 128), {{{W, E}, 'W'}, {{E, C, N}, 'N'}, {{E, C, S}, 'S'}}},
      {4, RGB(0, 0, 255), {{{S, N}, 'N'}, {{S, C, E}, 'E'}, {{S, C, W}, 'W'}}},
      {6, RGB(0, 0, 128), {{{S, N}, 'S'}, {{N, C, W}, 'W'}, {{N, C, E}, 'E'}}},
  };
  for (const Field& f : fields) {
    const int v = (crossing >> f.shift) & 3;
    if (v == 0) continue;
    Pen(c, f.color, d / 25 + 1);
    const Way& way = f.ways[v - 1];
    c.Polyline(way.path);
    DrawCrossChainHead(c, cell, way.head);
  }
}
