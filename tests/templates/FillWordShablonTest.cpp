// The plain grids: fill-word, English and football.
#include <gtest/gtest.h>

#include "DrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "templates/ComExport.h"
#include "templates/FillWordShablon.h"

namespace {

using PlainGrids = MessagesTest;

TEST_F(PlainGrids, NewGridsAreAllLettersWithoutSlots) {
  for (int kind : {6, 7}) {
    SCOPED_TRACE(kind);
    auto s = CreateShablon(5, 4, kind);
    EXPECT_EQ(Picture(*s), (std::vector<std::string>{"#####", "#####", "#####", "#####"}));
    EXPECT_FALSE(s->ShowsNumbers || s->HasWallStyle || s->HasArrowStyle || s->KeyWordAllowed);
    TShablonWords words;
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 4; ++y) {
        s->GetWordsAt(x, y, words);
        EXPECT_TRUE(words.Empty());
      }
    const std::string stats = Cp1251ToUtf8(s->GetStatistics());
    EXPECT_NE(stats.find("Общее число слов в кроссворде - 0\r\n"), std::string::npos);
    EXPECT_NE(stats.find("Коэффициент пересечений - 0.00%"), std::string::npos);
  }
}

TEST_F(PlainGrids, FootballPitch) {
  auto s = CreateShablon(10, 14, 8);
  ASSERT_EQ(s->Width(), 9);
  ASSERT_EQ(s->Height(), 13);
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{
                             ".#######.", ".#######.", ".#######.", ".#######.", ".#######.",
                             "#########", "####.####", "#########", ".#######.", ".#######.",
                             ".#######.", ".#######.", ".#######."}));
  s->SetSize(12, 8);
  EXPECT_EQ(s->Width(), 11);
  EXPECT_EQ(s->Height(), 7);
}

TEST_F(PlainGrids, FootballGoalHeights) {
  struct Case {
    int height, goal;
  } cases[] = {{13, 3}, {21, 3}, {25, 5}, {29, 5}, {35, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    auto s = CreateShablon(9, c.height, 8);
    int goal = 0;
    for (int y = 0; y < c.height; ++y) {
      goal += s->IsLetterCell(0, y);
      EXPECT_EQ(s->IsLetterCell(0, y), s->IsLetterCell(8, y));
    }
    EXPECT_EQ(goal, c.goal);
    EXPECT_TRUE(s->IsLetterCell(0, (c.height - 1) / 2));
  }
}

TEST_F(PlainGrids, RegionTexts) {
  auto foot = std::unique_ptr<TFootBallShablon>(static_cast<TFootBallShablon*>(CreateShablon(3, 3, 8).release()));
  EXPECT_EQ(foot->SerializeRegion(1, 0, 1, 0), Bytes({'8', '1', '1', 20, 1}));
  // Its own text with another team size is read; a classic one is refused and keeps the size.
  ASSERT_TRUE(foot->ParseRegion(Bytes({'8', '1', '2', 30, 2, 1}), 1, 0));
  EXPECT_EQ(foot->TeamWordCount, 30);
  EXPECT_FALSE(foot->IsLetterCell(1, 0));
  EXPECT_TRUE(foot->IsLetterCell(1, 1));
  EXPECT_FALSE(foot->ParseRegion(Bytes({'0', '1', '1', 1}), 0, 0));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Несовместимый тип шаблона!"});
  EXPECT_EQ(foot->TeamWordCount, 30);

  for (int kind : {6, 7}) {
    SCOPED_TRACE(kind);
    DefaultMessages()->Clear();
    auto s = CreateShablon(3, 2, kind);
    ASSERT_TRUE(s->ParseRegion(Bytes({'0', '2', '1', 2, 1}), 0, 1));  // a classic text
    EXPECT_EQ(Picture(*s), (std::vector<std::string>{"###", ".##"}));
    EXPECT_EQ(s->SerializeRegion(0, 0, 0, 1), Bytes({48 + kind, '1', '2', 1, 2}));
    EXPECT_FALSE(s->ParseRegion(Bytes({'8', '1', '1', 20, 1}), 0, 0));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Несовместимый тип шаблона!"});
    // Cut short after some cells: refused whole.
    DefaultMessages()->Clear();
    EXPECT_FALSE(s->ParseRegion(Bytes({48 + kind, '2', '2', 2, 2, 2}), 0, 0));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Неверный формат шаблона!"});
    EXPECT_EQ(Picture(*s), (std::vector<std::string>{"###", ".##"}));
  }
}

TEST_F(PlainGrids, CellsWithoutNumbersInTheList) {
  auto s = CreateShablon(3, 1, 6);
  s->SetLetterCellSym(1, 0, false);
  s->SetNumber(0, 0, 4);  // nothing of the kind numbers cells: a number never reaches the drawing
  TComExport list;
  s->MakeExportList(list);
  EXPECT_EQ(DescribeList(list), (std::vector<std::string>{"Progress", "Cell 0,0 0,0 p=0", "Cell 200000,0 0,0 p=0"}));
  s->NotCharKletka.ShowOutside = true;
  TComExport shown;
  s->MakeExportList(shown);
  EXPECT_EQ(DescribeList(shown), (std::vector<std::string>{"Progress", "Cell 100000,0 0,0 p=1", "Cell 0,0 0,0 p=0",
                                                           "Cell 200000,0 0,0 p=0"}));
}

}  // namespace
