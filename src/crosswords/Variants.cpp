#include "crosswords/Variants.h"


TVariants::TVariants(int n) {
  Resize(n);
  Reset();
  level_ = 1;
  cursor_ = 0;
  changed_ = false;
}

void TVariants::Resize(int n) {
  if (n < 0) n = 0;
  if (ItemCount() == n) return;
  items_.assign(static_cast<size_t>(n), std::string("00000"));
  Reset();
}

void TVariants::Reset() {
  for (std::string& it : items_) it.assign("\0\0\0\0\1", 5);
  SetLevel(1);
  changed_ = true;
}

int32_t TVariants::GetCount(int i) const {
  const std::string& it = items_[static_cast<size_t>(i)];
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(it[static_cast<size_t>(k)]);
  return static_cast<int32_t>(v);
}

void TVariants::SetCount(int i, int32_t n) {
  std::string& it = items_[static_cast<size_t>(i)];
  uint32_t v = static_cast<uint32_t>(n);
  for (size_t k = 0; k < 4; ++k) it[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

int TVariants::NextPending() {
  while (level_ != 3) {
    if (level_ > 3) {
      level_ = 3;
      break;
    }
    for (int i = cursor_; i < ItemCount(); ++i) {
      if (GetState(i) == level_) {
        cursor_ = i;
        return i;
      }
    }
    ++level_;
    cursor_ = 0;
  }
  return -1;
}
