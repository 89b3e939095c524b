// The fills with required words: their order, their failures, their ends and complete fills.
#include <algorithm>
#include <set>

#include "CrosswordFixture.h"

namespace {

// 3 x 3 ring: slot 0 top row, 1 left column, 2 right column, 3 bottom row.
const std::vector<std::string> kRing = {"...", ".#.", "..."};
const std::vector<std::string> kRingWords = {"abc", "axe", "cab", "ebb", "cub", "ear", "bar", "rub"};

std::unique_ptr<TCrossword> Ring(const std::vector<std::string>& words = kRingWords) {
  return ClassicWithWords(kRing, words);
}

bool Fill(TCrossword& c, bool checkAll, int32_t& code, TFillResult& best) {
  c.FillMethod = 3;
  c.CheckAllVariants = checkAll;
  return c.AutoFill(0, 0, c.Width() - 1, c.Height() - 1, false, code, best);
}

std::vector<std::string> PlacedWords(const TCrossword& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.Words.Count(); ++i)
    if (c.Words.HasWord(i)) out.push_back(c.Words.GetWord(i));
  return out;
}

int Occurrences(const TCrossword& c, const std::string& w) {
  std::vector<std::string> p = PlacedWords(c);
  return static_cast<int>(std::count(p.begin(), p.end(), w));
}

// Every slot holds a word, each once, and the grid shows its letters.
void ExpectCompleteFill(const TCrossword& c) {
  std::set<std::string> seen;
  for (int i = 0; i < c.Words.Count(); ++i) {
    ASSERT_TRUE(c.Words.HasWord(i)) << i;
    std::string w = c.Words.GetWord(i);
    EXPECT_TRUE(seen.insert(w).second) << w;
    const auto& path = c.SlotPath(i);
    ASSERT_EQ(path.size(), w.size()) << i;
    for (size_t k = 0; k < path.size(); ++k) EXPECT_EQ(c.GetLetter(path[k].x, path[k].y), w.substr(k, 1));
  }
}

TEST(PrepareNeedWords, OrderAndMissingWords) {
  // Slots: two of three cells, two of two cells, one of four cells.
  auto c = MakeClassic({"...#..", "######", "...#..", "######", "....##"});
  ASSERT_EQ(c->Words.Count(), 5);
  struct Case {
    std::vector<std::string> need;
    bool ok;
    int32_t index;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      // fewest fitting slots first; equal counts keep the user's order
      {{"abc", "xy", "abcd", "pq"}, true, -1, {"abcd", "abc", "xy", "pq"}},
      {{"pq", "xyz", "xy", "abc", "wxyz"}, true, -1, {"wxyz", "pq", "xyz", "xy", "abc"}},
      // the first word that fits no slot, by its place in the user's list
      {{"abc", "abcdef", "abcdefg"}, false, 1, {}},
      {{"a", "xy"}, false, 0, {}},
      {{}, true, -1, {}},
  };
  for (const Case& k : cases) {
    c->NeedWords = k.need;
    std::vector<std::string> words = {"stale"};
    int32_t index = 99;
    EXPECT_EQ(c->PrepareNeedWords(words, index), k.ok) << k.need.size();
    EXPECT_EQ(index, k.index);
    if (k.ok) {
      EXPECT_EQ(words, k.order);
    } else {
      EXPECT_TRUE(words.empty());
    }
  }
}

TEST(PrepareNeedWords, WordsInTheGridAndLetters) {
  auto c = MakeClassic(kRing);
  ASSERT_EQ(c->SetWord(0, "abc", false, false, false), kPlaceOk);
  std::vector<std::string> words;
  int32_t index;
  // "abc" fills slot 0 already: one copy needs no placing, the second one does. Filled slots count
  // too (slot 0's own letters are no mask); "xyz" misses the left column, which starts with "a".
  c->NeedWords = {"abc", "axe", "xyz", "abc"};
  ASSERT_TRUE(c->PrepareNeedWords(words, index));
  EXPECT_EQ(words, (std::vector<std::string>{"xyz", "axe", "abc"}));
  // With the right column filled every slot has letters: "zbz" fits none although two are empty;
  // "zzc" fits only the filled top row.
  ASSERT_EQ(c->SetWord(2, "cab", false, false, false), kPlaceOk);
  c->NeedWords = {"axe", "zbz"};
  EXPECT_FALSE(c->PrepareNeedWords(words, index));
  EXPECT_EQ(index, 1);
  c->NeedWords = {"zzc", "axe"};
  ASSERT_TRUE(c->PrepareNeedWords(words, index));
  EXPECT_EQ(words, (std::vector<std::string>{"zzc", "axe"}));
  EXPECT_EQ(index, -1);
}

TEST(PrepareNeedWords, MoreThanAHundredWords) {
  // 150 required words of two cells and one slot of two cells: every word fits, the count table
  // must hold them all; one of four cells late in the list fits nothing.
  auto c = MakeClassic({"..", "##"});
  std::vector<std::string> need;
  for (int k = 0; k < 150; ++k) need.push_back(std::string(1, static_cast<char>('a' + k / 26)) + static_cast<char>('a' + k % 26));
  c->NeedWords = need;
  std::vector<std::string> words;
  int32_t index = 0;
  ASSERT_TRUE(c->PrepareNeedWords(words, index));
  EXPECT_EQ(words, need);
  c->NeedWords[120] = "abcd";
  EXPECT_FALSE(c->PrepareNeedWords(words, index));
  EXPECT_EQ(index, 120);
}

TEST(RequiredFill, SearchPlacesTheScarcestWordFirst) {
  // The clock runs out after one step of the search: the grid shows the first word it placed.
  ServicesGuard guard;
  struct Case {
    std::vector<std::string> need;
    std::string first;
  };
  const Case cases[] = {
      {{"abc", "xy", "abcd"}, "abcd"},  // one slot of four cells
      {{"abc", "xyz"}, "abc"},          // a tie keeps the user's order
      {{"xyz", "abc"}, "xyz"},
      {{"xy", "abc"}, "xy"},
  };
  for (const Case& k : cases) {
    auto c =
        ClassicWithWords({"...#..", "######", "...#..", "######", "....##"}, {"pqr", "stu", "vw", "de", "fghi"});
    c->NeedWords = k.need;
    c->FillFullTimeLimit = 1;
    int64_t now = 0;
    SetClock([&] { return now += 1000; });
    int32_t code = 0;
    TFillResult best;
    EXPECT_FALSE(Fill(*c, true, code, best));
    EXPECT_EQ(code, kFillTimeLimit);
    EXPECT_EQ(PlacedWords(*c), std::vector<std::string>{k.first}) << k.first;
  }
}

TEST(RequiredFill, DrawsTheWordFirstThenItsSlot) {
  // Two separate slots that both required words fit: the random placement draws the word, then
  // the slot; the search takes its words in order and draws only the slot.
  for (bool checkAll : {false, true}) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      auto c = MakeClassic({"...#..."});
      ASSERT_EQ(c->Words.Count(), 2);
      AddWords(*c->Dictionary, {"pqr"});
      c->NeedWords = {"abc", "xyz"};
      SeedRandom(seed);
      const int word = checkAll ? 0 : RandomInt(2);
      const int slot = RandomInt(2);
      SeedRandom(seed);
      int32_t code = 0;
      TFillResult best;
      ASSERT_TRUE(Fill(*c, checkAll, code, best)) << checkAll << " " << seed;
      EXPECT_EQ(c->Words.GetWord(slot), c->NeedWords[static_cast<size_t>(word)]) << checkAll << " " << seed;
      EXPECT_EQ(c->Words.GetWord(1 - slot), c->NeedWords[static_cast<size_t>(1 - word)]) << checkAll << " " << seed;
    }
  }
}

TEST(RequiredFill, FillsWithEveryRequiredWord) {
  for (bool checkAll : {false, true}) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      SeedRandom(seed);
      auto c = Ring();
      c->NeedWords = {"cab", "ebb"};
      int32_t code = 77;
      TFillResult best;
      ASSERT_TRUE(Fill(*c, checkAll, code, best)) << checkAll << " " << seed << " code " << code;
      ExpectCompleteFill(*c);
      EXPECT_EQ(Occurrences(*c, "cab"), 1);
      EXPECT_EQ(Occurrences(*c, "ebb"), 1);
      EXPECT_EQ(best.Count(), 4);
      EXPECT_EQ(c->ContinueFill, 0);
    }
  }
}

TEST(RequiredFill, RequiredWordsOutsideTheDictionary) {
  // Words the dictionary does not hold still go in; the rest comes from the dictionary.
  for (bool checkAll : {false, true}) {
    SeedRandom(3);
    auto c = Ring({"axe", "cab", "ebb"});
    c->NeedWords = {"abc"};
    int32_t code = 0;
    TFillResult best;
    ASSERT_TRUE(Fill(*c, checkAll, code, best)) << checkAll;
    ExpectCompleteFill(*c);
    EXPECT_EQ(c->Words.GetWord(0), "abc");
  }
}

TEST(RequiredFill, ManyRequiredWords) {
  // 121 slots of two cells and 110 required words: all of them go in, the dictionary fills the rest.
  std::vector<std::string> rows;
  for (int r = 0; r < 11; ++r) {
    std::string row;
    for (int k = 0; k < 11; ++k) row += k ? "#.." : "..";
    rows.push_back(row);
    if (r < 10) rows.push_back(std::string(row.size(), '#'));
  }
  for (bool checkAll : {false, true}) {
    SeedRandom(5);
    auto c = MakeClassic(rows);
    ASSERT_EQ(c->Words.Count(), 121);
    std::vector<std::string> need, extra;
    for (int k = 0; k < 121; ++k) {
      std::string w = std::string(1, static_cast<char>('a' + k / 26)) + static_cast<char>('a' + k % 26);
      (k < 110 ? need : extra).push_back(w);
    }
    AddWords(*c->Dictionary, extra);
    c->NeedWords = need;
    int32_t code = 0;
    TFillResult best;
    ASSERT_TRUE(Fill(*c, checkAll, code, best)) << checkAll << " code " << code;
    ExpectCompleteFill(*c);
    for (const std::string& w : need) EXPECT_EQ(Occurrences(*c, w), 1) << w;
  }
}

TEST(RequiredFill, WordsAlreadyInTheGrid) {
  for (bool checkAll : {false, true}) {
    SeedRandom(2);
    // The only slot holds the required word: nothing is missing, nothing to do.
    auto one = MakeClassic({"..."});
    AddWords(*one->Dictionary, {"abc"});
    ASSERT_EQ(one->SetWord(0, "abc", false, false, false), kPlaceOk);
    one->NeedWords = {"abc"};
    int32_t code = 5;
    TFillResult best;
    EXPECT_TRUE(Fill(*one, checkAll, code, best)) << checkAll;
    EXPECT_EQ(one->Words.GetWord(0), "abc");

    // The word stays where it is and the rest of the grid is filled around it.
    auto c = Ring();
    ASSERT_EQ(c->SetWord(0, "abc", false, false, false), kPlaceOk);
    c->Words.SetFixed(0, true);
    c->NeedWords = {"abc", "ebb"};
    ASSERT_TRUE(Fill(*c, checkAll, code, best)) << checkAll << " code " << code;
    ExpectCompleteFill(*c);
    EXPECT_EQ(c->Words.GetWord(0), "abc");
    EXPECT_TRUE(c->Words.IsFixed(0));
    EXPECT_EQ(c->Words.GetWord(3), "ebb");
  }
}

TEST(RequiredFill, SuccessLeavesTheCompleteFillAsBest) {
  // The last required word completes the grid: the fast fill has nothing left, and the best
  // state is still the whole fill, not the snapshot taken before the last word.
  for (bool checkAll : {false, true}) {
    SeedRandom(7);
    auto c = Ring();
    ASSERT_EQ(c->SetWord(0, "abc", false, false, false), kPlaceOk);
    ASSERT_EQ(c->SetWord(1, "axe", false, false, false), kPlaceOk);
    c->NeedWords = {"cab", "ebb"};
    int32_t code = 0;
    TFillResult best;
    ASSERT_TRUE(Fill(*c, checkAll, code, best)) << checkAll;
    ExpectCompleteFill(*c);
    EXPECT_EQ(best.Count(), 4) << checkAll;
  }
}

TEST(RequiredFill, PlacementThatStarvesACrossingSlotIsNotKept) {
  // "abc" in the right column or the bottom row leaves the top row or the left column ending in
  // "a", which no word does: those placements are taken back at once, so of the four placements
  // only two reach the fast fill (each failed fast fill pumps messages once).
  ServicesGuard guard;
  for (uint32_t seed : {1u, 2u, 3u}) {
    SeedRandom(seed);
    auto c = Ring({"abc", "axe", "cab"});
    c->NeedWords = {"abc"};
    int pumps = 0;
    SetProcessMessages([&] { ++pumps; });
    int32_t code = 0;
    TFillResult best;
    EXPECT_FALSE(Fill(*c, true, code, best));
    EXPECT_EQ(code, kFillAllTried);
    EXPECT_EQ(pumps, 2) << seed;
  }
  // The random placement keeps a word only where it starves no crossing slot either, also one
  // that starts outside the zone: with the zone the first row, "abc" down the right column leaves
  // the bottom row ending in "c", which no word does, while the zone itself could still be filled.
  // The grid is looked at whenever the clock is read (the fast fill reads it at every step).
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SeedRandom(seed);
    auto c = Ring({"xya", "axe", "cab", "cde"});
    c->NeedWords = {"abc"};
    c->FillMethod = 3;
    c->FillFullTimeLimit = 600;
    c->FillTimeLimit = 600;
    int64_t now = 0;
    std::set<int> kept;
    SetClock([&] {
      for (int i = 0; i < c->Words.Count(); ++i)
        if (c->Words.HasWord(i) && c->Words.GetWord(i) == "abc") kept.insert(i);
      return now += 1000;
    });
    SetProcessMessages(nullptr);
    int32_t code = 0;
    TFillResult best;
    EXPECT_TRUE(c->AutoFill(0, 0, 2, 0, false, code, best)) << seed << " code " << code;
    EXPECT_EQ(kept.count(2), 0u) << seed;
  }
}

TEST(RequiredFill, EmptyListRunsTheFastFill) {
  for (bool checkAll : {false, true}) {
    auto fast = Ring(), required = Ring();
    fast->FillMethod = 2;
    int32_t code = 9;
    TFillResult best;
    SeedRandom(11);
    ASSERT_TRUE(fast->AutoFill(0, 0, 2, 2, false, code, best));
    SeedRandom(11);
    ASSERT_TRUE(Fill(*required, checkAll, code, best));
    EXPECT_EQ(GridRows(*required), GridRows(*fast)) << checkAll;
  }
}

// The required phase's failures through the driver. The analog case: "cab" in the right column
// blocks its analog "axe".
TEST(RequiredFill, FailureCodes) {
  ServicesGuard guard;
  enum Setup { kPlain, kAnalog, kTimeLimit, kStop };
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> dictionary;
    std::vector<std::string> need;
    Setup setup;
    bool checkAll;
    int32_t code;
    int placedAfter;  // words in the grid when the driver returns; -1: not checked
  };
  const std::vector<std::string> three = {"abc", "axe", "cab"};  // four slots, three words
  const Case cases[] = {
      // a word that fits no slot, before anything is placed
      {"missing", kRing, kRingWords, {"abc", "abcd", "zzzz"}, kPlain, false, kFillNeedWordBase + 1, 0},
      {"missing all", kRing, kRingWords, {"abc", "abcd", "zzzz"}, kPlain, true, kFillNeedWordBase + 1, 0},
      {"analog", kRing, kRingWords, {"abc", "axe"}, kAnalog, false, kFillNeedWordBase + 1, -1},
      {"analog all", kRing, kRingWords, {"abc", "axe"}, kAnalog, true, kFillNeedWordBase + 1, -1},
      // an empty slot that fits no dictionary word comes first
      {"slot", {"....", "#...", "#..."}, {"abc", "axe"}, {"abc"}, kPlain, false, 0, 0},
      // every placement tried: the rest of the ring never fills
      {"all tried", kRing, three, {"abc"}, kPlain, true, kFillAllTried, 0},
      // two words and one slot: the search runs out; the random variant runs until a limit
      {"one slot all", {"..."}, {"abc"}, {"abc", "xyz"}, kPlain, true, kFillAllTried, 0},
      {"one slot", {"..."}, {"abc"}, {"abc", "xyz"}, kTimeLimit, false, kFillTimeLimit, -1},
      {"time limit", kRing, three, {"abc"}, kTimeLimit, false, kFillTimeLimit, -1},
      {"time limit all", kRing, three, {"abc"}, kTimeLimit, true, kFillTimeLimit, -1},
      // stopped: never a success, also when the grid happens to be full at the stop
      {"stop", kRing, three, {"abc"}, kStop, false, kFillStopped, -1},
      {"stop one slot", {"..."}, {"abc"}, {"abc", "xyz"}, kStop, false, kFillStopped, 1},
      {"stop twice", kRing, kRingWords, {"abc", "abc"}, kStop, false, kFillStopped, -1},
      // five words for four slots: the search stops with every slot holding a required word
      {"stop all full", {"...#...", "#######", "...#..."}, {"pqr"}, {"aaa", "bbb", "ccc", "ddd", "eee"}, kStop,
       true, kFillStopped, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (uint32_t seed : {1u, 2u, 3u}) {
      SeedRandom(seed);
      auto c = MakeClassic(k.rows);
      AddWords(*c->Dictionary, k.dictionary);
      c->NeedWords = k.need;
      if (k.setup == kAnalog) {
        c->AnalogDictionary->OprText = "axe";
        c->AnalogDictionary->InsertEntry("cab", 0, 0, 3);
        c->AnalogDictionary->BuildLengthIndex();
        c->UseAnalogs = true;
        ASSERT_EQ(c->SetWord(2, "cab", false, false, false), kPlaceOk);
      }
      int64_t now = 0;
      int pumps = 0;
      if (k.setup == kTimeLimit) {
        c->FillFullTimeLimit = 2;
        SetClock([&] {
          if (now > 100000) c->ContinueFill = 0;  // a limit that never ends the run fails here
          return now += 1000;
        });
      } else {
        SetClock(nullptr);
      }
      SetProcessMessages([&] {
        ++pumps;
        if (k.setup == kStop) c->ContinueFill = 0;
      });
      int32_t code = 12345;
      TFillResult best;
      EXPECT_FALSE(Fill(*c, k.checkAll, code, best)) << seed;
      EXPECT_EQ(code, k.code) << seed;
      if (k.placedAfter >= 0) {
        EXPECT_EQ(c->GetFilledCount(), k.placedAfter) << seed;
      }
      if (k.setup == kStop) {
        EXPECT_EQ(pumps, 1) << seed;
      }
      if (k.setup == kTimeLimit) {
        EXPECT_GT(now, 3000) << seed;
      }
      EXPECT_EQ(c->ContinueFill, 0);
    }
  }
}

TEST(RequiredFill, SearchCutByTheFastFillLimit) {
  // Every placement was tried, but the fast fill after each one stopped at its own limit: not
  // "all variants tried", the time limit. The driver then runs its next attempt.
  ServicesGuard guard;
  auto c = Ring({"abc", "axe", "cab"});
  c->NeedWords = {"abc"};
  c->FillTimeLimit = 1;
  c->FillRepeatCount = 2;
  int64_t now = 0;
  SetClock([&] { return now += 1000; });
  int failedPhases = 0;  // each failed fast-fill phase pumps messages once
  SetProcessMessages([&] { ++failedPhases; });
  int32_t code = 0;
  TFillResult best;
  EXPECT_FALSE(Fill(*c, true, code, best));
  EXPECT_EQ(code, kFillTimeLimit);
  EXPECT_EQ(failedPhases, 4);  // two placements reach the fast fill in each of the two attempts

  c->FillTimeLimit = 0;
  c->FillRepeatCount = 1;
  EXPECT_FALSE(Fill(*c, true, code, best));
  EXPECT_EQ(code, kFillAllTried);
}

// Four separate slots of four cells for the required words, and a corner of two three-cell slots
// that no pair of dictionary words fills.
const std::vector<std::string> kFourAndCorner = {"....#....#...", "############.", "....#....###."};

int RequiredInGrid(const TCrossword& c) {
  int n = 0;
  for (int i = 0; i < c.Words.Count(); ++i) n += c.Words.HasWord(i) && c.Words.EntryLength(i) == 4;
  return n;
}

TEST(RequiredFill, GivesBackRequiredWords) {
  ServicesGuard guard;
  // A word that cannot be kept anywhere gives back one to four placed words (a copy of "aaaa"
  // never goes in beside the first). The grid is looked at whenever a step reads the clock.
  std::set<int> drops;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    auto c = ClassicWithWords(kFourAndCorner, {"pqrs", "abc", "xyz"});
    c->NeedWords = {"aaaa", "bbbb", "cccc", "dddd", "aaaa"};
    c->FillFullTimeLimit = 60;
    int64_t now = 0;
    int readings = 0, last = 0, most = 0;
    SetClock([&] {
      const int in = RequiredInGrid(*c);
      most = std::max(most, in);
      // The first reading notes the start; each later one comes at the top of a step.
      if (++readings > 2 && in != last + 1) drops.insert(last - in);  // a word placed, or some given back
      last = in;
      return now += 1000;
    });
    int32_t code = 0;
    TFillResult best;
    EXPECT_FALSE(Fill(*c, false, code, best));
    EXPECT_EQ(code, kFillTimeLimit);
    EXPECT_EQ(best.Count(), most) << seed;  // the most required words placed at once
  }
  EXPECT_EQ(drops, (std::set<int>{1, 2, 3, 4}));

  // When the rest cannot be filled, three placed words go back before the next round.
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    SeedRandom(seed);
    auto c = ClassicWithWords(kFourAndCorner, {"pqrs", "abc", "xyz"});
    c->NeedWords = {"aaaa", "bbbb", "cccc", "dddd"};
    SetClock(nullptr);
    std::vector<int> left;
    SetProcessMessages([&] {
      left.push_back(RequiredInGrid(*c));
      c->ContinueFill = 0;
    });
    int32_t code = 0;
    TFillResult best;
    EXPECT_FALSE(Fill(*c, false, code, best));
    EXPECT_EQ(code, kFillStopped);
    EXPECT_EQ(left, std::vector<int>{1}) << seed;
    EXPECT_EQ(best.Count(), 5) << seed;  // the fast fill got one corner word in beside the four
  }
}

TEST(RequiredFill, SearchKeepsThePlacementsBelowItsLevel) {
  // The limit ends the search in its fourth step, with three words placed: the best state is the
  // one saved before the third placement.
  ServicesGuard guard;
  auto c = ClassicWithWords(kFourAndCorner, {"pqrs", "abc", "xyz"});
  c->NeedWords = {"aaaa", "bbbb", "cccc", "dddd"};
  c->FillFullTimeLimit = 3;
  int64_t now = 0;
  SetClock([&] { return now += 1000; });
  int32_t code = 0;
  TFillResult best;
  EXPECT_FALSE(Fill(*c, true, code, best));
  EXPECT_EQ(code, kFillTimeLimit);
  EXPECT_EQ(RequiredInGrid(*c), 3);
  ASSERT_EQ(best.Count(), 2);
  EXPECT_EQ((std::set<std::string>{best.GetWord(0), best.GetWord(1)}), (std::set<std::string>{"aaaa", "bbbb"}));
}

TEST(RequiredFill, SameWordTwiceTriesEverySlot) {
  // The second "abc" is refused everywhere (the word is used): each round drops every candidate
  // slot and gives words back, so rounds keep coming until the stop.
  ServicesGuard guard;
  SeedRandom(4);
  auto c = Ring();
  c->NeedWords = {"abc", "abc"};
  int pumps = 0;
  SetProcessMessages([&] {
    if (++pumps == 8) c->ContinueFill = 0;
  });
  int32_t code = 0;
  TFillResult best;
  EXPECT_FALSE(Fill(*c, false, code, best));
  EXPECT_EQ(code, kFillStopped);
  EXPECT_EQ(pumps, 8);  // 200 rounds, each ending with a word placed or given back
  EXPECT_LE(Occurrences(*c, "abc"), 1);

  // The search over all placements ends by itself.
  SetProcessMessages(nullptr);
  auto all = Ring();
  all->NeedWords = {"abc", "abc"};
  EXPECT_FALSE(Fill(*all, true, code, best));
  EXPECT_EQ(code, kFillAllTried);
}

}  // namespace
