// Scanword with turns: turn flags, traced words, pruning, region text with its turn block, drawing.
#include <gtest/gtest.h>

#include "DrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "templates/ComExport.h"
#include "templates/GraphCollection.h"
#include "templates/SkanwordShablon.h"

namespace {

std::unique_ptr<TSkanwordShablon3> Skan3(const std::vector<std::string>& rows) {
  auto s = MakeGrid(rows, 17);
  return std::unique_ptr<TSkanwordShablon3>(static_cast<TSkanwordShablon3*>(s.release()));
}

std::vector<std::string> Words(const TShablon& s, int x, int y) {
  TShablonWords w;
  s.GetWordsAt(x, y, w);
  return w.Items();
}

class Skanword3Test : public MessagesTest {};

}  // namespace

TEST_F(Skanword3Test, SetTurnFlagsKeepsTheLowerFlagOfAPair) {
  TSkanwordShablon3 s(2, 2);
  struct Case {
    int in, stored;
    bool turn;
  } cases[] = {{3, 1, true}, {0x30, 0x10, true}, {0xFF, 0x55, true}, {0x80, 0x80, true}, {0, 0, false}};
  for (const Case& c : cases) {
    s.SetCellValue(0, 0, 0xFF001234u);
    s.SetTurnFlags(0, 0, c.in);
    EXPECT_EQ(s.GetTurnFlags(0, 0), c.stored) << c.in;
    EXPECT_EQ(s.IsTurnCell(0, 0), c.turn) << c.in;
    EXPECT_EQ(s.GetCellValue(0, 0), 0x1234u | (static_cast<uint32_t>(c.stored) << 16));
  }
  // A non-letter cell is never a turn cell.
  s.SetTurnFlags(1, 1, 1);
  s.SetLetterCell(1, 1, false);
  EXPECT_FALSE(s.IsTurnCell(1, 1));
}

TEST_F(Skanword3Test, AWordDownTurnsRightInATurnCell) {
  auto s = Skan3({"#.####", "######", "######", "######", "######"});
  ASSERT_NE(s->GetPossibleStrelkiH(2, 0) & 4, 0);
  s->SetStrelka(2, 0, 3);  // down, clue on the left
  s->SetTurnFlags(2, 3, 1);
  s->Renumber();
  const std::string word = MakeWordEntry(2, 0, 7, "222666");
  EXPECT_EQ(Words(*s, 2, 0), std::vector<std::string>{word});
  EXPECT_EQ(Words(*s, 5, 3), std::vector<std::string>{word});
  EXPECT_TRUE(Words(*s, 2, 4).empty());
  // A letter run without an arrow is no word.
  EXPECT_TRUE(Words(*s, 0, 4).empty());
  // An arrow may start a word in the middle of a run (the scanword would refuse it).
  auto t = Skan3({"#####", "##.##"});
  EXPECT_EQ(t->GetPossibleStrelkiV(3, 0), 8);  // kind 4: clue below left
  auto plain = MakeGrid({"#####", "##.##"}, 2);
  EXPECT_EQ(static_cast<TSkanwordShablon*>(plain.get())->GetPossibleStrelkiV(3, 0), 0);
}

TEST_F(Skanword3Test, ARingEndsAfterTwentySixCells) {
  auto s = Skan3({".####", "#####", "#####"});
  s->SetStrelka(1, 0, 0x18);  // across from (1, 0), clue on the left
  s->SetTurnFlags(3, 0, 4);    // right -> down
  s->SetTurnFlags(3, 2, 2);    // down -> left
  s->SetTurnFlags(1, 2, 128);  // left -> up
  s->SetTurnFlags(1, 0, 16);   // up -> right
  s->Renumber();
  ASSERT_EQ(s->TurnWords.Count(), 1);
  EXPECT_EQ(WordEntryLength(s->TurnWords[0]), 26);
  TCoord path(5, 3);
  s->TraceWord(1, 0, '6', path);
  EXPECT_EQ(path.Count(), 26);
  EXPECT_EQ(path.GetSteps().substr(0, 8), "66224488");
}

TEST_F(Skanword3Test, RenumberPrunesFlagsWhoseEntrySideLostItsLetter) {
  auto s = Skan3({"###", "###"});
  s->SetTurnFlags(1, 0, 64 | 1);  // enters from the right and from above
  s->SetLetterCell(2, 0, false);
  s->Renumber();
  EXPECT_EQ(s->GetTurnFlags(1, 0), 0);  // no letter above (edge) and none on the right
  EXPECT_FALSE(s->IsTurnCell(1, 0));
  s->SetTurnFlags(1, 1, 16 | 4);
  s->Renumber();
  EXPECT_EQ(s->GetTurnFlags(1, 1), 4);  // nothing below: the pair entering from below goes
}

TEST_F(Skanword3Test, RegionTextWithItsTurnBlock) {
  auto s = Skan3({".##", "###"});
  s->SetStrelka(1, 0, 0x18);
  s->SetTurnFlags(2, 1, 128);
  const std::string text = s->SerializeRegion(0, 0, 2, 1);
  EXPECT_EQ(text, std::string("A32") + Bytes({2, 1, 4, 0x18, 1, 1, 1}) + Bytes({1, 1, 1, 1, 1, 2, 128}));
  TSkanwordShablon3 t(3, 2);
  ASSERT_TRUE(t.ParseRegion(text, 0, 0));
  EXPECT_TRUE(t.IsEqual(*s));

  // A scanword text gives cells and arrows, no turns.
  TSkanwordShablon3 u(3, 2);
  u.SetTurnFlags(0, 0, 1);
  ASSERT_TRUE(u.ParseRegion(std::string("232") + Bytes({2, 1, 4, 0x18, 1, 1, 1}), 0, 0));
  EXPECT_FALSE(u.IsTurnCell(0, 0));
  EXPECT_TRUE(u.IsOprCell(1, 0));
  // Pasted at the bottom-right cell, only that cell, its arrow and its flags are set.
  TSkanwordShablon3 v(3, 2);
  ASSERT_TRUE(v.ParseRegion(text, 2, 1));
  EXPECT_FALSE(v.IsLetterCell(2, 1));  // the region's first cell is non-letter
  ASSERT_TRUE(v.ParseRegion(std::string("A22") + Bytes({4, 9, 1, 1, 1}) + Bytes({2, 64, 1, 1, 1}), 2, 1));
  EXPECT_EQ(v.GetCellValue(2, 1), 9u | (64u << 16));
  EXPECT_TRUE(v.IsTurnCell(2, 1));
  EXPECT_TRUE(v.IsLetterCell(1, 1));

  // Turn-block codes other than 1 and 2, or flags cut off, refuse the whole text.
  for (const std::string& bad : {std::string("A21") + Bytes({1, 1, 3, 1}), std::string("A21") + Bytes({1, 1, 1, 2})}) {
    DefaultMessages()->Clear();
    TSkanwordShablon3 w(2, 1);
    w.SetLetterCell(0, 0, false);
    EXPECT_FALSE(w.ParseRegion(bad, 0, 0));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Неверный формат шаблона!"});
    EXPECT_FALSE(w.IsLetterCell(0, 0));
  }
}

TEST_F(Skanword3Test, TurnCellsGetTheirMarkInTheDrawingList) {
  auto s = Skan3({".##", "###"});
  s->SetStrelka(1, 0, 0x18);
  s->SetTurnFlags(2, 0, 4);
  TComExport list;
  s->MakeExportList(list);
  const auto d = DescribeList(list);
  const auto cell = std::find(d.begin(), d.end(), "Cell 200000,0 0,0 p=0");
  ASSERT_NE(cell, d.end());
  EXPECT_EQ(*(cell + 1), "Turns 200000,0 4,0 p=0");
  // Turn pictures for the fast view and the player.
  for (int flag = 1; flag <= 128; flag <<= 1)
    EXPECT_GE(s->StrelkaPictures->IndexOfName("TURN_" + std::to_string(flag)), 0) << flag;
}

TEST_F(Skanword3Test, TurnObjectsAndStyles) {
  TSkanwordShablon3 s(2, 2);
  std::vector<std::string> lines;
  s.CscDefineStyles(lines);
  EXPECT_EQ(lines[lines.size() - 5], ".SaveStyleProp \"TURN_NORMAL\", -1, -1");
  lines.clear();
  s.Strelka.Show = 0;
  s.CscPrepareStrelki(lines);  // turns are prepared whether or not arrows are shown
  EXPECT_EQ(lines.front(), ".BeginDrawCurve 18600, -9300");  // (20, 10) x (100 - 7) x 10
  EXPECT_EQ(lines.back(), "TURN8&=.GetObjectsCDRStaticID()");
  // Flag 1 closes its outline back to the first point.
  EXPECT_EQ(lines[11], ".DrawCurveLineTo 18600, -9300");
  lines.clear();
  s.CscFinishStrelki(lines);
  EXPECT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], ".SelectObjectOfCDRStaticID TURN1&");
}
