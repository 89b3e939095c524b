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

uint32_t TSpaceSortedList::HashOf(std::string_view s) {
  // Eight bytes at a time, mixed by multiplication: words are short.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
  size_t k = 0;
  for (; k + 8 <= s.size(); k += 8) {
    uint64_t v;
    std::memcpy(&v, s.data() + k, 8);
    h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  if (k < s.size()) {
    uint64_t v = 0;
    std::memcpy(&v, s.data() + k, s.size() - k);
    h = (h ^ v) * 0xFF51AFD7ED558CCDull;
  }
  h ^= h >> 32;
  h *= 0xC4CEB9FE1A85EC53ull;
  return static_cast<uint32_t>(h >> 32);
}

int TSpaceSortedList::Lookup(std::string_view s, uint32_t h) const {
  if (table_.empty()) return -1;
  const size_t mask = table_.size() - 1;
  for (size_t p = h & mask;; p = (p + 1) & mask) {
    const int32_t e = table_[p];
    if (e < 0) return -1;
    if (poolHash_[static_cast<size_t>(e)] == h && pool_[static_cast<size_t>(e)] == s) return e;
  }
}

void TSpaceSortedList::Grow() {
  const size_t size = table_.empty() ? 16 : table_.size() * 2;
  table_.assign(size, -1);
  const size_t mask = size - 1;
  std::vector<uint8_t> freed(pool_.size(), 0);
  for (int32_t f : freePool_) freed[static_cast<size_t>(f)] = 1;
  for (size_t e = 0; e < pool_.size(); ++e) {
    if (freed[e]) continue;
    size_t p = poolHash_[e] & mask;
    while (table_[p] >= 0) p = (p + 1) & mask;
    table_[p] = static_cast<int32_t>(e);
  }
}

bool TSpaceSortedList::TableInsert(std::string_view s, uint32_t h) {
  if (Lookup(s, h) >= 0) return false;
  if (static_cast<size_t>(count_ + 1) * 2 > table_.size()) Grow();
  int32_t e;
  if (!freePool_.empty()) {
    e = freePool_.back();
    freePool_.pop_back();
    pool_[static_cast<size_t>(e)].assign(s);
    poolHash_[static_cast<size_t>(e)] = h;
  } else {
    e = static_cast<int32_t>(pool_.size());
    pool_.emplace_back(s);
    poolHash_.push_back(h);
  }
  const size_t mask = table_.size() - 1;
  size_t p = h & mask;
  while (table_[p] >= 0) p = (p + 1) & mask;
  table_[p] = e;
  ++count_;
  return true;
}

bool TSpaceSortedList::TableErase(std::string_view s, uint32_t h) {
  if (table_.empty()) return false;
  const size_t mask = table_.size() - 1;
  size_t p = h & mask;
  for (;; p = (p + 1) & mask) {
    const int32_t e = table_[p];
    if (e < 0) return false;
    if (poolHash_[static_cast<size_t>(e)] == h && pool_[static_cast<size_t>(e)] == s) break;
  }
  freePool_.push_back(table_[p]);
  table_[p] = -1;
  // Backward shift: move up every later entry of the run whose home lies at or before the hole.
  for (size_t q = (p + 1) & mask;; q = (q + 1) & mask) {
    const int32_t e = table_[q];
    if (e < 0) break;
    const size_t home = poolHash_[static_cast<size_t>(e)] & mask;
    if (((q - home) & mask) >= ((q - p) & mask)) {
      table_[p] = e;
      table_[q] = -1;
      p = q;
    }
  }
  --count_;
  return true;
}

void TSpaceSortedList::Reorder() const {
  items_.resize(static_cast<size_t>(count_));
  size_t k = 0;
  for (int32_t e : table_)
    if (e >= 0) items_[k++].assign(pool_[static_cast<size_t>(e)]);
  std::sort(items_.begin(), items_.end(),
            [](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
  ordered_ = true;
}

bool TSpaceSortedList::Find(std::string_view s, int& index) const {
  index = 0;
  const std::vector<std::string>& items = Ordered();
  if (items.empty()) return false;
  int lo = 0;
  int hi = Count() - 1;
  const int last = hi;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    const int c = Compare(items[static_cast<size_t>(mid)], s);
    if (c == 0) {
      index = mid;
      return true;
    }
    if (c < 0)
      lo = mid;
    else
      hi = mid;
  }
  const int cLo = Compare(s, items[static_cast<size_t>(lo)]);
  if (cLo == 0) {
    index = lo;
    return true;
  }
  const int cHi = Compare(s, items[static_cast<size_t>(hi)]);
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
  if (!Find(s, index)) {
    TableInsert(s, HashOf(s));
    items_.insert(items_.begin() + index, std::string(s));
  }
  return index;
}

void TSpaceSortedList::Insert(std::string_view s) {
  if (TableInsert(s, HashOf(s))) ordered_ = false;
}

void TSpaceSortedList::AddStrings(const std::vector<std::string>& list) {
  for (const auto& s : list) Insert(s);
}

void TSpaceSortedList::AddStrings(const TSpaceSortedList& list) {
  if (&list == this) return;
  AddStrings(list.Strings());
}

int TSpaceSortedList::IndexOf(std::string_view s) const {
  int index = 0;
  return Find(s, index) ? index : -1;
}

void TSpaceSortedList::Remove(std::string_view s) {
  const uint32_t h = HashOf(s);
  if (Lookup(s, h) < 0) return;
  // A current ordered list loses s too, so it stays current; a stale one is rebuilt when read.
  int index = 0;
  if (ordered_ && Find(s, index)) items_.erase(items_.begin() + index);
  TableErase(s, h);
}

void TSpaceSortedList::Sort() { Ordered(); }

void TSpaceSortedList::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  const std::vector<std::string>& items = Ordered();
  const std::string& s = items[static_cast<size_t>(i)];
  TableErase(s, HashOf(s));
  items_.erase(items_.begin() + i);
}

void TSpaceSortedList::Clear() {
  items_.clear();
  ordered_ = true;
  table_.clear();
  pool_.clear();
  poolHash_.clear();
  freePool_.clear();
  count_ = 0;
}
