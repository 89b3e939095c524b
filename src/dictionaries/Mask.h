#pragma once
// The pattern of one word slot and the two search result containers.
//
// A mask holds its cells in the word form of a dictionary type (its Mode):
//   0, 4  one character a cell, blank cell " "
//   1     two characters a cell, blank cell "  "
//   2, 3  cells joined by "~", blank cell " " or empty
//   other no cells
// Cell indexes are 0-based; CellStart answers a 1-based position, as stored texts count them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionaries/DictType.h"

class TMask {
 public:
  std::string Pattern;
  uint8_t Mode = 0;

  TMask() = default;
  TMask(uint8_t mode, std::string pattern) : Pattern(std::move(pattern)), Mode(mode) {}
  static TMask CreateFor(uint8_t mode, const std::string& pattern) { return TMask(mode, pattern); }

  int CellCount() const;
  int CellStart(int i) const;  // 1-based position where cell i begins
  std::string GetCell(int i) const;
  bool IsFree(int i) const;
  void SetCell(int i, const std::string& text);
  void ClearCell(int i);
  void SetCellCount(int n);
  bool HasFixedCell() const;  // some cell below CellCount is not blank
  bool Matches(std::string_view word) const;

  // Cell count of a stored word of dictionary type `mode` (the word read as a mask of that mode).
  static int WordCellCount(uint8_t mode, std::string_view word);
};

// Sorted search result: items are the use flag digit followed by the word ("0кот"), with one counter
// per use flag. The order is case-insensitive: characters fold through RusUpperChar and compare in the
// Russian alphabet order (Ё right after Е), ties broken by the raw bytes; so every flag-0 item comes
// before the flag-1 items, then flag 2.
class TFind {
 public:
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int i) const { return items_[static_cast<size_t>(i)]; }
  std::string GetWord(int i) const { return items_[static_cast<size_t>(i)].substr(1); }
  int GetUseFlag(int i) const;
  int GetUseCount(int flag) const { return flag >= 0 && flag <= 2 ? counts_[flag] : 0; }
  void SetUseCount(int flag, int n) {
    if (flag >= 0 && flag <= 2) counts_[flag] = n;
  }
  // Adds an item (counters are the caller's): at its ordered place while sorted, else at the end.
  int Add(const std::string& item);
  // Appends many items unsorted; they are ordered at the next SetSorted(true).
  void AddUnsorted(std::string item) { items_.push_back(std::move(item)); }
  void Delete(int i);  // counters are the caller's to adjust
  int IndexOf(const std::string& item) const;
  bool Sorted() const { return sorted_; }
  void SetSorted(bool on);

  // <0, 0, >0 in the list's text order.
  static int Compare(std::string_view a, std::string_view b);

 private:
  std::vector<std::string> items_;
  int counts_[3] = {0, 0, 0};
  bool sorted_ = true;
};

// Candidate set of the auto-fill in three use classes. The global index runs over class 0, then 1,
// then 2. In fast mode the first 4000 class-0 words are held as short strings of at most 25
// characters (a longer word is cut there); the rest of class 0 keeps its words whole. Switch the
// mode only while the set is empty.
class TFindSpecial {
 public:
  static constexpr int kFastSize = 4000;
  static constexpr int kShortLength = 25;

  void Add(std::string_view word, int cls);
  void Clear();
  int Count() const {
    return static_cast<int>(refs_[0].size() + refs_[1].size() + refs_[2].size());
  }
  int UseCount(int cls) const {
    return cls >= 0 && cls <= 2 ? static_cast<int>(refs_[cls].size()) : 0;
  }
  std::string Get(int i) const { return std::string(GetView(i)); }
  void Get(int i, std::string& word) const { word.assign(GetView(i)); }
  // Valid until the set changes. "" for an index outside the set.
  std::string_view GetView(int i) const;
  void Delete(int i);
  void SetFastMode(bool on) { fast_ = on; }
  bool FastMode() const { return fast_; }

 private:
  struct Ref {
    uint32_t off;
    uint32_t len;
  };
  bool Locate(int i, int& cls, size_t& pos) const;
  std::string buf_[3];
  std::vector<Ref> refs_[3];
  bool fast_ = true;
};
