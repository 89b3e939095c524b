#pragma once
// A set of strings kept in ordinal (byte) order without duplicates, for word lists that must answer
// quickly whether a word is present. Bytes compare as unsigned char, so Ё (0xA8) and ё (0xB8) sort by
// their codes, before the other Russian letters, and capitals before small letters.
//
// Presence is answered by a hash table beside the ordered list. Insert and a Remove while the order
// is stale touch only the table; the ordered list is brought up to date when something reads it, so
// a search that adds and removes a word per step pays neither the shifting nor the comparisons.
// Because a read may bring the order up to date, even const reads of one list must not run in two
// threads at once; Contains alone only reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSpaceSortedList {
 public:
  // The index of s: where it already stood (nothing is added) or where it has been inserted.
  int Add(std::string_view s);
  // Adds s when absent, without working out its index.
  void Insert(std::string_view s);
  // Adds every string.
  void AddStrings(const std::vector<std::string>& list);
  void AddStrings(const TSpaceSortedList& list);
  // True and the index of s when present; false and the index where s would be inserted otherwise.
  bool Find(std::string_view s, int& index) const;
  bool Contains(std::string_view s) const { return Lookup(s, HashOf(s)) >= 0; }
  // -1 when s is absent.
  int IndexOf(std::string_view s) const;
  // Deletes s when present.
  void Remove(std::string_view s);
  // Restores ordinal order (the items stay in order through Add; kept for callers that expect it).
  void Sort();

  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  const std::string& operator[](int i) const { return Ordered()[static_cast<size_t>(i)]; }
  const std::string& Get(int i) const { return Ordered()[static_cast<size_t>(i)]; }
  void Delete(int i);  // an index out of range does nothing
  void Clear();
  const std::vector<std::string>& Strings() const { return Ordered(); }

  // The order of the list: byte by byte as unsigned char, a prefix before the longer string.
  static int Compare(std::string_view a, std::string_view b);

 private:
  static uint32_t HashOf(std::string_view s);
  // Pool index of s, -1 when absent.
  int Lookup(std::string_view s, uint32_t h) const;
  // Adds s to the table; false when it was there already.
  bool TableInsert(std::string_view s, uint32_t h);
  // Takes s out of the table; false when it was absent.
  bool TableErase(std::string_view s, uint32_t h);
  void Grow();
  const std::vector<std::string>& Ordered() const {
    if (!ordered_) Reorder();
    return items_;
  }
  void Reorder() const;

  // The ordered list, current while ordered_ is set.
  mutable std::vector<std::string> items_;
  mutable bool ordered_ = true;
  // The hash table: open addressing with linear probing over pool indexes (-1 free), a power of two
  // in size and at most half full. A freed pool entry keeps its storage for the next string.
  std::vector<int32_t> table_;
  std::vector<std::string> pool_;
  std::vector<uint32_t> poolHash_;
  std::vector<int32_t> freePool_;
  int count_ = 0;
};
