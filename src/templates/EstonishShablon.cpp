#include "templates/EstonishShablon.h"

#include <algorithm>

#include "platform/Geometry.h"
#include "platform/Numbers.h"
#include "templates/ComExport.h"
#include "templates/KindCells.h"

namespace {
int SwapLeftRight(int w) { return (w & ~(kWallLeft | kWallRight)) | ((w & kWallLeft) ? kWallRight : 0) | ((w & kWallRight) ? kWallLeft : 0); }
int SwapTopBottom(int w) { return (w & ~(kWallTop | kWallBottom)) | ((w & kWallTop) ? kWallBottom : 0) | ((w & kWallBottom) ? kWallTop : 0); }

// The entry of a straight run of n cells from (x, y).
std::string RunEntry(int x, int y, int n, char step) { return MakeWordEntry(x, y, n, std::string(static_cast<size_t>(n - 1), step)); }
}  // namespace

TEstonishShablon::TEstonishShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, true, false);
  NotCharKletka.NoPaint = false;
  ClearBlock(0, 0, Width() - 1, Height() - 1, true);
}

void TEstonishShablon::SetCellWalls(int x, int y, int walls) {
  if (!InGrid(x, y)) return;
  int w = 0;
  if ((walls & kWallLeft) && x > 0 && IsLetterCell(x - 1, y)) w |= kWallLeft;
  if ((walls & kWallRight) && x < Width() - 1 && IsLetterCell(x + 1, y)) w |= kWallRight;
  if ((walls & kWallTop) && y > 0 && IsLetterCell(x, y - 1)) w |= kWallTop;
  if ((walls & kWallBottom) && y < Height() - 1 && IsLetterCell(x, y + 1)) w |= kWallBottom;
  SetHasWalls(x, y, w != 0);
  SetCellValue(x, y, (GetCellValue(x, y) & 0xFF00u) | static_cast<uint32_t>(w));
}

void TEstonishShablon::SetWalls(int x, int y, int walls) {
  SetCellWalls(x, y, walls);
  if (SymmetryX.Enabled) {
    const int m = MirrorX(x);
    int wx = SwapLeftRight(walls);
    if (m == x) wx |= walls;
    SetCellWalls(m, y, wx);
  }
  if (SymmetryY.Enabled) {
    const int m = MirrorY(y);
    int wy = SwapTopBottom(walls);
    if (m == y) wy |= walls;
    SetCellWalls(x, m, wy);
  }
  if (SymmetryX.Enabled && SymmetryY.Enabled) SetCellWalls(MirrorX(x), MirrorY(y), SwapTopBottom(SwapLeftRight(walls)));
}

void TEstonishShablon::GetWordsAt(int x, int y, TShablonWords& list) const {
  list.Clear();
  if (!IsLetterCell(x, y)) return;
  // A wall stops a word whichever of the two cells records it.
  auto cutBefore = [&](int cx, int cy, int dx, int dy, int own, int other) {
    return !IsLetterCell(cx, cy) || (GetWalls(cx, cy) & own) || (GetWalls(cx - dx, cy - dy) & other);
  };
  int s = x;
  while (s > 0 && !(GetWalls(s, y) & kWallLeft)) {
    if ((GetWalls(s - 1, y) & kWallRight) || !IsLetterCell(s - 1, y)) break;
    --s;
  }
  int n = 1;
  while (s + n < Width() && !cutBefore(s + n, y, 1, 0, kWallLeft, kWallRight)) ++n;
  if (n > 1) list.Add(RunEntry(s, y, n, '6'));
  s = y;
  while (s > 0 && !(GetWalls(x, s) & kWallTop)) {
    if ((GetWalls(x, s - 1) & kWallBottom) || !IsLetterCell(x, s - 1)) break;
    --s;
  }
  n = 1;
  while (s + n < Height() && !cutBefore(x, s + n, 0, 1, kWallTop, kWallBottom)) ++n;
  if (n > 1) list.Add(RunEntry(x, s, n, '2'));
}

void TEstonishShablon::Renumber() {
  // Plain per-cell renormalising: under symmetric editing a mirror write would overwrite the walls of
  // an asymmetric grid's other half.
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) SetCellWalls(x, y, GetWalls(x, y));
  RenumberByWordStarts();
}

void TEstonishShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  AddCellWithoutNumber(*this, x, y, left, top, list, true);
}

void TEstonishShablon::AddWallsToList(int x, int y, int left, int top, TComExport& list) const {
  if (!InGrid(x, y) || !IsLetterCell(x, y)) return;
  const TPoint p = CellToCdrPoint(x - left, y - top);
  if (HasWalls(x, y)) list.AddWalls(p.x, p.y, GetWalls(x, y));
  if (IsNumbered(x, y)) list.AddNumber(p.x, p.y, GetCellNumber(x, y));
}

TPoint TEstonishShablon::CellToPoint(int x, int y) const {
  const int64_t s = Scale, c = CellSize;
  const int64_t m = WideOutlineApplies() ? WideAbris.Width / 2 : RoundHalfEven(WallThickness() / 2);
  return TPoint{SaturateInt32(s * (x * c + m)), SaturateInt32(s * (y * c + m))};
}

TPoint TEstonishShablon::CellToPointEx(int X, int Y, bool whole) const {
  int g;
  if (WideOutlineApplies())
    g = whole ? Scale * WideAbris.Width : Scale * (WideAbris.Width / 2);
  else
    g = RoundHalfEven(WallThickness() * Scale);
  return TPoint{X / 1000 + g, SaturateInt32(-static_cast<int64_t>(Y) / 1000 + g)};
}

int TEstonishShablon::WallAllowance() const {
  // In drawing units before Scale: the player scales the whole extent.
  return WideOutlineApplies() ? 0 : RoundHalfEven(2 * WallThickness() - PenWidth);
}

int TEstonishShablon::GetDrawWidth() const { return TShablon::GetDrawWidth() + WallAllowance(); }
int TEstonishShablon::GetDrawHeight() const { return TShablon::GetDrawHeight() + WallAllowance(); }

bool TEstonishShablon::ParseRegion(std::string_view text, int x, int y) {
  RegionFrame f;
  if (!ReadRegionFrame(text, {0, 1, 12}, 0, 1, f)) return false;
  // The wall bits are stored as they come; the next numbering renormalises them.
  return ApplyCodedRegion(*this, text, f.body, x, y, f.w, f.h, 3, [](TShablon& s, int cx, int cy, int walls) {
    s.SetHasWalls(cx, cy, true);
    s.SetCellValue(cx, cy, static_cast<uint32_t>(walls));
  });
}

std::string TEstonishShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  std::string s = RegionHeader(x1, y1, x2, y2);
  AppendCodedRegion(*this, s, x1, y1, x2, y2, 3,
                    [](const TShablon& t, int x, int y) { return t.HasWalls(x, y) ? t.GetWalls(x, y) : -1; });
  return s;
}

TAmericanShablon::TAmericanShablon(int width, int height, int kind) : TEstonishShablon(width, height, kind) {
  ShowsNumbers = false;
}

void TAmericanShablon::MakeFragmentExportList(TComExport& list, const TCoord& path) {
  (void)path;
  list.Clear();
}

void TAmericanShablon::Renumber() {
  MaxColumnWords = 0;
  MaxRowWords = 0;
  TShablonWords words;
  // Counts the words of one line; `at` maps a position along the line to its cell.
  auto count = [&](int length, char step, auto at) {
    int n = 0;
    for (int p = 0; p < length; ++p) {
      const auto [cx, cy] = at(p);
      if (!IsLetterCell(cx, cy)) continue;
      GetWordsAt(cx, cy, words);
      for (const std::string& e : words)
        if (WordEntryStepsView(e).substr(0, 1) == std::string_view(&step, 1)) {
          ++n;
          p += WordEntryLength(e) - 1;
        }
    }
    return static_cast<uint8_t>(std::min(n, 255));
  };
  for (int x = 0; x < Width(); ++x)
    MaxColumnWords = std::max(MaxColumnWords, count(Height(), '2', [x](int p) { return std::pair{x, p}; }));
  for (int y = 0; y < Height(); ++y)
    MaxRowWords = std::max(MaxRowWords, count(Width(), '6', [y](int p) { return std::pair{p, y}; }));
}
