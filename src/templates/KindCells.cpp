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

bool ApplyCodedRegion(TShablon& s, std::string_view text, size_t body, int x, int y, int w, int h, int ext,
                      void (*extra)(TShablon& s, int x, int y, int byte)) {
  if (RegionCellsEnd(text, body, w, h, ext) == std::string_view::npos) {
    ShowBadRegion();
    return false;
  }
  s.ClearBlock(x, y, x + w - 1, y + h - 1, false);
  size_t i = body;
  for (int cx = x; cx < x + w; ++cx)
    for (int cy = y; cy < y + h; ++cy) {
      const int code = static_cast<unsigned char>(text[i++]);
      // The byte after the code belongs to the cell, inside the grid or not.
      const int byte = code == ext ? static_cast<unsigned char>(text[i++]) : -1;
      if (!s.InGrid(cx, cy)) continue;
      s.SetLetterCellSym(cx, cy, code != 2);
      if (byte >= 0) extra(s, cx, cy, byte);
    }
  return true;
}

void AppendCodedRegion(const TShablon& s, std::string& out, int x1, int y1, int x2, int y2, int ext,
                       int (*extraOf)(const TShablon& s, int x, int y)) {
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      const int byte = s.IsLetterCell(x, y) ? extraOf(s, x, y) : -1;
      if (!s.IsLetterCell(x, y)) {
        out.push_back('\2');
      } else if (byte >= 0) {
        out.push_back(static_cast<char>(ext));
        out.push_back(static_cast<char>(byte));
      } else {
        out.push_back('\1');
      }
    }
}
