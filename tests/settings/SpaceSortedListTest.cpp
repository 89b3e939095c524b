#include "settings/SpaceSortedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/Codepage.h"

namespace {

std::vector<std::string> Items(const TSpaceSortedList& l) { return l.Strings(); }

TEST(SpaceSortedList, AddKeepsOrderAndIgnoresDuplicates) {
  TSpaceSortedList l;
  EXPECT_EQ(l.Add("b"), 0);
  EXPECT_EQ(l.Add("a"), 0);
  EXPECT_EQ(l.Add("c"), 2);
  EXPECT_EQ(l.Add("a"), 0);
  EXPECT_EQ(Items(l), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SpaceSortedList, FindGivesIndexOrInsertionPoint) {
  struct Case {
    std::vector<std::string> list;
    std::string s;
    bool found;
    int index;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, "bb", false, 2},
      {{"a", "b", "c"}, "0", false, 0},
      {{"a", "b", "c"}, "d", false, 3},
      {{"a", "b", "c"}, "a", true, 0},
      {{"a", "b", "c"}, "c", true, 2},
      {{}, "x", false, 0},
      {{"m"}, "a", false, 0},
      {{"m"}, "z", false, 1},
      {{"m"}, "m", true, 0},
      // two items: a string before the first one goes in front
      {{"b", "c"}, "a", false, 0},
      {{"b", "c"}, "bb", false, 1},
      {{"b", "c"}, "d", false, 2},
      {{"ab", "abc", "b"}, "abb", false, 1},
      {{"ab", "abc", "b"}, "a", false, 0},
  };
  for (const auto& c : cases) {
    TSpaceSortedList l;
    for (const auto& s : c.list) l.Add(s);
    ASSERT_EQ(Items(l), c.list);
    int index = -7;
    EXPECT_EQ(l.Find(c.s, index), c.found) << c.s;
    EXPECT_EQ(index, c.index) << c.s;
    EXPECT_EQ(l.Contains(c.s), c.found) << c.s;
  }
}

TEST(SpaceSortedList, ByteOrderNotAlphabet) {
  TSpaceSortedList l;
  for (const char* w : {"ёж", "аист", "Ёлка", "яма", "Яша", "Zebra", "apple", "Арбуз", "eж", "1"})
    l.Add(Utf8ToCp1251(w));
  std::vector<std::string> got;
  for (const auto& s : l.Strings()) got.push_back(Cp1251ToUtf8(s));
  // digits, Latin capitals, Latin small, Ё 0xA8, ё 0xB8, Cyrillic capitals 0xC0.., small 0xE0..
  EXPECT_EQ(got, (std::vector<std::string>{"1", "Zebra", "apple", "eж", "Ёлка", "ёж", "Арбуз", "Яша",
                                           "аист", "яма"}));
}

TEST(SpaceSortedList, RandomAddsMatchASortedSet) {
  std::mt19937 rng(17);
  TSpaceSortedList l;
  std::vector<std::string> ref;
  for (int i = 0; i < 3000; ++i) {
    std::string s;
    const int len = static_cast<int>(rng() % 4);
    for (int k = 0; k < len; ++k) s += static_cast<char>("a\xB8\xE0\xA8Z"[rng() % 5]);
    const int at = l.Add(s);
    ASSERT_EQ(l[at], s);
    if (std::find(ref.begin(), ref.end(), s) == ref.end()) ref.push_back(s);
  }
  std::sort(ref.begin(), ref.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                          return static_cast<unsigned char>(x) <
                                                 static_cast<unsigned char>(y);
                                        });
  });
  EXPECT_EQ(Items(l), ref);
  for (size_t i = 0; i < ref.size(); ++i) {
    int index = -1;
    ASSERT_TRUE(l.Find(ref[i], index));
    EXPECT_EQ(index, static_cast<int>(i));
  }
}

TEST(SpaceSortedList, RemoveAddStringsClear) {
  TSpaceSortedList l;
  l.AddStrings(std::vector<std::string>{"c", "a", "b", "a"});
  EXPECT_EQ(Items(l), (std::vector<std::string>{"a", "b", "c"}));
  l.Remove("b");
  l.Remove("zz");
  EXPECT_EQ(Items(l), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(l.IndexOf("c"), 1);
  EXPECT_EQ(l.IndexOf("b"), -1);
  TSpaceSortedList other;
  other.Add("b");
  other.Add("a");
  l.AddStrings(other);
  l.AddStrings(l);
  EXPECT_EQ(Items(l), (std::vector<std::string>{"a", "b", "c"}));
  l.Delete(5);
  l.Delete(0);
  EXPECT_EQ(Items(l), (std::vector<std::string>{"b", "c"}));
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_FALSE(l.Contains("b"));
}

}  // namespace
