// Walled kinds: walls, the words they cut, numbering, region text, drawing list and geometry.
#include <gtest/gtest.h>

#include "ShablonTestUtil.h"
#include "DrawingTestUtil.h"
#include "templates/ComExport.h"
#include "templates/EstonishShablon.h"

namespace {

std::vector<std::string> Words(const TShablon& s, int x, int y) {
  TShablonWords w;
  s.GetWordsAt(x, y, w);
  return w.Items();
}

class WalledTest : public MessagesTest {};

}  // namespace

TEST_F(WalledTest, NewTemplateIsAllLetters) {
  TEstonishShablon e(4, 3);
  TAmericanShablon a(4, 3);
  for (TShablon* s : {static_cast<TShablon*>(&e), static_cast<TShablon*>(&a)}) {
    EXPECT_EQ(Picture(*s), (std::vector<std::string>{"####", "####", "####"}));
    EXPECT_FALSE(s->NotCharKletka.NoPaint);
    EXPECT_TRUE(s->HasWallStyle);
  }
  EXPECT_TRUE(e.ShowsNumbers);
  EXPECT_FALSE(a.ShowsNumbers);
}

TEST_F(WalledTest, RightWallSplitsARunOfThree) {
  TEstonishShablon s(3, 1);
  s.SetWalls(0, 0, kWallRight);
  EXPECT_EQ(s.GetWalls(0, 0), kWallRight);
  EXPECT_EQ(Words(s, 1, 0), (std::vector<std::string>{MakeWordEntry(1, 0, 2, "6")}));
  EXPECT_TRUE(Words(s, 0, 0).empty());
  s.Renumber();
  EXPECT_EQ(s.GetCellNumber(1, 0), 1);
  EXPECT_FALSE(s.IsNumbered(0, 0));
}

TEST_F(WalledTest, WallsTowardsTheEdgeOrNonLettersAreDropped) {
  TEstonishShablon s(3, 3);
  s.SetWalls(0, 0, kWallLeft);
  EXPECT_FALSE(s.HasWalls(0, 0));
  EXPECT_EQ(s.GetWalls(0, 0), 0);
  s.SetLetterCell(1, 0, false);
  s.SetWalls(0, 0, 15);  // only the bottom neighbour is a letter inside the grid
  EXPECT_EQ(s.GetWalls(0, 0), kWallBottom);
  // The bits above the wall byte: 8-15 stay, 16-31 are cleared.
  s.SetCellValue(2, 2, 0xABCD12u);
  s.SetWalls(2, 2, kWallTop);
  EXPECT_EQ(s.GetCellValue(2, 2), 0xCD00u | kWallTop);
}

TEST_F(WalledTest, SymmetricWallsMirrorAndMergeOnTheAxis) {
  struct Case {
    bool sx, sy;
    int x, y, walls;
    std::vector<std::tuple<int, int, int>> expect;  // cell and its walls afterwards
  } cases[] = {
      {true, false, 1, 0, kWallRight, {{1, 0, kWallRight}, {3, 0, kWallLeft}}},
      {true, false, 2, 0, kWallRight, {{2, 0, kWallRight | kWallLeft}}},
      {false, true, 0, 1, kWallBottom, {{0, 1, kWallBottom}, {0, 3, kWallTop}}},
      {false, true, 0, 2, kWallTop, {{0, 2, kWallTop | kWallBottom}}},
      {true, true, 1, 1, kWallRight | kWallBottom,
       {{1, 1, kWallRight | kWallBottom}, {3, 1, kWallLeft | kWallBottom}, {1, 3, kWallRight | kWallTop},
        {3, 3, kWallLeft | kWallTop}}},
  };
  for (const Case& c : cases) {
    TEstonishShablon s(5, 5);
    s.SymmetryX = {c.sx, 2, false};
    s.SymmetryY = {c.sy, 2, false};
    s.SetWalls(c.x, c.y, c.walls);
    for (auto [x, y, w] : c.expect) EXPECT_EQ(s.GetWalls(x, y), w) << x << "," << y;
  }
}

TEST_F(WalledTest, RenumberUnderSymmetryKeepsAnAsymmetricGrid) {
  TEstonishShablon s(5, 1);
  s.SetWalls(0, 0, kWallRight);  // no mirror yet
  s.SymmetryX = {true, 2, false};
  s.Renumber();
  EXPECT_EQ(s.GetWalls(0, 0), kWallRight);
  EXPECT_EQ(s.GetWalls(4, 0), 0);
  EXPECT_EQ(s.GetWalls(3, 0), 0);
}

TEST_F(WalledTest, AWallCutsWhicheverCellRecordsIt) {
  for (bool leftOfNext : {false, true}) {
    TEstonishShablon s(4, 2);
    if (leftOfNext)
      s.SetWalls(2, 0, kWallLeft);
    else
      s.SetWalls(1, 0, kWallRight);
    EXPECT_EQ(Words(s, 0, 0)[0], MakeWordEntry(0, 0, 2, "6"));
    EXPECT_EQ(Words(s, 3, 0)[0], MakeWordEntry(2, 0, 2, "6"));
    // The vertical words are untouched and come second.
    EXPECT_EQ(Words(s, 1, 0)[1], MakeWordEntry(1, 0, 2, "2"));
  }
  TEstonishShablon v(1, 4);
  v.SetWalls(0, 2, kWallTop);
  EXPECT_EQ(Words(v, 0, 0), (std::vector<std::string>{MakeWordEntry(0, 0, 2, "2")}));
  EXPECT_EQ(Words(v, 0, 3), (std::vector<std::string>{MakeWordEntry(0, 2, 2, "2")}));
}

TEST_F(WalledTest, AmericanCountsWordsPerRowAndColumnAndNumbersNothing) {
  TAmericanShablon s(4, 4);
  s.SetWalls(1, 0, kWallRight);
  s.Renumber();
  EXPECT_EQ(s.MaxRowWords, 2);
  EXPECT_EQ(s.MaxColumnWords, 1);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_FALSE(s.IsNumbered(x, y));
  TComExport list;
  TCoord path(4, 4);
  path.AddCell(0, 0);
  list.AddProgressText("x");
  s.MakeFragmentExportList(list, path);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(WalledTest, RegionTextRoundTripAndWalledCellOutsideTheGrid) {
  TEstonishShablon s(3, 2);
  s.SetLetterCell(2, 1, false);
  s.SetWalls(0, 0, kWallRight | kWallBottom);
  const std::string text = s.SerializeRegion(0, 0, 2, 1);
  EXPECT_EQ(text, std::string("132") + Bytes({3, 3, 1, 1, 1, 1, 2}));
  TEstonishShablon t(3, 2);
  ASSERT_TRUE(t.ParseRegion(text, 0, 0));
  EXPECT_TRUE(t.IsEqual(s));

  // A 2 x 2 block pasted at (1, 1) of a 3 x 2 grid: the walled cell below the grid is skipped with its
  // wall byte, and the next column reads on correctly.
  const std::string paste = std::string("122") + Bytes({1, 3, 5, 3, 8, 1});
  TEstonishShablon u(3, 2);
  ASSERT_TRUE(u.ParseRegion(paste, 1, 1));
  EXPECT_TRUE(u.IsLetterCell(1, 1));
  EXPECT_FALSE(u.HasWalls(1, 1));
  EXPECT_TRUE(u.IsLetterCell(2, 1));
  EXPECT_EQ(u.GetWalls(2, 1), 8);
  EXPECT_TRUE(u.IsLetterCell(0, 0));
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(WalledTest, RegionTextsRefusedWholeBeforeAnyChange) {
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"11", "Неверный формат шаблона!"},
      {std::string("212") + Bytes({1, 1}), "Несовместимый тип шаблона!"},
      {std::string("121") + Bytes({2, 3}), "Неверный формат шаблона!"},  // wall byte missing
      {std::string("1") + Bytes({48, 49}) + Bytes({1}), "Неверный формат шаблона!"},  // width 0
  };
  for (const Case& c : cases) {
    DefaultMessages()->Clear();
    TEstonishShablon s(3, 3);
    EXPECT_FALSE(s.ParseRegion(c.text, 0, 0));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Picture(s), (std::vector<std::string>{"###", "###", "###"}));
  }
  // Classic and American texts are accepted.
  TEstonishShablon s(2, 1);
  EXPECT_TRUE(s.ParseRegion(std::string("021") + Bytes({2, 1}), 0, 0));
  EXPECT_TRUE(s.ParseRegion(std::string("<21") + Bytes({1, 1}), 0, 0));
}

TEST_F(WalledTest, DrawingListHasWallsAndNumbersAfterTheCells) {
  TEstonishShablon t(3, 1);
  t.SetLetterCell(2, 0, false);
  t.SetWalls(0, 0, kWallRight);
  t.SetLetterCell(0, 0, true);
  TComExport list;
  t.Addishen.CanUnite = false;
  t.MakeExportList(list);
  // Cells first, then walls and numbers (a one-letter run is not numbered).
  EXPECT_EQ(DescribeList(list), (std::vector<std::string>{"Progress", "Cell 0,0 0,0 p=0", "Cell 100000,0 0,0 p=0",
                                                          "Walls 0,0 2,0 p=0"}));
}

TEST_F(WalledTest, GeometryFromTheWallThickness) {
  for (int scale : {1, 2}) {
    TEstonishShablon s(3, 2);
    s.PenWidth = 7;
    s.StenkaScale = 2.0f;
    s.Scale = static_cast<uint8_t>(scale);
    TShablon base(3, 2, 0);
    base.SetSize(3, 2);
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 2; ++y) base.SetLetterCell(x, y, true);
    base.Scale = static_cast<uint8_t>(scale);
    base.KeyWordAllowed = s.KeyWordAllowed;
    EXPECT_EQ(s.CellToPoint(0, 0), (TPoint{7 * scale, 7 * scale}));
    EXPECT_EQ(s.CellToPoint(1, 1), (TPoint{107 * scale, 107 * scale}));
    EXPECT_EQ(s.GetDrawWidth(), base.GetDrawWidth() + 21);
    EXPECT_EQ(s.GetDrawHeight(), base.GetDrawHeight() + 21);
    // The player's margin is the whole thickness.
    EXPECT_EQ(s.CellToPointEx(0, 0, false), (TPoint{14 * scale, 14 * scale}));
    // A wide outline thicker than the walls takes over the margin and the allowance.
    s.WideAbris.Show = true;
    s.WideAbris.Width = 20;
    EXPECT_EQ(s.CellToPoint(0, 0), (TPoint{10 * scale, 10 * scale}));
    EXPECT_EQ(s.CellToPointEx(0, 0, true), (TPoint{20 * scale, 20 * scale}));
  }
}
