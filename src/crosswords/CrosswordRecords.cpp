#include "crosswords/CrosswordRecords.h"

#include <algorithm>

namespace {

int32_t Read32(const std::string& s, size_t pos) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(s[pos + static_cast<size_t>(k)]);
  return static_cast<int32_t>(v);
}

void Write32(std::string& s, size_t pos, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (size_t k = 0; k < 4; ++k) s[pos + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

bool KeyLess(const std::string& item, const std::string& key) {
  return std::lexicographical_compare(item.begin() + 8, item.end(), key.begin(), key.end(),
                                      [](char a, char b) {
                                        return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
                                      });
}

}  // namespace

bool TCharsCount::Find(const std::string& key, int& index) const {
  auto it = std::lower_bound(items_.begin(), items_.end(), key, KeyLess);
  index = static_cast<int>(it - items_.begin());
  return it != items_.end() && it->compare(8, std::string::npos, key) == 0;
}

int TCharsCount::Add(const std::string& key, int32_t count, int32_t code) {
  int i;
  if (Find(key, i)) return i;
  std::string item(8, '\0');
  Write32(item, 0, count);
  Write32(item, 4, code);
  item += key;
  items_.insert(items_.begin() + i, std::move(item));
  return i;
}

int32_t TCharsCount::GetCount(int i) const { return Read32(items_[static_cast<size_t>(i)], 0); }
int32_t TCharsCount::GetCode(int i) const { return Read32(items_[static_cast<size_t>(i)], 4); }
void TCharsCount::SetCount(int i, int32_t value) { Write32(items_[static_cast<size_t>(i)], 0, value); }
void TCharsCount::SetCode(int i, int32_t value) { Write32(items_[static_cast<size_t>(i)], 4, value); }
