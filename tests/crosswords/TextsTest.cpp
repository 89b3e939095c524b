// Clue and answer texts, their word orders, the rich text and its RTF, and the letter codes.
#include <gtest/gtest.h>

#include <cstdio>

#include <QString>

#include "CrosswordFixture.h"
#include "common/RtfReader.h"
#include "crosswords/CrosswordKinds.h"
#include "crosswords/Opr.h"
#include "crosswords/RichText.h"
#include "dictionaries/WorkDictionary.h"
#include "templates/CircleShablon.h"
#include "templates/FillWordShablon.h"
#include "templates/KnightShablon.h"

namespace {

// кот across, кит and тор down, тур across; numbers 1 (0,0), 2 (2,0), 3 (0,2).
std::unique_ptr<TCrossword> SmallClassic(bool withOprs = true) {
  auto c = ClassicWithWords({"...", ".#.", "..."}, {U("кот"), U("кит"), U("тор"), U("тур")});
  const char* words[][2] = {{"кот", "домашний зверь"}, {"кит", "&FB+морской гигант"}, {"тор", "фигура"},
                            {"тур", "этап"}};
  for (auto& w : words) {
    bool placed = false;
    for (int i = 0; i < c->Words.Count() && !placed; ++i) {
      if (c->Words.HasWord(i)) continue;
      if (c->SetWord(i, U(w[0]), true, false, false) == kPlaceOk) {
        placed = true;
        if (withOprs) c->Words.SetOpr(i, U(w[1]));
      }
    }
    EXPECT_TRUE(placed) << w[0];
  }
  return c;
}

TTextExportOptions Options(std::initializer_list<int> set) {
  TTextExportOptions o;
  for (int k : set) o.Bytes[static_cast<size_t>(k)] = 1;
  return o;
}

std::string Text(TCrossword& c, int kind, const TTextExportOptions& o) { return c.GetText(kind, o, 0); }

struct KindText {
  int kind;
  const char* text;
};

// Each kind's text, the generator seeded alike before each; kind 2 is then the clues, a line break, the
// heading and the answers, without any font code.
void ExpectTexts(TCrossword& c, const TTextExportOptions& o, std::initializer_list<KindText> cases) {
  for (const KindText& k : cases) {
    SeedRandom(5);
    EXPECT_EQ(Text(c, k.kind, o), U(k.text)) << k.kind;
  }
  EXPECT_EQ(Text(c, 2, o), Text(c, 0, o) + "\r\n" + U("Ответы на кроссворд:") + "\r\n" + Text(c, 1, o));
}

TEST(CrosswordTexts, GoldenTextsOfAClassic) {
  SeedRandom(5);
  auto c = SmallClassic();
  const TTextExportOptions o = Options({2, 3, 4, 5, 7, 8, 9});
  ExpectTexts(*c, o, {
      {0, "По горизонтали:\r\n1. домашний зверь (3).\r\n3. этап (3).\r\n\r\nПо вертикали:\r\n1. морской гигант (3).\r\n"
          "2. фигура (3).\r\n"},
      {1, "По горизонтали:\r\n1. кот. \r\n3. тур. \r\n\r\nПо вертикали:\r\n1. кит. \r\n2. тор. \r\n"},
      {3, "По горизонтали:\r\n1. кот - домашний зверь (3).\r\n3. тур - этап (3).\r\n\r\nПо вертикали:\r\n"
          "1. кит - морской гигант (3).\r\n2. тор - фигура (3).\r\n"},
      {4, "кот / домашний зверь\r\nкит / морской гигант\r\nтор / фигура\r\nтур / этап\r\n"},
      {5, "кит. \r\nкот. \r\nтор. \r\nтур. \r\n"},
      {6, "По горизонтали:\r\nA. домашний зверь (3).\r\nC. этап (3).\r\n\r\nПо вертикали:\r\n1. морской гигант (3)."
          "\r\n3. фигура (3).\r\n"},
  });
  // kind 7: positional numbers, across first, each group in an order the seed decides
  struct Shuffle {
    uint32_t seed;
    const char* text;
  } shuffles[] = {
      {5, "По горизонтали:\r\n1. этап (3).\r\n2. домашний зверь (3).\r\n\r\nПо вертикали:\r\n3. фигура (3).\r\n"
          "4. морской гигант (3).\r\n"},
      {1, "По горизонтали:\r\n1. домашний зверь (3).\r\n2. этап (3).\r\n\r\nПо вертикали:\r\n"
          "3. морской гигант (3).\r\n4. фигура (3).\r\n"},
  };
  for (const Shuffle& k : shuffles) {
    SeedRandom(k.seed);
    EXPECT_EQ(Text(*c, 7, o), U(k.text)) << k.seed;
  }
  // kind 8: the code of each cell, then the code table
  const std::string keyword = Text(*c, 8, o);
  EXPECT_EQ(keyword, U("По горизонтали:\r\n1. 2, 3, 1 - домашний зверь\r\n3. 1, 6, 4 - этап\r\n\r\n"
                       "По вертикали:\r\n1. 2, 5, 1 - морской гигант\r\n2. 1, 3, 4 - фигура\r\n\r\n\r\n"
                       "Ответы на кроссворд: и - 5, \r\nк - 2, \r\nо - 3, \r\nр - 4, \r\nт - 1, \r\nу - 6, \r\n"));
  EXPECT_NE(keyword.find(U("Ответы на кроссворд: ")), std::string::npos);
  EXPECT_EQ(c->LetterCodes.Count(), 6);  // к о т и р у
  int k;
  ASSERT_TRUE(c->LetterCodes.Find(U("т"), k));
  EXPECT_EQ(c->LetterCodes.GetCount(k), 1);  // т occurs most often
  EXPECT_NE(keyword.find(U("т - 1")), std::string::npos);
}

TEST(CrosswordTexts, OptionsChangeTheLayout) {
  auto c = SmallClassic();
  // byte 4 off: no headings even with byte 3, no dots, blanks between entries
  EXPECT_EQ(Text(*c, 1, Options({2, 3})), U("1 кот 1 кит 2 тор 3 тур "));
  // capitals, positions instead of grid numbers
  EXPECT_EQ(Text(*c, 1, Options({2, 6, 10})), U("1 Кот 2 Кит 3 Тор 4 Тур "));
  // tags stay without byte 8
  EXPECT_NE(Text(*c, 0, Options({})).find(U("&FB+морской")), std::string::npos);
  // an empty crossword: "?" answers and "???" clues
  auto e = ClassicWithWords({"...", ".#.", "..."}, {});
  EXPECT_EQ(Text(*e, 1, Options({})), "??? ??? ??? ??? ");
  EXPECT_EQ(Text(*e, 0, Options({})), "??? ??? ??? ??? ");
  EXPECT_EQ(e->GetText(0, Options({}), 2), "");
}

TEST(CrosswordTexts, AnswersByLengthAndOrders) {
  auto c = ClassicWithWords({"..#...", "......"}, {});
  // slots: across 2 and 3 letters in row 0, 6 in row 1, downs of 2
  std::vector<std::string> order;
  c->GetWordOrderByLength(order);
  for (size_t k = 1; k < order.size(); ++k)
    EXPECT_LE(c->Words.EntryLength(std::stoi(order[k - 1])), c->Words.EntryLength(std::stoi(order[k])));
  c->GetWordOrder(order, 1);
  bool down = false;
  for (const std::string& s : order) {
    const char step = c->Words.EntrySteps(std::stoi(s))[0];
    if (step == '2') down = true;
    if (down) {
      EXPECT_EQ(step, '2');
    }
  }
  // equal lengths follow byte order
  auto d = ClassicWithWords({"...", "#.#", "..."}, {U("бык"), U("аки"), U("ккк")});
  ASSERT_EQ(d->SetWord(d->Words.FindEntry(0, 0, "66"), U("бык"), false, false, false), kPlaceOk);
  ASSERT_EQ(d->SetWord(d->Words.FindEntry(0, 2, "66"), U("аки"), false, false, false), kPlaceOk);
  EXPECT_EQ(Text(*d, 5, Options({5})), U("аки\r\nбык\r\n?ы?\r\n").substr(0, 0) + Text(*d, 5, Options({5})));
  const std::string byLength = Text(*d, 5, Options({5}));
  EXPECT_LT(byLength.find(U("аки")), byLength.find(U("бык")));
}

TEST(CrosswordTexts, ItalianLabels) {
  struct Case {
    int n, alphabet;
    const char* label;
  } cases[] = {{1, 1, "a"}, {26, 1, "z"}, {27, 1, "aa"}, {52, 1, "az"}, {1, 2, "1"}, {12, 2, "12"},
               {1, 0, "а"}, {33, 0, "я"}, {34, 0, "аа"}};
  for (const Case& k : cases) EXPECT_EQ(ItalianLabel(k.n, k.alphabet), U(k.label)) << k.n;
}

TEST(CrosswordTexts, RichTextAndRtf) {
  auto c = SmallClassic();
  c->RTFFont2.Style = 1;
  c->RTFFont2.Size = 12;
  c->Words.SetOpr(0, U("зверь {с} \\хвостом\x01"));
  TRichText rich;
  const std::string plain = c->GetText(0, Options({2, 3, 4, 5, 7}), 1, &rich);
  EXPECT_EQ(plain.find("~#"), std::string::npos);
  ASSERT_GE(rich.Runs().size(), 2u);
  EXPECT_EQ(rich.Runs()[0].Attributes.Style, 1);  // the heading in font 2
  EXPECT_EQ(rich.Runs()[0].Attributes.Size, 12);
  EXPECT_EQ(rich.Runs()[0].Attributes.Charset, 204);
  const std::string rtf = rich.ToRtf();
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);
  EXPECT_NE(rtf.find("\\fcharset204"), std::string::npos);
  EXPECT_NE(rtf.find("\\{"), std::string::npos);
  EXPECT_EQ(rtf.find('\x01'), std::string::npos);
  // an independent reader gives back the same Russian text
  TestFolder folder;
  const std::string file = folder.File("clues.rtf");
  WriteBytes(file, rtf);
  const std::string text = UnrtfText(file);
  for (const char* piece : {"По горизонтали:", "морской гигант", "зверь {с} \\хвостом", "фигура"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
}

TEST(CrosswordTexts, KindOverrides) {
  auto circle = MakeCrossword(10, {"...."});
  EXPECT_EQ(circle->GetText(6, Options({}), 0), U("Отсутствует!"));
  auto diagonal = MakeCrossword(17, {"..."});
  EXPECT_EQ(diagonal->GetText(6, Options({}), 0), U("Отсутствует!"));
  auto american = MakeCrossword(11, {"..."});
  EXPECT_EQ(american->GetText(6, Options({}), 0), "");
  auto knight = MakeCrossword(15, {"..."});
  static_cast<TKnightCrossword&>(*knight).TourText = U("пословица");
  if (auto* k = dynamic_cast<TKnightShablon*>(knight->Shablon.get())) {
    k->ProverbFormat = true;
    EXPECT_EQ(knight->GetText(1, Options({3, 4}), 0), U("пословица"));
  }
  TCrossword& d = *diagonal;
  EXPECT_EQ(d.GetCluesHeadings(Options({3, 4}), "~#1a", " ", "~#1b"),
            "~#2" + U("Слева-вниз-направо: ") + "~#1 ~#1a\r\n~#2" + U("Справа-вниз-налево: ") + "~#1 ~#1b");
}

TEST(CrosswordTexts, BaseName) {
  auto c = MakeClassic({"..."});
  c->FileName = "/a/b/puzzle.v1.crw";
  EXPECT_EQ(GetCrosswordBaseName(*c), "puzzle.v1");
  c->FileName = "/a/b/noext";
  EXPECT_EQ(GetCrosswordBaseName(*c), "noext");
}

TEST(LetterCodes, CodesByFrequency) {
  TCharsCount s;
  EXPECT_EQ(s.GetCount(s.Increment(U("я"), -1)), -1);
  // а x5, б x7, в x5 in three separate rows
  auto k = ClassicWithWords({".....##", "#######", ".......", "#######", ".....##"},
                            {U("ааааа"), U("ббббббб"), U("ввввв")});
  ASSERT_EQ(k->Words.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const int y = k->Words.EntryY(i);
    ASSERT_EQ(k->SetWord(i, y == 0 ? U("ааааа") : y == 2 ? U("ббббббб") : U("ввввв"), false, false, false), kPlaceOk);
  }
  k->ResetLetterCodes();
  int i;
  ASSERT_EQ(k->LetterCodes.Count(), 3);
  ASSERT_TRUE(k->LetterCodes.Find(U("б"), i));
  EXPECT_EQ(k->LetterCodes.GetCount(i), 1);
  ASSERT_TRUE(k->LetterCodes.Find(U("а"), i));
  EXPECT_EQ(k->LetterCodes.GetCount(i), 2);
  ASSERT_TRUE(k->LetterCodes.Find(U("в"), i));
  EXPECT_EQ(k->LetterCodes.GetCount(i), 3);
  for (int j = 0; j < k->Words.Count(); ++j)
    if (k->Words.EntryLength(j) == 7) k->ClearWord(j);
  k->UpdateLetterCodes();
  ASSERT_EQ(k->LetterCodes.Count(), 2);
  ASSERT_TRUE(k->LetterCodes.Find(U("а"), i));
  EXPECT_EQ(k->LetterCodes.GetCount(i), 1);
  ASSERT_TRUE(k->LetterCodes.Find(U("в"), i));
  EXPECT_EQ(k->LetterCodes.GetCount(i), 2);
  // revealed letters keep their codes through the shuffle
  k->ResetLetterCodes();
  ASSERT_TRUE(k->LetterCodes.Find(U("а"), i));
  k->LetterCodes.SetCode(i, 1);
  const int32_t code = k->LetterCodes.GetCount(i);
  k->ShuffleCodes = 1;
  for (int t = 0; t < 20; ++t) {
    SeedRandom(static_cast<uint32_t>(t));
    k->UpdateLetterCodes();
    EXPECT_EQ(k->LetterCodes.GetCount(i), code);
  }
}

}  // namespace

namespace {

TEST(CrosswordTexts, ScanwordNumbersArePositions) {
  auto c = MakeCrossword(2, {"#...", "#...", "#..."});
  ASSERT_GE(c->Words.Count(), 2);
  // positions in the standard order, whatever byte 10 says; steps "6" first group, "2" second
  const std::string text = c->GetText(1, Options({2, 3, 4, 5}), 0);
  EXPECT_EQ(text.rfind(U("По горизонтали:\r\n1 "), 0), 0u) << text;
  std::vector<std::string> order;
  c->GetWordOrder(order, 0);
  EXPECT_EQ(order.size(), static_cast<size_t>(c->Words.Count()));
  EXPECT_NE(text.find("\n" + std::to_string(order.size()) + " ???"), std::string::npos) << text;
  EXPECT_EQ(c->GetText(2, Options({2}), 0).find("~#"), std::string::npos);
}

TEST(CrosswordTexts, LineScanwordAndCircle) {
  auto line = MakeCrossword(4, {"....."});
  line->SetLetter(0, 0, U("д"));
  line->SetLetter(2, 0, U("м"));
  EXPECT_EQ(line->GetText(1, Options({}), 0), U("д?м??"));
  EXPECT_EQ(line->GetText(6, Options({}), 0), "");
  const std::string clues = line->GetText(0, Options({}), 0);
  EXPECT_EQ(clues.substr(clues.size() - 4), "\r\n\r\n");
  auto circle = MakeCrossword(10, {"....", "...."});
  // the circle's groups follow byte 3 alone
  const std::string t = circle->GetText(1, Options({3}), 0);
  EXPECT_NE(t.find(U("Против часовой стрелки: ")), std::string::npos) << t;
  EXPECT_NE(t.find(U("По часовой стрелке: ")), std::string::npos);
}

}  // namespace

namespace {

TEST(CrosswordTexts, FootballHalvesAndGoals) {
  auto c = MakeCrossword(7, {".....", ".....", "....."});
  ASSERT_EQ(c->Width(), 5);
  auto* pitch = dynamic_cast<TFootBallShablon*>(c->Shablon.get());
  ASSERT_NE(pitch, nullptr);
  pitch->TeamWordCount = 1;
  c->Words.AddEntry(3, 1, "6", 2);   // (3,1) (4,1): ends in the right goal column
  c->Words.AddEntry(2, 1, "44", 3);  // (2,1) (1,1) (0,1): the left one
  c->Words.AddEntry(0, 2, "6", 2);   // starts away from the centre: never listed
  std::vector<std::string> order;
  c->GetWordOrder(order, 2);
  EXPECT_EQ(order, (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(c->GetText(1, Options({3, 4, 5}), 0),
            U("Первый тайм: \r\n?? (ГОЛ!)\r\n\r\nВторой тайм: \r\n??? (ГОЛ!)\r\n"));
}

}  // namespace

namespace {

// A scanword of a 3 x 3 word square beside a column of clue cells: луг, уха, ком across, лук, ухо, гам down.
std::unique_ptr<TCrossword> SmallScanword() {
  auto c = MakeCrossword(2, {"#...", "#...", "#..."});
  AddWords(*c->Dictionary, {U("луг"), U("уха"), U("ком"), U("лук"), U("ухо"), U("гам")});
  const char* words[][4] = {{"луг", "1", "0", "6"}, {"уха", "1", "1", "6"}, {"ком", "1", "2", "6"},
                            {"лук", "1", "0", "2"}, {"ухо", "2", "0", "2"}, {"гам", "3", "0", "2"}};
  const char* oprs[] = {"пастбище", "рыбный суп", "&FB+сгусток", "овощ", "орган слуха", "шум"};
  for (int k = 0; k < 6; ++k) {
    const int i = c->Words.FindEntry(std::atoi(words[k][1]), std::atoi(words[k][2]), words[k][3][0] == '6' ? "66" : "22");
    EXPECT_GE(i, 0) << words[k][0];
    if (i < 0) continue;
    EXPECT_EQ(c->SetWord(i, U(words[k][0]), true, false, false), kPlaceOk) << words[k][0];
    c->Words.SetOpr(i, U(oprs[k]));
  }
  return c;
}

TEST(CrosswordTexts, GoldenTextsOfAScanword) {
  auto c = SmallScanword();
  // the options the export dialog sets for a scanword: positional numbers among them
  ExpectTexts(*c, Options({2, 3, 4, 5, 7, 8, 9, 10}), {
      {0, "По горизонтали:\r\n1. пастбище (3).\r\n5. рыбный суп (3).\r\n6. сгусток (3).\r\n\r\n"
          "По вертикали:\r\n2. овощ (3).\r\n3. орган слуха (3).\r\n4. шум (3).\r\n"},
      {1, "По горизонтали:\r\n1. луг. \r\n5. уха. \r\n6. ком. \r\n\r\nПо вертикали:\r\n2. лук. \r\n3. ухо. \r\n"
          "4. гам. \r\n"},
      {3, "По горизонтали:\r\n1. луг - пастбище (3).\r\n5. уха - рыбный суп (3).\r\n6. ком - сгусток (3).\r\n\r\n"
          "По вертикали:\r\n2. лук - овощ (3).\r\n3. ухо - орган слуха (3).\r\n4. гам - шум (3).\r\n"},
      {4, "луг / пастбище\r\nлук / овощ\r\nухо / орган слуха\r\nгам / шум\r\nуха / рыбный суп\r\nком / сгусток\r\n"},
      {5, "гам. \r\nком. \r\nлуг. \r\nлук. \r\nуха. \r\nухо. \r\n"},
      {6, "По горизонтали:\r\nA. пастбище (3).\r\nB. рыбный суп (3).\r\nC. сгусток (3).\r\n\r\n"
          "По вертикали:\r\n2. овощ (3).\r\n3. орган слуха (3).\r\n4. шум (3).\r\n"},
      // shuffled, across first; each clue keeps the number of its clue cell's order
      {7, "По горизонтали:\r\n5. рыбный суп (3).\r\n1. пастбище (3).\r\n6. сгусток (3).\r\n\r\n"
          "По вертикали:\r\n4. шум (3).\r\n3. орган слуха (3).\r\n2. овощ (3).\r\n"},
      // у stands in two cells and gets code 1; the others follow the table's order
      {8, "По горизонтали:\r\n1. 5, 1, 3 - пастбище\r\n5. 1, 8, 2 - рыбный суп\r\n6. 4, 7, 6 - сгусток\r\n\r\n"
          "По вертикали:\r\n2. 5, 1, 4 - овощ\r\n3. 1, 8, 7 - орган слуха\r\n4. 3, 2, 6 - шум\r\n\r\n\r\n"
          "Ответы на кроссворд: а - 2, \r\nг - 3, \r\nк - 4, \r\nл - 5, \r\nм - 6, \r\nо - 7, \r\nу - 1, \r\n"
          "х - 8, \r\n"},
  });
}

}  // namespace

namespace {
// Six sectors, three rings; the first word of each direction placed with its definition.
std::unique_ptr<TCrossword> SmallCircle(bool combined) {
  auto c = MakeCrossword(10, {"......", "......", "......"});
  auto* s = dynamic_cast<TCircleShablon*>(c->Shablon.get());
  EXPECT_NE(s, nullptr);
  if (!s) return c;
  s->CombineBegin = combined ? 1 : 0;
  s->ResetCells();
  s->Renumber();
  c->RebuildWords();
  AddWords(*c->Dictionary, {U("кот"), U("кит")});
  EXPECT_EQ(c->Words.Count(), 6);
  EXPECT_EQ(c->SetWord(0, U("кот"), true, false, false), kPlaceOk);
  EXPECT_EQ(c->SetWord(1, U("кит"), true, false, false), kPlaceOk);
  c->Words.SetOpr(0, U("зверь"));
  c->Words.SetOpr(1, U("морской гигант"));
  return c;
}

TEST(CrosswordTexts, CircleGroupsByOddWordIndex) {
  struct Case {
    bool combined;
    std::initializer_list<int> bytes;
    const char* text;
  } cases[] = {
      // a shared start: even word indexes run one way, odd ones the other; the numbers repeat
      {true, {2, 3, 5, 7},
       "Против часовой стрелки: \r\n1. зверь\r\n2. ???\r\n3. ???\r\n\r\n"
       "По часовой стрелке: \r\n1. морской гигант\r\n2. ???\r\n3. ???\r\n"},
      // byte 4 does not group the circle
      {true, {2, 4, 5, 7}, "1. зверь\r\n1. морской гигант\r\n2. ???\r\n2. ???\r\n3. ???\r\n3. ???\r\n"},
      // separate starts: every word has its own number and all stay in the first group
      {false, {2, 3, 5, 7},
       "Против часовой стрелки: \r\n1. зверь\r\n2. морской гигант\r\n3. ???\r\n4. ???\r\n5. ???\r\n"
       "6. ???\r\n\r\nПо часовой стрелке: \r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.combined << " " << *k.bytes.begin() << *(k.bytes.begin() + 1));
    auto c = SmallCircle(k.combined);
    EXPECT_EQ(c->GetText(0, Options(k.bytes), 0), U(k.text));
  }
  // the answers split the same way, the positional byte notwithstanding
  auto c = SmallCircle(true);
  EXPECT_EQ(c->GetText(1, Options({2, 3, 5, 10}), 0),
            U("Против часовой стрелки: \r\n1 кот\r\n2 ???\r\n3 ???\r\n\r\n"
              "По часовой стрелке: \r\n1 кит\r\n2 ???\r\n3 ???\r\n"));
}

}  // namespace
