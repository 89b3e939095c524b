#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "DrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "platform/Fonts.h"
#include "platform/IniFile.h"
#include "platform/Jpeg.h"
#include "platform/Metafile.h"
#include "platform/Picture.h"
#include "platform/QtCanvas.h"
#include "platform/RecordingCanvas.h"
#include "settings/Services.h"
#include "templates/CanvasPlayer.h"
#include "templates/ComExport.h"
#include "templates/GraphCollection.h"

namespace {

using Lines = std::vector<std::string>;

std::unique_ptr<TShablon> Full(int w, int h) {
  std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '#'));
  return MakeGrid(rows);
}

TEST(DrawingGeometry, SizesOfTheDrawing) {
  struct Case {
    const char* name;
    bool abris;
    int abrisWidth;
    bool table;
    int scale;
    int width, height;  // GetDrawWidth/Height
  } cases[] = {
      {"plain", false, 20, false, 1, 1007, 1007},
      {"wide outline", true, 20, false, 1, 1020, 1020},
      {"thin wide outline", true, 5, false, 1, 1007, 1007},
      {"key-word table", false, 20, true, 1, 1007, 1207},
      {"scale 2", false, 20, false, 2, 1007, 1007},
  };
  for (const Case& c : cases) {
    auto s = Full(10, 10);
    s->WideAbris.Show = c.abris;
    s->WideAbris.Width = c.abrisWidth;
    s->KeyWordKletka.NoPaint = !c.table;
    s->Scale = static_cast<uint8_t>(c.scale);
    EXPECT_EQ(s->GetDrawWidth(), c.width) << c.name;
    EXPECT_EQ(s->GetDrawHeight(), c.height) << c.name;
    TMetafile mf;
    s->DrawToMetafile(mf);
    EXPECT_EQ(mf.Width(), c.scale * c.width) << c.name;
    EXPECT_EQ(mf.Height(), c.scale * c.height) << c.name;
  }
}

TEST(DrawingGeometry, PointConversions) {
  auto s = Full(3, 3);
  s->Scale = 2;
  EXPECT_EQ(s->CellToCdrPoint(2, 1), (TPoint{400000, -200000}));
  EXPECT_EQ(s->CellToPoint(2, 1), (TPoint{2 * (200 + 3), 2 * (100 + 3)}));
  EXPECT_EQ(s->CellToPointEx(400000, -200000, false), (TPoint{406, 206}));
  EXPECT_EQ(s->CellToPointEx(400000, -200000, true), (TPoint{414, 214}));
  EXPECT_EQ(s->CellToPointEx(1999, -1999, false), (TPoint{7, 7}));  // truncation toward zero
  s->WideAbris.Show = true;  // width 20 >= pen 7: the margin follows the outline
  EXPECT_EQ(s->CellToPoint(0, 0), (TPoint{20, 20}));
}

// Recording-canvas lines of one primitive call.
template <class F>
Lines Record(F draw) {
  FakeFontMetrics fake;
  RecordingCanvas c;
  draw(c);
  return c.Lines();
}

TEST(CanvasPrimitives, BuiltInShapes) {
  auto s = Full(2, 2);
  auto shape = [&](int form, int p1, int p2, int p3, int p4) {
    s->CharKletka.Form.Shape = static_cast<uint8_t>(form);
    s->CharKletka.Form.Param1 = p1;
    s->CharKletka.Form.Param2 = p2;
    s->CharKletka.Form.Param3 = p3;
    s->CharKletka.Form.Param4 = p4;
    return Record([&](Canvas& c) { s->DrawCell(c, 0, 0, 0, false); });
  };
  const std::string pen = " pen=000000/7/Solid/Copy brush=FFFFFF/Solid";
  EXPECT_EQ(shape(0, 20, 20, 20, 20), (Lines{"RoundRect(0,0,100,100,20,20)" + pen}));
  EXPECT_EQ(shape(0, 0, 0, 0, 0), (Lines{"RoundRect(0,0,100,100,0,0)" + pen}));
  EXPECT_EQ(shape(1, 0, 0, 0, 0), (Lines{"Ellipse(0,0,100,100)" + pen}));
  EXPECT_EQ(shape(4, 0, 0, 0, 0),
            (Lines{"Polygon[(29,0),(71,0),(100,29),(100,71),(71,100),(29,100),(0,71),(0,29),(29,0)]" + pen}));
  // Unequal roundings go through the shape script: a polygon that starts below the rounded corner.
  const Lines script = shape(0, 20, 20, 20, 10);
  ASSERT_EQ(script.size(), 1u);
  EXPECT_EQ(script[0].rfind("Polygon[(0,10),(0,9),", 0), 0u) << script[0];  // rounding 20 % = 10 units
  // A block of two cells keeps the corner one cell in size.
  s->CharKletka.Form.Shape = 5;
  const Lines block = Record([&](Canvas& c) { s->DrawCellBlock(c, 0, 0, 2, 1, 0, false); });
  ASSERT_EQ(block.size(), 1u);
  EXPECT_NE(block[0].find("(200,"), std::string::npos);
  s->CharKletka.NoFill = true;
  s->CharKletka.Form.Shape = 1;
  EXPECT_EQ(Record([&](Canvas& c) { s->DrawCell(c, 5, 5, 0, false); }),
            (Lines{"Ellipse(5,5,105,105) pen=000000/7/Solid/Copy brush=none"}));
  s->NotCharKletka.NoPaint = true;
  EXPECT_TRUE(Record([&](Canvas& c) { s->DrawCell(c, 0, 0, 1, false); }).empty());
}

TEST(CanvasPrimitives, WallBars) {
  auto s = Full(2, 2);
  s->StenkaScale = 1.5f;  // t = Round(7 * 1.5) = 10 (half to even)
  s->StenkaColor = ColorFromRgb(0, 0, 255);
  const std::string b = " pen=none brush=FF0000/Solid";
  EXPECT_EQ(Record([&](Canvas& c) { s->DrawWalls(c, 100, 200, 15); }),
            (Lines{"RoundRect(90,190,110,310,10,10)" + b, "RoundRect(190,190,210,310,10,10)" + b,
                   "RoundRect(90,190,210,210,10,10)" + b, "RoundRect(90,290,210,310,10,10)" + b}));
  EXPECT_TRUE(Record([&](Canvas& c) { s->DrawWalls(c, 0, 0, 0); }).empty());
}

// Style files may hold any 32-bit number: shape parameters, number insets and the wall factor at the
// largest scale draw (off the page if need be) without an arithmetic overflow.
TEST(CanvasPrimitives, ExtremeStyleValuesDraw) {
  auto s = Full(3, 3);
  const IniFile ini = IniFile::FromText(
      "[SHABLON_MAIN]\r\nSCALE=10\r\nCHAR_FORM=5\r\nCHAR_PARAM1=2147483647\r\nCHAR_PARAM2=-2147483648\r\n"
      "CHAR_PARAM3=2147483647\r\nCHAR_PARAM4=7\r\n"
      "[SHABLON_DIGITS]\r\nVISIBLE=1\r\nDX=2147483647\r\nDY=-2147483648\r\nALIGN_X=1\r\nALIGN_Y=1\r\n"
      "[SHABLON_STENKI]\r\nSCALE=2147483647\r\n");
  s->ReadMainStyle(ini);
  s->ReadDigitsStyle(ini);
  s->ReadStenkiStyle(ini);
  ASSERT_EQ(s->Scale, 10);
  for (int shape : {0, 5, 6, 7, 8, 10}) {
    s->CharKletka.Form.Shape = static_cast<uint8_t>(shape);
    s->ResetShapeCache();
    TMetafile mf;
    s->DrawToMetafile(mf);
    EXPECT_EQ(mf.Width(), 10 * 307) << shape;
  }
  const Lines number = Record([&](Canvas& c) { s->DrawNumber(c, 0, 0, 7); });
  ASSERT_EQ(number.size(), 1u);
  EXPECT_EQ(number[0].rfind("TextOut(-1073741824,1073741824,", 0), 0u) << number[0];
  const Lines walls = Record([&](Canvas& c) { s->DrawWalls(c, 0, 0, 15); });
  ASSERT_EQ(walls.size(), 4u);
  EXPECT_EQ(walls[0].rfind("RoundRect(-1073741824,-1073741824,1073741824,1073741824,1073741824,1073741824)", 0), 0u)
      << walls[0];
}

TEST(CanvasPrimitives, NumbersByAlignment) {
  auto s = Full(2, 2);
  s->Digits.FontSize = 10;  // height Round(35.8) = 36 (cell height), fake ascent 29, advance of "7": 15
  s->Digits.DX = 10;
  s->Digits.DY = 10;
  struct Case {
    int ax, ay;
    const char* at;
  } cases[] = {
      {0, 0, "TextOut(10,39,"}, {1, 0, "TextOut(75,39,"}, {2, 0, "TextOut(42,39,"},
      {0, 1, "TextOut(10,90,"}, {0, 2, "TextOut(10,64,"},
  };
  for (const Case& c : cases) {
    s->Digits.AlignX = static_cast<uint8_t>(c.ax);
    s->Digits.AlignY = static_cast<uint8_t>(c.ay);
    const Lines l = Record([&](Canvas& cv) { s->DrawNumber(cv, 0, 0, 7); });
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].rfind(c.at, 0), 0u) << c.ax << c.ay << " " << l[0];
    EXPECT_NE(l[0].find("align=24"), std::string::npos) << l[0];
  }
  s->Digits.Hidden = 1;
  EXPECT_TRUE(Record([&](Canvas& c) { s->DrawNumber(c, 0, 0, 7); }).empty());
}

TEST(CanvasPlayer, KeyDigitDrawsKeyStyleCellWithItsNumber) {
  auto s = Full(3, 1);
  s->KeyWord = Bytes({2, 0});
  s->BeginNumber = 10;
  s->KeyWordKletka.NoPaint = false;
  s->KeyWordDigits.AlignX = 0;
  s->KeyWordDigits.AlignY = 0;
  TComExport list;
  list.AddKeyDigit(0, 0, 2, 0);
  list.AddKeyDigit(0, 0, 1, 0);  // not a key-word cell: nothing
  const Lines l = Record([&](Canvas& c) { s->PlayExportList(c, list); });
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], "RoundRect(3,3,103,103,0,0) pen=0000FF/7/Solid/Copy brush=FFFFFF/Solid");
  EXPECT_NE(l[1].find("\"10\""), std::string::npos) << l[1];
}

TEST(CanvasPlayer, SkipsCrosswordAndUnknownCommands) {
  auto s = Full(2, 2);
  TComExport list;
  list.AddProgressText("x");
  list.AddText("t", 0, 0, 100, 100, "S", true, 0, 0);
  list.AddStyledText("t", 0, 0, 100, 100, "S", true, 0, 0, DefaultFormatParameters);
  list.AddPolyline({{0, 0}, {1000, 1000}}, "S", ColorFromRgb(1, 2, 3), 3);
  list.AddWordEndMark(0, 0);
  const int odd = list.NewRecord();
  list.SetKind(odd, 99);
  EXPECT_TRUE(Record([&](Canvas& c) { s->PlayExportList(c, list); }).empty());
}

TEST(CanvasPlayer, LinesContoursAndPolylines) {
  auto s = Full(3, 3);
  s->WideAbris.Color = ColorFromRgb(255, 0, 0);
  TComExport list;
  list.AddLine(0, 0, 100000, -200000, "CHAR_POLE");
  list.AddOutline(0, 0, 0, 0, Bytes({4}) + "666222444888");
  const Lines l = Record([&](Canvas& c) { s->PlayExportList(c, list); });
  // Straight runs are one line each; corners sit at half the margin (the pen, 7, while the outline is off).
  EXPECT_EQ(l, (Lines{"MoveTo(3,3)", "LineTo(103,203) pen=000000/7/Solid/Copy", "MoveTo(3,3)",
                      "LineTo(303,3) pen=0000FF/20/Solid/Copy", "LineTo(303,303) pen=0000FF/20/Solid/Copy",
                      "LineTo(3,303) pen=0000FF/20/Solid/Copy", "LineTo(3,3) pen=0000FF/20/Solid/Copy"}));
}

// The whole classic template, played: the golden log of a small template with a key word.
TEST(CanvasPlayer, GoldenSmallTemplate) {
  auto s = MakeGrid({"##.", "###"});
  s->KeyWord = Bytes({1, 1});
  s->KeyWordKletka.NoPaint = false;
  s->WideAbris.Show = true;
  s->WideAbris.Width = 10;
  TComExport list;
  s->MakeExportList(list);
  const Lines l = Record([&](Canvas& c) { s->PlayExportList(c, list); });
  const std::string cell = " pen=000000/7/Solid/Copy brush=FFFFFF/Solid";
  const std::string num = " font=\"Arial Cyr\"/50/0/1/0000FF bk=Transparent/FFFFFF align=24";
  EXPECT_EQ(l, (Lines{
                   // wide outline: pen 10, margin 10
                   "MoveTo(5,5)", "LineTo(205,5) pen=C0C0C0/10/Solid/Copy", "LineTo(205,105) pen=C0C0C0/10/Solid/Copy",
                   "LineTo(305,105) pen=C0C0C0/10/Solid/Copy", "LineTo(305,205) pen=C0C0C0/10/Solid/Copy",
                   "LineTo(5,205) pen=C0C0C0/10/Solid/Copy", "LineTo(5,5) pen=C0C0C0/10/Solid/Copy",
                   // numbers: baseline at ascent 40 + DY 10 below the cell's top, DX 10 from its left
                   "RoundRect(5,5,105,105,0,0)" + cell, "TextOut(15,55,\"1\")" + num,
                   "RoundRect(5,105,105,205,0,0)" + cell, "TextOut(15,155,\"3\")" + num,
                   "RoundRect(105,5,205,105,0,0)" + cell, "TextOut(115,55,\"2\")" + num,
                   "RoundRect(205,105,305,205,0,0)" + cell,
                   // the key-word cell in its own style, its number, then the table below the grid
                   // (right and bottom aligned: x = 100 - width 15 - DX 10, baseline 10 above the bottom)
                   "RoundRect(105,105,205,205,0,0) pen=0000FF/7/Solid/Copy brush=FFFFFF/Solid",
                   "TextOut(180,195,\"1\") font=\"Arial Cyr\"/36/0/1/0000FF bk=Transparent/FFFFFF align=24",
                   "RoundRect(5,305,105,405,0,0) pen=0000FF/7/Solid/Copy brush=FFFFFF/Solid",
                   "TextOut(80,395,\"1\") font=\"Arial Cyr\"/36/0/1/0000FF bk=Transparent/FFFFFF align=24",
               }));
}

TEST(MakeScaledMetafile, FitsTheBoxKeepingProportions) {
  auto s = Full(10, 10);
  struct Case {
    int w, h, ow, oh;
  } cases[] = {{200, 100, 100, 100}, {100, 200, 100, 100}, {2014, 2014, 2014, 2014}, {50, 50, 50, 50}};
  for (const Case& c : cases) {
    TMetafile out;
    MakeScaledMetafile(*s, out, c.w, c.h);
    EXPECT_EQ(out.Width(), c.ow) << c.w << "x" << c.h;
    EXPECT_EQ(out.Height(), c.oh) << c.w << "x" << c.h;
    EXPECT_FALSE(out.IsEmpty());
  }
  for (const auto& [w, h] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{-5, -5}}) {
    TMetafile out(7, 7);
    MakeScaledMetafile(*s, out, w, h);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(out.Width(), 0);
  }
}

class ShapeScriptFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tv_shape_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    file_ = (dir_ / "cell.txt").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::filesystem::path dir_;
  std::string file_;
};

TEST_F(ShapeScriptFile, ReadOncePerDrawing) {
  auto s = Full(2, 1);
  s->CharKletka.Form.ImportType = 2;
  s->CharKletka.Form.ScriptFile = file_;
  Write("SCALE 1\r\nBEGIN 0, 0\r\nLINE 1000, 0\r\nLINE 0, 1000\r\nEND\r\n");
  TComExport list;
  list.AddCell(0, 0, 0, false);
  list.AddCell(100000, 0, 0, false);
  const Lines first = Record([&](Canvas& c) {
    s->ResetShapeCache();
    s->PlayCommand(c, list, 0);
    Write("BEGIN 0, 0\r\nLINE 500, 0\r\nLINE 0, 500\r\n");  // changed while the drawing runs
    s->PlayCommand(c, list, 1);
  });
  const std::string pen = " pen=000000/7/Solid/Copy brush=FFFFFF/Solid";
  EXPECT_EQ(first, (Lines{"Polygon[(3,3),(103,3),(3,103)]" + pen, "Polygon[(103,3),(203,3),(103,103)]" + pen}));
  // The next drawing reads the file again.
  TMetafile mf;
  s->DrawToMetafile(mf);
  const Lines again = Record([&](Canvas& c) { s->PlayCommand(c, list, 0); });
  EXPECT_EQ(again, (Lines{"Polygon[(3,3),(53,3),(3,53)]" + pen}));
  std::filesystem::remove(file_);
  s->ResetShapeCache();
  EXPECT_TRUE(Record([&](Canvas& c) { s->PlayCommand(c, list, 0); }).empty());
}

// A script file that exists but cannot be read draws nothing and shows no message.
TEST_F(ShapeScriptFile, UnreadableScriptIsSilent) {
  if (!std::filesystem::is_regular_file("/proc/self/mem")) GTEST_SKIP() << "no unreadable regular file here";
  auto s = Full(1, 1);
  s->CharKletka.Form.ImportType = 2;
  s->CharKletka.Form.ScriptFile = "/proc/self/mem";  // a regular file whose first read fails
  TComExport list;
  list.AddCell(0, 0, 0, false);
  DefaultMessages()->Clear();
  s->ResetShapeCache();
  EXPECT_TRUE(Record([&](Canvas& c) { s->PlayCommand(c, list, 0); }).empty());
  EXPECT_TRUE(DefaultMessages()->Texts().empty());
}

// A classic template drawn into a metafile, then as a bitmap and a JPEG; PNGs land in the build tree.
TEST(DrawingOutput, MetafileBitmapAndJpeg) {
  auto s = MakeGrid({"#####", "#.#.#", "#####", "..#..", "#####"});
  s->KeyWord = Bytes({0, 0, 2, 2, 4, 4});
  s->KeyWordKletka.NoPaint = false;
  s->KeyWordKletka.BrushColor = ColorFromRgb(255, 255, 0);
  s->WideAbris.Show = true;
  s->NotCharKletka.NoPaint = false;
  TMetafile mf;
  s->DrawToMetafile(mf);
  ASSERT_EQ(mf.Width(), 520);
  ASSERT_EQ(mf.Height(), 720);
  ASSERT_FALSE(mf.IsEmpty());

  QImage img(mf.Width(), mf.Height(), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QtCanvas c(&img);
    mf.Play(c, 0, 0);
  }
  // Inside a letter cell: white; inside an inner non-letter cell: black; a key-word cell: yellow.
  EXPECT_EQ(img.pixelColor(160, 60), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(160, 160), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(230, 240), QColor(255, 255, 0));
  // The wide outline, grey, along the top edge.
  EXPECT_EQ(img.pixelColor(200, 5), QColor(0xC0, 0xC0, 0xC0));

  std::filesystem::create_directories("drawing_review");
  ASSERT_TRUE(img.save("drawing_review/classic_5x5.png"));
  ASSERT_TRUE(mf.SaveToEmfFile("drawing_review/classic_5x5.emf"));
  TMetafile back;
  ASSERT_TRUE(back.LoadFromFile("drawing_review/classic_5x5.emf"));
  EXPECT_EQ(back.Width(), 520);

  const TBitmap bmp = TBitmap::FromImage(img);
  ASSERT_TRUE(bmp.SaveToFile("drawing_review/classic_5x5.bmp"));
  TBitmap bmpBack;
  ASSERT_TRUE(bmpBack.LoadFromFile("drawing_review/classic_5x5.bmp"));
  EXPECT_EQ(bmpBack.PixelColor(160, 160), clBlack);

  const std::string jpeg = EncodeJpeg(img, 60);
  QImage decoded;
  ASSERT_TRUE(DecodeJpeg(jpeg, decoded));
  EXPECT_EQ(decoded.size(), img.size());
  EXPECT_LT(qGray(decoded.pixel(160, 160)), 40);
  EXPECT_GT(qGray(decoded.pixel(160, 60)), 215);
  std::ofstream("drawing_review/classic_5x5.jpg", std::ios::binary) << jpeg;

  // Scale 2 doubles everything.
  s->Scale = 2;
  TMetafile big;
  s->DrawToMetafile(big);
  EXPECT_EQ(big.Width(), 1040);
  QImage img2(big.Width(), big.Height(), QImage::Format_RGB32);
  img2.fill(Qt::white);
  {
    QtCanvas c(&img2);
    big.Play(c, 0, 0);
  }
  EXPECT_EQ(img2.pixelColor(320, 320), QColor(Qt::black));
  ASSERT_TRUE(img2.save("drawing_review/classic_5x5_scale2.png"));
}

}  // namespace

namespace {

TEST(CanvasPrimitives, TurnedCellVariants) {
  auto s = Full(2, 2);
  const std::string pen = " pen=000000/7/Solid/Copy brush=FFFFFF/Solid";
  struct Case {
    int shape;
    const char* line;
  } cases[] = {
      {0, "Polygon[(0,50),(50,0),(100,50),(50,100)]"},
      {1, "Ellipse(15,15,85,85)"},
      {2, "Polygon[(25,75),(50,0),(100,50)]"},
      {3, "Polygon[(25,25),(62,12),(88,38),(75,75),(38,88),(12,62)]"},
      {4, "Polygon[(14,36),(36,14),(64,14),(86,36),(86,64),(64,86),(36,86),(14,64)]"},
  };
  for (const Case& c : cases) {
    s->CharKletka.Form.Shape = static_cast<uint8_t>(c.shape);
    s->CharKletka.Form.ImportType = 1;  // ignored by the turned variants
    EXPECT_EQ(Record([&](Canvas& cv) { s->DrawCellVariant(cv, 0, 0, 0, false); }), (Lines{c.line + pen}))
        << c.shape;
  }
  s->CharKletka.Form.Shape = 6;
  EXPECT_TRUE(Record([&](Canvas& cv) { s->DrawCellVariant(cv, 0, 0, 0, false); }).empty());
}

TEST(CanvasPrimitives, PolylinesAndPictureBlocks) {
  auto s = Full(3, 3);
  const std::string points = PackPoints({{0, 0}, {100000, 0}, {100000, -100000}});
  const Lines l = Record([&](Canvas& c) { s->DrawCodedPolyline(c, points, "OTHER", ColorFromRgb(0, 0, 255), 4); });
  EXPECT_EQ(l, (Lines{"MoveTo(3,3)", "LineTo(103,3) pen=FF0000/4/Solid/Copy", "MoveTo(103,3)",
                      "LineTo(103,103) pen=FF0000/4/Solid/Copy"}));
  // The second column of a 2 x 1 block: the block is drawn shifted one cell left and clipped to one cell.
  const Lines b = Record([&](Canvas& c) { s->DrawPictureBlock(c, 500, 600, 2, 1, TRect{1, 0, 1, 0}, 0); });
  bool clipped = false, block = false;
  for (const std::string& line : b) {
    clipped |= line == "SetClipRect(500,600,600,700)";
    block |= line.rfind("RoundRect(400,600,600,700,", 0) == 0;
  }
  EXPECT_TRUE(clipped) << ::testing::PrintToString(b);
  EXPECT_TRUE(block) << ::testing::PrintToString(b);
}

TEST(CanvasPrimitives, BackgroundFillsTheWholeDrawing) {
  auto s = Full(4, 2);
  s->Scale = 2;
  ASSERT_TRUE(s->Pictures->AddBlank("background", 1, 100, 100));
  const Lines l = Record([&](Canvas& c) { s->DrawBackground(c, "background"); });
  ASSERT_FALSE(l.empty());
  // The drawing is 2 x 407 by 2 x 207; a square picture fitted and centred into it.
  EXPECT_EQ(l[0].rfind("StretchDraw(200,0,614,414)", 0), 0u) << l[0];
  EXPECT_TRUE(Record([&](Canvas& c) { s->DrawBackground(c, "no_such_file.bmp"); }).empty());
}

}  // namespace

namespace {

// Every built-in shape once, as a picture in the build tree for review; each cell is drawn inside its box.
TEST(DrawingOutput, BuiltInShapesPicture) {
  std::filesystem::create_directories("drawing_review");
  QImage sheet(11 * 110, 110, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  auto s = Full(1, 1);
  s->CharKletka.BrushColor = ColorFromRgb(200, 220, 255);
  for (int shape = 0; shape <= 10; ++shape) {
    s->CharKletka.Form.Shape = static_cast<uint8_t>(shape);
    s->CharKletka.Form.Param1 = 20;
    s->CharKletka.Form.Param2 = shape == 9 ? 40 : 10;
    s->CharKletka.Form.Param3 = 30;
    s->CharKletka.Form.Param4 = 15;
    QImage cell(110, 110, QImage::Format_RGB32);
    cell.fill(Qt::white);
    {
      QtCanvas c(&cell);
      s->DrawCell(c, 5, 5, 0, false);
    }
    // Nothing outside the box and its pen.
    for (int y = 0; y < 110; ++y)
      for (int x = 0; x < 110; ++x)
        if (x < 1 || y < 1 || x > 108 || y > 108) {
          EXPECT_EQ(cell.pixel(x, y), qRgb(255, 255, 255)) << shape;
        }
    // The middle of every shape is filled.
    EXPECT_EQ(cell.pixelColor(55, 55), QColor(200, 220, 255)) << shape;
    QtCanvas out(&sheet);
    out.StretchDrawImage(TRect{shape * 110, 0, shape * 110 + 110, 110}, cell);
  }
  EXPECT_TRUE(sheet.save("drawing_review/shapes.png"));
}

}  // namespace
