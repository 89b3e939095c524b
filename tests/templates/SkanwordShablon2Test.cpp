// Scanword with incoming arrows: masks, in/out flags, cycling, clue lists, marks, pictures, lists.
#include <gtest/gtest.h>

#include "DrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "templates/ComExport.h"
#include "templates/GraphCollection.h"
#include "templates/SkanwordShablon.h"

namespace {

std::unique_ptr<TSkanwordShablon2> Skan2(const std::vector<std::string>& rows) {
  auto s = MakeGrid(rows, 14);
  return std::unique_ptr<TSkanwordShablon2>(static_cast<TSkanwordShablon2*>(s.release()));
}
std::string Key(int x, int y, const std::string& steps) { return Bytes({x, y}) + steps; }

class Skanword2Test : public MessagesTest {};

}  // namespace

TEST_F(Skanword2Test, IncomingMasksAtTheEndOfAWordAndOutgoingWinning) {
  // A word across row 0 ending at the right edge: below and below left only, flagged incoming.
  auto s = Skan2({"###", "..."});
  EXPECT_EQ(s->GetPossibleStrelkiV(2, 0), 0xC1);
  EXPECT_EQ(s->GetPossibleStrelkiV(1, 0), 0);  // neither first nor last cell

  // The first cell of a word across with a non-letter above offers the outgoing mask only.
  auto t = Skan2({"...", "###", "..."});
  EXPECT_EQ(t->GetPossibleStrelkiV(0, 1) & 0x80, 0);
  EXPECT_NE(t->GetPossibleStrelkiV(0, 1), 0);
  t->SetStrelka(0, 1, 0x80 | 0x08);
  EXPECT_EQ(t->GetStrelka(0, 1), 0);
  t->SetStrelka(0, 1, 0x08);
  EXPECT_EQ(t->GetStrelka(0, 1), 0x08);
}

TEST_F(Skanword2Test, IncomingArrowIsListedAndItsClueCellMarked) {
  auto s = Skan2({"#.", "#.", "#."});
  EXPECT_EQ(s->GetPossibleStrelkiH(0, 2), 0x80 | 0x04 | 0x08);  // right and above right: the others lie outside
  s->SetStrelka(0, 2, 64 + 3);
  EXPECT_EQ(s->GetStrelka(0, 2), 67);
  TCoordList clues;
  s->GetOprCellList(clues);
  ASSERT_EQ(clues.Count(), 1);
  EXPECT_EQ(clues.GetX(0), 1);
  EXPECT_EQ(clues.GetY(0), 2);
  EXPECT_EQ(clues.Keys(0), std::vector<std::string>{Key(0, 0, "22")});
  s->Renumber();
  EXPECT_TRUE(s->IsSpecialCell(1, 2));
  EXPECT_EQ(s->GetStrelka(0, 2), 67);
  // Its clue position turned into a letter drops the arrow at the next numbering.
  s->SetLetterCell(1, 2, true);
  s->Renumber();
  EXPECT_EQ(s->GetStrelka(0, 2), 0);
}

TEST_F(Skanword2Test, CyclingKeepsTheOtherDirectionWithItsFlag) {
  auto s = Skan2({"###.", "#...", "#...", "...."});
  s->SetStrelka(0, 2, 64 + 3);  // the word down column 0 ends at (0, 2): clue to its right
  ASSERT_EQ(s->GetStrelka(0, 2), 67);
  // (2, 0) ends the word across row 0; its incoming kinds: below (2, 1), below right, right (3, 0).
  const int m = s->GetPossibleStrelkiV(2, 0);
  ASSERT_EQ(m & 0x80, 0x80);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    s->NextStrelkaV(2, 0);
    seen.push_back(s->GetStrelka(2, 0));
  }
  EXPECT_EQ(seen[0], 0x80 | 0x08);  // kind 1, below
  EXPECT_EQ(seen.back() == 0 || (seen.back() & 0x80), true);
  // A cell ending a word down and a word across: cycling the horizontal incoming arrow keeps the
  // vertical kind and its flag 64.
  auto u = Skan2({"..#", "..#", "###"});
  u->SetStrelka(2, 2, 64 + 5 + 0x80 + 0x30);
  ASSERT_EQ(u->GetStrelka(2, 2), 0xF5);
  u->NextStrelkaV(2, 2);  // kind 6 was the last possible: to none
  EXPECT_EQ(u->GetStrelka(2, 2), 64 + 5);
  u->NextStrelkaV(2, 2);
  EXPECT_EQ(u->GetStrelka(2, 2), 0xF5);
}

TEST_F(Skanword2Test, AStepAskedForAsIncomingLeavesOutgoingArrowsAlone) {
  // A word down column 0 over a column of clue cells: outgoing at (0, 0), incoming at (0, 3).
  auto s = Skan2({"#.", "#.", "#.", "#.", ".."});
  struct Case { int y; bool incoming; int before, after; };
  for (Case c : {Case{3, true, 0, 64 + 1}, Case{3, true, 64 + 1, 64 + 2}, Case{3, false, 64 + 2, 64 + 3},
                 Case{0, true, 0, 0}, Case{0, false, 0, 5}, Case{0, true, 5, 5}}) {
    ASSERT_EQ(s->GetStrelka(0, c.y), c.before) << c.y;
    s->NextStrelkaH(0, c.y, c.incoming);
    EXPECT_EQ(s->GetStrelka(0, c.y), c.after) << c.y << " " << c.incoming;
  }
  // The plain scanword keeps no incoming flags: the wish changes nothing of its step.
  auto t = MakeGrid({"#.", "#.", "#.", "#.", ".."}, 2);
  auto& k = static_cast<TSkanwordShablon&>(*t);
  k.NextStrelkaH(0, 0, true);
  EXPECT_EQ(k.GetStrelka(0, 0), 5);
}

TEST_F(Skanword2Test, WordDefinedFromBothEndsGetsMarkAndOneIncomingArrow) {
  auto s = Skan2({".###.", "....."});
  s->SetStrelka(1, 0, 0x18);        // out: clue left of the first cell
  s->SetStrelka(3, 0, 0x80 | 0x18);  // in: clue right of the last cell
  ASSERT_EQ(s->GetStrelka(3, 0), 0x98);
  const uint16_t before = s->GetCellFlags(2, 0);
  s->CheckGrid();
  for (int x = 1; x <= 3; ++x) EXPECT_TRUE(s->GetCheckMarks(x, 0) & kCheckBothEnds) << x;
  EXPECT_FALSE(s->GetCheckMarks(1, 0) & kCheckNoClue);
  EXPECT_EQ(s->GetCellFlags(2, 0), before);

  TComExport list;
  s->MakeExportList(list);
  std::vector<std::string> arrows;
  for (const std::string& l : DescribeList(list))
    if (l.rfind("Arrows", 0) == 0) arrows.push_back(l);
  // The outgoing arrow from the scanword's step, the incoming one once.
  EXPECT_EQ(arrows, (std::vector<std::string>{"Arrows 100000,0 24,0 p=0", "Arrows 300000,0 152,0 p=0"}));

  // The fragment list adds the incoming parts of the fragment's cells.
  TCoord path(5, 2);
  path.AddCell(1, 0);
  TComExport frag;
  s->MakeFragmentExportList(frag, path);
  const auto d = DescribeList(frag);
  EXPECT_NE(std::find(d.begin(), d.end(), "Arrows 200000,0 152,0 p=0"), d.end());
}

TEST_F(Skanword2Test, IncomingPicturesAndObjectsWithoutASet) {
  TSkanwordShablon2 s(3, 3);
  EXPECT_EQ(s.StrelkaPictures->Count(), 28);
  for (int k = 1; k <= 7; ++k) {
    EXPECT_GE(s.StrelkaPictures->IndexOfName("STRELKA_V_" + std::to_string(64 + k)), 0);
    EXPECT_GE(s.StrelkaPictures->IndexOfName("STRELKA_H_" + std::to_string(128 + k)), 0);
  }
  std::vector<std::string> lines;
  s.CscPrepareStrelki(lines);
  for (int n = 15; n <= 28; ++n)
    EXPECT_NE(std::find(lines.begin(), lines.end(), "STRELKA" + std::to_string(n) + "&=.GetObjectsCDRStaticID()"),
              lines.end())
        << n;
  lines.clear();
  s.CscFinishStrelki(lines);
  EXPECT_EQ(lines.size(), 1u + 2 * 28);
  // Offsets of the incoming vector shapes.
  s.Strelka.Width = 5;
  s.Strelka.Len1 = 40;
  s.Strelka.Len2 = 30;
  lines.clear();
  for (int code : {67, 68, 136, 176}) s.CscDrawSkanStrelki(lines, code);
  EXPECT_EQ(s.CdrStrelkaOffsets[17].Y, 2 - 15);
  EXPECT_EQ(s.CdrStrelkaOffsets[18].Y, 2 - 10);
  EXPECT_EQ(s.CdrStrelkaOffsets[22].X, 2 - 15);
  EXPECT_EQ(s.CdrStrelkaOffsets[27].X, 2 - 10);
}

TEST_F(Skanword2Test, RegionTextsCarryTheFlagsBothWays) {
  auto s = Skan2({"#.", "#.", "#."});
  s->SetStrelka(0, 2, 67);
  const std::string text = s->SerializeRegion(0, 0, 1, 2);
  EXPECT_EQ(text[0], '>');
  TSkanwordShablon plain(2, 3);
  ASSERT_TRUE(plain.ParseRegion(text, 0, 0));
  EXPECT_EQ(plain.GetCellValue(0, 2), 67u);  // raw until the next numbering
  plain.Renumber();
  EXPECT_EQ(plain.GetStrelka(0, 2), 0);
  TSkanwordShablon2 back(2, 3);
  ASSERT_TRUE(back.ParseRegion(text, 0, 0));
  back.Renumber();
  EXPECT_EQ(back.GetStrelka(0, 2), 67);
}
