// Free-form placement, analogs, candidate marks, the information text and large word lists.
#include <set>

#include "CrosswordFixture.h"
#include "crosswords/Variants.h"

namespace {

TEST(FreeForm, PlaceAlongPathsAndReplace) {
  auto c = MakeClassic({"....", "....", "...."});
  c->FreeForm = true;
  c->RebuildWords();
  EXPECT_EQ(c->Words.Count(), 0);
  AddWords(*c->Dictionary, {"abc", "abd", "cat"}, 0);
  AddWords(*c->Dictionary, {"tea"}, 1);
  int index = 99;
  TCoord across(0, 0, "66", c->Width(), c->Height());
  EXPECT_EQ(c->PlaceWordAt(across, "abc", false, false, false, index), kPlaceOk);
  EXPECT_EQ(index, 0);
  TCoord down(2, 0, "22", c->Width(), c->Height());
  EXPECT_EQ(c->GetMaskAt(down), "c  ");
  EXPECT_EQ(c->PlaceWordAt(down, "tea", false, false, false, index), kPlaceNoMatch);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(c->PlaceWordAt(down, "cat", false, false, false, index), kPlaceOk);
  EXPECT_EQ(index, 1);
  TShablonWords at;
  c->GetWordsAt(2, 0, at);
  EXPECT_EQ(at.Count(), 2);
  // the same path again first removes its word (the entry gets its flag back); "abd" then fails on
  // the "c" that "cat" keeps
  EXPECT_EQ(UseFlagOf(*c->Dictionary, "abc"), 2);
  EXPECT_EQ(c->PlaceWordAt(across, "abd", false, false, false, index), kPlaceNoMatch);
  EXPECT_EQ(c->Words.Count(), 1);
  EXPECT_EQ(UseFlagOf(*c->Dictionary, "abc"), 0);
  c->ClearWordAt(down);
  EXPECT_EQ(c->Words.Count(), 0);
  EXPECT_EQ(GridRows(*c), (std::vector<std::string>{"____", "____", "____"}));
  // a path that wraps round the grid stays inside it
  TCoord wrap(3, 2, "66", c->Width(), c->Height());
  EXPECT_EQ(c->PlaceWordAt(wrap, "tea", false, false, false, index), kPlaceOk);
  EXPECT_EQ(c->GetLetter(0, 2), "e");
  EXPECT_EQ(c->Words.GetDictMark(index), 1);
  c->ClearZone(0, 0, 3, 2, true);
  EXPECT_EQ(c->Words.Count(), 0);
  EXPECT_EQ(UseFlagOf(*c->Dictionary, "tea"), 1);
}

TEST(FreeForm, ZoneTextMovesWordsToAnotherCorner) {
  auto make = [] {
    auto c = MakeClassic({"....", "....", "...."});
    c->FreeForm = true;
    c->RebuildWords();
    AddWords(*c->Dictionary, {U("кот"), U("тис")});
    return c;
  };
  auto c = make();
  int index;
  ASSERT_EQ(c->PlaceWordAt(TCoord(0, 0, "66", 4, 3), U("кот"), false, false, false, index), kPlaceOk);
  ASSERT_EQ(c->PlaceWordAt(TCoord(2, 0, "22", 4, 3), U("тис"), false, false, false, index), kPlaceOk);
  c->Words.SetFixed(index, true);
  c->Words.SetOpr(index, U("дерево"));
  const std::string text = c->GetZoneText(0, 0, 2, 0);  // both start in row 0
  struct Case {
    int x, y;
    std::vector<std::string> rows;
    int words;
  };
  const Case cases[] = {
      {0, 0, {U("кот_"), U("__и_"), U("__с_")}, 2},
      {1, 0, {U("_кот"), U("___и"), U("___с")}, 2},
      {1, 1, {U("___с"), U("_кот"), U("___и")}, 2},  // a path may wrap round the grid
      {2, 1, {U("____"), U("т_ко"), U("____")}, 1},  // a start cell beyond the grid may not
  };
  for (const Case& k : cases) {
    auto d = make();
    TakeMessages();
    ASSERT_TRUE(d->PutZoneText(k.x, k.y, text)) << k.x << k.y;
    EXPECT_EQ(TakeMessages().size(), static_cast<size_t>(2 - k.words)) << k.x << k.y;
    EXPECT_EQ(GridRows(*d), k.rows) << k.x << k.y;
    ASSERT_EQ(d->Words.Count(), k.words) << k.x << k.y;
    if (k.words < 2) continue;
    EXPECT_EQ(d->Words.EntryX(1), 2 + k.x);
    EXPECT_TRUE(d->Words.IsFixed(1));
    EXPECT_EQ(d->Words.GetOpr(1), U("дерево"));
    EXPECT_EQ(UseFlagOf(*d->Dictionary, U("тис")), 2);
  }
}

TEST(FreeForm, PathLongerThanARecordCanNameIsRefused) {
  // a record keeps its cell count in one character: 207 cells at most
  auto c = MakeClassic({std::string(200, '.'), std::string(200, '.')});
  c->FreeForm = true;
  c->RebuildWords();
  for (int n : {207, 208}) {
    std::string word(static_cast<size_t>(n), 'a');
    AddWords(*c->Dictionary, {word});
    TCoord path(0, n % 2, std::string(static_cast<size_t>(n) - 1, '6'), c->Width(), c->Height());
    int index = -1;
    EXPECT_EQ(c->PlaceWordAt(path, word, false, false, false, index), n <= 207 ? kPlaceOk : kPlaceNoMatch) << n;
    if (index < 0) continue;
    EXPECT_EQ(c->Words.EntryLength(index), n);
    EXPECT_EQ(c->Words.GetWord(index), word);
  }
  EXPECT_EQ(c->Words.Count(), 1);
}

TEST(Analogs, PlacedWordBlocksItsAnalogs) {
  auto c = ClassicWithWords({"...", ".##", ".##"}, {"abc", "axe", "ant"});
  c->AnalogDictionary->OprText = "axe; ant";
  c->AnalogDictionary->InsertEntry("abc", 0, 0, 8);
  c->AnalogDictionary->BuildLengthIndex();
  c->UseAnalogs = true;
  ASSERT_EQ(c->SetWord(0, "abc", false, false, true), kPlaceOk);
  EXPECT_TRUE(c->AnalogWords.Contains("axe"));
  EXPECT_EQ(c->SetWord(1, "axe", false, false, true), kPlaceAnalog);
  EXPECT_EQ(c->SetWord(1, "axe", false, false, false), kPlaceOk);  // not checked
  c->ClearWord(0);
  EXPECT_FALSE(c->AnalogWords.Contains("ant"));
  ClearAnalogWords(*c);
  EXPECT_EQ(c->AnalogWords.Count(), 0);
}

TEST(CandidateMarks, CountsBecomeCellMarks) {
  auto c = MakeClassic({"...", ".#.", "..."});
  c->Shablon->SetCheckMarks(1, 1, 0x4);
  TVariants v(c->Words.Count());
  struct Case {
    int slot, count, state;
  };
  // slot 0: no candidate; slot 1: five; slot 2: six; slot 3: counted later
  for (const Case& k : {Case{0, 0, 3}, Case{1, 5, 3}, Case{2, 6, 3}, Case{3, 0, 1}}) {
    v.SetCount(k.slot, k.count);
    v.SetState(k.slot, k.state);
  }
  SetMarksFromVariants(*c, &v);
  EXPECT_EQ(c->Shablon->GetCheckMarks(1, 0), 0x1000);
  EXPECT_EQ(c->Shablon->GetCheckMarks(0, 0), 0x3000);
  EXPECT_EQ(c->Shablon->GetCheckMarks(0, 2), 0x2000);
  EXPECT_EQ(c->Shablon->GetCheckMarks(2, 2), 0);
  EXPECT_EQ(c->Shablon->GetCheckMarks(1, 1), 0);  // every old mark cleared
  SetMarksFromVariants(*c, nullptr);
  EXPECT_EQ(c->Shablon->GetCheckMarks(0, 0), 0);
}

TEST(CrosswordInfo, Text) {
  auto c = MakeClassic({"..."});
  c->Shablon->FileName = "t.fsh";
  c->Dictionary->FileName = "w.wdi";
  AddWords(*c->Dictionary, {"ab", "cd"});
  std::string info = GetCrosswordInfo(*c);
  std::string tail = "\r\n" + U("Имя шаблона t.fsh.") + "\r\n" + U("Имя рабочего словаря w.wdi.") + "\r\n" +
                     U("Словарь содержит 2 слов.") + "\r\n";
  ASSERT_GE(info.size(), tail.size());
  EXPECT_EQ(info.substr(info.size() - tail.size()), tail);
  EXPECT_EQ(info.substr(0, info.size() - tail.size()), c->Shablon->GetStatistics());
}

TEST(FastFill, MoreSlotsThanTheOldTable) {
  // 65 rows of "...#" runs: 3250 separate three-letter slots
  std::vector<std::string> rows;
  for (int y = 0; y < 130; ++y) {
    std::string r;
    for (int x = 0; x < 200; ++x) r += (y % 2 == 0 && x % 4 != 3) ? '.' : '#';
    rows.push_back(r);
  }
  auto c = MakeClassic(rows);
  ASSERT_GT(c->Words.Count(), 3000);
  std::vector<std::string> words;
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; ++b)
      for (char d = 'a'; d <= 'f'; ++d) words.push_back(std::string{a, b, d});
  AddWords(*c->Dictionary, words);
  int32_t code = 0;
  TFillResult best;
  ASSERT_TRUE(c->AutoFill(0, 0, 199, 129, false, code, best));
  EXPECT_EQ(c->GetFilledCount(), c->Words.Count());
  EXPECT_TRUE(c->IsComplete());
}

}  // namespace
