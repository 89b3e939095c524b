// The chainword and the cross-chainword: word lists along the chain, hand placement, completeness
// and their own fills.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "crosswords/CrosswordKinds.h"
#include "crosswords/KindFill.h"
#include "dictionaries/WorkDictionary.h"
#include "templates/ChainwordShablon.h"

namespace {

using kindfill::RecordPath;

// The template's chain step value as a move and a path digit.
bool ChainMove(int step, int& dx, int& dy, char& digit) {
  // y grows downwards, and the digits lie as on a numeric keypad: 8 up, 2 down, 4 left, 6 right.
  // For any other step the outputs stay untouched.
  switch (step) {
    case kChainDown: dx = 0, dy = 1, digit = '2'; return true;
    case kChainRight: dx = 1, dy = 0, digit = '6'; return true;
    case kChainLeft: dx = -1, dy = 0, digit = '4'; return true;
    case kChainUp: dx = 0, dy = -1, digit = '8'; return true;
    default: return false;
  }
}

// The wall bit on the side by which the step leaves its cell. Walls of 3 close the bottom (1) and
// the right (2), so a step to the right ends there while one to the left goes on. No step gives 0,
// which matches no wall.
int ExitWallBit(int step) {
  switch (step) {
    case kChainDown: return 1;
    case kChainRight: return 2;
    case kChainUp: return 4;
    case kChainLeft: return 8;
    default: return 0;
  }
}

// The cast is unchecked: it may be used only on a crossword whose template is a TChainwordShablon.
const TChainwordShablon& ChainOf(const TCrossword& c) { return static_cast<const TChainwordShablon&>(*c.Shablon); }

// The chain goes on from (x, y) to (nx, ny); false where it ends (no step, a wall, the grid's edge).
bool ChainNext(const TCrossword& c, int x, int y, int& nx, int& ny, char& digit) {
  if (!c.InGrid(x, y)) return false;
  const int step = c.Shablon->GetChainStep(x, y);
  int dx = 0, dy = 0;
  // Only the walls of the cell being left are looked at. When the result is false, nx and ny may
  // be unset or outside the grid, so callers use them only after true.
  if (!ChainMove(step, dx, dy, digit) || (c.Shablon->GetWalls(x, y) & ExitWallBit(step))) return false;
  nx = x + dx;
  ny = y + dy;
  return c.InGrid(nx, ny);
}

// The placed record starting at (x, y); -1 when none.
int WordStartingAt(const TCrossword& c, int x, int y) {
  // SlotsAt also gives words that merely pass through the cell; those, and slots without a word,
  // do not count.
  for (int i : c.SlotsAt(x, y))
    if (c.Words.EntryX(i) == x && c.Words.EntryY(i) == y && c.Words.HasWord(i)) return i;
  return -1;
}


// Expects neighbouring cells: from (3, 2) to (3, 1) gives '8', from (3, 2) to (4, 2) gives '6'.
char StepBetween(int x, int y, int x2, int y2) {
  if (x == x2) return y < y2 ? '2' : '8';
  return x < x2 ? '6' : '4';
}

// The padding makes text order equal number order: "00000009" comes before "00000012", while a
// bare "12" would come before "9". Inserting and removing must both use this form.
std::string PositionItem(int p) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08d", p);
  return buf;
}

}  // namespace

// ---- the chainword ----

void TChainword::BuildWords() {
  Words.Clear();
  TChainwordShablon& s = static_cast<TChainwordShablon&>(*Shablon);
  // In free form the template prescribes no words: the list stays empty until words are placed,
  // and the marks left by earlier words are wiped, except on the cell numbered 1.
  if (FreeForm) {
    for (int x = 0; x < Width(); ++x)
      for (int y = 0; y < Height(); ++y)
        if (s.IsMarkedCell(x, y) && s.GetCellNumber(x, y) != 1) {
          s.SetNumbered(x, y, false);
          s.SetMarkedCell(x, y, false);
        }
    return;
  }
  if (s.Width() * s.Height() <= 1) return;
  auto add = [&](int x, int y) {
    const std::string steps = s.GetChainSteps(x, y);
    // n steps join n + 1 cells: "666" is a word of four.
    if (!steps.empty()) Words.AddEntry(x, y, steps, static_cast<int>(steps.size()) + 1);
  };
  int x = s.StartX, y = s.StartY;
  // The start cell is added here because the loop below looks only at cells it has stepped onto.
  add(x, y);
  // A closed chain without a wall would never end: the walk visits at most every cell once.
  for (int guard = Width() * Height(); guard > 0; --guard) {
    int nx, ny;
    char digit;
    if (!ChainNext(*this, x, y, nx, ny, digit)) break;
    x = nx;
    y = ny;
    if (s.IsNumbered(x, y)) add(x, y);
  }
}

std::string TChainword::GetPathAt(const TCoord& path) const {
  // In free form the path runs from the given cell along the chain to the overlap with the next
  // marked word, or to the chain's end.
  if (!FreeForm) return TCrossword::GetPathAt(path);
  std::string steps;
  if (path.Count() < 1) return steps;
  const int overlap = ChainOf(*this).Overlap;
  int x = path.GetX(0), y = path.GetY(0), counter = -1;
  // At most 24 steps, so 25 cells.
  while (steps.size() < 24) {
    int nx, ny;
    char digit;
    if (!ChainNext(*this, x, y, nx, ny, digit)) break;
    steps.push_back(digit);
    x = nx;
    y = ny;
    // The countdown starts on the marked cell and includes it: with an overlap of 1 the path ends
    // on that cell, with 2 on the cell after it, so the two words share exactly that many cells.
    if (counter < 0 && Shablon->IsMarkedCell(x, y)) counter = overlap;
    if (counter >= 0 && --counter <= 0) break;
  }
  return steps;
}

bool TChainword::GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const {
  if (!FreeForm) return TCrossword::GetHandSetInfo(path, minLength, mask, maxLength);
  mask.clear();
  minLength = 0;
  maxLength = 0;
  if (path.Count() < 1) return false;
  const int x = path.GetX(0), y = path.GetY(0);
  if (!InGrid(x, y) || !Shablon->IsLetterCell(x, y)) return false;
  const int overlap = ChainOf(*this).Overlap;
  const std::string steps = GetPathAt(path);
  maxLength = static_cast<int>(steps.size()) + 1;
  // A word must be longer than the overlap, or the next one would not start further on: an overlap
  // of 3 needs at least 4 cells, an overlap of 1 needs 2. A lone cell gets 0 and is refused by the
  // next line.
  minLength = maxLength == 1 ? 0 : overlap > 1 ? overlap + 1 : 2;
  if (maxLength < minLength || minLength <= 1) return false;
  mask = GetMaskAt(TCoord(x, y, steps, Width(), Height()));
  bool through = false, endsHere = false;
  for (int i : SlotsAt(x, y)) {
    if (!Words.HasWord(i)) continue;
    // A word already starts here. FillSpecial takes this false as the sign to walk over that word.
    if (Words.EntryX(i) == x && Words.EntryY(i) == y) return false;
    through = true;
    const auto& cells = SlotPath(i);
    // The index of the cell where the following word has to start: length 6 with an overlap of 2
    // gives 4, leaving cells 4 and 5 shared.
    const int k = Words.EntryLength(i) - overlap;
    if (k >= 0 && k < static_cast<int>(cells.size()) && cells[static_cast<size_t>(k)].x == x &&
        cells[static_cast<size_t>(k)].y == y)
      endsHere = true;
  }
  // An untouched cell may start a word; a cell already covered may do so only if it is the point
  // where a word hands over to its successor.
  return !through || endsHere;
}

int TChainword::PlaceWordAt(const TCoord& path, const std::string& word, bool checkLetters, bool checkStartLetters,
                            bool checkAnalogs, int& index) {
  if (!FreeForm) return TCrossword::PlaceWordAt(path, word, checkLetters, checkStartLetters, checkAnalogs, index);
  const int r = TCrossword::PlaceWordAt(path, word, checkLetters, checkStartLetters, checkAnalogs, index);
  // GetPathAt ends earlier words at marked cells, so the mark has to follow the word: set once the
  // word is placed, taken off by ClearWordAt.
  if (r == kPlaceOk) Shablon->SetMarkedCell(path.GetX(0), path.GetY(0), true);
  Shablon->Renumber();
  return r;
}

void TChainword::ClearWordAt(const TCoord& path) {
  TCrossword::ClearWordAt(path);
  if (!FreeForm || path.Count() < 1) return;
  Shablon->SetMarkedCell(path.GetX(0), path.GetY(0), false);
  Shablon->Renumber();
}

bool TChainword::IsComplete() const {
  if (!FreeForm) return TCrossword::IsComplete();
  const auto& s = ChainOf(*this);
  int x = s.StartX, y = s.StartY;
  // Goes from word to word; the limit ends the walk on a closed chain, which then counts as
  // incomplete.
  for (int guard = Width() * Height(); guard > 0; --guard) {
    const int i = WordStartingAt(*this, x, y);
    if (i < 0) return false;
    const auto& cells = SlotPath(i);
    if (cells.empty()) return false;
    int nx, ny;
    char digit;
    // Nothing follows the word's last cell, so the chain is covered to its end.
    if (!ChainNext(*this, cells.back().x, cells.back().y, nx, ny, digit)) return true;
    const int k = Words.EntryLength(i) - s.Overlap;
    // A word no longer than the overlap would not move the walk forward.
    if (k <= 0 || k >= static_cast<int>(cells.size())) return false;
    x = cells[static_cast<size_t>(k)].x;
    y = cells[static_cast<size_t>(k)].y;
  }
  return false;
}

// Fills the free chain by depth-first search with backtracking. A level holds the cell where a
// word starts and its remaining candidates; `open` asks for a new level beyond (x, y), otherwise
// the top level tries its next candidate. Words standing before the fill get no level, so
// backtracking does not take them off. For a template with fixed words this override is the same
// search, steered by the base class's answers.
bool TChainword::FillSpecial(int, int, int, int, int32_t& code, TFillResult& result) {
  result.Clear();
  code = 0;
  const int64_t startMs = NowMsCoarse();
  const auto& s = ChainOf(*this);
  struct Level {
    int x, y;
    TFind find;
  };
  std::vector<Level> levels;
  size_t best = 0;
  int x = s.StartX, y = s.StartY;
  bool open = true;
  TMask mask(Dictionary->DictType, std::string());
  std::string word;
  kindfill::TPump pump{15};
  for (;;) {
    if (kindfill::MustEnd(*this, startMs, code)) return false;
    if (open) {
      int least = 0, greatest = 0;
      bool found = false;
      for (int guard = Width() * Height() + 1; guard > 0 && !found; --guard) {
        int nx, ny;
        char digit;
        // The chain ends at this cell, so no further word is needed.
        if (!ChainNext(*this, x, y, nx, ny, digit)) return true;
        if (GetHandSetInfo(kindfill::OneCell(x, y, Width(), Height()), least, mask.Pattern, greatest)) {
          found = true;
          break;
        }
        // A word placed before starts here: walk over it to where the next one starts.
        const int i = WordStartingAt(*this, x, y);
        // The cell can neither take a word nor starts one, so the chain cannot be followed
        // further.
        if (i < 0) {
          code = kFillKindFailed;
          return false;
        }
        const auto& cells = SlotPath(i);
        if (cells.empty() || !ChainNext(*this, cells.back().x, cells.back().y, nx, ny, digit)) return true;
        const int k = Words.EntryLength(i) - s.Overlap;
        if (k <= 0 || k >= static_cast<int>(cells.size())) {
          code = kFillKindFailed;
          return false;
        }
        x = cells[static_cast<size_t>(k)].x;
        y = cells[static_cast<size_t>(k)].y;
      }
      if (!found) {
        code = kFillKindFailed;
        return false;
      }
      levels.push_back(Level{x, y, {}});
      Dictionary->FindPrefixMatches(mask, least, greatest, levels.back().find);
      open = false;
    }
    // Taken anew on each turn, because push_back may move the levels in memory.
    Level& top = levels.back();
    if (kindfill::PickCandidate(top.find, word)) {
      const int cells = TMask::WordCellCount(Dictionary->DictType, word);
      std::string steps = GetPathAt(kindfill::OneCell(top.x, top.y, Width(), Height()));
      // The path is cut to the word: a word of 5 cells keeps the first 4 steps.
      if (cells >= 1 && steps.size() > static_cast<size_t>(cells - 1)) steps.resize(static_cast<size_t>(cells - 1));
      int index;
      const int r = PlaceWordAt(TCoord(top.x, top.y, steps, Width(), Height()), word, false, KindFillOption, true, index);
      if (r == kPlaceOk) {
        // Back to the start of the word just placed: the opening pass finds the cell taken and
        // walks over the word to the next start.
        x = top.x;
        y = top.y;
        open = true;
      } else if (r != kPlaceAnalog && r != kPlaceStartLetter) {
        // A refused start letter places nothing either: the next word of the level is tried.
        code = kFillKindFailed;
        return false;
      }
    } else {
      // With its candidates used up the level goes, and the word of the level below is cleared so
      // that its next candidate can be tried. `open` stays false, which keeps that level's
      // remaining candidates instead of searching again.
      levels.pop_back();
      if (levels.empty()) {
        code = kFillAllTried;
        return false;
      }
      Level& back = levels.back();
      const int i = WordStartingAt(*this, back.x, back.y);
      if (i >= 0) ClearWordAt(RecordPath(*this, i));
    }
    // Saved when the stack gets deeper than before, so a fill that fails still leaves the furthest
    // attempt in the result.
    if (levels.size() > best) {
      best = levels.size();
      SaveFillResult(result);
    }
    pump.Tick();
  }
}

// ---- the cross-chainword ----

int TCrossChainword::ChainPosition(const TCoord& path) const {
  // The position in the chain is found by the first two cells of the path, in order. One cell is
  // not enough, since the chain may cross itself and visit a cell twice; the second cell tells
  // which passage is meant.
  if (path.Count() < 2) return -1;
  for (int p = 0; p + 1 < ChainPath.Count(); ++p)
    if (ChainPath.GetX(p) == path.GetX(0) && ChainPath.GetY(p) == path.GetY(0) && ChainPath.GetX(p + 1) == path.GetX(1) &&
        ChainPath.GetY(p + 1) == path.GetY(1))
      return p;
  return -1;
}

void TCrossChainword::SyncChain() {
  auto& s = static_cast<TCrossChainwordShablon&>(*Shablon);
  // The chain path must be read before the loop, because ChainPosition searches in it. The word
  // starts are then rebuilt from the records, leaving out those not on the chain, and the
  // numbering comes last.
  ChainPath = TCoord(Width(), Height());
  s.GetChainPath(ChainPath);
  s.WordStarts.Clear();
  for (int i = 0; i < Words.Count(); ++i) {
    const int p = ChainPosition(RecordPath(*this, i));
    if (p >= 0) s.WordStarts.Insert(PositionItem(p));
  }
  s.Renumber();
}

bool TCrossChainword::Load(bool loadDictionary, bool showMessages) {
  const bool ok = TCrossword::Load(loadDictionary, showMessages);
  // Runs even when loading failed, so that the chain path and word starts match the template now
  // held.
  SyncChain();
  return ok;
}

bool TCrossChainword::ImportShablon(const std::string& fileName) {
  const bool ok = TCrossword::ImportShablon(fileName);
  SyncChain();
  return ok;
}

std::string TCrossChainword::GetPathAt(const TCoord& path) const {
  std::string steps;
  const int p = ChainPosition(path);
  if (p < 0) return steps;
  const int n = ChainPath.Count();
  for (int q = p + 1; q < n && steps.size() < 24; ++q) {
    const int x = ChainPath.GetX(q), y = ChainPath.GetY(q);
    steps += StepBetween(ChainPath.GetX(q - 1), ChainPath.GetY(q - 1), x, y);
    // A numbered cell ends the path only if a word leaves it along the chain's next step; a word
    // crossing there in another direction does not. The cell itself belongs to the path, since
    // neighbouring words share one cell.
    if (q + 1 < n && Shablon->IsNumbered(x, y) && FindChainWord(x, y, ChainPath.GetX(q + 1), ChainPath.GetY(q + 1)) >= 0)
      break;
  }
  return steps;
}

bool TCrossChainword::GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const {
  const std::string steps = GetPathAt(path);
  minLength = 2;
  mask.clear();
  if (steps.empty()) {
    // Without steps the cell is off the chain or its direction is not given, and no word can be
    // laid.
    maxLength = path.Count() > 0 ? 1 : 0;
    return false;
  }
  maxLength = static_cast<int>(steps.size()) + 1;
  mask = GetMaskAt(TCoord(path.GetX(0), path.GetY(0), steps, Width(), Height()));
  return true;
}

void TCrossChainword::GetNextCells(const TCoord& path, TCoord& cells) const {
  cells.Clear();
  if (path.Count() < 1) return;
  const int x = path.GetX(0), y = path.GetY(0);
  for (int n = 0; n + 1 < ChainPath.Count(); ++n) {
    // The scan goes on after a match: where the chain crosses itself, the cell has a following
    // cell for each passage.
    if (ChainPath.GetX(n) != x || ChainPath.GetY(n) != y) continue;
    const int nx = ChainPath.GetX(n + 1), ny = ChainPath.GetY(n + 1);
    bool taken = false;
    if (InGrid(x, y) && !IsEmptyCell(x, y))
      for (int i : SlotsAt(x, y)) {
        const auto& c = SlotPath(i);
        for (size_t k = 0; k + 1 < c.size() && !taken; ++k)
          taken = c[k].x == x && c[k].y == y && c[k + 1].x == nx && c[k + 1].y == ny;
      }
    // A step already covered by a word is not offered again.
    if (!taken) cells.AddCell(nx, ny);
  }
}

int TCrossChainword::PlaceWordAt(const TCoord& path, const std::string& word, bool checkLetters,
                                 bool checkStartLetters, bool checkAnalogs, int& index) {
  index = -1;
  // The word at this path goes first and is not put back when the new one is refused.
  ClearWordAt(path);
  auto& s = static_cast<TCrossChainwordShablon&>(*Shablon);
  // The checks sit in a lambda so that every early return still reaches the renumbering below.
  const int r = [&] {
    std::vector<std::string> letters;
    SplitWordCells(word, letters);
    const auto& cells = path.Cells();
    if (kindfill::LoopLettersClash(cells, letters)) return static_cast<int>(kPlaceLoopConflict);
    const int p = ChainPosition(path);
    if (!cells.empty()) {
      const int lx = cells.back().x, ly = cells.back().y;
      if (InGrid(lx, ly) && s.IsNumbered(lx, ly) && s.GetCellNumber(lx, ly) != 1) {
        // The chain cell after the word's last one; past the chain's end there is none.
        const int q = p < 0 ? -1 : p + path.Count();
        const bool hasNext = q >= 0 && q < ChainPath.Count();
        for (int i : SlotsAt(lx, ly)) {
          if (Words.EntryX(i) != lx || Words.EntryY(i) != ly) continue;
          const auto& other = SlotPath(i);
          if (other.size() < 2) continue;
          // A word starting at the last cell must carry on along the chain; one leaving in another
          // direction would break it.
          if (!hasNext || other[1].x != ChainPath.GetX(q) || other[1].y != ChainPath.GetY(q))
            return static_cast<int>(kPlaceChainBreak);
        }
      }
      // The last letter laid also begins the next word, so the barred start letters are checked
      // here. With 6 letters on 5 cells it is letter index 4.
      if (checkStartLetters && !letters.empty() && !CheckSetWordChars.empty() &&
          letters[std::min(letters.size(), cells.size()) - 1].find_first_of(CheckSetWordChars) != std::string::npos)
        return static_cast<int>(kPlaceStartLetter);
    }
    const int placed = TCrossword::PlaceWordAt(path, word, checkLetters, checkStartLetters, checkAnalogs, index);
    if (placed == kPlaceOk && p >= 0) s.WordStarts.Insert(PositionItem(p));
    return placed;
  }();
  s.Renumber();
  return r;
}

void TCrossChainword::ClearWordAt(const TCoord& path) {
  TCrossword::ClearWordAt(path);
  auto& s = static_cast<TCrossChainwordShablon&>(*Shablon);
  const int p = ChainPosition(path);
  // The start goes together with the word, keeping WordStarts in step with the words on the chain.
  if (p >= 0) s.WordStarts.Remove(PositionItem(p));
  s.Renumber();
}

bool TCrossChainword::IsComplete() const {
  const int last = ChainPath.Count() - 1;
  if (last < 0) return false;
  int p = 0;
  while (p < last) {
    const int i = FindChainWord(ChainPath.GetX(p), ChainPath.GetY(p), ChainPath.GetX(p + 1), ChainPath.GetY(p + 1));
    // A word shorter than two cells would leave p where it is and the loop would not end.
    if (i < 0 || Words.EntryLength(i) < 2) return false;
    // Neighbours share one cell: on a chain of 9 cells two words of 5 lead from 0 to 4 to 8, which
    // is the last position.
    p += Words.EntryLength(i) - 1;
  }
  // A word running past the chain's end makes p greater than last and the chain incomplete.
  return p == last;
}

// The same backtracking search as the chainword's, with chain positions in place of cells: a level
// stands for a free position and its candidates.
bool TCrossChainword::FillSpecial(int, int, int, int, int32_t& code, TFillResult& result) {
  result.Clear();
  code = 0;
  const int64_t startMs = NowMsCoarse();
  struct Level {
    int p;
    TFind find;
  };
  int p = NextFreeChainPos(0);
  // No free position is left, so there is nothing to fill.
  if (p < 0) return true;
  std::vector<Level> levels;
  levels.push_back(Level{p, {}});
  size_t best = 0;
  bool open = true;
  TMask mask(Dictionary->DictType, std::string());
  std::string word;
  kindfill::TPump pump{15};
  // Two cells name a position for ChainPosition, so q + 1 must still lie on the chain.
  auto two = [&](int q) {
    TCoord t(Width(), Height());
    t.AddCell(ChainPath.GetX(q), ChainPath.GetY(q));
    t.AddCell(ChainPath.GetX(q + 1), ChainPath.GetY(q + 1));
    return t;
  };
  for (;;) {
    if (kindfill::MustEnd(*this, startMs, code)) return false;
    Level& top = levels.back();
    if (open) {
      int least = 0, greatest = 0;
      top.find.Clear();
      // If no word can be laid here the list stays empty and the level is given up on this same
      // turn.
      if (GetHandSetInfo(two(top.p), least, mask.Pattern, greatest))
        Dictionary->FindPrefixMatches(mask, least, greatest, top.find);
      open = false;
    }
    if (kindfill::PickCandidate(top.find, word)) {
      const int cells = TMask::WordCellCount(Dictionary->DictType, word);
      const TCoord t = two(top.p);
      std::string steps = GetPathAt(t);
      if (cells >= 1 && steps.size() > static_cast<size_t>(cells - 1)) steps.resize(static_cast<size_t>(cells - 1));
      int index;
      // Whatever the reason for a refusal, the level just goes on to its next candidate.
      if (PlaceWordAt(TCoord(t.GetX(0), t.GetY(0), steps, Width(), Height()), word, false, true, true, index) == kPlaceOk) {
        // The position is read from top before the push below, which may move the levels and leave
        // the reference dangling.
        p = NextFreeChainPos(top.p);
        if (p < 0) {
          // Returning here skips the saving at the end of the loop, so the finished fill is stored
          // first.
          SaveFillResult(result);
          return true;
        }
        levels.push_back(Level{p, {}});
        open = true;
      }
    } else {
      levels.pop_back();
      if (levels.empty()) {
        code = kFillAllTried;
        return false;
      }
      // The level now on top is the one whose word led into the dead end; that word is lifted
      // before its next candidate is tried.
      const int q = levels.back().p;
      const int i = FindChainWord(ChainPath.GetX(q), ChainPath.GetY(q), ChainPath.GetX(q + 1), ChainPath.GetY(q + 1));
      if (i >= 0) ClearWordAt(RecordPath(*this, i));
    }
    if (levels.size() > best) {
      best = levels.size();
      SaveFillResult(result);
    }
    pump.Tick();
  }
}
