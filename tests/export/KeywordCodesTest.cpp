#include <gtest/gtest.h>

#include "export/KeywordCodes.h"

namespace {

TEST(KeywordCodes, OrderSwapsAndReveal) {
  TCharsCount t;
  t.Add("A", 3, 0);
  t.Add("B", 1, 0);
  t.Add("C", 3, 1);
  t.Add("D", 2, 0);
  auto rows = KeywordRows(t);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Letter, "B");
  EXPECT_EQ(rows[1].Letter, "D");
  EXPECT_EQ(rows[2].Letter, "A");  // equal codes keep the table's order
  EXPECT_EQ(rows[3].Letter, "C");
  EXPECT_TRUE(rows[3].Revealed);
  EXPECT_TRUE(SwapKeywordCodes(t, rows, 0, 1));
  rows = KeywordRows(t);
  EXPECT_EQ(rows[0].Letter, "D");
  EXPECT_EQ(rows[0].Code, 1);
  // The first row cannot go up, the last cannot go down.
  EXPECT_FALSE(SwapKeywordCodes(t, rows, 0, -1));
  EXPECT_FALSE(SwapKeywordCodes(t, rows, 3, 4));
  ToggleRevealed(t, "A");
  EXPECT_TRUE(KeywordRows(t)[2].Revealed);
}

}  // namespace
