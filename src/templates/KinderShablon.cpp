#include "templates/KinderShablon.h"

#include "templates/PathKinds.h"

TKinderShablon::TKinderShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, false, false);
  ClearBlock(0, 0, Width() - 1, Height() - 1, true);
  KeyWordKletka.NoPaint = false;
  ShowKeyWordTable = false;
}

bool TKinderShablon::IsLetterCell(int x, int y) const {
  const uint16_t f = GetCellFlags(x, y);
  return (f & kCellLetter) && (!MarkedOnly || (f & kCellMarked));
}

void TKinderShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  AddPlainCellToList(x, y, left, top, list);
}

void TKinderShablon::SetLineMark(int x, int y, bool on) {
  SetCellFlag(x, y, kCellProverb, on);
  if (on) SetLetterCellSym(x, y, true);
}

void TKinderShablon::SetLine(int x, int y, bool whole) {
  if (!whole) {
    SetLineMark(x, y, true);
    return;
  }
  const bool row = LineOrientation == 0;
  for (int i = 0; i < (row ? Width() : Height()); ++i)
    if (IsLetterCell(row ? i : x, row ? y : i)) SetLineMark(row ? i : x, row ? y : i, true);
}

void TKinderShablon::ClearLine(int x, int y, bool whole) {
  if (!whole) {
    SetLineMark(x, y, false);
    return;
  }
  const bool row = LineOrientation == 0;
  for (int i = 0; i < (row ? Width() : Height()); ++i)
    if (IsLineCell(row ? i : x, row ? y : i)) SetLineMark(row ? i : x, row ? y : i, false);
}

std::string TKinderShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  std::string s = RegionHeader(x1, y1, x2, y2);
  s.push_back(static_cast<char>(48 + LineOrientation));
  // From the letter bit itself: a snapshot taken while MarkedOnly is on keeps every letter cell.
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      const uint16_t f = GetCellFlags(x, y);
      s.push_back(!(f & kCellLetter) ? '\2' : (f & kCellProverb) ? '\3' : '\1');
    }
  return s;
}

bool TKinderShablon::ParseRegion(std::string_view text, int x, int y) {
  if (text.size() <= 3) {
    ShowRegionFormatError();
    return false;
  }
  RegionFrame f;
  if (!ReadRegionFrame(text, {kKind}, 1, 1, f)) return false;
  const unsigned char orientation = static_cast<unsigned char>(text[3]);
  if (orientation != '0' && orientation != '1') {
    ShowRegionFormatError();
    return false;
  }
  LineOrientation = static_cast<uint8_t>(orientation - '0');
  ClearBlock(x, y, x + f.w - 1, y + f.h - 1, false);
  size_t i = f.body;
  for (int cx = x; cx < x + f.w; ++cx)
    for (int cy = y; cy < y + f.h; ++cy, ++i) {
      if (!InGrid(cx, cy)) continue;
      SetLetterCellSym(cx, cy, text[i] != 2);
      SetLineMark(cx, cy, text[i] == 3);
    }
  return true;
}

void TKinderShablon::Renumber() {
  int n = 0;
  const bool rows = LineOrientation == 0;  // orientation 0: the word lines are the columns
  const int lines = rows ? Width() : Height(), length = rows ? Height() : Width();
  for (int a = 0; a < lines; ++a) {
    bool numbered = false;
    for (int b = 0; b < length; ++b) {
      const int x = rows ? a : b, y = rows ? b : a;
      if (!IsNumbered(x, y)) continue;
      if (!numbered) {
        SetNumber(x, y, ++n);
        numbered = true;
      } else {
        SetNumbered(x, y, false);
      }
    }
  }
  KeyWord.clear();
  const int outer = rows ? Height() : Width(), inner = rows ? Width() : Height();
  for (int a = 0; a < outer; ++a)
    for (int b = 0; b < inner; ++b) {
      const int x = rows ? b : a, y = rows ? a : b;
      if (IsLineCell(x, y)) {
        KeyWord.push_back(static_cast<char>(x));
        KeyWord.push_back(static_cast<char>(y));
      }
    }
}
