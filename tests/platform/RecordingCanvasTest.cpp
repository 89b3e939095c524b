#include <gtest/gtest.h>

#include "platform/Codepage.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/RecordingCanvas.h"

namespace {

TEST(RecordingCanvas, LogsCallsWithTheStateTheyUse) {
  RecordingCanvas c;
  c.pen.color = clRed;
  c.pen.width = 3;
  c.brush.style = BrushStyle::Clear;
  c.MoveTo(1, 2);
  c.LineTo(10, 20);
  c.Rectangle(0, 0, 5, 5);
  c.brush = {RGB(1, 2, 3), BrushStyle::Cross};
  c.pen.style = PenStyle::Clear;
  c.Ellipse(1, 1, 4, 4);
  c.FillRect(Rect(2, 3, 4, 5));
  c.pen = TPen{};
  c.pen.style = PenStyle::Dot;
  c.bkMode = BkMode::Transparent;
  c.Polyline({Point(0, 0), Point(3, 4)});
  c.font.name = "Arial Cyr";
  c.font.height = -12;
  c.font.style = fsBold;
  c.font.escapement = 900;
  c.textAlign = TA_BASELINE | TA_CENTER;
  c.TextOut(7, 8, Utf8ToCp1251("Да \"x\"\r\n"));
  c.SetClipRect(Rect(0, 0, 9, 9));
  c.PolyPolygon({Point(0, 0), Point(1, 0), Point(1, 1), Point(5, 5), Point(6, 5), Point(6, 6)}, {3, 3});
  c.Pie(0, 0, 10, 10, 10, 5, 5, 0);
  c.ResetClip();
  EXPECT_EQ(c.Text(),
            "MoveTo(1,2)\n"
            "LineTo(10,20) pen=0000FF/3/Solid/Copy\n"
            "Rectangle(0,0,5,5) pen=0000FF/3/Solid/Copy brush=none\n"
            "Ellipse(1,1,4,4) pen=none brush=030201/Cross bk=Opaque/FFFFFF\n"
            "FillRect(2,3,4,5) brush=030201/Cross\n"
            "Polyline[(0,0),(3,4)] pen=000000/1/Dot/Copy bk=Transparent/FFFFFF\n"
            "TextOut(7,8,\"Да \\\"x\\\"\\r\\n\") font=\"Arial Cyr\"/-12/1/1/000000/esc=900 bk=Transparent/FFFFFF align=30\n"
            "SetClipRect(0,0,9,9)\n"
            "PolyPolygon{3,3}[(0,0),(1,0),(1,1),(5,5),(6,5),(6,6)] pen=000000/1/Dot/Copy brush=030201/Cross "
            "bk=Transparent/FFFFFF\n"
            "Pie(0,0,10,10,10,5,5,0) pen=000000/1/Dot/Copy brush=030201/Cross bk=Transparent/FFFFFF\n"
            "ResetClip()\n");
  EXPECT_EQ(c.penPos, Point(10, 20));
}

TEST(RecordingCanvas, MeasuresThroughFontsAndLogsQueriesOnRequest) {
  FakeFontMetrics fake;
  RecordingCanvas c;
  c.font.height = -10;
  EXPECT_EQ(c.TextWidth("abc"), 15);
  EXPECT_TRUE(c.Lines().empty());
  c.LogQueries(true);
  EXPECT_EQ(c.TextHeight("abc"), 12);
  c.TextMetrics();
  EXPECT_EQ(c.Text(), "TextHeight(\"abc\")=12\nTextMetrics()=12/10/2/2\n");
}

TEST(RecordingCanvas, RasterPictureIsStretchedAsAnImage) {
  TPicture pic;
  pic.SetBitmap(TBitmap(3, 2, 8, {clRed}));
  RecordingCanvas c;
  c.StretchDraw(Rect(10, 10, 40, 30), pic);
  c.Draw(-1, 2, pic);
  c.Draw(0, 0, TPicture());
  EXPECT_EQ(c.Text(),
            "StretchDraw(10,10,40,30) picture=bitmap 3x2\n"
            "StretchDrawImage(10,10,40,30) image=3x2\n"
            "StretchDraw(-1,2,2,4) picture=bitmap 3x2\n"
            "StretchDrawImage(-1,2,2,4) image=3x2\n");
}

}  // namespace
