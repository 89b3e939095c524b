#include "templates/FillWordShablon.h"

#include "templates/PathKinds.h"

TPlainGridShablon::TPlainGridShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(false, false, false);
  KeyWordAllowed = false;
  ClearBlock(0, 0, Width() - 1, Height() - 1, true);
}

void TPlainGridShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  AddUnnumberedCellToList(*this, x, y, left, top, list);
}

namespace {
// One byte a cell from the body on; the frame has been checked by the caller.
void ReadPlainCells(TShablon& s, std::string_view text, size_t body, int x, int y, int w, int h) {
  s.ClearBlock(x, y, x + w - 1, y + h - 1, false);
  size_t i = body;
  for (int cx = x; cx < x + w; ++cx)
    for (int cy = y; cy < y + h; ++cy, ++i)
      if (s.InGrid(cx, cy)) s.SetLetterCellSym(cx, cy, text[i] == 1);
}
}  // namespace

bool TPlainGridShablon::ParseRegion(std::string_view text, int x, int y) {
  RegionFrame f;
  if (!ReadRegionFrame(text, {Kind(), 0}, 0, 1, f)) return false;
  ReadPlainCells(*this, text, f.body, x, y, f.w, f.h);
  return true;
}

TFootBallShablon::TFootBallShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(false, false, false);
  KeyWordAllowed = false;
  SetWidth(width);
  SetHeight(height);
  LayoutPitch();
}

void TFootBallShablon::SetWidth(int w) { TShablon::SetWidth(w % 2 == 0 ? w - 1 : w); }

void TFootBallShablon::SetHeight(int h) { TShablon::SetHeight(h % 2 == 0 ? h - 1 : h); }

void TFootBallShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  AddUnnumberedCellToList(*this, x, y, left, top, list);
}

void TFootBallShablon::LayoutPitch() {
  const int W = Width(), H = Height();
  auto block = [this](int x1, int y1, int x2, int y2, bool letter) {
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y)
        if (InGrid(x, y)) SetLetterCellSym(x, y, letter);
  };
  block(1, 0, W - 2, H - 1, true);
  int goal = 3;
  if (H > 20) {
    const int t = H / 5;
    goal = t % 2 == 1 ? t : t - 1;
  }
  block(0, 0, 0, H - 1, false);
  block(W - 1, 0, W - 1, H - 1, false);
  const int c = (H - 1) / 2, r = goal / 2;
  block(0, c - r, 0, c + r, true);
  block(W - 1, c - r, W - 1, c + r, true);
  SetLetterCellSym((W - 1) / 2, (H - 1) / 2, false);
}

bool TFootBallShablon::ParseRegion(std::string_view text, int x, int y) {
  RegionFrame f;
  if (!ReadRegionFrame(text, {kKind}, 1, 1, f)) return false;
  TeamWordCount = static_cast<uint8_t>(text[3]);
  ReadPlainCells(*this, text, f.body, x, y, f.w, f.h);
  return true;
}

std::string TFootBallShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  std::string s = RegionHeader(x1, y1, x2, y2);
  s.push_back(static_cast<char>(TeamWordCount));
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) s.push_back(IsLetterCell(x, y) ? '\1' : '\2');
  return s;
}
