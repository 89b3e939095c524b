#pragma once
// An independent checker of finished scanword layouts, written from the layout's rules and not from
// the search: the tests and the layout benchmark judge every layout with it.
#include <string>
#include <vector>

#include "templates/SkanwordShablon.h"

namespace layout_check {

struct TWord {
  int x = 0, y = 0;
  bool across = false;
  int length = 0;
  int clueX = -1, clueY = -1;  // -1: no arrow
};

struct TGrid {
  int w = 0, h = 0;
  std::vector<char> letter;  // column by column
  std::vector<TWord> words;

  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  bool Letter(int x, int y) const { return In(x, y) && letter[static_cast<size_t>(x * h + y)]; }
};

struct TRules {
  int min = 2, max = 10;
  bool emptyBlack = false, twoClues = false;
};

// The clue cell an arrow kind names, relative to the first letter (vertical and horizontal words).
inline bool ArrowOffset(int kind, bool across, int& dx, int& dy) {
  static const int kDown[8][2] = {{0, 0}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {1, 1}, {1, 0}, {1, -1}};
  static const int kAcross[8][2] = {{0, 0}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {1, 1}, {0, 1}, {1, -1}};
  if (kind < 1 || kind > 7) return false;
  dx = (across ? kAcross : kDown)[kind][0];
  dy = (across ? kAcross : kDown)[kind][1];
  return true;
}

// The letters of the template, and a word per arrow written at a cell.
inline TGrid FromTemplate(const TSkanwordShablon& s) {
  TGrid g;
  g.w = s.Width();
  g.h = s.Height();
  g.letter.resize(static_cast<size_t>(g.w * g.h));
  for (int x = 0; x < g.w; ++x)
    for (int y = 0; y < g.h; ++y) g.letter[static_cast<size_t>(x * g.h + y)] = s.IsLetterCell(x, y);
  for (int x = 0; x < g.w; ++x)
    for (int y = 0; y < g.h; ++y) {
      const int arrow = s.GetStrelka(x, y) & 0xFF;
      for (bool across : {true, false}) {
        const int kind = across ? (arrow >> 3) & 7 : arrow & 7;
        int dx = 0, dy = 0;
        if (!ArrowOffset(kind, across, dx, dy)) continue;
        TWord wd;
        wd.x = x;
        wd.y = y;
        wd.across = across;
        while (g.Letter(x + (across ? wd.length : 0), y + (across ? 0 : wd.length))) ++wd.length;
        wd.clueX = x + dx;
        wd.clueY = y + dy;
        g.words.push_back(wd);
      }
    }
  return g;
}

// Every rule a finished layout breaks, one text each; empty when the layout is finished.
inline std::vector<std::string> Faults(const TGrid& g, const TRules& r) {
  std::vector<std::string> out;
  auto at = [](int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); };
  std::vector<int> clues(static_cast<size_t>(g.w * g.h), 0);
  std::vector<char> inRun(static_cast<size_t>(g.w * g.h), 0);  // bit 1 across, bit 2 down
  // The maximal runs of two or more letters.
  std::vector<TWord> runs;
  for (bool across : {true, false}) {
    const int dx = across, dy = !across;
    for (int x = 0; x < g.w; ++x)
      for (int y = 0; y < g.h; ++y) {
        if (!g.Letter(x, y) || g.Letter(x - dx, y - dy)) continue;
        int n = 0;
        while (g.Letter(x + n * dx, y + n * dy)) ++n;
        if (n < 2) continue;
        runs.push_back({x, y, across, n});
        for (int k = 0; k < n; ++k) inRun[static_cast<size_t>((x + k * dx) * g.h + y + k * dy)] |= across ? 1 : 2;
      }
  }
  for (int x = 0; x < g.w; ++x)
    for (int y = 0; y < g.h; ++y)
      if (g.Letter(x, y) && !inRun[static_cast<size_t>(x * g.h + y)]) out.push_back("letter in no word" + at(x, y));
  for (const TWord& run : runs) {
    int found = 0;
    for (const TWord& wd : g.words) found += wd.x == run.x && wd.y == run.y && wd.across == run.across;
    if (found != 1) out.push_back("run with " + std::to_string(found) + " words" + at(run.x, run.y));
    if (run.length < r.min) out.push_back("word under the minimum" + at(run.x, run.y));
    if (run.length > r.max) out.push_back("word over the maximum" + at(run.x, run.y));
    int crossed = 0;
    for (int k = 0; k < run.length; ++k)
      crossed += inRun[static_cast<size_t>((run.x + k * run.across) * g.h + run.y + k * !run.across)] == 3;
    const int n = run.length;
    const int table = n <= 5 ? 2 : n <= 8 ? 3 : n <= 11 ? 4 : 5;
    if (crossed < table || crossed < 2 || crossed * 5 < n * 2) out.push_back("too few crossings" + at(run.x, run.y));
  }
  for (const TWord& wd : g.words) {
    bool isRun = false;
    for (const TWord& run : runs)
      isRun |= wd.x == run.x && wd.y == run.y && wd.across == run.across && wd.length == run.length;
    if (!isRun) out.push_back("word that is not a whole run" + at(wd.x, wd.y));
    const int dx = wd.clueX - wd.x, dy = wd.clueY - wd.y;
    const bool neighbour = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx || dy);
    const bool allowed = neighbour && !(wd.across && dx == 1 && dy == 0) && !(!wd.across && dx == 0 && dy == 1);
    if (!allowed || !g.In(wd.clueX, wd.clueY) || g.Letter(wd.clueX, wd.clueY)) {
      out.push_back("clue out of place" + at(wd.x, wd.y));
      continue;
    }
    ++clues[static_cast<size_t>(wd.clueX * g.h + wd.clueY)];
  }
  for (int x = 0; x < g.w; ++x)
    for (int y = 0; y < g.h; ++y) {
      if (g.Letter(x, y)) continue;
      const int c = clues[static_cast<size_t>(x * g.h + y)];
      if (c == 0 && !r.emptyBlack) out.push_back("black cell without a clue" + at(x, y));
      if (c > (r.twoClues ? 2 : 1)) out.push_back("too many clues" + at(x, y));
    }
  return out;
}

// The grid check's marks that the rules do not allow: two clues in a cell only with two clues, an
// unused black cell only with empty black cells. The check's word limits are the layout's.
inline std::vector<std::string> CheckMarkFaults(TSkanwordShablon& s, const TRules& r) {
  s.MinWordLength = static_cast<uint8_t>(r.min);
  s.MaxWordLength = static_cast<uint8_t>(r.max);
  s.CheckGrid();
  uint16_t allowed = 0;
  if (r.twoClues) allowed |= 0x10;
  if (r.emptyBlack) allowed |= 0x80 | 0x100;
  std::vector<std::string> out;
  for (int x = 0; x < s.Width(); ++x)
    for (int y = 0; y < s.Height(); ++y)
      if (const uint16_t m = s.GetCheckMarks(x, y) & ~allowed)
        out.push_back("mark " + std::to_string(m) + " at " + std::to_string(x) + "," + std::to_string(y));
  return out;
}

}  // namespace layout_check
