#include "workbench/DictionaryFindLogic.h"

#include <algorithm>

#include "dictionaries/Dictionary.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"

int TDictionaryFindState::Mode() const { return dictionary_ ? dictionary_->DictType : 0; }

void TDictionaryFindState::SetDictionary(const TWorkDictionary* d) {
  dictionary_ = d;
  SearchMask.Mode = static_cast<uint8_t>(Mode());
  FixedMask.Mode = static_cast<uint8_t>(Mode());
  SearchMask.SetCellCount(minLength_);
  Search();
}

bool TDictionaryFindState::IsFixed(int cell) const { return cell < FixedMask.CellCount() && !FixedMask.IsFree(cell); }

void TDictionaryFindState::Search() {
  const int n = SearchMask.CellCount();
  if (FixedMask.CellCount() >= n) {
    for (int i = 0; i < FixedMask.CellCount(); ++i)
      if (!FixedMask.IsFree(i)) SearchMask.SetCell(i, FixedMask.GetCell(i));
    SearchMask.SetCellCount(n);
  }
  Found.Clear();
  if (dictionary_) dictionary_->FindMatches(SearchMask, Found, true);
  if (column_ >= n) column_ = n > 0 ? n - 1 : 0;
}

bool TDictionaryFindState::SetLength(int length) {
  if (length == SearchMask.CellCount()) return false;
  SearchMask.SetCellCount(length);
  Search();
  return true;
}

void TDictionaryFindState::SetColumn(int c) {
  const int n = CellCount();
  column_ = n == 0 ? 0 : std::max(0, std::min(c, n - 1));
}

bool TDictionaryFindState::TypeChar(char ch) {
  const unsigned char u = static_cast<unsigned char>(ch);
  // Only printable characters go into a cell; Enter, Esc and Tab keep their meaning in the dialog.
  if (u < 32 || u == 127) return false;
  const int c = column_;
  if (c >= CellCount() || IsFixed(c)) return false;
  const int mode = Mode();
  std::string cell = SearchMask.GetCell(c);
  auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
  };
  switch (mode) {
    case 0:
    case 4: cell = std::string(1, ch); break;
    case 1: {
      const std::string t = trimmed(cell);
      if (t.empty()) cell = std::string(1, ch);
      else if (t.size() == 1) cell = t + ch;
      else cell = std::string(1, t[0]) + ch;
      break;
    }
    case 2: cell = trimmed(cell) + ch; break;
    default: return false;
  }
  SearchMask.SetCell(c, cell);
  Search();
  if (mode == 0 || mode == 4) MoveRight();
  return true;
}

void TDictionaryFindState::Backspace() {
  const int c = column_;
  if (c >= CellCount() || IsFixed(c)) return;
  std::string t = SearchMask.GetCell(c);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  if (t.size() > 1) {
    t.pop_back();
    SearchMask.SetCell(c, t);
  } else {
    SearchMask.ClearCell(c);
    if (column_ > 0) --column_;
  }
  Search();
}

bool TDictionaryFindState::MoveLeft() {
  for (int c = column_ - 1; c >= 0; --c)
    if (!IsFixed(c)) {
      column_ = c;
      return true;
    }
  return false;
}

bool TDictionaryFindState::MoveRight() {
  for (int c = column_ + 1; c < CellCount(); ++c)
    if (!IsFixed(c)) {
      column_ = c;
      return true;
    }
  return false;
}

bool TDictionaryFindState::WordFitsMask(const std::string& word) const {
  return FixedMask.Pattern.empty() || word.empty() || SearchMask.Matches(word);
}

std::string WordDoesNotFitMessage(const std::string& word) {
  std::string t = Utf8ToCp1251("Cлово %s не подходит по маске!");
  t.replace(t.find("%s"), 2, word);
  return t;
}

std::vector<std::string> ViewerDefinitions(const TWorkDictionary& d, const TWorkDictionary* extra,
                                           const std::string& word) {
  TOpredelenia list;
  int index = -1;
  if (d.FindWord(word, index)) {
    const bool anagrams = d.DictType == 4;
    AddOprs(list, anagrams ? d.GetAnagramOprs(word) : d.GetOpr(index));
    if (extra) {
      int j = -1;
      if (anagrams) AddOprs(list, extra->GetAnagramOprs(word));
      else if (extra->FindWord(word, j)) AddOprs(list, extra->GetOpr(j));
    }
  }
  std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) { return TFind::Compare(a, b) < 0; });
  return list;
}

std::string DefinitionOfItem(const std::string& item) {
  const size_t p = item.find("##~");
  return p == std::string::npos ? item : item.substr(p + 3);
}
