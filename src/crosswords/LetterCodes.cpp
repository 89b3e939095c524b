// Letter statistics of a crossword and the code table of the keyword picture.
#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"

void TCrossword::CountLetters(TCharsCount& statistic) const {
  statistic.Clear();
  std::vector<std::string> cells;
  for (int i = 0; i < Words.Count(); ++i) {
    if (!Words.HasWord(i)) continue;
    SplitWordCells(Words.WordView(i), cells);
    for (const std::string& cell : cells) statistic.Increment(cell, 1);
  }
}

void TCrossword::UpdateLetterCodes() {
  TCharsCount s;
  CountLetters(s);
  TCharsCount m;
  int k;
  for (int i = 0; i < s.Count(); ++i)
    if (!LetterCodes.Find(s.GetKey(i), k)) m.Add(s.GetKey(i), s.GetCount(i), 0);
  while (m.Count() > 0) {
    int best = 0;
    for (int i = 1; i < m.Count(); ++i)
      if (m.GetCount(i) > m.GetCount(best)) best = i;
    const std::string key = m.GetKey(best);
    LetterCodes.Add(key);
    if (!LetterCodes.Find(key, k)) {
      ShowError(Utf8ToCp1251("Неопознанная ошибка!"));
      return;
    }
    LetterCodes.SetCode(k, 0);
    LetterCodes.SetCount(k, LetterCodes.Count());
    m.Delete(best);
  }
  for (int i = 0; i < LetterCodes.Count();) {
    if (s.Find(LetterCodes.GetKey(i), k)) {
      ++i;
      continue;
    }
    const int32_t code = LetterCodes.GetCount(i);
    LetterCodes.Delete(i);
    for (int j = 0; j < LetterCodes.Count(); ++j)
      if (LetterCodes.GetCount(j) > code) LetterCodes.SetCount(j, LetterCodes.GetCount(j) - 1);
  }
  if (ShuffleCodes && LetterCodes.Count() > 0) {
    const int n = LetterCodes.Count();
    for (int t = 0; t < 201; ++t) {
      const int a = RandomInt(n), b = RandomInt(n);
      if (LetterCodes.GetCode(a) != 0 || LetterCodes.GetCode(b) != 0) continue;
      const int32_t ca = LetterCodes.GetCount(a);
      LetterCodes.SetCount(a, LetterCodes.GetCount(b));
      LetterCodes.SetCount(b, ca);
    }
  }
}
