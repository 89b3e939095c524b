#include "template_editor/CellPopup.h"

#include "platform/Codepage.h"
#include "settings/TextUtils.h"

TPopupPlan BuildCellPopup(int kind, uint8_t shift, const TPopupCellState& cell) {
  TPopupPlan p;
  switch (kind) {
    case 3:
      if (shift == 21) p.runCode = '1';
      else if (shift == 17) p.runCode = '2';
      else p.items = {'2', '1'};
      break;
    case 15:
      if (shift == 21) p.runCode = '3';
      else if (shift == 17) p.runCode = '4';
      else p.items = {'4', '5', '6', '-', '7', '3'};
      break;
    case 13: {
      const char toggle = cell.lineCell ? 'B' : '8';
      if (shift == 17) p.runCode = toggle;
      else if (shift == 20) p.runCode = '9';
      else p.items = {toggle, '-', '9', 'A'};
      break;
    }
    case 9: case 10:
      switch (shift) {
        case 17: p.runCode = 'C'; break;
        case 18: p.runCode = 'E'; break;
        case 19: p.runCode = 'G'; break;
        case 20: p.runCode = 'D'; break;
        case 21: p.runCode = 'F'; break;
        default: p.items = {'C', cell.marked ? 'E' : 'D', '-', 'F', 'G'};
      }
      break;
    case 17:
      if (shift == 17) {
        p.runCode = 'H';
      } else {
        if (cell.arrowPossible) p.items.push_back('H');
        p.items.push_back('I');
      }
      break;
    default:
      break;
  }
  return p;
}

std::string PopupCodeText(char code) {
  const char* t = nullptr;
  switch (code) {
    case '1': case '3': t = "Установить начало чайнворда"; break;
    case '2': case '4': t = "Выбор направляющей стрелки"; break;
    case '5': case 'F': t = "Поворот по часовой"; break;
    case '6': case 'G': t = "Поворот против часовой"; break;
    case '7': t = "Очистить поле от направляющих"; break;
    case '8': t = "Установить ключ. клетку"; break;
    case '9': t = "Установить линию"; break;
    case 'A': t = "Стереть линию"; break;
    case 'B': t = "Очистить ключ. клетку"; break;
    case 'C': t = "Установить заготовку"; break;
    case 'D': t = "Поставить цифру"; break;
    case 'E': t = "Удалить цифру"; break;
    case 'H': t = "Установить стрелку"; break;
    case 'I': t = "Установить поворот"; break;
    default: return {};
  }
  return Utf8ToCp1251(t);
}

bool PopupCodeReady(char code) { return !PopupCodeText(code).empty(); }

bool PopupCodeOpensDialog(char code) { return code == '2' || code == '4' || code == 'H' || code == 'I'; }

std::string PopupItemData(char code, int x, int y, int left, int top) {
  std::string s{code, static_cast<char>(48 + x), static_cast<char>(48 + y)};
  if (PopupCodeOpensDialog(code)) s += PackInt32(left) + PackInt32(top);
  return s;
}

bool ParsePopupItemData(const std::string& s, char& code, int& x, int& y, int& left, int& top) {
  if (s.size() < 3) return false;
  code = s[0];
  x = static_cast<unsigned char>(s[1]) - 48;
  y = static_cast<unsigned char>(s[2]) - 48;
  left = top = 0;
  if (PopupCodeOpensDialog(code)) {
    if (s.size() < 11) return false;
    left = GetInt32At(s, 3);
    top = GetInt32At(s, 7);
  }
  return true;
}
