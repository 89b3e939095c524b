#pragma once
// The steps of the automatic scanword layout, kept apart so that tests reach them: the layout words,
// one state byte per cell, and the step that places, checks and cuts words.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "settings/Services.h"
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
  bool NoWord = false;  // a clue cell without a word (no step makes one)
};

class TLayout {
 public:
  TLayout(TSkanwordShablon& s, int minLength, int maxLength)
      : s_(s), w_(s.Width()), h_(s.Height()), min_(minLength), max_(maxLength),
        state_(static_cast<size_t>(w_) * static_cast<size_t>(h_), 0), clues_(state_.size(), 0) {}

  // The dialog's two check boxes: a black cell may stay without a clue; a clue cell may hold two clues.
  bool allowEmptyBlack = false;
  bool allowTwoClues = false;

  std::vector<TLayoutWord> words;

  uint8_t St(int x, int y) const { return state_[Index(x, y)]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  bool Black(int x, int y) const { return St(x, y) & kBlack; }
  // Outside the grid counts as black.
  bool BlackOrOut(int x, int y) const { return !Inside(x, y) || Black(x, y); }

  void InitLayoutState() {
    std::fill(clues_.begin(), clues_.end(), uint8_t{0});
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y < h_; ++y)
        state_[Index(x, y)] = s_.IsFixedCell(x, y) ? (kFixed | (s_.IsLetterCell(x, y) ? kLetter : kBlack)) : 0;
  }

  void MarkLayoutWord(const TLayoutWord& word) {
    if (!word.NoWord) {
      const int dx = word.Across ? 1 : 0, dy = word.Across ? 0 : 1;
      for (int k = 0; k < word.Length; ++k)
        Or(word.Column + k * dx, word.Row + k * dy, kLetter | (word.Across ? kAcross : kDown));
      const int ax = word.Column + word.Length * dx, ay = word.Row + word.Length * dy;
      if (Inside(ax, ay)) Or(ax, ay, kBlack | kEnd);
      if (Inside(word.Column - dx, word.Row - dy)) Or(word.Column - dx, word.Row - dy, kBlack | kEnd);
    }
    if (Inside(word.ClueColumn, word.ClueRow)) {
      state_[Index(word.ClueColumn, word.ClueRow)] = word.NoWord ? (kClueOnly | kClue | kBlack) : (kClue | kBlack);
      if (!word.NoWord) ++clues_[Index(word.ClueColumn, word.ClueRow)];
    }
  }

  void RebuildLayoutState() {
    InitLayoutState();
    for (const TLayoutWord& w : words) MarkLayoutWord(w);
  }

  // Neighbours that may hold the clue of a word starting at (x, y), in the order they are preferred.
  std::vector<std::pair<int, int>> FindClueCandidates(int x, int y, bool across) const {
    // Keypad directions: 1 below left, 2 below, 3 below right, 4 left, 6 right, 7 above left, 8 above, 9 above right.
    static const int kAcrossOrder[7][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, -1}, {0, -1}, {1, -1}};
    static const int kDownOrder[7][2] = {{0, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}};
    std::vector<std::pair<int, int>> out;
    for (const auto& d : across ? kAcrossOrder : kDownOrder) {
      const int cx = x + d[0], cy = y + d[1];
      if (!Inside(cx, cy) || (St(cx, cy) & kLetter)) continue;
      const bool second = allowTwoClues && !(St(cx, cy) & kClueOnly) && clues_[Index(cx, cy)] == 1;
      if (!(St(cx, cy) & kClue) || second) out.emplace_back(cx, cy);
    }
    return out;
  }

  // Possible lengths of a word across (along x) or down starting at (x, y), in increasing order.
  std::vector<int> GetLengths(int x, int y, bool across) const {
    std::vector<int> out;
    const uint8_t s = St(x, y);
    const int dx = across ? 1 : 0, dy = across ? 0 : 1;
    if ((s & kBlack) || (s & (across ? kAcross : kDown))) return out;
    if (Inside(x - dx, y - dy) && (St(x - dx, y - dy) & kLetter)) return out;
    for (int i = 0; i < max_; ++i) {
      const int cx = x + i * dx, cy = y + i * dy;
      if (!Inside(cx, cy) || Black(cx, cy)) break;
      // Along the crossing line (column for a word across, row for a word down).
      const int ex = dy, ey = dx;  // the crossing direction
      const int along = across ? cy : cx;
      if (along > 0) {
        bool allLetters = true;
        for (int t = 0; t < along && allLetters; ++t)
          allLetters = St(across ? cx : t, across ? t : cy) & kLetter;
        if (allLetters && FindClueCandidates(across ? cx : 0, across ? 0 : cy, !across).empty()) break;
      }
      int tx = cx, ty = cy;
      while (Inside(tx - ex, ty - ey) && !Black(tx - ex, ty - ey)) {
        tx -= ex;
        ty -= ey;
      }
      bool shortRun = false;
      for (int j = 1; j < min_; ++j)
        if (BlackOrOut(tx + j * ex, ty + j * ey)) {
          shortRun = j >= 2;
          break;
        }
      if (shortRun) break;
      const int nx = cx + dx, ny = cy + dy;
      if (i + 1 >= min_ && (!Inside(nx, ny) || !(St(nx, ny) & kLetter))) out.push_back(i + 1);
    }
    return out;
  }

  bool IsLayoutWordValid(const TLayoutWord& w) const {
    if (w.NoWord) return true;
    const int dx = w.Across ? 1 : 0, dy = w.Across ? 0 : 1;
    if (Inside(w.Column - dx, w.Row - dy) && !Black(w.Column - dx, w.Row - dy)) return false;
    const int ax = w.Column + w.Length * dx, ay = w.Row + w.Length * dy;
    if (Inside(ax, ay) && !Black(ax, ay)) return false;
    int n = 0;
    for (int k = 0; k < w.Length; ++k) {
      const int cx = w.Column + k * dx, cy = w.Row + k * dy;
      const bool crossed = St(cx, cy) & (w.Across ? kDown : kAcross);
      const bool closed = BlackOrOut(cx - dy, cy - dx) && BlackOrOut(cx + dy, cy + dx);
      if (crossed || !closed) ++n;
    }
    if (w.Length < 2) return false;
    if (w.Length <= 5) return n >= 2;
    if (w.Length <= 8) return n >= 3;
    if (w.Length <= 11) return n >= 4;
    return n >= 5;
  }

  static bool Touches(const TLayoutWord& w, int x1, int y1, int x2, int y2) {
    if (w.ClueColumn >= x1 && w.ClueColumn <= x2 && w.ClueRow >= y1 && w.ClueRow <= y2) return true;
    if (w.NoWord) return false;
    if (w.Across) return y1 <= w.Row && w.Row <= y2 && w.Column - 1 <= x2 && w.Column + w.Length >= x1;
    return x1 <= w.Column && w.Column <= x2 && w.Row - 1 <= y2 && w.Row + w.Length >= y1;
  }

  bool Open(int x, int y) const {
    const uint8_t s = St(x, y);
    if ((s & 0x7F) == 0) return true;
    if ((s & kBlack) && !(s & (kClue | kClueOnly)) && !allowEmptyBlack) return true;
    auto notBlack = [&](int cx, int cy) { return Inside(cx, cy) && !Black(cx, cy); };
    if ((s & kAcross) && !(s & kDown) && (notBlack(x, y - 1) || notBlack(x, y + 1))) return true;
    if (!(s & kBlack) && !(s & kAcross) && (!(s & kDown) || notBlack(x - 1, y) || notBlack(x + 1, y))) return true;
    return false;
  }

  void Place(int x, int y, bool across) {
    const auto clues = FindClueCandidates(x, y, across);
    if (clues.empty()) return;
    const std::vector<int> lengths = GetLengths(x, y, across);
    if (lengths.empty()) return;
    TLayoutWord w;
    w.Column = x;
    w.Row = y;
    w.Across = across;
    w.Length = lengths[static_cast<size_t>(RandomInt(static_cast<int>(lengths.size())))];
    w.ClueColumn = clues[0].first;
    w.ClueRow = clues[0].second;
    words.push_back(w);
    MarkLayoutWord(w);  // the rest of the sweep sees it
  }

  bool LayoutStep() {
    bool complete = true;
    for (size_t i = 0; i < words.size();) {
      if (IsLayoutWordValid(words[i])) {
        ++i;
        continue;
      }
      words.erase(words.begin() + static_cast<long>(i));
      complete = false;
    }
    if (RandomFloat() < 0.3) {
      // A random cut round one cell lets the search leave a dead end.
      const int rx = RandomInt(w_), ry = RandomInt(h_);
      words.erase(std::remove_if(words.begin(), words.end(),
                                 [&](const TLayoutWord& w) { return Touches(w, rx - 1, ry - 1, rx + 1, ry + 1); }),
                  words.end());
      return false;
    }
    if (!complete) return false;
    const int n = std::max(w_, h_);
    static const char kChoices[] = "12222233333";
    for (int d = 0; d < n; ++d)
      for (int k = 0; k <= 2 * n; ++k) {
        const int x = k % 2 == 0 ? d : (k - 1) / 2, y = k % 2 == 0 ? k / 2 : d;
        if (!Inside(x, y) || !Open(x, y)) continue;
        complete = false;
        const char c = kChoices[RandomInt(11)];
        if (c == '2') Place(x, y, true);
        if (c == '3') Place(x, y, false);
      }
    return complete;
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
  std::vector<uint8_t> clues_;  // words whose clue a cell holds
};

}  // namespace skanword_layout
