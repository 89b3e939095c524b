#include <gtest/gtest.h>

#include "export/ExportNumbers.h"
#include "platform/Numbers.h"

namespace {

TEST(InkPercent, BytesAndRoundTrip) {
  const int pct[] = {0, 1, 10, 30, 50, 70, 90, 100};
  const int bytes[] = {0, 3, 26, 76, 128, 178, 230, 255};
  for (size_t i = 0; i < std::size(pct); ++i) EXPECT_EQ(PercentToColorByte(pct[i]), bytes[i]) << pct[i];
  for (int p = 0; p <= 100; ++p) EXPECT_EQ(ColorByteToPercent(PercentToColorByte(p)), p) << p;
  EXPECT_EQ(ColorByteToPercent(255), 100);
  EXPECT_EQ(ColorByteToPercent(127), 50);  // 49.8
}

TEST(MillimetreField, TextAfterLeaving) {
  struct Case {
    const char* text;
    int lo, hi;
    const char* shown;  // nullptr: not a number
  } cases[] = {
      {"45", 40, 400, "40.0"},   {"3,5", 40, 400, nullptr}, {"0.04", 3, 80, "0.3"}, {"600", 250, 5000, "500.0"},
      {"0.25", 0, 40, "0.2"},    {"12.34", 40, 400, "12.3"}, {"", 0, 40, nullptr},   {"abc", 0, 40, nullptr},
      {" 2 ", 0, 40, "2.0"},     {"-1", 0, 100, "0.0"},
  };
  for (const auto& c : cases) {
    auto t = MmFieldText(c.text, c.lo, c.hi);
    if (!c.shown) {
      EXPECT_FALSE(t) << c.text;
    } else {
      ASSERT_TRUE(t) << c.text;
      EXPECT_EQ(*t, c.shown) << c.text;
    }
  }
  EXPECT_EQ(MmFieldTenths("0.25", 0, 40), 2);
  EXPECT_EQ(MmFieldTenths("45", 40, 400), 400);
}

TEST(FactorField, OneDecimalThenLimits) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {{"5", "4.0"}, {"1", "1.1"}, {"2.25", "2.2"}, {"3.0", "3.0"}, {"x", nullptr}};
  for (const auto& c : cases) {
    auto t = FactorFieldText(c.text);
    if (!c.shown) {
      EXPECT_FALSE(t);
    } else {
      ASSERT_TRUE(t);
      EXPECT_EQ(*t, c.shown) << c.text;
    }
  }
}

TEST(PrintLayout, A4At600Dpi) {
  const TPrinterMetrics a4{600, 600, 4960, 7016};
  TPrintLayout l = PrintPageLayout(a4, 20, true, 0, 0);
  EXPECT_TRUE(l.ok);
  EXPECT_EQ(l.marginX, 472);
  EXPECT_EQ(l.marginY, 472);
  EXPECT_EQ(l.areaW, 4016);
  EXPECT_EQ(l.areaH, 6072);
  EXPECT_EQ(l.targetW, 4016);
  // Real size: 100 mm wide.
  l = PrintPageLayout(a4, 20, false, 1000, 500);
  EXPECT_EQ(l.targetW, 2362);
  EXPECT_EQ(l.targetH, 1181);
  // Untouched position combos centre the picture in the area.
  int x = 0, y = 0;
  PrintPagePosition(l, 2362, 1181, false, false, x, y);
  EXPECT_EQ(x, 472 + (4016 - 2362) / 2);
  EXPECT_EQ(y, 472 + RoundHalfEven((6072 - 1181) / 2.0));
  PrintPagePosition(l, 2362, 1181, true, true, x, y);
  EXPECT_EQ(x, 472);
  EXPECT_EQ(y, 472);
}

TEST(PrintLayout, MarginsAndMissingPrinter) {
  // Too large a margin: the area becomes 1 pixel.
  TPrintLayout l = PrintPageLayout({600, 600, 500, 500}, 50, true, 0, 0);
  EXPECT_EQ(l.areaW, 1);
  EXPECT_EQ(l.areaH, 1);
  // An area of exactly 0 stays 0 and nothing is printable.
  l = PrintPageLayout({254, 254, 1000, 1000}, 50, true, 0, 0);  // margin 500 px each side
  EXPECT_EQ(l.areaW, 0);
  EXPECT_FALSE(l.ok);
  // No print queue: resolution 0.
  l = PrintPageLayout({0, 0, 0, 0}, 20, false, 1000, 1000);
  EXPECT_FALSE(l.ok);
  TPrintPreview v = PrintPreviewLayout({0, 0, 0, 0}, 185, 185, 20, true, 1000, 1000);
  EXPECT_FALSE(v.ok);
}

TEST(PrintPreview, PortraitPageInTheBox) {
  const TPrinterMetrics a4{600, 600, 4960, 7016};
  TPrintPreview v = PrintPreviewLayout(a4, 185, 185, 20, true, 0, 0);
  ASSERT_TRUE(v.ok);
  EXPECT_EQ(v.pageH, 185);
  EXPECT_EQ(v.pageW, 131);  // 185 x 4960 / 7016 = 130.8
  EXPECT_EQ(v.offX, 27);
  EXPECT_EQ(v.offY, 0);
  EXPECT_EQ(v.marginX, 12);  // 472 / 4960 x 131 = 12.47
  EXPECT_EQ(v.targetW, 131 - 24);
  int x = 0, y = 0;
  PrintPreviewPosition(v, 50, 60, true, false, x, y);
  EXPECT_EQ(x, 27 + 12);
  EXPECT_EQ(y, 0 + RoundHalfEven((185 - 60) / 2.0));
}

TEST(ArrowLengths, EachAtMostTheOneBefore) {
  struct Case {
    int len1, len2, max2, max3;
  } cases[] = {{40, 30, 40, 20}, {25, 15, 25, 15}, {20, 30, 20, 20}, {48, 12, 40, 12}, {20, 10, 20, 10}};
  for (const auto& c : cases) {
    int m2 = 0, m3 = 0;
    ArrowLengthLimits(c.len1, c.len2, m2, m3);
    EXPECT_EQ(m2, c.max2) << c.len1;
    EXPECT_EQ(m3, c.max3) << c.len2;
  }
}

}  // namespace
