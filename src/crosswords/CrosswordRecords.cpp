#include "crosswords/CrosswordRecords.h"

#include "settings/TextUtils.h"

#include <algorithm>

namespace {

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
  SetInt32At(item, 0, count);
  SetInt32At(item, 4, code);
  item += key;
  items_.insert(items_.begin() + i, std::move(item));
  return i;
}

int32_t TCharsCount::GetCount(int i) const { return GetInt32At(items_[static_cast<size_t>(i)], 0); }
int32_t TCharsCount::GetCode(int i) const { return GetInt32At(items_[static_cast<size_t>(i)], 4); }
void TCharsCount::SetCount(int i, int32_t value) { SetInt32At(items_[static_cast<size_t>(i)], 0, value); }
void TCharsCount::SetCode(int i, int32_t value) { SetInt32At(items_[static_cast<size_t>(i)], 4, value); }

int TCharsCount::Increment(const std::string& key, int32_t n) {
  const int i = Add(key);
  SetCount(i, static_cast<int32_t>(static_cast<uint32_t>(GetCount(i)) + static_cast<uint32_t>(n)));
  return i;
}
