#include <gtest/gtest.h>

#include "crossword_editor/CrosswordWorkArea.h"
#include "dictionaries/WorkDictionary.h"
#include "templates/KnightShablon.h"

namespace {

// Records what its window held at the moment it was freed.
struct TWatchedCrossword : TCrossword {
  TWatchedCrossword(TCrosswordEditState* s, bool* stillAttached, bool* stillCounting)
      : TCrossword(0), state(s), attached(stillAttached), counting(stillCounting) {}
  ~TWatchedCrossword() override {
    *attached = state->Crossword.get() == this;
    *counting = state->Counting;
  }
  TCrosswordEditState* state;
  bool* attached;
  bool* counting;
};

TEST(CrosswordWorkArea, RemoveDetachesAndStopsCountingBeforeTheCrosswordIsFreed) {
  TCrosswordWorkArea area;
  const int a = area.AddEditor(), b = area.AddEditor(), c = area.AddEditor();
  TCrosswordEditState* e = area.EditorByTag(b);
  bool attached = true, counting = true;
  e->Crossword = std::make_unique<TWatchedCrossword>(e, &attached, &counting);
  e->SetVariantsCounting(true);
  ASSERT_TRUE(e->Counting);
  area.ActiveTag = b;
  EXPECT_TRUE(area.RemoveEditor(b));
  EXPECT_FALSE(attached);
  EXPECT_FALSE(counting);
  EXPECT_EQ(area.ActiveTag, a);
  EXPECT_EQ(area.EditorByTag(b), nullptr);
  EXPECT_EQ(area.EditorByTag(c)->Tag, c);
  EXPECT_FALSE(area.RemoveEditor(b));
  EXPECT_EQ(area.AddEditor(), 3);  // tags are never reused
}

TEST(CrosswordWorkArea, CommandsFollowTheActiveWindowAndItsCrossword) {
  TCrosswordWorkArea area;
  EXPECT_TRUE(CrosswordCommandState(ccNew, area.CommandContext(false)).enabled);
  EXPECT_FALSE(CrosswordCommandState(ccCloseCrossword, area.CommandContext(false)).enabled);
  area.ActiveTag = area.AddEditor();
  TCrosswordEditState* e = area.Active();
  EXPECT_EQ(e->Otkat.Limit, 20);
  e->Crossword = std::make_unique<TCrossword>(15);
  auto knight = std::make_unique<TKnightShablon>(5, 5);
  knight->SetPuzzleFormat(true);
  e->Crossword->Shablon = std::move(knight);
  e->Crossword->Dictionary = std::make_unique<TWorkDictionary>();
  TCrosswordCommandContext c = area.CommandContext(true);
  EXPECT_TRUE(c.knightTemplate && c.proverbFormat && c.clipboardHasCrossword);
  EXPECT_EQ(c.kind, 15);
  EXPECT_TRUE(CrosswordCommandState(ccFindWay, c).visible);
  EXPECT_STREQ(CrosswordCommandState(ccKeyWordSet, c).caption, "Пословица...");
  EXPECT_FALSE(CrosswordCommandState(ccDeleteWordRepeats, c).enabled);  // an empty dictionary
  area.AutoFillRunning = true;
  EXPECT_FALSE(CrosswordCommandState(ccFindWay, area.CommandContext(true)).visible);
  EXPECT_TRUE(CrosswordCommandState(ccAutoFill, area.CommandContext(true)).enabled);
  for (int i = 0; i < 4; ++i) area.AddEditor();
  area.AutoFillRunning = false;
  EXPECT_FALSE(CrosswordCommandState(ccNew, area.CommandContext(false)).enabled);
  e->SetScale(1000);
  EXPECT_EQ(e->Scale, 400);
  e->Crossword->FreeForm = true;
  e->SetVariantsCounting(true);
  EXPECT_FALSE(e->Counting);  // a free-form crossword is never counted
}

}  // namespace
