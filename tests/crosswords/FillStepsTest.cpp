// The fast fill against a plain, step-by-step rendering of its search (without restarts, one word
// drawn): for the same seed both must place the same words, end with the same code and keep the
// same deepest snapshot, on grids that fill, that need jumps back and that cannot be filled at all.
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "CrosswordFixture.h"
#include "crosswords/FastFill.h"

namespace {

struct Outcome {
  bool ok = false;
  int32_t code = 0;
  std::vector<std::string> grid;
  std::vector<std::string> snapshot;
};

std::vector<std::string> Records(const TFillResult& r) {
  std::vector<std::string> out;
  for (int i = 0; i < r.Count(); ++i) out.push_back(r.Strings(i));
  return out;
}

// The search written out plainly, with restarts off and one word drawn: fresh masks, a linear
// least-count choice, one candidate set per depth, conflict sets as ordered sets, and a snapshot at
// every new depth.
Outcome PlainFill(TCrossword& c) {
  Outcome out;
  TFillResult result;
  int32_t bad;
  if (!c.CheckZoneFillable(0, 0, c.Width() - 1, c.Height() - 1, bad)) {
    out.code = bad;
    out.grid = GridRows(c);
    return out;
  }
  const int n = c.Words.Count();
  std::vector<int> pending;
  for (int i = 0; i < n; ++i)
    if (!c.Words.HasWord(i)) pending.push_back(i);
  const int total = static_cast<int>(pending.size());
  std::vector<int32_t> counts(static_cast<size_t>(n), 0);
  std::vector<char> recount(static_cast<size_t>(n), 1), candidate(static_cast<size_t>(n), 0);
  std::vector<int> slotAt(static_cast<size_t>(total), -1);
  std::vector<TFindSpecial> sets(static_cast<size_t>(total));
  std::vector<std::set<int>> conflicts(static_cast<size_t>(total));
  std::map<int, int> depthOf;
  TMask mask(c.Dictionary->DictType, "");
  std::vector<int> crossing;
  auto markCrossings = [&](int s) {
    c.GetCrossingSlots(s, crossing);
    for (int j : crossing)
      if (!c.Words.HasWord(j)) recount[static_cast<size_t>(j)] = 1;
  };
  int depth = 0, deepest = 0;
  bool back = false;
  int32_t code = 0;
  // Slot x has no word left: the depths whose words took words from it.
  auto jump = [&](int x, bool fromSet) {
    std::set<int> dead = fromSet ? conflicts[static_cast<size_t>(depth)] : std::set<int>();
    c.GetCrossingSlots(x, crossing);
    for (int j : crossing)
      if (depthOf.count(j)) dead.insert(depthOf[j]);
    mask.Pattern = c.GetWordMask(x);
    for (int e = 0; e < depth; ++e)
      if (mask.Matches(c.Words.GetWord(slotAt[static_cast<size_t>(e)]))) dead.insert(e);
    if (dead.empty()) {
      code = kFillAllTried;
      return false;
    }
    const int h = *dead.rbegin();
    recount[static_cast<size_t>(x)] = 1;
    if (fromSet) pending.push_back(x);
    for (int e = depth - 1; e >= h; --e) {
      const int s = slotAt[static_cast<size_t>(e)];
      c.ClearWord(s);
      markCrossings(s);
      depthOf.erase(s);
      if (e > h) {
        recount[static_cast<size_t>(s)] = 1;
        pending.push_back(s);
      }
    }
    depth = h;
    dead.erase(h);
    conflicts[static_cast<size_t>(h)].insert(dead.begin(), dead.end());
    back = true;
    return true;
  };
  while (depth < total) {
    if (!back) {
      int stop = -1;
      for (int s : pending) {
        candidate[static_cast<size_t>(s)] = 1;
        if (!recount[static_cast<size_t>(s)]) continue;
        mask.Pattern = c.GetWordMask(s);
        counts[static_cast<size_t>(s)] = c.Dictionary->CountMatches(mask, true);
        recount[static_cast<size_t>(s)] = 0;
        if (counts[static_cast<size_t>(s)] == 0) {
          stop = s;
          break;
        }
      }
      int s = -1;
      int32_t least = 100000;
      for (int i = 0; i < n; ++i)
        if (candidate[static_cast<size_t>(i)] && counts[static_cast<size_t>(i)] < least) {
          least = counts[static_cast<size_t>(i)];
          s = i;
        }
      EXPECT_GE(s, 0);
      if (s < 0) break;
      if (stop >= 0) {
        if (!jump(stop, false)) break;
        continue;
      }
      slotAt[static_cast<size_t>(depth)] = s;
      conflicts[static_cast<size_t>(depth)].clear();
      mask.Pattern = c.GetWordMask(s);
      c.Dictionary->FindCandidates(mask, sets[static_cast<size_t>(depth)], true);
      pending.erase(std::find(pending.begin(), pending.end(), s));
      candidate[static_cast<size_t>(s)] = 0;
    }
    const int s = slotAt[static_cast<size_t>(depth)];
    TFindSpecial& set = sets[static_cast<size_t>(depth)];
    const int a = set.UseCount(0), b = set.UseCount(1);
    if (a + b == 0) {
      if (!jump(s, true)) break;
      continue;
    }
    back = false;
    int p = a > 0 ? RandomInt(a) : RandomInt(b);
    std::string word = set.Get(p);
    set.Delete(p);
    int placed = c.PlaceWord(s, word, true);
    if (placed != kPlaceOk) {
      for (int e = 0; e < depth; ++e)
        if (placed != kPlaceUsed || c.Words.GetWord(slotAt[static_cast<size_t>(e)]) == word)
          conflicts[static_cast<size_t>(depth)].insert(e);
      back = true;
      continue;
    }
    depthOf[s] = depth;
    ++depth;
    markCrossings(s);
    if (depth > deepest) {
      deepest = depth;
      c.SaveFillResult(result);
    }
  }
  out.ok = depth >= total;
  out.code = code;
  out.grid = GridRows(c);
  out.snapshot = Records(result);
  return out;
}

Outcome FastFill(TCrossword& c) {
  const TFastFillOptions saved = FastFillOptions;
  FastFillOptions.restarts = false;
  FastFillOptions.drawn = 1;
  FastFillOptions.letterSets = false;
  Outcome out;
  TFillResult result;
  c.ContinueFill = 1;
  out.ok = c.FillFast(0, 0, c.Width() - 1, c.Height() - 1, out.code, result);
  c.ContinueFill = 0;
  FastFillOptions = saved;
  out.grid = GridRows(c);
  out.snapshot = Records(result);
  return out;
}

// Words of three to five letters over a small alphabet, so that crossings clash often; some of
// limited use, a few never offered.
std::vector<std::string> SmallWords(uint32_t seed, int count) {
  std::mt19937 rng(seed);
  std::set<std::string> words;
  while (static_cast<int>(words.size()) < count) {
    std::string w(3 + rng() % 3, 'a');
    for (char& ch : w) ch = static_cast<char>('a' + rng() % 5);
    words.insert(w);
  }
  return {words.begin(), words.end()};
}

std::unique_ptr<TCrossword> Prepared(const std::vector<std::string>& rows, const std::vector<std::string>& words) {
  auto c = MakeClassic(rows);
  for (size_t i = 0; i < words.size(); ++i)
    c->Dictionary->InsertEntry(words[i], i % 7 == 3 ? 1 : (i % 11 == 5 ? 2 : 0), 0, 0);
  c->Dictionary->BuildLengthIndex();
  return c;
}

TEST(FastFillSteps, SameWordsCodesAndSnapshotsAsThePlainSearch) {
  struct Case {
    std::vector<std::string> rows;
    int words;
  };
  const std::vector<Case> cases = {
      {{".....", ".#.#.", ".....", ".#.#.", "....."}, 120},  // fills, with back-tracking
      {{"....", "....", "....", "...."}, 150},                // dense: runs out at depth 0
      {{"....#", ".#...", ".....", "...#.", "#...."}, 90},    // words of every length, crossings twice
      {{"...", "...", "..."}, 40},                            // few words: all variants tried
  };
  int filled = 0, failed = 0;
  TFastFillStats stats;
  FastFillStats = &stats;
  for (size_t k = 0; k < cases.size(); ++k) {
    const std::vector<std::string> words = SmallWords(static_cast<uint32_t>(k + 1), cases[k].words);
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "case " << k << " seed " << seed);
      auto plain = Prepared(cases[k].rows, words);
      auto fast = Prepared(cases[k].rows, words);
      SeedRandom(seed);
      Outcome want = PlainFill(*plain);
      SeedRandom(seed);
      Outcome got = FastFill(*fast);
      EXPECT_EQ(got.ok, want.ok);
      EXPECT_EQ(got.code, want.code);
      EXPECT_EQ(got.grid, want.grid);
      EXPECT_EQ(got.snapshot, want.snapshot);
      // the dictionary marks follow the words in both
      for (int i = 0; i < plain->Dictionary->WordCount(); ++i)
        ASSERT_EQ(fast->Dictionary->GetUseFlag(i), plain->Dictionary->GetUseFlag(i)) << i;
      (want.ok ? filled : failed) += 1;
    }
  }
  FastFillStats = nullptr;
  // the table reaches both ends of the search, and jumps back over more than one depth
  EXPECT_GT(filled, 0);
  EXPECT_GT(failed, 0);
  EXPECT_GT(stats.jumpedDepths, 0);
}

TEST(FastFillSteps, CandidateSearchNamesTheEntryOfEveryWord) {
  auto c = Prepared({"....."}, SmallWords(9, 60));
  const TWorkDictionary& d = *c->Dictionary;
  for (const char* pattern : {"     ", "a    ", " b  c", "eeeee"}) {
    SCOPED_TRACE(pattern);
    TMask mask(0, pattern);
    TFindSpecial plain, set;
    std::vector<int32_t> entries = {7};
    d.FindCandidates(mask, plain, true);
    d.FindCandidates(mask, set, entries, true);
    ASSERT_EQ(set.Count(), plain.Count());
    ASSERT_EQ(entries.size(), static_cast<size_t>(set.Count()));
    // class by class, the entries in the order they were added
    std::vector<std::string> byClass[3];
    for (int32_t e : entries) byClass[d.GetUseFlag(e)].push_back(d.GetWord(e));
    int at = 0;
    for (int cls = 0; cls < 3; ++cls)
      for (const std::string& w : byClass[cls]) {
        EXPECT_EQ(set.Get(at), w);
        EXPECT_EQ(plain.Get(at), w);
        ++at;
      }
  }
}

}  // namespace
