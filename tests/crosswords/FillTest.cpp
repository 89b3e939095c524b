// The auto-fill: the fast fill's choices and ends, the driver's attempts, snapshots.
#include <random>
#include <set>

#include "CrosswordFixture.h"
#include "crosswords/FastFill.h"

namespace {

struct ClockGuard {
  ~ClockGuard() {
    SetClock(nullptr);
    SetProcessMessages(nullptr);
  }
};

// Every slot holds a dictionary word and the grid shows its letters.
void ExpectConsistent(const TCrossword& c) {
  for (int i = 0; i < c.Words.Count(); ++i) {
    ASSERT_TRUE(c.Words.HasWord(i)) << i;
    std::string w = c.Words.GetWord(i);
    int index;
    EXPECT_TRUE(c.Dictionary->FindWord(w, index)) << i;
    const auto& path = c.SlotPath(i);
    ASSERT_EQ(path.size(), w.size());
    for (size_t k = 0; k < path.size(); ++k) EXPECT_EQ(c.GetLetter(path[k].x, path[k].y), w.substr(k, 1));
  }
  std::set<std::string> words;
  for (int i = 0; i < c.Words.Count(); ++i) words.insert(c.Words.GetWord(i));
  EXPECT_EQ(words.size(), static_cast<size_t>(c.Words.Count()));
}

TEST(WordVariant, LeastCountLowestIndexFirst) {
  TWordVariant t(5);
  EXPECT_EQ(t.PickLeast(), -1);  // nothing flagged: no slot, never a filled one
  for (int i : {1, 3, 4}) t.SetCandidate(i, true);
  t.SetCount(1, 7);
  t.SetCount(3, 2);
  t.SetCount(4, 2);
  t.SetCount(0, 0);  // not a candidate
  EXPECT_EQ(t.PickLeast(), 3);
  t.SetCount(1, 200000);  // counts above any start value still compare
  t.SetCandidate(3, false);
  t.SetCandidate(4, false);
  EXPECT_EQ(t.PickLeast(), 1);
  // outside the table
  EXPECT_EQ(t.GetCount(9), 100000);
  EXPECT_FALSE(t.NeedsRecount(-1));
  TWordVariant big(5000);
  big.SetCandidate(4500, true);
  big.SetCount(4500, 3);
  EXPECT_EQ(big.PickLeast(), 4500);
}

TEST(FastFill, ChooseNextSlotStopsAtAnEmptySlot) {
  auto c = MakeClassic({"...", ".#.", "..."});
  AddWords(*c->Dictionary, {"abc", "axe", "cab", "ebb"});
  TWordVariant t(c->Words.Count());
  TMask mask(0, "");
  std::vector<int> pending = {0, 1, 2, 3};
  // all blank: every slot counts its whole bucket; the tie goes to slot 0
  EXPECT_EQ(ChooseNextSlot(t, pending, *c, mask), 0);
  EXPECT_EQ(t.GetCount(0), 4);
  ASSERT_EQ(c->SetWord(0, "abc", false, false, false), kPlaceOk);
  t.SetRecount(1, true);
  t.SetRecount(2, true);
  pending = {1, 2, 3};
  t.SetCandidate(0, false);
  // slot 1 must start with "a" ("axe": "abc" is used), slot 2 with "c" ("cab"): a tie, the lower
  // index wins
  EXPECT_EQ(ChooseNextSlot(t, pending, *c, mask), 1);
  EXPECT_EQ(t.GetCount(1), 1);
  EXPECT_EQ(t.GetCount(2), 1);
  EXPECT_EQ(t.GetCount(3), 4);  // all blank: the whole bucket
}

TEST(FastFill, FillsAGridWithValidWords) {
  auto c = MakeClassic({"...", ".#.", "..."});
  AddWords(*c->Dictionary, {"abc", "axe", "cab", "ebb", "cub", "ear", "bar", "rub"});
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    SeedRandom(seed);
    c->ClearZone(0, 0, 2, 2, true);
    int32_t code = 99;
    TFillResult best;
    ASSERT_TRUE(c->AutoFill(0, 0, 2, 2, false, code, best)) << seed;
    ExpectConsistent(*c);
    EXPECT_EQ(best.Count(), 4);
    EXPECT_EQ(c->ContinueFill, 0);
  }
}

TEST(FastFill, NoWordAtDepthZero) {
  // Both slots can only take "abc"/"xyz", and a word is used once: after the first slot, the second
  // has nothing left, and the search runs out at depth 0.
  auto c = MakeClassic({"...", ".##", ".##"});
  AddWords(*c->Dictionary, {"abc", "xyz"});
  int32_t code = 0;
  TFillResult best;
  EXPECT_FALSE(c->AutoFill(0, 0, 2, 2, false, code, best));
  EXPECT_EQ(code, kFillAllTried);
  EXPECT_EQ(c->GetFilledCount(), 0);  // stepped back to the start
  EXPECT_EQ(best.Count(), 1);
}

TEST(FastFill, SlotThatNothingFitsAtTheStart) {
  auto c = MakeClassic({"....", "####", "..##"});
  AddWords(*c->Dictionary, {"ab", "cd"});
  int32_t code = 0;
  TFillResult best;
  EXPECT_FALSE(c->AutoFill(0, 0, 3, 2, false, code, best));
  EXPECT_EQ(code, 0);  // slot 0 (four cells) fits no word
  EXPECT_EQ(c->GetWordMask(0), "    ");
}

TEST(FastFill, UseClasses) {
  auto c = MakeClassic({"..."});
  AddWords(*c->Dictionary, {"abc"}, 1);
  AddWords(*c->Dictionary, {"xyz"}, 2);
  int32_t code = 0;
  TFillResult best;
  ASSERT_TRUE(c->AutoFill(0, 0, 2, 0, false, code, best));
  EXPECT_EQ(c->Words.GetWord(0), "abc");
  EXPECT_EQ(c->Words.GetDictMark(0), 1);
  c->ClearZone(0, 0, 2, 0, true);
  c->Dictionary->SetWordUseFlag("abc", 2);
  EXPECT_FALSE(c->AutoFill(0, 0, 2, 0, false, code, best));
  EXPECT_EQ(code, 0);  // only class-2 words: the slot counts as empty
}

TEST(FastFill, TwoLettersACell) {
  auto c = MakeClassic({"............."});
  c->Dictionary->SetType(1);
  std::string w = "abcdefghijklmnopqrstuvwxyz";
  AddWords(*c->Dictionary, {w, "zz"});
  int32_t code = 0;
  TFillResult best;
  ASSERT_TRUE(c->AutoFill(0, 0, 12, 0, false, code, best));
  EXPECT_EQ(c->Words.GetWord(0), w);
  EXPECT_EQ(c->GetLetter(0, 0), "ab");
  EXPECT_EQ(c->GetLetter(12, 0), "yz");
  EXPECT_EQ(c->GetWordMask(0), std::string(26, ' '));
}

TEST(FastFill, TimeLimitAndStop) {
  ClockGuard guard;
  auto c = MakeClassic({"...", ".#.", "..."});
  AddWords(*c->Dictionary, {"abc", "axe", "cab", "ebb", "cub", "ear", "bar", "rub"});
  int64_t now = 0;
  SetClock([&] { return now += 700; });
  c->FillTimeLimit = 1;
  int32_t code = 0;
  TFillResult best;
  EXPECT_FALSE(c->AutoFill(0, 0, 2, 2, false, code, best));
  EXPECT_EQ(code, kFillTimeLimit);

  // the stop command reaches the fill through the message pump
  SetClock(nullptr);
  c->FillTimeLimit = 0;
  c->ClearZone(0, 0, 2, 2, true);
  // seven-letter words over two letters: no fill, and a long search to find that out
  auto big = MakeClassic(std::vector<std::string>(7, "......."));
  std::mt19937 rng(11);
  std::vector<std::string> words;
  for (int n = 0; n < 60; ++n) {
    std::string w;
    for (int k = 0; k < 7; ++k) w += static_cast<char>('a' + rng() % 2);
    words.push_back(w);
  }
  AddWords(*big->Dictionary, words);
  int pumps = 0;
  SetProcessMessages([&] {
    ++pumps;
    big->ContinueFill = 0;
  });
  EXPECT_FALSE(big->AutoFill(0, 0, 6, 6, false, code, best));
  EXPECT_EQ(code, kFillStopped);
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(big->ContinueFill, 0);
}

TEST(FillDriver, AttemptsKeepTheBest) {
  ClockGuard guard;
  auto c = MakeClassic({"...", ".#.", "..."});
  AddWords(*c->Dictionary, {"abc", "axe", "cab", "ebb", "cub", "ear", "bar", "rub"});
  c->FillTimeLimit = 1;
  c->FillRepeatCount = 3;
  // the first two attempts see the clock jump at their first step, the third sees it stand still
  int calls = 0;
  SetClock([&]() -> int64_t {
    ++calls;
    if (calls <= 4) return calls % 2 == 1 ? 0 : 5000;
    return 10000;
  });
  int32_t code = 1;
  TFillResult best;
  ASSERT_TRUE(c->AutoFill(0, 0, 2, 2, false, code, best));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(best.Count(), 4);
  ExpectConsistent(*c);

  // no attempt at all: the crossword stays, and the best state is the start
  c->FillRepeatCount = 0;
  EXPECT_FALSE(c->AutoFill(0, 0, 2, 2, false, code, best));
  EXPECT_EQ(code, kFillStopped);
  EXPECT_EQ(c->GetFilledCount(), 4);
  EXPECT_EQ(best.Count(), 4);
}

TEST(FillDriver, ZoneWithoutEmptySlots) {
  auto c = MakeClassic({"..."});
  AddWords(*c->Dictionary, {"abc"});
  ASSERT_EQ(c->SetWord(0, "abc", false, false, false), kPlaceOk);
  int32_t code = 5;
  TFillResult best;
  EXPECT_TRUE(c->AutoFill(0, 0, 2, 0, false, code, best));
  EXPECT_EQ(best.Count(), 0);
  EXPECT_EQ(c->Words.GetWord(0), "abc");
}

TEST(FillDriver, FailureKeepsFixedWordsInTheBestState) {
  auto c = MakeClassic({"...", ".##", ".##"});
  AddWords(*c->Dictionary, {"abc", "qrs"});
  ASSERT_EQ(c->SetWord(0, "abc", false, false, false), kPlaceOk);
  c->Words.SetFixed(0, true);
  c->Words.SetOpr(0, "first");
  int32_t code = 0;
  TFillResult best;
  EXPECT_FALSE(c->AutoFill(0, 0, 2, 2, false, code, best));
  EXPECT_EQ(code, 1);  // slot 1 must start with "a": nothing fits
  ASSERT_EQ(best.Count(), 1);
  ASSERT_TRUE(c->ApplyFillResult(best));
  EXPECT_EQ(c->Words.GetWord(0), "abc");
  EXPECT_TRUE(c->Words.IsFixed(0));
  EXPECT_EQ(c->Words.GetOpr(0), "first");
}

TEST(FillResultSnapshot, RestoresFixedFlagsDefinitionsAndMarks) {
  auto c = MakeClassic({"...", ".#.", "..."});
  AddWords(*c->Dictionary, {"abc", "axe", "cab"});
  AddWords(*c->Dictionary, {"ebb"}, 1);
  ASSERT_EQ(c->SetWord(0, "abc", false, false, false), kPlaceOk);
  ASSERT_EQ(c->SetWord(1, "axe", false, false, false), kPlaceOk);
  ASSERT_EQ(c->SetWord(3, "ebb", false, false, false), kPlaceOk);
  c->Words.SetFixed(1, true);
  c->Words.SetOpr(3, "def");
  TFillResult snap;
  c->SaveFillResult(snap);
  ASSERT_EQ(snap.Count(), 3);
  EXPECT_EQ(snap.GetPosition(2), "02" + std::string("66"));
  EXPECT_EQ(snap.GetDictMark(2), 1);
  c->ClearZone(0, 0, 2, 2, true);
  ASSERT_EQ(c->SetWord(2, "cab", false, false, false), kPlaceOk);
  ASSERT_TRUE(c->ApplyFillResult(snap));
  EXPECT_FALSE(c->Words.HasWord(2));
  EXPECT_TRUE(c->Words.IsFixed(1));
  EXPECT_EQ(c->Words.GetOpr(3), "def");
  EXPECT_EQ(c->Words.GetDictMark(3), 1);
  EXPECT_EQ(UseFlagOf(*c->Dictionary, "cab"), 0);
  c->ClearZone(0, 0, 2, 2, true);
  EXPECT_EQ(UseFlagOf(*c->Dictionary, "ebb"), 1);
}

}  // namespace
