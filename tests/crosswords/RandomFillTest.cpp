// The random fill (method 1): slots filled from random dictionary points, dead slots making room,
// the words it may and may not remove, its ends; and the cross-chainword's chain version.
#include <set>

#include "CrosswordFixture.h"
#include "crosswords/CrosswordKinds.h"

namespace {

// A clock that moves 0.7 s at every reading: a limit of 1 s passes within a few steps.
void RunningClock(int64_t& now) {
  now = 0;
  SetClock([&now] { return now += 700; });
}

// Every record holds a distinct dictionary word whose letters stand along its path.
void ExpectValidWords(const TCrossword& c) {
  std::set<std::string> words;
  for (int i = 0; i < c.Words.Count(); ++i) {
    ASSERT_TRUE(c.Words.HasWord(i)) << i;
    const std::string w = c.Words.GetWord(i);
    int index;
    EXPECT_TRUE(c.Dictionary->FindWord(w, index)) << w;
    const auto& path = c.SlotPath(i);
    ASSERT_EQ(path.size(), w.size()) << w;
    for (size_t k = 0; k < path.size(); ++k) EXPECT_EQ(c.GetLetter(path[k].x, path[k].y), w.substr(k, 1)) << w;
    EXPECT_TRUE(words.insert(w).second) << "twice: " << w;
  }
}

// The fill puts words in with the alphabet check on: these grids take Latin letters.
const char kLatin[] = "abcdefghijklmnopqrstuvwxyz";

std::unique_ptr<TCrossword> MakeGrid(const std::vector<std::string>& rows) {
  auto c = MakeClassic(rows);
  c->Dictionary->Alphabet = kLatin;
  return c;
}

bool RandomFill(TCrossword& c, int x1, int y1, int x2, int y2, int32_t& code, TFillResult* best = nullptr) {
  c.FillMethod = 1;
  TFillResult own;
  return c.AutoFill(x1, y1, x2, y2, false, code, best ? *best : own);
}

// Runs the random fill on a zone and gives the slots among `watched` that hold a word when the third
// step begins (the clock is read at the start and at the top of every step); the time limit then
// ends the run.
std::vector<int> FilledAfterTwoSteps(TCrossword& c, const std::vector<int>& watched, int x2, int y2) {
  int readings = 0;
  std::vector<int> filled;
  int64_t now = 0;
  SetClock([&] {
    if (++readings == 4)  // the start, then the tops of steps 1, 2 and 3
      for (int i : watched)
        if (c.Words.HasWord(i)) filled.push_back(i);
    return now += readings < 4 ? 10 : 4000000;
  });
  c.FillTimeLimit = 3600;
  int32_t code = 99;
  RandomFill(c, 0, 0, x2, y2, code);
  return filled;
}

TEST(RandomFill, FillsAGridWithValidWords) {
  ServicesGuard guard;
  auto c = MakeGrid({"...", ".#.", "..."});
  AddWords(*c->Dictionary, {"abc", "axe", "cab", "ebb", "cub", "ear", "bar", "rub"});
  // A safety net: a fill that never ends fails here instead of hanging.
  c->FillTimeLimit = 20;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SeedRandom(seed);
    c->ClearZone(0, 0, 2, 2, true);
    int32_t code = 99;
    TFillResult best;
    ASSERT_TRUE(RandomFill(*c, 0, 0, 2, 2, code, &best)) << seed << " code " << code;
    ExpectValidWords(*c);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(best.Count(), c->Words.Count());  // the complete fill is the best state
    EXPECT_EQ(c->ContinueFill, 0);
  }
}

TEST(RandomFill, DrawsTheSlotFirstThenTheDictionaryPoint) {
  // Two separate slots: each step draws the pending slot, then the bucket entry after which the
  // scan looks for the first unused word. The same draws made here predict every word.
  auto c = MakeGrid({"...#..."});
  ASSERT_EQ(c->Words.Count(), 2);
  AddWords(*c->Dictionary, {"abc", "def", "ghi", "jkl", "mno"});
  const int n = c->Dictionary->WordCount();
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    c->ClearZone(0, 0, 6, 0, true);
    SeedRandom(seed);
    std::vector<int> pending = {0, 1};
    std::vector<bool> used(static_cast<size_t>(n), false);
    std::vector<std::string> expected(2);
    while (!pending.empty()) {
      const size_t k = static_cast<size_t>(RandomInt(static_cast<int>(pending.size())));
      int at = c->Dictionary->RandomIndex(3);
      do at = (at + 1) % n;
      while (used[static_cast<size_t>(at)]);
      used[static_cast<size_t>(at)] = true;
      expected[static_cast<size_t>(pending[k])] = c->Dictionary->GetWord(at);
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(k));
    }
    SeedRandom(seed);
    int32_t code = 99;
    ASSERT_TRUE(RandomFill(*c, 0, 0, 6, 0, code)) << seed;
    EXPECT_EQ(c->Words.GetWord(0), expected[0]) << seed;
    EXPECT_EQ(c->Words.GetWord(1), expected[1]) << seed;
  }
  // Only words of class 1: after the class-0 pass has come full circle, the class-1 pass starts
  // from a new random point.
  auto one = MakeGrid({"..."});
  AddWords(*one->Dictionary, {"abc", "def", "ghi", "jkl", "mno"}, 1);
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    one->ClearZone(0, 0, 2, 0, true);
    SeedRandom(seed);
    RandomInt(1);
    one->Dictionary->RandomIndex(3);
    const std::string expected = one->Dictionary->GetWord((one->Dictionary->RandomIndex(3) + 1) % n);
    SeedRandom(seed);
    int32_t code = 99;
    ASSERT_TRUE(RandomFill(*one, 0, 0, 2, 0, code)) << seed;
    EXPECT_EQ(one->Words.GetWord(0), expected) << seed;
  }
}

TEST(RandomFill, UseClasses) {
  struct Case {
    std::vector<std::pair<std::string, int>> words;
    bool filled;
    std::string word;  // the only word it may take
    int mark;          // its use flag, kept as the record's mark
  };
  const Case cases[] = {
      {{{"abc", 1}}, true, "abc", 1},  // the second pass takes class 1
      {{{"abc", 2}}, false, "", 0},    // class 2 counts as none
      {{{"abc", 1}, {"xyz", 2}}, true, "abc", 1},
      {{{"abc", 1}, {"bcd", 1}, {"xyz", 0}}, true, "xyz", 0},  // class 0 always first
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& k = cases[n];
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      SeedRandom(seed);
      auto c = MakeGrid({"..."});
      for (const auto& [w, flag] : k.words) AddWords(*c->Dictionary, {w}, flag);
      int32_t code = 99;
      EXPECT_EQ(RandomFill(*c, 0, 0, 2, 0, code), k.filled) << n;
      if (k.filled) {
        EXPECT_EQ(c->Words.GetWord(0), k.word) << n;
        EXPECT_EQ(c->Words.GetDictMark(0), k.mark) << n;
        EXPECT_EQ(UseFlagOf(*c->Dictionary, k.word), 2) << n;
      } else {
        EXPECT_EQ(code, 0) << n;  // the slot's index
      }
    }
  }
}

// Across (0,0)..(2,0) and down (2,0)..(2,2) share the cell (2,0); only "abc" + "cat" fit together.
struct Corner {
  std::unique_ptr<TCrossword> c = MakeGrid({"...", "##.", "##."});
  int across = -1, down = -1;
  Corner() {
    AddWords(*c->Dictionary, {"abc", "cat", "xyz"});
    for (int i = 0; i < c->Words.Count(); ++i) (c->Words.EntryX(i) == 0 ? across : down) = i;
  }
};

TEST(RandomFill, DeadSlotMakesRoomOnlyWhereItMay) {
  ServicesGuard guard;
  int64_t now;
  struct Case {
    const char* name;
    bool fixed;
    int x1;  // zone x1..2, y 0..2
    bool filled;
  };
  // "xyz" across leaves the down slot nothing ("z.."): it is removed and the grid fills, unless it
  // is fixed or starts outside the zone; then the run ends with the down slot's index.
  const Case cases[] = {
      {"removable", false, 0, true},
      {"fixed", true, 0, false},
      {"outside the zone", false, 1, false},
  };
  for (const Case& k : cases) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      SeedRandom(seed);
      Corner g;
      ASSERT_EQ(g.c->SetWord(g.across, "xyz", false, false, false), kPlaceOk);
      g.c->Words.SetFixed(g.across, k.fixed);
      RunningClock(now);
      g.c->FillTimeLimit = 3600;  // a run that could not end fails here
      int32_t code = 99;
      TFillResult best;
      EXPECT_EQ(RandomFill(*g.c, k.x1, 0, 2, 2, code, &best), k.filled) << k.name;
      if (k.filled) {
        EXPECT_EQ(g.c->Words.GetWord(g.across), "abc") << k.name;  // re-pended and filled again
        EXPECT_EQ(g.c->Words.GetWord(g.down), "cat") << k.name;
        EXPECT_EQ(UseFlagOf(*g.c->Dictionary, "xyz"), 0) << k.name;
      } else {
        EXPECT_EQ(code, g.down) << k.name;
        EXPECT_EQ(g.c->Words.GetWord(g.across), "xyz") << k.name;
        EXPECT_EQ(g.c->Words.IsFixed(g.across), k.fixed) << k.name;
        EXPECT_FALSE(g.c->Words.HasWord(g.down)) << k.name;
      }
    }
  }
}

TEST(RandomFill, ASlotCrossingTwiceIsTakenOutOnce) {
  ServicesGuard guard;
  int64_t now;
  // "top" (0,0)..(3,0); "bent" from (0,1) up, right, down to (1,2), through (0,0) and (1,0);
  // "right" (3,0) down. With "pqrst" and "wvu" in place (words of no dictionary) the top row fits
  // nothing, and both crossing words make room. The bent slot, met at two letters, goes back to
  // the pending list once: a second entry would ask later for another word of a slot that has
  // its only one, and end the run with it.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SeedRandom(seed);
    auto c = MakeGrid({"....", "....", "...."});
    c->Words.Clear();
    const int top = c->Words.AddEntry(0, 0, "666", 4), bent = c->Words.AddEntry(0, 1, "8622", 5),
              right = c->Words.AddEntry(3, 0, "22", 3);
    AddWords(*c->Dictionary, {"abcd", "kabmn", "dxy"});
    ASSERT_EQ(c->SetWord(bent, "pqrst", false, false, false), kPlaceOk);
    ASSERT_EQ(c->SetWord(right, "wvu", false, false, false), kPlaceOk);
    RunningClock(now);
    c->FillTimeLimit = 3600;
    int32_t code = 99;
    ASSERT_TRUE(RandomFill(*c, 0, 0, 3, 2, code)) << seed << " code " << code;
    EXPECT_EQ(c->Words.GetWord(top), "abcd");
    EXPECT_EQ(c->Words.GetWord(bent), "kabmn");
    EXPECT_EQ(c->Words.GetWord(right), "dxy");
  }
}

TEST(RandomFill, CrossingWordsOfACellComeInTheCrosswordsOrder) {
  ServicesGuard guard;
  // Three records through (1,0): the top row, a two-cell record "up" from (1,1), and the column
  // (1,0) down, listed in that order. The template knows the row and the column only, so the
  // crossing words of the top row come as the column, then "up". Both are removed (each keeps the
  // cell's letter while the other holds it) and pended in the order drawn from that list; the
  // second step fills the pending slot it draws. The same draws made here predict that slot.
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    auto c = MakeGrid({"...", "...", "..."});
    c->Words.Clear();
    const int top = c->Words.AddEntry(0, 0, "66", 3), up = c->Words.AddEntry(1, 1, "8", 2),
              column = c->Words.AddEntry(1, 0, "22", 3);
    AddWords(*c->Dictionary, {"abc", "bcd", "xy"});
    ASSERT_EQ(c->SetWord(up, "pq", false, false, false), kPlaceOk);
    ASSERT_EQ(c->SetWord(column, "qpz", false, false, false), kPlaceOk);
    SeedRandom(seed);
    RandomInt(1);
    c->Dictionary->RandomIndex(3);                // the top row's scan finds nothing
    const int first = RandomInt(2);               // taken from the crossing list
    c->Dictionary->RandomIndex(3);                // still ".q.": nothing
    RandomInt(1);
    c->Dictionary->RandomIndex(3);                // "...": found
    const int next = RandomInt(3);                // the second step's slot
    const std::vector<int> crossing = {column, up};
    const std::vector<int> pending = {top, crossing[static_cast<size_t>(first)],
                                      crossing[static_cast<size_t>(1 - first)]};
    SeedRandom(seed);
    EXPECT_EQ(FilledAfterTwoSteps(*c, {top, up, column}, 2, 2), std::vector<int>{pending[static_cast<size_t>(next)]})
        << seed;
  }
}

TEST(RandomFill, WordsBlockedOnlyByAnalogsOfWordsItMayNotRemove) {
  ServicesGuard guard;
  int64_t now;
  // "xyz" blocks "cat", the only word of the down slot's mask "c..". Everything removable is taken
  // out and pended again; when nothing removable is left (the blocking word is fixed, and the
  // across word "abc" is fixed too) the slot can never be filled and the run names it.
  for (bool fixed : {true, false}) {
    SeedRandom(3);
    auto c = MakeGrid({"...#...", "##.####", "##.####"});
    AddWords(*c->Dictionary, {"abc", "cat", "xyz", "qrs"});
    c->AnalogDictionary->OprText = "cat";
    c->AnalogDictionary->InsertEntry("xyz", 0, 0, 3);
    c->AnalogDictionary->BuildLengthIndex();
    c->UseAnalogs = true;
    int across = c->Words.FindEntry(0, 0, "66"), blocker = c->Words.FindEntry(4, 0, "66"),
        down = c->Words.FindEntry(2, 0, "22");
    ASSERT_GE(across, 0);
    ASSERT_GE(blocker, 0);
    ASSERT_GE(down, 0);
    ASSERT_EQ(c->SetWord(across, "abc", false, false, false), kPlaceOk);
    c->Words.SetFixed(across, true);
    ASSERT_EQ(c->SetWord(blocker, "xyz", false, false, false), kPlaceOk);
    c->Words.SetFixed(blocker, fixed);
    ASSERT_TRUE(c->AnalogWords.Contains("cat"));
    RunningClock(now);
    c->FillTimeLimit = 3600;
    int32_t code = 99;
    bool ok = RandomFill(*c, 0, 0, 6, 2, code);
    if (fixed) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(code, down);
      EXPECT_EQ(c->Words.GetWord(blocker), "xyz");
    } else {
      ASSERT_TRUE(ok) << code;
      EXPECT_EQ(c->Words.GetWord(down), "cat");
      EXPECT_TRUE(c->Words.HasWord(blocker));
    }
    EXPECT_EQ(c->Words.GetWord(across), "abc");
  }
}

TEST(RandomFill, WordsMakingRoomArePendedFromARandomRecord) {
  ServicesGuard guard;
  // Three separate slots; "abc" and "xyz" in the first two block "mno", the only free word of the
  // third. Both words go back to the pending list, the word list visited from a random record;
  // the second step fills the pending slot it draws. The same draws made here predict that slot.
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    auto c = MakeGrid({"...#...#..."});
    ASSERT_EQ(c->Words.Count(), 3);
    AddWords(*c->Dictionary, {"abc", "xyz", "mno"});
    c->AnalogDictionary->OprText = "mno";
    c->AnalogDictionary->InsertEntry("abc", 0, 0, 3);
    c->AnalogDictionary->InsertEntry("xyz", 0, 0, 3);
    c->AnalogDictionary->BuildLengthIndex();
    c->UseAnalogs = true;
    ASSERT_EQ(c->SetWord(0, "abc", false, false, false), kPlaceOk);
    ASSERT_EQ(c->SetWord(1, "xyz", false, false, false), kPlaceOk);
    ASSERT_TRUE(c->AnalogWords.Contains("mno"));
    SeedRandom(seed);
    RandomInt(1);
    c->Dictionary->RandomIndex(3);  // class 0 finds "mno" blocked
    c->Dictionary->RandomIndex(3);  // and so does class 1
    const int from = RandomInt(3);  // the record the removal starts at
    const int next = RandomInt(3);  // the second step's slot
    const std::vector<int> pending = from == 1 ? std::vector<int>{2, 1, 0} : std::vector<int>{2, 0, 1};
    SeedRandom(seed);
    EXPECT_EQ(FilledAfterTwoSteps(*c, {0, 1, 2}, 10, 0), std::vector<int>{pending[static_cast<size_t>(next)]}) << seed;
  }
}

TEST(RandomFill, StopAndTimeLimitThroughTheDriver) {
  ServicesGuard guard;
  // No pair fits ("xyz" ends in z, "abc" in c): the run never fills, it only makes room again.
  auto make = [] {
    auto c = MakeGrid({"...", "##.", "##."});
    AddWords(*c->Dictionary, {"abc", "xyz"});
    return c;
  };
  auto c = make();
  int64_t now;
  RunningClock(now);
  c->FillTimeLimit = 1;
  c->FillRepeatCount = 3;
  int32_t code = 0;
  TFillResult best;
  EXPECT_FALSE(RandomFill(*c, 0, 0, 2, 2, code, &best));
  EXPECT_EQ(code, kFillTimeLimit);
  EXPECT_EQ(best.Count(), 1);  // one word was the most it reached
  EXPECT_EQ(c->ContinueFill, 0);

  SetClock(nullptr);
  auto d = make();
  int pumps = 0;
  SetProcessMessages([&] {
    ++pumps;
    d->ContinueFill = 0;
  });
  EXPECT_FALSE(RandomFill(*d, 0, 0, 2, 2, code));
  EXPECT_EQ(code, kFillStopped);
  EXPECT_EQ(pumps, 1);  // the 25th step
}

TEST(RandomFill, RefusedWordEndsTheRunWithItsSlot) {
  // A dictionary word with a letter outside the alphabet: the placement refuses it.
  Corner g;
  AddWords(*g.c->Dictionary, {"t1x"});
  ASSERT_EQ(g.c->SetWord(g.across, "cat", false, false, false), kPlaceOk);
  g.c->Words.SetFixed(g.across, true);
  int32_t code = 99;
  EXPECT_FALSE(RandomFill(*g.c, 0, 0, 2, 2, code));
  EXPECT_EQ(code, g.down);
  EXPECT_FALSE(g.c->Words.HasWord(g.down));
  EXPECT_EQ(g.c->Words.GetWord(g.across), "cat");
}

TEST(RandomFill, NothingToFill) {
  auto c = MakeGrid({"...", "##.", "##."});
  AddWords(*c->Dictionary, {"abc", "cat"});
  int32_t code = 99;
  TFillResult best;
  // no slot starts in the zone
  EXPECT_TRUE(RandomFill(*c, 1, 1, 2, 2, code, &best));
  EXPECT_EQ(best.Count(), 0);
  EXPECT_EQ(c->GetFilledCount(), 0);
  ASSERT_EQ(c->SetWord(0, "abc", false, false, false), kPlaceOk);
  ASSERT_EQ(c->SetWord(1, "cat", false, false, false), kPlaceOk);
  EXPECT_TRUE(RandomFill(*c, 0, 0, 2, 2, code, &best));
  EXPECT_EQ(best.Count(), 0);
  EXPECT_EQ(c->Words.GetWord(0), "abc");
}

// ---- the cross-chainword ----

char StepBetween(int x, int y, int x2, int y2) {
  if (x == x2) return y < y2 ? '2' : '8';
  return x < x2 ? '6' : '4';
}

// The kind's own path rules come from its template, which these tests do not build: this stand-in
// follows the chain from a position to its end or to the next placed word that goes on along it.
class TestChain : public TCrossChainword {
 public:
  TestChain(int w, int h, const std::vector<std::pair<int, int>>& chain) {
    SetWidth(w);
    SetHeight(h);
    FreeForm = true;
    ChainPath = TCoord(w, h);
    for (auto [x, y] : chain) ChainPath.AddCell(x, y);
  }
  int ChainPos(const TCoord& path) const {
    if (path.Count() < 2) return -1;
    for (int p = 0; p + 1 < ChainPath.Count(); ++p)
      if (ChainPath.GetX(p) == path.GetX(0) && ChainPath.GetY(p) == path.GetY(0) &&
          ChainPath.GetX(p + 1) == path.GetX(1) && ChainPath.GetY(p + 1) == path.GetY(1))
        return p;
    return -1;
  }
  std::string GetPathAt(const TCoord& path) const override {
    int p = ChainPos(path);
    std::string steps;
    if (p < 0) return steps;
    for (int q = p + 1; q < ChainPath.Count() && steps.size() < 24; ++q) {
      steps += StepBetween(ChainPath.GetX(q - 1), ChainPath.GetY(q - 1), ChainPath.GetX(q), ChainPath.GetY(q));
      if (q + 1 < ChainPath.Count() &&
          FindChainWord(ChainPath.GetX(q), ChainPath.GetY(q), ChainPath.GetX(q + 1), ChainPath.GetY(q + 1)) >= 0)
        break;
    }
    return steps;
  }
  bool GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const override {
    std::string steps = GetPathAt(path);
    minLength = 2;
    maxLength = steps.empty() ? 0 : static_cast<int>(steps.size()) + 1;
    mask.clear();
    if (steps.empty()) return false;
    mask = GetMaskAt(TCoord(path.GetX(0), path.GetY(0), steps, Width(), Height()));
    return true;
  }
  int Place(int p, const std::string& word) {
    TCoord two(Width(), Height());
    two.AddCell(ChainPath.GetX(p), ChainPath.GetY(p));
    two.AddCell(ChainPath.GetX(p + 1), ChainPath.GetY(p + 1));
    std::string steps = GetPathAt(two).substr(0, word.size() - 1);
    int index;
    return PlaceWordAt(TCoord(two.GetX(0), two.GetY(0), steps, Width(), Height()), word, false, false, false, index);
  }
};

std::vector<std::pair<int, int>> Row(int n) {
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < n; ++x) cells.push_back({x, 0});
  return cells;
}

TEST(ChainFill, FindChainWordByDirection) {
  TestChain c(3, 3, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
  AddWords(*c.Dictionary, {"ab", "ef", "gh", "hj"});
  int index;
  ASSERT_EQ(c.PlaceWordAt(TCoord(0, 0, "6", 3, 3), "ab", false, false, false, index), kPlaceOk);   // right
  ASSERT_EQ(c.PlaceWordAt(TCoord(2, 2, "8", 3, 3), "ef", false, false, false, index), kPlaceOk);   // up
  ASSERT_EQ(c.PlaceWordAt(TCoord(1, 1, "2", 3, 3), "gh", false, false, false, index), kPlaceOk);   // down
  ASSERT_EQ(c.PlaceWordAt(TCoord(1, 2, "4", 3, 3), "hj", false, false, false, index), kPlaceOk);   // left
  struct Case {
    int x, y, x2, y2;
    int record;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0}, {0, 0, 0, 1, -1},   // starts there, but only to the right
      {2, 2, 2, 1, 1}, {2, 2, 1, 2, -1},   // up
      {1, 1, 1, 2, 2}, {1, 1, 1, 0, -1},   // down, not up
      {1, 2, 0, 2, 3}, {1, 2, 2, 2, -1},   // left, not right
      {1, 0, 2, 0, -1},                    // a word passes (1,0) but does not start there
      {0, 0, 0, 0, -1},                    // no step at all
  };
  for (const Case& k : cases)
    EXPECT_EQ(c.FindChainWord(k.x, k.y, k.x2, k.y2), k.record) << k.x << "," << k.y << " -> " << k.x2 << "," << k.y2;
}

TEST(ChainFill, NextFreeChainPos) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> words;  // chain position, word
    int from, expected;
  };
  const Case cases[] = {
      {"empty chain start", {}, 0, 0},
      {"after one word, its last cell", {{0, "abc"}}, 0, 2},
      {"two words in a row", {{0, "abc"}, {2, "cde"}}, 0, 4},
      {"covered to the end", {{0, "abc"}, {2, "cde"}, {4, "ef"}}, 0, -1},
      {"a word in the middle is skipped from its start", {{2, "cde"}}, 2, 4},
      {"a word in the middle is not seen from before it", {{2, "cde"}}, 0, 0},
      {"the last position", {}, 5, -1},
      {"beyond the chain", {}, 9, -1},
  };
  for (const Case& k : cases) {
    TestChain c(8, 1, Row(6));
    for (const auto& [p, w] : k.words) {
      AddWords(*c.Dictionary, {w});
      ASSERT_EQ(c.Place(p, w), kPlaceOk) << k.name;
    }
    EXPECT_EQ(c.NextFreeChainPos(k.from), k.expected) << k.name;
  }
  // A word that runs on past the chain's last cell ends the chain instead of reading beyond it.
  TestChain c(8, 1, Row(6));
  int index;
  AddWords(*c.Dictionary, {"abcde"});
  ASSERT_EQ(c.PlaceWordAt(TCoord(3, 0, "6666", 8, 1), "abcde", false, false, false, index), kPlaceOk);
  EXPECT_EQ(c.NextFreeChainPos(0), 0);
  EXPECT_EQ(c.NextFreeChainPos(3), -1);
}

void ExpectChainFilled(TestChain& c) {
  EXPECT_EQ(c.NextFreeChainPos(0), -1);
  ExpectValidWords(c);
  for (int p = 0; p < c.ChainPath.Count(); ++p) EXPECT_FALSE(c.IsEmptyCell(c.ChainPath.GetX(p), c.ChainPath.GetY(p))) << p;
}

TEST(ChainFill, FillsTheChainAndStepsBackFromDeadEnds) {
  ServicesGuard guard;
  int64_t now;
  // Five cells: only "abc" then "cde" fill them; "abx" and "cde" first lead to dead ends.
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SeedRandom(seed);
    TestChain c(5, 1, Row(5));
    AddWords(*c.Dictionary, {"abc", "cde", "abx"});
    RunningClock(now);
    c.FillTimeLimit = 3600;  // a run that cannot step back fails here instead of hanging
    int32_t code = 99;
    TFillResult best;
    ASSERT_TRUE(RandomFill(c, 0, 0, 0, 0, code, &best)) << seed << " code " << code;
    EXPECT_EQ(code, 0);
    ExpectChainFilled(c);
    ASSERT_EQ(c.Words.Count(), 2);
    EXPECT_EQ(c.GetLetter(2, 0), "c");
    EXPECT_EQ(best.Count(), 2);  // the complete chain is the best state
  }
  // A chain through one cell twice: the crossing letter must suit both words.
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SeedRandom(seed);
    TestChain c(3, 3, {{1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}, {0, 1}});
    AddWords(*c.Dictionary, {"abc", "cde", "eax", "ebq", "xy", "qr", "ca", "ex"});
    RunningClock(now);
    c.FillTimeLimit = 3600;
    int32_t code = 99;
    ASSERT_TRUE(RandomFill(c, 0, 0, 2, 2, code)) << seed << " code " << code;
    ExpectChainFilled(c);
  }
}

TEST(ChainFill, GetsOutOfATrapUnderTheTopWord) {
  ServicesGuard guard;
  int64_t now;
  // Seven cells: only "abc" "cde" "efg" fill them. "abx" then "xyz", or "cde" then "efg", leave a
  // third word no start; taking back the top word alone brings the same word again, so only the
  // larger give-backs of the failure count reach the wrong word under it.
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SeedRandom(seed);
    TestChain c(7, 1, Row(7));
    AddWords(*c.Dictionary, {"abc", "abx", "xyz", "cde", "efg"});
    RunningClock(now);
    c.FillTimeLimit = 3600;
    int32_t code = 99;
    ASSERT_TRUE(RandomFill(c, 0, 0, 6, 0, code)) << seed << " code " << code;
    ExpectChainFilled(c);
    EXPECT_EQ(GridRows(c), std::vector<std::string>{"abcdefg"});
  }
}

TEST(ChainFill, FullChainAndEmptyChain) {
  TestChain c(5, 1, Row(5));
  AddWords(*c.Dictionary, {"abc", "cde", "xyz"});
  ASSERT_EQ(c.Place(0, "abc"), kPlaceOk);
  ASSERT_EQ(c.Place(2, "cde"), kPlaceOk);
  const std::vector<std::string> grid = GridRows(c);
  const std::string records = c.Words.Strings(0) + c.Words.Strings(1);
  int32_t code = 99;
  TFillResult best;
  best.AddWord(false, false, 0, "old", "", 0, 0, "66");
  EXPECT_TRUE(c.FillRandom(0, 0, 4, 0, code, best));  // the method itself, without the driver's reset
  EXPECT_EQ(code, 0);
  EXPECT_EQ(best.Count(), 0);
  EXPECT_EQ(GridRows(c), grid);
  EXPECT_TRUE(RandomFill(c, 0, 0, 4, 0, code, &best));
  EXPECT_EQ(best.Count(), 0);
  EXPECT_EQ(GridRows(c), grid);
  ASSERT_EQ(c.Words.Count(), 2);
  EXPECT_EQ(c.Words.Strings(0) + c.Words.Strings(1), records);
  EXPECT_EQ(UseFlagOf(*c.Dictionary, "xyz"), 0);

  TestChain none(3, 1, {});
  AddWords(*none.Dictionary, {"abc"});
  EXPECT_TRUE(RandomFill(none, 0, 0, 2, 0, code));
  EXPECT_EQ(none.Words.Count(), 0);
}

TEST(ChainFill, StopAndTimeLimit) {
  ServicesGuard guard;
  // Nothing goes on after "abc": the chain never fills and the run ends only from outside.
  TestChain c(5, 1, Row(5));
  AddWords(*c.Dictionary, {"abc"});
  int64_t now;
  RunningClock(now);
  c.FillTimeLimit = 1;
  int32_t code = 0;
  TFillResult best;
  EXPECT_FALSE(RandomFill(c, 0, 0, 4, 0, code, &best));
  EXPECT_EQ(code, kFillTimeLimit);
  EXPECT_EQ(best.Count(), 1);

  SetClock(nullptr);
  c.FillTimeLimit = 0;
  int pumps = 0;
  SetProcessMessages([&] {
    ++pumps;
    c.ContinueFill = 0;
  });
  EXPECT_FALSE(RandomFill(c, 0, 0, 4, 0, code));
  EXPECT_EQ(code, kFillStopped);
  EXPECT_EQ(pumps, 1);  // the 15th step
}

}  // namespace
