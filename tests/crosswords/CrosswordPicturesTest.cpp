// The drawing-command lists of the crossword's picture types, and the canvas, metafile and bitmap
// output of them.
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>

#include "CrosswordFixture.h"
#include "PictureKit.h"
#include "platform/Bitmap.h"
#include "platform/Fonts.h"
#include "platform/Jpeg.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"
#include "platform/RecordingCanvas.h"
#include "templates/ComExport.h"
#include "templates/FastDraw.h"

namespace {

std::string U8(const char* s) { return Utf8ToCp1251(s); }

std::vector<std::string> Built(TCrossword& c, int type) {
  FakeFontMetrics fake;
  TComExport list;
  c.BuildPictureExport(list, type);
  return CommandLines(list);
}

// A 3 x 2 classic grid, top row letters "кот", bottom row a black cell, a letter, an empty cell.
std::unique_ptr<TCrossword> Small() {
  auto c = MakeClassic({"...", "#.."});
  c->SetCellText(0, 0, U8("к"));
  c->SetCellText(1, 0, U8("о"));
  c->SetCellText(2, 0, U8("т"));
  c->SetCellText(1, 1, U8("д"));
  return c;
}

TEST(CrosswordPictures, SolutionLettersAndTheirBoxes) {
  auto c = Small();
  // Columns outer: (0,0) (1,0) (1,1) (2,0); the empty cell (2,1) gives nothing.
  EXPECT_EQ(Built(*c, 0), (std::vector<std::string>{
                              "Text 7000,-7000 86000x86000 CROSSWORD_CHARS c=1 'К'",
                              "Text 107000,-7000 86000x86000 CROSSWORD_CHARS c=1 'О'",
                              "Text 107000,-107000 86000x86000 CROSSWORD_CHARS c=1 'Д'",
                              "Text 207000,-7000 86000x86000 CROSSWORD_CHARS c=1 'Т'",
                          }));
  c->CrosswordChars.FillEmpty = true;
  EXPECT_EQ(Built(*c, 0).size(), 5u);
  c->CrosswordChars.FillEmpty = false;
  c->CrosswordChars.Capitals = false;
  c->CrosswordChars.Center = false;
  c->CrosswordChars.DX = 10;
  c->CrosswordChars.DY = 20;
  EXPECT_EQ(Built(*c, 0)[0], "Text 7000,-7000 83000x73000 CROSSWORD_CHARS c=0 'к'");
  c->CrosswordChars.NoPaint = true;
  EXPECT_TRUE(Built(*c, 0).empty());
  EXPECT_TRUE(Built(*c, 2).empty());
}

TEST(CrosswordPictures, HintTypesKeepTheirEmptyTextCommands) {
  auto c = Small();
  c->HintLetters.Add(U8("о"));
  for (int type : {1, 4, 6}) {
    const auto lines = Built(*c, type);
    std::vector<std::string> texts;
    for (const auto& l : lines)
      if (l.rfind("Text", 0) == 0 && l.find("CROSSWORD_CHARS") != std::string::npos) texts.push_back(l.substr(l.find('\'')));
    if (type == 4) texts.resize(4);  // the labels follow the letters
    EXPECT_EQ(texts, (std::vector<std::string>{"''", "'О'", "''", "''"})) << type;
  }
}

TEST(CrosswordPictures, PhantomSplitsAOneLetterCellAlongTheDiagonal) {
  auto c = MakeClassic({"."});
  c->SetCellText(0, 0, U8("я"));
  const auto lines = Built(*c, 3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, lines[0].find('\'')), "Text 7000,-7000 39500x39500 CROSSWORD_CHARS c=1 ");
  EXPECT_EQ(lines[1].substr(0, lines[1].find('\'')), "Text 53500,-53500 39500x39500 CROSSWORD_CHARS c=1 ");
  EXPECT_EQ(lines[2], "Line 0,-100000 100000x0 CHAR_POLE c=0 ''");
  const std::string both = Utf8ToCp1251(lines[0].substr(lines[0].find('\'') + 1, 2) +
                                        lines[1].substr(lines[1].find('\'') + 1, 2));
  EXPECT_NE(both.find(U8("Я")), std::string::npos);
  EXPECT_NE(both[0], both[1]);
}

TEST(CrosswordPictures, CodesAndTheCodeTable) {
  auto c = Small();
  c->Words.SetWord(0, U8("кот"));
  c->Words.SetHasWord(0, true);
  c->Words.SetWord(1, U8("од"));
  c->Words.SetHasWord(1, true);
  c->LetterCodes.Add(U8("к"), 2, 1);
  c->LetterCodes.Add(U8("о"), 1, 0);
  // Codes kept; the other letters of the words numbered after them; a stand-in letter of an empty cell
  // that no word holds has none: "?".
  c->CrosswordChars.FillEmpty = true;
  c->Dictionary->Alphabet = "z";
  const auto lines = Built(*c, 2);
  EXPECT_EQ(c->LetterCodes.Count(), 4);
  std::vector<std::string> grid(lines.begin(), lines.begin() + 5);
  for (auto& l : grid) l = l.substr(l.find('\''));
  EXPECT_EQ(grid, (std::vector<std::string>{"'2'", "'1'", "'3'", "'4'", "'?'"}));
  // Sorted by code, as wide as the grid from the page's left edge; the revealed "к" has its letter
  // below its code. Row 3 = 2 grid rows + 1 gap.
  const std::vector<std::string> table(lines.begin() + 5, lines.end());
  EXPECT_EQ(table, (std::vector<std::string>{
                       "Text 3500,-303500 93000x93000 CROSSWORD_CHARS c=1 '1'",
                       "Text 103500,-303500 93000x93000 CROSSWORD_CHARS c=1 '2'",
                       "Text 103500,-403500 93000x93000 CROSSWORD_CHARS c=1 'К'",
                       "Text 203500,-303500 93000x93000 CROSSWORD_CHARS c=1 '3'",
                       "Text 3500,-503500 93000x93000 CROSSWORD_CHARS c=1 '4'",
                   }));
}

TEST(CrosswordPictures, TenCodesOnAFourWideGridFillThreeLines) {
  auto c = MakeClassic({"....", "....", "...."});
  for (int i = 0; i < 12; ++i) c->SetCellText(i % 4, i / 4, std::string(1, static_cast<char>('a' + i % 10)));
  WordsFromCells(*c);
  for (int i = 0; i < 10; ++i) c->LetterCodes.Add(std::string(1, static_cast<char>('a' + i)), i + 1, 0);
  FakeFontMetrics fake;
  TComExport list;
  c->BuildKeywordExport(list);
  std::vector<std::pair<int, int>> codes;
  for (int i = 0; i < list.Count(); ++i)
    if ((list.GetKind(i) & 0x7F) == ceText) codes.emplace_back(list.GetX1(i), list.GetY1(i));
  ASSERT_EQ(codes.size(), 10u);
  EXPECT_EQ(codes[3], std::make_pair(303500, -403500));  // line 0 at row 4, fourth column
  EXPECT_EQ(codes[4], std::make_pair(3500, -603500));    // line 1 at row 6, from the left edge
  EXPECT_EQ(codes[9], std::make_pair(103500, -803500));  // line 2: two codes
  TMetafile mf;
  TMetafile base;
  c->Shablon->DrawToMetafile(base);
  c->DrawToMetafile(mf, 2);
  EXPECT_EQ(mf.Height() - base.Height(), ((10 / 4 + 1) * 2 + 1) * 100);
}

TEST(CrosswordPictures, ItalianLabelsAreBijectiveNumerals) {
  struct Case {
    int n, alphabet;
    const char* want;
  };
  for (const Case& k : {Case{1, 1, "a"}, Case{26, 1, "z"}, Case{27, 1, "aa"}, Case{28, 1, "ab"}, Case{12, 2, "12"},
                        Case{33, 0, "я"}, Case{34, 0, "аа"}})
    EXPECT_EQ(Cp1251ToUtf8(ItalianLabel(k.n, k.alphabet)), k.want) << k.n;
}

TEST(CrosswordPictures, ItalianMarksWordEndsThenRandomCellsUntilThePoolIsEmpty) {
  auto c = MakeClassic({"#...#", "#####"});
  for (int x = 1; x <= 3; ++x) c->SetCellText(x, 0, U8("а"));
  ASSERT_GT(c->Words.Count(), 0);
  c->Words.SetWord(0, U8("ааа"));
  c->Words.SetHasWord(0, true);
  c->HintWords.Add(U8("ааа"));
  c->ItalianParameters.HintCells = 50;
  const auto lines = Built(*c, 4);
  std::vector<std::string> marks;
  for (const auto& l : lines)
    if (l.rfind("Mark", 0) == 0) marks.push_back(l);
  ASSERT_EQ(marks.size(), 7u);  // every black cell, once
  // The used rectangle starts at column 1 (the outer black cells are not drawn): marks, labels and
  // letters all move with it.
  EXPECT_EQ(marks[0], "Mark -100000,0 0x0");
  EXPECT_EQ(marks[1], "Mark 300000,0 0x0");
  EXPECT_EQ(lines[0].substr(0, lines[0].find(' ', 5)), "Text 7000,-7000");
  std::vector<std::string> labels;
  for (const auto& l : lines)
    if (l.find("85000x85000") != std::string::npos) labels.push_back(l);
  // Box W - P - 2m with m = 0.4 mm; corner half a pen and m inside the label cell.
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "Text 7500,107500 85000x85000 CROSSWORD_CHARS c=1 '2'",
                        "Text 107500,107500 85000x85000 CROSSWORD_CHARS c=1 '3'",
                        "Text 207500,107500 85000x85000 CROSSWORD_CHARS c=1 '4'",
                        "Text -107500,-7500 85000x85000 CROSSWORD_CHARS c=1 'A'",
                    }));
}

TEST(CrosswordPictures, SapperShowsTheNeighbourLetters) {
  auto c = MakeClassic({"#.", ".#"});
  c->SetCellText(1, 0, U8("а"));
  c->SetCellText(0, 1, U8("б"));
  const auto lines = Built(*c, 6);
  std::vector<std::string> sapper;
  for (const auto& l : lines)
    if (l.rfind("Styled", 0) == 0) sapper.push_back(l.substr(0, l.find(" c=")));
  EXPECT_EQ(sapper, (std::vector<std::string>{"Styled 7000,-7000 86000x86000 SAPPER_CHARS",
                                              "Styled 107000,-107000 86000x86000 SAPPER_CHARS"}));
  const std::string n = c->GetNeighbourLetters(0, 0, false);
  EXPECT_EQ(Cp1251ToUtf8(n), "аб");
}

TEST(CrosswordPictures, FragmentsOfASevenBySevenGrid) {
  std::vector<std::string> rows(7, ".......");
  auto c = MakeClassic(rows);
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y) c->SetCellText(x, y, std::string(1, static_cast<char>('a' + x)));
  FakeFontMetrics fake;
  TComExport list;
  c->ShuffleFragments(list);
  std::set<std::pair<int, int>> at;
  int texts = 0;
  for (int i = 0; i < list.Count(); ++i)
    if ((list.GetKind(i) & 0x7F) == ceText) {
      ++texts;
      at.emplace(list.GetX1(i), list.GetY1(i));
    }
  EXPECT_EQ(texts, 49);
  EXPECT_EQ(at.size(), 49u);  // no two letters in one place
  // Fragments go into 3 x 3 slots with one blank cell between: x of a letter is never in a gap column.
  for (auto [x, y] : at) {
    EXPECT_NE((x - 7000) / 100000 % 4, 3);
    EXPECT_NE((-y - 7000) / 100000 % 4, 3);
  }
  TMetafile mf, base;
  c->Shablon->DrawToMetafile(base);
  c->DrawToMetafile(mf, 5);
  EXPECT_EQ(mf.Width() - base.Width(), 4 * 100);
  EXPECT_EQ(mf.Height() - base.Height(), 4 * 100);
}

TEST(CrosswordPictures, ItalianPageGrowsByOneCellAndEveryCommandMoves) {
  auto c = Small();
  TMetafile mf, base;
  c->Shablon->DrawToMetafile(base);
  c->DrawToMetafile(mf, 4);
  EXPECT_EQ(mf.Width() - base.Width(), 100);
  EXPECT_EQ(mf.Height() - base.Height(), 100);
}

TEST(CrosswordPictures, StyleFormats) {
  auto c = Small();
  c->CrosswordChars.FontName = "Times";
  c->CrosswordChars.Size = 10;
  const TFormatParameters f = c->GetStyleFormat("crossword_chars");
  EXPECT_EQ(f.FontName, "Times");
  EXPECT_EQ(f.Size, 36);
  const TFormatParameters other = c->GetStyleFormat("NO_SUCH");
  EXPECT_EQ(other.FontName, DefaultFormatParameters.FontName);
  EXPECT_EQ(other.Size, DefaultFormatParameters.Size);
  EXPECT_EQ(c->GetStyleFormat("SAPPER_CHARS").Style, c->SapperFormat.Style);
}

TEST(CrosswordPictures, ClipPieceDrawsAScratchPictureOfItsCells) {
  // Cells are 100 x 100; "ab" at the default size measures 10 x 10 under the fake metrics (cell height 12,
  // leading 2). The scratch picture covers only the piece's cells and is clipped to them; the text is laid
  // out over the whole area, shifted so that the piece's first cell is at (px, py) = (10, 20).
  struct Case {
    const char* what;
    int columns, rows, extraWidth, extraHeight;
    TRect cells;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"a 1 x 2 area as one piece", 1, 2, 0, 0, TRect{0, 0, 0, 1},
       {"SetClipRect(10,20,110,220)", "TextOut(55,115,\"ab\")"}},
      {"the right column of a 2 x 2 area: the text straddles the clip's left edge", 2, 2, 0, 0,
       TRect{1, 0, 1, 1}, {"SetClipRect(10,20,110,220)", "TextOut(5,115,\"ab\")"}},
      {"the lower half of a 1 x 4 area with margins", 1, 4, 20, 10, TRect{0, 2, 0, 3},
       {"SetClipRect(10,20,110,220)", "TextOut(55,15,\"ab\")"}},
      {"a 3 x 1 area, its middle cell", 3, 1, 0, 0, TRect{1, 0, 1, 0},
       {"SetClipRect(10,20,110,120)", "TextOut(55,65,\"ab\")"}},
  };
  auto c = Small();
  FakeFontMetrics fake;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RecordingCanvas rc;
    c->DrawClipText(rc, "ab", DefaultFormatParameters, 10, 20, k.columns, k.rows, k.extraWidth, k.extraHeight,
                    true, k.cells);
    std::vector<std::string> got;
    for (const std::string& l : rc.Lines()) {
      if (l.rfind("SetClipRect", 0) == 0) got.push_back(l);
      if (l.rfind("TextOut", 0) == 0) got.push_back(l.substr(0, l.find(" font=")));
    }
    EXPECT_EQ(got, k.log);
    // The clip ends with the piece: nothing drawn after it is clipped.
    ASSERT_FALSE(rc.Lines().empty());
    EXPECT_NE(rc.Text().find("ResetClip()"), std::string::npos);
  }
  // A piece with no cells draws nothing.
  RecordingCanvas none;
  c->DrawClipText(none, "ab", DefaultFormatParameters, 10, 20, 1, 2, 0, 0, true, TRect{0, 1, 0, 0});
  EXPECT_TRUE(none.Lines().empty());
}

TEST(CrosswordPictures, PreviewFitsEnlargesAndStaysEmptyForNoBox) {
  auto c = Small();
  TMetafile p;
  DrawCrosswordPreview(*c, p, 1000, 1000, 0);
  TMetafile whole;
  c->DrawToMetafile(whole, 0);
  EXPECT_EQ(std::max(p.Width(), p.Height()), 1000);
  EXPECT_GT(p.Width(), whole.Width());
  DrawCrosswordPreview(*c, p, 0, 100, 0);
  EXPECT_TRUE(p.IsEmpty());
}

TEST(CrosswordPictures, LettersFollowAUsedRectangleStartingAtColumnTwo) {
  auto c = MakeClassic({"##..", "##.."});
  c->SetCellText(2, 0, "x");
  c->Shablon->NotCharKletka.ShowOutside = false;
  int l = 0, t = 0, r = 0, b = 0;
  c->Shablon->GetUsedRect(l, t, r, b);
  const auto lines = Built(*c, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Text " + std::to_string((2 - l) * 100000 + 7000) + ",-7000 86000x86000 CROSSWORD_CHARS c=1 'X'");
}

std::filesystem::path Review() {
  const auto dir = std::filesystem::path("test-output") / "crosswords";
  std::filesystem::create_directories(dir);
  return dir;
}

// Every picture type of a filled classic crossword: a PNG to look at; EMF, WMF, BMP and JPEG read back.
TEST(CrosswordPictures, EveryTypeDrawsAndIsReadBackByOtherReaders) {
  auto c = MakeClassic({".....", ".#.#.", ".....", ".#.#.", "....."});
  const std::string abc = U8("абвгдежзик");
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if (c->Shablon->IsLetterCell(x, y)) c->SetCellText(x, y, std::string(1, abc[static_cast<size_t>((x + y) % 10)]));
  WordsFromCells(*c);
  for (int i = 0; i < 10; ++i) c->LetterCodes.Add(std::string(1, abc[static_cast<size_t>(i)]), i + 1, i % 3 == 0);
  c->HintLetters.Add(abc.substr(0, 1));
  for (int type = 0; type <= 6; ++type) {
    TMetafile mf;
    c->DrawToMetafile(mf, type);
    ASSERT_FALSE(mf.IsEmpty()) << type;
    QImage img(mf.Width(), mf.Height(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QtCanvas qc(&img);
      mf.Play(qc, 0, 0);
    }
    const std::string name = (Review() / ("classic-type" + std::to_string(type))).string();
    EXPECT_TRUE(img.save(QString::fromStdString(name + ".png")));
    if (type != 0) continue;
    ASSERT_TRUE(mf.SaveToEmfFile(name + ".emf"));
    ASSERT_TRUE(mf.SaveToWmfFile(name + ".wmf"));
    for (auto [tool, ext] : {std::pair{"emf2svg-conv", ".emf"}, std::pair{"wmf2svg", ".wmf"}}) {
      const QString exe = QStandardPaths::findExecutable(tool);
      if (exe.isEmpty()) continue;
      QProcess p;
      const QString in = QString::fromStdString(name + ext), out = QString::fromStdString(name + ext + ".svg");
      const bool emf = std::string(tool) == "emf2svg-conv";
      if (emf) p.start(exe, {"-i", in, "-o", out});
      else p.start(exe, {"-o", out, in});
      ASSERT_TRUE(p.waitForFinished(30000));
      std::ifstream f(out.toStdString());
      const std::string svg((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      // The capital letters: UTF-8 from emf2svg-conv, the file's Windows-1251 bytes from wmf2svg.
      for (const char* letter : {"А", "Д", "И"})
        EXPECT_NE(svg.find(emf ? std::string(letter) : U8(letter)), std::string::npos) << tool << " " << letter;
    }
    // Played into a bitmap: BMP read by Qt, JPEG by djpeg.
    const TBitmap bmp = TBitmap::FromImage(img).WithBitCount(24);
    ASSERT_TRUE(bmp.SaveToFile(name + ".bmp"));
    QImage back;
    ASSERT_TRUE(back.load(QString::fromStdString(name + ".bmp")));
    EXPECT_EQ(back.size(), img.size());
    EXPECT_EQ(back.pixel(img.width() / 2, 3), img.pixel(img.width() / 2, 3));
    {
      std::ofstream j(name + ".jpg", std::ios::binary);
      j << EncodeJpeg(img, 90);
    }
    const QString djpeg = QStandardPaths::findExecutable("djpeg");
    if (!djpeg.isEmpty()) {
      QProcess p;
      p.start(djpeg, {"-bmp", "-outfile", QString::fromStdString(name + ".jpg.bmp"), QString::fromStdString(name + ".jpg")});
      ASSERT_TRUE(p.waitForFinished(30000));
      EXPECT_EQ(p.exitCode(), 0);
      QImage decoded;
      ASSERT_TRUE(decoded.load(QString::fromStdString(name + ".jpg.bmp")));
      EXPECT_EQ(decoded.size(), img.size());
    }
  }
}

TEST(CrosswordPictures, EditorViewDrawsLettersAndHandLetters) {
  auto c = Small();
  c->HandLetters.AddCell(1, 0);
  TFastDrawParameters view;
  QImage img(200, 150, QImage::Format_RGB32);
  img.fill(Qt::white);
  c->DrawToBitmap(view, img);
  img.save(QString::fromStdString((Review() / "editor-view.png").string()));
  bool lime = false, dark = false;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 144; ++x) {
      const QRgb p = img.pixel(x, y);
      if (qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60) lime = true;
      if (x < 48 && qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60 && x > 6 && y > 6 && x < 42 && y < 42) dark = true;
    }
  EXPECT_TRUE(lime);
  EXPECT_TRUE(dark);
}

// What the letters add to one cell of the editor view: the ink's box against a view drawn without letters,
// and the colour of its darkest pixel.
struct CellInk {
  int count = 0;
  QRect box;
  QRgb core = qRgb(255, 255, 255);
};

CellInk InkOf(const QImage& img, const QImage& blank, int col, int row, int size) {
  CellInk ink;
  int best = 3 * 256;
  for (int y = row * size + 2; y < (row + 1) * size - 2; ++y)
    for (int x = col * size + 2; x < (col + 1) * size - 2; ++x) {
      const QRgb p = img.pixel(x, y), b = blank.pixel(x, y);
      const int d = std::abs(qRed(p) - qRed(b)) + std::abs(qGreen(p) - qGreen(b)) + std::abs(qBlue(p) - qBlue(b));
      if (d < 150) continue;
      ++ink.count;
      ink.box |= QRect(x, y, 1, 1);
      const int v = qRed(p) + qGreen(p) + qBlue(p) - qGreen(p) / 2;  // lime counts as dark too
      if (v < best) best = v, ink.core = p;
    }
  return ink;
}

TEST(CrosswordPictures, EditorViewDrawsHandTypedTextAlongThePath) {
  // Grid "..." / "#..": letters к о т and д; (1, 0) was set by hand. The hand-entry path runs along the
  // bottom row from the black cell; the typed text "ж и" leaves the path's second cell blank.
  enum Ink { None, Black, Lime };
  struct Case {
    const char* what;
    int mode, zoom;
    Ink cells[2][3];  // [row][column]
  };
  const Case cases[] = {
      {"entry along a word", 1, 100, {{Black, Lime, Black}, {None, Black, Black}}},
      {"entry along a path of free cells", 2, 100, {{Black, Lime, Black}, {None, Black, Black}}},
      {"no hand entry: the typed text stays hidden", 0, 100, {{Black, Lime, Black}, {None, Black, None}}},
      {"half size", 1, 50, {{Black, Lime, Black}, {None, Black, Black}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TFastDrawParameters view;
    view.Zoom = k.zoom;
    view.PathMode = static_cast<uint8_t>(k.mode);
    view.Path = TCoord(3, 2);
    for (int x = 0; x < 3; ++x) view.Path.AddCell(x, 1);
    view.Text = U8("ж и");
    const int size = k.zoom * 48 / 100;
    QImage blank(200, 150, QImage::Format_RGB32), img(200, 150, QImage::Format_RGB32);
    blank.fill(Qt::white);
    img.fill(Qt::white);
    auto empty = MakeClassic({"...", "#.."});
    TFastDrawParameters emptyView = view;
    emptyView.Text.clear();
    empty->DrawToBitmap(emptyView, blank);
    auto c = Small();
    c->HandLetters.AddCell(1, 0);
    c->DrawToBitmap(view, img);
    img.save(QString::fromStdString((Review() / ("editor-hand-entry-" + std::to_string(k.mode) + "-" +
                                                 std::to_string(k.zoom) + ".png")).string()));
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        SCOPED_TRACE("cell " + std::to_string(col) + "," + std::to_string(row));
        const CellInk ink = InkOf(img, blank, col, row, size);
        const Ink want = k.cells[row][col];
        if (want == None) {
          EXPECT_EQ(ink.count, 0);
          continue;
        }
        ASSERT_GT(ink.count, 0);
        if (want == Lime)
          EXPECT_TRUE(qGreen(ink.core) > 200 && qRed(ink.core) < 80 && qBlue(ink.core) < 80) << std::hex << ink.core;
        else
          EXPECT_TRUE(qRed(ink.core) < 80 && qGreen(ink.core) < 80 && qBlue(ink.core) < 80) << std::hex << ink.core;
        // Centred in its cell, a capital of a 30-pixel font (scaled with the zoom).
        const QPoint centre = ink.box.center(), cell(col * size + size / 2, row * size + size / 2);
        EXPECT_LE(std::abs(centre.x() - cell.x()), size / 12 + 1) << ink.box.x() << "+" << ink.box.width();
        EXPECT_LE(std::abs(centre.y() - cell.y()), size / 8 + 1) << ink.box.y() << "+" << ink.box.height();
        EXPECT_GE(ink.box.height(), size * 3 / 8);
        EXPECT_LE(ink.box.height(), size * 2 / 3);
      }
  }
}

}  // namespace
