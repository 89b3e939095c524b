// Scanword: arrow bytes and masks, clue cells, united blocks, check marks, drawing lists, region text.
#include <gtest/gtest.h>

#include "DrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "templates/ComExport.h"
#include "templates/SkanwordShablon.h"

namespace {

std::unique_ptr<TSkanwordShablon> Skan(const std::vector<std::string>& rows, int kind = 2) {
  auto s = MakeGrid(rows, kind);
  return std::unique_ptr<TSkanwordShablon>(static_cast<TSkanwordShablon*>(s.release()));
}

std::string Key(int x, int y, const std::string& steps) { return Bytes({x, y}) + steps; }
std::string Block(int l, int t, int w, int h, int m) { return Bytes({l, t, w, h, m}); }

std::vector<std::string> KeysAt(const TCoordList& list, int x, int y) {
  const int i = list.IndexOfCell(x, y);
  return i < 0 ? std::vector<std::string>{} : list.Keys(i);
}

class SkanwordTest : public MessagesTest {};

}  // namespace

TEST_F(SkanwordTest, MasksAndSetStrelkaOnTheFiveByFiveGrid) {
  TSkanwordShablon s(5, 5);
  EXPECT_EQ(Picture(s)[0], "#####");
  EXPECT_EQ(s.GetPossibleStrelkiV(0, 0), 0);
  EXPECT_EQ(ColorToTColor(s.NotCharKletka.BrushColor), 0xC0C0C0u);
  s.SetLetterCell(0, 0, false);
  struct Case {
    int x, y, v, h;
  } cases[] = {{1, 0, 4, 4}, {0, 1, 1, 1}, {1, 1, 0, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(s.GetPossibleStrelkiV(c.x, c.y), c.v) << c.x << "," << c.y;
    EXPECT_EQ(s.GetPossibleStrelkiH(c.x, c.y), c.h) << c.x << "," << c.y;
  }
  s.SetStrelka(1, 0, 0x18 + 3);
  EXPECT_EQ(s.GetStrelka(1, 0), 0x1B);
  EXPECT_TRUE(s.IsOprCell(1, 0));
  s.SetStrelka(1, 0, 0x18 + 1);  // kind 1 is impossible at (1, 0)
  EXPECT_EQ(s.GetStrelka(1, 0), 0x18);
  s.SetCellValue(1, 0, 0xABCD0018u);
  s.SetStrelka(1, 0, 0xC0 | 0x18);  // incoming flags are dropped, the high half stays
  EXPECT_EQ(s.GetCellValue(1, 0), 0xABCD0018u);
  s.SetLetterCell(0, 0, true);
  s.Renumber();
  EXPECT_EQ(s.GetStrelka(1, 0), 0);
  EXPECT_FALSE(s.IsOprCell(1, 0));
  EXPECT_EQ(s.GetCellValue(1, 0), 0xABCD0000u);
}

TEST_F(SkanwordTest, CyclingRunsThroughThePossibleKinds) {
  auto s = Skan({"#.###", ".####", "#####"});
  ASSERT_EQ(s->GetPossibleStrelkiV(1, 1), 0x05);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    s->NextStrelkaV(1, 1);
    seen.push_back((s->GetStrelka(1, 1) >> 3) & 7);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 0, 1}));
  // The other direction is kept while one cycles.
  s->NextStrelkaH(1, 1);
  const int h = s->GetStrelka(1, 1) & 7;
  EXPECT_NE(h, 0);
  s->NextStrelkaV(1, 1);
  EXPECT_EQ(s->GetStrelka(1, 1) & 7, h);
  // Nothing to cycle where no kind is possible.
  s->NextStrelkaV(3, 2);
  EXPECT_EQ(s->GetStrelka(3, 2), 0);
}

TEST_F(SkanwordTest, ClueListRenumberAndCheckMarks) {
  auto s = Skan({".##", "###", "###"});
  s->SetStrelka(1, 0, 0x1B);  // the word across and the word down from (1, 0), both from the left
  s->Renumber();
  TCoordList clues;
  s->GetOprCellList(clues);
  EXPECT_EQ(KeysAt(clues, 0, 0), (std::vector<std::string>{Key(1, 0, "22"), Key(1, 0, "6")}));
  EXPECT_TRUE(s->IsSpecialCell(0, 0));
  s->CheckGrid();
  EXPECT_EQ(s->GetCheckMarks(0, 0) & 0x30, kCheckTwoClues);
  s->SetStrelka(0, 1, 0x08);  // a third clue from above
  s->CheckGrid();
  EXPECT_EQ(s->GetCheckMarks(0, 0) & 0x30, kCheckManyClues);
  // Words no arrow names: column 2, row 2 and column 0.
  for (auto [x, y] : {std::pair{2, 0}, {2, 2}, {0, 2}, {1, 2}}) EXPECT_TRUE(s->GetCheckMarks(x, y) & kCheckNoClue) << x << y;
  EXPECT_FALSE(s->GetCheckMarks(1, 0) & kCheckNoClue);
  EXPECT_FALSE(s->GetCheckMarks(0, 0) & kCheckNoOwnArrow);
}

TEST_F(SkanwordTest, AnArrowWhoseWordChangedNamesNothing) {
  auto s = Skan({".###", "####"});
  s->SetStrelka(1, 0, 0x18);
  s->SetLetterCell(0, 0, true);  // the word now starts at (0, 0)
  TCoordList clues;
  s->GetOprCellList(clues);
  EXPECT_EQ(clues.Count(), 0);
}

TEST_F(SkanwordTest, UnitedBlocksWithAndWithoutAClueCell) {
  // 3 x 2 non-letter cells holding one clue cell: one block under the clue cell.
  auto s = Skan({"...#", "...#", "####"});
  s->SetStrelka(3, 0, 3);
  TCoordList clues, blocks;
  s->GetOprCellList(clues);
  s->LinkOprToWords(0, 0, 4, 3, clues, blocks);
  ASSERT_EQ(blocks.Count(), 1);
  EXPECT_EQ(blocks.GetX(0), 2);
  EXPECT_EQ(KeysAt(blocks, 2, 0), std::vector<std::string>{Block(0, 0, 3, 2, 0)});
  int l, t, w, h;
  bool empty;
  s->FindWordOpr(2, 0, l, t, w, h, empty);
  EXPECT_EQ((std::vector<int>{l, t, w, h}), (std::vector<int>{0, 0, 3, 2}));
  EXPECT_FALSE(empty);

  // 2 x 2 without clue cells: one empty block under its top-left cell, marked unused by the check.
  auto e = Skan({"..#", "..#", "###"});
  TCoordList none, eb;
  e->LinkOprToWords(0, 0, 3, 3, none, eb);
  EXPECT_EQ(KeysAt(eb, 0, 0), std::vector<std::string>{Block(0, 0, 2, 2, 255)});
  e->CheckGrid();
  EXPECT_TRUE(e->GetCheckMarks(1, 1) & kCheckUnusedCell);
  EXPECT_TRUE(e->GetCheckMarks(1, 1) & kCheckNoOwnArrow);
  e->FindWordOpr(1, 1, l, t, w, h, empty);
  EXPECT_TRUE(empty);

  // Uniting off: no blocks, every non-letter non-clue cell unused.
  e->Addishen.CanUnite = false;
  e->LinkOprToWords(0, 0, 3, 3, none, eb);
  EXPECT_EQ(eb.Count(), 0);
  e->FindWordOpr(1, 1, l, t, w, h, empty);
  EXPECT_EQ((std::vector<int>{l, t, w, h}), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(SkanwordTest, BlocksFollowTheClueListTheyAreAskedFor) {
  // One template asked with and without its clue cell: each answer is the one for its own list.
  auto s = Skan({"...#", "...#", "####"});
  s->SetStrelka(3, 0, 3);
  TCoordList clues, none, blocks;
  s->GetOprCellList(clues);
  ASSERT_EQ(clues.Count(), 1);
  s->LinkOprToWords(0, 0, 4, 3, none, blocks);
  // Without clue cells the largest empty block is 2 x 2.
  EXPECT_EQ(KeysAt(blocks, 0, 0), std::vector<std::string>{Block(0, 0, 2, 2, 255)});
  int l, t, w, h;
  bool empty;
  s->FindWordOpr(2, 0, l, t, w, h, empty);
  EXPECT_EQ((std::vector<int>{l, t, w, h}), (std::vector<int>{0, 0, 3, 2}));
  EXPECT_FALSE(empty);
  s->LinkOprToWords(0, 0, 4, 3, none, blocks);
  EXPECT_EQ(KeysAt(blocks, 0, 0), std::vector<std::string>{Block(0, 0, 2, 2, 255)});
  s->LinkOprToWords(0, 0, 4, 3, clues, blocks);
  EXPECT_EQ(KeysAt(blocks, 2, 0), std::vector<std::string>{Block(0, 0, 3, 2, 0)});
  EXPECT_TRUE(KeysAt(blocks, 0, 0).empty());
}

TEST_F(SkanwordTest, ClueCellsInAStripEachGetTheirOwnPart) {
  // A row of five non-letter cells with two clue cells at its ends, words below them.
  auto s = Skan({".....", "#####", "#####"});
  s->SetStrelka(0, 1, 0x01);  // down from (0, 1), clue above
  s->SetStrelka(4, 1, 0x01);
  TCoordList clues, blocks;
  s->GetOprCellList(clues);
  s->LinkOprToWords(0, 0, 5, 3, clues, blocks);
  // Every free cell ends up in exactly one block and the two clue cells in different ones.
  std::vector<int> covered(5, 0);
  for (int i = 0; i < blocks.Count(); ++i)
    for (const std::string& k : blocks.Keys(i)) {
      const auto b = reinterpret_cast<const unsigned char*>(k.data());
      if (k != blocks.Keys(i).front()) continue;
      for (int x = b[0]; x < b[0] + b[2]; ++x) covered[static_cast<size_t>(x)]++;
      EXPECT_GE(b[2], 1);
      EXPECT_GE(b[3], 1);
    }
  EXPECT_EQ(covered, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_NE(KeysAt(blocks, 0, 0), KeysAt(blocks, 4, 0));
}

TEST_F(SkanwordTest, TwoCluesShiftTheirArrowsByAQuarterCell) {
  auto s = Skan({"#.#", "#.#"});
  s->SetStrelka(0, 0, 6);  // down from (0, 0), clue to the right
  s->SetStrelka(2, 0, 3);  // down from (2, 0), clue to the left
  TComExport list;
  s->MakeExportList(list);
  std::vector<std::string> arrows;
  for (const std::string& l : DescribeList(list))
    if (l.rfind("Arrows", 0) == 0) arrows.push_back(l);
  // y grows upwards: the kind-6 arrow goes up, the kind-3 arrow down.
  EXPECT_EQ(arrows, (std::vector<std::string>{"Arrows 0,25000 6,0 p=0", "Arrows 200000,-25000 3,0 p=0"}));
  EXPECT_EQ(DescribeList(list).back(), "Arrows 200000,-25000 3,0 p=0");

  // In the fragment list both move up.
  s->FragmentWidth = 3;
  s->FragmentHeight = 2;
  TCoord path(3, 2);
  path.AddCell(0, 0);
  TComExport frag;
  s->MakeFragmentExportList(frag, path);
  std::vector<std::string> fa;
  for (const std::string& l : DescribeList(frag))
    if (l.rfind("Arrows", 0) == 0) fa.push_back(l);
  EXPECT_EQ(fa, (std::vector<std::string>{"Arrows 0,25000 6,0 p=0", "Arrows 200000,25000 3,0 p=0"}));
}

TEST_F(SkanwordTest, DrawingListHasBlocksThenArrows) {
  auto s = Skan({".##", "###"});
  s->SetStrelka(1, 0, 0x18);
  TComExport list;
  s->MakeExportList(list);
  const auto d = DescribeList(list);
  // Letter cells, then the clue cell's block, then its arrow.
  EXPECT_EQ(std::count(d.begin(), d.end(), "CellBlock 0,0 1,1 p=1"), 1);
  EXPECT_EQ(d.back(), "Arrows 100000,0 24,0 p=0");
  // Arrows hidden: no arrows command.
  s->Strelka.Show = 0;
  TComExport hidden;
  s->MakeExportList(hidden);
  for (const std::string& l : DescribeList(hidden)) EXPECT_NE(l.rfind("Arrows", 0), 0u);
}

TEST_F(SkanwordTest, RegionTextRoundTripPasteOutsideAndRefusals) {
  auto s = Skan({".##", "###"});
  s->SetStrelka(1, 0, 0x1B);
  const std::string text = s->SerializeRegion(0, 0, 2, 1);
  EXPECT_EQ(text, std::string("232") + Bytes({2, 1, 4, 0x1B, 1, 1, 1}));
  TSkanwordShablon t(3, 2);
  ASSERT_TRUE(t.ParseRegion(text, 0, 0));
  EXPECT_TRUE(t.IsEqual(*s));

  // A 2 x 2 block at (1, 1) of a 3 x 2 grid: the arrow cell below the grid is skipped with its byte.
  TSkanwordShablon u(3, 2);
  ASSERT_TRUE(u.ParseRegion(std::string("222") + Bytes({1, 4, 0x18, 4, 3, 2}), 1, 1));
  EXPECT_TRUE(u.IsLetterCell(1, 1));
  EXPECT_FALSE(u.IsOprCell(1, 1));
  EXPECT_TRUE(u.IsOprCell(2, 1));
  EXPECT_EQ(u.GetCellValue(2, 1), 3u);
  EXPECT_TRUE(MessageTexts().empty());
  // A raw arrow byte naming a clue cell outside the grid names nothing.
  TCoordList clues;
  u.GetOprCellList(clues);
  EXPECT_EQ(clues.Count(), 0);

  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"2", "Неверный формат шаблона!"},
      {std::string("112") + Bytes({1, 1}), "Несовместимый тип шаблона!"},
      {std::string("212") + Bytes({1, 4}), "Неверный формат шаблона!"},
  };
  for (const Case& c : cases) {
    DefaultMessages()->Clear();
    TSkanwordShablon v(2, 2);
    EXPECT_FALSE(v.ParseRegion(c.text, 0, 0));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Picture(v), (std::vector<std::string>{"##", "##"}));
  }
  // Texts of the classic kind and of the derived kinds are read.
  for (const char* kind : {"0", ">", "A"}) {
    TSkanwordShablon v(2, 1);
    EXPECT_TRUE(v.ParseRegion(std::string(kind) + "21" + Bytes({2, 1}), 0, 0)) << kind;
    EXPECT_EQ(Picture(v)[0], ".#");
  }
}
