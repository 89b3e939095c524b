#include "templates/KindCells.h"

#include <string>

#include "platform/Codepage.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/Shablon.h"

size_t RegionCellsEnd(std::string_view text, size_t from, int w, int h, int ext) {
  size_t i = from;
  const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t n = 0; n < cells; ++n) {
    if (i >= text.size()) return std::string_view::npos;
    const int code = static_cast<unsigned char>(text[i++]);
    if (code == ext) {
      if (i >= text.size()) return std::string_view::npos;
      ++i;
    }
  }
  return i;
}

void ShowBadRegion() { ShowError(Utf8ToCp1251("Неверный формат шаблона!")); }

void AddCellWithoutNumber(const TShablon& s, int x, int y, int left, int top, TComExport& list, bool nonLetter) {
  if (!s.InGrid(x, y)) return;
  const TPoint p = s.CellToCdrPoint(x - left, y - top);
  if (s.IsLetterCell(x, y)) {
    if (!s.KeyWordKletka.NoPaint && s.GetKeyWordIndex(x, y) >= 0)
      list.AddKeyDigit(p.x, p.y, x, y);
    else
      list.AddCell(p.x, p.y, 0, false);
  } else if (nonLetter && (s.NotCharKletka.ShowOutside || s.IsInnerCell(x, y))) {
    list.AddCell(p.x, p.y, 1, false);
  }
}

void AddStraightRunsAt(const TShablon& s, int x, int y, TShablonWords& list) {
  list.Clear();
  if (!s.IsLetterCell(x, y)) return;
  int x0 = x;
  while (x0 > 0 && s.IsLetterCell(x0 - 1, y)) --x0;
  int n = 0;
  while (x0 + n < s.Width() && s.IsLetterCell(x0 + n, y)) ++n;
  if (n > 1) list.Add(MakeWordEntry(x0, y, n, std::string(static_cast<size_t>(n - 1), '6')));
  int y0 = y;
  while (y0 > 0 && s.IsLetterCell(x, y0 - 1)) --y0;
  int m = 0;
  while (y0 + m < s.Height() && s.IsLetterCell(x, y0 + m)) ++m;
  if (m > 1) list.Add(MakeWordEntry(x, y0, m, std::string(static_cast<size_t>(m - 1), '2')));
}
