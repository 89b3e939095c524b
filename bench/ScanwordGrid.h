#pragma once
// The scanword layout both scanword benchmarks measure: scattered clue cells, a 2 x 2 empty block every
// ten cells, and every possible word given an arrow, with united blocks on.
#include "templates/SkanwordShablon.h"

inline void LayOutBenchScanword(TSkanwordShablon& s, int n) {
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      const bool block = x % 10 >= 4 && x % 10 <= 5 && y % 10 >= 4 && y % 10 <= 5;
      s.SetLetterCell(x, y, !(block || (x * 7 + y * 3) % 5 == 0 || x == 0 || y == 0));
    }
  auto lowest = [](int m) {
    for (int k = 1; k <= 7; ++k)
      if (m & (1 << (k - 1))) return k;
    return 0;
  };
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      s.SetStrelka(x, y, lowest(s.GetPossibleStrelkiH(x, y)) | lowest(s.GetPossibleStrelkiV(x, y)) << 3);
  s.Addishen.CanUnite = true;
  s.Renumber();
}
