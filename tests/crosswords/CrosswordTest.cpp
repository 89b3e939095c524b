// The crossword document: factory, defaults, grid, word list, placement and hand letters.
#include <set>

#include "CrosswordFixture.h"
#include "crosswords/CrosswordKinds.h"
#include "templates/ClassicShablon.h"

namespace {

TEST(CrosswordFactory, KindTable) {
  struct Case {
    int code;
    bool byTemplate;
    bool ok;
    int kind;
    int shablonKind;
  };
  const Case cases[] = {
      {0, true, true, 0, 0},   {3, true, true, 3, 3},    {4, true, false, -1, -1}, {5, true, true, 4, 5},
      {18, true, true, 17, 18}, {19, true, false, -1, -1}, {-1, true, false, -1, -1}, {0, false, true, 0, 0},
      {4, false, true, 4, 5},  {17, false, true, 17, 18}, {18, false, false, -1, -1}, {-1, false, false, -1, -1},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TCrossword> x;
    EXPECT_EQ(CreateCrossword(c.code, c.byTemplate, x), c.ok) << c.code << " " << c.byTemplate;
    if (!c.ok) {
      EXPECT_EQ(x, nullptr);
      continue;
    }
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Kind(), c.kind);
    ASSERT_NE(x->Shablon, nullptr);
    EXPECT_EQ(x->Shablon->Kind(), c.shablonKind);
  }
}

TEST(CrosswordFactory, Defaults) {
  const std::set<int> withClueCells = {2, 4, 8, 9, 11, 13, 16};
  for (int k = 0; k < 18; ++k) {
    std::unique_ptr<TCrossword> c;
    ASSERT_TRUE(CreateCrossword(k, false, c)) << k;
    EXPECT_EQ(c->FillMethod, 2) << k;
    EXPECT_EQ(c->FillRepeatCount, 1) << k;
    EXPECT_EQ(c->FillTimeLimit, 0) << k;
    EXPECT_EQ(c->FillFullTimeLimit, 0) << k;
    EXPECT_TRUE(c->ShowMessages) << k;
    EXPECT_EQ(c->FreeForm, k == 15) << k;
    EXPECT_EQ(c->HasOprCells, withClueCells.count(k) == 1) << k;
    EXPECT_EQ(c->Width(), 1);
    EXPECT_EQ(c->Height(), 1);
    EXPECT_TRUE(c->IsEmptyCell(0, 0));
    EXPECT_EQ(c->CheckSetWordChars, U("ьъы"));
    EXPECT_EQ(c->OprFormat.Size, 7);
    EXPECT_EQ(c->OprText.LettersOut, U("аяеиоуюэыё"));
    EXPECT_TRUE(c->OprText.EmptyOpr);
    EXPECT_EQ(c->RTFFont2.Style & 1, 1);
    EXPECT_EQ(c->RTFFont1.Style & 1, 0);
    EXPECT_TRUE(c->AnalogDictionary->OprsInMemory);
    EXPECT_EQ(c->Words.Count(), 0);
  }
}

TEST(CrosswordFactory, StyleDefaultsAndKindFields) {
  for (int k = 0; k < 18; ++k) {
    std::unique_ptr<TCrossword> c;
    ASSERT_TRUE(CreateCrossword(k, false, c)) << k;
    EXPECT_EQ(c->CrosswordChars.FontName, "Arial Cyr") << k;
    EXPECT_EQ(c->CrosswordChars.Size, 16) << k;
    EXPECT_EQ(c->CrosswordChars.Color, CrosswordColor(0xFF0000, 0)) << k;
    // empty cells get random letters in the two word-grid kinds only
    EXPECT_EQ(c->CrosswordChars.FillEmpty, k == 6 || k == 7) << k;
    for (const TRTFParameters* f : {&c->RTFFont1, &c->RTFFont2}) {
      EXPECT_EQ(f->FontName, "Arial Cyr") << k;
      EXPECT_EQ(f->Size, 8) << k;
      EXPECT_EQ(f->Color, CrosswordColor(0, 0)) << k;
    }
    EXPECT_FALSE(c->OprText.NoPaint) << k;
    EXPECT_EQ(c->OprText.OprShowType, 0) << k;
    EXPECT_TRUE(c->KindFillOption) << k;
    EXPECT_EQ(c->ItalianParameters.ColumnLabels, 2) << k;
    EXPECT_EQ(c->ItalianParameters.RowLabels, 1) << k;
    EXPECT_EQ(c->ItalianParameters.RandomWordCount, 1) << k;
    EXPECT_EQ(c->SapperFormat.Size, DefaultFormatParameters2.Size) << k;
    EXPECT_EQ(c->SapperFormat.Color, DefaultFormatParameters2.Color) << k;
    EXPECT_EQ(c->OprFormat.FontName, DefaultFormatParameters.FontName) << k;
    EXPECT_EQ(c->AddishenSapper.Value, 0) << k;
    EXPECT_FALSE(c->CheckAllVariants || c->UseAnalogs || c->CheckAnalogs) << k;
    EXPECT_EQ(c->AllCellsLetters + c->ShuffleCodes + c->ContinueFill, 0) << k;
  }
  std::unique_ptr<TCrossword> c;
  for (int k : {5, 15}) {
    ASSERT_TRUE(CreateCrossword(k, false, c));
    const TStrikeOut& s = k == 5 ? dynamic_cast<TFillWordCrossword&>(*c).StrikeOut
                                 : dynamic_cast<TKnightCrossword&>(*c).StrikeOut;
    EXPECT_EQ(s.Mode, 0) << k;
    EXPECT_EQ(s.Width, 4) << k;
    EXPECT_EQ(s.Color, CrosswordColor(0xFF0000, 0)) << k;
  }
  ASSERT_TRUE(CreateCrossword(6, false, c));
  EXPECT_EQ(dynamic_cast<TEnglishCrossword&>(*c).EnglishFillParameters.Number, 30);
  EXPECT_EQ(dynamic_cast<TEnglishCrossword&>(*c).EnglishFillParameters.Flag, 1);
  ASSERT_TRUE(CreateCrossword(14, false, c));
  EXPECT_EQ(dynamic_cast<TCrossChainword&>(*c).ChainPath.Count(), 0);
  ASSERT_TRUE(CreateCrossword(16, false, c));
  EXPECT_NE(dynamic_cast<TSkanword*>(c.get()), nullptr);  // built on the scanword
  EXPECT_TRUE(dynamic_cast<TSkanword3&>(*c).LoopFlags.empty());
  ASSERT_TRUE(CreateCrossword(9, false, c));
  EXPECT_NE(dynamic_cast<TBaseHoney*>(c.get()), nullptr);
}

TEST(CrosswordGrid, SetWidthBlanksOnlyNewColumns) {
  auto c = MakeClassic({"...", "..."});
  c->SetCellText(2, 1, "x");
  c->SetWidth(3);
  EXPECT_EQ(c->GetLetter(2, 1), "x");
  c->SetWidth(5);
  EXPECT_EQ(c->Width(), 5);
  EXPECT_EQ(c->Shablon->Width(), 5);
  EXPECT_EQ(c->GetLetter(2, 1), "x");
  for (int x = 3; x < 5; ++x)
    for (int y = 0; y < 2; ++y) EXPECT_TRUE(c->IsEmptyCell(x, y));
  c->SetHeight(4);
  EXPECT_EQ(c->GetLetter(2, 1), "x");
  EXPECT_TRUE(c->IsEmptyCell(4, 3));
  c->ClearLetters(3, 0, 1, 5);  // x2 < x1: nothing
  EXPECT_EQ(c->GetLetter(2, 1), "x");
  c->ClearLetters(0, 0, 4, 3);
  EXPECT_TRUE(c->IsEmptyCell(2, 1));
}

TEST(CrosswordWordList, ClassicSlotsInScanOrder) {
  auto c = MakeClassic({"...", ".#.", "..."});
  // met first at (0,0): across then down; then (2,0) down; then row 2 across
  ASSERT_EQ(c->Words.Count(), 4);
  struct E {
    int x, y;
    const char* steps;
  };
  const E expected[] = {{0, 0, "66"}, {0, 0, "22"}, {2, 0, "22"}, {0, 2, "66"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c->Words.EntryX(i), expected[i].x) << i;
    EXPECT_EQ(c->Words.EntryY(i), expected[i].y) << i;
    EXPECT_EQ(c->Words.EntrySteps(i), expected[i].steps) << i;
  }
  std::vector<std::string> before;
  for (int i = 0; i < c->Words.Count(); ++i) before.push_back(c->Words.Strings(i));
  c->RebuildWords();
  for (int i = 0; i < c->Words.Count(); ++i) EXPECT_EQ(c->Words.Strings(i), before[static_cast<size_t>(i)]);
  std::vector<std::string> crossing;
  c->GetCrossingWords(0, crossing);
  EXPECT_EQ(crossing, (std::vector<std::string>{"1", "2"}));
  auto lone = MakeClassic({"..#", "###"});
  lone->GetCrossingWords(0, crossing);
  EXPECT_TRUE(crossing.empty());
}

// A 3 x 3 classic template with the main diagonal as a third word; the words through a cell are
// listed diagonal, down, across in the top-left cell and across, down, diagonal everywhere else, so
// the record order (first met) and the order through the centre differ.
class TDiagonalShablon : public TClassicShablon {
 public:
  TDiagonalShablon() : TClassicShablon(3, 3) {}
  void GetWordsAt(int x, int y, TShablonWords& list) const override {
    TShablonWords plain;
    TClassicShablon::GetWordsAt(x, y, plain);
    list.Clear();
    TShablonWords diagonal;
    if (x == y) AddWordEntry(diagonal, 0, 0, 3, "33");
    const bool corner = x == 0 && y == 0;
    if (corner)
      for (int k = 0; k < diagonal.Count(); ++k) list.Add(diagonal[k]);
    for (int k = corner ? plain.Count() - 1 : 0; corner ? k >= 0 : k < plain.Count(); k += corner ? -1 : 1)
      list.Add(plain[k]);
    if (!corner)
      for (int k = 0; k < diagonal.Count(); ++k) list.Add(diagonal[k]);
  }
};

TEST(CrosswordWordList, CrossingSlotsFollowTheTemplateOrderThroughACell) {
  auto c = MakeClassic({"...", "...", "..."});
  c->Shablon = std::make_unique<TDiagonalShablon>();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) c->Shablon->SetLetterCell(x, y, true);
  c->RebuildWords();
  auto slot = [&](int x, int y, const char* steps) { return c->Words.FindEntry(x, y, steps); };
  const int diag = slot(0, 0, "33"), row1 = slot(0, 1, "66"), col1 = slot(1, 0, "22");
  ASSERT_EQ(diag, 0);  // met first, in the top-left cell
  ASSERT_GT(col1, diag);
  ASSERT_GE(row1, 0);
  std::vector<int> crossing;
  c->GetCrossingSlots(row1, crossing);
  // (0,1): column 0; (1,1): down then diagonal, as the template lists them; (2,1): column 2
  const std::vector<int> expected = {slot(0, 0, "22"), col1, diag, slot(2, 0, "22")};
  EXPECT_EQ(crossing, expected);
  std::vector<std::string> texts;
  c->GetCrossingWords(row1, texts);
  ASSERT_EQ(texts.size(), expected.size());
  for (size_t k = 0; k < texts.size(); ++k) EXPECT_EQ(texts[k], std::to_string(expected[k]));
}

struct PlaceFixture : ::testing::Test {
  // slots: 0 across row 0, 1 down col 0, 2 down col 2, 3 across row 2
  std::unique_ptr<TCrossword> c = MakeClassic({"...", ".#.", "..."});
  void SetUp() override {
    AddWords(*c->Dictionary, {U("кот"), U("кит"), U("тон"), U("нос"), U("сон"), U("ток"), U("кол")});
    AddWords(*c->Dictionary, {U("кум")}, 1);
    AddWords(*c->Dictionary, {U("кош")}, 2);
    TakeMessages();
  }
};

TEST_F(PlaceFixture, SetWordResultCodes) {
  struct Case {
    const char* word;
    bool checkLetters;
    int code;
  };
  const Case cases[] = {
      {"кqт", true, kPlaceBadLetter}, {"коты", false, kPlaceNoMatch},
      {"кош", false, kPlaceUsed},     {"кот", true, kPlaceOk},
  };
  for (const Case& k : cases) EXPECT_EQ(c->SetWord(0, U(k.word), k.checkLetters, false, false), k.code) << k.word;
  // the same word again into its own slot is fine; into another slot it is used
  EXPECT_EQ(c->SetWord(0, U("кот"), true, false, false), kPlaceOk);
  EXPECT_EQ(c->SetWord(1, U("кот"), false, false, false), kPlaceUsed);
  // crossing letter: slot 1 must start with "к"
  EXPECT_EQ(c->GetWordMask(1), U("к  "));
  EXPECT_EQ(c->SetWord(1, U("тон"), false, false, false), kPlaceNoMatch);
  EXPECT_EQ(c->SetWord(1, U("кит"), false, false, false), kPlaceOk);
  EXPECT_EQ(GridRows(*c), (std::vector<std::string>{U("кот"), U("и_") + "_", U("т__")}));
  EXPECT_TRUE(c->IsUsedWord(U("кит")));
  EXPECT_FALSE(c->IsComplete());
}

TEST_F(PlaceFixture, StartLetterOfACrossingWord) {
  c->CheckSetWordChars = U("т");
  // "кот" puts "т" at (2,0), where slot 2 starts
  EXPECT_EQ(c->SetWord(0, U("кот"), false, true, false), kPlaceStartLetter);
  EXPECT_FALSE(c->Words.HasWord(0));
  EXPECT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
}

TEST_F(PlaceFixture, UseMarksAreRestored) {
  ASSERT_EQ(c->SetWord(0, U("кум"), false, false, false), kPlaceOk);
  EXPECT_EQ(c->Words.GetDictMark(0), 1);
  EXPECT_EQ(UseFlagOf(*c->Dictionary, U("кум")), 2);
  c->ClearWord(0);
  EXPECT_EQ(UseFlagOf(*c->Dictionary, U("кум")), 1);
  EXPECT_FALSE(c->IsUsedWord(U("кум")));

  ASSERT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
  EXPECT_EQ(c->Words.GetDictMark(0), 0);
  EXPECT_EQ(UseFlagOf(*c->Dictionary, U("кот")), 2);
  // a word the dictionary does not hold: mark 0, no entry touched
  ASSERT_EQ(c->SetWord(3, U("руб"), false, false, false), kPlaceOk);
  EXPECT_EQ(c->Words.GetDictMark(3), 0);
  EXPECT_EQ(c->Dictionary->WordCount(), 9);
  c->ClearWord(3);
  c->ClearWord(3);  // nothing: the slot is empty
  c->ClearWord(99);
  EXPECT_EQ(UseFlagOf(*c->Dictionary, U("кот")), 2);
}

TEST_F(PlaceFixture, ClearWordKeepsCrossingAndHandLetters) {
  ASSERT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
  ASSERT_EQ(c->SetWord(2, U("тон"), false, false, false), kPlaceOk);
  c->SetLetter(1, 2, U("х"));
  ASSERT_EQ(c->SetWord(3, U("сон"), false, false, false), kPlaceNoMatch);  // the hand letter counts
  c->SetLetter(1, 2, "");
  ASSERT_EQ(c->SetWord(3, U("сон"), false, false, false), kPlaceOk);
  c->SetLetter(0, 2, U("с"));  // the same letter: nothing removed
  EXPECT_TRUE(c->Words.HasWord(3));
  c->ClearWord(3);
  // (2,2) belongs to slot 2, (0,2) is a hand letter, (1,2) goes blank
  EXPECT_EQ(GridRows(*c), (std::vector<std::string>{U("кот"), U("__о"), U("с_н")}));
  c->ClearWord(2);
  EXPECT_EQ(GridRows(*c), (std::vector<std::string>{U("кот"), "___", U("с__")}));
}

TEST_F(PlaceFixture, HandLetterThatContradictsRemovesTheWords) {
  ASSERT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
  ASSERT_EQ(c->SetWord(1, U("кит"), false, false, false), kPlaceOk);
  c->SetLetter(0, 0, U("т"));
  EXPECT_FALSE(c->Words.HasWord(0));
  EXPECT_FALSE(c->Words.HasWord(1));
  EXPECT_EQ(c->GetLetter(0, 0), U("т"));
  EXPECT_EQ(c->GetWordMask(0), U("т  "));
  c->SetLetter(0, 0, "");
  EXPECT_TRUE(c->IsEmptyCell(0, 0));
}

TEST_F(PlaceFixture, ClearZoneKeepsFixedWords) {
  ASSERT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
  ASSERT_EQ(c->SetWord(1, U("кит"), false, false, false), kPlaceOk);
  c->Words.SetFixed(1, true);
  c->ClearZone(0, 0, 2, 2, false);
  EXPECT_FALSE(c->Words.HasWord(0));
  EXPECT_TRUE(c->Words.HasWord(1));
  EXPECT_EQ(GridRows(*c), (std::vector<std::string>{U("к__"), U("и_") + "_", U("т__")}));
  c->ClearZone(0, 0, 2, 2, true);
  EXPECT_EQ(c->GetFilledCount(), 0);
}

TEST_F(PlaceFixture, DictionaryFileMarksPlacedWords) {
  ASSERT_EQ(c->SetWord(0, U("кум"), false, false, false), kPlaceOk);
  TestFolder dir;
  EXPECT_FALSE(c->SetWorkDictionary(dir.File("missing.wdi")));
  EXPECT_EQ(c->Dictionary->WordCount(), 0);
}

TEST(CrosswordKeyWord, ScoredChoiceAndMessage) {
  auto c = MakeClassic({"......", "......"});
  const char* rows[] = {"аааааа", "бвгдеж"};
  for (int y = 0; y < 2; ++y) {
    std::string r = U(rows[y]);
    for (int x = 0; x < 6; ++x) c->SetCellText(x, y, r.substr(static_cast<size_t>(x), 1));
  }
  TakeMessages();
  // six equal letters with exactly six cells: always feasible
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SeedRandom(seed);
    ASSERT_TRUE(c->SetKeyWord(U("аааааа"), false, false)) << seed;
    EXPECT_EQ(c->GetKeyWord(), U("аааааа"));
    std::set<std::string> cells;
    for (size_t k = 0; k < c->Shablon->KeyWord.size(); k += 2) cells.insert(c->Shablon->KeyWord.substr(k, 2));
    EXPECT_EQ(cells.size(), 6u);
  }
  ASSERT_TRUE(c->SetKeyWord(U("баж"), true, true));
  EXPECT_EQ(c->GetKeyWord(), U("баж"));
  EXPECT_FALSE(c->SetKeyWord(U("ббв"), false, false));
  EXPECT_EQ(c->Shablon->GetKeyWordLength(), 0);
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("Не достаточно букв \"б\" для ключевого слова!")}));
  EXPECT_TRUE(c->SetKeyWord("", false, false));
  // quick choice for long texts
  ASSERT_TRUE(c->SetKeyWord(U("ааааааббвгдеж"), false, false) == false);  // only one "б"
  ASSERT_TRUE(c->SetKeyWord(U("аааааабвгдеж") + U("ааа"), false, false) == false);
}

}  // namespace
