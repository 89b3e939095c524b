// Operations on whole rectangles: used rectangle, trim, shift, mirror and the inner cells.
#include <algorithm>
#include <utility>
#include <vector>

#include "templates/Shablon.h"

void TShablon::GetUsedRect(int& left, int& top, int& right, int& bottom) const {
  left = 0;
  top = 0;
  right = 1;
  bottom = 1;
  const int w = Width(), h = Height();
  auto used = [this](int x, int y) { return IsLetterCell(x, y) || IsSpecialCell(x, y); };
  auto columnUsed = [&](int x) {
    for (int y = 0; y < h; ++y)
      if (used(x, y)) return true;
    return false;
  };
  auto rowUsed = [&](int y) {
    for (int x = 0; x < w; ++x)
      if (used(x, y)) return true;
    return false;
  };
  for (int x = 0; x < w; ++x)
    if (columnUsed(x)) {
      left = x;
      break;
    }
  for (int y = 0; y < h; ++y)
    if (rowUsed(y)) {
      top = y;
      break;
    }
  for (int x = w - 1; x >= 0; --x)
    if (columnUsed(x)) {
      right = x + 1;
      break;
    }
  for (int y = h - 1; y >= 0; --y)
    if (rowUsed(y)) {
      bottom = y + 1;
      break;
    }
}

void TShablon::TrimToUsedRect() {
  int left, top, right, bottom;
  GetUsedRect(left, top, right, bottom);
  ShiftBlock(0, 0, Width() - 1, Height() - 1, -left, -top);
  SetSize(right - left, bottom - top);
}

void TShablon::ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Width() - 1);
  y2 = std::min(y2, Height() - 1);
  if (x2 < x1 || y2 < y1) return;
  // A cell whose source lies outside the grid only loses its letter mark; mirror cells are left
  // alone, since they are not part of what moves.
  if (dx != 0) {
    const int step = dx < 0 ? 1 : -1;
    const int first = dx < 0 ? x1 : x2, last = dx < 0 ? x2 : x1;
    for (int t = first;; t += step) {
      const int src = t - dx;
      for (int w = y1; w <= y2; ++w) {
        if (src < 0 || src >= Width())
          SetLetterCell(t, w, false);
        else
          Cell(t, w) = Cell(src, w);
      }
      if (t == last) break;
    }
  }
  if (dy != 0) {
    const int step = dy < 0 ? 1 : -1;
    const int first = dy < 0 ? y1 : y2, last = dy < 0 ? y2 : y1;
    for (int r = first;; r += step) {
      const int src = r - dy;
      for (int j = x1; j <= x2; ++j) {
        if (src < 0 || src >= Height())
          SetLetterCell(j, r, false);
        else
          Cell(j, r) = Cell(j, src);
      }
      if (r == last) break;
    }
  }
  Renumber();
}

void TShablon::MirrorBlock(int x1, int y1, int x2, int y2, bool mirrorX, bool mirrorY) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Width() - 1);
  y2 = std::min(y2, Height() - 1);
  if (mirrorX && x1 < x2) {
    const int half = (x2 - x1) / 2;
    for (int i = x1; i <= x1 + half; ++i)
      for (int j = y1; j <= y2; ++j) std::swap(Cell(i, j), Cell(x1 + x2 - i, j));
  }
  if (mirrorY && y1 < y2) {
    const int half = (y2 - y1) / 2;
    for (int i = y1; i <= y1 + half; ++i)
      for (int j = x1; j <= x2; ++j) std::swap(Cell(j, i), Cell(j, y1 + y2 - i));
  }
}

void TShablon::MarkInnerCells() {
  const int w = Width(), h = Height();
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) SetInnerCell(x, y, !IsLetterCell(x, y));
  // Every non-letter cell reachable from the border through non-letter, non-special cells is outside
  // the figure and loses the mark.
  auto open = [&](int x, int y) {
    return !IsLetterCell(x, y) && !IsSpecialCell(x, y) && IsInnerCell(x, y);
  };
  std::vector<std::pair<int, int>> stack;
  auto visit = [&](int x, int y) {
    if (!open(x, y)) return;
    SetInnerCell(x, y, false);
    stack.emplace_back(x, y);
    while (!stack.empty()) {
      auto [cx, cy] = stack.back();
      stack.pop_back();
      const int nx[4] = {cx - 1, cx + 1, cx, cx};
      const int ny[4] = {cy, cy, cy - 1, cy + 1};
      for (int k = 0; k < 4; ++k) {
        if (!InGrid(nx[k], ny[k]) || !open(nx[k], ny[k])) continue;
        SetInnerCell(nx[k], ny[k], false);
        stack.emplace_back(nx[k], ny[k]);
      }
    }
  };
  for (int x = 0; x < w; ++x) {
    visit(x, 0);
    visit(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    visit(0, y);
    visit(w - 1, y);
  }
}
