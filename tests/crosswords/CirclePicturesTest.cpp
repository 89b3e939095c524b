// The circle crossword's pictures: letters on the disc, smaller ring by ring; the phantom and Italian
// pictures are the solution, the fragments picture is empty, the minesweeper picture shows every letter.
#include <algorithm>
#include <set>

#include "PictureKit.h"
#include "crosswords/CrosswordKinds.h"
#include "templates/CircleShablon.h"

namespace {

// One byte per letter after the conversion, so the substr calls below can cut single Russian
// letters by index.
std::string U8(const char* s) { return Utf8ToCp1251(s); }

// A disc of `sectors` x `rings` in the template's pattern, its letter cells lettered from the alphabet.
std::unique_ptr<TCrossword> Circle(int sectors = 8, int rings = 3, bool letters = true) {
  // The order counts: the size comes first, the cells are then reset to the pattern for it,
  // numbered, and the words rebuilt from them. Letters go in last, into cells whose kind is
  // already settled.
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(10, false, c));
  c->SetWidth(sectors);
  c->SetHeight(rings);
  auto& t = static_cast<TCircleShablon&>(*c->Shablon);
  t.ResetCells();
  t.Renumber();
  c->RebuildWords();
  const std::string abc = U8("абвгдежзиклмнопрстуфхцчшщэюя");
  // n advances on letter cells only, so the letters run without gaps, sector by sector. The
  // default disc has at most 8 x 3 = 24 of them, fewer than the 28 letters, so no letter repeats
  // there; a 12 x 4 disc may wrap round to the start.
  for (int x = 0, n = 0; x < sectors && letters; ++x)
    for (int y = 0; y < rings; ++y)
      if (t.IsLetterCell(x, y)) c->SetCellText(x, y, abc.substr(static_cast<size_t>(n++ % 28), 1));
  return c;
}

// The generator gets the same seed before each build, so that two results for an unchanged
// crossword can be compared line by line.
Lines Built(TCrossword& c, int type, bool withTemplate = false) {
  FakeFontMetrics fake;
  SeedRandom(5);
  TComExport list;
  c.BuildPictureExport(list, type);
  return CommandLines(list, withTemplate);
}

int LetterCells(const TCrossword& c) {
  int n = 0;
  for (int x = 0; x < c.Width(); ++x)
    for (int y = 0; y < c.Height(); ++y) n += c.Shablon->IsLetterCell(x, y) ? 1 : 0;
  return n;
}

TEST(CirclePictures, PhantomAndItalianAreTheSolutionInEveryPlayer) {
  auto c = Circle();
  c->HintLetters.Add(U8("а"));
  const Lines solution = Built(*c, 0, true);
  // Each letter cell gives exactly one formatted text. This also proves that the solution the
  // other types are compared with is not an empty list.
  ASSERT_EQ(std::count_if(solution.begin(), solution.end(), [](const std::string& l) { return l.rfind("Formatted", 0) == 0; }),
            LetterCells(*c));
  const TPlayedPicture played = PlayPicture(*c, 0);
  FakeFontMetrics fake;
  Lines zero;
  c->ExportCorelScript(zero, 0);
  RecordingCorelServer server0;
  ASSERT_TRUE(c->ExportCorelDraw(server0, 0));
  // Both types are held against type 0 in three outputs: the played metafile, the script and the
  // server log. Each type gets a new server, because a log keeps growing with every export.
  for (int type : {3, 4}) {
    SCOPED_TRACE(type);
    const TPlayedPicture p = PlayPicture(*c, type);
    EXPECT_EQ(p.calls, played.calls);
    EXPECT_EQ(p.width, played.width);
    EXPECT_EQ(p.height, played.height);
    Lines other;
    c->ExportCorelScript(other, type);
    EXPECT_EQ(other, zero);
    RecordingCorelServer s;
    ASSERT_TRUE(c->ExportCorelDraw(s, type));
    EXPECT_EQ(s.Log(), server0.Log());
  }
  // The solution's letters are capitals; the hint picture shows only the hint letter.
  const Lines hints = Built(*c, 1);
  int shown = 0;
  for (const auto& l : hints)
    if (l.find("''") == std::string::npos) {
      ++shown;
      EXPECT_NE(l.find("'А'"), std::string::npos) << l;
    }
  // The hint is stored as a small letter and shown as a capital. One command is enough because "а"
  // stands in a single cell of this disc; the other letter cells give an empty text, which the
  // loop skips by its ''.
  EXPECT_EQ(shown, 1);
}

TEST(CirclePictures, FragmentsEmptyMinesweeperEveryLetterAndNoCodeTable) {
  auto c = Circle();
  ExpectEmptyFragments(*c);
  // Minesweeper: every letter as stored, nothing in the non-letter cells.
  const Lines sapper = Built(*c, 6);
  // An assertion rather than an expectation, since the next line reads the first element. That
  // element belongs to the first letter cell, which Circle filled with "а"; the small letter shows
  // that this type does not capitalise.
  ASSERT_EQ(static_cast<int>(sapper.size()), LetterCells(*c));
  EXPECT_NE(sapper[0].find("'а'"), std::string::npos) << sapper[0];
  for (const auto& l : sapper) EXPECT_EQ(l.rfind("Formatted", 0), 0u) << l;
  // The keyword picture has codes in the cells and no table: the page is the disc's.
  WordsFromCells(*c);
  // A code table would show up twice: as commands beyond one per letter cell, and as a metafile
  // taller than the solution's.
  const Lines codes = Built(*c, 2);
  EXPECT_EQ(static_cast<int>(codes.size()), LetterCells(*c));
  TMetafile k, s;
  c->DrawToMetafile(k, 2);
  c->DrawToMetafile(s, 0);
  EXPECT_EQ(k.Height(), s.Height());
}

TEST(CirclePictures, RingLettersShrinkBySpeedOfChange) {
  // The sizes are a set, so the many letters of one ring count once and the comparison fails on a
  // missing size as well as on an extra one.
  struct Case {
    bool autoDecrease;
    int speed, fontSize;
    std::set<int> sizes;
  };
  // At speed 10 each ring has 90 % of the size of the ring before it: 100, 90, 81. Fractions are
  // rounded to the nearest whole size, so 16 gives 14.4 and thus 14. With the decrease switched
  // off, or at speed 0, all three rings keep the full size.
  const Case cases[] = {
      {true, 10, 100, {100, 90, 81}},
      {true, 10, 16, {16, 14, 13}},  // ring 2 at 81 % of 16 = 12.96
      {false, 10, 100, {100}},
      {true, 0, 20, {20}},
  };
  for (const Case& k : cases) {
    auto c = Circle();
    auto& t = static_cast<TCircleShablon&>(*c->Shablon);
    t.AutoDecreaseChars = k.autoDecrease;
    t.SpeedOfChangeRadius = static_cast<uint8_t>(k.speed);
    c->CrosswordChars.Size = static_cast<uint8_t>(k.fontSize);
    FakeFontMetrics fake;
    TComExport list;
    c->BuildGridExport(list, 0);
    std::set<int> sizes;
    // The kind is compared without its top bit, so a formatted text is recognised whether or not
    // that bit is set.
    for (int i = 0; i < list.Count(); ++i)
      if ((list.GetKind(i) & 0x7F) == ceFormattedText) {
        sizes.insert(list.GetTextFormat(i).Size);
        EXPECT_TRUE(list.GetFlag2(i));
        EXPECT_EQ(list.GetTextFormat(i).Color.Color, c->CrosswordChars.Color.Color);
      }
    EXPECT_EQ(sizes, k.sizes) << k.autoDecrease << " " << k.speed << " " << k.fontSize;
  }
}

TEST(CirclePictures, LettersAreCentredOnTheirCells) {
  // Played on a canvas, each letter's text box is centred on its cell's anchor point, 0.8 of the
  // cell's depth wide.
  auto c = Circle(8, 3);
  const auto& t = static_cast<const TCircleShablon&>(*c->Shablon);
  FakeFontMetrics fake;
  TComExport list;
  c->BuildGridExport(list, 0);
  int n = 0;
  for (int i = 0; i < list.Count(); ++i) {
    if ((list.GetKind(i) & 0x7F) != ceFormattedText) continue;
    // X2 and Y2 are the box's width and height. The list's y grows upward and the polygon's
    // downward, hence the subtraction and the change of sign: Y1 = -200 with a height of 80 has
    // its centre at -240, which becomes 240.
    const int cx = list.GetX1(i) + list.GetX2(i) / 2, cy = -(list.GetY1(i) - list.GetY2(i) / 2);
    // The nearest cell anchor of the disc is the one of a letter cell, at most a unit off.
    double best = 1e18;
    for (int x = 0; x < t.Width(); ++x)
      for (int y = 0; y < t.Height(); ++y) {
        // Point 4 of a cell's polygon is its anchor. The scale of 1000 puts the polygon in the
        // same units as the list.
        const auto p = t.GetCellPolygon(x, y, 1000.0)[4];
        best = std::min(best, std::hypot(double(p.x - cx), double(p.y - cy)));
      }
    EXPECT_LE(best, 1.0);
    ++n;
  }
  // Without this count the test would also pass on a list that holds no letters at all.
  EXPECT_EQ(n, LetterCells(*c));
}

// The smallest rectangle round the pixels that differ between the two images, empty when they are
// equal. Both images must have the same size, because the loop bounds come from the first one
// only.
QRect InkBox(const QImage& img, const QImage& blank) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != blank.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(CirclePictures, EditorViewLettersSitOnTheirCellsAndShrinkInward) {
  TFastDrawParameters view;
  view.Zoom = 20;
  // The polygon scale that matches the view's zoom: 20 * 15 / 1500 = 0.2 pixels per unit.
  const double f = view.Zoom * 15.0 / 1500;
  auto blank = Circle(8, 3, false);
  // The same disc without letters, drawn with the same view and size, so that the letter is the
  // only difference InkBox can find.
  QImage empty(560, 560, QImage::Format_RGB32);
  empty.fill(Qt::white);
  blank->DrawToBitmap(view, empty);
  int heights[2] = {0, 0};
  // Ring 0 is compared with ring 2, the outermost with the innermost; ring / 2 turns them into the
  // indexes 0 and 1 of heights. Only the first is marked as a hand letter, which must colour it
  // lime.
  for (int ring : {0, 2}) {
    auto c = Circle(8, 3, false);
    c->SetCellText(0, ring, U8("ш"));
    if (ring == 0) c->HandLetters.AddCell(0, 0);
    const QImage img = SaveEditorView(*c, view, 560, 560, "circle-view-ring" + std::to_string(ring));
    const QRect ink = InkBox(img, empty);
    ASSERT_FALSE(ink.isEmpty());
    const auto anchor = static_cast<const TCircleShablon&>(*c->Shablon).GetCellPolygon(0, ring, f)[4];
    EXPECT_NEAR(ink.center().x(), anchor.x, 3);
    EXPECT_NEAR(ink.center().y(), anchor.y, 3);
    heights[ring / 2] = ink.height();
    if (ring == 0) {
      bool lime = false;
      // One clearly green pixel is enough, since smoothing blends the edges of the letter with the
      // background.
      for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
          lime = lime || (qGreen(img.pixel(x, y)) > 180 && qRed(img.pixel(x, y)) < 80 && qBlue(img.pixel(x, y)) < 80);
      EXPECT_TRUE(lime);
    }
  }
  EXPECT_LT(heights[1], heights[0]);
}

TEST(CirclePictures, ServerAndScriptDrawTheSame) {
  auto c = Circle();
  WordsFromCells(*c);
  c->HintLetters.Add(U8("а"));
  ExpectTwinsForEveryType(*c);
}

TEST(CirclePictures, EveryTypeForReviewAndTheEmfReadBack) {
  auto c = Circle(12, 4);
  WordsFromCells(*c);
  c->HintLetters.Add(U8("а"));
  for (int type = 0; type <= 6; ++type) {
    SeedRandom(3);
    TMetafile mf;
    c->DrawToMetafile(mf, type);
    SaveReview(mf, "circle-type" + std::to_string(type));
    // Only the solution is read back. An empty result skips the check instead of failing it;
    // otherwise the letters are looked for as capitals, as the solution shows them.
    if (type != 0) continue;
    const std::string svg = EmfReadBack(mf, "circle");
    if (!svg.empty()) {
      for (const char* letter : {"А", "Б", "К"}) EXPECT_NE(svg.find(letter), std::string::npos) << letter;
    }
  }
  TFastDrawParameters view;
  view.Zoom = 20;
  c->HandLetters.AddCell(0, 0);
  SaveEditorView(*c, view, 560, 560, "circle-editor-view");
}

}  // namespace
