#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/Bitmap.h"

namespace {

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A BMP file header and BITMAPINFOHEADER; pixel data and palette follow as the test appends them.
std::string Header(int32_t w, int32_t h, int bits, uint32_t compression, uint32_t clrUsed, uint32_t offBits) {
  std::string s = "BM";
  Put32(s, 0);
  Put32(s, 0);
  Put32(s, offBits);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(w));
  Put32(s, static_cast<uint32_t>(h));
  Put16(s, 1);
  Put16(s, static_cast<uint32_t>(bits));
  Put32(s, compression);
  Put32(s, 0);
  Put32(s, 0);
  Put32(s, 0);
  Put32(s, clrUsed);
  Put32(s, 0);
  return s;
}

TEST(Bitmap, IndexedDepthsRoundTripWithPaletteAndRawIndices) {
  for (int bits : {1, 4, 8}) {
    int max = 1 << bits;
    std::vector<TColor> pal;
    for (int i = 0; i < std::min(max, 5); ++i) pal.push_back(RGB(i * 40, 255 - i * 30, i * 7));
    TBitmap b(7, 3, bits, pal);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x) b.SetPixelIndex(x, y, (x * 3 + y * 5) % max);
    TBitmap r;
    ASSERT_TRUE(r.LoadFromBytes(b.SaveToBytes())) << bits;
    EXPECT_EQ(r.BitCount(), bits);
    EXPECT_EQ(r.Width(), 7);
    EXPECT_EQ(r.Height(), 3);
    EXPECT_EQ(r.Palette(), pal) << bits;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x) EXPECT_EQ(r.PixelIndex(x, y), (x * 3 + y * 5) % max) << bits << " " << x << "," << y;
    // An index past the palette is kept raw and shows black.
    if (bits >= 4) {
      EXPECT_EQ(r.PixelIndex(2, 0), 6);
      EXPECT_EQ(r.PixelColor(2, 0), clBlack);
    }
  }
}

TEST(Bitmap, TrueColourDepthsRoundTrip) {
  for (int bits : {24, 32}) {
    TBitmap b(5, 4, bits);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) b.SetPixelColor(x, y, RGB(x * 50, y * 60, 200 - x * 10));
    TBitmap r;
    ASSERT_TRUE(r.LoadFromBytes(b.SaveToBytes())) << bits;
    EXPECT_EQ(r.BitCount(), bits);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(r.PixelColor(x, y), RGB(x * 50, y * 60, 200 - x * 10)) << bits;
    QImage img = r.ToImage();
    EXPECT_EQ(img.pixel(4, 3), qRgb(200, 180, 160));
  }
}

TEST(Bitmap, WritesTheStandardLayout) {
  TBitmap b(3, 2, 4, {clBlack, clWhite});
  b.SetPixelIndex(0, 0, 1);  // top-left: stored in the last row
  std::string s = b.SaveToBytes();
  ASSERT_EQ(s.size(), 14u + 40 + 2 * 4 + 2 * 4);
  EXPECT_EQ(s.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(s[10]), 14 + 40 + 8);  // bfOffBits
  EXPECT_EQ(static_cast<unsigned char>(s[46]), 2);            // biClrUsed
  EXPECT_EQ(static_cast<unsigned char>(s[14 + 40 + 8 + 4]), 0x10);
}

TEST(Bitmap, ReadsTopDownBitfieldsAndRle) {
  {  // 2 x 2 top-down 24-bit
    std::string s = Header(2, -2, 24, 0, 0, 54);
    s += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);  // row 0: red, green, padding
    s += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);  // row 1: blue, white
    TBitmap b;
    ASSERT_TRUE(b.LoadFromBytes(s));
    EXPECT_EQ(b.PixelColor(0, 0), clRed);
    EXPECT_EQ(b.PixelColor(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(b.PixelColor(0, 1), clBlue);
  }
  {  // 16-bit 5-6-5 bit fields
    std::string s = Header(1, 1, 16, 3, 0, 66);
    Put32(s, 0xF800);
    Put32(s, 0x07E0);
    Put32(s, 0x001F);
    Put16(s, 0xF800);
    Put16(s, 0);
    TBitmap b;
    ASSERT_TRUE(b.LoadFromBytes(s));
    EXPECT_EQ(b.PixelColor(0, 0), clRed);
  }
  {  // RLE8: bottom row "1 1 1 2", top row absolute "3 4 5", end
    std::string s = Header(4, 2, 8, 1, 6, 54 + 24);
    for (int i = 0; i < 6; ++i) Put32(s, static_cast<uint32_t>(i * 0x111111));
    s += std::string("\x03\x01\x01\x02\x00\x00\x00\x03\x03\x04\x05\x00\x00\x01", 14);
    TBitmap b;
    ASSERT_TRUE(b.LoadFromBytes(s));
    EXPECT_EQ(b.BitCount(), 8);
    int want[2][4] = {{3, 4, 5, 0}, {1, 1, 1, 2}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(b.PixelIndex(x, y), want[y][x]) << x << "," << y;
  }
}

TEST(Bitmap, OversizedNewBitmapsAreEmpty) {
  EXPECT_TRUE(TBitmap(100000, 100000, 24).IsEmpty());
  EXPECT_TRUE(TBitmap(TBitmap::kMaxSide + 1, 1, 8).IsEmpty());
  EXPECT_TRUE(TBitmap(-5, 3, 8).IsEmpty());
  EXPECT_EQ(TBitmap(TBitmap::kMaxSide, 2, 1).Width(), TBitmap::kMaxSide);
  EXPECT_EQ(TBitmap().SaveToBytes(), "");
}

TEST(Bitmap, RefusesMalformedFiles) {
  TBitmap good(4, 4, 8, {clRed});
  std::string ok = good.SaveToBytes();
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not BM", "XY" + ok.substr(2)},
      {"truncated pixels", ok.substr(0, ok.size() - 1)},
      {"truncated header", ok.substr(0, 20)},
      {"zero width", Header(0, 4, 8, 0, 0, 54)},
      {"huge", Header(100000, 100000, 24, 0, 0, 54)},
      {"overflowing product", Header(0x7FFFFFFF, 0x7FFFFFFF, 1, 0, 0, 54)},
      {"bit count 7", Header(2, 2, 7, 0, 0, 54) + std::string(64, '\0')},
      {"RLE8 on 24 bits", Header(2, 2, 24, 1, 0, 54) + std::string(64, '\0')},
      {"palette past the end", Header(2, 2, 8, 0, 200, 54) + std::string(16, '\0')},
      {"header size past the end", std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\xFF\xFF\x00\x00", 18) + std::string(20, '\0')},
      {"RLE absolute run past the end", Header(4, 2, 8, 1, 1, 58) + std::string("\0\0\0\0\x00\xFF\x01", 7)},
      // 8192 x 4096 declared in a few bytes: no run fills it, but it would be held whole.
      {"RLE picture larger than its limit", Header(8192, 4096, 8, 1, 1, 58) + std::string("\0\0\0\0\x00\x01", 6)},
  };
  for (const auto& c : cases) {
    TBitmap b(2, 2, 24);
    EXPECT_FALSE(b.LoadFromBytes(c.bytes)) << c.what;
    EXPECT_TRUE(b.IsEmpty()) << c.what;
  }
}

}  // namespace

TEST(Bitmap, SixteenBitRoundTripIsFiveFiveFive) {
  TBitmap b = TBitmap(4, 3, 24).WithBitCount(16);
  ASSERT_EQ(b.BitCount(), 16);
  const TColor colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(8, 16, 247), RGB(255, 255, 255),
                            RGB(0, 0, 0)};
  for (int i = 0; i < 12; ++i) b.SetPixelColor(i % 4, i / 4, colours[i % 6]);
  const std::string s = b.SaveToBytes();
  ASSERT_EQ(s.size(), 14u + 40 + 3 * 8);  // two bytes a pixel, rows padded to 4
  EXPECT_EQ(static_cast<unsigned char>(s[28]), 16);  // biBitCount
  EXPECT_EQ(static_cast<unsigned char>(s[30]), 0);   // BI_RGB: 5-5-5
  // The top-left pixel, pure red, is the first of the last row: 0x7C00.
  EXPECT_EQ(static_cast<unsigned char>(s[14 + 40 + 2 * 8]), 0x00);
  EXPECT_EQ(static_cast<unsigned char>(s[14 + 40 + 2 * 8 + 1]), 0x7C);
  TBitmap r;
  ASSERT_TRUE(r.LoadFromBytes(s));
  EXPECT_EQ(r.BitCount(), 16);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(r.PixelColor(i % 4, i / 4), colours[i % 6]) << i;
  EXPECT_EQ(r.SaveToBytes(), s);  // five bits a channel survive a second round unchanged
  QImage viaQt;
  ASSERT_TRUE(viaQt.loadFromData(reinterpret_cast<const uchar*>(s.data()), int(s.size()), "BMP"));
  // Readers widen five bits to eight in their own ways (Qt: v << 3).
  EXPECT_NEAR(qRed(viaQt.pixel(3, 0)), 8, 7);
  EXPECT_NEAR(qGreen(viaQt.pixel(3, 0)), 16, 7);
  EXPECT_NEAR(qBlue(viaQt.pixel(3, 0)), 247, 7);
  EXPECT_EQ(viaQt.pixel(0, 0) & 0xFFFFFF, 0xF80000u);
}

TEST(Bitmap, ThirtyTwoBitAlphaRoundTrips) {
  QImage img(3, 2, QImage::Format_ARGB32);
  img.fill(qRgba(10, 20, 30, 255));
  img.setPixel(0, 0, qRgba(255, 0, 0, 0));
  img.setPixel(1, 0, qRgba(0, 255, 0, 128));
  TBitmap b = TBitmap::FromImage(img);
  ASSERT_EQ(b.BitCount(), 32);
  const std::string s = b.SaveToBytes();
  EXPECT_EQ(static_cast<unsigned char>(s[14]), 108);  // a V4 header with the alpha mask
  EXPECT_EQ(static_cast<unsigned char>(s[30]), 3);    // BI_BITFIELDS
  TBitmap r;
  ASSERT_TRUE(r.LoadFromBytes(s));
  const QImage back = r.ToImage();
  EXPECT_EQ(back.pixel(0, 0), qRgba(255, 0, 0, 0));
  EXPECT_EQ(back.pixel(1, 0), qRgba(0, 255, 0, 128));
  EXPECT_EQ(back.pixel(2, 1), qRgba(10, 20, 30, 255));
  // Qt's own reader keeps the alpha too.
  QImage viaQt;
  ASSERT_TRUE(viaQt.loadFromData(reinterpret_cast<const uchar*>(s.data()), int(s.size()), "BMP"));
  EXPECT_EQ(qAlpha(viaQt.pixel(1, 0)), 128);
  // A V5 file of another program, alpha mask 0xFF000000: read with its alpha.
  std::string v5 = s;
  v5[14] = char(124);
  v5.insert(14 + 108, std::string(16, '\0'));
  v5[10] = char(14 + 124);
  ASSERT_TRUE(r.LoadFromBytes(v5));
  EXPECT_EQ(qAlpha(r.ToImage().pixel(1, 0)), 128);
  // Opaque 32-bit bitmaps keep the plain header.
  EXPECT_EQ(static_cast<unsigned char>(TBitmap(2, 2, 32).SaveToBytes()[14]), 40);
}

TEST(Bitmap, ResolutionIsWrittenAndRead) {
  QImage img(2, 2, QImage::Format_RGB32);
  img.fill(Qt::white);
  img.setDotsPerMeterX(3 * 3780);  // an export enlarged three times
  img.setDotsPerMeterY(3 * 3780);
  TBitmap b = TBitmap::FromImage(img);
  EXPECT_EQ(b.PixelsPerMeterX(), 11340);
  const std::string s = b.SaveToBytes();
  auto at = [&](size_t i) {
    return uint32_t(uint8_t(s[i])) | (uint32_t(uint8_t(s[i + 1])) << 8) | (uint32_t(uint8_t(s[i + 2])) << 16);
  };
  EXPECT_EQ(at(38), 11340u);
  EXPECT_EQ(at(42), 11340u);
  TBitmap r;
  ASSERT_TRUE(r.LoadFromBytes(s));
  EXPECT_EQ(r.PixelsPerMeterY(), 11340);
  EXPECT_EQ(r.ToImage().dotsPerMeterX(), 11340);
  EXPECT_EQ(TBitmap(2, 2, 8).PixelsPerMeterX(), 3780);  // 96 dots an inch unless told
}
