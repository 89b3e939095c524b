#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Jpeg.h"

extern "C" {
#include <jpeglib.h>
}

namespace {

QImage Gradient(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / (w - 1), y * 255 / (h - 1), 128));
  return img;
}

int MaxDiff(const QImage& a, const QImage& b) {
  int d = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      d = std::max({d, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return d;
}

TEST(Jpeg, EncodesAtAQualityAndDecodesBack) {
  QImage src = Gradient(64, 48);
  struct Case {
    int quality;
    int maxDiff;
  } cases[] = {{100, 6}, {90, 12}, {60, 24}};
  size_t lastSize = SIZE_MAX;
  for (const auto& c : cases) {
    std::string bytes = EncodeJpeg(src, c.quality);
    ASSERT_TRUE(LooksLikeJpeg(bytes)) << c.quality;
    EXPECT_LT(bytes.size(), lastSize) << "lower quality, smaller file: " << c.quality;
    lastSize = bytes.size();
    QImage back;
    ASSERT_TRUE(DecodeJpeg(bytes, back)) << c.quality;
    ASSERT_EQ(back.size(), src.size());
    EXPECT_LE(MaxDiff(src, back), c.maxDiff) << c.quality;
  }
}

TEST(Jpeg, QualityIsClampedToTheLibraryRange) {
  QImage src = Gradient(16, 16);
  EXPECT_EQ(EncodeJpeg(src, 0), EncodeJpeg(src, 1));
  EXPECT_EQ(EncodeJpeg(src, -5), EncodeJpeg(src, 1));
  EXPECT_EQ(EncodeJpeg(src, 250), EncodeJpeg(src, 100));
  EXPECT_TRUE(EncodeJpeg(QImage(), 50).empty());
}

TEST(Jpeg, TransparentPixelsBecomeWhite) {
  QImage src(8, 8, QImage::Format_ARGB32);
  src.fill(Qt::transparent);
  QImage back;
  ASSERT_TRUE(DecodeJpeg(EncodeJpeg(src, 95), back));
  EXPECT_GE(qRed(back.pixel(3, 3)), 250);
  EXPECT_GE(qBlue(back.pixel(3, 3)), 250);
}

TEST(Jpeg, RefusesMalformedData) {
  std::string good = EncodeJpeg(Gradient(32, 32), 80);
  std::string badHeader = good;
  size_t sof = good.find("\xFF\xC0", 0, 2);
  ASSERT_NE(sof, std::string::npos);
  badHeader[sof + 5] = badHeader[sof + 6] = 0;  // height 0 in the frame header
  const std::string cases[] = {
      "", "\xFF\xD8", "not a jpeg at all", good.substr(0, good.size() / 2), good.substr(0, 200), badHeader,
      std::string("\xFF\xD8\xFF\xE0", 4) + std::string(100, '\xFF'),
  };
  for (const auto& c : cases) {
    QImage out(3, 3, QImage::Format_RGB32);
    EXPECT_FALSE(DecodeJpeg(c, out)) << c.size();
    EXPECT_TRUE(out.isNull());
  }
}

// A CMYK file as print software writes it (Adobe marker, inverted ink values).
std::string CmykJpeg(int w, int h, const unsigned char ink[4]) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 4;
  c.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
  for (int x = 0; x < w; ++x)
    for (int i = 0; i < 4; ++i) row[static_cast<size_t>(x * 4 + i)] = static_cast<unsigned char>(255 - ink[i]);
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string s(reinterpret_cast<char*>(buf), size);
  std::free(buf);
  return s;
}

TEST(Jpeg, CmykFilesDecodeToScreenColours) {
  struct Case {
    unsigned char ink[4];
    QRgb rgb;
  } cases[] = {{{255, 0, 0, 0}, qRgb(0, 255, 255)}, {{0, 0, 0, 0}, qRgb(255, 255, 255)}, {{0, 0, 0, 255}, qRgb(0, 0, 0)}};
  for (const auto& c : cases) {
    QImage out;
    ASSERT_TRUE(DecodeJpeg(CmykJpeg(16, 16, c.ink), out));
    QRgb p = out.pixel(8, 8);
    EXPECT_NEAR(qRed(p), qRed(c.rgb), 3);
    EXPECT_NEAR(qGreen(p), qGreen(c.rgb), 3);
    EXPECT_NEAR(qBlue(p), qBlue(c.rgb), 3);
  }
}

TEST(Jpeg, IndependentDecoderReadsOurOutput) {
  if (std::system("command -v djpeg > /dev/null 2>&1") != 0) GTEST_SKIP() << "djpeg not installed";
  std::string bytes = EncodeJpeg(Gradient(40, 30), 70);
  std::FILE* f = std::fopen("jpeg-test-out.jpg", "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  EXPECT_EQ(std::system("djpeg -pnm jpeg-test-out.jpg > jpeg-test-out.ppm"), 0);
  QImage ppm("jpeg-test-out.ppm");
  EXPECT_EQ(ppm.size(), QSize(40, 30));
  std::remove("jpeg-test-out.jpg");
  std::remove("jpeg-test-out.ppm");
}

}  // namespace

TEST(Jpeg, CarriesTheResolutionItWasMadeFor) {
  for (int scale : {1, 3}) {
    SCOPED_TRACE(scale);
    QImage img = Gradient(30, 20);
    img.setDotsPerMeterX(3780 * scale);
    img.setDotsPerMeterY(3780 * scale);
    const std::string bytes = EncodeJpeg(img, 80);
    // The JFIF header: units 1 (dots an inch), then the two densities, big-endian.
    ASSERT_GT(bytes.size(), 20u);
    ASSERT_EQ(bytes.substr(6, 5), std::string("JFIF\0", 5));
    EXPECT_EQ(uint8_t(bytes[13]), 1);
    EXPECT_EQ((uint8_t(bytes[14]) << 8) | uint8_t(bytes[15]), 96 * scale);
    EXPECT_EQ((uint8_t(bytes[16]) << 8) | uint8_t(bytes[17]), 96 * scale);
    QImage back;
    ASSERT_TRUE(DecodeJpeg(bytes, back));
    EXPECT_NEAR(back.dotsPerMeterX(), 3780 * scale, 2 * scale);
  }
}
