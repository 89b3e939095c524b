// United blocks of a scanword: neighbouring non-letter cells merged into rectangles for printing.
#include <algorithm>
#include <utility>
#include <vector>

#include "templates/SkanwordShablon.h"

namespace {

struct TBlock {
  int left = 0, top = 0, width = 1, height = 1;
  int Area() const { return width * height; }
  bool AtLeast2x2() const { return width >= 2 && height >= 2; }
};

std::string BlockKey(const TBlock& b, int marker) {
  return std::string{static_cast<char>(b.left), static_cast<char>(b.top), static_cast<char>(b.width),
                     static_cast<char>(b.height), static_cast<char>(marker)};
}

// The free cells of the rectangle: inside it, neither letters nor special.
class TBlockFinder {
 public:
  TBlockFinder(TSkanwordShablon& s, int x0, int y0, int xEnd, int yEnd)
      : s_(s), x0_(x0), y0_(y0), xEnd_(xEnd), yEnd_(yEnd) {}

  bool Inside(int x, int y) const { return x >= x0_ && x < xEnd_ && y >= y0_ && y < yEnd_; }
  bool Free(int x, int y) const { return Inside(x, y) && !s_.IsLetterCell(x, y) && !s_.IsSpecialCell(x, y); }

  // The largest rectangle of free cells holding (x, y); the seed itself counts as free, so a clue cell
  // seeds its own block. Later candidates win ties.
  TBlock Find(int x, int y) const {
    auto ok = [&](int cx, int cy) { return (cx == x && cy == y && Inside(x, y)) || Free(cx, cy); };
    TBlock best{x, y, 1, 1};
    int area = 0;
    for (int w = 1; w <= xEnd_ - x0_; ++w) {
      int bestCount = 0, bestS = 0, bestTop = 0;
      for (int s = x - w + 1; s <= x; ++s) {
        if (s < x0_ || s + w > xEnd_) continue;
        auto rowFree = [&](int r) {
          for (int c = s; c < s + w; ++c)
            if (!ok(c, r)) return false;
          return true;
        };
        if (!rowFree(y)) continue;
        int up = 1;
        while (rowFree(y - up)) ++up;
        int down = 0;
        while (rowFree(y + 1 + down)) ++down;
        if (up + down > bestCount) {
          bestCount = up + down;
          bestS = s;
          bestTop = y - up + 1;
        }
      }
      if (bestCount == 0) break;
      if (bestCount * w >= area) {
        best = {bestS, bestTop, w, bestCount};
        area = bestCount * w;
      }
    }
    for (int h = 1; h <= yEnd_ - y0_; ++h) {
      int bestCount = 0, bestS = 0, bestLeft = 0;
      for (int s = y - h + 1; s <= y; ++s) {
        if (s < y0_ || s + h > yEnd_) continue;
        auto columnFree = [&](int c) {
          for (int r = s; r < s + h; ++r)
            if (!ok(c, r)) return false;
          return true;
        };
        if (!columnFree(x)) continue;
        int lft = 1;
        while (columnFree(x - lft)) ++lft;
        int rgt = 0;
        while (columnFree(x + 1 + rgt)) ++rgt;
        if (lft + rgt > bestCount) {
          bestCount = lft + rgt;
          bestS = s;
          bestLeft = x - lft + 1;
        }
      }
      if (bestCount == 0) break;
      if (bestCount * h >= area) {
        best = {bestLeft, bestS, bestCount, h};
        area = bestCount * h;
      }
    }
    return best;
  }

  void Mark(const TBlock& b) const {
    for (int x = b.left; x < b.left + b.width; ++x)
      for (int y = b.top; y < b.top + b.height; ++y) s_.SetSpecialCell(x, y, true);
  }

 private:
  TSkanwordShablon& s_;
  int x0_, y0_, xEnd_, yEnd_;
};

}  // namespace

TSkanwordShablon::~TSkanwordShablon() = default;

uint64_t TSkanwordShablon::StateHash() const {
  // One multiply-xorshift round per cell over what the blocks depend on; the special and inner marks
  // are derived and left out. Cheap enough to run on every block lookup.
  uint64_t h = 0x243F6A8885A308D3ull;
  auto mix = [&h](uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  };
  mix(static_cast<uint64_t>(Width()) << 32 | static_cast<uint64_t>(Height()) << 8 | (Addishen.CanUnite ? 1u : 0u));
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      const TShablonCell& c = Cell(x, y);
      mix(static_cast<uint64_t>(c.Flags & ~(kCellSpecial | kCellInner)) << 32 | c.Value);
    }
  return h;
}

void TSkanwordShablon::LinkOprToWords(int x0, int y0, int xEnd, int yEnd, const TCoordList& clues, TCoordList& blocks) {
  // The check reruns on every redraw of the editor's view and the crossword asks for the block of every
  // clue cell: the blocks of an unchanged template are computed once.
  const uint64_t before = StateHash();
  if (blockCache_ && blockCache_->hash == before && blockCache_->x0 == x0 && blockCache_->y0 == y0 &&
      blockCache_->xEnd == xEnd && blockCache_->yEnd == yEnd && blockCache_->clues == clues) {
    blocks = blockCache_->blocks;
    return;
  }
  Renumber();
  blocks.Clear();
  if (!Addishen.CanUnite) return;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  xEnd = std::min(xEnd, Width());
  yEnd = std::min(yEnd, Height());
  TBlockFinder finder(*this, x0, y0, xEnd, yEnd);
  std::vector<std::pair<int, int>> pending;
  for (int i = 0; i < clues.Count(); ++i) {
    if (clues.Keys(i).size() == 1)
      pending.emplace_back(clues.GetX(i), clues.GetY(i));
    else
      blocks.AddKey(clues.GetX(i), clues.GetY(i), BlockKey({clues.GetX(i), clues.GetY(i), 1, 1}, 0));
  }
  auto take = [&](size_t i, const TBlock& b) {
    blocks.AddKey(pending[i].first, pending[i].second, BlockKey(b, 0));
    pending.erase(pending.begin() + static_cast<long>(i));
  };
  // Big blocks: the largest block of at least 2 x 2 first; a clue cell's block beats an empty one.
  for (;;) {
    bool found = false, fromClue = false;
    size_t clueIndex = 0;
    TBlock best;
    int area = 0;
    for (int x = x0; x < xEnd; ++x)
      for (int y = y0; y < yEnd; ++y) {
        if (!finder.Free(x, y)) continue;
        const TBlock b = finder.Find(x, y);
        if (b.AtLeast2x2() && b.Area() > area) {
          best = b;
          area = b.Area();
          found = true;
        }
      }
    for (size_t i = 0; i < pending.size();) {
      const TBlock b = finder.Find(pending[i].first, pending[i].second);
      if (b.width == 1 && b.height == 1) {
        take(i, b);  // the next cell moves into its place
        continue;
      }
      if (b.AtLeast2x2() && b.Area() >= area) {
        best = b;
        area = b.Area();
        found = true;
        fromClue = true;
        clueIndex = i;
      }
      ++i;
    }
    if (!found) break;
    finder.Mark(best);
    if (fromClue) {
      // Cells taken after the winner lay behind it in the list, so its index still holds.
      take(clueIndex, best);
    } else {
      blocks.AddKey(best.left, best.top, BlockKey(best, 255));
    }
  }
  // Strips for the clue cells left.
  while (!pending.empty()) {
    for (bool removed = true; removed;) {
      removed = false;
      for (size_t i = 0; i < pending.size();) {
        const TBlock b = finder.Find(pending[i].first, pending[i].second);
        if (b.height == 1 && b.width <= 2) {
          finder.Mark(b);
          take(i, b);
          removed = true;
          continue;
        }
        ++i;
      }
    }
    bool tookUpright = false;
    for (size_t i = 0; i < pending.size(); ++i) {
      const TBlock b = finder.Find(pending[i].first, pending[i].second);
      if (b.width == 1 && b.height <= 2) {
        finder.Mark(b);
        take(i, b);
        tookUpright = true;
        break;
      }
    }
    if (tookUpright) continue;
    if (pending.empty()) break;
    TBlock b = finder.Find(pending[0].first, pending[0].second);
    for (size_t i = 1; i < pending.size(); ++i) {
      const TBlock c = finder.Find(pending[i].first, pending[i].second);
      const TBlock old = b;
      // A strip is shortened so that it stops before the other clue cell's block; never to nothing.
      if (b.height == 1 && c.height == 1 && c.top == b.top && b.left <= c.left && c.left <= b.left + b.width &&
          c.left > b.left)
        b.width = c.left - b.left == 1 ? 2 : c.left - b.left;
      if (b.width == 1 && c.width == 1 && c.left == b.left && b.top <= c.top && c.top <= b.top + b.height &&
          c.top > b.top)
        b.height = c.top - b.top == 1 ? 2 : c.top - b.top;
      if (b.width != old.width || b.height != old.height) break;
    }
    finder.Mark(b);
    take(0, b);
  }
  for (int x = x0; x < xEnd; ++x)
    for (int y = y0; y < yEnd; ++y) {
      if (!finder.Free(x, y)) continue;
      const TBlock b = finder.Find(x, y);
      blocks.AddKey(b.left, b.top, BlockKey(b, 255));
    }
  if (!blockCache_) blockCache_ = std::make_unique<TBlockCache>();
  TBlockCache& cache = *blockCache_;
  cache.hash = StateHash();
  cache.x0 = x0;
  cache.y0 = y0;
  cache.xEnd = xEnd;
  cache.yEnd = yEnd;
  cache.clues = clues;
  cache.ownClues = false;
  cache.blocks = blocks;
  // The crossword asks for the block of every clue cell: one lookup per cell.
  cache.blockAt.assign(static_cast<size_t>(Width()) * static_cast<size_t>(Height()), -1);
  for (int i = blocks.Count() - 1; i >= 0; --i) {
    const std::string& k = blocks.Keys(i).front();
    const int bl = static_cast<unsigned char>(k[0]), bt = static_cast<unsigned char>(k[1]);
    const int bw = static_cast<unsigned char>(k[2]), bh = static_cast<unsigned char>(k[3]);
    for (int x = bl; x < std::min(bl + bw, Width()); ++x)
      for (int y = bt; y < std::min(bt + bh, Height()); ++y)
        cache.blockAt[static_cast<size_t>(x) * static_cast<size_t>(Height()) + static_cast<size_t>(y)] = i;
  }
}

void TSkanwordShablon::FindWordOpr(int x, int y, int& left, int& top, int& width, int& height, bool& isEmpty) {
  left = x;
  top = y;
  width = 1;
  height = 1;
  isEmpty = false;
  if (!Addishen.CanUnite) return;
  const bool cached = blockCache_ && blockCache_->ownClues && blockCache_->hash == StateHash() &&
                      blockCache_->x0 == 0 && blockCache_->y0 == 0 && blockCache_->xEnd == Width() &&
                      blockCache_->yEnd == Height();
  if (!cached) {
    TCoordList clues, blocks;
    GetOprCellList(clues);
    LinkOprToWords(0, 0, Width(), Height(), clues, blocks);
    blockCache_->ownClues = true;
  }
  if (!InGrid(x, y)) return;
  const int i = blockCache_->blockAt[static_cast<size_t>(x) * static_cast<size_t>(Height()) + static_cast<size_t>(y)];
  if (i < 0) return;
  const std::string& k = blockCache_->blocks.Keys(i).front();
  left = static_cast<unsigned char>(k[0]);
  top = static_cast<unsigned char>(k[1]);
  width = static_cast<unsigned char>(k[2]);
  height = static_cast<unsigned char>(k[3]);
  isEmpty = static_cast<unsigned char>(k[4]) == 255;
}
