#include "dictionaries/Fragments.h"

#include "DictTestUtil.h"

namespace {

TEST(Fragments, TextFormRoundTrip) {
  TFragments f;
  std::string text = U("ко;*ko.bmp;*ро;*;*");
  f.SetText(text);
  ASSERT_EQ(f.Count(), 2);
  EXPECT_EQ(f.GetFragment(0), U("ко"));
  EXPECT_EQ(f.GetPicture(0), "ko.bmp");
  EXPECT_EQ(f.GetFragment(1), U("ро"));
  EXPECT_EQ(f.GetPicture(1), "");
  EXPECT_EQ(f.GetFragmentLength(1), 2);
  EXPECT_EQ(f.GetText(), text);
  EXPECT_EQ(f.IndexOfFragment(U("ро")), 1);
  EXPECT_EQ(f.IndexOfFragment(U("РО")), -1);
  f.SetFragment(1, U("ров"));
  f.SetPicture(0, "k.wmf");
  EXPECT_EQ(f.GetText(), U("ко;*k.wmf;*ров;*;*"));
  f.SetText("");
  EXPECT_EQ(f.Count(), 0);
  // A piece without its closing mark runs to the end.
  f.SetText("ab;*pic");
  ASSERT_EQ(f.Count(), 1);
  EXPECT_EQ(f.GetPicture(0), "pic");
}

TEST(DynaUsedWord, CountsPlacements) {
  TDynaUsedWord d;
  for (int i = 0; i < 3; ++i) d.AddWord("cat");
  d.AddWord("ant");
  d.RemoveWord("cat");
  d.RemoveWord("cat");
  EXPECT_TRUE(d.Contains("cat"));
  int i;
  ASSERT_TRUE(d.FindWord("cat", i));
  EXPECT_EQ(i, 1);
  EXPECT_EQ(d.GetUseCount(i), 1);
  d.RemoveWord("cat");
  EXPECT_FALSE(d.Contains("cat"));
  d.RemoveWord("dog");
  EXPECT_EQ(d.Count(), 1);
  EXPECT_EQ(d.GetUseCount(-1), -1);
  EXPECT_EQ(d.GetWord(d.Count()), "");
  EXPECT_FALSE(d.FindWord("b", i));
  EXPECT_EQ(i, 1);
  // Ordinal byte order: a Cyrillic word (high bytes) after a Latin one.
  d.AddWord(U("ёж"));
  d.AddWord("zz");
  EXPECT_EQ(d.GetWord(2), U("ёж"));
}

}  // namespace
