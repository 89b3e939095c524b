// Blits with raster operations: GDI's meaning on a raster target, the nearest picture on targets that
// cannot read their pixels, and the mask-and-image pairs other programs write into metafiles.
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/Metafile.h"
#include "platform/NullCanvas.h"
#include "platform/QtCanvas.h"

namespace {

struct NamedRop {
  const char* name;
  uint32_t rop;
};
const NamedRop kRops[] = {
    {"SRCCOPY", SRCCOPY},         {"SRCPAINT", SRCPAINT},     {"SRCAND", SRCAND},       {"SRCINVERT", SRCINVERT},
    {"SRCERASE", SRCERASE},       {"NOTSRCCOPY", NOTSRCCOPY}, {"NOTSRCERASE", NOTSRCERASE},
    {"MERGECOPY", MERGECOPY},     {"MERGEPAINT", MERGEPAINT}, {"PATCOPY", PATCOPY},     {"PATPAINT", PATPAINT},
    {"PATINVERT", PATINVERT},     {"DSTINVERT", DSTINVERT},   {"BLACKNESS", BLACKNESS}, {"WHITENESS", WHITENESS},
};

uint32_t Rgb(QRgb c) { return c & 0xFFFFFFu; }

QImage Row(std::initializer_list<uint32_t> rgb) {
  QImage img(int(rgb.size()), 1, QImage::Format_RGB32);
  int x = 0;
  for (uint32_t c : rgb) img.setPixel(x++, 0, 0xFF000000u | c);
  return img;
}

// A target that cannot read its pixels: images are painted over, as on a printer page.
class PaperCanvas : public NullCanvas {
 public:
  explicit PaperCanvas(QImage& img) : img_(img) {}
  void StretchDrawImage(const TRect& r, const QImage& src) override {
    QPainter p(&img_);
    p.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), src);
  }
  void FillRect(const TRect& r) override {
    QPainter p(&img_);
    p.fillRect(QRect(r.left, r.top, r.Width(), r.Height()),
               QColor(GetRValue(brush.color), GetGValue(brush.color), GetBValue(brush.color)));
  }

 private:
  QImage& img_;
};

}  // namespace

TEST(RasterOp, EveryOperationCombinesPatternSourceAndTargetAsGdi) {
  const std::initializer_list<uint32_t> targets = {0x000000, 0xFFFFFF, 0xFF0000, 0x808080, 0x3366CC, 0xFFFFFF};
  const std::initializer_list<uint32_t> sources = {0xFFFFFF, 0x000000, 0x00FF00, 0x808080, 0xC0C0C0, 0x123456};
  const TColor pattern = RGB(0x40, 0xF0, 0x0F);
  const uint32_t P = 0x40F00F;
  for (const NamedRop& k : kRops) {
    SCOPED_TRACE(k.name);
    QImage target = Row(targets);
    const QImage before = target;
    {
      QtCanvas c(&target);
      c.brush.color = pattern;
      c.BlitImage({0, 0, 6, 1}, Row(sources), k.rop);
    }
    const QImage src = Row(sources);
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(Rgb(target.pixel(x, 0)),
                RasterOpPixel(uint8_t(k.rop >> 16), P, Rgb(src.pixel(x, 0)), Rgb(before.pixel(x, 0))))
          << "pixel " << x;
  }
}

TEST(RasterOp, TargetsWithoutPixelsGetWhatTheOperationLeavesOnWhitePaper) {
  const NamedRop cases[] = {{"SRCPAINT", SRCPAINT}, {"SRCAND", SRCAND}, {"NOTSRCCOPY", NOTSRCCOPY}};
  for (const NamedRop& k : cases) {
    SCOPED_TRACE(k.name);
    // On white paper the result is exact; on red, what leaves the target alone leaves it red.
    QImage paper = Row({0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFF0000, 0xFF0000});
    const QImage src = Row({0x000000, 0xFFFFFF, 0x808080, 0x000000, 0xFFFFFF});
    PaperCanvas c(paper);
    c.BlitImage({0, 0, 5, 1}, src, k.rop);
    const uint8_t code = uint8_t(k.rop >> 16);
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(Rgb(paper.pixel(x, 0)), RasterOpPixel(code, 0, Rgb(src.pixel(x, 0)), 0xFFFFFF)) << x;
    for (int x = 3; x < 5; ++x) {
      uint32_t s = Rgb(src.pixel(x, 0));
      bool keeps = RasterOpPixel(code, 0, s, 0) == 0 && RasterOpPixel(code, 0, s, 0xFFFFFF) == 0xFFFFFF;
      EXPECT_EQ(Rgb(paper.pixel(x, 0)), keeps ? 0xFF0000u : RasterOpPixel(code, 0, s, 0xFFFFFF)) << x;
    }
  }
}

TEST(RasterOp, MaskAndImagePairInEmfAndWmfShowsThePicture) {
  // What LibreOffice writes for a picture: the mask (white on the picture) with SRCPAINT, then the image
  // (white around it) with SRCAND, at the same place.
  QImage mask(8, 8, QImage::Format_RGB32), image(8, 8, QImage::Format_RGB32);
  mask.fill(Qt::black);
  image.fill(Qt::white);
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) {
      mask.setPixel(x, y, 0xFFFFFFFFu);
      image.setPixel(x, y, 0xFF0000FFu);
    }
  TMetafile mf(20, 20);
  {
    TMetafileCanvas c(mf);
    c.BlitImage({4, 4, 12, 12}, mask, SRCPAINT);
    c.BlitImage({4, 4, 12, 12}, image, SRCAND);
  }
  for (bool emf : {true, false}) {
    SCOPED_TRACE(emf ? "EMF" : "WMF");
    TMetafile back;
    ASSERT_TRUE(back.LoadFromBytes(emf ? mf.SaveToEmf() : mf.SaveToWmf())) << back.LoadError();
    for (bool raster : {true, false}) {
      SCOPED_TRACE(raster ? "raster" : "paper");
      QImage out(20, 20, QImage::Format_RGB32);
      out.fill(Qt::red);
      if (raster) {
        QtCanvas c(&out);
        back.Play(c, 0, 0);
      } else {
        PaperCanvas c(out);
        back.Play(c, 0, 0);
      }
      EXPECT_EQ(Rgb(out.pixel(8, 8)), 0x0000FFu);   // the picture
      EXPECT_EQ(Rgb(out.pixel(5, 5)), 0xFF0000u);   // beside it, inside the blits: the background
      EXPECT_EQ(Rgb(out.pixel(15, 15)), 0xFF0000u);
    }
  }
}
