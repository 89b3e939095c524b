#include "template_editor/ShablonNewLayout.h"

#include <cstdio>

#include "platform/Codepage.h"

namespace {
std::string Format(const char* utf8, int a, int b = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, utf8, a, b);
  return Utf8ToCp1251(buf);
}
}  // namespace

std::vector<std::string> HoneyWordLengthItems(int kind) {
  const int n = kind == 10 ? 8 : 6;
  return {Format("стандартная (%d букв)", n), Format("%d букв (1-я в \"клетке-матке\")", n + 1),
          Format("%d букв (%d-я в \"клетке-матке\")", n + 1, n + 1), Format("%d букв (первая и последняя)", n + 2)};
}

TShablonNewLayout ShablonNewLayout(int kind) {
  TShablonNewLayout l;
  l.horLabel = Utf8ToCp1251("По &горизонтали:");
  l.verLabel = Utf8ToCp1251("По &вертикали:");
  l.horMax = l.verMax = kShablonNewMaxSize;
  switch (kind) {
    case 3: l.page = ShablonNewPage::Chain; break;
    case 5:
      l.verEnabled = false;
      l.verValue = 2;
      break;
    case 8: l.page = ShablonNewPage::FootBall; break;
    case 9: case 10:
      l.page = ShablonNewPage::Honey;
      l.wordLenItems = HoneyWordLengthItems(kind);
      break;
    case 11:
      l.page = ShablonNewPage::Circle;
      l.horLabel = Utf8ToCp1251("Кол-во слов:");
      l.horMin = 10;
      l.horValue = 30;
      l.verLabel = Utf8ToCp1251("Длина слова:");
      l.verMax = 15;
      l.verValue = 7;
      break;
    case 13: l.page = ShablonNewPage::Kinder; break;
    case 16: l.page = ShablonNewPage::Knight; break;
    default: break;
  }
  return l;
}
