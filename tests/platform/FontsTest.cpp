#include <QFontInfo>
#include <gtest/gtest.h>

#include <climits>

#include "platform/Codepage.h"
#include "platform/Fonts.h"

namespace {

TFont Font(const std::string& name, int height, unsigned style = 0) {
  TFont f;
  f.name = name;
  f.height = height;
  f.style = style;
  return f;
}

TEST(Fonts, StyleNamesResolveToMetricCompatibleFamilies) {
  struct Case {
    const char* name;
    const char* family;
  } cases[] = {
      {"Arial", "Liberation Sans"},          {"Arial Cyr", "Liberation Sans"},
      {"arial cyr", "Liberation Sans"},      {" Arial ", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"}, {"Times New Roman Cyr", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},    {"Verdana", "Verdana"},
      {"", "Liberation Sans"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveFontFamily(c.name), c.family) << c.name;
}

TEST(Fonts, QtSelectsTheInstalledSubstitute) {
  InstallFontSubstitutions();
  for (const char* name : {"Arial Cyr", "Times New Roman", "Courier New"}) {
    QFontInfo info(ToQFont(Font(name, -20)));
    EXPECT_TRUE(info.family().startsWith("Liberation")) << name << " -> " << info.family().toStdString();
    EXPECT_EQ(info.pixelSize(), 20) << name;
  }
}

TEST(Fonts, NegativeHeightIsTheCharacterHeight) {
  for (int h : {8, 11, 20, 37}) {
    TFont f = Font("Arial", -h);
    TTextMetrics tm = FontMetrics(f);
    EXPECT_EQ(FontEmHeight(f), h);
    EXPECT_EQ(tm.height, tm.ascent + tm.descent) << h;
    EXPECT_EQ(tm.internalLeading, tm.height - h) << h;
    // Liberation Sans: cell height is about 1.15 em.
    EXPECT_NEAR(tm.height, h * 1.149, 1.5) << h;
    EXPECT_EQ(FontTextHeight(f, "M"), tm.height);
  }
}

TEST(Fonts, PositiveHeightIsTheCellHeight) {
  for (int h : {10, 13, 24, 50}) {
    TTextMetrics tm = FontMetrics(Font("Times New Roman", h));
    EXPECT_NEAR(tm.height, h, 1) << h;
    EXPECT_GT(tm.internalLeading, 0) << h;
  }
}

TEST(Fonts, WidthIsTheSumOfAdvancesAndGrowsWithBold) {
  TFont f = Font("Arial", -16);
  std::string text = "Wave" + Utf8ToCp1251("Ёж");
  int sum = 0;
  for (unsigned char c : text) sum += FontCharAdvance(f, c);
  EXPECT_EQ(FontTextWidth(f, text), sum);
  EXPECT_EQ(FontTextWidth(f, ""), 0);
  // Cyrillic letters are measured from cp1251, not as Latin-1 bytes.
  EXPECT_NE(FontCharAdvance(f, 0xC6 /* Ж */), FontCharAdvance(f, 'I'));
  EXPECT_GE(FontTextWidth(Font("Arial", -16, fsBold), text), FontTextWidth(f, text));
  // A monospaced face: every character the same advance.
  TFont mono = Font("Courier New", -20);
  EXPECT_EQ(FontTextWidth(mono, "iiii"), FontTextWidth(mono, "WWWW"));
}

TEST(Fonts, FakeMetricsFollowTheirRules) {
  struct Case {
    int height, em, cell, ascent, descent, leading, advance;
  } cases[] = {
      {-10, 10, 12, 10, 2, 2, 5},
      {-11, 11, 13, 11, 2, 2, 6},
      {-5, 5, 6, 5, 1, 1, 3},
      {12, 10, 12, 10, 2, 2, 5},
      {30, 25, 30, 24, 6, 5, 13},
      {0, 11, 13, 11, 2, 2, 6},
  };
  for (const auto& c : cases) {
    TFont f = Font(kFakeFontName, c.height);
    TTextMetrics tm = FontMetrics(f);
    EXPECT_EQ(FontEmHeight(f), c.em) << c.height;
    EXPECT_EQ(tm.height, c.cell) << c.height;
    EXPECT_EQ(tm.ascent, c.ascent) << c.height;
    EXPECT_EQ(tm.descent, c.descent) << c.height;
    EXPECT_EQ(tm.internalLeading, c.leading) << c.height;
    EXPECT_EQ(FontTextWidth(f, "abc" + Utf8ToCp1251("д")), 4 * c.advance) << c.height;
  }
}

TEST(Fonts, FakeScopeAppliesToEveryFontWhileAlive) {
  TFont f = Font("Arial", -10);
  int real = FontTextWidth(f, "WWWW");
  {
    FakeFontMetrics fake;
    EXPECT_EQ(FontTextWidth(f, "WWWW"), 20);
    EXPECT_EQ(FontTextHeight(f, "W"), 12);
  }
  EXPECT_EQ(FontTextWidth(f, "WWWW"), real);
}

TEST(Fonts, ExtremeHeightsAndLongTextsStayInRange) {
  // A metafile may carry a text of any length in a font of any height.
  const std::string longText(500000, 'W');
  for (const char* name : {"Arial", kFakeFontName}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FontTextWidth(Font(name, -10000), longText), INT_MAX);
    for (int h : {INT_MIN, INT_MAX, -2000000000}) {
      TFont f = Font(name, h);
      EXPECT_GT(FontEmHeight(f), 0) << h;
      EXPECT_GT(FontMetrics(f).height, 0) << h;
      EXPECT_GE(FontTextWidth(f, "WW"), 0) << h;
    }
  }
}

}  // namespace
