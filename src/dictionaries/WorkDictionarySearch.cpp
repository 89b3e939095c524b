// Mask searches of a work dictionary. Where the bucket is indexed the searches run on the
// position/letter (or position/cell) bitsets of TWordIndex; elsewhere they compare every word of the
// bucket with TMask::Matches. Both give the same words in the same (bucket) order.
#include <algorithm>
#include <array>

#include "dictionaries/Dictionary.h"
#include "dictionaries/WordIndex.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

bool TWorkDictionary::IndexUsable(const TMask& mask) const {
  if (!indexValid_) return false;
  bool charMask = IsOneCharCellType(mask.Mode), charDict = IsOneCharCellType(DictType);
  bool cellMask = IsTildeCellType(mask.Mode), cellDict = IsTildeCellType(DictType);
  if (!((charMask && charDict) || (IsTwoCharCellType(mask.Mode) && IsTwoCharCellType(DictType)) || (cellMask && cellDict))) return false;
  return index_->Indexed(mask.CellCount());
}

void TWorkDictionary::FindMatches(const TMask& mask, TFind& result, bool clear) const {
  if (clear) result.Clear();
  int lo, hi;
  Bucket(mask.CellCount(), lo, hi);
  int counts[3] = {0, 0, 0};
  result.SetSorted(false);
  auto add = [&](int i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    std::string item;
    item.reserve(e.wordLen + 1u);
    item += static_cast<char>('0' + e.use);
    item.append(pool_.data() + e.wordOff, e.wordLen);
    result.AddUnsorted(std::move(item));
    ++counts[e.use];
  };
  if (hi > lo) {
    if (IndexUsable(mask)) {
      TWordIndex::Term terms[TWordIndex::kMaxTerms];
      int n;
      if (index_->Terms(mask.CellCount(), mask, terms, n))
        index_->ForEach(mask.CellCount(), terms, n, false, [&](uint32_t r) { add(lo + static_cast<int>(r)); });
    } else {
      for (int i = lo; i < hi; ++i)
        if (mask.Matches(WordView(i))) add(i);
    }
  }
  for (int f = 0; f < 3; ++f) result.SetUseCount(f, result.GetUseCount(f) + counts[f]);
  result.SetSorted(true);
}

void TWorkDictionary::FindPrefixMatches(const TMask& mask, int least, int greatest, TFind& result) const {
  result.Clear();
  least = std::max(least, kMinCells);
  greatest = std::min(greatest, kMaxCells);
  for (int n = least; n <= greatest; ++n) {
    TMask m(mask.Mode, mask.Pattern);
    m.SetCellCount(n);
    FindMatches(m, result, false);
  }
}

void TWorkDictionary::FindCandidates(const TMask& mask, TFindSpecial& set, bool clear) const {
  if (clear) set.Clear();
  int k = mask.CellCount();
  int lo, hi;
  Bucket(k, lo, hi);
  if (hi <= lo) return;
  auto add = [&](int i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    set.Add(std::string_view(pool_.data() + e.wordOff, e.wordLen), e.use);
  };
  if (IndexUsable(mask)) {
    TWordIndex::Term terms[TWordIndex::kMaxTerms];
    int n;
    if (index_->Terms(k, mask, terms, n))
      index_->ForEach(k, terms, n, false, [&](uint32_t r) { add(lo + static_cast<int>(r)); });
    return;
  }
  for (int i = lo; i < hi; ++i)
    if (mask.Matches(WordView(i))) add(i);
}

void TWorkDictionary::FindCandidates(const TMask& mask, TFindSpecial& set, std::vector<int32_t>& entries,
                                     bool clear) const {
  if (clear) {
    set.Clear();
    entries.clear();
  }
  int k = mask.CellCount();
  int lo, hi;
  Bucket(k, lo, hi);
  if (hi <= lo) return;
  auto add = [&](int i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    set.Add(std::string_view(pool_.data() + e.wordOff, e.wordLen), e.use);
    entries.push_back(i);
  };
  if (IndexUsable(mask)) {
    TWordIndex::Term terms[TWordIndex::kMaxTerms];
    int n;
    if (index_->Terms(k, mask, terms, n))
      index_->ForEach(k, terms, n, false, [&](uint32_t r) { add(lo + static_cast<int>(r)); });
    return;
  }
  for (int i = lo; i < hi; ++i)
    if (mask.Matches(WordView(i))) add(i);
}

int TWorkDictionary::CountMatches(const TMask& mask, bool usableOnly) const {
  int k = mask.CellCount();
  int lo, hi;
  Bucket(k, lo, hi);
  if (hi <= lo) return 0;
  if (!mask.HasFixedCell()) return hi - lo;
  if (IndexUsable(mask)) {
    TWordIndex::Term terms[TWordIndex::kMaxTerms];
    int n;
    if (!index_->Terms(k, mask, terms, n)) return 0;
    return index_->Count(k, terms, n, usableOnly);
  }
  int c = 0;
  for (int i = lo; i < hi; ++i)
    if ((!usableOnly || entries_[static_cast<size_t>(i)].use != 2) && mask.Matches(WordView(i))) ++c;
  return c;
}

bool TWorkDictionary::HasFreeMatch(const TMask& mask) const {
  int k = mask.CellCount();
  int lo, hi;
  Bucket(k, lo, hi);
  if (hi <= lo) return false;
  if (IndexUsable(mask)) {
    TWordIndex::Term terms[TWordIndex::kMaxTerms];
    int n;
    if (!index_->Terms(k, mask, terms, n)) return false;
    return index_->First(k, terms, n, 0, static_cast<uint32_t>(hi - lo), true) >= 0;
  }
  for (int i = lo; i < hi; ++i)
    if (entries_[static_cast<size_t>(i)].use != 2 && mask.Matches(WordView(i))) return true;
  return false;
}

bool TWorkDictionary::ScanBucket(const TMask& mask, int start, std::string& word, int& index,
                                 bool& wrapped) const {
  int k = mask.CellCount();
  int lo, hi;
  Bucket(k, lo, hi);
  if (hi <= lo || start < lo || start >= hi) return false;
  if (wrapped && index == start) return false;
  if (index < lo || index >= hi || (wrapped && index > start)) {
    index = start;
    wrapped = true;
    return false;
  }
  // first usable match in [from, to), -1 when none
  std::array<TWordIndex::Term, TWordIndex::kMaxTerms> terms;
  int n = 0;
  bool indexed = IndexUsable(mask);
  bool any = true;
  if (indexed) any = index_->Terms(k, mask, terms.data(), n);
  auto first = [&](int from, int to) -> int {
    if (!any || from >= to) return -1;
    if (indexed) {
      int r = index_->First(k, terms.data(), n, static_cast<uint32_t>(from - lo), static_cast<uint32_t>(to - lo), true);
      return r < 0 ? -1 : lo + r;
    }
    for (int i = from; i < to; ++i)
      if (entries_[static_cast<size_t>(i)].use != 2 && mask.Matches(WordView(i))) return i;
    return -1;
  };
  int found = -1;
  if (!wrapped) {
    found = first(index + 1, hi);
    if (found < 0) {
      wrapped = true;
      found = first(lo, start + 1);
    }
  } else {
    found = first(index + 1, start + 1);
  }
  if (found < 0) {
    index = start;
    return false;
  }
  index = found;
  word = GetWord(found);
  return true;
}

bool TWorkDictionary::RandomWord(TMask& mask, int least, int greatest, std::string& word) const {
  if (least < kMinCells || greatest < least) return false;
  const std::string remembered = mask.Pattern;
  bool allowed[26] = {};
  int left = 0;
  for (int n = kMinCells; n <= kMaxCells; ++n)
    if (n >= least && n <= greatest) {
      allowed[n] = true;
      ++left;
    }
  while (left > 0) {
    int base = 4 + RandomInt(8);
    int length = -1;
    for (int i = 0; i <= 50 && length < 0; ++i) {
      int cand = i % 2 == 0 ? base + i / 2 : base - i / 2;
      if (cand >= kMinCells && cand <= kMaxCells && allowed[cand]) length = cand;
    }
    if (length < 0) return false;
    int s = RandomIndex(length);
    mask.Pattern = remembered;
    mask.SetCellCount(length);
    if (s >= 0) {
      int index = s;
      bool wrapped = false;
      if (ScanBucket(mask, s, word, index, wrapped)) return true;
    }
    allowed[length] = false;
    --left;
  }
  return false;
}

void TWorkDictionary::FindAnagrams(std::string_view word, std::vector<std::string>& list) const {
  list.clear();
  int k = static_cast<int>(word.size());
  int lo, hi;
  Bucket(k, lo, hi);
  int want[256] = {};
  for (unsigned char c : word) ++want[c];
  for (int i = lo; i < hi; ++i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    std::string_view w = WordView(i);
    // Syllable and fragment words of k cells may be longer than k letters: never anagrams.
    if (e.cells != k || w.size() != word.size() || w == word) continue;
    int have[256] = {};
    for (unsigned char c : w) ++have[c];
    bool ok = true;
    for (unsigned char c : word)
      if (have[c] < want[c]) {
        ok = false;
        break;
      }
    if (ok) list.emplace_back(w);
  }
}

std::string TWorkDictionary::GetAnagramOprs(std::string_view word) const {
  std::vector<std::string> anagrams;
  FindAnagrams(word, anagrams);
  TOpredelenia result;
  for (const std::string& a : anagrams) {
    int idx;
    if (!FindWord(a, idx)) continue;
    TOpredelenia pieces;
    AddOprs(pieces, GetOpr(idx));
    for (const std::string& p : pieces) AddOprs(result, a + "##~" + p);
  }
  return JoinOprs(result);
}
