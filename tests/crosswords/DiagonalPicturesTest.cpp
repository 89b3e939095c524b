// The diagonal crossword's pictures: the code table on every second lattice column, the blank Italian
// page and the letters of the editor view in the middle of their diamonds.
#include <cmath>

#include "CrosswordFixture.h"
#include "PictureTestKit.h"
#include "crosswords/CrosswordKinds.h"

namespace {

using namespace picture_kit;
using picture_kit::EmfReadBack;

std::string U8(const char* s) { return Utf8ToCp1251(s); }

// A lattice of the width and height, every cell of even x + y a letter cell holding a letter of
// "абвгдежзик" in turn, and every diagonal run a placed word.
std::unique_ptr<TCrossword> Lattice(int w, int h) {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string r;
    for (int x = 0; x < w; ++x) r += (x + y) % 2 ? '#' : '.';
    rows.push_back(r);
  }
  auto c = MakeCrossword(17, rows);
  const std::string abc = U8("абвгдежзик");
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (c->Shablon->IsLetterCell(x, y)) c->SetCellText(x, y, abc.substr(static_cast<size_t>(n++ % 10), 1));
  WordsFromCells(*c);
  c->Shablon->ShowKeyWordTable = false;
  return c;
}

// One lattice step in list units, and a lattice point's corner.
int64_t Step(int n) { return std::llround(n * 100.0 * 1000 / std::sqrt(2.0)); }

TEST(DiagonalPictures, NineCellsWidePrintFourCodesALineFourLatticeRowsApart) {
  auto c = Lattice(9, 3);
  FakeFontMetrics fake;
  TComExport list;
  c->BuildGridExport(list, 2);
  ASSERT_EQ(c->LetterCodes.Count(), 10);
  const size_t from = static_cast<size_t>(list.Count());
  c->BuildKeywordExport(list);
  std::vector<std::pair<int64_t, int64_t>> corners;
  for (int i = static_cast<int>(from); i < list.Count(); ++i)
    if ((list.GetKind(i) & 0x7F) == ceCell && corners.size() < 100) corners.emplace_back(list.GetX1(i), list.GetY1(i));
  // Two cells a code: the code's and, one diamond box lower, the revealed letter's.
  ASSERT_EQ(corners.size(), 20u);
  const int64_t box = int64_t{c->Shablon->GetCellHeight()} * 1000;
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE(n);
    const int line = n / 4, j = n % 4;
    // Below the grid's three rows, one row on, then four rows a line.
    EXPECT_EQ(corners[2 * n].first, Step(2 * j));
    EXPECT_EQ(corners[2 * n].second, -Step(3 + 1 + 4 * line));
    EXPECT_EQ(corners[2 * n + 1].second, corners[2 * n].second - box);
  }
  // A key-word table drawn by the template moves the code table two lattice rows lower.
  c->Shablon->ShowKeyWordTable = true;
  c->Shablon->KeyWordKletka.NoPaint = false;
  TComExport moved;
  c->BuildKeywordExport(moved);
  for (int i = 0; i < moved.Count(); ++i)
    if ((moved.GetKind(i) & 0x7F) == ceCell) {
      EXPECT_EQ(moved.GetY1(i), -Step(3 + 1 + 2));
      break;
    }
  // The page grows by the lines of four codes: 10 codes, two lines and room for a third.
  c->Shablon->ShowKeyWordTable = false;
  TMetafile mf;
  c->DrawToMetafile(mf, 2);
  EXPECT_EQ(mf.Height(), c->Shablon->GetDrawHeight() + ((10 / 4 + 1) * 2 + 1) * c->Shablon->GetCellHeight());
}

TEST(DiagonalPictures, AGridOneColumnWideHoldsOneCodeALine) {
  auto c = Lattice(1, 5);
  // No diagonal runs in one column: no words, no codes of their own.
  TMetafile mf;
  c->DrawToMetafile(mf, 2);
  EXPECT_EQ(mf.Height(), c->Shablon->GetDrawHeight() + 3 * c->Shablon->GetCellHeight());
  for (int i = 0; i < 3; ++i) c->LetterCodes.Add(U8("абв").substr(static_cast<size_t>(i), 1), i + 1, 0);
  FakeFontMetrics fake;
  TComExport list;
  c->BuildKeywordExport(list);
  const Lines texts = Only(CommandLines(list), "Text");
  ASSERT_EQ(texts.size(), 3u);
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(texts[static_cast<size_t>(n)].substr(0, texts[static_cast<size_t>(n)].find(' ', 5)),
              "Text 3500," + std::to_string(-Step(5 + 1 + 4 * n) - 3500))
        << n;
}

TEST(DiagonalPictures, TheItalianPageIsBlankAndCorelOutputHasOnlyTheStyles) {
  auto c = Lattice(5, 5);
  c->HintLetters.Add(U8("а"));
  TComExport list;
  c->BuildPictureExport(list, 4);
  EXPECT_EQ(list.Count(), 0);
  TMetafile mf, base;
  c->DrawToMetafile(mf, 4);
  c->DrawToMetafile(base, 0);
  EXPECT_TRUE(mf.IsEmpty() || mf.Bounds().IsEmpty());
  EXPECT_EQ(mf.Width(), base.Width() + c->Shablon->GetCellWidth());
  EXPECT_EQ(mf.Height(), base.Height() + c->Shablon->GetCellHeight());
  Lines styles, script;
  c->WriteCorelScriptStyles(styles);
  c->ExportCorelScript(script, 4);
  EXPECT_EQ(script, styles);
  RecordingCorelServer s, only;
  ASSERT_TRUE(c->ExportCorelDraw(s, 4));
  c->DefineCorelStyles(only);
  EXPECT_EQ(s.Log(), only.Log());
}

TEST(DiagonalPictures, PhantomAndMinesweeperKeepToTheDiamonds) {
  auto c = Lattice(5, 3);
  // Phantom: both letters of a diamond in one box in its middle, no dividing line through the box's
  // corners (they belong to the neighbouring diamonds).
  const Lines phantom = Built(*c, 3);
  EXPECT_TRUE(Only(phantom, "Line").empty());
  const Lines texts = Only(phantom, "Text");
  ASSERT_EQ(texts.size(), 8u);
  for (const auto& t : texts) EXPECT_EQ(Utf8ToCp1251(t.substr(t.find('\'') + 1, t.size() - t.find('\'') - 2)).size(), 2u) << t;
  // Minesweeper: texts only in the non-letter diamonds, none in the lattice's gaps.
  c->Shablon->SetLetterCell(2, 2, false);
  c->Shablon->Renumber();
  const Lines sapper = Only(Built(*c, 6), "Styled");
  ASSERT_EQ(sapper.size(), 1u);
  EXPECT_EQ(sapper[0].substr(0, sapper[0].find(' ', 8)), "Styled " + std::to_string(Step(2) + 7000) + "," +
                                                            std::to_string(-Step(2) - 7000));
}

// The box of what the letters add to the view, against the same view without letters.
QRect Ink(const QImage& img, const QImage& blank) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y), b = blank.pixel(x, y);
      if (std::abs(qRed(p) - qRed(b)) + std::abs(qGreen(p) - qGreen(b)) + std::abs(qBlue(p) - qBlue(b)) > 150)
        box |= QRect(x, y, 1, 1);
    }
  return box;
}

TEST(DiagonalPictures, EditorViewLettersSitInTheMiddleOfTheirDiamonds) {
  struct Case {
    const char* what;
    int firstCol, zoom, x, y;
    QPoint centre;
  };
  // A diamond of cell (x, y) spans two lattice steps (48 pixels at 100 %) from (x - first column) steps.
  const Case cases[] = {
      {"a cell of row 0", 0, 100, 2, 0, {144, 48}},
      {"a cell of row 1", 0, 100, 3, 1, {192, 96}},
      {"scrolled by a column", 1, 100, 2, 0, {96, 48}},
      {"half size", 0, 50, 2, 2, {72, 72}},
      {"the diamond cut by the view's left edge", 1, 100, 0, 0, {0, 48}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto c = Lattice(5, 5);
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y)
        if ((x != k.x || y != k.y) && c->Shablon->IsLetterCell(x, y)) c->SetCellBlank(x, y);
    c->HandLetters.AddCell(k.x, k.y);
    auto empty = Lattice(5, 5);
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y)
        if (empty->Shablon->IsLetterCell(x, y)) empty->SetCellBlank(x, y);
    TFastDrawParameters view;
    view.FirstCol = k.firstCol;
    view.Zoom = k.zoom;
    QImage img(300, 300, QImage::Format_RGB32), blank(300, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    blank.fill(Qt::white);
    c->DrawToBitmap(view, img);
    empty->DrawToBitmap(view, blank);
    const QRect ink = Ink(img, blank);
    ASSERT_FALSE(ink.isEmpty());
    const int size = k.zoom * 48 / 100;
    if (k.centre.x() == 0) {
      // Only the right half of the letter shows.
      EXPECT_LE(ink.left(), 1);
      EXPECT_LT(ink.right(), size / 3);
    } else {
      EXPECT_LE(std::abs(ink.center().x() - k.centre.x()), size / 8 + 1) << ink.center().x();
    }
    EXPECT_LE(std::abs(ink.center().y() - k.centre.y()), size / 6 + 1) << ink.center().y();
    // Set by hand: lime.
    bool lime = false;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
      for (int x = ink.left(); x <= ink.right(); ++x) {
        const QRgb p = img.pixel(x, y);
        lime = lime || (qGreen(p) > 200 && qRed(p) < 80 && qBlue(p) < 80);
      }
    EXPECT_TRUE(lime);
  }
}

TEST(DiagonalPictures, TwinsReadBackAndReviewPictures) {
  auto c = Lattice(9, 5);
  c->HintLetters.Add(U8("а"));
  c->LetterCodes.Clear();
  for (int type = 0; type <= 6; ++type) ExpectTwinsOfType(*c, type);
  const std::string svg = EmfReadBack(*c, "diagonal");
  if (!svg.empty()) {
    for (const char* s : {"А", "Б", "К"}) EXPECT_NE(svg.find(s), std::string::npos) << s;
  }
  SaveReviewPictures(*c, "diagonal", 520, 300);
}

}  // namespace
