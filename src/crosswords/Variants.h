#pragma once
// Per-slot candidate counts of a crossword being filled by hand, with the state that tells the
// counting thread which slot to count next. No lock of its own: the editing window's lock guards
// every use.
//   item: count (int32 little-endian), state byte (0 count first, 1 count later, 3 counted)
#include <cstdint>
#include <string>
#include <vector>

class TCrossword;

class TVariants {
 public:
  explicit TVariants(int n = 0);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int i) const { return items_[static_cast<size_t>(i)]; }
  void Resize(int n);
  void Reset();
  int32_t GetCount(int i) const;
  void SetCount(int i, int32_t n);
  int GetState(int i) const { return static_cast<unsigned char>(items_[static_cast<size_t>(i)][4]); }
  void SetState(int i, int s) { items_[static_cast<size_t>(i)][4] = static_cast<char>(s); }
  int Level() const { return level_; }
  int Cursor() const { return cursor_; }
  void SetLevel(int s) {
    level_ = static_cast<uint8_t>(s);
    cursor_ = 0;
  }
  void SetChanged() { changed_ = true; }
  bool TakeChanged() {
    bool c = changed_;
    changed_ = false;
    return c;
  }
  // The next slot to count, -1 when every pass is done.
  int NextPending();

 private:
  std::vector<std::string> items_;
  uint8_t level_ = 1;
  int32_t cursor_ = 0;
  bool changed_ = false;
};

// Clears every check mark of the crossword's template, then marks the cells of counted slots with
// no candidate (0x1000) or one to five (0x2000).
void SetMarksFromVariants(TCrossword& crossword, const TVariants* variants);
