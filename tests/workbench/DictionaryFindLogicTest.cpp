#include "workbench/DictionaryFindLogic.h"

#include "common/TestKit.h"
#include "dictionaries/WorkDictionary.h"

namespace {

class FindLogic : public ::testing::Test {
 protected:
  void Make(const char* words, int type = 0) {
    dir.Write("w.dic", U(words));
    d.FileName = dir.File("w.wdi");
    TDictionaryOption o = DefaultDictionaryOption();
    o.TypeOfDictionary = static_cast<uint8_t>(type);
    if (type == 1) o.LegalLetters += " ";
    ASSERT_TRUE(d.Compile({dir.File("w.dic")}, DefaultFilterOption, o));
    ASSERT_TRUE(d.Load());
  }
  std::vector<std::string> Words() const {
    std::vector<std::string> w;
    for (int i = 0; i < f.Found.Count(); ++i) w.push_back(f.Found.GetWord(i));
    return w;
  }
  TestFolder dir;
  TWorkDictionary d;
  TDictionaryFindState f;
};

TEST_F(FindLogic, LengthsTypingAndFixedCells) {
  Make("ёж\r\nуж\r\nкот\r\nмасло\r\nмасса\r\nрокот\r\n");
  f.SetDictionary(&d);
  EXPECT_EQ(f.SearchMask.Pattern, "  ");
  EXPECT_EQ(Words(), (std::vector<std::string>{U("ёж"), U("уж")}));
  EXPECT_TRUE(f.SetLength(5));
  EXPECT_EQ(f.SearchMask.Pattern, "     ");
  EXPECT_EQ(f.Found.Count(), 3);

  // A fixed second cell: typing into the first jumps past it.
  f.FixedMask.Pattern = U(" а   ");
  f.Search();
  EXPECT_EQ(f.SearchMask.Pattern, U(" а   "));
  f.SetColumn(0);
  EXPECT_TRUE(f.TypeChar(U("м")[0]));
  EXPECT_EQ(f.Column(), 2);
  EXPECT_EQ(Words(), (std::vector<std::string>{U("масло"), U("масса")}));
  f.SetColumn(1);
  EXPECT_FALSE(f.TypeChar('x'));
  EXPECT_EQ(f.SearchMask.Pattern, U("ма   "));
  // Control characters never reach a cell.
  f.SetColumn(2);
  for (char c : {'\r', '\x1b', '\t', '\b'}) EXPECT_FALSE(f.TypeChar(c));
  EXPECT_EQ(f.SearchMask.Pattern, U("ма   "));
  EXPECT_TRUE(f.MoveLeft());
  EXPECT_EQ(f.Column(), 0);
  EXPECT_FALSE(f.MoveLeft());

  EXPECT_TRUE(f.WordFitsMask(U("масса")));
  EXPECT_FALSE(f.WordFitsMask(U("рокот")));
  EXPECT_TRUE(f.WordFitsMask(""));
  EXPECT_EQ(WordDoesNotFitMessage(U("рокот")), U("Cлово рокот не подходит по маске!"));
  f.FixedMask.Pattern.clear();
  EXPECT_TRUE(f.WordFitsMask("anything"));
}

TEST_F(FindLogic, TwoLetterCellsAndBackspace) {
  Make("аб\r\n", 1);
  f.SetDictionary(&d);
  f.SetColumn(0);
  EXPECT_TRUE(f.TypeChar('a'));
  EXPECT_EQ(f.SearchMask.GetCell(0), "a ");
  EXPECT_TRUE(f.TypeChar('b'));
  EXPECT_EQ(f.SearchMask.GetCell(0), "ab");
  EXPECT_TRUE(f.TypeChar('c'));
  EXPECT_EQ(f.SearchMask.GetCell(0), "ac");
  f.Backspace();
  EXPECT_EQ(f.SearchMask.GetCell(0), "a ");
  EXPECT_EQ(f.Column(), 0);
  f.SetColumn(1);
  f.Backspace();
  EXPECT_EQ(f.Column(), 0);
}

}  // namespace
