#include "templates/LineShablon.h"

#include <algorithm>
#include <cstdint>

#include "platform/Codepage.h"
#include "platform/Geometry.h"
#include "platform/Numbers.h"
#include "templates/ComExport.h"
#include "templates/PathKinds.h"

TLineShablon::TLineShablon(int width, int height, int kind) : TShablon(width, 2, kind) {
  (void)height;
  SetStyleSections(false, false, false);
  KeyWordAllowed = false;
  ClearBlock(0, 0, Width() - 1, Height() - 1, true);
  NotCharKletka.NoPaint = false;
  NotCharKletka.BrushColor = ColorFromTColor(0xC0C0C0);
}

void TLineShablon::SetHeight(int h) { (void)h; }

void TLineShablon::TrimToUsedRect() {
  int left = 0, top = 0, right = 0, bottom = 0;
  GetUsedRect(left, top, right, bottom);
  ShiftBlock(0, 0, Width() - 1, Height() - 1, -left, 0);
  SetWidth(right - left);
}

void TLineShablon::SetLetterCellSym(int x, int y, bool on) {
  (void)y;
  SetLetterCell(x, 0, on);
  SetLetterCell(x, 1, on);
  if (SymmetryX.Enabled) {
    SetLetterCell(MirrorX(x), 0, on);
    SetLetterCell(MirrorX(x), 1, on);
  }
}

void TLineShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  AddUnnumberedCellToList(*this, x, y, left, top, list);
}

TPoint TLineShablon::CellToPoint(int x, int y) const {
  const int64_t s = Scale, w = CellSize, m2 = PenWidth / 2;
  return TPoint{SaturateInt32(s * (x * w + m2)), SaturateInt32(s * (y * w + m2))};
}

TPoint TLineShablon::CellToPointEx(int X, int Y, bool whole) const {
  const int64_t g = whole ? int64_t{Scale} * PenWidth : int64_t{Scale} * (PenWidth / 2);
  return TPoint{SaturateInt32(X / 1000 + g), SaturateInt32(-static_cast<int64_t>(Y) / 1000 + g)};
}

bool TLineShablon::ParseRegion(std::string_view text, int x, int y) {
  RegionFrame f;
  if (!ReadRegionFrame(text, {kKind, 0}, 0, 1, f)) return false;
  // Both rows of a column stay alike, as the kind's setter keeps them, but a paste is not mirrored.
  // The pasted cell that lands on the letter row decides; a block on the second row alone decides there.
  const int from = (y <= 0 && y + f.h > 0) ? -y : (y <= 1 && y + f.h > 1) ? 1 - y : -1;
  if (from < 0) return true;
  ClearBlock(x, y, x + f.w - 1, y + f.h - 1, false);
  for (int i = 0; i < f.w; ++i) {
    const int cx = x + i;
    if (!InGrid(cx, 0)) continue;
    const bool on = text[f.body + static_cast<size_t>(i) * static_cast<size_t>(f.h) + static_cast<size_t>(from)] == 1;
    SetLetterCell(cx, 0, on);
    SetLetterCell(cx, 1, on);
  }
  return true;
}

int TLineShablon::GetDrawHeight() const { return 2 * CellSize + PenWidth; }

void TLineShablon::MakeExportList(TComExport& list) {
  Renumber();
  MarkInnerCells();
  int left = 0, top = 0, right = 0, bottom = 0;
  GetUsedRect(left, top, right, bottom);
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Шаблон..."));
  std::string bg = Addishen.BackgroundPicture;
  if (bg.find_first_not_of(' ') != std::string::npos) list.AddBackground(Addishen.BackgroundPicture);
  // Row 1 of the strip is the crossword's own drawing.
  for (int x = left; x < right; ++x)
    if (!IsLetterCell(x, 0)) AddCellToList(x, 0, left, top, list);
  for (int x = left; x < right; ++x)
    if (IsLetterCell(x, 0) && (KeyWordKletka.NoPaint || GetKeyWordIndex(x, 0) < 0))
      AddCellToList(x, 0, left, top, list);
  if (!KeyWordKletka.NoPaint)
    for (int x = left; x < right; ++x)
      if (IsLetterCell(x, 0) && GetKeyWordIndex(x, 0) >= 0) AddCellToList(x, 0, left, top, list);
}

void TLineShablon::MakeFragmentExportList(TComExport& list, const TCoord& path) {
  (void)path;
  list.Clear();
}
