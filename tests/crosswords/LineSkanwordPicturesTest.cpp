// The line scanword's pictures: the letters of the line and each word's definition above or below it.
#include "CrosswordFixture.h"
#include "PictureTestKit.h"
#include "crosswords/CrosswordKinds.h"

namespace {

using namespace picture_kit;
using picture_kit::EmfReadBack;

std::string U8(const char* s) { return Utf8ToCp1251(s); }

int Place(TCrossword& c, int x, int y, const std::string& steps, const char* word) {
  int index;
  return c.PlaceWordAt(TCoord(x, y, steps, c.Width(), c.Height()), U8(word), false, false, false, index);
}

// The strip "котель": "кот" and "ель" in row 0, "отель" in row 1 from column 1, each with a definition.
std::unique_ptr<TCrossword> Strip() {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(4, false, c));
  c->SetWidth(6);
  c->SetHeight(2);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 2; ++y) c->Shablon->SetLetterCell(x, y, true);
  c->FreeForm = true;
  AddWords(*c->Dictionary, {U8("кот"), U8("ель"), U8("отель")});
  EXPECT_EQ(Place(*c, 0, 0, "66", "кот"), kPlaceOk);
  EXPECT_EQ(Place(*c, 3, 0, "66", "ель"), kPlaceOk);
  EXPECT_EQ(Place(*c, 1, 1, "6666", "отель"), kPlaceOk);
  const std::pair<const char*, const char*> defs[] = {
      {"кот", "Домашний зверь"}, {"ель", "Хвойное дерево"}, {"отель", "Гостиница"}};
  for (int i = 0; i < c->Words.Count(); ++i)
    for (auto [word, def] : defs)
      if (c->Words.GetWord(i) == U8(word)) {
        c->Words.SetOpr(i, U8(def));
        c->Words.SetHasOpr(i, true);
      }
  return c;
}

TEST(LineSkanwordPictures, LettersOfTheLineAndDefinitionsAboveAndBelow) {
  auto c = Strip();
  // Blocks as long as their words: row-0 words one row above the line (y = H), the row-1 word one
  // below (y = -H); the text box keeps the indent M = 7000 from the block's top and sides.
  EXPECT_EQ(Built(*c, 0), (Lines{
                              "Text 7000,-7000 86000x86000 CROSSWORD_CHARS c=1 'К'",
                              "Text 107000,-7000 86000x86000 CROSSWORD_CHARS c=1 'О'",
                              "Text 207000,-7000 86000x86000 CROSSWORD_CHARS c=1 'Т'",
                              "Text 307000,-7000 86000x86000 CROSSWORD_CHARS c=1 'Е'",
                              "Text 407000,-7000 86000x86000 CROSSWORD_CHARS c=1 'Л'",
                              "Text 507000,-7000 86000x86000 CROSSWORD_CHARS c=1 'Ь'",
                              "Block 0,100000 3x1",
                              "Styled 7000,93000 286000x93000 SKANWORD_OPR c=1 'Домашний зверь'",
                              "Block 300000,100000 3x1",
                              "Styled 307000,93000 286000x93000 SKANWORD_OPR c=1 'Хвойное дерево'",
                              "Block 100000,-100000 5x1",
                              "Styled 107000,-107000 486000x93000 SKANWORD_OPR c=1 'Гостиница'",
                          }));
  // A word without a definition gets no block; a picture definition is drawn as the picture.
  c->Words.SetHasOpr(0, false);
  c->Words.SetOpr(1, "&Iel.bmp");
  const Lines clues = Only(Built(*c, 0), "Block");
  EXPECT_EQ(clues.size(), 2u);
  EXPECT_EQ(Only(Built(*c, 0), "Picture").size(), 1u);
}

TEST(LineSkanwordPictures, PictureTypesWithoutLabelsMarksOrNeighbourLetters) {
  auto c = Strip();
  c->HintLetters.Add(U8("т"));
  c->ItalianParameters.HintCells = 5;
  auto texts = [](const Lines& lines) {
    Lines out;
    for (const auto& l : Only(lines, "Text")) out.push_back(l.substr(l.find('\'')));
    return out;
  };
  // Italian: the hinted letters only, no labels, no marks; a hint word of row 1 shows on the line.
  const Lines italian = Built(*c, 4);
  EXPECT_EQ(texts(italian), (Lines{"''", "''", "'Т'", "''", "''", "''"}));
  EXPECT_TRUE(Only(italian, "Mark").empty());
  c->HintWords.Add(U8("отель"));
  EXPECT_EQ(texts(Built(*c, 1)), (Lines{"''", "'О'", "'Т'", "'Е'", "'Л'", "'Ь'"}));
  // Minesweeper and fragments (as the metafile draws them): every cell without its letter, the
  // definitions as in the solution.
  for (int type : {5, 6}) {
    FakeFontMetrics fake;
    TComExport list;
    c->BuildGridExport(list, type);
    const Lines lines = CommandLines(list);
    EXPECT_EQ(texts(lines), Lines(6, "''")) << type;
    EXPECT_EQ(Only(lines, "Styled").size(), 3u) << type;
  }
  EXPECT_TRUE(Only(Built(*c, 6), "Styled 7000,-7000").empty()) << "no minesweeper texts";
  // The fragments picture as the players build it: nothing at all.
  TComExport fragments;
  c->ShuffleFragments(fragments);
  EXPECT_EQ(fragments.Count(), 0);
}

TEST(LineSkanwordPictures, FragmentsAreOnlyStylesInCorelOutput) {
  auto c = Strip();
  Lines styles;
  c->WriteCorelScriptStyles(styles);
  Lines script;
  c->ExportCorelScript(script, 5);
  EXPECT_EQ(script, styles);
  EXPECT_EQ(styles[styles.size() - 2], ".SaveStyleProp \"SKANWORD_OPR\", -1, -1, 7");
  RecordingCorelServer s;
  ASSERT_TRUE(c->ExportCorelDraw(s, 5));
  EXPECT_TRUE(s.HasStyle("SKANWORD_OPR"));
  // No drawing after the styles: their sample texts are the only texts.
  for (const auto& l : s.Log())
    if (l.rfind("CreateArtisticText", 0) == 0) {
      EXPECT_EQ(l, "CreateArtisticText(\"1\", 10000, 10000)");
    }
}

// The picture's height in cells and the topmost row the drawing reaches.
TEST(LineSkanwordPictures, MetafileHasARowForTheDefinitionsAboveAndTheCodeTable) {
  auto c = Strip();
  TMetafile strip;
  c->Shablon->DrawToMetafile(strip);
  TMetafile mf;
  c->DrawToMetafile(mf, 0);
  EXPECT_EQ(mf.Height(), c->Shablon->GetDrawHeight() + 100);
  EXPECT_EQ(mf.Width(), c->Shablon->GetDrawWidth());
  EXPECT_LT(mf.Bounds().top, 100) << "the definitions above the line";
  // Without definitions only the line is drawn, one row below the page's top.
  c->OprText.NoPaint = true;
  c->DrawToMetafile(mf, 0);
  EXPECT_GE(mf.Bounds().top, 100 - c->Shablon->PenWidth);
  EXPECT_LE(mf.Bounds().bottom, 200 + c->Shablon->PenWidth);
  c->OprText.NoPaint = false;
  // Codes: 6 letters on a line of 6 codes; the page has room for one line more.
  c->DrawToMetafile(mf, 2);
  EXPECT_EQ(c->LetterCodes.Count(), 6);
  EXPECT_EQ(mf.Height(), c->Shablon->GetDrawHeight() + 100 + ((6 / 6 + 1) * 2 + 1) * 100);
  FakeFontMetrics fake;
  TComExport list;
  c->BuildGridExport(list, 2);
  c->BuildKeywordExport(list);
  // Rows 0 and 1 of the strip, one gap row, then the table (before the page moves down one row).
  const Lines codes = Only(CommandLines(list), "Text");
  ASSERT_EQ(codes.size(), 12u);
  EXPECT_EQ(codes[6].substr(0, codes[6].find(' ', 5)), "Text 3500,-303500");
  EXPECT_EQ(codes[11].substr(0, codes[11].find(' ', 5)), "Text 503500,-303500");
}

TEST(LineSkanwordPictures, LettersAndBlocksFollowTheStripsFirstUsedColumn) {
  // Column 0 holds no letter cell: the template draws the strip from column 1 at the page's edge.
  std::unique_ptr<TCrossword> c;
  ASSERT_TRUE(CreateCrossword(4, false, c));
  c->SetWidth(4);
  c->SetHeight(2);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) c->Shablon->SetLetterCell(x, y, x > 0);
  c->FreeForm = true;
  AddWords(*c->Dictionary, {U8("кот")});
  ASSERT_EQ(Place(*c, 1, 0, "66", "кот"), kPlaceOk);
  c->Words.SetOpr(0, U8("Зверь"));
  c->Words.SetHasOpr(0, true);
  const Lines lines = Built(*c, 0, true);
  EXPECT_EQ(Only(lines, "Cell ")[0].substr(0, 9), "Cell 0,0 ");
  EXPECT_EQ(Only(lines, "Text")[0].substr(0, 16), "Text 7000,-7000 ");
  EXPECT_EQ(Only(lines, "Block"), (Lines{"Block 0,100000 3x1"}));
}

TEST(LineSkanwordPictures, TwinsReadBackAndReviewPictures) {
  auto c = Strip();
  c->HintLetters.Add(U8("о"));
  for (int type = 0; type <= 6; ++type) ExpectTwinsOfType(*c, type);
  const std::string svg = EmfReadBack(*c, "line-skanword");
  if (!svg.empty()) {
    for (const char* s : {"К", "Ь", "Гостиница"}) EXPECT_NE(svg.find(s), std::string::npos) << s;
  }
  SaveReviewPictures(*c, "line-skanword", 480, 140);
}

}  // namespace
