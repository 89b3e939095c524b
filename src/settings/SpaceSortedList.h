#pragma once
// A set of strings kept in ordinal (byte) order without duplicates, for word lists that must answer
// quickly whether a word is present. Bytes compare as unsigned char, so Ё (0xA8) and ё (0xB8) sort by
// their codes, before the other Russian letters, and capitals before small letters.
#include <string>
#include <string_view>
#include <vector>

class TSpaceSortedList {
 public:
  // The index of s: where it already stood (nothing is added) or where it has been inserted.
  int Add(std::string_view s);
  // Adds every string through Add.
  void AddStrings(const std::vector<std::string>& list);
  void AddStrings(const TSpaceSortedList& list);
  // True and the index of s when present; false and the index where s would be inserted otherwise.
  bool Find(std::string_view s, int& index) const;
  bool Contains(std::string_view s) const;
  // -1 when s is absent.
  int IndexOf(std::string_view s) const;
  // Deletes s when present.
  void Remove(std::string_view s);
  // Restores ordinal order (the items stay in order through Add; kept for callers that expect it).
  void Sort();

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  const std::string& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
  const std::string& Get(int i) const { return items_[static_cast<size_t>(i)]; }
  void Delete(int i);  // an index out of range does nothing
  void Clear() { items_.clear(); }
  const std::vector<std::string>& Strings() const { return items_; }

  // The order of the list: byte by byte as unsigned char, a prefix before the longer string.
  static int Compare(std::string_view a, std::string_view b);

 private:
  std::vector<std::string> items_;
};
