// The candidate counts as cell marks of the template.
#include <algorithm>

#include "crosswords/Crossword.h"
#include "crosswords/Variants.h"
#include "templates/Shablon.h"

void SetMarksFromVariants(TCrossword& crossword, const TVariants* variants) {
  TShablon& sh = *crossword.Shablon;
  for (int x = 0; x < sh.Width(); ++x)
    for (int y = 0; y < sh.Height(); ++y) sh.SetCheckMarks(x, y, 0);
  if (!variants) return;
  int n = std::min(variants->ItemCount(), crossword.Words.Count());
  for (int i = 0; i < n; ++i) {
    if (variants->GetState(i) != 3) continue;
    int32_t c = variants->GetCount(i);
    uint16_t bit = c == 0 ? 0x1000 : (c >= 1 && c <= 5 ? 0x2000 : 0);
    if (!bit) continue;
    for (const TCellPos& p : crossword.SlotPath(i)) sh.AddCheckMarks(p.x, p.y, bit);
  }
}
