#include <algorithm>
#include <random>
#include <set>
#include <thread>

#include "DictTestUtil.h"
#include "dictionaries/WorkDictionary.h"

namespace {

// A dictionary of random words over a small, skewed alphabet, so that buckets hold both common
// letters (bitsets) and rare ones (lists), with random use flags.
void FillRandom(TWorkDictionary& d, int type, int words, uint32_t seed) {
  std::mt19937 rng(seed);
  const std::string letters = "aaaaaaaaaabbbbbbbbccccddddeeeffgh" + std::string("z") + U("ё");
  d.SetType(type);
  std::set<std::string> seen;
  while (static_cast<int>(seen.size()) < words) {
    int cells = 2 + static_cast<int>(rng() % 9);
    std::string w;
    for (int i = 0; i < cells * (type == 1 ? 2 : 1); ++i) w += letters[rng() % letters.size()];
    if (type == 2 || type == 3) {
      // Cells of one to three characters.
      std::string t;
      for (size_t i = 0; i < w.size(); ++i) {
        if (i) t += '~';
        t += w[i];
        for (uint32_t extra = rng() % 4; extra > 1 && i + 1 < w.size(); --extra) t += w[++i];
      }
      w = t;
    }
    if (seen.insert(w).second) d.InsertEntry(w, static_cast<int>(rng() % 3), 0, 0);
  }
  d.BuildLengthIndex();
}

TMask RandomMask(const TWorkDictionary& d, std::mt19937& rng) {
  // From a real word, so that masks with several fixed cells still find something.
  int i = static_cast<int>(rng() % static_cast<uint32_t>(d.WordCount()));
  std::string w = d.GetWord(i);
  TMask m(d.DictType, w);
  int cells = m.CellCount();
  int keep = static_cast<int>(rng() % 4);
  std::vector<int> fixed;
  for (int c = 0; c < cells; ++c) fixed.push_back(c);
  std::shuffle(fixed.begin(), fixed.end(), rng);
  fixed.resize(std::min<size_t>(fixed.size(), static_cast<size_t>(keep)));
  for (int c = 0; c < cells; ++c)
    if (std::find(fixed.begin(), fixed.end(), c) == fixed.end()) m.ClearCell(c);
  if (rng() % 5 == 0 && cells > 0) m.SetCell(static_cast<int>(rng() % static_cast<uint32_t>(cells)), "q");
  return m;
}

struct Plain {
  std::vector<std::string> words;
  std::vector<int> flags;
};

Plain PlainSearch(const TWorkDictionary& d, const TMask& m) {
  Plain p;
  int k = m.CellCount();
  if (k < 2 || k > 25) return p;
  for (int i = d.LengthStart[k]; i < d.LengthStart[k + 1]; ++i)
    if (m.Matches(d.WordView(i))) {
      p.words.push_back(d.GetWord(i));
      p.flags.push_back(d.GetUseFlag(i));
    }
  return p;
}

void CheckEquivalence(TWorkDictionary& d, int masks, uint32_t seed) {
  std::mt19937 rng(seed);
  for (int n = 0; n < masks; ++n) {
    TMask m = RandomMask(d, rng);
    SCOPED_TRACE("mask '" + m.Pattern + "'");
    Plain p = PlainSearch(d, m);
    int usable = static_cast<int>(std::count_if(p.flags.begin(), p.flags.end(), [](int f) { return f != 2; }));
    int all = static_cast<int>(p.words.size());
    if (m.HasFixedCell()) {
      ASSERT_EQ(d.CountMatches(m, false), all);
      ASSERT_EQ(d.CountMatches(m, true), usable);
    }
    ASSERT_EQ(d.HasFreeMatch(m), usable > 0);
    TFindSpecial s;
    s.SetFastMode(false);
    d.FindCandidates(m, s, true);
    std::vector<std::string> got[3], want[3];
    for (size_t i = 0; i < p.words.size(); ++i) want[p.flags[i]].push_back(p.words[i]);
    int at = 0;
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < s.UseCount(c); ++i) got[c].push_back(s.Get(at++));
    for (int c = 0; c < 3; ++c) ASSERT_EQ(got[c], want[c]) << "class " << c;
    TFind f;
    d.FindMatches(m, f, true);
    ASSERT_EQ(f.Count(), all);
    ASSERT_EQ(f.GetUseCount(0) + f.GetUseCount(1), usable);
  }
}

TEST(Search, FastSearchEqualsPlainMatching) {
  for (int type : {0, 4, 1, 2, 3}) {
    SCOPED_TRACE(type);
    TWorkDictionary d;
    FillRandom(d, type, 4000, 7u + static_cast<uint32_t>(type));
    CheckEquivalence(d, 400, 11);
    // Use marks change the usable set in place.
    for (int i = 0; i < d.WordCount(); i += 3) d.SetUseFlag(i, d.GetUseFlag(i) == 2 ? 0 : 2);
    CheckEquivalence(d, 150, 12);
    // A few used words, as during a fill.
    for (int i = 0; i < d.WordCount(); ++i) d.SetUseFlag(i, i % 97 == 0 ? 2 : 0);
    CheckEquivalence(d, 150, 14);
    for (int i = 0; i < d.WordCount(); i += 97) d.SetUseFlag(i, 1);
    CheckEquivalence(d, 100, 15);
    // Deletions followed by a rebuilt index.
    for (int i = 0; i < 50; ++i) d.Delete(i * 7);
    d.BuildLengthIndex();
    CheckEquivalence(d, 100, 13);
  }
}

TEST(Search, BucketsAndBlankMasks) {
  TWorkDictionary d;
  for (const char* w : {"кобра", "кирка", "кабан", "кора", "кот", "ток", "кто", "тик"}) d.InsertEntry(U(w), 0, 0, 0);
  d.BuildLengthIndex();
  d.SetWordUseFlag(U("кабан"), 2);
  EXPECT_EQ(d.CountMatches(TMask(0, "     "), true), 3);  // blank: the whole bucket, flag 2 too
  EXPECT_EQ(d.CountMatches(TMask(0, U("к   а")), false), 2);
  EXPECT_EQ(d.CountMatches(TMask(0, U("к   н")), false), 1);
  EXPECT_EQ(d.CountMatches(TMask(0, U("к   н")), true), 0);
  EXPECT_FALSE(d.HasFreeMatch(TMask(0, U("ка   "))));
  EXPECT_EQ(d.CountMatches(TMask(0, "a"), false), 0);            // 1 cell: no bucket
  EXPECT_EQ(d.CountMatches(TMask(0, std::string(26, ' ')), false), 0);
  EXPECT_EQ(d.RandomIndex(1), -1);
  EXPECT_EQ(d.RandomIndex(9), -1);
  TFindSpecial s;
  d.FindCandidates(TMask(0, "   "), s, true);
  EXPECT_EQ(s.Count(), 4);

  std::vector<std::string> an;
  d.FindAnagrams(U("кот"), an);
  EXPECT_EQ(an, (std::vector<std::string>{U("кто"), U("ток")}));
  d.FindAnagrams(U("ток"), an);
  EXPECT_EQ(an, (std::vector<std::string>{U("кот"), U("кто")}));
}

TEST(Search, FindMatchesCountsPerFlagAndPrefixes) {
  TWorkDictionary d;
  for (int i = 0; i < 300; ++i) d.InsertEntry('a' + std::to_string(1000 + i), 0, 0, 0);
  d.InsertEntry("ab", 2, 0, 0);
  d.InsertEntry("abc", 1, 0, 0);
  d.BuildLengthIndex();
  TFind f;
  d.FindMatches(TMask(0, "a    "), f, true);
  EXPECT_EQ(f.Count(), 300);
  EXPECT_EQ(f.GetUseCount(0), 300);
  d.FindPrefixMatches(TMask(0, "a    "), 1, 3, f);
  ASSERT_EQ(f.Count(), 2);
  EXPECT_EQ(f.Strings(0), "1abc");
  EXPECT_EQ(f.Strings(1), "2ab");
  EXPECT_EQ(f.GetUseCount(2), 1);
  d.FindPrefixMatches(TMask(0, "a"), 5, 4, f);
  EXPECT_EQ(f.Count(), 0);
}

TEST(Search, ScanBucketVisitsEveryUsableMatchOnce) {
  TWorkDictionary d;
  for (int i = 0; i < 40; ++i) d.InsertEntry('w' + std::to_string(10 + i), i % 4 == 0 ? 2 : 0, 0, 0);
  d.InsertEntry("xy", 0, 0, 0);
  d.BuildLengthIndex();
  TMask m(0, "w  ");
  for (int start : {d.LengthStart[3], d.LengthStart[3] + 17, d.LengthStart[4] - 1}) {
    std::string word;
    int index = start;
    bool wrapped = false;
    std::vector<int> seen;
    while (d.ScanBucket(m, start, word, index, wrapped)) {
      EXPECT_EQ(word, d.GetWord(index));
      seen.push_back(index);
    }
    EXPECT_EQ(seen.size(), 30u);
    std::set<int> uniq(seen.begin(), seen.end());
    EXPECT_EQ(uniq.size(), 30u);
    EXPECT_GT(seen.front(), start == d.LengthStart[4] - 1 ? -1 : start);
    EXPECT_TRUE(wrapped);
    index = start;
    EXPECT_FALSE(d.ScanBucket(m, start, word, index, wrapped));  // wrapped and back at start
  }
  std::string word;
  int index = 0;
  bool wrapped = false;
  EXPECT_FALSE(d.ScanBucket(TMask(0, "     "), 0, word, index, wrapped));  // empty bucket
}

TEST(Search, RandomWordTriesAllowedLengths) {
  SeedRandom(5);
  TWorkDictionary d;
  for (const char* w : {"abcdefg", "abcdefh", "ab", "abc"}) d.InsertEntry(w, 0, 0, 0);
  d.BuildLengthIndex();
  d.SetWordUseFlag("abcdefg", 2);
  d.SetWordUseFlag("abcdefh", 2);
  TMask m(0, "a");
  std::string w;
  EXPECT_FALSE(d.RandomWord(m, 7, 7, w));
  EXPECT_FALSE(d.RandomWord(m, 1, 7, w));
  EXPECT_FALSE(d.RandomWord(m, 5, 4, w));
  for (int i = 0; i < 20; ++i) {
    TMask r(0, "a");
    ASSERT_TRUE(d.RandomWord(r, 2, 25, w));
    EXPECT_TRUE(w == "ab" || w == "abc") << w;
    EXPECT_EQ(r.CellCount(), static_cast<int>(w.size()));
  }
  d.SetWordUseFlag("abcdefh", 0);
  TMask r(0, "a");
  ASSERT_TRUE(d.RandomWord(r, 7, 7, w));
  EXPECT_EQ(w, "abcdefh");
}

TEST(Search, RandomWordLengthOrderAndScanStart) {
  // One usable word at every length 2..25: the first length tried is the base 4..11 itself, and
  // every base occurs.
  TWorkDictionary d;
  for (int n = 2; n <= 25; ++n) d.InsertEntry(std::string(static_cast<size_t>(n), 'a'), 0, 0, 0);
  d.BuildLengthIndex();
  SeedRandom(21);
  std::set<size_t> lengths;
  for (int i = 0; i < 400; ++i) {
    TMask m(0, "");
    std::string w;
    ASSERT_TRUE(d.RandomWord(m, 2, 25, w));
    lengths.insert(w.size());
  }
  EXPECT_EQ(lengths, (std::set<size_t>{4, 5, 6, 7, 8, 9, 10, 11}));

  // Allowed lengths 3..5 with nothing of length 4: the nearest lengths tie for base 4 and the
  // longer one comes first, so the 3-letter word is never taken while the 5-letter one is usable.
  TWorkDictionary t;
  t.InsertEntry("abc", 0, 0, 0);
  t.InsertEntry("abcde", 0, 0, 0);
  t.BuildLengthIndex();
  for (uint32_t seed = 0; seed < 64; ++seed) {
    SeedRandom(seed);
    TMask m(0, "a");
    std::string w;
    ASSERT_TRUE(t.RandomWord(m, 3, 5, w));
    EXPECT_EQ(w, "abcde") << seed;
    EXPECT_EQ(m.Pattern, "a    ");
  }

  // The scan of a length starts after the drawn entry and wraps: base first, then the start index.
  TWorkDictionary b;
  const int n = 9;
  for (int i = 0; i < n; ++i) b.InsertEntry('b' + std::to_string(1000 + i), 0, 0, 0);
  b.BuildLengthIndex();
  for (uint32_t seed = 0; seed < 40; ++seed) {
    SeedRandom(seed);
    RandomInt(8);
    int s = RandomInt(n);
    SeedRandom(seed);
    TMask m(0, "b");
    std::string w;
    ASSERT_TRUE(b.RandomWord(m, 5, 5, w));
    EXPECT_EQ(w, b.GetWord((s + 1) % n)) << seed;
  }
}

TEST(Search, AnagramsHaveTheWordsLength) {
  // Cells of a syllable dictionary hold several letters: a 2-cell entry of other letters too is
  // no anagram of a 2-letter word.
  TWorkDictionary d;
  d.SetType(2);
  for (const char* w : {"ab~c", "b~a", "ba"}) d.InsertEntry(w, 0, 0, 0);
  d.BuildLengthIndex();
  std::vector<std::string> an;
  d.FindAnagrams("ab", an);
  EXPECT_EQ(an, std::vector<std::string>{});
}

TEST(Search, AnagramDefinitions) {
  TestFolder dir;
  WdiImage img;
  img.recs = {{"abc", 0, "one; One; two"}, {"bca", 0, ""}, {"cab", 0, "three"}};
  TWorkDictionary d;
  d.FileName = dir.File("a.wdi");
  WriteBytes(d.FileName, img.Bytes());
  ASSERT_TRUE(d.Load());
  EXPECT_EQ(d.GetAnagramOprs("bca"), "abc##~one; abc##~two; cab##~three");
}

TEST(Search, ConcurrentCountsEqualASerialRun) {
  TWorkDictionary d;
  FillRandom(d, 0, 20000, 3);
  std::mt19937 rng(9);
  std::vector<TMask> masks;
  for (int i = 0; i < 3000; ++i) masks.push_back(RandomMask(d, rng));
  std::vector<int> serial;
  for (const TMask& m : masks) serial.push_back(d.CountMatches(m, true));
  std::vector<int> a(masks.size()), b(masks.size());
  std::vector<char> free(masks.size());
  std::thread t1([&] {
    for (size_t i = 0; i < masks.size(); ++i) a[i] = d.CountMatches(masks[i], true);
  });
  std::thread t2([&] {
    for (size_t i = masks.size(); i-- > 0;) {
      b[i] = d.CountMatches(masks[i], true);
      free[i] = d.HasFreeMatch(masks[i]);
    }
  });
  t1.join();
  t2.join();
  EXPECT_EQ(a, serial);
  EXPECT_EQ(b, serial);
  for (size_t i = 0; i < masks.size(); ++i)
    if (masks[i].HasFixedCell()) {
      EXPECT_EQ(free[i] != 0, serial[i] > 0);
    }
}

}  // namespace
