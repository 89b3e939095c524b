// Automatic scanword layout: finished runs, stopping by the pump and by time, the validity rule.
#include <gtest/gtest.h>

#include "ShablonTestUtil.h"
#include "settings/Services.h"
#include "templates/SkanwordLayout.h"
#include "templates/SkanwordShablon.h"

namespace {

constexpr uint32_t Lengths(int min, int max) { return static_cast<uint32_t>(min) | static_cast<uint32_t>(max) << 8; }

class SkanwordAutoTest : public MessagesTest {
 protected:
  void TearDown() override {
    SetProcessMessages(nullptr);
    SetClock(nullptr);
    MessagesTest::TearDown();
  }
};

// Every non-letter cell holds a clue and every letter is crossed or closed in across its word.
void ExpectFinishedLayout(TSkanwordShablon& s) {
  s.Renumber();
  TCoordList clues;
  s.GetOprCellList(clues);
  TShablonWords words;
  for (int x = 0; x < s.Width(); ++x)
    for (int y = 0; y < s.Height(); ++y) {
      if (!s.IsLetterCell(x, y)) {
        EXPECT_GE(clues.IndexOfCell(x, y), 0) << x << "," << y;
        continue;
      }
      s.GetWordsAt(x, y, words);
      ASSERT_GE(words.Count(), 1) << x << "," << y;
      // Every word has its arrow.
      for (const std::string& e : words)
        EXPECT_GE(clues.FindKeyOwner(WordEntryX(e), WordEntryY(e), WordEntryStepsView(e), false), 0) << e.size();
    }
}

}  // namespace

TEST_F(SkanwordAutoTest, FinishedRunsOverSizesAndSeeds) {
  // The search is random and completes quickly only on small grids; the limit bounds the others.
  int finished = 0;
  for (auto [w, h] : {std::pair{3, 3}, {4, 3}, {3, 4}})
    for (uint32_t seed : {3u, 4u, 5u}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " seed " + std::to_string(seed));
      SeedRandom(seed);
      TSkanwordShablon s(w, h);
      s.AutoLayoutRunning = true;
      if (!s.AutoCreate(Lengths(2, 4), 10)) continue;
      ++finished;
      ExpectFinishedLayout(s);
    }
  EXPECT_GE(finished, 5);
}

TEST_F(SkanwordAutoTest, TwoCluesFromOneCellLetLargerGridsFinish) {
  int finished = 0;
  for (uint32_t seed : {1u, 2u, 3u}) {
    SeedRandom(seed);
    TSkanwordShablon s(6, 6);
    s.AutoLayoutRunning = true;
    if (!s.AutoCreate(Lengths(2, 6) | 1u << 24, 20)) continue;
    ++finished;
    ExpectFinishedLayout(s);
    TCoordList clues;
    s.GetOprCellList(clues);
    for (int i = 0; i < clues.Count(); ++i) EXPECT_LE(clues.Keys(i).size(), 2u);
  }
  EXPECT_GE(finished, 2);
}

TEST_F(SkanwordAutoTest, ThePumpStopsTheRunAndTheLayoutSoFarIsWritten) {
  SeedRandom(7);
  TSkanwordShablon s(9, 9);
  s.AutoLayoutRunning = true;
  int steps = 0;
  SetProcessMessages([&] {
    if (++steps == 6) s.AutoLayoutRunning = false;
  });
  EXPECT_FALSE(s.AutoCreate(Lengths(3, 8)));
  EXPECT_EQ(steps, 6);
  // Letters only where words were placed, each word's arrow set at its first cell.
  s.Renumber();
  TCoordList clues;
  s.GetOprCellList(clues);
  int letters = 0;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) letters += s.IsLetterCell(x, y);
  EXPECT_LT(letters, 81);
  if (letters > 0) {
    EXPECT_GT(clues.Count(), 0);
  }
  EXPECT_EQ(s.AutoLayoutProgress > 0, letters > 0);
}

TEST_F(SkanwordAutoTest, ATimeLimitEndsARunThatCannotFinish) {
  int64_t now = 0;
  SetClock([&] { return now += 250; });
  TSkanwordShablon s(12, 12);
  // A fixed letter cell surrounded by fixed black cells can never be crossed: no layout completes.
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      s.SetLetterCell(x, y, x == 1 && y == 1);
      s.SetCellFlag(x, y, kCellFixed, true);
    }
  s.AutoLayoutRunning = true;
  EXPECT_FALSE(s.AutoCreate(Lengths(2, 5), 2));
  EXPECT_GE(now, 2000);
  EXPECT_LT(now, 4000);
  EXPECT_TRUE(s.IsFixedCell(1, 1));  // the user's fixed cells survive the layout
  EXPECT_TRUE(s.IsLetterCell(1, 1));
}

TEST_F(SkanwordAutoTest, LengthsOutsideTheRangeReturnAtOnce) {
  TSkanwordShablon s(4, 4);
  s.AutoLayoutRunning = true;
  int pumps = 0;
  SetProcessMessages([&] { ++pumps; });
  for (uint32_t p : {Lengths(1, 5), Lengths(2, 26), Lengths(6, 5), Lengths(0, 0)}) EXPECT_FALSE(s.AutoCreate(p));
  EXPECT_EQ(pumps, 0);
  EXPECT_EQ(Picture(s)[0], "####");
}

TEST_F(SkanwordAutoTest, AWordOfTwelveNeedsFiveCrossableLetters) {
  for (int crossable : {5, 4}) {
    TSkanwordShablon s(12, 3);
    for (int x = 0; x < 12; ++x)
      for (int y : {0, 2}) {
        s.SetLetterCell(x, y, y == 0 && x < crossable);
        s.SetCellFlag(x, y, kCellFixed, true);
      }
    skanword_layout::TLayout layout(s, 2, 12);
    skanword_layout::TLayoutWord w;
    w.Column = 0;
    w.Row = 1;
    w.Length = 12;
    w.Across = true;
    w.ClueColumn = 0;
    w.ClueRow = 2;
    layout.words.push_back(w);
    layout.RebuildLayoutState();
    EXPECT_EQ(layout.IsLayoutWordValid(layout.words[0]), crossable == 5) << crossable;
  }
}

TEST_F(SkanwordAutoTest, OfferedLengthsStopBeforeALetterAndAtTheLongest) {
  TSkanwordShablon s(8, 1);
  skanword_layout::TLayout layout(s, 2, 5);
  layout.RebuildLayoutState();
  EXPECT_EQ(layout.GetLengths(0, 0, true), (std::vector<int>{2, 3, 4, 5}));
  skanword_layout::TLayoutWord w{4, 0, 3, true, 3, 0, false};  // letters 4..6, ends at 3 and 7
  layout.words.push_back(w);
  layout.RebuildLayoutState();
  // From (0, 0) the run may not touch the black cell 3 or the word behind it.
  EXPECT_EQ(layout.GetLengths(0, 0, true), (std::vector<int>{2, 3}));
}
