#include "crossword_editor/CrosswordPopups.h"

#include <charconv>

#include "crosswords/Crossword.h"
#include "platform/Codepage.h"
#include "templates/HoneyShablon.h"
#include "templates/Shablon.h"

namespace {

std::string Cell(int x, int y) { return {static_cast<char>(48 + x), static_cast<char>(48 + y)}; }

bool ParseNumber(std::string_view text, int& n) {
  if (text.empty()) return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && n >= 0;
}

// The display text of an empty slot of the straight-word kinds, by its first step.
std::string DirectionText(const TCrossword& c, int w) {
  const std::string_view steps = c.Words.EntryStepsView(w);
  const char* t = "";
  switch (steps.empty() ? 0 : steps[0]) {
    case '1': t = "<справа-вниз-налево>"; break;
    case '2': t = "<по вертикали>"; break;
    case '3': t = "<слева-вниз-направо>"; break;
    case '6': t = "<по горизонтали>"; break;
    default: break;
  }
  return Utf8ToCp1251(t);
}

std::string SlotDisplay(const TCrossword& c, int w, int position) {
  if (c.FreeForm || c.Words.HasWord(w)) return c.Words.GetWord(w);
  switch (c.Kind()) {
    case 0: case 1: case 2: case 11: case 13: case 16: case 17:
      return DirectionText(c, w);
    case 3: case 8: case 9: case 10:
      return Utf8ToCp1251("<") + std::to_string(position) + Utf8ToCp1251("-е слово>");
    default:
      return {};
  }
}

}  // namespace

std::vector<int> SlotNumbersAt(const TCrossword& c, int x, int y) {
  std::vector<int> out;
  if (!c.InGrid(x, y)) return out;
  TShablonWords entries;
  c.GetWordsAt(x, y, entries);
  for (int k = 0; k < entries.Count(); ++k) {
    const std::string& e = entries[k];
    const int w = c.Words.FindEntry(WordEntryX(e), WordEntryY(e), WordEntryStepsView(e));
    if (w >= 0) out.push_back(w);
  }
  return out;
}

std::string CellItem(char code, int x, int y) { return code + Cell(x, y); }
std::string WordItem(char code, int word) { return code + std::to_string(word); }
std::string EditWordItem(int word, const std::string& display) { return WordItem('7', word) + ";" + display; }
std::string TurnItem(char code, int x, int y, int word) { return code + Cell(x, y) + std::to_string(word); }

TCrosswordPopup BuildCellPopup(const TCrossword& c, int x, int y, const TModifiers& mods, TMouseButton button,
                               bool definitions) {
  TCrosswordPopup p;
  if (button != TMouseButton::Right || !c.InGrid(x, y) || !c.Shablon) return p;
  const std::vector<int> through = SlotNumbersAt(c, x, y);
  if ((mods.Only(false, true, false) || mods.Only(false, false, true)) && through.size() == 1) {
    p.runNow = WordItem('3', through[0]);
    return p;
  }
  const TShablon& t = *c.Shablon;
  if (c.Kind() == 8 || c.Kind() == 9) {
    const auto* honey = dynamic_cast<const TBaseHoneyShablon*>(&t);
    if (honey && honey->GetHoneyStrelka(x, y) != kNoHoneyStrelka && !through.empty()) {
      const int w = through[0];
      if (mods.Only(true, true, false)) {
        p.runNow = TurnItem('8', x, y, w);
        return p;
      }
      if (mods.Only(true, false, true)) {
        p.runNow = TurnItem('9', x, y, w);
        return p;
      }
      p.items = {TurnItem('8', x, y, w), TurnItem('9', x, y, w), "-"};
    }
  }
  if (t.IsLetterCell(x, y)) {
    p.items.push_back(CellItem('1', x, y));
    if (t.KeyWordAllowed && c.Kind() != 12 && !c.IsEmptyCell(x, y))
      p.items.push_back(CellItem(t.GetKeyWordIndex(x, y) >= 0 ? '5' : '4', x, y));
    p.items.push_back("-");
    for (int w : through)
      if (definitions && c.Words.HasWord(w)) p.items.push_back(WordItem('2', w));
    p.items.push_back("-");
    for (bool fixed : {false, true})
      for (int w : through)
        if (c.Words.HasWord(w) && c.Words.IsFixed(w) == fixed) p.items.push_back(WordItem('3', w));
  }
  return p;
}

TCrosswordPopup BuildWordChoicePopup(const TCrossword& c, bool addAllowed, int x, int y) {
  TCrosswordPopup p;
  if (!c.InGrid(x, y)) return p;
  const std::vector<int> through = SlotNumbersAt(c, x, y);
  if (!addAllowed && through.size() == 1) {
    p.runNow = EditWordItem(through[0], "");
    return p;
  }
  if (addAllowed && through.empty()) {
    p.runNow = CellItem('6', x, y);
    return p;
  }
  if (addAllowed) p.items = {CellItem('6', x, y), "-"};
  for (size_t k = 0; k < through.size(); ++k)
    p.items.push_back(EditWordItem(through[k], SlotDisplay(c, through[k], static_cast<int>(k) + 1)));
  return p;
}

bool ParsePopupItem(const std::string& caption, TPopupItem& item) {
  item = TPopupItem{};
  if (caption.empty() || caption[0] < '1' || caption[0] > '9') return false;
  item.code = caption[0];
  const std::string_view rest = std::string_view(caption).substr(1);
  auto cell = [&] {
    if (rest.size() < 2) return false;
    item.x = static_cast<unsigned char>(rest[0]) - 48;
    item.y = static_cast<unsigned char>(rest[1]) - 48;
    return item.x >= 0 && item.y >= 0;
  };
  switch (item.code) {
    case '1': case '4': case '5': case '6':
      return cell();
    case '2': case '3':
      return ParseNumber(rest, item.word);
    case '7': {
      const size_t semi = rest.find(';');
      if (semi == std::string_view::npos) return false;
      item.display.assign(rest.substr(semi + 1));
      return ParseNumber(rest.substr(0, semi), item.word);
    }
    default:  // '8', '9'
      return cell() && ParseNumber(rest.substr(2), item.word);
  }
}

TPopupItemText PopupItemText(const TCrossword& c, const std::string& caption) {
  TPopupItemText t;
  TPopupItem item;
  if (!ParsePopupItem(caption, item)) return t;
  const bool known = item.word >= 0 && item.word < c.Words.Count();
  const char* fixed = "";
  switch (item.code) {
    case '1': fixed = "Установить букву"; break;
    case '2': fixed = "Определение для "; break;
    case '3':
      fixed = known && c.Words.IsFixed(item.word) ? "Расфиксировать " : "Зафикировать ";
      break;
    case '4': fixed = "Установить ключ. клетку"; break;
    case '5': fixed = "Очистить ключ. клетку"; break;
    case '6': fixed = "Добавить новое слово"; break;
    case '7': fixed = "Редактировать слово "; break;
    case '8': fixed = "Повернуть слово по часовой"; break;
    default: fixed = "Повернуть слово против часовой"; break;
  }
  t.fixed = Utf8ToCp1251(fixed);
  if (item.code == '2' || item.code == '3') t.word = known ? c.Words.GetWord(item.word) : std::string();
  if (item.code == '7') t.word = item.display;
  return t;
}
