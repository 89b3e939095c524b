#include <typeinfo>

#include "ShablonTestUtil.h"
#include "templates/ChainwordShablon.h"
#include "templates/CircleShablon.h"
#include "templates/ClassicShablon.h"
#include "templates/DiagonalShablon.h"
#include "templates/EstonishShablon.h"
#include "templates/FillWordShablon.h"
#include "templates/HoneyShablon.h"
#include "templates/JaponishShablon.h"
#include "templates/KinderShablon.h"
#include "templates/KnightShablon.h"
#include "templates/LineShablon.h"
#include "templates/SkanwordShablon.h"

namespace {

struct KindCase {
  int kind;
  const std::type_info& type;
  int wordMode;
  bool numbers, walls, arrows;
  bool keyWord;
  bool turns;
};

const KindCase kKinds[] = {
    {0, typeid(TClassicShablon), 0, true, false, false, true, false},
    {1, typeid(TEstonishShablon), 0, true, true, false, true, false},
    {2, typeid(TSkanwordShablon), 0, false, false, true, true, false},
    {3, typeid(TChainwordShablon), 2, true, true, false, true, false},
    {4, typeid(TJaponishShablon), 0, true, false, false, false, false},
    {5, typeid(TLineShablon), 1, false, false, false, false, false},
    {6, typeid(TFillWordShablon), 1, false, false, false, false, false},
    {7, typeid(TEnglishShablon), 1, false, false, false, false, false},
    {8, typeid(TFootBallShablon), 1, false, false, false, false, false},
    {9, typeid(THoneyShablon), 0, true, false, false, true, false},
    {10, typeid(THoneyShablon_8), 0, true, false, false, true, false},
    {11, typeid(TCircleShablon), 0, true, false, false, true, false},
    {12, typeid(TAmericanShablon), 0, false, true, false, true, false},
    {13, typeid(TKinderShablon), 1, true, false, false, true, false},
    {14, typeid(TSkanwordShablon2), 0, false, false, true, true, false},
    {15, typeid(TCrossChainwordShablon), 1, true, true, false, true, false},
    {16, typeid(TKnightShablon), 1, true, false, false, true, false},
    {17, typeid(TSkanwordShablon3), 0, false, false, true, true, true},
    {18, typeid(TDiagonalShablon), 0, true, false, false, true, false},
};

TEST(ShablonFactory, CreatesEveryKindWithItsFlags) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.kind);
    auto s = CreateShablon(7, 5, c.kind);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(typeid(*s), c.type);
    EXPECT_EQ(s->Kind(), c.kind);
    EXPECT_EQ(s->Width(), 7);
    EXPECT_EQ(s->Height(), c.kind == 5 ? 2 : 5);  // the line strip is always two rows high
    EXPECT_EQ(s->GetWordMode(), c.wordMode);
    EXPECT_EQ(s->ShowsNumbers, c.numbers);
    EXPECT_EQ(s->HasWallStyle, c.walls);
    EXPECT_EQ(s->HasArrowStyle, c.arrows);
    EXPECT_EQ(s->KeyWordAllowed, c.keyWord);
    EXPECT_EQ(s->HasTurns, c.turns);
    // Walled and scanword templates start as letter cells; kinds whose new grid is letters, a chain
    // start or a pitch are tested with their own layout; the others start as cleared cells.
    const bool letters = c.kind == 1 || c.kind == 2 || c.kind == 12 || c.kind == 14 || c.kind == 17;
    const bool ownLayout = c.kind == 3 || c.kind == 5 || c.kind == 6 || c.kind == 7 || c.kind == 8 ||
                           c.kind == 13 || c.kind == 15 || c.kind == 16;
    TShablonCell fresh{};
    if (letters) fresh.Flags = kCellLetter;
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < s->Height(); ++y) {
        if (!ownLayout) {
          EXPECT_EQ(s->Cell(x, y), fresh);
        }
        EXPECT_EQ(s->GetCheckMarks(x, y), 0);
      }
  }
}

TEST(ShablonFactory, KindTwelveIsAnEstonianKind) {
  auto s = CreateShablon(3, 3, 12);
  EXPECT_NE(dynamic_cast<TEstonishShablon*>(s.get()), nullptr);
  EXPECT_NE(dynamic_cast<TClassicShablon*>(CreateShablon(3, 3, 16).get()), nullptr);
  EXPECT_NE(dynamic_cast<TSkanwordShablon*>(CreateShablon(3, 3, 17).get()), nullptr);
  EXPECT_NE(dynamic_cast<TChainwordShablon*>(CreateShablon(3, 3, 15).get()), nullptr);
}

TEST(ShablonFactory, RefusesKindsAndSizesNoTemplateCanHave) {
  const int bad[][3] = {{5, 5, 19}, {5, 5, -1}, {5, 5, 255}, {0, 5, 0},
                        {5, 0, 0},  {201, 5, 0}, {5, 201, 3}, {-3, 5, 0}};
  for (const auto& b : bad) EXPECT_EQ(CreateShablon(b[0], b[1], b[2]), nullptr) << b[0] << " " << b[1] << " " << b[2];
  EXPECT_NE(CreateShablon(200, 200, 0), nullptr);
  EXPECT_NE(CreateShablon(1, 1, 18), nullptr);
}

TEST(ShablonFields, ConstructionDefaults) {
  auto s = CreateShablon(4, 4, 0);
  EXPECT_EQ(s->CellSize, 100);
  EXPECT_EQ(s->PenWidth, 7);
  EXPECT_EQ(s->Scale, 1);
  EXPECT_EQ(s->GetCellWidth(), 100);
  s->Scale = 3;
  EXPECT_EQ(s->GetCellHeight(), 300);
  EXPECT_FALSE(s->CharKletka.NoPaint);
  EXPECT_EQ(ColorToTColor(s->CharKletka.BrushColor), 0xFFFFFF);
  EXPECT_TRUE(s->NotCharKletka.NoPaint);
  EXPECT_EQ(ColorToTColor(s->NotCharKletka.BrushColor), 0);
  EXPECT_TRUE(s->KeyWordKletka.NoPaint);
  EXPECT_EQ(ColorToTColor(s->KeyWordKletka.PenColor), 255);
  EXPECT_EQ(s->Digits.FontName, "Arial Cyr");
  EXPECT_EQ(s->Digits.FontSize, 14);
  EXPECT_EQ(ColorToTColor(s->Digits.FontColor), 255);
  EXPECT_EQ(s->KeyWordDigits.FontSize, 10);
  EXPECT_EQ(s->KeyWordDigits.AlignX, 1);
  EXPECT_EQ(s->KeyWordDigits.AlignY, 1);
  EXPECT_EQ(s->Digits.AlignX, 0);
  EXPECT_EQ(s->Strelka.Show, 1);
  EXPECT_EQ(ColorToTColor(s->Strelka.Color), 0xFF0000);
  EXPECT_EQ(s->Strelka.Width, 5);
  EXPECT_EQ(s->Strelka.Len1 + 0, 40);
  EXPECT_EQ(s->Strelka.Len4 + 0, 7);
  EXPECT_EQ(s->Strelka.Angle, 30);
  EXPECT_EQ(s->Strelka.InsetOut, 0);
  EXPECT_EQ(s->Strelka.InsetIn, 1);
  EXPECT_FALSE(s->WideAbris.Show);
  EXPECT_EQ(ColorToTColor(s->WideAbris.Color), 0xC0C0C0);
  EXPECT_EQ(s->WideAbris.Width, 20);
  EXPECT_TRUE(s->WideAbris.OutlineOnly);
  EXPECT_TRUE(s->Addishen.CanUnite);
  EXPECT_TRUE(s->Addishen.CmykAdaptation);
  EXPECT_FLOAT_EQ(s->StenkaScale, 2.0f);
  EXPECT_EQ(s->BeginNumber, 1);
  EXPECT_TRUE(s->ShowKeyWordTable);
  EXPECT_EQ(s->MinWordLength, 3);
  EXPECT_EQ(s->MaxWordLength, 25);
  EXPECT_EQ(s->CheckMask, -1);
  EXPECT_EQ(s->FragmentWidth, 3);
  ASSERT_NE(s->Pictures, nullptr);
  ASSERT_NE(s->StrelkaPictures, nullptr);
}

TEST(ShablonFields, StyleRecordsCopyWholeKeepingFileNamesAsText) {
  auto a = CreateShablon(2, 2, 0);
  auto b = CreateShablon(2, 2, 0);
  a->CharKletka.Form.ImportType = 2;
  a->CharKletka.Form.File1 = "pic.wmf";
  a->CharKletka.Form.ScriptFile = "shape.txt";
  a->Strelka.InsetIn = 0;
  b->CharKletka = a->CharKletka;
  EXPECT_EQ(b->CharKletka.Form.File1, "pic.wmf");
  EXPECT_EQ(b->CharKletka.Form.ScriptFile, "shape.txt");
  EXPECT_EQ(b->CharKletka.Form.ImportType, 2);
  b->SetStrelkaGraphics(a->Strelka);
  EXPECT_EQ(b->Strelka.InsetIn, 0);
}

// ---- resizing ----

TEST(ShablonSize, GrowingAndShrinkingKeepsOnlyTheVisibleCells) {
  struct Case {
    const char* name;
    int w1, h1;  // first resize (shrink)
    int w2, h2;  // then grow back
  };
  const Case cases[] = {
      {"narrower then wider", 2, 4, 4, 4},
      {"lower then higher", 4, 1, 4, 4},
      {"both", 1, 1, 4, 4},
      {"grow beyond the original", 2, 2, 9, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = MakeGrid({"####", "####", "####", "####"});
    s->SetNumber(3, 3, 12);
    s->SetCellValue(3, 0, 77);
    s->SetCheckMarks(3, 3, 4);
    s->SetSize(c.w1, c.h1);
    EXPECT_EQ(s->Width(), c.w1);
    EXPECT_EQ(s->Height(), c.h1);
    s->SetSize(c.w2, c.h2);
    ASSERT_EQ(s->Width(), c.w2);
    ASSERT_EQ(s->Height(), c.h2);
    for (int x = 0; x < c.w2; ++x)
      for (int y = 0; y < c.h2; ++y) {
        bool kept = x < c.w1 && y < c.h1;
        EXPECT_EQ(s->IsLetterCell(x, y), kept) << x << "," << y;
        if (!kept) {
          EXPECT_EQ(s->Cell(x, y), TShablonCell{}) << x << "," << y;
          EXPECT_EQ(s->GetCheckMarks(x, y), 0);
        }
      }
  }
}

TEST(ShablonSize, GrowingUnderSymmetryTouchesNoOldCell) {
  auto s = MakeGrid({"#.#", "...", "#.#"});
  s->SymmetryX = {true, 3, false};
  s->SymmetryY = {true, 3, false};
  s->SetSize(7, 7);
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"#.#....", ".......", "#.#....", ".......",
                                                   ".......", ".......", "......."}));
}

TEST(ShablonSize, SizesOutsideTheGridLimitsAreIgnored) {
  auto s = CreateShablon(5, 6, 0);
  for (int v : {0, -1, 201, 1000}) {
    s->SetWidth(v);
    s->SetHeight(v);
  }
  EXPECT_EQ(s->Width(), 5);
  EXPECT_EQ(s->Height(), 6);
  s->SetSize(200, 200);
  EXPECT_EQ(s->Width(), 200);
  s->SetLetterCell(199, 199, true);
  EXPECT_TRUE(s->IsLetterCell(199, 199));
}

// ---- cell access ----

TEST(ShablonCells, SymmetricSettingReachesTheMirrorCellsInsideTheGrid) {
  auto s = CreateShablon(6, 6, 0);
  s->SymmetryX = {true, 2, false};
  s->SymmetryY = {true, 2, true};
  EXPECT_TRUE(s->HasSymmetry());
  s->SetLetterCellSym(0, 0, true);
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"#...#.", "......", "......", "......", "......",
                                                   "#...#."}));
  // Column 5 mirrors to column -1 (skipped), row 5 to row 0.
  auto t = CreateShablon(6, 6, 0);
  t->SymmetryX = s->SymmetryX;
  t->SymmetryY = s->SymmetryY;
  t->SetLetterCellSym(5, 5, true);
  EXPECT_EQ(Picture(*t), (std::vector<std::string>{".....#", "......", "......", "......", "......",
                                                   ".....#"}));
}

TEST(ShablonCells, RebuildingOperationsLeaveMirrorCellsAlone) {
  auto base = MakeGrid({"######", "######", "######", "######"});
  base->SymmetryX = {true, 2, true};
  base->SymmetryY = {true, 1, true};
  base->ClearBlock(0, 0, 1, 1, false);
  EXPECT_EQ(Picture(*base), (std::vector<std::string>{"..####", "..####", "######", "######"}));
  base->ShiftBlock(0, 0, 5, 3, 0, 1);
  EXPECT_EQ(Picture(*base), (std::vector<std::string>{"......", "..####", "..####", "######"}));
  base->Renumber();
  EXPECT_TRUE(base->ParseRegion(Bytes({'0', '1', '1', 2}), 5, 3));
  EXPECT_EQ(Picture(*base), (std::vector<std::string>{"......", "..####", "..####", "#####."}));
}

TEST(ShablonCells, GettersAnswerZeroWhileTheirMarkIsClear) {
  struct Case {
    const char* name;
    uint16_t mark;
    uint32_t value;
    int (*get)(const TShablon&);
    int expectedWithMark;
  };
  const Case cases[] = {
      {"chain step", kCellChain, 0x00AB00, [](const TShablon& s) { return s.GetChainStep(1, 1); }, 0xAB},
      {"number", kCellNumbered, 0, [](const TShablon& s) { return s.GetCellNumber(1, 1); }, 9},
      // The base knows no walls, arrows or turns: the value stays hidden even with the bit set.
      {"walls", kCellWalls, 0x0F, [](const TShablon& s) { return s.GetWalls(1, 1); }, 0},
      {"arrow", kCellOpr, 0x1234, [](const TShablon& s) { return s.GetStrelka(1, 1); }, 0},
      {"turn", kCellTurn, 0x330000, [](const TShablon& s) { return s.GetTurnFlags(1, 1); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = CreateShablon(3, 3, 0);
    s->SetCellValue(1, 1, c.value | 0xFFFFFF);
    s->SetRawNumber(1, 1, 9);
    EXPECT_EQ(c.get(*s), 0);
    s->SetCellValue(1, 1, c.value);
    s->SetCellFlags(1, 1, c.mark);
    EXPECT_EQ(c.get(*s), c.expectedWithMark);
  }
}

TEST(ShablonCells, OutOfGridAndUnsupportedOperations) {
  auto s = CreateShablon(4, 3, 0);
  EXPECT_TRUE(s->IsOutOfGrid(4, 0));
  EXPECT_TRUE(s->IsOutOfGrid(0, 3));
  EXPECT_TRUE(s->IsOutOfGrid(-1, 0));
  EXPECT_FALSE(s->IsOutOfGrid(3, 2));
  s->SetLetterCell(4, 0, true);
  s->SetLetterCell(-1, 2, true);
  EXPECT_FALSE(s->IsLetterCell(4, 0));
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_FALSE(s->IsLetterCell(x, y));
  // A classic template ignores the marks of other kinds.
  s->SetOprCell(1, 1, true);
  s->SetHasWalls(1, 1, true);
  s->SetSpecialCell(1, 1, true);
  s->SetTurnCell(1, 1, true);
  s->SetChainCell(1, 1, true);
  s->SetMarkedCell(1, 1, true);
  EXPECT_EQ(s->GetCellFlags(1, 1), 0);
  s->SetNumber(2, 2, 5);
  EXPECT_TRUE(s->IsNumbered(2, 2));
  EXPECT_EQ(s->GetCellNumber(2, 2), 5);
  s->SetNumbered(2, 2, false);
  EXPECT_EQ(s->GetCellNumber(2, 2), 0);
  EXPECT_EQ(s->GetRawNumber(2, 2), 5);
}

// ---- key word ----

TEST(ShablonKeyWord, IndexesAndCells) {
  auto s = CreateShablon(8, 8, 0);
  s->SetKeyWordCell(2, 3, 1);
  s->SetKeyWordCell(5, 1, 2);
  EXPECT_EQ(s->KeyWord, Bytes({2, 3, 5, 1}));
  EXPECT_EQ(s->GetKeyWordIndex(5, 1), 2);
  EXPECT_EQ(s->GetKeyWordIndex(0, 0), -1);
  int x = -1, y = -1;
  ASSERT_TRUE(s->GetKeyWordCell(1, x, y));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);
  EXPECT_FALSE(s->GetKeyWordCell(0, x, y));
  EXPECT_FALSE(s->GetKeyWordCell(3, x, y));
  EXPECT_EQ(s->GetKeyWordLength(), 2);
}

TEST(ShablonKeyWord, SettingCellsByNumber) {
  struct Case {
    const char* name;
    int begin;
    int n;
    std::string expected;  // after setting (7, 7) as letter n on the word (1,1),(2,2),(3,3)
  };
  const Case cases[] = {
      {"in front with the first number", 1, 1, Bytes({7, 7, 1, 1, 2, 2, 3, 3})},
      {"in the middle", 1, 2, Bytes({1, 1, 7, 7, 2, 2, 3, 3})},
      {"just after the end", 1, 4, Bytes({1, 1, 2, 2, 3, 3, 7, 7})},
      {"far beyond the end", 1, 40, Bytes({1, 1, 2, 2, 3, 3, 7, 7})},
      {"numbers from ten, in front", 10, 10, Bytes({7, 7, 1, 1, 2, 2, 3, 3})},
      {"numbers from ten, last place", 10, 12, Bytes({1, 1, 2, 2, 7, 7, 3, 3})},
      {"zero does nothing", 1, 0, Bytes({1, 1, 2, 2, 3, 3})},
      {"negative does nothing", 1, -2, Bytes({1, 1, 2, 2, 3, 3})},
      {"below the first number does nothing", 10, 7, Bytes({1, 1, 2, 2, 3, 3})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = CreateShablon(8, 8, 0);
    s->KeyWord = Bytes({1, 1, 2, 2, 3, 3});
    s->BeginNumber = static_cast<uint16_t>(c.begin);
    s->SetKeyWordCell(7, 7, c.n);
    EXPECT_EQ(s->KeyWord, c.expected);
  }
  auto s = CreateShablon(8, 8, 0);
  s->BeginNumber = 10;
  s->SetKeyWordCell(4, 4, 10);
  EXPECT_EQ(s->GetKeyWordIndex(4, 4), 10);
}

TEST(ShablonKeyWord, Length) {
  auto s = CreateShablon(8, 8, 0);
  s->KeyWord = Bytes({1, 1, 2, 2, 3, 3});
  s->SetKeyWordLength(5);
  EXPECT_EQ(s->GetKeyWordLength(), 3);
  s->SetKeyWordLength(1);
  EXPECT_EQ(s->KeyWord, Bytes({1, 1}));
  s->SetKeyWordLength(0);
  EXPECT_TRUE(s->KeyWord.empty());
  s->KeyWord = Bytes({1, 1});
  s->SetKeyWordLength(-4);
  EXPECT_TRUE(s->KeyWord.empty());
  s->KeyWord = Bytes({1, 1});
  s->ClearKeyWord();
  EXPECT_EQ(s->GetKeyWordLength(), 0);
}

}  // namespace
