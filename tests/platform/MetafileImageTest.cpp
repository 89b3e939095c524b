// Pictures rendered through QtCanvas: drawn directly, replayed from the recording, and replayed after a
// trip through an EMF or WMF file must give the same image. The images are written into the build
// folder (metafile_*.png) for a reviewer to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"

namespace {

void Scene(Canvas& c) {
  c.pen.color = clRed;
  c.pen.width = 3;
  c.brush.color = clYellow;
  c.Rectangle(10, 10, 110, 60);
  c.pen.width = 1;
  c.pen.style = PenStyle::Dash;
  c.brush.style = BrushStyle::Clear;
  c.Ellipse(120, 10, 200, 70);
  c.pen.style = PenStyle::Solid;
  c.brush.style = BrushStyle::DiagCross;
  c.brush.color = clBlue;
  c.RoundRect(210, 10, 300, 70, 20, 16);
  c.MoveTo(5, 100);
  c.LineTo(100, 120);
  c.LineTo(150, 90);
  c.brush.style = BrushStyle::Solid;
  c.brush.color = clGreen;
  c.Polygon({{100, 200}, {140, 170}, {180, 220}});
  c.PolyPolygon({{200, 200}, {260, 200}, {260, 260}, {210, 210}, {250, 210}, {250, 250}}, {3, 3});
  c.Pie(70, 230, 120, 280, 120, 230, 70, 230);
  c.Chord(130, 230, 180, 280, 180, 280, 130, 230);
  c.Arc(10, 230, 60, 280, 60, 255, 10, 255);
  c.FillRect({300, 80, 340, 120});
  c.pen.style = PenStyle::Clear;
  c.brush.color = clSilver;
  c.Rectangle(300, 130, 340, 170);
  c.pen.style = PenStyle::Solid;
  c.font.name = "Arial";
  c.font.height = -18;
  c.font.color = clBlue;
  c.bkMode = BkMode::Transparent;
  c.TextOut(20, 140, Utf8ToCp1251("Ёлка и ёж"));
  c.font.name = "Times New Roman";
  c.font.style = fsBold;
  c.textAlign = TA_CENTER | TA_BASELINE;
  c.bkMode = BkMode::Opaque;
  c.bkColor = clSilver;
  c.TextOut(230, 160, Utf8ToCp1251("Щи"));
  c.textAlign = TA_LEFT | TA_TOP;
  c.SetClipRect({340, 0, 400, 60});
  QImage img(4, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) img.setPixel(x, y, qRgb(60 * x, 60 * y, 128));
  c.StretchDrawImage({330, 10, 390, 70}, img);
  c.ResetClip();
  c.pen.color = clGray;
  c.LineTo(399, 299);
}

QImage Render(const std::function<void(Canvas&)>& draw) {
  QImage img(400, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QtCanvas c(&img);
    draw(c);
  }
  return img;
}

// Pixels of a that no pixel of b within one pixel matches, and the other way round.
int Mismatches(const QImage& a, const QImage& b) {
  auto oneWay = [](const QImage& p, const QImage& q) {
    int bad = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        QRgb v = p.pixel(x, y);
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx) {
            int xx = x + dx, yy = y + dy;
            if (xx >= 0 && yy >= 0 && xx < q.width() && yy < q.height() && q.pixel(xx, yy) == v) found = true;
          }
        if (!found) ++bad;
      }
    return bad;
  };
  return oneWay(a, b) + oneWay(b, a);
}

}  // namespace

TEST(MetafileImage, RecordedAndFileTripsRenderAsTheDrawing) {
  QImage direct = Render(Scene);
  TMetafile mf(400, 300);
  {
    TMetafileCanvas c(mf);
    Scene(c);
  }
  QImage recorded = Render([&](Canvas& c) { mf.Play(c, 0, 0); });
  direct.save("metafile_direct.png");
  recorded.save("metafile_recorded.png");
  EXPECT_EQ(recorded, direct);

  for (bool emf : {true, false}) {
    TMetafile back;
    ASSERT_TRUE(back.LoadFromBytes(emf ? mf.SaveToEmf() : mf.SaveToWmf()));
    QImage got = Render([&](Canvas& c) { back.Play(c, 0, 0); });
    got.save(emf ? "metafile_emf.png" : "metafile_wmf.png");
    EXPECT_EQ(Mismatches(got, direct), 0) << (emf ? "emf" : "wmf");
  }
}

TEST(MetafileImage, StretchedPlaybackScalesTheWholePicture) {
  TMetafile mf(40, 30);
  {
    TMetafileCanvas c(mf);
    c.pen.style = PenStyle::Clear;
    c.brush.color = clRed;
    c.FillRect({0, 0, 20, 15});
    c.brush.color = clBlue;
    c.FillRect({20, 15, 40, 30});
  }
  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QtCanvas c(&img);
    mf.Play(c, {10, 10, 90, 70});  // twice the size
  }
  img.save("metafile_stretched.png");
  EXPECT_EQ(img.pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(49, 39), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(50, 40), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(89, 69), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(90, 70), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(9, 9), qRgb(255, 255, 255));
}

TEST(MetafileImage, PlaybackPutsBackTheTargetsOwnClip) {
  TMetafile mf(20, 20);
  {
    TMetafileCanvas c(mf);
    c.SetClipRect({0, 0, 5, 5});
    c.FillRect({0, 0, 20, 20});
    c.ResetClip();
    c.FillRect({0, 0, 20, 20});
  }
  QImage img(40, 40, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QtCanvas c(&img);
    c.SetClipRect({0, 0, 10, 10});
    c.brush.color = clBlack;
    mf.Play(c, 0, 0);
    TRect r;
    ASSERT_TRUE(c.GetClipRect(r));
    EXPECT_EQ(r, (TRect{0, 0, 10, 10}));
    c.FillRect({0, 0, 40, 40});
  }
  // The picture's reset lifted only its own clip: neither its fill nor the one after reached past 10.
  EXPECT_EQ(img.pixel(12, 12), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(9, 9), qRgb(0, 0, 0));
}
