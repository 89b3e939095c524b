#include "templates/ClassicShablon.h"

namespace {
// The entry of a straight run: n-1 times the same step.
std::string RunEntry(int x, int y, int n, char step) {
  std::string e(static_cast<size_t>(n) + 2, step);
  e[0] = static_cast<char>(48 + n);
  e[1] = static_cast<char>(48 + x);
  e[2] = static_cast<char>(48 + y);
  return e;
}
}  // namespace

TClassicShablon::TClassicShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, false, false);
}

void TClassicShablon::GetWordsAt(int x, int y, TShablonWords& list) const {
  list.Clear();
  if (!IsLetterCell(x, y)) return;
  int x0 = x;
  while (x0 > 0 && IsLetterCell(x0 - 1, y)) --x0;
  int n = 0;
  while (x0 + n < Width() && IsLetterCell(x0 + n, y)) ++n;
  if (n > 1) list.Add(RunEntry(x0, y, n, '6'));
  int y0 = y;
  while (y0 > 0 && IsLetterCell(x, y0 - 1)) --y0;
  int m = 0;
  while (y0 + m < Height() && IsLetterCell(x, y0 + m)) ++m;
  if (m > 1) list.Add(RunEntry(x, y0, m, '2'));
}

bool TClassicShablon::ParseRegion(std::string_view text, int x, int y) {
  return TShablon::ParseRegion(text, x, y);
}

std::string TClassicShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  return TShablon::SerializeRegion(x1, y1, x2, y2);
}

void TClassicShablon::Renumber() { RenumberByWordStarts(); }
