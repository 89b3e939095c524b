#include "templates/KnightShablon.h"

#include <QImage>
#include <cstdlib>
#include <vector>

#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "settings/GlobalOption.h"
#include "templates/FastDraw.h"
#include "templates/PathKinds.h"

TKnightShablon::TKnightShablon(int width, int height, int kind)
    : TClassicShablon(width, height, kind), TourFill(std::make_unique<TKnightFill>()) {
  TourFill->SetWidth(Width());
  TourFill->SetHeight(Height());
  ClearBlock(0, 0, Width() - 1, Height() - 1, true);
  NoTour = true;
}

TKnightShablon::~TKnightShablon() = default;

void TKnightShablon::SetWidth(int w) {
  TClassicShablon::SetWidth(w);
  TourFill->SetWidth(Width());
  NoTour = true;
}

void TKnightShablon::SetHeight(int h) {
  TClassicShablon::SetHeight(h);
  TourFill->SetHeight(Height());
  NoTour = true;
}

void TKnightShablon::SetLetterCell(int x, int y, bool on) {
  TClassicShablon::SetLetterCell(x, y, on);
  NoTour = true;
}

void TKnightShablon::GetWordsAt(int x, int y, TShablonWords& list) const {
  (void)x, (void)y;
  list.Clear();
}

int TKnightShablon::TourLength() const { return TourFill->FreeCellCount(); }

bool TKnightShablon::IsTourOfLetters(int sx, int sy, const TKnightStep* steps, int n) const {
  int letters = 0;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) letters += IsLetterCell(x, y);
  if (n < 1 || n != letters || steps[0].X != sx || steps[0].Y != sy) return false;
  std::vector<bool> seen(static_cast<size_t>(Width()) * static_cast<size_t>(Height()), false);
  for (int k = 0; k < n; ++k) {
    const int x = steps[k].X, y = steps[k].Y;
    if (!InGrid(x, y) || !IsLetterCell(x, y)) return false;
    const size_t at = static_cast<size_t>(x) * static_cast<size_t>(Height()) + static_cast<size_t>(y);
    if (seen[at]) return false;
    seen[at] = true;
    if (k > 0) {
      const int dx = std::abs(x - steps[k - 1].X), dy = std::abs(y - steps[k - 1].Y);
      if (!((dx == 1 && dy == 2) || (dx == 2 && dy == 1))) return false;
    }
  }
  return true;
}

bool TKnightShablon::KeepTourIfValid(int sx, int sy, const std::vector<TKnightStep>& steps) {
  const int n = static_cast<int>(steps.size());
  if (!IsTourOfLetters(sx, sy, steps.data(), n)) return false;
  TourFill->StartX = static_cast<uint8_t>(sx);
  TourFill->StartY = static_cast<uint8_t>(sy);
  for (int k = 0; k < n; ++k) {
    TourFill->Steps[k].X = steps[static_cast<size_t>(k)].X;
    TourFill->Steps[k].Y = steps[static_cast<size_t>(k)].Y;
  }
  NoTour = false;
  return true;
}

void TKnightShablon::Renumber() {
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      TourFill->SetCell(x, y, IsLetterCell(x, y) ? 0 : 1);
      SetNumbered(x, y, false);
    }
  if (NoTour) return;
  const int n = TourLength();
  int number = 1;
  for (int k = 0; k < n && k < TKnightFill::kMaxSteps; ++k) {
    const int x = TourFill->Steps[k].X, y = TourFill->Steps[k].Y;
    if (InGrid(x, y) && IsMarkedCell(x, y)) SetNumber(x, y, number++);
  }
}

std::string TKnightShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  std::string s = TClassicShablon::SerializeRegion(x1, y1, x2, y2);
  s.push_back(ProverbFormat ? '1' : '0');
  if (NoTour) return s;
  s.push_back(static_cast<char>(48 + TourFill->StartX));
  s.push_back(static_cast<char>(48 + TourFill->StartY));
  const int n = TourLength();
  for (int k = 0; k < n; ++k) {
    s.push_back(static_cast<char>(48 + TourFill->Steps[k].X));
    s.push_back(static_cast<char>(48 + TourFill->Steps[k].Y));
  }
  return s;
}

bool TKnightShablon::ParseRegion(std::string_view text, int x0, int y0) {
  RegionFrame f;
  if (!ReadRegionFrame(text, {kKind, 0}, 0, 1, f)) return false;
  // The tour part is checked against the letter cells as they are after the paste, so the cells
  // are put in first and restored when the tour part is too short.
  std::vector<TShablonCell> saved(static_cast<size_t>(Width()) * static_cast<size_t>(Height()));
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) saved[static_cast<size_t>(x) * Height() + y] = Cell(x, y);
  const bool savedNoTour = NoTour;
  ClearBlock(x0, y0, x0 + f.w - 1, y0 + f.h - 1, false);
  size_t i = f.body;
  for (int cx = x0; cx < x0 + f.w; ++cx)
    for (int cy = y0; cy < y0 + f.h; ++cy, ++i)
      if (InGrid(cx, cy)) SetLetterCellSym(cx, cy, text[i] == 1);
  Renumber();
  const bool proverb = i < text.size() && text[i] == '1';
  ++i;
  if (i + 2 <= text.size()) {
    const int n = TourLength();
    if (text.size() < i + 2 + 2 * static_cast<size_t>(n)) {
      for (int x = 0; x < Width(); ++x)
        for (int y = 0; y < Height(); ++y) Cell(x, y) = saved[static_cast<size_t>(x) * Height() + y];
      NoTour = savedNoTour;
      Renumber();
      ShowRegionFormatError();
      return false;
    }
    const int sx = static_cast<unsigned char>(text[i]) - 48, sy = static_cast<unsigned char>(text[i + 1]) - 48;
    i += 2;
    // A pasted or crafted tour is kept only when it is a tour of these letter cells.
    std::vector<TKnightStep> steps(static_cast<size_t>(n));
    bool inRange = sx >= 0 && sy >= 0;
    for (int k = 0; k < n; ++k, i += 2) {
      const int x = static_cast<unsigned char>(text[i]) - 48, y = static_cast<unsigned char>(text[i + 1]) - 48;
      if (x < 0 || y < 0) inRange = false;
      steps[static_cast<size_t>(k)].X = static_cast<uint8_t>(x);
      steps[static_cast<size_t>(k)].Y = static_cast<uint8_t>(y);
    }
    if (inRange) KeepTourIfValid(sx, sy, steps);
  }
  ProverbFormat = proverb;
  return true;
}

void TKnightShablon::ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) {
  const bool hadTour = !NoTour;
  const int n = TourLength();
  TClassicShablon::ShiftBlock(x1, y1, x2, y2, dx, dy);
  if (!hadTour) return;
  // Moved whatever rectangle moved; kept only when it is still a tour of the letter cells.
  std::vector<TKnightStep> steps(static_cast<size_t>(n));
  bool inRange = true;
  for (int k = 0; k < n; ++k) {
    const int x = TourFill->Steps[k].X + dx, y = TourFill->Steps[k].Y + dy;
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) inRange = false;
    steps[static_cast<size_t>(k)].X = static_cast<uint8_t>(x);
    steps[static_cast<size_t>(k)].Y = static_cast<uint8_t>(y);
  }
  // The base copies cells without the kind's setter, so a tour that is not kept is dropped here.
  if (!inRange || !KeepTourIfValid(TourFill->StartX + dx, TourFill->StartY + dy, steps)) NoTour = true;
  Renumber();
}

void TKnightShablon::TrimToUsedRect() {
  int left = 0, top = 0, right = 0, bottom = 0;
  GetUsedRect(left, top, right, bottom);
  ShiftBlock(0, 0, Width() - 1, Height() - 1, -left, -top);
  // The size is set past the kind's resize, which would drop the tour; the board follows it.
  const bool noTour = NoTour;
  TClassicShablon::SetWidth(right - left);
  TClassicShablon::SetHeight(bottom - top);
  TourFill->SetWidth(Width());
  TourFill->SetHeight(Height());
  NoTour = noTour;
  Renumber();
}

void TKnightShablon::FastDraw(const TFastDrawParameters& p, QImage& bitmap) {
  TClassicShablon::FastDraw(p, bitmap);
  if (!p.Detailed || NoTour) return;
  int cols = 0, rows = 0;
  GetVisibleCells(bitmap.width(), bitmap.height(), p, cols, rows);
  const int cell = FastCellSize(p.Zoom);
  if (cols <= 0 || rows <= 0 || cell <= 0) return;
  constexpr int S = kFastCellPixels;
  TMetafile mf(cols * S, rows * S);
  {
    TMetafileCanvas c(mf);
    c.bkMode = BkMode::Transparent;
    c.font = TFont{};
    c.font.name = ViewFontName;
    c.font.height = -RoundHalfEven(16 * 96 / 72.0);
    c.font.color = clBlue;
    c.textAlign = TA_LEFT | TA_TOP;
    const int n = TourLength();
    for (int k = 0; k < n; ++k) {
      const int x = TourFill->Steps[k].X, y = TourFill->Steps[k].Y;
      // Steps left of or above the view fall outside the picture.
      if (!InGrid(x, y) || x < p.FirstCol || y < p.FirstRow) continue;
      c.TextOut(S * (x - p.FirstCol) + 2, S * (y - p.FirstRow), std::to_string(k + 1));
    }
  }
  QtCanvas out(&bitmap);
  if (p.Zoom == 100)
    mf.Play(out, 0, 0);
  else
    mf.Play(out, TRect{0, 0, cols * cell, rows * cell});
}
