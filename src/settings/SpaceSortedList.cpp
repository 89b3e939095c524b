#include "settings/SpaceSortedList.h"

#include <algorithm>
#include <cstring>

int TSpaceSortedList::Compare(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  if (n > 0) {
    // memcmp compares as unsigned char.
    const int c = std::memcmp(a.data(), b.data(), n);
    if (c != 0) return c < 0 ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool TSpaceSortedList::Find(std::string_view s, int& index) const {
  index = 0;
  if (items_.empty()) return false;
  int lo = 0;
  int hi = Count() - 1;
  const int last = hi;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    const int c = Compare(items_[static_cast<size_t>(mid)], s);
    if (c == 0) {
      index = mid;
      return true;
    }
    if (c < 0)
      lo = mid;
    else
      hi = mid;
  }
  const int cLo = Compare(s, items_[static_cast<size_t>(lo)]);
  if (cLo == 0) {
    index = lo;
    return true;
  }
  const int cHi = Compare(s, items_[static_cast<size_t>(hi)]);
  if (cHi == 0) {
    index = hi;
    return true;
  }
  index = cLo > 0 ? lo + 1 : lo;
  if (hi == last && cLo > 0) index = cHi > 0 ? hi + 1 : hi;
  return false;
}

int TSpaceSortedList::Add(std::string_view s) {
  int index = 0;
  if (!Find(s, index)) items_.insert(items_.begin() + index, std::string(s));
  return index;
}

void TSpaceSortedList::AddStrings(const std::vector<std::string>& list) {
  for (const auto& s : list) Add(s);
  Sort();
}

void TSpaceSortedList::AddStrings(const TSpaceSortedList& list) {
  if (&list == this) return;
  AddStrings(list.items_);
}

bool TSpaceSortedList::Contains(std::string_view s) const {
  int index = 0;
  return Find(s, index);
}

int TSpaceSortedList::IndexOf(std::string_view s) const {
  int index = 0;
  return Find(s, index) ? index : -1;
}

void TSpaceSortedList::Remove(std::string_view s) {
  int index = 0;
  if (Find(s, index)) items_.erase(items_.begin() + index);
}

void TSpaceSortedList::Sort() {
  std::sort(items_.begin(), items_.end(),
            [](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
}

void TSpaceSortedList::Delete(int i) {
  if (i >= 0 && i < Count()) items_.erase(items_.begin() + i);
}
