#pragma once
// The automatic scanword layout, kept apart so that tests reach it: the layout words, one state byte
// per cell, the rules a finished word obeys, the search (a Boolean formula solved by a SAT solver) and
// the step that writes the result into the template.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "templates/SkanwordShablon.h"

namespace skanword_layout {

enum : uint8_t {
  kLetter = 0x01,
  kBlack = 0x02,
  kAcross = 0x04,
  kDown = 0x08,
  kEnd = 0x10,
  kClue = 0x20,
  kClueOnly = 0x40,
  kFixed = 0x80,
};

struct TLayoutWord {
  int Column = 0, Row = 0, Length = 0;
  bool Across = false;
  int ClueColumn = 0, ClueRow = 0;
  bool NoWord = false;  // a clue cell without a word (no search makes one)
};

// Where the clue of a word may stand relative to its first letter, in the order they are preferred
// (keypad directions: 1 below left, 2 below, 3 below right, 4 left, 6 right, 7 above left, 8 above,
// 9 above right). A word across is never defined from its right, a word down never from below.
using TClueOffsets = std::array<std::pair<int, int>, 7>;
inline const TClueOffsets& ClueOffsets(bool across) {
  static const TClueOffsets kAcross = {{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, -1}, {0, -1}, {1, -1}}};
  static const TClueOffsets kDown = {{{0, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}}};
  return across ? kAcross : kDown;
}

// Crossed letters a finished word of this length needs: the layout's table (2-5 letters: 2, 6-8: 3,
// 9-11: 4, 12 and more: 5), and never under the grid check's share of 0.4 of its letters, so that a
// finished layout shows no crossing marks there.
inline int CrossingsNeeded(int length) {
  const int table = length <= 5 ? 2 : length <= 8 ? 3 : length <= 11 ? 4 : 5;
  return std::max(table, (2 * length + 4) / 5);
}

struct TLayoutRules {
  int MinLength = 2, MaxLength = 10;
  bool AllowEmptyBlack = false;  // a black cell may stay without a clue
  bool AllowTwoClues = false;    // a clue cell may hold two clues
};

enum class TSolveResult { Found, NoLayout, Stopped };

// Searches a finished layout of the template's grid that keeps its fixed cells. `stop` is asked often
// while the solver runs (a true ends the search). Found: `words` holds the layout; NoLayout: the
// solver proved that none exists.
TSolveResult SolveLayout(const TSkanwordShablon& s, const TLayoutRules& rules, const std::function<bool()>& stop,
                         std::vector<TLayoutWord>& words);

class TLayout {
 public:
  TLayout(TSkanwordShablon& s, int minLength, int maxLength)
      : s_(s), w_(s.Width()), h_(s.Height()), min_(minLength), max_(maxLength),
        state_(static_cast<size_t>(w_) * static_cast<size_t>(h_), 0) {}

  std::vector<TLayoutWord> words;

  uint8_t St(int x, int y) const { return state_[Index(x, y)]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  bool Black(int x, int y) const { return St(x, y) & kBlack; }
  // Outside the grid counts as black.
  bool BlackOrOut(int x, int y) const { return !Inside(x, y) || Black(x, y); }

  void InitLayoutState() {
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y < h_; ++y)
        state_[Index(x, y)] = s_.IsFixedCell(x, y) ? (kFixed | (s_.IsLetterCell(x, y) ? kLetter : kBlack)) : 0;
  }

  void MarkLayoutWord(const TLayoutWord& word) {
    if (!word.NoWord) {
      const int dx = word.Across ? 1 : 0, dy = word.Across ? 0 : 1;
      for (int k = 0; k < word.Length; ++k)
        Or(word.Column + k * dx, word.Row + k * dy, kLetter | (word.Across ? kAcross : kDown));
      Or(word.Column + word.Length * dx, word.Row + word.Length * dy, kBlack | kEnd);
      Or(word.Column - dx, word.Row - dy, kBlack | kEnd);
    }
    if (Inside(word.ClueColumn, word.ClueRow))
      state_[Index(word.ClueColumn, word.ClueRow)] = word.NoWord ? (kClueOnly | kClue | kBlack) : (kClue | kBlack);
  }

  void RebuildLayoutState() {
    InitLayoutState();
    for (const TLayoutWord& w : words) MarkLayoutWord(w);
  }

  // The word is closed by black cells or the edge at both ends, lies within the lengths and has its
  // crossed (or still crossable) letters.
  bool IsLayoutWordValid(const TLayoutWord& w) const {
    if (w.NoWord) return true;
    if (w.Length < 2 || w.Length < min_ || w.Length > max_) return false;
    const int dx = w.Across ? 1 : 0, dy = w.Across ? 0 : 1;
    if (!BlackOrOut(w.Column - dx, w.Row - dy)) return false;
    if (!BlackOrOut(w.Column + w.Length * dx, w.Row + w.Length * dy)) return false;
    int n = 0;
    for (int k = 0; k < w.Length; ++k) {
      const int cx = w.Column + k * dx, cy = w.Row + k * dy;
      const bool crossed = St(cx, cy) & (w.Across ? kDown : kAcross);
      const bool closed = BlackOrOut(cx - dy, cy - dx) && BlackOrOut(cx + dy, cy + dx);
      if (crossed || !closed) ++n;
    }
    return n >= CrossingsNeeded(w.Length);
  }

  void ApplyLayout() {
    RebuildLayoutState();
    std::vector<bool> fixed(state_.size());
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y < h_; ++y) fixed[Index(x, y)] = s_.IsFixedCell(x, y);
    s_.ClearBlock(0, 0, w_ - 1, h_ - 1, false);
    // Plain setters: a mirror write would overwrite the layout's other half.
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y < h_; ++y) {
        s_.SetLetterCell(x, y, St(x, y) & kLetter);
        if (fixed[Index(x, y)]) s_.SetCellFlag(x, y, kCellFixed, true);  // the user's fixed cells stay fixed
      }
    for (const TLayoutWord& w : words) {
      if (w.NoWord) continue;
      const int rx = w.ClueColumn - w.Column, ry = w.ClueRow - w.Row;
      int k = 0;
      if (rx == 0) k = ry < 0 ? 1 : 6;
      else if (rx < 0) k = ry == 0 ? 3 : ry < 0 ? 2 : 4;
      else k = ry == 0 ? 6 : ry < 0 ? 7 : 5;
      if (w.Across) k *= 8;
      s_.SetStrelka(w.Column, w.Row, s_.GetStrelka(w.Column, w.Row) | k);
    }
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(x) * static_cast<size_t>(h_) + static_cast<size_t>(y); }
  void Or(int x, int y, uint8_t bits) {
    if (Inside(x, y)) state_[Index(x, y)] |= bits;
  }

  TSkanwordShablon& s_;
  int w_, h_, min_, max_;
  std::vector<uint8_t> state_;
};

}  // namespace skanword_layout
