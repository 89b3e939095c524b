// The honeycombs' pictures: definitions in the clue cells, pictures of empty cells, the six-neighbour
// kind's code table and editor view, the eight-neighbour kind's fragments.
#include <set>

#include "PictureKit.h"
#include "crosswords/CrosswordKinds.h"
#include "platform/Picture.h"
#include "templates/GraphCollection.h"
#include "templates/HoneyShablon.h"

namespace {

std::string U8(const char* s) { return Utf8ToCp1251(s); }

// A honeycomb of `width` x 3 (kind 8 hexagons, kind 9 squares): clue cells with arrows west at the
// given columns of row 1, every other cell a letter "ж".
std::unique_ptr<TCrossword> Honey(int kind, int width, std::vector<int> clueColumns, bool letters = true) {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(kind, false, c));
  c->SetWidth(width);
  c->SetHeight(3);
  auto& s = static_cast<TBaseHoneyShablon&>(*c->Shablon);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < 3; ++y) s.SetLetterCell(x, y, true);
  for (int x : clueColumns) {
    s.SetLetterCell(x, 1, false);
    s.SetStrelkaCell(x, 1, kind == 8 ? 0 : 4);
  }
  s.Renumber();
  c->RebuildWords();
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < 3; ++y)
      if (letters && s.IsLetterCell(x, y)) c->SetCellText(x, y, U8("ж"));
  return c;
}

int ClueRecord(const TCrossword& c, int x, int y) {
  TShablonWords e;
  c.Shablon->GetWordsAt(x, y, e);
  return e.Count() ? c.Words.FindEntry(WordEntryX(e[0]), WordEntryY(e[0]), WordEntryStepsView(e[0])) : -1;
}

void Define(TCrossword& c, int i, const std::string& opr) {
  c.Words.SetOpr(i, opr);
  c.Words.SetHasOpr(i, true);
}

Lines Built(TCrossword& c, int type) {
  FakeFontMetrics fake;
  TComExport list;
  c.BuildPictureExport(list, type);
  return CommandLines(list);
}

Lines Only(const Lines& lines, const std::string& kind) {
  Lines out;
  for (const auto& l : lines)
    if (l.rfind(kind, 0) == 0) out.push_back(l);
  return out;
}

TEST(HoneyPictures, ClueCellsShowTheDefinitionOrTheCellsNumber) {
  // Clue cells (1, 1) and (3, 1); the second one's number is 7, not its place in the word order.
  auto c = Honey(8, 5, {1, 3});
  const int a = ClueRecord(*c, 1, 1), b = ClueRecord(*c, 3, 1);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  Define(*c, a, "alpha");
  Define(*c, b, "beta");
  c->Shablon->SetNumber(3, 1, 7);
  // Hexagons: a cell is 173 wide (100 x sqrt 3), odd rows half a cell right; margin = pen width 7.
  struct Case {
    int show;
    Lines want;
  };
  const Case cases[] = {
      {0, {"Styled 266808,-207000 159000x86000 SKANWORD_OPR c=1 'alpha'",
           "Styled 613218,-207000 159000x86000 SKANWORD_OPR c=1 'beta'"}},
      {1, {"Styled 266808,-207000 159000x86000 SKANWORD_OPR c=1 '1'",
           "Styled 613218,-207000 159000x86000 SKANWORD_OPR c=1 '7'"}},
      {2, {"Styled 266808,-207000 159000x86000 SKANWORD_OPR c=1 '1. alpha'",
           "Styled 613218,-207000 159000x86000 SKANWORD_OPR c=1 '7. beta'"}},
  };
  for (const Case& k : cases) {
    c->OprText.OprShowType = k.show;
    EXPECT_EQ(Only(Built(*c, 0), "Styled"), k.want) << k.show;
  }
  // The attached format is the clue format at the template's scale, as for scanwords.
  FakeFontMetrics fake;
  TComExport list;
  c->BuildGridExport(list, 0);
  for (int i = 0; i < list.Count(); ++i)
    if ((list.GetKind(i) & 0x7F) == ceStyledText) {
      EXPECT_EQ(list.GetTextFormat(i).Size, c->OprFormat.Size);
    }
  // A picture definition is drawn into the clue box; NO_PAINT leaves only the template and the letters.
  Define(*c, a, "&Ipic.bmp");
  c->OprText.OprShowType = 0;
  EXPECT_EQ(Only(Built(*c, 0), "Picture"), (Lines{"Picture 266808,-207000 159000x86000  c=1 'pic.bmp'"}));
  c->OprText.NoPaint = true;
  EXPECT_TRUE(Only(Built(*c, 0), "Styled").empty());
  EXPECT_TRUE(Only(Built(*c, 0), "Picture").empty());
}

TEST(HoneyPictures, EmptyCluePictureIsTheListsFirstUsableEntryAndSurvivesACrgRoundTrip) {
  TestFolder dir;
  const std::string first = dir.File("first.bmp");
  ASSERT_TRUE(TPicture::Blank(PictureKind::Bitmap, 20, 10).SaveToFile(ToFsPath(first)));
  // Cell (3, 1) is a drawn non-letter cell without an arrow; (1, 1) and (5, 1) are clue cells.
  auto c = Honey(8, 7, {1, 3, 5});
  static_cast<TBaseHoneyShablon&>(*c->Shablon).SetStrelkaCell(3, 1, kNoHoneyStrelka);
  c->Shablon->NotCharKletka.ShowOutside = true;
  c->RebuildWords();
  const std::string at = "Picture 613218,-207000 159000x86000  c=1 ";
  struct Case {
    bool on;
    std::string list;
    Lines want;
  };
  const Case cases[] = {
      {true, first + "|" + dir.File("second.bmp"), {at + "'" + Cp1251ToUtf8(first) + "'"}},
      {true, " " + first + " ", {at + "'" + Cp1251ToUtf8(first) + "'"}},
      {true, dir.File("missing.bmp") + "|" + first, {}},
      {true, "", {}},
      {false, first, {}},
  };
  for (const Case& k : cases) {
    c->OprText.EmptyOpr = k.on;
    c->OprText.EmptyOprFileName = k.list;
    EXPECT_EQ(Only(Built(*c, 0), "Picture"), k.want) << k.list;
  }
  // Saved with its pictures, the list names the embedded picture; it is drawn from the crossword file
  // after the file on disk is gone.
  c->OprText.EmptyOpr = true;
  c->OprText.EmptyOprFileName = first + "|" + dir.File("second.bmp");
  c->FileName = dir.File("h.crg");
  ASSERT_TRUE(c->Save(true));
  std::filesystem::remove(ToFsPath(first));
  auto d = Honey(8, 1, {});
  d->FileName = c->FileName;
  TakeMessages();
  ASSERT_TRUE(d->Load(false, true));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(d->OprText.EmptyOprFileName.substr(0, 5), "pict|");
  d->Shablon->NotCharKletka.ShowOutside = true;  // a style setting: not in the crossword file
  EXPECT_EQ(Only(Built(*d, 0), "Picture"), (Lines{at + "'pict'"}));
  TMetafile mf;
  d->DrawToMetafile(mf, 0);
  SaveReview(mf, "honey-empty-clue");
  const TGraphCollection& p = *d->Shablon->Pictures;
  ASSERT_GE(p.IndexOfName("pict"), 0);
}

TEST(HoneyPictures, FragmentsEmptyForHexagonsAndWithDefinitionsForSquares) {
  auto hex = Honey(8, 5, {1, 3});
  Define(*hex, ClueRecord(*hex, 1, 1), "alpha");
  ExpectEmptyFragments(*hex);
  auto sq = Honey(9, 5, {1, 3});
  Define(*sq, ClueRecord(*sq, 1, 1), "alpha");
  Define(*sq, ClueRecord(*sq, 3, 1), "beta");
  sq->Shablon->FragmentWidth = 2;
  sq->Shablon->FragmentHeight = 3;
  // Fragments in their own order: columns 0-1, 2-3, 4; one blank column between them.
  TCoord order(5, 3);
  for (int x : {0, 2, 4}) order.AddCell(x, 0);
  FakeFontMetrics fake;
  TComExport list;
  sq->BuildFragmentsExport(list, order);
  EXPECT_EQ(Only(CommandLines(list), "Styled"), (Lines{"Styled 107000,-107000 86000x86000 SKANWORD_OPR c=1 'alpha'",
                                                        "Styled 407000,-107000 86000x86000 SKANWORD_OPR c=1 'beta'"}));
  // The letters are there too, beside the clues.
  EXPECT_EQ(Only(CommandLines(list), "Text").size(), 13u);
}

TEST(HoneyPictures, CodeTableThreeRowsALineAndAPageThatHoldsIt) {
  // Two ring words over eleven different letters; the sixth code is revealed.
  auto c = Honey(8, 5, {1, 3}, false);
  const std::string abc = "abcdefghijklm";
  for (int x = 0, n = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y)
      if (c->Shablon->IsLetterCell(x, y)) c->SetCellText(x, y, abc.substr(static_cast<size_t>(n++), 1));
  WordsFromCells(*c);
  TCharsCount letters;
  c->CountLetters(letters);
  ASSERT_EQ(letters.Count(), 11);
  for (int n = 0; n < letters.Count(); ++n) c->LetterCodes.Add(letters.GetKey(n), n + 1, n == 5);
  FakeFontMetrics fake;
  TComExport list;
  c->BuildKeywordExport(list);
  const Lines texts = Only(CommandLines(list), "Text");
  ASSERT_EQ(texts.size(), 12u);
  // Line 0 at row 4 (one row below the grid's three), line 1 at row 7 (odd: half a cell right), three
  // rows apart; the revealed letter two hexagon heights below its code.
  EXPECT_EQ(texts[0], "Text 7000,-657000 166000x93000 CROSSWORD_CHARS c=1 '1'");
  EXPECT_EQ(texts[5], "Text 93603,-1107000 166000x93000 CROSSWORD_CHARS c=1 '6'");
  EXPECT_EQ(texts[6], "Text 93603,-1307000 166000x93000 CROSSWORD_CHARS c=1 '" +
                          Cp1251ToUtf8(c->Dictionary->ToUpperText(letters.GetKey(5))) + "'");
  EXPECT_EQ(texts[11], "Text 7000,-1557000 166000x93000 CROSSWORD_CHARS c=1 '11'");
  // Two cells a code.
  EXPECT_EQ(Only(CommandLines(list, true), "Cell").size(), 22u);
  // The page reaches below the last letter hexagon (corner 1750 down, 150 tall).
  TMetafile mf;
  c->DrawToMetafile(mf, 2);
  EXPECT_GE(mf.Height(), 1900);
  EXPECT_LE(mf.Height(), 1900 + 20);
  // Under a drawn key-word table the codes start a whole line (three rows) lower: row 7, not row 4.
  c->Shablon->KeyWordAllowed = true;
  c->Shablon->ShowKeyWordTable = true;
  c->Shablon->KeyWordKletka.NoPaint = false;
  TComExport below;
  c->BuildKeywordExport(below);
  const Lines moved = Only(CommandLines(below), "Text");
  ASSERT_EQ(moved.size(), 12u);
  EXPECT_EQ(moved[0], "Text 93603,-1107000 166000x93000 CROSSWORD_CHARS c=1 '1'");
  EXPECT_EQ(moved[11], "Text 93603,-2007000 166000x93000 CROSSWORD_CHARS c=1 '11'");
}

// Where the ink of a view lies: the box of pixels that differ from the empty view.
QRect InkBox(const QImage& img, const QImage& blank, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (img.pixel(x, y) != blank.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(HoneyPictures, EditorViewShiftsOddRowsByHalfACell) {
  auto c = Honey(8, 3, {}, false);
  auto blank = Honey(8, 3, {}, false);
  c->SetCellText(0, 0, U8("ж"));
  c->SetCellText(0, 1, U8("ж"));
  c->HandLetters.AddCell(0, 1);
  TFastDrawParameters view;
  view.Zoom = 30;
  const QImage img = SaveEditorView(*c, view, 200, 150, "honey-editor-view");
  QImage empty(200, 150, QImage::Format_RGB32);
  empty.fill(Qt::white);
  blank->DrawToBitmap(view, empty);
  // Row 0's square part is 15 .. 45 high, row 1's 60 .. 90; cells 52 wide.
  const QRect even = InkBox(img, empty, QRect(0, 15, 120, 30)), odd = InkBox(img, empty, QRect(0, 60, 120, 30));
  ASSERT_FALSE(even.isEmpty());
  ASSERT_FALSE(odd.isEmpty());
  EXPECT_NEAR(odd.center().x() - even.center().x(), 26, 2);
  EXPECT_NEAR(even.center().x(), 26, 3);
  // Blue letters, the hand-set one lime.
  bool blue = false, lime = false;
  for (int y = even.top(); y <= even.bottom(); ++y)
    for (int x = even.left(); x <= even.right(); ++x)
      blue = blue || (qBlue(img.pixel(x, y)) > 180 && qRed(img.pixel(x, y)) < 80 && qGreen(img.pixel(x, y)) < 80);
  for (int y = odd.top(); y <= odd.bottom(); ++y)
    for (int x = odd.left(); x <= odd.right(); ++x)
      lime = lime || (qGreen(img.pixel(x, y)) > 180 && qRed(img.pixel(x, y)) < 80 && qBlue(img.pixel(x, y)) < 80);
  EXPECT_TRUE(blue);
  EXPECT_TRUE(lime);
}

// A honeycomb of each kind with definitions, for the players and the review pictures.
std::unique_ptr<TCrossword> Defined(int kind) {
  auto c = Honey(kind, 7, {1, 3, 5});
  const std::string abc = U8("абвгдежзиклмнопрстуф");
  for (int x = 0, n = 0; x < 7; ++x)
    for (int y = 0; y < 3; ++y)
      if (c->Shablon->IsLetterCell(x, y)) c->SetCellText(x, y, abc.substr(static_cast<size_t>(n++ % 20), 1));
  WordsFromCells(*c);
  for (int x : {1, 3, 5}) Define(*c, ClueRecord(*c, x, 1), U8("Столица Франции, \"город\" на Сене"));
  c->OprText.EmptyOpr = true;
  c->OprText.EmptyOprFileName = "e0.bmp|e1.bmp";
  c->LetterCodes.Add(c->GetLetter(0, 1), 1, 1);
  c->HintLetters.Add(c->GetLetter(0, 0));
  return c;
}

// The honeycomb's server also unselects its scratch rectangle and ends its styles with a letter text.
Lines WithoutHoneyServerStyles(const Lines& server) {
  Lines out = server;
  const auto clue = std::find(out.begin(), out.end(), ".SaveStyleProp \"SKANWORD_OPR\", -1, -1, 7");
  EXPECT_NE(clue, out.end());
  if (clue == out.end() || out.end() - clue < 5) return out;
  EXPECT_EQ(*(clue + 3), ".ApplyStyle \"CROSSWORD_CHARS\"");
  out.erase(clue + 2, clue + 5);
  const auto chars = std::find(out.begin(), out.end(), ".SaveStyleProp \"CROSSWORD_CHARS\", -1, -1, 7");
  const auto unselect = std::find(chars, out.end(), ".UnSelectAll");
  EXPECT_NE(unselect, out.end());
  if (unselect != out.end()) out.erase(unselect);
  return out;
}

TEST(HoneyPictures, ServerAndScriptDrawTheSame) {
  for (int kind : {8, 9}) {
    SCOPED_TRACE(kind);
    auto c = Defined(kind);
    ExpectTwinsForEveryType(*c, WithoutHoneyServerStyles);
  }
}

TEST(HoneyPictures, EveryTypeForReviewAndTheEmfReadBack) {
  for (int kind : {8, 9}) {
    auto c = Defined(kind);
    const std::string name = kind == 8 ? "honey6" : "honey8";
    for (int type = 0; type <= 6; ++type) {
      SeedRandom(3);
      TMetafile mf;
      c->DrawToMetafile(mf, type);
      SaveReview(mf, name + "-type" + std::to_string(type));
      if (type != 0) continue;
      const std::string svg = EmfReadBack(mf, name);
      if (svg.empty()) continue;
      for (const std::string& text : {Cp1251ToUtf8(c->Dictionary->ToUpperText(c->GetLetter(0, 0))), std::string("Столица")})
        EXPECT_NE(svg.find(text), std::string::npos) << name << " " << text;
    }
    TFastDrawParameters view;
    view.Zoom = 33;
    view.Detailed = true;
    c->HandLetters.AddCell(0, 0);
    SaveEditorView(*c, view, 420, 200, name + "-editor-view");
  }
}

}  // namespace

namespace {

// Letters and clues stand in the cells the template draws, also when the grid's first row and
// column are unused (the drawing starts at the used part).
TEST(HoneyPictures, LettersAndCluesLineUpWithTheCellsOfAShiftedGrid) {
  // top 3 with a notch: the first column's letters are all in rows that move right.
  for (int kind : {8, 9}) {
    for (int top : {1, 2, 3}) {
      const bool notch = top == 3;
      SCOPED_TRACE(std::to_string(kind) + " top " + std::to_string(top));
      std::unique_ptr<TCrossword> c;
      ASSERT_TRUE(CreateCrossword(kind, false, c));
      c->SetWidth(7);
      c->SetHeight(3 + top);
      auto& s = static_cast<TBaseHoneyShablon&>(*c->Shablon);
      for (int x = 1; x < 6; ++x)
        for (int y = top; y < top + 3; ++y) s.SetLetterCell(x, y, true);
      s.SetLetterCell(3, top + 1, false);
      if (notch) s.SetLetterCell(1, top + 1, false);
      s.SetStrelkaCell(3, top + 1, kind == 8 ? 0 : 4);
      s.NotCharKletka.ShowOutside = true;
      s.Renumber();
      c->RebuildWords();
      ASSERT_EQ(c->Words.Count(), 1);
      Define(*c, 0, "clue");
      for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 3 + top; ++y)
          if (s.IsLetterCell(x, y)) c->SetCellText(x, y, "a");
      FakeFontMetrics fake;
      TComExport list;
      c->BuildGridExport(list, 0);
      std::set<std::pair<int, int>> letterCells, otherCells;
      for (int i = 0; i < list.Count(); ++i)
        if ((list.GetKind(i) & 0x7F) == ceCell)
          (list.GetParam(i) == 0 ? letterCells : otherCells).emplace(list.GetX1(i), list.GetY1(i));
      const int P = 7000;
      int letters = 0, clues = 0;
      for (int i = 0; i < list.Count(); ++i) {
        const int k = list.GetKind(i) & 0x7F;
        const std::pair<int, int> corner{list.GetX1(i) - P, list.GetY1(i) + P};
        if (k == ceText) {
          ++letters;
          EXPECT_TRUE(letterCells.count(corner)) << corner.first << "," << corner.second;
        } else if (k == ceStyledText) {
          ++clues;
          EXPECT_TRUE(otherCells.count(corner)) << corner.first << "," << corner.second;
        }
      }
      EXPECT_EQ(letters, notch ? 13 : 14);
      EXPECT_EQ(clues, 1);
    }
  }
}

}  // namespace
