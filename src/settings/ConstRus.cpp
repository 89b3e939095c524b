#include "settings/ConstRus.h"

#include <unordered_map>

#include "platform/Codepage.h"

namespace {

// One entry a line, UTF-8 text. Append new ids at the end of the group they belong to.
const std::vector<TResString> kConstRus = {
    // Template kind names (kinds 0-18; kinds 12-18 share their ids with the crossword kinds)
    {65065, "Классический"},
    {65066, "Эстонский"},
    {65067, "Сканворд"},
    {65068, "Чайнворд"},
    {65069, "Японский"},
    {65070, "Линейный"},
    {65071, "Филворд"},
    {65040, "Английский"},
    {65041, "Футбол"},
    {65042, "Сотовый_6"},
    {65043, "Сотовый_8"},
    {65044, "Круговой"},
    {65045, "Американский"},
    {65010, "Пословица"},
    {64990, "Сканворд 2 (с поддержкой входящих стрелок)"},
    {64974, "Кроссчайнворд"},
    {64931, "Шахматный конь"},
    {64925, "Сканворд 3 (с поворотами)"},
    {64904, "Диагональный"},
    // Crossword kind names (kinds 0-10; kinds 11-17 use the template ids above)
    {65105, "Классический"},
    {65106, "Эстонский"},
    {65107, "Сканворд"},
    {65108, "Чайнворд"},
    {65109, "Линейный сканворд"},
    {65110, "Филворд"},
    {65111, "Английский"},
    {65112, "Футбол"},
    {65113, "Сотовый_6"},
    {65114, "Сотовый_8"},
    {65115, "Круговой"},
    // View font
    {65116, "Arial Cyr"},
};

const std::unordered_map<int, std::string>& Index() {
  static const std::unordered_map<int, std::string> index = [] {
    std::unordered_map<int, std::string> m;
    for (const auto& e : kConstRus) m.emplace(e.id, Utf8ToCp1251(e.text));  // first entry wins
    return m;
  }();
  return index;
}

}  // namespace

const std::vector<TResString>& ConstRusTable() { return kConstRus; }

std::string RusResStr(int id) {
  auto it = Index().find(id);
  return it == Index().end() ? std::string() : it->second;
}
