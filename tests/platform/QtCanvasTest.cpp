#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QImage>
#include <gtest/gtest.h>

#include <limits>

#include "platform/Codepage.h"
#include "platform/Fonts.h"
#include "platform/QtCanvas.h"

namespace {

QImage White(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

bool IsColor(const QImage& img, int x, int y, TColor c) {
  QRgb p = img.pixel(x, y);
  return qRed(p) == GetRValue(c) && qGreen(p) == GetGValue(c) && qBlue(p) == GetBValue(c);
}

// The row of pixels as characters: '#' pen colour, 'o' brush colour, '.' white, '?' other.
std::string Row(const QImage& img, int y, TColor penC, TColor brushC) {
  std::string s;
  for (int x = 0; x < img.width(); ++x)
    s += IsColor(img, x, y, penC) ? '#' : IsColor(img, x, y, brushC) ? 'o' : IsColor(img, x, y, clWhite) ? '.' : '?';
  return s;
}

void SavePng(const QImage& img, const char* name) {
  QDir().mkpath("test-output/platform");
  img.save(QString("test-output/platform/") + name);
}

TEST(QtCanvas, RectangleOutlineAndFillFollowGdi) {
  struct Case {
    PenStyle pen;
    std::vector<std::string> rows;  // rows 0..6 of Rectangle(1, 1, 7, 6) on a 9 x 7 image
  } cases[] = {
      {PenStyle::Solid,
       {".........", ".######..", ".#oooo#..", ".#oooo#..", ".#oooo#..", ".######..", "........."}},
      {PenStyle::Clear,
       {".........", ".ooooo...", ".ooooo...", ".ooooo...", ".ooooo...", ".........", "........."}},
  };
  for (const auto& c : cases) {
    QImage img = White(9, 7);
    {
      QtCanvas cv(&img);
      cv.pen.color = clBlue;
      cv.pen.style = c.pen;
      cv.brush.color = clRed;
      cv.Rectangle(1, 1, 7, 6);
    }
    for (int y = 0; y < 7; ++y) EXPECT_EQ(Row(img, y, clBlue, clRed), c.rows[static_cast<size_t>(y)]) << "row " << y;
  }
}

TEST(QtCanvas, WidePensAreCentredOnTheOutline) {
  struct Case {
    PenStyle style;
    std::string row;  // row 20 of Rectangle(6, 6, 26, 26) with a 5-pixel pen on a 32 x 32 image
  } cases[] = {
      {PenStyle::Solid, "....#####oooooooooooooo#####...."},
      {PenStyle::InsideFrame, "......#####oooooooooo#####......"},
  };
  for (const auto& c : cases) {
    QImage img = White(32, 32);
    {
      QtCanvas cv(&img);
      cv.pen = TPen{clBlue, 5, c.style, PenMode::Copy};
      cv.brush.color = clRed;
      cv.Rectangle(6, 6, 26, 26);
    }
    EXPECT_EQ(Row(img, 20, clBlue, clRed), c.row);
  }
}

TEST(QtCanvas, BorrowedPainterKeepsItsStateAndVectorDevicesWork) {
  QImage img = White(10, 10);
  QPainter p(&img);
  p.setPen(Qt::green);
  {
    QtCanvas cv(p);
    cv.pen.color = clRed;
    cv.Rectangle(0, 0, 5, 5);
  }
  EXPECT_EQ(p.pen().color(), QColor(Qt::green));
  p.end();
  EXPECT_TRUE(IsColor(img, 0, 0, clRed));

  QDir().mkpath("test-output/platform");
  {
    QPdfWriter pdf("test-output/platform/canvas-on-pdf.pdf");
    QtCanvas cv(&pdf);
    ASSERT_TRUE(cv.IsActive());
    cv.pen.mode = PenMode::Xor;  // not on a raster device: drawn as Copy
    cv.Ellipse(100, 100, 2000, 1000);
    cv.font.height = -200;
    cv.TextOut(100, 1200, "PDF");
  }
  EXPECT_GT(QFileInfo("test-output/platform/canvas-on-pdf.pdf").size(), 500);
}

TEST(QtCanvas, FillRectIsExclusiveAndLinesSkipTheirLastPixel) {
  QImage img = White(8, 4);
  {
    QtCanvas cv(&img);
    cv.brush.color = clRed;
    cv.FillRect(Rect(1, 0, 4, 2));
    cv.pen.color = clBlue;
    cv.MoveTo(0, 3);
    cv.LineTo(6, 3);
    EXPECT_EQ(cv.penPos, Point(6, 3));
  }
  EXPECT_EQ(Row(img, 0, clBlue, clRed), ".ooo....");
  EXPECT_EQ(Row(img, 1, clBlue, clRed), ".ooo....");
  EXPECT_EQ(Row(img, 2, clBlue, clRed), "........");
  EXPECT_EQ(Row(img, 3, clBlue, clRed), "######..");
}

TEST(QtCanvas, ClipRectanglesIntersectAndReset) {
  QImage img = White(10, 1);
  QtCanvas cv(&img);
  cv.brush.color = clRed;
  cv.SetClipRect(Rect(2, 0, 8, 1));
  cv.SetClipRect(Rect(0, 0, 5, 1));
  TRect clip;
  ASSERT_TRUE(cv.GetClipRect(clip));
  EXPECT_EQ(clip, Rect(2, 0, 5, 1));
  cv.FillRect(Rect(0, 0, 10, 1));
  EXPECT_EQ(Row(img, 0, clBlue, clRed), "..ooo.....");
  cv.ResetClip();
  EXPECT_FALSE(cv.GetClipRect(clip));
  cv.brush.color = clBlue;
  cv.FillRect(Rect(9, 0, 10, 1));
  EXPECT_EQ(Row(img, 0, clBlue, clRed), "..ooo....#");
}

TEST(QtCanvas, XorPenModeTogglesShapesButNotFillRect) {
  QImage img = White(4, 2);
  QtCanvas cv(&img);
  cv.pen.mode = PenMode::Xor;
  cv.pen.style = PenStyle::Clear;
  cv.brush.color = clWhite;
  cv.Rectangle(0, 0, 3, 2);  // clear pen: fills x 0..1, y 0
  EXPECT_TRUE(IsColor(img, 0, 0, clBlack));
  EXPECT_TRUE(IsColor(img, 2, 0, clWhite));
  EXPECT_TRUE(IsColor(img, 0, 1, clWhite));
  cv.Rectangle(0, 0, 3, 2);
  EXPECT_TRUE(IsColor(img, 0, 0, clWhite));
  cv.brush.color = clRed;
  cv.FillRect(Rect(0, 0, 2, 1));
  cv.FillRect(Rect(0, 0, 2, 1));
  EXPECT_TRUE(IsColor(img, 0, 0, clRed));
}

// The inked rows of the image, for text placement.
std::pair<int, int> InkRows(const QImage& img) {
  int top = -1, bottom = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (!IsColor(img, x, y, clWhite)) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return {top, bottom};
}

TEST(QtCanvas, TextAlignmentPlacesTheCellOrTheBaseline) {
  TFont f;
  f.name = "Arial";
  f.height = -20;
  TTextMetrics tm = FontMetrics(f);
  struct Case {
    unsigned align;
    int y;
    int baseline;
  } cases[] = {
      {TA_TOP, 10, 10 + tm.ascent},
      {TA_BASELINE, 40, 40},
      {TA_BOTTOM, 50, 50 - tm.descent},
  };
  for (const auto& c : cases) {
    QImage img = White(80, 70);
    {
      QtCanvas cv(&img);
      cv.font = f;
      cv.bkMode = BkMode::Transparent;
      cv.textAlign = c.align;
      cv.TextOut(5, c.y, "H");
    }
    auto [top, bottom] = InkRows(img);
    // "H" stands on the baseline and reaches about 0.72 em above it.
    EXPECT_NEAR(bottom, c.baseline - 1, 1) << c.align;
    EXPECT_NEAR(top, c.baseline - 14, 2) << c.align;
  }
}

TEST(QtCanvas, OpaqueTextFillsItsCellAndCenterAlignsByWidth) {
  QImage img = White(100, 40);
  TFont f;
  f.height = -16;
  int w = FontTextWidth(f, "abc");
  int h = FontMetrics(f).height;
  {
    QtCanvas cv(&img);
    cv.font = f;
    cv.bkMode = BkMode::Opaque;
    cv.bkColor = clYellow;
    cv.textAlign = TA_CENTER | TA_TOP;
    cv.TextOut(50, 5, "abc");
  }
  EXPECT_TRUE(IsColor(img, 50 - w / 2, 5, clYellow));
  EXPECT_TRUE(IsColor(img, 50 - w / 2 + w - 1, 5 + h - 1, clYellow));
  EXPECT_TRUE(IsColor(img, 50 - w / 2 - 1, 5, clWhite));
  EXPECT_TRUE(IsColor(img, 50, 5 + h, clWhite));
}

TEST(QtCanvas, MirroredStretchMirrorsTheImage) {
  QImage src(2, 1, QImage::Format_RGB32);
  src.setPixel(0, 0, qRgb(255, 0, 0));
  src.setPixel(1, 0, qRgb(0, 0, 255));
  QImage img = White(4, 1);
  {
    QtCanvas cv(&img);
    cv.StretchDrawImage(Rect(0, 0, 4, 1), src);
  }
  EXPECT_EQ(Row(img, 0, clBlue, clRed), "oo##");
  {
    QtCanvas cv(&img);
    cv.StretchDrawImage(Rect(4, 0, 0, 1), src);
  }
  EXPECT_EQ(Row(img, 0, clBlue, clRed), "##oo");
}

TEST(QtCanvas, ReviewSheetOfEveryPrimitive) {
  QImage img = White(420, 260);
  {
    QtCanvas cv(&img);
    cv.brush.color = RGB(200, 230, 255);
    cv.Rectangle(10, 10, 90, 60);
    cv.pen.width = 5;
    cv.pen.color = clRed;
    cv.RoundRect(110, 10, 190, 60, 20, 20);
    cv.pen.width = 1;
    cv.pen.color = clBlack;
    cv.brush.style = BrushStyle::Cross;
    cv.Ellipse(210, 10, 290, 60);
    cv.brush.style = BrushStyle::Solid;
    cv.brush.color = clYellow;
    cv.Pie(310, 10, 390, 60, 390, 35, 350, 10);
    cv.Arc(10, 80, 90, 130, 90, 105, 10, 105);
    cv.Chord(110, 80, 190, 130, 190, 80, 110, 130);
    cv.Polygon({Point(210, 130), Point(250, 80), Point(290, 130), Point(210, 95), Point(290, 95)});
    cv.PolyPolygon({Point(310, 80), Point(390, 80), Point(390, 130), Point(310, 130), Point(330, 95), Point(370, 95),
                    Point(370, 115), Point(330, 115)},
                   {4, 4});
    cv.pen.style = PenStyle::Dash;
    cv.Polyline({Point(10, 150), Point(60, 190), Point(90, 150)});
    cv.pen.style = PenStyle::Solid;
    cv.PolyBezier({Point(110, 190), Point(130, 140), Point(170, 200), Point(190, 150)});
    cv.font.name = "Arial Cyr";
    cv.font.height = -18;
    cv.bkMode = BkMode::Transparent;
    cv.TextOut(210, 150, Utf8ToCp1251("Кроссворд"));
    cv.font.name = "Times New Roman";
    cv.font.style = fsBold | fsItalic;
    cv.font.escapement = 300;
    cv.TextOut(210, 230, "Times 30");
  }
  SavePng(img, "canvas-primitives.png");
  // The pie and the ellipse really were filled.
  EXPECT_TRUE(IsColor(img, 380, 30, clYellow));
  EXPECT_FALSE(IsColor(img, 250, 35, clWhite) && IsColor(img, 251, 35, clWhite) && IsColor(img, 250, 36, clWhite));
}

}  // namespace

namespace {

TEST(QtCanvas, OpaqueTextAfterADashedShapeStillFillsItsCell) {
  QImage img = White(400, 300);
  {
    QtCanvas c(&img);
    c.pen.style = PenStyle::Dash;
    c.Ellipse(0, 0, 10, 10);
    c.pen.style = PenStyle::Solid;
    c.font.height = -18;
    c.textAlign = TA_CENTER | TA_BASELINE;
    c.bkMode = BkMode::Opaque;
    c.bkColor = clSilver;
    c.TextOut(230, 160, Utf8ToCp1251("Щи"));
  }
  TFont f;
  f.height = -18;
  int w = FontTextWidth(f, Utf8ToCp1251("Щи"));
  TTextMetrics tm = FontMetrics(f);
  // The corners of the text cell: a dashed shape before must not leave Qt's own opaque text on.
  EXPECT_TRUE(IsColor(img, 230 - w / 2, 160 - tm.ascent, clSilver));
  EXPECT_TRUE(IsColor(img, 230 - w / 2 + w - 1, 160 + tm.descent - 1, clSilver));
}

}  // namespace

namespace {

TEST(QtCanvas, ExtremeCoordinatesDrawWithoutOverflow) {
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  QImage img = White(20, 20);
  QtCanvas c(&img);
  for (PenStyle ps : {PenStyle::Solid, PenStyle::Clear, PenStyle::Dash, PenStyle::InsideFrame}) {
    c.pen.style = ps;
    c.pen.width = ps == PenStyle::InsideFrame ? hi : 1;
    c.Rectangle(lo, lo, hi, hi);
    c.Ellipse(hi, lo, lo, hi);
    c.RoundRect(lo, lo, hi, hi, lo, hi);
    c.Pie(lo, lo, hi, hi, lo, 0, hi, 0);
    c.Chord(0, 0, hi, 5, lo, lo, hi, hi);
    c.MoveTo(lo, lo);
    c.LineTo(hi, hi);
    c.Polyline({Point(lo, hi), Point(hi, lo)});
    c.Polygon({Point(lo, lo), Point(hi, 0), Point(0, hi)});
    c.PolyBezier({Point(lo, lo), Point(hi, 0), Point(0, hi), Point(hi, hi)});
  }
  c.FillRect(Rect(lo, lo, hi, hi));
  c.SetClipRect(Rect(lo, lo, hi, hi));
  c.StretchDrawImage(Rect(hi, hi, lo, lo), White(2, 2));
  c.TextOut(hi, lo, "x");
  SUCCEED();
}

}  // namespace
