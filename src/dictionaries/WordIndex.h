#pragma once
// Search index of a work dictionary: for every bucket (cell count) and every position of its words
// (a byte for one and two characters a cell, a whole cell text for syllables and fragments), the
// entries holding each byte or cell there, as a bitset when it is common and as a sorted list of
// entry numbers when it is rare, plus a bitset of usable entries (use flag 0 or 1). Counting a mask
// is then an AND and a popcount over a few bitsets.
//
// Entry numbers inside a bucket are relative to the bucket's first entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TWorkDictionary;
class TMask;

class TWordIndex {
 public:
  // One fixed byte of a mask: the posting it selects.
  struct Term {
    uint32_t count;
    uint32_t off;
    bool dense;
  };
  static constexpr int kMaxTerms = 50;

  void Build(const TWorkDictionary& d);
  // True when bucket k is indexed (the dictionary type has fixed-width cells and every word of the
  // bucket has the width the bucket promises).
  bool Indexed(int k) const { return k >= 2 && k <= 25 && buckets_[k].indexed; }
  // The terms of a mask for bucket k; false when some fixed byte occurs at its place in no entry.
  bool Terms(int k, const TMask& mask, Term* terms, int& n) const;

  int Count(int k, const Term* terms, int n, bool usableOnly) const;
  // First match at or after relative number `from` and below `to`, -1 when none.
  int First(int k, const Term* terms, int n, uint32_t from, uint32_t to, bool usableOnly) const;
  // Calls fn(relative number) for every match in ascending order.
  template <class Fn>
  void ForEach(int k, const Term* terms, int n, bool usableOnly, Fn&& fn) const;

  void SetUsable(int k, uint32_t rel, bool usable);
  size_t Bytes() const;

 private:
  struct BucketIdx {
    bool indexed = false;
    uint32_t n = 0;
    uint32_t words64 = 0;
    bool cells = false;   // positions are "~"-separated cells (types 2 and 3)
    uint32_t width = 0;   // positions indexed
    uint32_t usableOff = 0;
    uint32_t unusable = 0;  // entries with use flag 2
    std::vector<uint32_t> unusableList;  // their numbers, ascending
    std::vector<uint16_t> slot;  // width * 256: term number + 1, 0 = byte absent there
    std::vector<Term> terms;
    std::unordered_map<uint64_t, uint32_t> cellTerm;  // position << 32 | cell id -> term number + 1
  };
  void Order(Term* terms, int n) const;
  bool Check(const Term& t, uint32_t rel) const;

  BucketIdx buckets_[26];
  std::vector<uint64_t> bits_;
  std::vector<uint32_t> lists_;
  std::unordered_map<std::string, uint32_t> cellIds_;  // cell texts of types 2 and 3
};

template <class Fn>
void TWordIndex::ForEach(int k, const Term* terms, int n, bool usableOnly, Fn&& fn) const {
  const BucketIdx& b = buckets_[k];
  const uint64_t* usable = bits_.data() + b.usableOff;
  if (b.unusable == 0) usableOnly = false;
  if (n > 0 && !terms[0].dense) {
    // The rarest byte drives; other lists are walked alongside it, bitsets tested.
    const uint32_t* list = lists_.data() + terms[0].off;
    const uint32_t* cur[kMaxTerms];
    const uint32_t* end[kMaxTerms];
    for (int t = 1; t < n; ++t)
      if (!terms[t].dense) {
        cur[t] = lists_.data() + terms[t].off;
        end[t] = cur[t] + terms[t].count;
      }
    for (uint32_t j = 0; j < terms[0].count; ++j) {
      uint32_t r = list[j];
      bool ok = !usableOnly || ((usable[r >> 6] >> (r & 63)) & 1);
      for (int t = 1; ok && t < n; ++t) {
        if (terms[t].dense) {
          ok = (bits_[terms[t].off + (r >> 6)] >> (r & 63)) & 1;
        } else {
          while (cur[t] < end[t] && *cur[t] < r) ++cur[t];
          ok = cur[t] < end[t] && *cur[t] == r;
        }
      }
      if (ok) fn(r);
    }
    return;
  }
  for (uint32_t w = 0; w < b.words64; ++w) {
    uint64_t x = ~uint64_t(0);
    if (w == b.words64 - 1 && (b.n & 63)) x = (uint64_t(1) << (b.n & 63)) - 1;
    if (usableOnly) x &= usable[w];
    for (int t = 0; t < n && x; ++t) x &= bits_[terms[t].off + w];
    while (x) {
      fn(w * 64 + static_cast<uint32_t>(__builtin_ctzll(x)));
      x &= x - 1;
    }
  }
}
