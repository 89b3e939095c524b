#include "dictionaries/Mask.h"

#include "DictTestUtil.h"

namespace {

struct MatchCase {
  int mode;
  const char* pattern;
  const char* word;
  bool matches;
};

TEST(Mask, MatchesTable) {
  const MatchCase cases[] = {
      {0, "к   а", "кобра", true},
      {0, "к   а", "кирка", true},
      {0, "к   а", "кабан", false},
      {0, "к   а", "кора", false},   // another cell count
      {0, "     ", "кобра", true},
      {4, "т т", "тот", true},
      {1, "ко    ", "корова", true},
      {1, "к     ", "корова", false},  // one letter and a blank is a fixed cell
      {1, "ко    ", "коров", false},   // odd length
      {1, "      ", "корова", true},
      {2, " ~ро~ ", "ко~ро~ва", true},
      {2, " ~ро~ ", "ко~ро~ва~ми", false},
      {2, "~ро~", "ко~ро~ва", true},     // empty cells are blank
      {2, " ~ро~ ", "ко~р~ва", false},
      {3, "ко~ ", "ко~т", true},
      {5, "a", "a", false},
      {0, "", "", true},
  };
  for (const MatchCase& c : cases) {
    TMask m(static_cast<uint8_t>(c.mode), U(c.pattern));
    EXPECT_EQ(m.Matches(U(c.word)), c.matches) << c.mode << " '" << c.pattern << "' " << c.word;
  }
}

struct CountCase {
  int mode;
  const char* pattern;
  int cells;
};

TEST(Mask, CellCountTable) {
  const CountCase cases[] = {
      {0, "abc", 3}, {4, "abcd", 4}, {1, "abcd", 2}, {1, "abcde", 2}, {2, "a~b~c", 3},
      {3, "~", 2},   {2, "", 0},     {0, "", 0},     {7, "abc", 0},
  };
  for (const CountCase& c : cases)
    EXPECT_EQ(TMask(static_cast<uint8_t>(c.mode), c.pattern).CellCount(), c.cells) << c.mode << " " << c.pattern;
}

TEST(Mask, CellsOfEachMode) {
  TMask m2(2, U("ко~ро~ва"));
  EXPECT_EQ(m2.GetCell(1), U("ро"));
  EXPECT_EQ(m2.GetCell(3), "");
  EXPECT_EQ(m2.CellStart(0), 1);
  EXPECT_EQ(m2.CellStart(2), 7);
  EXPECT_EQ(m2.CellStart(5), 10);  // beyond: length + 2
  m2.SetCell(1, "x");
  EXPECT_EQ(m2.Pattern, U("ко~x~ва"));
  m2.ClearCell(0);
  EXPECT_EQ(m2.Pattern, U(" ~x~ва"));
  EXPECT_TRUE(m2.IsFree(0));
  EXPECT_FALSE(m2.IsFree(1));
  EXPECT_TRUE(m2.IsFree(9));

  TMask m1(1, "abcd");
  EXPECT_EQ(m1.GetCell(1), "cd");
  EXPECT_EQ(m1.CellStart(1), 3);
  m1.SetCell(3, "x");  // grows to four cells, the cell padded
  EXPECT_EQ(m1.Pattern, "abcd  x ");
  EXPECT_FALSE(m1.IsFree(3));
  EXPECT_TRUE(m1.IsFree(2));
  m1.SetCell(0, "xyz");
  EXPECT_EQ(m1.GetCell(0), "xy");

  TMask m0(0, "");
  m0.SetCell(2, "q");
  EXPECT_EQ(m0.Pattern, "  q");
  EXPECT_TRUE(m0.HasFixedCell());
  m0.ClearCell(2);
  EXPECT_FALSE(m0.HasFixedCell());
}

TEST(Mask, SetCellCount) {
  TMask e2(2, "");
  e2.SetCellCount(3);
  EXPECT_EQ(e2.Pattern, " ~ ~ ");
  TMask c2(2, U("ко~ро~ва"));
  c2.SetCellCount(2);
  EXPECT_EQ(c2.Pattern, U("ко~ро"));
  c2.SetCellCount(0);
  EXPECT_EQ(c2.Pattern, "");
  TMask m0(0, "abc");
  m0.SetCellCount(5);
  EXPECT_EQ(m0.Pattern, "abc  ");
  m0.SetCellCount(2);
  EXPECT_EQ(m0.Pattern, "ab");
  TMask m1(1, "abcd");
  m1.SetCellCount(3);
  EXPECT_EQ(m1.Pattern, "abcd  ");
  m1.SetCellCount(1);
  EXPECT_EQ(m1.Pattern, "ab");
}

TEST(FindSpecial, FastArrayAndOverflowActAsOneList) {
  TFindSpecial s;
  for (int i = 0; i < 4001; ++i) s.Add('w' + std::to_string(i), 0);
  s.Add("one", 1);
  s.Add("two", 2);
  EXPECT_EQ(s.Count(), 4003);
  EXPECT_EQ(s.Get(4000), "w4000");  // the overflow's first word
  EXPECT_EQ(s.Get(4001), "one");
  EXPECT_EQ(s.Get(4002), "two");
  EXPECT_EQ(s.Get(4003), "");
  s.Delete(0);
  EXPECT_EQ(s.Count(), 4002);
  EXPECT_EQ(s.UseCount(0), 4000);
  EXPECT_EQ(s.Get(3999), "w4000");
  EXPECT_EQ(s.Get(0), "w1");
  s.Delete(4000);  // class 1
  EXPECT_EQ(s.Get(4000), "two");
  EXPECT_EQ(s.UseCount(1), 0);
}

TEST(FindSpecial, FastSlotsHoldShortStrings) {
  std::string longWord(30, 'x');
  TFindSpecial fast;
  fast.Add(longWord, 0);
  fast.Add(longWord, 1);
  EXPECT_EQ(fast.Get(0), std::string(25, 'x'));
  EXPECT_EQ(fast.Get(1), longWord);  // other classes keep their words whole

  TFindSpecial slow;
  slow.SetFastMode(false);
  slow.Add(longWord, 0);
  EXPECT_EQ(slow.Get(0), longWord);

  // The first overflow word takes its short form when it moves into the last fast slot.
  TFindSpecial moved;
  for (int i = 0; i < 4000; ++i) moved.Add("a", 0);
  moved.Add(longWord, 0);
  EXPECT_EQ(moved.Get(4000), longWord);
  moved.Delete(5);
  EXPECT_EQ(moved.Get(3999), std::string(25, 'x'));
}

TEST(Find, OrderIsCaseInsensitiveWithYoAfterYe) {
  TFind f;
  for (const char* w : {"0жук", "0ёж", "0Ель", "0ель", "1абв", "0Абв", "0еж", "0яма"}) f.Add(U(w));
  std::vector<std::string> got;
  for (int i = 0; i < f.Count(); ++i) got.push_back(Utf(f.Strings(i)));
  // "Абв" and "ель"/"Ель" fold equal and fall back to bytes (capitals first).
  std::vector<std::string> want = {"0Абв", "0еж", "0Ель", "0ель", "0ёж", "0жук", "0яма", "1абв"};
  EXPECT_EQ(got, want);
  EXPECT_EQ(f.GetUseFlag(7), 1);
  EXPECT_EQ(Utf(f.GetWord(7)), "абв");
}

}  // namespace
