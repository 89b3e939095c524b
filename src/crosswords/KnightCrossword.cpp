// The knight crossword: words along the template's knight's tour.
#include <algorithm>
#include <vector>

#include "crosswords/CrosswordKinds.h"
#include "crosswords/KindFill.h"
#include "dictionaries/WorkDictionary.h"
#include "templates/KnightShablon.h"

namespace {

using kindfill::RecordPath;
using kindfill::WordThrough;

const TKnightShablon& KnightOf(const TCrossword& c) { return static_cast<const TKnightShablon&>(*c.Shablon); }

}  // namespace

int TKnightCrossword::TourLength() const {
  const auto& s = KnightOf(*this);
  return s.NoTour ? 0 : s.TourLength();
}

TCoord TKnightCrossword::TourCells(int a, int c) const {
  TCoord out(Width(), Height());
  const int n = TourLength();
  if (a < 0 || a >= n) return out;
  const int end = c <= 0 ? n : std::min(n, a + c);
  const auto& fill = *KnightOf(*this).TourFill;
  for (int k = a; k < end; ++k) out.AddCell(fill.Steps[k].X, fill.Steps[k].Y);
  return out;
}

int TKnightCrossword::TourPos(int x, int y) const {
  const int n = TourLength();
  const auto& fill = *KnightOf(*this).TourFill;
  for (int k = 0; k < n; ++k)
    if (fill.Steps[k].X == x && fill.Steps[k].Y == y) return k;
  return -1;
}

int TKnightCrossword::NextFreeTourPos(int p) const {
  const int n = TourLength();
  const auto& fill = *KnightOf(*this).TourFill;
  for (int k = std::max(p, 0); k < n; ++k)
    if (!WordThrough(*this, fill.Steps[k].X, fill.Steps[k].Y)) return k;
  return -1;
}

std::string TKnightCrossword::GetPathAt(const TCoord& path) const {
  if (path.Count() < 1) return {};
  const int p = TourPos(path.GetX(0), path.GetY(0));
  if (p < 0) return {};
  return TourCells(p, 25).GetSteps();
}

bool TKnightCrossword::GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const {
  minLength = 2;
  maxLength = 1;
  mask.clear();
  if (KnightOf(*this).ProverbFormat || path.Count() < 1) return false;
  const int x = path.GetX(0), y = path.GetY(0);
  const int p = TourPos(x, y);
  if (p < 0 || TourLength() - p < 2 || WordThrough(*this, x, y)) return false;
  TCoord tour = TourCells(p, 25);
  int n = 1;
  while (n < tour.Count() && !WordThrough(*this, tour.GetX(n), tour.GetY(n))) ++n;
  maxLength = n;
  if (n < 2) return false;
  while (tour.Count() > n) tour.Delete(tour.Count() - 1);
  mask = GetMaskAt(tour);
  return true;
}

int TKnightCrossword::PlaceWordAt(const TCoord& path, const std::string& word, bool checkLetters,
                                  bool checkStartLetters, bool checkAnalogs, int& index) {
  const int r = TCrossword::PlaceWordAt(path, word, checkLetters, checkStartLetters, checkAnalogs, index);
  if (r == kPlaceOk) Shablon->SetMarkedCell(path.GetX(0), path.GetY(0), true);
  Shablon->Renumber();
  return r;
}

void TKnightCrossword::ClearWordAt(const TCoord& path) {
  TCrossword::ClearWordAt(path);
  if (path.Count() < 1) return;
  Shablon->SetMarkedCell(path.GetX(0), path.GetY(0), false);
  Shablon->Renumber();
}

bool TKnightCrossword::IsComplete() const {
  const int n = TourLength();
  int sum = 0;
  for (int i = 0; i < Words.Count(); ++i) sum += Words.EntryLength(i);
  return n > 0 && sum == n;
}

void TKnightCrossword::SetTourText(const std::string& text) {
  TourText = text;
  for (const TCellPos& c : HandLetters.Cells())
    if (InGrid(c.x, c.y)) SetCellBlank(c.x, c.y);
  HandLetters.Clear();
  const TCoord tour = TourCells(0, 0);
  for (int j = 0; j < tour.Count() && j < static_cast<int>(text.size()); ++j) {
    SetCellText(tour.GetX(j), tour.GetY(j), std::string(1, text[static_cast<size_t>(j)]));
    HandLetters.AddCell(tour.GetX(j), tour.GetY(j));
  }
}

bool TKnightCrossword::ImportShablon(const std::string& fileName) {
  // The base import checks the template kind, gives the crossword the trimmed template's size and
  // never asks about free form (the template's words are free).
  return TCrossword::ImportShablon(fileName);
}

void TKnightCrossword::CopyWordsTo(TCrosswordWords& list) const {
  list.Clear();
  for (int i = 0; i < Words.Count(); ++i) {
    const int p = std::max(TourPos(Words.EntryX(i), Words.EntryY(i)), 0);
    const int k = list.AddEntry(p / 256, p % 256, Words.EntryStepsView(i), Words.EntryLength(i));
    if (Words.HasWord(i)) list.SetWord(k, Words.WordView(i));
    list.SetOpr(k, Words.OprView(i));
    list.SetHasOpr(k, Words.HasOpr(i));
    list.SetFixed(k, Words.IsFixed(i));
    list.SetDictMark(k, Words.GetDictMark(i));
  }
}

void TKnightCrossword::PlaceWordsFrom(const TCrosswordWords& list) {
  for (int i = 0; i < list.Count(); ++i) {
    if (!list.HasWord(i)) continue;
    // The stored bytes are chr(48 + v) modulo 256: read back modulo 256 as well.
    const int hi = (list.EntryX(i) + 256) % 256, lo = (list.EntryY(i) + 256) % 256;
    const TCoord path = TourCells(hi * 256 + lo, list.EntryLength(i));
    if (path.Count() < 1) continue;
    int index;
    if (PlaceWordAt(path, list.GetWord(i), false, false, false, index) != kPlaceOk || index < 0) continue;
    Words.SetDictMark(index, list.GetDictMark(i));
    Words.SetOpr(index, list.OprView(i));
    Words.SetHasOpr(index, list.HasOpr(i));
    Words.SetFixed(index, list.IsFixed(i));
  }
}

bool TKnightCrossword::FillSpecial(int, int, int, int, int32_t& code, TFillResult& result) {
  kindfill::TSequenceFill f;
  f.nextFree = [this](int p) { return NextFreeTourPos(p); };
  f.start = [this](int p) { return TourCells(p, 1); };
  f.along = [this](int p, int n) { return TourCells(p, n); };
  f.clear = [this](int q) {
    const TCoord cell = TourCells(q, 1);
    if (cell.Count() < 1) return;
    const std::vector<int> through = SlotsAt(cell.GetX(0), cell.GetY(0));
    if (!through.empty()) ClearWordAt(RecordPath(*this, through.front()));
  };
  return kindfill::RandomSequenceFill(*this, f, code, result);
}
