#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "ShablonTestUtil.h"
#include "templates/FastDraw.h"

namespace {

TEST(EditorView, PointToCell) {
  auto s = MakeGrid({"##########", "##########"});
  struct Case {
    int zoom, firstCol, px, py, col, row;
  } cases[] = {
      {100, 3, 95, 10, 4, 0}, {50, 3, 95, 10, 6, 0},  {100, 0, 480, 10, -1, 0}, {100, 0, 479, 96, 9, -1},
      {200, 1, 96, 95, 2, 0}, {0, 0, 10, 10, -1, -1}, {1, 0, 10, 10, -1, -1},   {100, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TFastDrawParameters p;
    p.Zoom = c.zoom;
    p.FirstCol = c.firstCol;
    int col = 99, row = 99;
    s->PointToCell(c.px, c.py, p, col, row);
    EXPECT_EQ(col, c.col) << c.zoom << " " << c.px;
    EXPECT_EQ(row, c.row) << c.zoom << " " << c.px;
  }
}

TEST(EditorView, VisibleCells) {
  auto s = MakeGrid({"##"});
  struct Case {
    int zoom, w, h, cols, rows;
  } cases[] = {{100, 100, 48, 3, 1}, {100, 96, 97, 2, 3}, {50, 100, 100, 5, 5}, {0, 100, 100, 0, 0}, {100, 0, 10, 0, 0}};
  for (const Case& c : cases) {
    TFastDrawParameters p;
    p.Zoom = c.zoom;
    int cols = -1, rows = -1;
    s->GetVisibleCells(c.w, c.h, p, cols, rows);
    EXPECT_EQ(cols, c.cols) << c.zoom << " " << c.w;
    EXPECT_EQ(rows, c.rows) << c.zoom << " " << c.h;
  }
}

QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

TEST(FastDraw, CellsGridAndMarkers) {
  auto s = MakeGrid({"#.#", "###"});
  QImage img(200, 150, QImage::Format_RGB32);
  img.fill(Qt::magenta);
  TFastDrawParameters p;
  p.ColMarker = true;
  p.MarkerCol = 0;
  s->FastDraw(p, img);
  const QColor face(0xF0, 0xF0, 0xF0);
  EXPECT_EQ(At(img, 10, 10), QColor(Qt::white));  // letter cell
  EXPECT_EQ(At(img, 72, 10), face);                // non-letter cell shows the background
  EXPECT_EQ(At(img, 48, 10), QColor(Qt::black));   // grid line
  EXPECT_EQ(At(img, 144, 5), QColor(Qt::black));   // right edge of the grid
  EXPECT_EQ(At(img, 180, 10), face);               // beyond the grid
  EXPECT_EQ(At(img, 24, 60), QColor(Qt::red));     // the column marker through the middle of column 0
  EXPECT_EQ(At(img, 24, 120), face);               // ... down to the grid's bottom only

  p.ColMarker = false;
  p.Selected = true;
  p.SelLeft = 0;
  p.SelTop = 0;
  p.SelRight = 1;
  p.SelBottom = 0;
  p.RowMarker = true;
  p.MarkerRow = 0;
  p.RowMarkerAfter = true;
  s->FastDraw(p, img);
  EXPECT_EQ(At(img, 10, 10), QColor(Qt::blue));
  EXPECT_EQ(At(img, 72, 10), QColor(0, 0, 128));  // a selected non-letter cell is navy
  EXPECT_EQ(At(img, 100, 46), QColor(Qt::red));   // row marker on the row bottom edge (grid line over it)
}

TEST(FastDraw, HighlightPathAndCheckMarks) {
  auto s = MakeGrid({"###", "###"});
  QImage img(144, 96, QImage::Format_RGB32);
  TFastDrawParameters p;
  p.HighlightOn = true;
  p.Highlight.AddKey(0, 0, "k");
  p.PathMode = 1;
  p.PathCells.AddKey(1, 0, "k");
  p.PathCells.AddKey(2, 0, "k");
  p.Path.AddCell(2, 0);
  p.ShowMarks = true;
  s->SetCheckMarks(0, 1, 2);  // a red mark
  s->SetCheckMarks(1, 1, 1);  // an olive mark
  s->FastDraw(p, img);
  EXPECT_EQ(At(img, 10, 10), QColor(Qt::yellow));
  EXPECT_EQ(At(img, 60, 10), QColor(Qt::yellow));
  EXPECT_EQ(At(img, 110, 10), QColor(Qt::blue));
  EXPECT_EQ(At(img, 40, 48 + 40), QColor(Qt::red));
  EXPECT_EQ(At(img, 48 + 40, 48 + 28), QColor(144, 144, 0));
  EXPECT_EQ(At(img, 48 + 40, 48 + 40), QColor(Qt::white));
  s->CheckMask = 0;  // marks outside the mask are not shown
  s->FastDraw(p, img);
  EXPECT_EQ(At(img, 40, 48 + 40), QColor(Qt::white));
}

TEST(FastDraw, ZoomAndDetails) {
  auto s = MakeGrid({"##.", "###"});
  s->Renumber();
  s->KeyWord = Bytes({1, 1});
  QImage img(100, 100, QImage::Format_RGB32);
  TFastDrawParameters p;
  p.Zoom = 50;
  p.Detailed = true;
  s->FastDraw(p, img);
  EXPECT_EQ(At(img, 12, 20), QColor(Qt::white));
  EXPECT_EQ(At(img, 24, 20), QColor(Qt::black));
  int red = 0, silver = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) red += At(img, x, y).red() > 150 && At(img, x, y).green() < 110;
  for (int y = 24; y < 48; ++y)
    for (int x = 24; x < 48; ++x) silver += std::abs(At(img, x, y).green() - 0xC0) < 16;
  EXPECT_GT(red, 5);      // the cell number
  EXPECT_GT(silver, 5);   // the key-word number's box
  std::filesystem::create_directories("drawing_review");
  QImage big(200, 150, QImage::Format_RGB32);
  p.Zoom = 100;
  s->FastDraw(p, big);
  EXPECT_TRUE(big.save("drawing_review/fast_view.png"));
  // A zoom that shows no pixel draws only the background, without failing.
  p.Zoom = 0;
  s->FastDraw(p, img);
  EXPECT_EQ(At(img, 12, 20), QColor(0xF0, 0xF0, 0xF0));
}

}  // namespace
