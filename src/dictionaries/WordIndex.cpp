#include "dictionaries/WordIndex.h"

#include <algorithm>

#include "dictionaries/WorkDictionary.h"

void TWordIndex::Build(const TWorkDictionary& d) {
  for (int k = 0; k < 26; ++k) buckets_[k] = BucketIdx();
  const int width1 = IsTwoCharCellType(d.DictType) ? 2 : (IsOneCharCellType(d.DictType) ? 1 : 0);
  const char* pool = d.pool_.data();
  auto word = [&](int i) {
    return reinterpret_cast<const unsigned char*>(pool + d.entries_[static_cast<size_t>(i)].wordOff);
  };
  // Pass 1: byte counts per bucket and position, the layout of every posting, the total sizes.
  std::vector<uint32_t> counts[26];
  std::vector<uint32_t> cellTokens[26];  // types 2, 3: term number + 1 of every (entry, cell)
  cellIds_.clear();
  const bool cellType = IsTildeCellType(d.DictType);
  size_t bitsTotal = 0, listsTotal = 0;
  auto place = [&](BucketIdx& b, uint32_t c) {
    Term t;
    t.count = c;
    // Rare entries as lists: walking a list costs more per entry than an AND costs per 64 entries.
    t.dense = c >= b.words64 / 2;
    if (t.dense) {
      t.off = static_cast<uint32_t>(bitsTotal);
      bitsTotal += b.words64;
    } else {
      t.off = static_cast<uint32_t>(listsTotal);
      listsTotal += c;
    }
    b.terms.push_back(t);
    return static_cast<uint32_t>(b.terms.size());
  };
  for (int k = TWorkDictionary::kMinCells; k <= TWorkDictionary::kMaxCells; ++k) {
    BucketIdx& b = buckets_[k];
    int lo, hi;
    d.Bucket(k, lo, hi);
    b.n = static_cast<uint32_t>(hi - lo);
    b.words64 = (b.n + 63) / 64;
    b.usableOff = static_cast<uint32_t>(bitsTotal);
    bitsTotal += b.words64;
    if (b.n == 0) continue;
    if (cellType) {
      // Every entry of bucket k has k cells; each distinct cell text gets a number.
      b.width = static_cast<uint32_t>(k);
      b.cells = b.indexed = true;
      std::vector<uint32_t>& tok = cellTokens[k];
      tok.resize(static_cast<size_t>(b.n) * b.width);
      std::unordered_map<uint64_t, uint32_t> cnt;
      for (uint32_t r = 0; r < b.n; ++r) {
        const TWorkDictionary::Entry& e = d.entries_[static_cast<size_t>(lo) + r];
        std::string_view w(pool + e.wordOff, e.wordLen);
        size_t at = 0;
        for (uint32_t p = 0; p < b.width; ++p) {
          size_t t = w.find('~', at);
          std::string_view cell = w.substr(at, t == std::string_view::npos ? std::string_view::npos : t - at);
          at = t == std::string_view::npos ? w.size() : t + 1;
          auto id = cellIds_.emplace(std::string(cell), static_cast<uint32_t>(cellIds_.size())).first->second;
          uint64_t key = uint64_t(p) << 32 | id;
          ++cnt[key];
          tok[static_cast<size_t>(r) * b.width + p] = id;
        }
      }
      for (const auto& kv : cnt) b.cellTerm[kv.first] = place(b, kv.second);
      for (uint32_t r = 0; r < b.n; ++r)
        for (uint32_t p = 0; p < b.width; ++p) {
          uint32_t& t = tok[static_cast<size_t>(r) * b.width + p];
          t = b.cellTerm[uint64_t(p) << 32 | t];
        }
      continue;
    }
    if (width1 == 0) continue;
    b.width = static_cast<uint32_t>(width1 * k);
    bool ok = true;
    for (int i = lo; i < hi && ok; ++i) ok = d.entries_[static_cast<size_t>(i)].wordLen == b.width;
    if (!ok) continue;
    b.indexed = true;
    std::vector<uint32_t>& c = counts[k];
    c.assign(b.width * 256, 0);
    for (int i = lo; i < hi; ++i) {
      const unsigned char* w = word(i);
      for (uint32_t p = 0; p < b.width; ++p) ++c[p * 256 + w[p]];
    }
    b.slot.assign(b.width * 256, 0);
    for (uint32_t s = 0; s < b.width * 256; ++s) {
      if (c[s] == 0) continue;
      b.slot[s] = static_cast<uint16_t>(place(b, c[s]));
    }
  }
  // Pass 2: fill.
  bits_.assign(bitsTotal, 0);
  lists_.assign(listsTotal, 0);
  for (int k = TWorkDictionary::kMinCells; k <= TWorkDictionary::kMaxCells; ++k) {
    BucketIdx& b = buckets_[k];
    int lo, hi;
    d.Bucket(k, lo, hi);
    for (uint32_t r = 0; r < b.n; ++r)
      if (d.entries_[static_cast<size_t>(lo) + r].use != 2) {
        bits_[b.usableOff + (r >> 6)] |= uint64_t(1) << (r & 63);
      } else {
        ++b.unusable;
        b.unusableList.push_back(r);
      }
    if (!b.indexed) continue;
    if (b.cells) {
      std::vector<uint32_t> next(b.terms.size());
      for (size_t t = 0; t < b.terms.size(); ++t) next[t] = b.terms[t].off;
      const std::vector<uint32_t>& tok = cellTokens[k];
      for (uint32_t p = 0; p < b.width; ++p)
        for (uint32_t r = 0; r < b.n; ++r) {
          uint32_t t = tok[static_cast<size_t>(r) * b.width + p] - 1;
          if (b.terms[t].dense)
            bits_[next[t] + (r >> 6)] |= uint64_t(1) << (r & 63);
          else
            lists_[next[t]++] = r;
        }
      continue;
    }
    // Where each (position, byte) writes: a bitset word base, or the next free place of its list.
    struct Dest {
      uint32_t off;
      bool dense;
    };
    std::vector<Dest> dest(b.width * 256);
    for (uint32_t s = 0; s < b.width * 256; ++s)
      if (b.slot[s]) dest[s] = {b.terms[b.slot[s] - 1u].off, b.terms[b.slot[s] - 1u].dense};
    // Position by position, so that the postings being written stay in the cache.
    for (uint32_t p = 0; p < b.width; ++p) {
      Dest* dp = dest.data() + p * 256;
      for (uint32_t r = 0; r < b.n; ++r) {
        Dest& t = dp[word(lo + static_cast<int>(r))[p]];
        if (t.dense)
          bits_[t.off + (r >> 6)] |= uint64_t(1) << (r & 63);
        else
          lists_[t.off++] = r;
      }
    }
  }
}

bool TWordIndex::Terms(int k, const TMask& mask, Term* terms, int& n) const {
  const BucketIdx& b = buckets_[k];
  n = 0;
  const std::string& p = mask.Pattern;
  auto add = [&](uint32_t pos, unsigned char c) {
    uint16_t s = b.slot[pos * 256 + c];
    if (s == 0) return false;
    terms[n++] = b.terms[s - 1];
    return true;
  };
  if (b.cells) {
    std::string_view ps(p);
    size_t at = 0;
    for (uint32_t c = 0; c < b.width; ++c) {
      size_t t = ps.find('~', at);
      std::string_view cell = ps.substr(at, t == std::string_view::npos ? std::string_view::npos : t - at);
      at = t == std::string_view::npos ? ps.size() : t + 1;
      if (cell.empty() || cell == " ") continue;
      if (n == kMaxTerms) return false;  // never: a bucket has at most 25 cells
      auto id = cellIds_.find(std::string(cell));
      if (id == cellIds_.end()) return false;
      auto term = b.cellTerm.find(uint64_t(c) << 32 | id->second);
      if (term == b.cellTerm.end()) return false;
      terms[n++] = b.terms[term->second - 1];
    }
  } else if (IsTwoCharCellType(mask.Mode)) {
    for (uint32_t c = 0; c < b.width / 2; ++c) {
      char x = p[2 * c], y = p[2 * c + 1];
      if (x == ' ' && y == ' ') continue;
      if (!add(2 * c, static_cast<unsigned char>(x)) || !add(2 * c + 1, static_cast<unsigned char>(y)))
        return false;
    }
  } else {
    for (uint32_t c = 0; c < b.width; ++c)
      if (p[c] != ' ' && !add(c, static_cast<unsigned char>(p[c]))) return false;
  }
  Order(terms, n);
  return true;
}

void TWordIndex::Order(Term* terms, int n) const {
  // Smallest first: a rare byte (a list) then drives the scan; lists are always smaller than bitsets.
  std::sort(terms, terms + n, [](const Term& a, const Term& b) { return a.count < b.count; });
}

bool TWordIndex::Check(const Term& t, uint32_t rel) const {
  if (t.dense) return (bits_[t.off + (rel >> 6)] >> (rel & 63)) & 1;
  const uint32_t* l = lists_.data() + t.off;
  return std::binary_search(l, l + t.count, rel);
}

int TWordIndex::Count(int k, const Term* terms, int n, bool usableOnly) const {
  const BucketIdx& b = buckets_[k];
  if (b.unusable == 0) usableOnly = false;
  if (n == 0 && !usableOnly) return static_cast<int>(b.n);
  // A few used words: count all matches and take away the used ones that match.
  if (usableOnly && n > 0 && b.unusable <= 256) {
    int c = Count(k, terms, n, false);
    for (uint32_t r : b.unusableList) {
      bool ok = true;
      for (int t = 0; ok && t < n; ++t) ok = Check(terms[t], r);
      c -= ok;
    }
    return c;
  }
  if (n > 0 && !terms[0].dense) {
    int c = 0;
    ForEach(k, terms, n, usableOnly, [&c](uint32_t) { ++c; });
    return c;
  }
  const uint64_t* usable = bits_.data() + b.usableOff;
  const uint64_t* t0 = n > 0 ? bits_.data() + terms[0].off : nullptr;
  const uint64_t* t1 = n > 1 ? bits_.data() + terms[1].off : nullptr;
  const uint64_t* t2 = n > 2 ? bits_.data() + terms[2].off : nullptr;
  uint64_t total = 0;
  if (n == 1 && !usableOnly) return static_cast<int>(terms[0].count);
  for (uint32_t w = 0; w < b.words64; ++w) {
    uint64_t x = usableOnly ? usable[w] : ~uint64_t(0);
    if (t0) x &= t0[w];
    if (t1) x &= t1[w];
    if (t2) x &= t2[w];
    for (int t = 3; t < n; ++t) x &= bits_[terms[t].off + w];
    total += static_cast<uint64_t>(__builtin_popcountll(x));
  }
  return static_cast<int>(total);
}

int TWordIndex::First(int k, const Term* terms, int n, uint32_t from, uint32_t to, bool usableOnly) const {
  const BucketIdx& b = buckets_[k];
  if (b.unusable == 0) usableOnly = false;
  if (to > b.n) to = b.n;
  if (from >= to) return -1;
  const uint64_t* usable = bits_.data() + b.usableOff;
  if (n > 0 && !terms[0].dense) {
    const uint32_t* l = lists_.data() + terms[0].off;
    const uint32_t* cur[kMaxTerms];
    const uint32_t* end[kMaxTerms];
    for (int t = 1; t < n; ++t)
      if (!terms[t].dense) {
        const uint32_t* o = lists_.data() + terms[t].off;
        end[t] = o + terms[t].count;
        cur[t] = std::lower_bound(o, end[t], from);
      }
    const uint32_t* it = std::lower_bound(l, l + terms[0].count, from);
    for (; it != l + terms[0].count && *it < to; ++it) {
      uint32_t r = *it;
      bool ok = !usableOnly || ((usable[r >> 6] >> (r & 63)) & 1);
      for (int t = 1; ok && t < n; ++t) {
        if (terms[t].dense) {
          ok = (bits_[terms[t].off + (r >> 6)] >> (r & 63)) & 1;
        } else {
          while (cur[t] < end[t] && *cur[t] < r) ++cur[t];
          ok = cur[t] < end[t] && *cur[t] == r;
        }
      }
      if (ok) return static_cast<int>(r);
    }
    return -1;
  }
  for (uint32_t w = from >> 6; w <= (to - 1) >> 6; ++w) {
    uint64_t x = usableOnly ? usable[w] : ~uint64_t(0);
    for (int t = 0; t < n && x; ++t) x &= bits_[terms[t].off + w];
    if (w == from >> 6) x &= ~uint64_t(0) << (from & 63);
    if (!x) continue;
    uint32_t r = w * 64 + static_cast<uint32_t>(__builtin_ctzll(x));
    return r < to ? static_cast<int>(r) : -1;
  }
  return -1;
}

void TWordIndex::SetUsable(int k, uint32_t rel, bool usable) {
  if (k < 2 || k > 25) return;
  BucketIdx& b = buckets_[k];
  if (rel >= b.n) return;
  uint64_t& w = bits_[b.usableOff + (rel >> 6)];
  uint64_t bit = uint64_t(1) << (rel & 63);
  bool was = (w & bit) != 0;
  if (was == usable) return;
  auto at = std::lower_bound(b.unusableList.begin(), b.unusableList.end(), rel);
  if (usable) {
    w |= bit;
    --b.unusable;
    b.unusableList.erase(at);
  } else {
    w &= ~bit;
    ++b.unusable;
    b.unusableList.insert(at, rel);
  }
}

size_t TWordIndex::Bytes() const {
  size_t s = sizeof(*this) + bits_.capacity() * 8 + lists_.capacity() * 4;
  for (const BucketIdx& b : buckets_)
    s += b.slot.capacity() * 2 + b.terms.capacity() * sizeof(Term) + b.unusableList.capacity() * 4 +
         b.cellTerm.size() * 32;
  for (const auto& c : cellIds_) s += c.first.capacity() + 48;
  return s;
}
