#include "export/KeywordCodes.h"

#include <algorithm>

std::vector<TKeywordRow> KeywordRows(const TCharsCount& codes) {
  std::vector<TKeywordRow> rows;
  for (int i = 0; i < codes.Count(); ++i) rows.push_back({codes.GetKey(i), codes.GetCount(i), codes.GetCode(i) != 0});
  std::stable_sort(rows.begin(), rows.end(), [](const TKeywordRow& a, const TKeywordRow& b) { return a.Code < b.Code; });
  return rows;
}

bool SwapKeywordCodes(TCharsCount& codes, const std::vector<TKeywordRow>& rows, int i, int j) {
  const int n = static_cast<int>(rows.size());
  if (i < 0 || j < 0 || i >= n || j >= n || i == j) return false;
  int a = 0, b = 0;
  if (!codes.Find(rows[static_cast<size_t>(i)].Letter, a) || !codes.Find(rows[static_cast<size_t>(j)].Letter, b))
    return false;
  const int32_t ca = codes.GetCount(a);
  codes.SetCount(a, codes.GetCount(b));
  codes.SetCount(b, ca);
  return true;
}

void ToggleRevealed(TCharsCount& codes, const std::string& letter) {
  int i = 0;
  if (codes.Find(letter, i)) codes.SetCode(i, codes.GetCode(i) ? 0 : 1);
}
