// Region texts: any bytes given to any kind at any cell must be refused without change, or accepted
// so that the block written back reads the same again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/ShablonFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  SetMessagesEnabled(false);
  const int kind = data[0] % kShablonKindCount;
  const int w = 1 + data[1] % 24, h = 1 + data[2] % 24;
  const int x = data[3] % 28, y = (data[3] / 28) % 28;
  std::string_view text(reinterpret_cast<const char*>(data) + 4, size - 4);

  auto s = CreateShablon(w, h, kind);
  if (!s) std::abort();
  // The line scanword (kind 5) keeps both rows of a column alike, and so does every region it reads.
  const int rowStep = kind == 5 ? 0 : 3;
  for (int cx = 0; cx < w; ++cx)
    for (int cy = 0; cy < h; ++cy) s->SetLetterCell(cx, cy, (cx * 7 + cy * rowStep) % 4 == 0);
  const std::string before = s->SerializeRegion(0, 0, w - 1, h - 1);

  if (!s->ParseRegion(text, x, y)) {
    if (s->SerializeRegion(0, 0, w - 1, h - 1) != before) std::abort();
    return 0;
  }
  // Raw kind data (walls, arrow bytes, turns) straight from the text: the check and the drawing list
  // must cope with it before any numbering.
  s->CheckGrid();
  {
    TComExport list;
    s->MakeExportList(list);
  }
  // Accepted: the whole grid written and read back is the same grid.
  const std::string after = s->SerializeRegion(0, 0, w - 1, h - 1);
  auto t = CreateShablon(w, h, kind);
  if (!t->ParseRegion(after, 0, 0) || t->SerializeRegion(0, 0, w - 1, h - 1) != after) std::abort();

  TShablonWords words;
  for (int cx = 0; cx < w; ++cx)
    for (int cy = 0; cy < h; ++cy) s->GetWordsAt(cx, cy, words);
  s->Renumber();
  s->CheckGrid();
  s->MarkInnerCells();
  (void)s->GetStatistics();
  s->TrimToUsedRect();
  return 0;
}
