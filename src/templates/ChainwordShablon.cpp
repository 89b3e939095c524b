#include "templates/ChainwordShablon.h"

#include <algorithm>
#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Numbers.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/PathKinds.h"
#include "templates/ShablonWords.h"

namespace {

bool StepDelta(int step, int& dx, int& dy) {
  dx = 0;
  dy = 0;
  switch (step) {
    case kChainDown: dy = 1; return true;
    case kChainRight: dx = 1; return true;
    case kChainLeft: dx = -1; return true;
    case kChainUp: dy = -1; return true;
    default: return false;
  }
}

int Reverse(int step) { return 10 - step; }

// The side through which a move in that direction leaves a cell.
int ExitWall(int step) {
  switch (step) {
    case kChainDown: return kWallBottom;
    case kChainRight: return kWallRight;
    case kChainLeft: return kWallLeft;
    default: return kWallTop;
  }
}

// The side through which a move in that direction enters a cell.
int EntryWall(int step) { return ExitWall(Reverse(step)); }

// Step characters of word entries are keypad digits: a step right is "6", a step left "4".
char StepCharOf(int step) {
  switch (step) {
    case kChainRight: return '6';
    case kChainLeft: return '4';
    default: return static_cast<char>('0' + step);
  }
}

// Reads and applies a chain region text. startBytes: every cell is followed by its word-start byte.
// The text is checked whole before anything changes, so a refused text leaves the grid as it was.
bool ParseChainRegion(TChainwordShablon& s, std::string_view text, int x, int y, int kind, bool startBytes) {
  if (text.size() <= 5) {
    ShowRegionFormatError();
    return false;
  }
  if (static_cast<unsigned char>(text[0]) != 48 + kind) {
    ShowRegionKindError();
    return false;
  }
  const int w = static_cast<unsigned char>(text[1]) - 48, h = static_cast<unsigned char>(text[2]) - 48;
  if (w < 1 || w > kMaxShablonSize || h < 1 || h > kMaxShablonSize) {
    ShowRegionFormatError();
    return false;
  }
  const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
  size_t i = 6;
  bool whole = true;
  for (size_t k = 0; k < cells && whole; ++k) {
    const unsigned char b = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    if (b == 1)
      i += 1;
    else if (b == 5 && i + 1 < text.size())
      i += 2;
    else
      whole = false;
    if (whole && startBytes) {
      if (i >= text.size()) whole = false;
      ++i;
    }
  }
  if (!whole) {
    ShowRegionFormatError();
    return false;
  }
  s.StartX = static_cast<uint8_t>(static_cast<unsigned char>(text[3]) - 48);
  s.StartY = static_cast<uint8_t>(static_cast<unsigned char>(text[4]) - 48);
  s.Overlap = static_cast<uint8_t>(static_cast<unsigned char>(text[5]) - 48);
  s.ClearBlock(x, y, x + w - 1, y + h - 1, false);
  i = 6;
  for (int cx = x; cx < x + w; ++cx)
    for (int cy = y; cy < y + h; ++cy) {
      const bool chain = text[i] == 5;
      const int step = chain ? static_cast<unsigned char>(text[i + 1]) : 0;
      i += chain ? 2 : 1;
      const bool start = startBytes && text[i] == 6;
      if (startBytes) ++i;
      if (!s.InGrid(cx, cy)) continue;
      if (chain)
        s.SetChainStep(cx, cy, step);
      else
        s.SetChainCell(cx, cy, false);
      if (startBytes) s.SetMarkedCell(cx, cy, start);
    }
  return true;
}

// The chain region text of a block; startBytes: each cell followed by its word-start byte.
std::string SerializeChainRegion(const TChainwordShablon& t, int x1, int y1, int x2, int y2, bool startBytes) {
  const int w = std::max(0, x2 - x1 + 1), h = std::max(0, y2 - y1 + 1);
  std::string s{static_cast<char>(48 + t.Kind()), static_cast<char>(48 + w), static_cast<char>(48 + h),
                static_cast<char>(48 + t.StartX), static_cast<char>(48 + t.StartY), static_cast<char>(48 + t.Overlap)};
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      if (t.IsChainCell(x, y)) {
        s.push_back('\5');
        s.push_back(static_cast<char>(t.GetChainStep(x, y)));
      } else {
        s.push_back('\1');
      }
      if (startBytes) s.push_back(t.IsMarkedCell(x, y) ? '\6' : '\1');
    }
  return s;
}

}  // namespace

// ---- the chainword ----

TChainwordShablon::TChainwordShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, true, false);
  SetChainStep(0, 0, kChainRight);
}

void TChainwordShablon::SetWalls(int x, int y, int walls) {
  if (!InGrid(x, y)) return;
  SetHasWalls(x, y, (walls & 0xFF) != 0);
  TShablonCell& c = Cell(x, y);
  c.Value = (c.Value & 0xFF00u) | static_cast<uint32_t>(walls & 0xFF);
}

void TChainwordShablon::SetChainStepRaw(int x, int y, int step) {
  if (!InGrid(x, y)) return;
  SetChainCell(x, y, step != 0);
  TShablonCell& c = Cell(x, y);
  c.Value = (c.Value & 0xFFu) | (static_cast<uint32_t>(step & 0xFF) << 8);
}

void TChainwordShablon::SetChainStep(int x, int y, int step) {
  SetChainStepRaw(x, y, step);
  if (!HasSymmetry()) return;
  auto swapX = [](int s) { return s == kChainRight ? kChainLeft : s == kChainLeft ? kChainRight : s; };
  auto swapY = [](int s) { return s == kChainDown ? kChainUp : s == kChainUp ? kChainDown : s; };
  const int mx = MirrorX(x), my = MirrorY(y);
  if (SymmetryX.Enabled && mx != x) SetChainStepRaw(mx, y, swapX(step));
  if (SymmetryY.Enabled && my != y) SetChainStepRaw(x, my, swapY(step));
  if (SymmetryX.Enabled && SymmetryY.Enabled && (mx != x || my != y)) SetChainStepRaw(mx, my, swapX(swapY(step)));
}

void TChainwordShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  if (!InGrid(x, y)) return;
  const TPoint p = CellToCdrPoint(x - left, y - top);
  if (IsLetterCell(x, y)) {
    if (!KeyWordKletka.NoPaint && GetKeyWordIndex(x, y) >= 0)
      list.AddKeyDigit(p.x, p.y, x, y);
    else
      list.AddCell(p.x, p.y, 0, false);
  } else if (NotCharKletka.ShowOutside || IsInnerCell(x, y)) {
    list.AddCell(p.x, p.y, 1, true);
  }
}

void TChainwordShablon::AddWallsToList(int x, int y, int left, int top, TComExport& list) const {
  if (!InGrid(x, y) || !IsLetterCell(x, y)) return;
  const TPoint p = CellToCdrPoint(x - left, y - top);
  if (HasWalls(x, y)) list.AddWalls(p.x, p.y, GetWalls(x, y));
  if (IsNumbered(x, y)) list.AddNumber(p.x, p.y, GetCellNumber(x, y));
}

double TChainwordShablon::WallThickness() const { return static_cast<double>(PenWidth) * StenkaScale; }

bool TChainwordShablon::OutlineTakesOver() const { return WideAbris.Show && WideAbris.Width >= WallThickness(); }

TPoint TChainwordShablon::CellToPoint(int x, int y) const {
  if (OutlineTakesOver()) return TShablon::CellToPoint(x, y);
  const int64_t s = Scale, w = CellSize, half = RoundHalfEven(WallThickness() / 2);
  return TPoint{SaturateInt32(s * (x * w + half)), SaturateInt32(s * (y * w + half))};
}

TPoint TChainwordShablon::CellToPointEx(int X, int Y, bool whole) const {
  if (OutlineTakesOver()) return TShablon::CellToPointEx(X, Y, whole);
  const int64_t g = RoundHalfEven(WallThickness() * Scale);
  return TPoint{SaturateInt32(X / 1000 + g), SaturateInt32(-static_cast<int64_t>(Y) / 1000 + g)};
}

// The walls reach half their thickness beyond the outer cells: the margin is in drawing units at
// scale 1, as the player multiplies the size by Scale.
int TChainwordShablon::GetDrawWidth() const {
  const int base = TShablon::GetDrawWidth();
  return OutlineTakesOver() ? base : base + RoundHalfEven(2 * WallThickness() - PenWidth);
}

int TChainwordShablon::GetDrawHeight() const {
  const int base = TShablon::GetDrawHeight();
  return OutlineTakesOver() ? base : base + RoundHalfEven(2 * WallThickness() - PenWidth);
}

std::string TChainwordShablon::ChainSteps(int x, int y, bool& cut) const {
  cut = false;
  std::string steps;
  if (!InGrid(x, y) || !IsNumbered(x, y)) return steps;
  // Walls are right only after Renumber: the walk also ends at a cell without step, at the edge of
  // the grid and after as many cells as a word entry (or the grid) holds.
  const int bound = std::min(Width() * Height(), kMaxChainWord);
  int cx = x, cy = y, cells = 1, counted = 0;
  bool counting = false;
  for (;;) {
    const int m = GetChainStep(cx, cy);
    int dx = 0, dy = 0;
    if (!StepDelta(m, dx, dy) || (GetWalls(cx, cy) & ExitWall(m))) break;
    const int nx = cx + dx, ny = cy + dy;
    int ndx = 0, ndy = 0;
    if (!InGrid(nx, ny) || !StepDelta(GetChainStep(nx, ny), ndx, ndy)) break;
    if (cells >= bound) {
      cut = true;
      break;
    }
    steps.push_back(StepCharOf(m));
    cx = nx;
    cy = ny;
    ++cells;
    if (counting || IsNumbered(cx, cy)) {
      counting = true;
      if (++counted >= Overlap) break;
    }
  }
  return steps;
}

std::string TChainwordShablon::GetChainSteps(int x, int y) const {
  bool cut = false;
  return ChainSteps(x, y, cut);
}

void TChainwordShablon::GetWordsAt(int x, int y, TShablonWords& list) const {
  list.Clear();
  if (!InGrid(x, y) || !IsLetterCell(x, y)) return;
  int budget = Overlap, cx = x, cy = y;
  for (int guard = Width() * Height(); guard > 0; --guard) {
    if (IsNumbered(cx, cy)) {
      const std::string steps = GetChainSteps(cx, cy);
      AddWordEntry(list, cx, cy, static_cast<int>(steps.size()) + 1, steps);
      if ((cx == StartX && cy == StartY) || budget == 0) return;
    }
    // The previous cell, told by the walls of this one.
    const int s = GetChainStep(cx, cy), w = GetWalls(cx, cy);
    int px = cx, py = cy;
    switch (s) {
      case kChainDown:
        if (!(w & kWallTop)) --py;
        else px += (w & kWallLeft) ? 1 : -1;
        break;
      case kChainUp:
        if (!(w & kWallBottom)) ++py;
        else px += (w & kWallLeft) ? 1 : -1;
        break;
      case kChainRight:
        if (!(w & kWallLeft)) --px;
        else py += (w & kWallTop) ? 1 : -1;
        break;
      case kChainLeft:
        if (!(w & kWallRight)) ++px;
        else py += (w & kWallTop) ? 1 : -1;
        break;
      default: return;
    }
    int dx = 0, dy = 0;
    if (!InGrid(px, py) || !IsLetterCell(px, py) || !StepDelta(GetChainStep(px, py), dx, dy)) return;
    cx = px;
    cy = py;
    if (budget > 0) --budget;
  }
}

void TChainwordShablon::ClearDerivedCells() {
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      SetLetterCell(x, y, false);
      SetNumbered(x, y, false);
      SetWalls(x, y, 0);
    }
}

void TChainwordShablon::Renumber() {
  const int W = Width(), H = Height();
  ClearDerivedCells();
  int cx = StartX, cy = StartY, dx = 0, dy = 0;
  if (!InGrid(cx, cy) || !StepDelta(GetChainStep(cx, cy), dx, dy)) return;
  auto addWalls = [this](int x, int y, int bits) { SetWalls(x, y, GetWalls(x, y) | bits); };
  int e = GetChainStep(cx, cy), number = 1;
  SetNumber(cx, cy, 1);
  addWalls(cx, cy, EntryWall(e));
  for (int guard = W * H; guard > 0; --guard) {
    const int m = GetChainStep(cx, cy);
    SetLetterCell(cx, cy, true);
    if (GetWalls(cx, cy) & ExitWall(m)) break;  // the chain runs into itself
    if (m == Reverse(e)) break;
    addWalls(cx, cy, 15 & ~EntryWall(e) & ~ExitWall(m));
    e = m;
    StepDelta(m, dx, dy);
    const int nx = cx + dx, ny = cy + dy;
    if (!InGrid(nx, ny) || (GetWalls(nx, ny) & EntryWall(e))) break;
    int ndx = 0, ndy = 0;
    const int next = GetChainStep(nx, ny);
    if (!StepDelta(next, ndx, ndy) || next == Reverse(e)) break;
    cx = nx;
    cy = ny;
    if (IsMarkedCell(cx, cy)) SetNumber(cx, cy, ++number);
  }
  // No word begins on the last cell.
  addWalls(cx, cy, ExitWall(e));
  SetNumbered(cx, cy, false);
}

void TChainwordShablon::CheckGrid() {
  TShablon::CheckGrid();
  std::vector<TCellPos> path;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      bool cut = false;
      const std::string steps = ChainSteps(x, y, cut);
      if (!cut) continue;
      path.clear();
      AppendPathCells(x, y, steps, Width(), Height(), path);
      for (const TCellPos& c : path) AddCheckMarks(c.x, c.y, kCheckTooLong);
    }
}

void TChainwordShablon::ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) {
  StartX = static_cast<uint8_t>(StartX + dx);
  StartY = static_cast<uint8_t>(StartY + dy);
  TShablon::ShiftBlock(x1, y1, x2, y2, dx, dy);
}

bool TChainwordShablon::ParseRegion(std::string_view text, int x, int y) {
  return ParseChainRegion(*this, text, x, y, kKind, true);
}

std::string TChainwordShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  return SerializeChainRegion(*this, x1, y1, x2, y2, true);
}

bool TChainwordShablon::LoadFromFile() {
  if (!TShablon::LoadFromFile()) return false;
  Renumber();
  return true;
}

void TChainwordShablon::AutoLayout(int mode, int corner, int direction) {
  const int W = Width(), H = Height();
  ClearBlock(0, 0, W - 1, H - 1, false);
  const bool right = corner == 1 || corner == 3, bottom = corner == 2 || corner == 3;
  StartX = static_cast<uint8_t>(right ? W - 1 : 0);
  StartY = static_cast<uint8_t>(bottom ? H - 1 : 0);
  int x = StartX, y = StartY;
  // Plain steps: mirrored steps under symmetric editing would run ahead of the layout.
  if (mode == 0) {
    int dx = right ? -1 : 1, dy = bottom ? -1 : 1;
    if (direction == 0) {
      for (; y >= 0 && y < H; y += dy) {
        for (; dx > 0 ? x < W - 1 : x > 0; x += dx) SetChainStepRaw(x, y, dx > 0 ? kChainRight : kChainLeft);
        SetChainStepRaw(x, y, dy > 0 ? kChainDown : kChainUp);
        dx = -dx;
      }
    } else {
      for (; x >= 0 && x < W; x += dx) {
        for (; dy > 0 ? y < H - 1 : y > 0; y += dy) SetChainStepRaw(x, y, dy > 0 ? kChainDown : kChainUp);
        SetChainStepRaw(x, y, dx > 0 ? kChainRight : kChainLeft);
        dy = -dy;
      }
    }
    return;
  }
  const bool clockwise = direction == 2;
  static constexpr int kFirstClockwise[4] = {kChainRight, kChainDown, kChainUp, kChainLeft};
  static constexpr int kFirstCounter[4] = {kChainDown, kChainLeft, kChainRight, kChainUp};
  const int c = std::clamp(corner, 0, 3);
  int step = clockwise ? kFirstClockwise[c] : kFirstCounter[c];
  auto turn = [clockwise](int s) {
    if (clockwise) return s == kChainRight ? kChainDown : s == kChainDown ? kChainLeft : s == kChainLeft ? kChainUp : kChainRight;
    return s == kChainDown ? kChainRight : s == kChainRight ? kChainUp : s == kChainUp ? kChainLeft : kChainDown;
  };
  bool turned = false;
  for (int guard = 4 * W * H + 4; guard > 0; --guard) {
    SetChainStepRaw(x, y, step);
    int dx = 0, dy = 0;
    StepDelta(step, dx, dy);
    if (InGrid(x + dx, y + dy) && !IsChainCell(x + dx, y + dy)) {
      x += dx;
      y += dy;
      turned = false;
    } else if (turned) {
      break;
    } else {
      step = turn(step);
      turned = true;
    }
  }
}

// ---- the cross-chainword ----

namespace {

// The field of a code for a cell entered while moving in direction d.
int CrossField(int code, int d) {
  const int shift = d == kChainRight ? 0 : d == kChainLeft ? 2 : d == kChainUp ? 4 : 6;
  return (code >> shift) & 3;
}

int TurnClockwise(int d) {
  return d == kChainRight ? kChainDown : d == kChainDown ? kChainLeft : d == kChainLeft ? kChainUp : kChainRight;
}

// The direction in which a field's value leaves a cell entered moving d.
int CrossExit(int d, int value) {
  if (value == 1) return d;
  if (value == 2) return TurnClockwise(d);
  return Reverse(TurnClockwise(d));
}

bool IsCrossing(int code) {
  int n = 0;
  for (int shift = 0; shift < 8; shift += 2) n += ((code >> shift) & 3) != 0;
  return n >= 2;
}

// A word-start item as a path index; 0 when it is no number.
int ItemIndex(const std::string& item) {
  if (item.empty() || item.size() > 9) return 0;
  int n = 0;
  for (char ch : item) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}

}  // namespace

TCrossChainwordShablon::TCrossChainwordShablon(int width, int height, int kind)
    : TChainwordShablon(width, height, kind) {
  SetChainStep(0, 0, 1);
}

void TCrossChainwordShablon::GetWordsAt(int x, int y, TShablonWords& list) const {
  (void)x, (void)y;
  list.Clear();
}

int TCrossChainwordShablon::GetChainPath(TCoord& path) const {
  path.Clear();
  path.GridWidth = static_cast<uint8_t>(Width());
  path.GridHeight = static_cast<uint8_t>(Height());
  const int sx = StartX, sy = StartY;
  const int startCode = InGrid(sx, sy) ? GetChainStep(sx, sy) : 0;
  if (startCode == 0) return -1;
  path.AddCell(sx, sy);
  int d = 0;
  for (int dir : {kChainRight, kChainLeft, kChainUp, kChainDown})
    if (const int v = CrossField(startCode, dir)) {
      d = CrossExit(dir, v);
      break;
    }
  int x = sx, y = sy;
  bool prevCrossing = false;
  // A cell is entered at most once through each side before the path repeats itself.
  const int bound = 4 * Width() * Height() + 2;
  while (path.Count() < bound) {
    int dx = 0, dy = 0;
    StepDelta(d, dx, dy);
    x += dx;
    y += dy;
    if (!InGrid(x, y)) break;
    const int code = GetChainStep(x, y);
    const int v = CrossField(code, d);
    if (v == 0) break;
    path.AddCell(x, y);
    if (x == sx && y == sy) break;
    if (prevCrossing) {
      const int n = path.Count();
      const int ax = path.GetX(n - 2), ay = path.GetY(n - 2);
      for (int k = 0; k + 1 < n - 2; ++k)
        if (path.GetX(k) == ax && path.GetY(k) == ay && path.GetX(k + 1) == x && path.GetY(k + 1) == y) return k;
    }
    prevCrossing = IsCrossing(code);
    d = CrossExit(d, v);
  }
  return -1;
}

void TCrossChainwordShablon::CheckGrid() {
  TShablon::CheckGrid();
  TCoord path(Width(), Height());
  const int r = GetChainPath(path);
  if (r < 0) return;
  for (int i = r; i < path.Count(); ++i) AddCheckMarks(path.GetX(i), path.GetY(i), kCheckOver25);
}

void TCrossChainwordShablon::Renumber() {
  const int W = Width(), H = Height();
  ClearDerivedCells();
  TCoord path(W, H);
  GetChainPath(path);
  const int n = path.Count();
  for (int i = 0; i < n; ++i) {
    SetLetterCell(path.GetX(i), path.GetY(i), true);
    SetWalls(path.GetX(i), path.GetY(i), 15);
  }
  auto open = [this](int x, int y, int bits) { SetWalls(x, y, GetWalls(x, y) & ~bits); };
  for (int i = 0; i + 1 < n; ++i) {
    const int ax = path.GetX(i), ay = path.GetY(i), bx = path.GetX(i + 1), by = path.GetY(i + 1);
    if (by == ay + 1) {
      open(ax, ay, kWallBottom);
      open(bx, by, kWallTop);
    } else if (by == ay - 1) {
      open(ax, ay, kWallTop);
      open(bx, by, kWallBottom);
    } else if (bx == ax + 1) {
      open(ax, ay, kWallRight);
      open(bx, by, kWallLeft);
    } else if (bx == ax - 1) {
      open(ax, ay, kWallLeft);
      open(bx, by, kWallRight);
    }
  }
  if (n == 0) return;
  SetNumber(path.GetX(0), path.GetY(0), 1);
  int number = 1;
  // Items that are no numbers or lie beyond the path (crossword files bring them) number nothing.
  for (const std::string& item : WordStarts.Strings()) {
    const int k = ItemIndex(item);
    if (k > 0 && k < n) SetNumber(path.GetX(k), path.GetY(k), ++number);
  }
}

bool TCrossChainwordShablon::ParseRegion(std::string_view text, int x, int y) {
  return ParseChainRegion(*this, text, x, y, kKind, false);
}

std::string TCrossChainwordShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  return SerializeChainRegion(*this, x1, y1, x2, y2, false);
}
