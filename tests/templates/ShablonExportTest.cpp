#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "platform/Fonts.h"
#include "platform/RecordingCanvas.h"
#include "templates/ClassicShablon.h"
#include "templates/ComExport.h"
#include "templates/GraphCollection.h"
#include "templates/ShablonExport.h"

namespace {

using Lines = std::vector<std::string>;

// A classic grid that also has walls, so the walls step of the drawing order shows.
class WalledClassic : public TClassicShablon {
 public:
  WalledClassic(int w, int h) : TClassicShablon(w, h) { HasWallStyle = true; }
  void AddWallsToList(int x, int y, int left, int top, TComExport& list) const override {
    if (x == 2 && y == 1) {
      const TPoint p = CellToCdrPoint(x - left, y - top);
      list.AddWalls(p.x, p.y, 5);
    }
  }
};

std::unique_ptr<WalledClassic> KeyWordSample() {
  auto s = std::make_unique<WalledClassic>(3, 2);
  const char* rows[] = {"##.", "###"};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) s->SetLetterCell(x, y, rows[y][x] == '#');
  s->KeyWord = Bytes({1, 1, 0, 0});
  s->KeyWordKletka.NoPaint = false;
  s->Addishen.BackgroundPicture = "bg.wmf";
  return s;
}

TEST(MakeExportList, FixedDrawingOrder) {
  auto s = KeyWordSample();
  TComExport list;
  s->MakeExportList(list);
  EXPECT_EQ(list.GetData(0), Utf8ToCp1251("Экспорт в формате CDR. Шаблон..."));
  EXPECT_EQ(list.GetData(1), "bg.wmf");
  EXPECT_EQ(DescribeList(list), (Lines{
                                    "Progress",
                                    "Background",
                                    // letter cells that are not key-word cells, column by column
                                    "Cell 0,-100000 0,0 p=0",
                                    "Number 0,-100000 3,0 p=0",
                                    "Cell 100000,0 0,0 p=0",
                                    "Number 100000,0 2,0 p=0",
                                    "Cell 200000,-100000 0,0 p=0",
                                    // walls
                                    "Walls 200000,-100000 5,0 p=0",
                                    // key-word cells, then the table a row below the grid
                                    "KeyDigit 0,0 0,0 p=0",
                                    "Number 0,0 1,0 p=0",
                                    "KeyDigit 100000,-100000 1,1 p=0",
                                    "KeyDigit 0,-300000 1,1 p=0",
                                    "KeyDigit 100000,-300000 0,0 p=0",
                                }));
}

TEST(MakeExportList, KeyWordUnpaintedDrawsPlainCellsAndNoTable) {
  auto s = KeyWordSample();
  s->KeyWordKletka.NoPaint = true;
  s->NotCharKletka.ShowOutside = true;
  s->Addishen.BackgroundPicture = "   ";
  s->HasWallStyle = false;
  TComExport list;
  s->MakeExportList(list);
  EXPECT_EQ(DescribeList(list), (Lines{
                                    "Progress",
                                    "Cell 200000,0 0,0 p=1",  // the outer non-letter cell, shown
                                    "Cell 0,0 0,0 p=0",
                                    "Number 0,0 1,0 p=0",
                                    "Cell 0,-100000 0,0 p=0",
                                    "Number 0,-100000 3,0 p=0",
                                    "Cell 100000,0 0,0 p=0",
                                    "Number 100000,0 2,0 p=0",
                                    "Cell 100000,-100000 0,0 p=0",
                                    "Cell 200000,-100000 0,0 p=0",
                                }));
}

TEST(MakeExportList, StartsAtTheUsedRectangleAndScales) {
  auto s = MakeGrid({"....", ".##.", "...."});
  s->Scale = 2;
  s->CellSize = 50;
  TComExport list;
  s->MakeExportList(list);
  EXPECT_EQ(DescribeList(list), (Lines{"Progress", "Cell 0,0 0,0 p=0", "Number 0,0 1,0 p=0", "Cell 100000,0 0,0 p=0"}));
}

TEST(TraceContour, ThreeByThreeBlock) {
  auto s = MakeGrid({"###", "###", "###"});
  Lines contours;
  s->TraceContour(true, contours);
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_EQ(contours[0], Bytes({0, 0, 4}) + "666222444888");
}

TEST(TraceContour, RingAroundAnInnerCell) {
  auto s = MakeGrid({"###", "#.#", "###"});
  s->MarkInnerCells();
  ASSERT_TRUE(s->IsInnerCell(1, 1));
  Lines contours;
  s->TraceContour(false, contours);
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_EQ(contours[0], Bytes({0, 0, 4}) + "666222444888");
  // Round the hole: left, down, right, up, the letter cells on the right of the walk.
  EXPECT_EQ(contours[1], Bytes({1, 0, 1}) + "4268");
  s->TraceContour(true, contours);
  EXPECT_EQ(contours.size(), 1u);
}

TEST(TraceContour, DiagonalNeighboursAndTheOutlineCommands) {
  auto s = MakeGrid({"#.", ".#"});
  Lines contours;
  s->TraceContour(true, contours);
  // The walk passes from one cell to the other through their common corner.
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_EQ(contours[0], Bytes({0, 0, 4}) + "6" + "2" + "6" + "2" + "4" + "8" + "4" + "8");
  s->WideAbris.Show = true;
  TComExport list;
  s->MakeExportList(list);
  ASSERT_GE(list.Count(), 2);
  EXPECT_EQ(list.GetKind(1), ceOutline);
  EXPECT_EQ(list.GetX1(1), 0);
  EXPECT_EQ(list.GetY1(1), 0);
  EXPECT_EQ(list.GetData(1), Bytes({4}) + "62624848");
}

TEST(FragmentLayout, BlocksAlongAPath) {
  auto s = MakeGrid({"##########", "##########", "##########", "##########"});
  TCoord path(10, 4);
  for (int i = 0; i < 6; ++i) path.AddCell(i, 0);
  int col = 0, row = 0;
  // Blocks start at path cells 0, 1, 2, 3 (layout columns 0, 4, 8, 12), the fifth at column 0, row 4.
  ASSERT_TRUE(s->FindFragmentCell(0, 0, path, col, row));
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(0, 0));
  ASSERT_TRUE(s->FindFragmentCell(2, 2, path, col, row));
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(2, 2));
  ASSERT_TRUE(s->FindFragmentCell(3, 0, path, col, row));  // first in the block of path cell 1
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(6, 0));
  ASSERT_TRUE(s->FindFragmentCell(5, 1, path, col, row));  // first in the block of path cell 3
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(14, 1));
  ASSERT_TRUE(s->FindFragmentCell(6, 0, path, col, row));  // block of path cell 4, on the second row
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(2, 4));
  EXPECT_FALSE(s->FindFragmentCell(9, 3, path, col, row));
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(-1, -1));

  TComExport list;
  TCoord two(10, 4);
  two.AddCell(0, 0);
  two.AddCell(8, 2);
  s->MakeFragmentExportList(list, two);
  const Lines d = DescribeList(list);
  // The second block: (8..9, 2..3) inside the grid, at layout columns 4-5, rows 0-1.
  EXPECT_NE(std::find(d.begin(), d.end(), "Cell 400000,0 0,0 p=0"), d.end());
  EXPECT_NE(std::find(d.begin(), d.end(), "Cell 500000,-100000 0,0 p=0"), d.end());
  EXPECT_EQ(std::count_if(d.begin(), d.end(), [](const std::string& l) { return l.rfind("Cell ", 0) == 0; }), 9 + 4);
}

TEST(GetUsedFiles, BackgroundThenPictureShapes) {
  auto s = MakeGrid({"##"});
  std::vector<std::string> files{"stale"};
  s->GetUsedFiles(files);
  EXPECT_TRUE(files.empty());
  s->Addishen.BackgroundPicture = "back.jpg";
  s->CharKletka.Form.ImportType = 1;
  s->CharKletka.Form.File1 = "a.wmf";
  s->NotCharKletka.Form.ImportType = 2;
  s->NotCharKletka.Form.File1 = "b.wmf";
  s->KeyWordKletka.Form.ImportType = 1;
  s->KeyWordKletka.Form.File1 = "c.bmp";
  s->GetUsedFiles(files);
  EXPECT_EQ(files, (Lines{"back.jpg", "a.wmf", "c.bmp"}));
}

class SaveEmbedded : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    root_ = std::filesystem::temp_directory_path() / ("tv_embedded_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "out");
  }
  void TearDown() override {
    std::filesystem::remove_all(root_);
    MessagesTest::TearDown();
  }
  std::filesystem::path root_;
};

TEST_F(SaveEmbedded, WritesFileNamesWithoutFolders) {
  auto s = MakeGrid({"##"});
  ASSERT_TRUE(s->Pictures->AddBlank("../escape.bmp", 1, 4, 4));
  ASSERT_TRUE(s->Pictures->AddBlank("C:\\dir\\drive", 1, 2, 2));
  ASSERT_TRUE(s->Pictures->AddBlank("plain", 0, 2, 2));
  const std::string folder = (root_ / "out").string() + "/";
  EXPECT_TRUE(SaveEmbeddedPictures(*s, folder));
  EXPECT_TRUE(std::filesystem::exists(root_ / "out" / "escape.bmp"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "escape.bmp"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "out" / "drive.bmp"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "out" / "plain.wmf"));
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(SaveEmbedded, StopsAtTheFirstFailure) {
  auto s = MakeGrid({"##"});
  ASSERT_TRUE(s->Pictures->AddBlank("first", 1, 2, 2));
  ASSERT_TRUE(s->Pictures->AddBlank("second", 1, 2, 2));
  std::filesystem::create_directories(root_ / "out" / "second.bmp");  // a folder in the way
  ASSERT_TRUE(s->Pictures->AddBlank("third", 1, 2, 2));
  EXPECT_FALSE(SaveEmbeddedPictures(*s, (root_ / "out").string()));
  EXPECT_TRUE(std::filesystem::exists(root_ / "out" / "first.bmp"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "out" / "third.bmp"));
  EXPECT_EQ(MessageTexts(), (Lines{"Ошибка реэкспорта вложенной графики"}));
}

}  // namespace

#include <QImage>

#include "platform/QtCanvas.h"

namespace {

// A translated list draws the same picture shifted: every command that holds a list position moves.
TEST(MakeExportList, TranslatedListDrawsShifted) {
  auto s = KeyWordSample();
  s->Addishen.BackgroundPicture.clear();
  s->Digits.Hidden = 0;
  TComExport list;
  s->MakeExportList(list);
  list.AddLine(0, 0, 300000, -200000, "CHAR_POLE");
  // Kinds of other templates that the player draws at list positions too.
  list.AddCellVariant(200000, 0, 0, false);
  list.AddKeyDigit2(0, -100000, 1, 1);
  list.AddCellPicture(300000, -100000, 2, 1, TRect{1, 0, 1, 0}, 0);
  auto draw = [&](const TComExport& l) {
    QImage img(700, 700, QImage::Format_RGB32);
    img.fill(Qt::white);
    QtCanvas c(&img);
    s->PlayExportList(c, l);
    return img;
  };
  const QImage before = draw(list);
  list.Translate(100000, -200000);  // one cell right, two cells down
  const QImage after = draw(list);
  int differences = 0, ink = 0;
  for (int y = 0; y < 450; ++y)
    for (int x = 0; x < 550; ++x) {
      differences += before.pixel(x, y) != after.pixel(x + 100, y + 200);
      ink += before.pixel(x, y) != qRgb(255, 255, 255);
    }
  EXPECT_GT(ink, 1000);
  EXPECT_EQ(differences, 0);
}

}  // namespace

namespace {

TEST(MakeExportList, TemplateWithoutLetters) {
  auto s = MakeGrid({"...", "..."});
  s->Addishen.BackgroundPicture = "b.bmp";
  s->NotCharKletka.ShowOutside = true;
  TComExport list;
  s->MakeExportList(list);
  EXPECT_EQ(DescribeList(list), (Lines{"Progress", "Background", "Cell 0,0 0,0 p=1"}));
  EXPECT_EQ(s->GetDrawWidth(), 107);
}

}  // namespace
