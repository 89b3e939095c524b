// The line scanword: a two-row strip without slots.
#include <gtest/gtest.h>

#include "DrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "templates/ComExport.h"
#include "templates/LineShablon.h"

namespace {

using LineShablon = MessagesTest;

TEST_F(LineShablon, NewStripIsTwoRowsOfLetters) {
  auto s = CreateShablon(12, 7, 5);
  ASSERT_EQ(s->Width(), 12);
  ASSERT_EQ(s->Height(), 2);
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"############", "############"}));
  EXPECT_EQ(s->GetWordMode(), 1);
  EXPECT_FALSE(s->ShowsNumbers);
  EXPECT_FALSE(s->KeyWordAllowed);
  EXPECT_FALSE(s->NotCharKletka.NoPaint);
  EXPECT_EQ(s->NotCharKletka.BrushColor.Color, 0xC0C0C0);
}

TEST_F(LineShablon, AColumnTurnsOffWholeAndWithItsMirror) {
  struct Case {
    const char* name;
    bool mirror;
    std::vector<std::string> picture;
  } cases[] = {
      {"plain", false, {"###.##", "###.##"}},
      {"mirrored columns", true, {"#.#.##", "#.#.##"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = CreateShablon(6, 2, 5);
    s->SymmetryX = TSymmetryAxis{c.mirror, 2, false};  // column 3 mirrors to 1
    s->SymmetryY = TSymmetryAxis{true, 0, false};      // rows are never mirrored
    s->SetLetterCellSym(3, 1, false);
    EXPECT_EQ(Picture(*s), c.picture);
  }
}

TEST_F(LineShablon, StaysTwoRowsHighThroughResizeAndTrim) {
  auto s = CreateShablon(6, 2, 5);
  s->SetSize(8, 5);
  EXPECT_EQ(s->Width(), 8);
  EXPECT_EQ(s->Height(), 2);
  // Columns 0, 1 and 7 empty: a trim keeps both rows.
  auto t = CreateShablon(8, 2, 5);
  for (int x : {0, 1, 7}) t->SetLetterCellSym(x, 0, false);
  t->TrimToUsedRect();
  EXPECT_EQ(Picture(*t), (std::vector<std::string>{"#####", "#####"}));
  auto empty = CreateShablon(4, 2, 5);
  empty->ClearBlock(0, 0, 3, 1, false);
  empty->TrimToUsedRect();
  EXPECT_EQ(empty->Width(), 1);
  EXPECT_EQ(empty->Height(), 2);
}

TEST_F(LineShablon, RegionTextsOfTheKindAndClassicOnes) {
  auto s = CreateShablon(5, 2, 5);
  s->SetLetterCellSym(1, 0, false);
  EXPECT_EQ(s->SerializeRegion(0, 0, 2, 1), Bytes({'5', '3', '2', 1, 1, 2, 2, 1, 1}));
  // A classic 3 x 2 block pastes; a kind-1 block is refused and changes nothing.
  auto t = CreateShablon(5, 2, 5);
  ASSERT_TRUE(t->ParseRegion(Bytes({'0', '3', '2', 2, 1, 1, 1, 2, 2}), 2, 0));
  EXPECT_EQ(Picture(*t), (std::vector<std::string>{"##.#.", "##.#."}));
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_FALSE(t->ParseRegion(Bytes({'1', '1', '1', 1}), 0, 0));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Несовместимый тип шаблона!"});
  EXPECT_EQ(Picture(*t), (std::vector<std::string>{"##.#.", "##.#."}));
}

// A paste sets both rows of each column it covers from the cell that lands on the letter row (or on the
// second row when it covers only that one), and is never mirrored.
TEST_F(LineShablon, PasteKeepsBothRowsAlikeWithoutMirroring) {
  struct Case {
    const char* name;
    std::string text;
    int x, y;
    std::vector<std::string> picture;
  } cases[] = {
      {"rows differ", Bytes({'0', '2', '2', 2, 1, 1, 2}), 1, 0, {"#.####", "#.####"}},
      {"one row on the second row", Bytes({'5', '2', '1', 2, 1}), 3, 1, {"###.##", "###.##"}},
      {"one row on the letter row", Bytes({'0', '1', '1', 2}), 0, 0, {".#####", ".#####"}},
      {"lower row of the block lands on row 0", Bytes({'0', '1', '2', 1, 2}), 5, -1, {"#####.", "#####."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = CreateShablon(6, 2, 5);
    s->SymmetryX = TSymmetryAxis{true, 2, false};
    ASSERT_TRUE(s->ParseRegion(c.text, c.x, c.y));
    EXPECT_EQ(Picture(*s), c.picture);
  }
}

TEST_F(LineShablon, NoSlotsNoWordsNoNumbers) {
  auto s = CreateShablon(6, 2, 5);
  TShablonWords words;
  words.Add("x");
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 2; ++y) {
      s->GetWordsAt(x, y, words);
      EXPECT_TRUE(words.Empty());
    }
  EXPECT_NE(Cp1251ToUtf8(s->GetStatistics()).find("Общее число слов в кроссворде - 0\r\n"), std::string::npos);
  TComExport fragment;
  fragment.AddCell(0, 0, 0, false);
  s->MakeFragmentExportList(fragment, TCoord(6, 2));
  EXPECT_EQ(fragment.Count(), 0);
}

TEST_F(LineShablon, DrawingHeightAndPenOffsets) {
  auto s = CreateShablon(6, 2, 5);
  s->WideAbris.Show = true;  // the strip never takes the wide outline's margin
  s->WideAbris.Width = 40;
  EXPECT_EQ(s->GetDrawHeight(), 207);
  s->SetLetterCellSym(0, 0, false);
  EXPECT_EQ(s->GetDrawHeight(), 207);
  s->Scale = 2;
  EXPECT_EQ(s->CellToPoint(2, 1), (TPoint{2 * (200 + 3), 2 * (100 + 3)}));
  EXPECT_EQ(s->CellToPointEx(400000, -200000, false), (TPoint{406, 206}));
  EXPECT_EQ(s->CellToPointEx(400000, -200000, true), (TPoint{414, 214}));
}

TEST_F(LineShablon, ExportListsRowZeroInThreePasses) {
  auto s = CreateShablon(4, 2, 5);
  s->SetLetterCellSym(1, 0, false);
  s->NotCharKletka.ShowOutside = true;
  s->KeyWordKletka.NoPaint = false;
  s->SetKeyWordCell(2, 0, 1);
  TComExport list;
  s->MakeExportList(list);
  EXPECT_EQ(DescribeList(list), (std::vector<std::string>{
                                    "Progress",
                                    "Cell 100000,0 0,0 p=1",        // the non-letter column
                                    "Cell 0,0 0,0 p=0",             // plain letters
                                    "Cell 300000,0 0,0 p=0",
                                    "KeyDigit 200000,0 2,0 p=0",    // the key-word cell last
                                }));
}

}  // namespace
