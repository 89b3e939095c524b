#include "templates/PathKinds.h"

#include "platform/Codepage.h"
#include "platform/Geometry.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/Shablon.h"

void ShowRegionFormatError() {
  static const std::string t = Utf8ToCp1251("Неверный формат шаблона!");
  ShowError(t);
}

void ShowRegionKindError() {
  static const std::string t = Utf8ToCp1251("Несовместимый тип шаблона!");
  ShowError(t);
}

void AddUnnumberedCellToList(const TShablon& s, int x, int y, int left, int top, TComExport& list) {
  if (!s.InGrid(x, y)) return;
  const TPoint p = s.CellToCdrPoint(x - left, y - top);
  if (s.IsLetterCell(x, y)) {
    if (s.KeyWordKletka.NoPaint || s.GetKeyWordIndex(x, y) < 0)
      list.AddCell(p.x, p.y, 0, false);
    else
      list.AddKeyDigit(p.x, p.y, x, y);
  } else if (s.NotCharKletka.ShowOutside || s.IsInnerCell(x, y)) {
    list.AddCell(p.x, p.y, 1, false);
  }
}
