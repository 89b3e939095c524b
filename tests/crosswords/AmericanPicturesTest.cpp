// The American crossword's pictures: clue cells left of the rows and above the columns, the last word's
// clue next to the grid, empty clue cells up to the template's counts, the page grown to hold them.
#include "PictureKit.h"
#include "crosswords/CrosswordKinds.h"
#include "platform/Picture.h"
#include "templates/EstonishShablon.h"

namespace {

std::string U8(const char* s) { return Utf8ToCp1251(s); }

// Row 0 holds two across words, row 2 three (so three clue cells a row), column 0 a down word; the
// other columns none.
std::unique_ptr<TCrossword> American() {
  auto c = MakeCrossword(11, {"...#...####", ".##########", "...#...#..."});
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 3; ++y)
      if (c->Shablon->IsLetterCell(x, y)) c->SetCellText(x, y, U8("ж"));
  auto define = [&](int x, int y, const char* steps, const char* opr) {
    const int i = c->Words.FindEntry(x, y, steps);
    ASSERT_GE(i, 0) << x << "," << y;
    c->Words.SetOpr(i, U8(opr));
    c->Words.SetHasOpr(i, true);
  };
  define(0, 0, "66", "west");
  define(4, 0, "66", "east");
  define(0, 0, "22", "left");
  define(8, 2, "66", "far");
  return c;
}

Lines Built(TCrossword& c, int type) {
  FakeFontMetrics fake;
  SeedRandom(5);
  TComExport list;
  c.BuildPictureExport(list, type);
  return CommandLines(list, true);
}

// The commands outside the grid: left of it or above it.
Lines ClueArea(const Lines& lines) {
  Lines out;
  for (const auto& l : lines) {
    const size_t sp = l.find(' '), comma = l.find(',', sp);
    if (sp == std::string::npos || comma == std::string::npos) continue;
    const int x = std::stoi(l.substr(sp + 1)), y = std::stoi(l.substr(comma + 1));
    if (x < 0 || y > 0) out.push_back(l);
  }
  return out;
}

TEST(AmericanPictures, RowCluesFromTheGridOutwardThenEmptyCellsAndColumnsAbove) {
  auto c = American();
  const auto& t = static_cast<const TAmericanShablon&>(*c->Shablon);
  EXPECT_EQ(t.MaxRowWords, 3);
  EXPECT_EQ(t.MaxColumnWords, 1);
  const std::string box = " 86000x86000 SKANWORD_OPR c=1 ";
  const Lines area = ClueArea(Built(*c, 0));
  const Lines rows(area.begin(), area.begin() + 10);
  ASSERT_EQ(area.size(), 24u);
  EXPECT_EQ(rows, (Lines{
                      // Row 0: the rightmost word's clue next to the grid, the third cell empty.
                      "Cell -100000,0 0x0",
                      "Styled -93000,-7000" + box + "'east'",
                      "Cell -200000,0 0x0",
                      "Styled -193000,-7000" + box + "'west'",
                      "Cell -300000,0 0x0",
                      // Row 1 has no across word: three empty cells.
                      "Cell -100000,-100000 0x0",
                      "Cell -200000,-100000 0x0",
                      "Cell -300000,-100000 0x0",
                      // Row 2: its last word's clue first.
                      "Cell -100000,-200000 0x0",
                      "Styled -93000,-207000" + box + "'far'",
                  }));
  // Above the columns: the clue of column 0's down word; every other column one empty cell.
  const Lines columns(area.begin() + 12, area.end());
  ASSERT_EQ(columns.size(), 12u);
  EXPECT_EQ(columns[0], "Cell 0,100000 0x0");
  EXPECT_EQ(columns[1], "Styled 7000,93000" + box + "'left'");
  for (int x = 1; x < 11; ++x) EXPECT_EQ(columns[static_cast<size_t>(x) + 1], "Cell " + std::to_string(x * 100000) + ",100000 0x0");
  // The word order numbers the clues of show type 1.
  c->OprText.OprShowType = 1;
  std::vector<std::string> order;
  c->GetWordOrder(order, 0);
  const int east = c->Words.FindEntry(4, 0, "66");
  const std::string n = std::to_string(std::find(order.begin(), order.end(), std::to_string(east)) - order.begin() + 1);
  EXPECT_EQ(ClueArea(Built(*c, 0))[1], "Styled -93000,-7000" + box + "'" + n + "'");
  // NO_PAINT: the grid and its letters only.
  c->OprText.NoPaint = true;
  EXPECT_TRUE(ClueArea(Built(*c, 0)).empty());
}

TEST(AmericanPictures, CluesStandBesideTheirLettersWhenTheGridStartsFurtherIn) {
  // The used part starts at column 1, row 1: the row's clue and its letters share a row, the column's
  // clue stands over its letter.
  auto c = MakeCrossword(11, {"#####", "#...#", "#.###", "#.###"});
  c->SetCellText(1, 1, "a");
  for (const char* steps : {"66", "22"}) {
    const int i = c->Words.FindEntry(1, 1, steps);
    ASSERT_GE(i, 0) << steps;
    c->Words.SetOpr(i, steps);
    c->Words.SetHasOpr(i, true);
  }
  Lines texts;
  for (const auto& l : Built(*c, 0))
    if (l.rfind("Styled", 0) == 0 || l.rfind("Text", 0) == 0) texts.push_back(l.substr(0, l.find(" SKANWORD_OPR")));
  EXPECT_EQ(texts, (Lines{"Text 7000,-7000 86000x86000 CROSSWORD_CHARS c=1 'A'", "Styled -93000,-7000 86000x86000",
                          "Styled 7000,93000 86000x86000"}));
}

TEST(AmericanPictures, EmptyClueCellsTakeTheListsFirstPicture) {
  TestFolder dir;
  const std::string first = dir.File("first.bmp");
  ASSERT_TRUE(TPicture::Blank(PictureKind::Bitmap, 20, 10).SaveToFile(ToFsPath(first)));
  auto c = American();
  c->OprText.EmptyOpr = true;
  auto pictures = [&] {
    Lines out;
    for (const auto& l : ClueArea(Built(*c, 0)))
      if (l.rfind("Picture", 0) == 0) out.push_back(l);
    return out;
  };
  c->OprText.EmptyOprFileName = first + "|" + dir.File("second.bmp");
  // Empty: one cell of row 0, three of row 1, the two clues of row 2 without definitions, ten above
  // the columns.
  const Lines all = pictures();
  ASSERT_EQ(all.size(), 16u);
  EXPECT_EQ(all[0], "Picture -293000,-7000 86000x86000  c=1 '" + Cp1251ToUtf8(first) + "'");
  // A clue whose definition is empty takes it too.
  const int east = c->Words.FindEntry(4, 0, "66");
  c->Words.SetOpr(east, " ");
  EXPECT_EQ(pictures().size(), 17u);
  c->OprText.EmptyOprFileName = dir.File("missing.bmp") + "|" + first;
  EXPECT_TRUE(pictures().empty());
  c->OprText.EmptyOprFileName = first;
  c->OprText.EmptyOpr = false;
  EXPECT_TRUE(pictures().empty());
}

TEST(AmericanPictures, ThePageGrowsByTheClueCellsAndTheListMovesOntoIt) {
  auto c = American();
  TMetafile base;
  c->Shablon->DrawToMetafile(base);
  const TPlayedPicture p = PlayPicture(*c, 0);
  EXPECT_EQ(p.width, base.Width() + 300);
  EXPECT_EQ(p.height, base.Height() + 100);
  // Every text lies on the page; "east" in the third clue column of row 0, "left" above column 0.
  bool east = false, left = false;
  for (const auto& l : p.texts) {
    const int x = std::stoi(l.substr(8)), y = std::stoi(l.substr(l.find(',') + 1));
    EXPECT_GE(x, 0) << l;
    EXPECT_GE(y, 0) << l;
    if (l.find("east") != std::string::npos) east = x >= 200 && x < 300 && y >= 100 && y < 200;
    if (l.find("left") != std::string::npos) left = x >= 300 && x < 400 && y < 100;
  }
  EXPECT_TRUE(east);
  EXPECT_TRUE(left);
}

TEST(AmericanPictures, FragmentsItalianAndMinesweeper) {
  auto c = American();
  FakeFontMetrics fake;
  // Fragments: nothing in the drawing server or the script; the metafile shows the grid and the clue
  // cells without letters.
  ExpectEmptyFragments(*c);
  const TPlayedPicture fragments = PlayPicture(*c, 5);
  bool clue = false;
  for (const auto& l : fragments.texts) {
    EXPECT_EQ(l.find("Ж"), std::string::npos) << l;  // the canvas log is UTF-8
    clue = clue || l.find("east") != std::string::npos;
  }
  EXPECT_TRUE(clue);
  EXPECT_EQ(fragments.width, PlayPicture(*c, 0).width);
  // Italian: no labels and no marks, even for hint words.
  const int west = c->Words.FindEntry(0, 0, "66");
  c->Words.SetWord(west, U8("жжж"));
  c->Words.SetHasWord(west, true);
  c->HintWords.Add(U8("жжж"));
  c->ItalianParameters.HintCells = 5;
  for (const auto& l : Built(*c, 4)) {
    EXPECT_NE(l.rfind("Mark", 0), 0u) << l;
    EXPECT_EQ(l.find("85000x85000"), std::string::npos) << l;
  }
  // Minesweeper: the neighbour letters in the grid's non-letter cells, in every player.
  int sapper = 0;
  for (const auto& l : Built(*c, 6)) sapper += l.find("SAPPER_CHARS") != std::string::npos ? 1 : 0;
  EXPECT_EQ(sapper, 3 * 11 - 16);
  bool neighbours = false;
  for (const auto& l : PlayPicture(*c, 6).texts) neighbours = neighbours || l.find("жж") != std::string::npos;
  EXPECT_TRUE(neighbours);
}

TEST(AmericanPictures, ServerAndScriptDrawTheSame) {
  auto c = American();
  WordsFromCells(*c);
  c->OprText.EmptyOpr = true;
  c->OprText.EmptyOprFileName = "e0.bmp|e1.bmp";
  ExpectTwinsForEveryType(*c);
  std::vector<std::string> lines;
  c->WriteCorelScriptStyles(lines);
  EXPECT_EQ(lines[lines.size() - 2], ".SaveStyleProp \"SKANWORD_OPR\", -1, -1, 7");
}

TEST(AmericanPictures, EveryTypeForReviewAndTheEmfReadBack) {
  auto c = MakeCrossword(11, {".....", ".#.#.", ".....", ".#.#.", "....."});
  const std::string abc = U8("абвгдежзиклмнопрстуфхцчш");
  for (int x = 0, n = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if (c->Shablon->IsLetterCell(x, y)) c->SetCellText(x, y, abc.substr(static_cast<size_t>(n++), 1));
  WordsFromCells(*c);
  for (int i = 0; i < c->Words.Count(); ++i) {
    c->Words.SetOpr(i, U8("Река в Сибири, приток Оби"));
    c->Words.SetHasOpr(i, true);
  }
  c->HintLetters.Add(U8("а"));
  for (int type = 0; type <= 6; ++type) {
    SeedRandom(3);
    TMetafile mf;
    c->DrawToMetafile(mf, type);
    SaveReview(mf, "american-type" + std::to_string(type));
    if (type != 0) continue;
    const std::string svg = EmfReadBack(mf, "american");
    if (!svg.empty()) {
      for (const char* text : {"А", "Река"}) EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
  }
  TFastDrawParameters view;
  c->HandLetters.AddCell(0, 0);
  SaveEditorView(*c, view, 260, 260, "american-editor-view");
}

}  // namespace
