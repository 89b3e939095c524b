// The proverb crossword: one word a column (or a row) across the proverb line.
#include <algorithm>
#include <vector>

#include "crosswords/CrosswordKinds.h"
#include "crosswords/KindFill.h"
#include "dictionaries/WorkDictionary.h"
#include "templates/KinderShablon.h"

namespace {

using kindfill::RecordPath;

const TKinderShablon& KinderOf(const TCrossword& c) { return static_cast<const TKinderShablon&>(*c.Shablon); }

// The proverb line's cells in reading order.
std::vector<TCellPos> LineCells(const TCrossword& c) {
  const auto& s = KinderOf(c);
  std::vector<TCellPos> out;
  const bool rows = s.LineOrientation == 0;
  const int outer = rows ? c.Height() : c.Width(), inner = rows ? c.Width() : c.Height();
  for (int a = 0; a < outer; ++a)
    for (int b = 0; b < inner; ++b) {
      const int x = rows ? b : a, y = rows ? a : b;
      if (s.IsLineCell(x, y)) out.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    }
  return out;
}

int LinePosition(const TCrossword& c, int x, int y) {
  const std::vector<TCellPos> cells = LineCells(c);
  for (size_t k = 0; k < cells.size(); ++k)
    if (cells[k].x == x && cells[k].y == y) return static_cast<int>(k);
  return -1;
}


}  // namespace

void TKinder::SetProverb(const std::string& text) {
  ProverbText = text;
  std::vector<std::string> cells;
  SplitWordCells(text, cells);
  size_t k = 0;
  for (const TCellPos& c : LineCells(*this)) {
    if (k < cells.size()) {
      SetCellText(c.x, c.y, cells[k++]);
      continue;
    }
    bool word = false;
    for (int i : SlotsAt(c.x, c.y)) word = word || Words.HasWord(i);
    if (!word) SetCellBlank(c.x, c.y);
  }
}

bool TKinder::SetKeyWord(const std::string& text, bool, bool) {
  std::vector<std::string> saved;
  GetZoneRecords(0, 0, Width() - 1, Height() - 1, saved);
  ClearZone(0, 0, Width() - 1, Height() - 1, true);
  SetProverb(text);
  return PutRecords(0, 0, false, saved);
}

std::string TKinder::GetMaskAt(const TCoord& path) const {
  std::vector<std::string> proverb;
  std::vector<const std::string*> cells;
  SplitWordCells(ProverbText, proverb);
  for (const TCellPos& c : path.Cells()) {
    const int k = LinePosition(*this, c.x, c.y);
    cells.push_back(k >= 0 && k < static_cast<int>(proverb.size()) ? &proverb[static_cast<size_t>(k)] : nullptr);
  }
  return kindfill::MaskOfTexts(Dictionary->DictType, cells);
}

std::string TKinder::GetWordMask(int i) const {
  if (i < 0 || i >= Words.Count()) return {};
  return GetMaskAt(RecordPath(*this, i));
}

std::string TKinder::GetPathAt(const TCoord& path) const {
  std::string steps;
  if (path.Count() < 1) return steps;
  const int x = path.GetX(0), y = path.GetY(0);
  if (!InGrid(x, y) || !Shablon->IsLetterCell(x, y)) return steps;
  const bool columns = KinderOf(*this).LineOrientation == 0;
  for (int i = 0; i < Words.Count(); ++i)
    if (columns ? Words.EntryX(i) == x : Words.EntryY(i) == y) return steps;
  const int dx = columns ? 0 : 1, dy = columns ? 1 : 0;
  for (int k = 1; k < 25; ++k) {
    const int nx = x + k * dx, ny = y + k * dy;
    if (!InGrid(nx, ny) || !Shablon->IsLetterCell(nx, ny)) break;
    steps.push_back(columns ? '2' : '6');
  }
  return steps;
}

bool TKinder::GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const {
  minLength = 2;
  mask.clear();
  const std::string steps = GetPathAt(path);
  if (steps.empty()) {
    maxLength = 1;
    return false;
  }
  maxLength = static_cast<int>(steps.size()) + 1;
  mask = GetMaskAt(TCoord(path.GetX(0), path.GetY(0), steps, Width(), Height()));
  return true;
}

int TKinder::SetWord(int i, const std::string& word, bool checkLetters, bool checkStartLetters, bool checkAnalogs) {
  const int r = TCrossword::SetWord(i, word, checkLetters, checkStartLetters, checkAnalogs);
  // Only a placed word gets its number: a refused one would leave a stray number in print.
  if (r == kPlaceOk) Shablon->SetNumbered(Words.EntryX(i), Words.EntryY(i), true);
  Shablon->Renumber();
  return r;
}

int TKinder::PlaceWordAt(const TCoord& path, const std::string& word, bool checkLetters, bool checkStartLetters,
                         bool checkAnalogs, int& index) {
  const int r = TCrossword::PlaceWordAt(path, word, checkLetters, checkStartLetters, checkAnalogs, index);
  if (r == kPlaceOk) Shablon->SetNumbered(path.GetX(0), path.GetY(0), true);
  Shablon->Renumber();
  return r;
}

void TKinder::ClearWord(int i) {
  if (i < 0 || i >= Words.Count()) return;
  Shablon->SetNumbered(Words.EntryX(i), Words.EntryY(i), false);
  Shablon->Renumber();
  TCrossword::ClearWord(i);
  SetProverb(ProverbText);
}

void TKinder::ClearWordAt(const TCoord& path) {
  if (path.Count() < 1) return;
  if (Words.FindEntry(path.GetX(0), path.GetY(0), path.GetSteps()) < 0) return;
  Shablon->SetNumbered(path.GetX(0), path.GetY(0), false);
  Shablon->Renumber();
  TCrossword::ClearWordAt(path);
  SetProverb(ProverbText);
}

bool TKinder::IsComplete() const {
  return Words.Count() == (KinderOf(*this).LineOrientation == 0 ? Width() : Height());
}

bool TKinder::FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  result.Clear();
  code = 0;
  const int64_t startMs = NowMsCoarse();
  const bool columns = KinderOf(*this).LineOrientation == 0;
  const int lines = columns ? x2 - x1 + 1 : y2 - y1 + 1;
  TMask mask(Dictionary->DictType, std::string());
  TFind find;
  std::string word;
  // The longest word from (x, y) inside the zone, or false when none may start there.
  auto info = [&](int x, int y, int& least, int& greatest) {
    if (!GetHandSetInfo(kindfill::OneCell(x, y, Width(), Height()), least, mask.Pattern, greatest)) return false;
    greatest = std::min(greatest, columns ? y2 - y + 1 : x2 - x + 1);
    return greatest >= least;
  };
  // A random word of exactly n cells for the mask.
  auto wordOf = [&](int n) {
    TMask m = mask;
    m.SetCellCount(n);
    Dictionary->FindMatches(m, find, true);
    return kindfill::PickCandidate(find, word);
  };
  for (int offset = 0; offset < lines; ++offset) {
    if (kindfill::MustEnd(*this, startMs, code)) return false;
    const int lx = columns ? x1 + offset : x1, ly = columns ? y1 : y1 + offset;
    int tx = lx, ty = ly, least = 0, greatest = 0;
    bool have = info(lx, ly, least, greatest) && wordOf(greatest);
    if (!have) {
      // Another start on the line, covering as many proverb cells as possible.
      std::vector<TCellPos> cells;
      int proverbCells = 0;
      for (int k = 0; columns ? ly + k <= y2 : lx + k <= x2; ++k) {
        const int x = columns ? lx : lx + k, y = columns ? ly + k : ly;
        cells.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
        if (Shablon->GetKeyWordIndex(x, y) >= 0) ++proverbCells;
      }
      for (size_t k = cells.size(); k > 1; --k)
        std::swap(cells[k - 1], cells[static_cast<size_t>(RandomInt(static_cast<int>(k)))]);
      int bestCovered = -1;
      for (const TCellPos& c : cells) {
        if (!info(c.x, c.y, least, greatest)) continue;
        for (int n = greatest; n >= least; --n) {
          int covered = 0;
          for (int k = 0; k < n; ++k)
            if (Shablon->GetKeyWordIndex(columns ? c.x : c.x + k, columns ? c.y + k : c.y) >= 0) ++covered;
          if (covered <= bestCovered || !wordOf(n)) continue;
          have = true;
          bestCovered = covered;
          tx = c.x;
          ty = c.y;
          if (covered >= proverbCells) break;
        }
        if (have && bestCovered >= proverbCells) break;
      }
    }
    if (have) {
      const int cells = TMask::WordCellCount(Dictionary->DictType, word);
      int index;
      const int r = PlaceWordAt(TCoord(tx, ty, std::string(static_cast<size_t>(std::max(cells - 1, 0)), columns ? '2' : '6'),
                                       Width(), Height()),
                                word, false, KindFillOption, true, index);
      if (r == kPlaceOk || r == kPlaceStartLetter || r == kPlaceAnalog) {
        SaveFillResult(result);
      } else {
        code = kFillKindFailed;
        return false;
      }
    }
    if ((offset + 1) % 15 == 0) ProcessMessages();
  }
  return IsComplete();
}
