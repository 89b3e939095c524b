#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/QtCanvas.h"

namespace {

// A widget that paints through the canvas in its paintEvent, as the editors' views do.
class CanvasWidget : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QtCanvas c(this);
    c.brush.color = clWhite;
    c.pen.style = PenStyle::Clear;
    c.FillRect(Rect(0, 0, width(), height()));
    c.pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
    c.brush.color = clRed;
    c.Rectangle(2, 2, 12, 12);
    // A selection frame inverted twice over the left half vanishes there, as with GDI's xor pen.
    c.pen.mode = PenMode::Xor;
    c.pen.color = clWhite;
    c.brush.style = BrushStyle::Clear;
    c.MoveTo(0, 15);
    c.LineTo(20, 15);
    c.MoveTo(0, 15);
    c.LineTo(10, 15);
  }
};

TEST(QtCanvasWidget, PaintsInPaintEventWithPenModes) {
  CanvasWidget w;
  w.resize(20, 20);
  QImage img = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(img.size(), QSize(20, 20));
  EXPECT_EQ(img.pixel(2, 2), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(6, 6), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(12, 12), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(5, 15), qRgb(255, 255, 255));  // xor twice
  EXPECT_EQ(img.pixel(15, 15), qRgb(0, 0, 0));       // xor once on white
}

}  // namespace
