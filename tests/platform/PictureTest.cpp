#include <QDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Jpeg.h"
#include "platform/Metafile.h"
#include "platform/Picture.h"
#include "platform/QtCanvas.h"
#include "platform/RecordingCanvas.h"

namespace {

std::string BmpBytes() {
  TBitmap b(4, 3, 4, {clRed, clBlue});
  b.SetPixelIndex(1, 1, 1);
  return b.SaveToBytes();
}

std::string JpegBytes() {
  QImage img(6, 5, QImage::Format_RGB32);
  img.fill(Qt::green);
  return EncodeJpeg(img, 75);
}

TEST(Picture, KindsBySignatureAndExtension) {
  std::string emfHead(44, '\0');
  emfHead[0] = 1;
  emfHead.replace(40, 4, " EMF");
  std::string wmfPlaceable("\xD7\xCD\xC6\x9A", 4);
  std::string wmfPlain("\x01\x00\x09\x00\x00\x03", 6);
  wmfPlain.resize(18, '\0');
  struct Case {
    std::string bytes;
    PictureKind kind;
  } cases[] = {
      {BmpBytes(), PictureKind::Bitmap},   {JpegBytes(), PictureKind::Jpeg},  {emfHead, PictureKind::Metafile},
      {wmfPlaceable, PictureKind::Metafile}, {wmfPlain, PictureKind::Metafile}, {"GIF89a", PictureKind::None},
      {"", PictureKind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(TPicture::DetectKind(c.bytes), c.kind) << c.bytes.size();

  struct Ext {
    const char* ext;
    PictureKind kind;
  } exts[] = {{"wmf", PictureKind::Metafile}, {".EMF", PictureKind::Metafile}, {"Bmp", PictureKind::Bitmap},
              {"jpg", PictureKind::Jpeg},     {".Jpeg", PictureKind::Jpeg},    {"gif", PictureKind::None},
              {"", PictureKind::None},        {"dib", PictureKind::None}};
  for (const auto& e : exts) EXPECT_EQ(TPicture::KindFromExtension(e.ext), e.kind) << e.ext;
}

TEST(Picture, KeepsTheBytesItWasLoadedFrom) {
  // Trailing bytes a writer of ours would never produce survive untouched.
  for (std::string bytes : {BmpBytes() + "tail", JpegBytes()}) {
    TPicture p;
    ASSERT_TRUE(p.LoadFromBytes(bytes));
    EXPECT_EQ(p.Bytes(), bytes);
    TPicture copy = p;
    EXPECT_EQ(copy.Bytes(), bytes);
    EXPECT_EQ(copy.Kind(), p.Kind());
    EXPECT_EQ(copy.Width(), p.Width());
  }
  TPicture bmp;
  ASSERT_TRUE(bmp.LoadFromBytes(BmpBytes()));
  ASSERT_NE(bmp.Bitmap(), nullptr);
  EXPECT_EQ(bmp.Bitmap()->BitCount(), 4);
  EXPECT_EQ(bmp.Bitmap()->PixelIndex(1, 1), 1);
  EXPECT_EQ(bmp.Image().pixel(1, 1), qRgb(0, 0, 255));

  std::filesystem::path file = std::filesystem::temp_directory_path() / "tv_picture_test.jpg";
  TPicture jpg;
  ASSERT_TRUE(jpg.LoadFromBytes(JpegBytes()));
  ASSERT_TRUE(jpg.SaveToFile(file));
  TPicture again;
  ASSERT_TRUE(again.LoadFromFile(file));
  EXPECT_EQ(again.Bytes(), JpegBytes());
  EXPECT_EQ(again.Width(), 6);
  EXPECT_EQ(again.Height(), 5);
  std::filesystem::remove(file);
}

TEST(Picture, RefusesWhatIsNotOfTheAskedKind) {
  TPicture p;
  EXPECT_FALSE(p.LoadFromBytes(PictureKind::Jpeg, BmpBytes()));
  EXPECT_TRUE(p.IsEmpty());
  EXPECT_FALSE(p.LoadFromBytes("BM garbage"));
  EXPECT_TRUE(p.Bytes().empty());
  EXPECT_FALSE(p.LoadFromFile("/nonexistent/file.bmp"));
}

TEST(Picture, BlankPicturesHaveTheirSize) {
  struct Case {
    PictureKind kind;
  } cases[] = {{PictureKind::Bitmap}, {PictureKind::Jpeg}, {PictureKind::Metafile}};
  for (const auto& c : cases) {
    TPicture p = TPicture::Blank(c.kind, 30, 20);
    EXPECT_EQ(p.Kind(), c.kind);
    EXPECT_EQ(p.Width(), 30);
    EXPECT_EQ(p.Height(), 20);
    if (c.kind != PictureKind::Metafile) {
      TPicture back;
      ASSERT_TRUE(back.LoadFromBytes(p.Bytes()));
      EXPECT_EQ(back.Width(), 30);
    }
  }
}

TEST(Picture, MetafilePlaysIntoTheRectangle) {
  TMetafile mf(100, 50);
  {
    TMetafileCanvas c(mf);
    c.Rectangle(0, 0, 100, 50);
  }
  TPicture pic;
  pic.SetMetafile(mf);
  ASSERT_EQ(pic.Kind(), PictureKind::Metafile);
  EXPECT_EQ(pic.Width(), 100);
  RecordingCanvas rc;
  rc.StretchDraw(Rect(0, 0, 200, 100), pic);
  ASSERT_GE(rc.Lines().size(), 2u);
  EXPECT_EQ(rc.Lines()[0], "StretchDraw(0,0,200,100) picture=metafile 100x50");
  bool sawRect = false;
  for (const auto& l : rc.Lines()) sawRect = sawRect || l.rfind("Rectangle(0,0,200,100)", 0) == 0;
  EXPECT_TRUE(sawRect) << rc.Text();
  // The stream form reads back as a metafile.
  TPicture back;
  ASSERT_TRUE(back.LoadFromBytes(pic.Bytes())) << pic.Bytes().size();
  EXPECT_EQ(back.Kind(), PictureKind::Metafile);
  EXPECT_EQ(back.Bytes(), pic.Bytes());
}

}  // namespace

namespace {

TEST(Picture, ReviewSheetOfEveryKindStretched) {
  TMetafile mf(60, 40);
  {
    TMetafileCanvas c(mf);
    c.brush.color = clYellow;
    c.Ellipse(0, 0, 60, 40);
    c.MoveTo(0, 0);
    c.LineTo(60, 40);
  }
  TPicture meta, bmp, jpg;
  meta.SetMetafile(mf);
  TBitmap b(4, 4, 4, {clWhite, clBlue, clRed});
  for (int i = 0; i < 4; ++i) b.SetPixelIndex(i, i, 1 + i % 2);
  bmp.SetBitmap(b);
  QImage g(30, 20, QImage::Format_RGB32);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) g.setPixel(x, y, qRgb(x * 8, y * 12, 100));
  jpg.SetJpeg(g, 80);
  QImage img(330, 110, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QtCanvas c(&img);
    c.StretchDraw(Rect(5, 5, 105, 105), meta);
    c.StretchDraw(Rect(115, 5, 215, 105), bmp);
    c.StretchDraw(Rect(225, 5, 325, 105), jpg);
  }
  QDir().mkpath("test-output/platform");
  img.save("test-output/platform/pictures-stretched.png");
  EXPECT_EQ(img.pixel(55, 30), qRgb(255, 255, 0));    // inside the ellipse, off the line
  EXPECT_EQ(img.pixel(120, 10), qRgb(0, 0, 255));     // bitmap pixel (0, 0) is index 1
  EXPECT_EQ(img.pixel(150, 10), qRgb(255, 255, 255));
  EXPECT_NEAR(qRed(img.pixel(320, 100)), 232, 16);    // far corner of the gradient
}

}  // namespace
