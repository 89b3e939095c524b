// The line scanword, the fill-word, the English and the football crosswords: words along free
// paths, their hand placement, completeness and their own fills.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "crosswords/CrosswordKinds.h"
#include "crosswords/KindFill.h"
#include "dictionaries/CompileOptions.h"
#include "dictionaries/WorkDictionary.h"
#include "templates/FillWordShablon.h"
#include "templates/Shablon.h"

namespace {

using kindfill::RecordPath;
using kindfill::WordThrough;
using kindfill::MaskOfTexts;

std::string BlankMask(uint8_t mode, int n) {
  return MaskOfTexts(mode, std::vector<const std::string*>(static_cast<size_t>(std::max(n, 0)), nullptr));
}

// Removes every unfixed word through the cell; whether one went.
bool RemoveUnfixedThrough(TCrossword& c, int x, int y) {
  bool removed = false;
  for (bool again = true; again;) {
    again = false;
    for (int i : c.SlotsAt(x, y))
      if (c.Words.HasWord(i) && !c.Words.IsFixed(i)) {
        c.ClearWordAt(RecordPath(c, i));
        removed = again = true;
        break;
      }
  }
  return removed;
}

template <class T>
void Shuffle(std::vector<T>& v) {
  for (size_t k = v.size(); k > 1; --k) std::swap(v[k - 1], v[static_cast<size_t>(RandomInt(static_cast<int>(k)))]);
}

// ---- straight words in eight directions (English and football) ----

void EightNeighbours(const TCrossword& c, const TCoord& path, TCoord& cells) {
  cells.Clear();
  if (path.Count() < 1) return;
  static const int d[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}};
  const int x = path.GetX(0), y = path.GetY(0);
  for (const auto& o : d) {
    const int nx = x + o[0], ny = y + o[1];
    if (c.InGrid(nx, ny) && c.Shablon->IsLetterCell(nx, ny)) cells.AddCell(nx, ny);
  }
}

std::string StraightPath(const TCrossword& c, const TCoord& path) {
  std::string steps;
  if (path.Count() != 2) return steps;
  const int x = path.GetX(0), y = path.GetY(0);
  if (!c.InGrid(x, y) || !c.Shablon->IsLetterCell(x, y)) return steps;
  const int dx = path.GetX(1) - x, dy = path.GetY(1) - y;
  const char digit = kindfill::StepDigit(dx, dy);
  if (digit == 0) return steps;
  // A word holds at most 25 cells, the longest the dictionary keeps.
  for (int i = 1; i <= 24; ++i) {
    const int nx = x + i * dx, ny = y + i * dy;
    if (!c.InGrid(nx, ny) || !c.Shablon->IsLetterCell(nx, ny)) break;
    steps.push_back(digit);
  }
  return steps;
}

bool StraightHandSetInfo(const TCrossword& c, const TCoord& path, int& minLength, std::string& mask, int& maxLength) {
  std::string steps = StraightPath(c, path);
  // The very word already placed is not offered again: its path is shortened.
  while (!steps.empty() && c.Words.FindEntry(path.GetX(0), path.GetY(0), steps) >= 0) steps.pop_back();
  mask.clear();
  maxLength = path.Count() > 0 ? static_cast<int>(steps.size()) + 1 : 0;
  minLength = maxLength <= 1 ? 0 : 2;
  if (minLength <= 1) return false;
  mask = c.GetMaskAt(TCoord(path.GetX(0), path.GetY(0), steps, c.Width(), c.Height()));
  return true;
}

TCoord TwoCells(int x, int y, int nx, int ny, int w, int h) {
  TCoord t(w, h);
  t.AddCell(x, y);
  t.AddCell(nx, ny);
  return t;
}

}  // namespace

// ---- the line scanword ----

std::string TLineSkanword::GetMaskAt(const TCoord& path) const {
  std::vector<const std::string*> texts;
  for (const TCellPos& p : path.Cells()) {
    const int ox = p.x, oy = (p.y + 1) % 2;
    texts.push_back(InGrid(ox, oy) && !IsEmptyCell(ox, oy) ? &GetLetter(ox, oy) : nullptr);
  }
  return MaskOfTexts(Dictionary->DictType, texts);
}

std::string TLineSkanword::GetWordMask(int i) const {
  if (i < 0 || i >= Words.Count()) return {};
  return GetMaskAt(RecordPath(*this, i));
}

void TLineSkanword::SetLetter(int x, int y, const std::string& text) {
  (void)y;
  TCrossword::SetLetter(x, 0, text);
  if (Height() > 1) TCrossword::SetLetter(x, 1, text);
}

void TLineSkanword::ClearWord(int i) {
  if (i < 0 || i >= Words.Count()) return;
  const std::vector<TCellPos> cells = SlotPath(i);
  TCrossword::ClearWord(i);
  for (const TCellPos& p : cells)
    if (InGrid(p.x, p.y) && !IsHandLetter(p.x, p.y)) SetCellBlank(p.x, p.y);
}

std::string TLineSkanword::GetPathAt(const TCoord& path) const {
  std::string steps;
  if (path.Count() < 1) return steps;
  int x = path.GetX(0);
  const int y = path.GetY(0);
  if (!InGrid(x, y) || WordThrough(*this, x, y)) return steps;
  while (steps.size() < 23 && InGrid(x + 1, y) && !WordThrough(*this, x + 1, y)) {
    steps.push_back('6');
    ++x;
  }
  return steps;
}

bool TLineSkanword::GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const {
  mask.clear();
  minLength = maxLength = 0;
  if (path.Count() < 1 || !InGrid(path.GetX(0), path.GetY(0)) || !Shablon->IsLetterCell(path.GetX(0), path.GetY(0)))
    return false;
  const std::string steps = GetPathAt(path);
  maxLength = static_cast<int>(steps.size()) + 1;
  minLength = maxLength == 1 ? 0 : 2;
  if (minLength <= 1) return false;
  mask = GetMaskAt(TCoord(path.GetX(0), path.GetY(0), steps, Width(), Height()));
  return true;
}

bool TLineSkanword::IsComplete() const {
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y)
      if (IsEmptyCell(x, y)) return false;
  return true;
}

bool TLineSkanword::FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  result.Clear();
  code = 0;
  const int64_t startMs = NowMsCoarse();
  struct Level {
    int x, y;
    TFind find;
  };
  std::vector<Level> levels;
  size_t best = 0;
  int x = x1, y = y1;
  bool open = true;
  TMask mask(Dictionary->DictType, std::string());
  std::string word;
  kindfill::TPump pump{15};
  auto advance = [&] {
    if (++y > y2) {
      y = y1;
      ++x;
    }
  };
  while (x <= x2) {
    if (kindfill::MustEnd(*this, startMs, code)) return false;
    if (open) {
      // The next cell where a word may start: empty, or a hand letter no word passes through.
      // Cells no word can start at (not letter cells, a gap of one cell) are passed by.
      int least = 0, greatest = 0;
      bool found = false;
      for (; x <= x2; advance()) {
        if (!InGrid(x, y)) continue;
        if (!IsEmptyCell(x, y) && !(IsHandLetter(x, y) && !WordThrough(*this, x, y))) continue;
        if (GetHandSetInfo(kindfill::OneCell(x, y, Width(), Height()), least, mask.Pattern, greatest)) {
          found = true;
          break;
        }
      }
      if (!found) return true;
      levels.push_back(Level{x, y, {}});
      Dictionary->FindPrefixMatches(mask, least, greatest, levels.back().find);
      open = false;
    }
    Level& top = levels.back();
    // The word an earlier step of this level placed.
    for (int i : SlotsAt(top.x, top.y))
      if (Words.HasWord(i) && Words.EntryX(i) == top.x && Words.EntryY(i) == top.y) {
        ClearWordAt(RecordPath(*this, i));
        break;
      }
    if (!kindfill::PickCandidate(top.find, word)) {
      levels.pop_back();
      if (levels.empty()) {
        code = kFillAllTried;
        return false;
      }
      x = levels.back().x;
      y = levels.back().y;
    } else {
      const int cells = TMask::WordCellCount(Dictionary->DictType, word);
      int index;
      const int r = PlaceWordAt(TCoord(top.x, top.y, std::string(static_cast<size_t>(std::max(cells - 1, 0)), '6'),
                                       Width(), Height()),
                                word, false, KindFillOption, true, index);
      if (r == kPlaceOk) {
        open = true;
      } else if (r != kPlaceAnalog && r != kPlaceStartLetter) {
        // A refused start letter places nothing: another word of the level comes next.
        code = kFillKindFailed;
        return false;
      }
    }
    if (levels.size() > best) {
      best = levels.size();
      SaveFillResult(result);
    }
    pump.Tick();
  }
  return true;
}

// ---- the fill-word ----

void TFillWordCrossword::GetWordsAt(int x, int y, TShablonWords& entries) const {
  entries.Clear();
  for (int i : SlotsAt(x, y)) {
    AddWordEntry(entries, Words.EntryX(i), Words.EntryY(i), Words.EntryLength(i), Words.EntryStepsView(i));
    return;
  }
}

void TFillWordCrossword::GetNextCells(const TCoord& path, TCoord& cells) const {
  cells.Clear();
  if (path.Count() < 1) return;
  const int x = path.GetX(path.Count() - 1), y = path.GetY(path.Count() - 1);
  static const int d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& o : d) {
    const int nx = x + o[0], ny = y + o[1];
    if (InGrid(nx, ny) && Shablon->IsLetterCell(nx, ny) && IsEmptyCell(nx, ny) && path.IndexOfCell(nx, ny) < 0)
      cells.AddCell(nx, ny);
  }
}

namespace {

// The longest path of empty letter cells from (x, y), at most 25 cells, by exhaustive search under
// a node budget (a region of many open cells would take exponential time).
struct TLongestPath {
  const TCrossword& c;
  int64_t budget;
  std::function<bool()> mustEnd;
  std::vector<uint8_t> on;
  int best = 0;
  bool Free(int x, int y) const {
    return c.InGrid(x, y) && c.Shablon->IsLetterCell(x, y) && c.IsEmptyCell(x, y) &&
           !on[static_cast<size_t>(x) * static_cast<size_t>(c.Height()) + static_cast<size_t>(y)];
  }
  void Walk(int x, int y, int depth) {
    best = std::max(best, depth);
    if (best >= 25 || --budget <= 0) return;
    if ((budget & 1023) == 0 && mustEnd()) {
      budget = 0;
      return;
    }
    uint8_t& mark = on[static_cast<size_t>(x) * static_cast<size_t>(c.Height()) + static_cast<size_t>(y)];
    mark = 1;
    static const int d[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (const auto& o : d)
      if (Free(x + o[0], y + o[1])) {
        Walk(x + o[0], y + o[1], depth + 1);
        if (best >= 25 || budget <= 0) break;
      }
    mark = 0;
  }
};

}  // namespace

bool TFillWordCrossword::GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const {
  mask.clear();
  minLength = maxLength = 0;
  if (path.Count() < 1) return false;
  const int x = path.GetX(0), y = path.GetY(0);
  if (!InGrid(x, y) || !Shablon->IsLetterCell(x, y)) return false;
  const std::vector<int>& through = SlotsAt(x, y);
  if (!through.empty()) {
    const int i = through.front();
    minLength = maxLength = Words.EntryLength(i);
    mask = GetWordMask(i);
    return true;
  }
  if (!IsEmptyCell(x, y)) return false;
  TLongestPath search{*this, PathSearchBudget, [this] { return SearchMustEnd(); },
                      std::vector<uint8_t>(static_cast<size_t>(Width()) * Height(), 0), 0};
  search.Walk(x, y, 1);
  maxLength = search.best;
  minLength = 2;
  mask = BlankMask(Dictionary->DictType, maxLength);
  return maxLength > 1;
}

bool TFillWordCrossword::SearchMustEnd() const {
  return fillStartMs_ >= 0 && (ContinueFill == 0 || FillTimeIsUp(FillTimeLimit, fillStartMs_));
}

bool TFillWordCrossword::IsComplete() const {
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y)
      if (Shablon->IsLetterCell(x, y) && IsEmptyCell(x, y)) return false;
  return true;
}

void TFillWordCrossword::BuildRandomPath(TCoord& path, int n) {
  if (path.Count() < 1 || n < 1) return;
  struct Item {
    int x, y;
    std::string left;
  };
  std::vector<Item> stack{{path.GetX(0), path.GetY(0), "1234"}};
  int64_t budget = PathSearchBudget;
  auto onStack = [&](int x, int y) {
    for (const Item& it : stack)
      if (it.x == x && it.y == y) return true;
    return false;
  };
  while (!stack.empty() && static_cast<int>(stack.size()) < n) {
    if (--budget <= 0 || ((budget & 1023) == 0 && SearchMustEnd())) return;
    Item& top = stack.back();
    if (top.left.empty()) {
      stack.pop_back();
      continue;
    }
    const size_t r = static_cast<size_t>(RandomInt(static_cast<int>(top.left.size())));
    const char d = top.left[r];
    top.left.erase(r, 1);
    int nx = top.x, ny = top.y;
    if (d == '1') --ny;
    else if (d == '2') ++ny;
    else if (d == '3') --nx;
    else ++nx;
    if (InGrid(nx, ny) && Shablon->IsLetterCell(nx, ny) && IsEmptyCell(nx, ny) && !onStack(nx, ny))
      stack.push_back(Item{nx, ny, "1234"});
  }
  if (static_cast<int>(stack.size()) != n) return;
  TCoord out(Width(), Height());
  for (const Item& it : stack) out.AddCell(it.x, it.y);
  path = out;
}

bool TFillWordCrossword::FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  result.Clear();
  code = Words.Count();
  const int64_t startMs = NowMsCoarse();
  fillStartMs_ = startMs;
  // The searches end with the fill, however it ends.
  struct TEnd {
    int64_t& start;
    ~TEnd() { start = -1; }
  } end{fillStartMs_};
  TMask mask(Dictionary->DictType, std::string());
  std::string word;
  int tries = 0, best = Words.Count();
  kindfill::TPump pump{25};
  for (;;) {
    if (kindfill::MustEnd(*this, startMs, code)) return false;
    int x = -1, y = -1;
    while (tries < 40) {
      const int rx = x1 + RandomInt(x2 - x1 + 1), ry = y1 + RandomInt(y2 - y1 + 1);
      if (InGrid(rx, ry) && Shablon->IsLetterCell(rx, ry) && IsEmptyCell(rx, ry)) {
        x = rx;
        y = ry;
        tries = 0;
        break;
      }
      ++tries;
    }
    if (x < 0) {
      for (int cx = x1; cx <= x2 && x < 0; ++cx)
        for (int cy = y1; cy <= y2; ++cy)
          if (InGrid(cx, cy) && Shablon->IsLetterCell(cx, cy) && IsEmptyCell(cx, cy)) {
            x = cx;
            y = cy;
            break;
          }
      if (x < 0) {
        code = 0;
        return true;
      }
    }
    int least = 0, greatest = 0;
    const bool may = GetHandSetInfo(kindfill::OneCell(x, y, Width(), Height()), least, mask.Pattern, greatest);
    mask.Pattern = BlankMask(Dictionary->DictType, greatest);
    if (may && Dictionary->RandomWord(mask, least, greatest, word)) {
      TCoord path = kindfill::OneCell(x, y, Width(), Height());
      BuildRandomPath(path, TMask::WordCellCount(Dictionary->DictType, word));
      int index;
      const int r = PlaceWordAt(path, word, false, false, true, index);
      if (r != kPlaceOk && r != kPlaceAnalog) {
        code = kFillKindFailed;
        return false;
      }
    } else {
      std::array<std::pair<int, int>, 4> d{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
      for (size_t k = d.size(); k > 1; --k) std::swap(d[k - 1], d[static_cast<size_t>(RandomInt(static_cast<int>(k)))]);
      bool removed = false;
      for (const auto& o : d) {
        const int nx = x + o.first, ny = y + o.second;
        if (!InGrid(nx, ny) || !Shablon->IsLetterCell(nx, ny) || IsEmptyCell(nx, ny)) continue;
        if (RemoveUnfixedThrough(*this, nx, ny)) {
          removed = true;
          break;
        }
      }
      // Nothing may start here and nothing around may go: the cell can never be filled.
      if (!removed) {
        code = kFillKindFailed;
        return false;
      }
    }
    if (Words.Count() > best) {
      best = Words.Count();
      SaveFillResult(result);
    }
    pump.Tick();
  }
}

// ---- the English crossword ----

void TEnglishCrossword::GetNextCells(const TCoord& path, TCoord& cells) const { EightNeighbours(*this, path, cells); }
std::string TEnglishCrossword::GetPathAt(const TCoord& path) const { return StraightPath(*this, path); }
bool TEnglishCrossword::GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const {
  return StraightHandSetInfo(*this, path, minLength, mask, maxLength);
}

void TEnglishCrossword::ShuffleWords() {
  const int n = Words.Count();
  if (n < 2) return;
  for (int k = 0; k < 5 * n + 1; ++k) {
    const int a = RandomInt(n), b = RandomInt(n);
    if (a == b || Words.IsFixed(a) || Words.IsFixed(b)) continue;
    std::string ra = Words.Strings(a), rb = Words.Strings(b);
    Words.SetRecord(a, std::move(rb));
    Words.SetRecord(b, std::move(ra));
  }
}

namespace {

// The best of the random words that may start at (x, y) towards its neighbours; score 0: none.
struct TStraightChoice {
  std::string word;
  std::string steps;
  int score = 0;
};

}  // namespace

bool TEnglishCrossword::FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  result.Clear();
  code = Words.Count();
  const int64_t startMs = NowMsCoarse();
  TMask mask(Dictionary->DictType, std::string());
  std::string word;
  int x = x2, y = y2, best = Words.Count();
  bool forwards = false, placed = false, done = false;
  kindfill::TPump pump{25};
  TCoord next(Width(), Height());
  for (;;) {
    if (kindfill::MustEnd(*this, startMs, code)) break;
    if (InGrid(x, y) && Shablon->IsLetterCell(x, y)) {
      GetNextCells(kindfill::OneCell(x, y, Width(), Height()), next);
      std::vector<TCellPos> order = next.Cells();
      Shuffle(order);
      TStraightChoice kept;
      for (const TCellPos& nb : order) {
        const TCoord two = TwoCells(x, y, nb.x, nb.y, Width(), Height());
        int least = 0, greatest = 0;
        if (!GetHandSetInfo(two, least, mask.Pattern, greatest)) continue;
        if (!Dictionary->RandomWord(mask, least, greatest, word)) continue;
        const int cells = TMask::WordCellCount(Dictionary->DictType, word);
        const int score = cells + (IsEmptyCell(nb.x, nb.y) ? 5 : 0);
        if (score <= kept.score) continue;
        kept.score = score;
        kept.word = word;
        kept.steps = GetPathAt(two);
        if (kept.steps.size() > static_cast<size_t>(cells - 1)) kept.steps.resize(static_cast<size_t>(cells - 1));
      }
      if (kept.score > 0) {
        int index;
        const int r = PlaceWordAt(TCoord(x, y, kept.steps, Width(), Height()), kept.word, false, false, true, index);
        if (r != kPlaceOk && r != kPlaceAnalog) {
          code = kFillKindFailed;
          break;
        }
        placed = true;
      }
    }
    bool passOver = false;
    if (forwards) {
      if (++x > x2) {
        x = x1;
        if (++y > y2) passOver = true;
      }
    } else {
      if (--x < x1) {
        x = x2;
        if (--y < y1) passOver = true;
      }
    }
    if (passOver) {
      if (!placed) {
        std::vector<TCellPos> empty;
        for (int cx = x1; cx <= x2; ++cx)
          for (int cy = y1; cy <= y2; ++cy)
            if (InGrid(cx, cy) && Shablon->IsLetterCell(cx, cy) && IsEmptyCell(cx, cy))
              empty.push_back({static_cast<uint8_t>(cx), static_cast<uint8_t>(cy)});
        if (empty.empty() && EnglishFillParameters.Flag) {
          code = 0;
          done = true;
          break;
        }
        for (const TCellPos& e : empty) {
          GetNextCells(kindfill::OneCell(e.x, e.y, Width(), Height()), next);
          if (next.Count() == 0) continue;
          const int k = RandomInt(next.Count());
          RemoveUnfixedThrough(*this, next.GetX(k), next.GetY(k));
        }
      }
      placed = false;
      forwards = RandomInt(2) == 1;
      x = forwards ? x1 : x2;
      y = forwards ? y1 : y2;
    }
    if (Words.Count() > best) {
      best = Words.Count();
      SaveFillResult(result);
    }
    pump.Tick();
    if (!EnglishFillParameters.Flag && Words.Count() >= EnglishFillParameters.Number) {
      code = 0;
      done = true;
      break;
    }
  }
  ShuffleWords();
  return done;
}

// ---- the football crossword ----

void TFootBallCrossword::GetNextCells(const TCoord& path, TCoord& cells) const { EightNeighbours(*this, path, cells); }
std::string TFootBallCrossword::GetPathAt(const TCoord& path) const { return StraightPath(*this, path); }
bool TFootBallCrossword::GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const {
  return StraightHandSetInfo(*this, path, minLength, mask, maxLength);
}

bool TFootBallCrossword::IsComplete() const {
  std::vector<std::string> order;
  GetWordOrder(order, 0);
  const auto* s = dynamic_cast<const TFootBallShablon*>(Shablon.get());
  const int team = s ? s->TeamWordCount : 20;
  return static_cast<int>(order.size()) >= 2 * team;
}

bool TFootBallCrossword::FillSpecial(int, int, int, int, int32_t& code, TFillResult& result) {
  result.Clear();
  code = Words.Count();
  const int64_t startMs = NowMsCoarse();
  std::vector<std::string> order;
  GetWordOrder(order, 0);
  std::vector<int> chain;
  for (const std::string& s : order) chain.push_back(std::atoi(s.c_str()));
  const auto* fs = dynamic_cast<const TFootBallShablon*>(Shablon.get());
  const int period = std::max(1, fs ? static_cast<int>(fs->TeamWordCount) : 20);
  TMask mask(Dictionary->DictType, std::string());
  std::string word;
  int best = Words.Count();
  uint8_t removals = 0;
  kindfill::TPump pump{25};
  TCoord next(Width(), Height());
  auto inGoal = [&](int x) { return x == 0 || x == Width() - 1; };
  // Removes the chain's last word; false when it is fixed.
  auto removeLast = [&]() {
    const int i = chain.back();
    if (i < 0 || i >= Words.Count()) {
      chain.pop_back();
      return true;
    }
    if (Words.IsFixed(i)) return false;
    ClearWordAt(RecordPath(*this, i));
    chain.pop_back();
    // The records after it moved up by one.
    for (int& j : chain)
      if (j > i) --j;
    return true;
  };
  for (;;) {
    if (kindfill::MustEnd(*this, startMs, code)) return false;
    if (static_cast<int>(chain.size()) >= 2 * period) {
      code = 0;
      return true;
    }
    int sx, sy;
    const int lastWord = chain.empty() ? -1 : chain.back();
    const bool lastOk = lastWord >= 0 && lastWord < Words.Count() && !SlotPath(lastWord).empty();
    const bool newChain = chain.empty() || static_cast<int>(chain.size()) % period == 0 || !lastOk ||
                          inGoal(SlotPath(lastWord).back().x);
    if (newChain) {
      sx = (Width() - 1) / 2 + RandomInt(3) - 1;
      sy = (Height() - 1) / 2 + RandomInt(3) - 1;
      if (sx == (Width() - 1) / 2 && sy == (Height() - 1) / 2) sy += RandomInt(2) == 0 ? 1 : -1;
      if (!InGrid(sx, sy) || !Shablon->IsLetterCell(sx, sy)) {
        ProcessMessages();
        continue;
      }
    } else {
      sx = SlotPath(lastWord).back().x;
      sy = SlotPath(lastWord).back().y;
    }
    GetNextCells(kindfill::OneCell(sx, sy, Width(), Height()), next);
    std::vector<TCellPos> nbs = next.Cells();
    Shuffle(nbs);
    TStraightChoice kept;
    for (const TCellPos& nb : nbs) {
      const TCoord two = TwoCells(sx, sy, nb.x, nb.y, Width(), Height());
      int least = 0, greatest = 0;
      if (!GetHandSetInfo(two, least, mask.Pattern, greatest)) continue;
      if (!Dictionary->RandomWord(mask, least, greatest, word)) continue;
      const int cells = TMask::WordCellCount(Dictionary->DictType, word);
      std::string steps = GetPathAt(two);
      if (steps.size() > static_cast<size_t>(cells - 1)) steps.resize(static_cast<size_t>(cells - 1));
      const TCoord full(sx, sy, steps, Width(), Height());
      int score = cells;
      if (inGoal(full.GetX(full.Count() - 1))) score += newChain ? -5 : 5 + RandomInt(3);
      if (score > 0 && score > kept.score) {
        kept.score = score;
        kept.word = word;
        kept.steps = steps;
      }
    }
    if (kept.score > 0) {
      int index;
      const int r = PlaceWordAt(TCoord(sx, sy, kept.steps, Width(), Height()), kept.word, false, false, true, index);
      if (r == kPlaceOk) {
        chain.push_back(index);
      } else if (r != kPlaceAnalog) {
        code = kFillKindFailed;
        return false;
      }
    } else if (!chain.empty()) {
      if (!removeLast()) {
        code = kFillKindFailed;
        return false;
      }
      if (++removals % 13 == 0)
        for (int k = 0; k < 5 && !chain.empty(); ++k) {
          const int i = chain.back();
          if (i >= 0 && i < Words.Count() && Words.IsFixed(i)) break;
          removeLast();
        }
    }
    if (Words.Count() > best) {
      best = Words.Count();
      SaveFillResult(result);
    }
    pump.Tick();
  }
}
