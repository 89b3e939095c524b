#include "dictionaries/Fragments.h"

#include <algorithm>

namespace {
const std::string_view kSep = ";*";
}

void TFragments::Delete(int i) {
  if (Valid(i)) items_.erase(items_.begin() + i);
}

void TFragments::AddFragment(const std::string& fragment, const std::string& picture) {
  items_.push_back({fragment, picture});
}

int TFragments::IndexOfFragment(std::string_view fragment) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].fragment == fragment) return static_cast<int>(i);
  return -1;
}

int TFragments::GetFragmentLength(int i) const {
  return Valid(i) ? static_cast<int>(items_[static_cast<size_t>(i)].fragment.size()) : 0;
}

std::string TFragments::GetFragment(int i) const {
  return Valid(i) ? items_[static_cast<size_t>(i)].fragment : std::string();
}

std::string TFragments::GetPicture(int i) const {
  return Valid(i) ? items_[static_cast<size_t>(i)].picture : std::string();
}

void TFragments::SetFragment(int i, const std::string& fragment) {
  if (Valid(i)) items_[static_cast<size_t>(i)].fragment = fragment;
}

void TFragments::SetPicture(int i, const std::string& picture) {
  if (Valid(i)) items_[static_cast<size_t>(i)].picture = picture;
}

std::string TFragments::GetText() const {
  std::string t;
  for (const Item& it : items_) {
    t += it.fragment;
    t += kSep;
    t += it.picture;
    t += kSep;
  }
  return t;
}

void TFragments::SetText(const std::string& text) {
  items_.clear();
  std::string_view rest(text);
  // A piece without its closing ";*" runs to the end of the text.
  auto take = [&rest]() {
    size_t p = rest.find(kSep);
    std::string piece(rest.substr(0, p));
    rest = p == std::string_view::npos ? std::string_view() : rest.substr(p + kSep.size());
    return piece;
  };
  while (!rest.empty()) {
    std::string fragment = take();
    std::string picture = take();
    AddFragment(fragment, picture);
  }
}

// ---- TDynaUsedWord ----

bool TDynaUsedWord::FindWord(std::string_view word, int& index) const {
  auto it = std::lower_bound(items_.begin(), items_.end(), word,
                             [](const Item& a, std::string_view w) { return std::string_view(a.word) < w; });
  index = static_cast<int>(it - items_.begin());
  return it != items_.end() && it->word == word;
}

void TDynaUsedWord::AddWord(const std::string& word) {
  int i;
  if (FindWord(word, i))
    ++items_[static_cast<size_t>(i)].count;
  else
    items_.insert(items_.begin() + i, Item{1, word});
}

void TDynaUsedWord::RemoveWord(const std::string& word) {
  int i;
  if (!FindWord(word, i)) return;
  Item& it = items_[static_cast<size_t>(i)];
  if (it.count <= 1)
    items_.erase(items_.begin() + i);
  else
    --it.count;
}

int TDynaUsedWord::GetUseCount(int i) const {
  return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)].count : -1;
}

std::string TDynaUsedWord::GetWord(int i) const {
  return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)].word : std::string();
}

void TDynaUsedWord::SetUseCount(int i, int count) {
  if (i >= 0 && i < Count()) items_[static_cast<size_t>(i)].count = count;
}
