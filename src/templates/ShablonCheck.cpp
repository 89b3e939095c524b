// The grid check (marks per cell) and the statistics text of the information box.
#include <array>
#include <cstdio>

#include "platform/Codepage.h"
#include "settings/KindNames.h"
#include "templates/Shablon.h"

void TShablon::CheckGrid() {
  ClearCheckMarks();
  const int w = Width(), h = Height();
  if (GetWordMode() == 1) {
    // Words follow paths: only a letter without any letter neighbour is wrong.
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        if (!IsLetterCell(x, y)) continue;
        bool alone = !(x > 0 && IsLetterCell(x - 1, y)) && !(y > 0 && IsLetterCell(x, y - 1)) &&
                     !(x + 1 < w && IsLetterCell(x + 1, y)) && !(y + 1 < h && IsLetterCell(x, y + 1));
        if (alone) AddCheckMarks(x, y, kCheckIsolated);
      }
    return;
  }
  // Number of slotsAt through each cell, computed once: -1 not yet known.
  std::vector<int> slotsAt(static_cast<size_t>(w) * static_cast<size_t>(h), -1);
  TShablonWords probe;
  auto slotCount = [&](int x, int y) {
    int& c = slotsAt[static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(y)];
    if (c < 0) {
      GetWordsAt(x, y, probe);
      c = probe.Count();
    }
    return c;
  };
  TShablonWords words;
  std::vector<TCellPos> path;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      if (!IsLetterCell(x, y)) continue;
      GetWordsAt(x, y, words);
      if (words.Empty()) AddCheckMarks(x, y, kCheckIsolated);
      for (const std::string& e : words) {
        if (WordEntryX(e) != x || WordEntryY(e) != y) continue;
        path.clear();
        AppendPathCells(x, y, WordEntryStepsView(e), w, h, path);
        const int n = static_cast<int>(path.size());
        int k = 0;
        for (const TCellPos& c : path)
          if (slotCount(c.x, c.y) > 1) ++k;
        uint16_t marks = 0;
        if (k < 2) marks |= kCheckFewCrossings;
        if (static_cast<double>(k) / n < 0.4) marks |= kCheckLowCrossingShare;
        if (n > 25) marks |= kCheckOver25;
        if (n < MinWordLength) marks |= kCheckTooShort;
        if (n > MaxWordLength) marks |= kCheckTooLong;
        if (marks)
          for (const TCellPos& c : path) AddCheckMarks(c.x, c.y, marks);
      }
    }
}

namespace {
std::string Line(const char* utf8Format, long long a) {
  char buf[256];
  std::snprintf(buf, sizeof buf, utf8Format, a);
  return Utf8ToCp1251(buf) + "\r\n";
}
std::string Line(const char* utf8Format, long long a, long long b) {
  char buf[256];
  std::snprintf(buf, sizeof buf, utf8Format, a, b);
  return Utf8ToCp1251(buf) + "\r\n";
}
}  // namespace

std::string TShablon::GetStatistics() const {
  std::array<int, 26> byLength{};
  int words = 0, longer = 0, cellsUsed = 0;
  TShablonWords list;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      if (!IsLetterCell(x, y)) continue;
      ++cellsUsed;
      GetWordsAt(x, y, list);
      for (const std::string& e : list) {
        if (WordEntryX(e) != x || WordEntryY(e) != y) continue;
        ++words;
        int n = WordEntryLength(e);
        if (n > 25)
          ++longer;
        else if (n >= 2)
          ++byLength[static_cast<size_t>(n)];
      }
    }
  long long total = 0;
  for (int n = 2; n <= 25; ++n) total += static_cast<long long>(n) * byLength[static_cast<size_t>(n)];
  // The coefficient (total - cells) * 200 / total in hundredths, rounded half away from zero from
  // the exact fraction: a binary double would round ties such as 3.125 down.
  long long hundredths = 0;
  if (total != 0) {
    const long long num = (total - cellsUsed) * 20000;
    const long long mag = ((num < 0 ? -num : num) * 2 + total) / (2 * total);
    hundredths = num < 0 ? -mag : mag;
  }

  std::string kindName = Kind() >= 0 && Kind() < TemplateKindCount
                             ? TemplateKindNames[static_cast<size_t>(Kind())]
                             : std::string();
  std::string s = Utf8ToCp1251("Тип кроссворда - ") + kindName + "\r\n";
  s += Line("Общее число слов в кроссворде - %lld", words);
  for (int n = 2; n <= 25; ++n)
    if (byLength[static_cast<size_t>(n)] > 0) s += Line("Из %lld букв -\t%lld", n, byLength[static_cast<size_t>(n)]);
  if (longer > 0) s += Line("Слов из более чем %lld букв - %lld", 25, longer) + "\r\n";
  s += Line("Общая длина всех слов - %lld", total);
  s += Line("Общее число рабочих клеток - %lld", cellsUsed);
  const long long mag = hundredths < 0 ? -hundredths : hundredths;
  char coefficient[48];
  std::snprintf(coefficient, sizeof coefficient, "%s%lld.%02lld", hundredths < 0 ? "-" : "", mag / 100,
                mag % 100);
  s += Utf8ToCp1251("Коэффициент пересечений - ") + coefficient + "%\r\n";
  return s;
}
