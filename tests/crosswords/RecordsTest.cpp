// Word records, fill snapshots and candidate-count items: their exact bytes and edit rules.
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "crosswords/CrosswordWords.h"
#include "crosswords/FillResult.h"
#include "crosswords/Variants.h"
#include "platform/Codepage.h"

namespace {

std::string Le(uint32_t v) {
  std::string s(4, '\0');
  for (int k = 0; k < 4; ++k) s[static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
  return s;
}

TEST(CrosswordWords, NewRecordOfFiveCellSlot) {
  TCrosswordWords w;
  int i = w.AddEntry(2, 3, "6666", 5);
  const std::string expected = std::string("\x35\x32\x33") + "6666" + "000000000";
  EXPECT_EQ(w.Strings(i), expected);
  EXPECT_EQ(w.Strings(i).size(), 16u);
  EXPECT_EQ(w.EntryLength(i), 5);
  EXPECT_EQ(w.EntryX(i), 2);
  EXPECT_EQ(w.EntryY(i), 3);
  EXPECT_EQ(w.EntrySteps(i), "6666");
  EXPECT_FALSE(w.HasWord(i));
  EXPECT_EQ(w.GetWord(i), "");
  EXPECT_EQ(w.GetOpr(i), "");
  EXPECT_EQ(w.GetWordLength(i), 0);  // "0000" is not a length
}

TEST(CrosswordWords, SetWordStoresLengthAndKeepsDefinition) {
  TCrosswordWords w;
  int i = w.AddEntry(2, 3, "6666", 5);
  w.SetWord(i, U("кот"));
  EXPECT_EQ(w.Strings(i), std::string("\x35\x32\x33") + "6666" + "1000" + Le(3) + U("кот"));
  EXPECT_TRUE(w.HasWord(i));
  EXPECT_EQ(w.GetOpr(i), "");

  w.SetOpr(i, U("зверь"));
  w.SetWord(i, U("пёс"));
  EXPECT_EQ(w.GetWord(i), U("пёс"));
  EXPECT_EQ(w.GetOpr(i), U("зверь"));
  EXPECT_EQ(w.Strings(i), std::string("\x35\x32\x33") + "6666" + "1001" + Le(3) + U("пёсзверь"));
}

TEST(CrosswordWords, EmptyTextsOnlyClearFlags) {
  struct Case {
    const char* name;
    bool clearWord;
    bool wordAfter, oprAfter;
  };
  for (const Case& c : {Case{"empty word", true, false, true}, Case{"empty opr", false, true, false}}) {
    TCrosswordWords w;
    int i = w.AddEntry(0, 0, "2", 2);
    w.SetWord(i, "ab");
    w.SetOpr(i, "def");
    std::string before = w.Strings(i);
    if (c.clearWord)
      w.SetWord(i, "");
    else
      w.SetOpr(i, "");
    EXPECT_EQ(w.HasWord(i), c.wordAfter) << c.name;
    EXPECT_EQ(w.HasOpr(i), c.oprAfter) << c.name;
    EXPECT_EQ(w.GetWord(i), c.wordAfter ? "ab" : "") << c.name;
    EXPECT_EQ(w.GetOpr(i), c.oprAfter ? "def" : "") << c.name;
    // only one flag character changed; the texts stay in the record
    std::string after = w.Strings(i);
    ASSERT_EQ(after.size(), before.size()) << c.name;
    int diffs = 0;
    for (size_t k = 0; k < after.size(); ++k) diffs += after[k] != before[k];
    EXPECT_EQ(diffs, 1) << c.name;
  }
  TCrosswordWords w;
  int i = w.AddEntry(0, 0, "2", 2);
  w.SetWord(i, "ab");
  w.SetOpr(i, "old");
  w.SetOpr(i, "");
  w.SetOpr(i, "new");
  EXPECT_EQ(w.GetOpr(i), "new");
  EXPECT_EQ(w.Strings(i), std::string("\x32\x30\x30") + "2" + "1001" + Le(2) + "abnew");
}

TEST(CrosswordWords, DefinitionOnRecordWithoutWordIsKept) {
  TCrosswordWords w;
  int i = w.AddEntry(1, 1, "", 1);
  w.SetOpr(i, "text");
  EXPECT_EQ(w.GetOpr(i), "text");
  EXPECT_EQ(w.GetWord(i), "");
}

TEST(CrosswordWords, FlagsMarkAndFindEntry) {
  TCrosswordWords w;
  w.AddEntry(0, 0, "66", 3);
  int b = w.AddEntry(0, 0, "22", 3);
  w.SetFixed(b, true);
  w.SetDictMark(b, 2);
  w.SetHasOpr(b, true);
  EXPECT_TRUE(w.IsFixed(b));
  EXPECT_EQ(w.GetDictMark(b), 2);
  EXPECT_TRUE(w.HasOpr(b));
  EXPECT_EQ(w.FindEntry(0, 0, "22"), b);
  EXPECT_EQ(w.FindEntry(0, 0, "2"), -1);
  EXPECT_EQ(w.FindEntry(1, 0, "22"), -1);
}

TEST(CrosswordWords, WellFormedRecords) {
  TCrosswordWords w;
  int i = w.AddEntry(0, 0, "66", 3);
  w.SetWord(i, "abc");
  std::string good = w.Strings(i);
  struct Case {
    std::string text;
    bool ok;
  };
  std::vector<Case> cases = {
      {good, true},
      {good.substr(0, good.size() - 1), false},  // word cut short
      {std::string("\x33\x30\x30") + "66" + "0000", false},
      {std::string("0") + "0000000000", false},  // a slot of no cells
      {"", false},
      {std::string("\x33\x30\x30") + "66" + "000000000", true},
  };
  for (size_t k = 0; k < cases.size(); ++k)
    EXPECT_EQ(TCrosswordWords::IsWellFormed(cases[k].text), cases[k].ok) << k;
}

TEST(CrosswordWords, TextsWithoutCellsReadAsEmpty) {
  // a first byte below "1" names no cells: no field of such a text is read
  for (const std::string& t : {std::string(), std::string("/1111111111"), std::string("0111\x03\0\0\0abc"),
                               std::string("(11111111111")}) {
    EXPECT_FALSE(TCrosswordWords::IsWellFormed(t)) << t;
    EXPECT_FALSE(TCrosswordWords::RecordHasWord(t)) << t;
    EXPECT_FALSE(TCrosswordWords::RecordIsFixed(t)) << t;
    EXPECT_FALSE(TCrosswordWords::RecordHasOpr(t)) << t;
    EXPECT_EQ(TCrosswordWords::RecordWord(t), "") << t;
    EXPECT_EQ(TCrosswordWords::RecordOpr(t), "") << t;
    EXPECT_EQ(TCrosswordWords::RecordSteps(t), "") << t;
  }
}

TEST(FillResult, RecordBytesAndSetters) {
  TFillResult r;
  int i = r.AddWord(true, true, 2, "abc", "de", 4, 5, "22");
  EXPECT_EQ(r.Strings(i), std::string("11\x02") + Le(3) + Le(2) + "abcde" + "45" + "22");
  EXPECT_TRUE(r.IsFixed(i));
  EXPECT_EQ(r.GetDictMark(i), 2);
  EXPECT_EQ(r.GetWord(i), "abc");
  EXPECT_EQ(r.GetOpr(i), "de");
  EXPECT_EQ(r.GetPosition(i), "4522");
  EXPECT_EQ(r.GetX(i), 4);
  EXPECT_EQ(r.GetY(i), 5);
  EXPECT_EQ(r.GetSteps(i), "22");
  r.SetWord(i, "wxyz");
  r.SetOpr(i, "");
  r.SetPosition(i, "006");
  EXPECT_EQ(r.Strings(i), std::string("11\x02") + Le(4) + Le(0) + "wxyz" + "006");
  r.Clear();
  EXPECT_EQ(r.Count(), 0);
  r.AddWord(false, false, 0, "q", "", 0, 0, "");
  EXPECT_EQ(r.Strings(0), std::string("00\x00", 3) + Le(1) + Le(0) + "q00");
}

TEST(Variants, PassesInLevelOrder) {
  TVariants v(4);
  EXPECT_EQ(v.Strings(0), std::string("\0\0\0\0\1", 5));
  std::vector<int> seen;
  for (int n = 0; n < 10; ++n) {
    int i = v.NextPending();
    if (i < 0) break;
    seen.push_back(i);
    v.SetState(i, 3);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(v.NextPending(), -1);

  TVariants w(8);
  for (int i : {5, 2, 7}) w.SetState(i, 0);
  w.SetLevel(0);
  seen.clear();
  for (int n = 0; n < 20; ++n) {
    int i = w.NextPending();
    if (i < 0) break;
    EXPECT_EQ(w.NextPending(), i);  // the same item until its state changes
    seen.push_back(i);
    w.SetState(i, 3);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 5, 7, 0, 1, 3, 4, 6}));
}

TEST(Variants, CountsResizeAndChanged) {
  TVariants v(3);
  EXPECT_FALSE(v.TakeChanged());
  v.SetCount(1, 123456);
  EXPECT_EQ(v.GetCount(1), 123456);
  v.Resize(3);
  EXPECT_EQ(v.GetCount(1), 123456);  // same size: untouched
  v.Resize(5);
  EXPECT_EQ(v.ItemCount(), 5);
  EXPECT_EQ(v.GetCount(1), 0);
  EXPECT_EQ(v.GetState(4), 1);
  EXPECT_TRUE(v.TakeChanged());
  EXPECT_FALSE(v.TakeChanged());
}

}  // namespace
