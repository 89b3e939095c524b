#include <gtest/gtest.h>

#include "platform/Codepage.h"
#include "platform/Fonts.h"
#include "platform/Metafile.h"
#include "platform/RecordingCanvas.h"
#include "templates/ComExport.h"
#include "templates/OprText.h"

namespace {

// Fake metrics: height -h gives em h, cell h + h / 5, advance (h + 1) / 2 for every character.
class OprText : public ::testing::Test {
 protected:
  FakeFontMetrics fake_;
  RecordingCanvas canvas_;
  TFormatParameters f_ = DefaultFormatParameters;
};

TEST_F(OprText, ShortAndFixedTexts) {
  EXPECT_EQ(LayoutOprText(canvas_, Utf8ToCp1251("  да \r\n"), TRect{0, 0, 10, 10}, f_), Utf8ToCp1251("да"));
  f_.FixedBreaks = 1;
  EXPECT_EQ(Cp1251ToUtf8(LayoutOprText(canvas_, Utf8ToCp1251(" раз~два~три "), TRect{0, 0, 1, 1}, f_)),
            "раз\r\nдва\r\nтри");
}

TEST_F(OprText, LineBreaksAndShrinking) {
  struct Case {
    const char* name;
    const char* text;
    TRect rect;
    const char* lines;
    int height;  // the font height the layout settled on
  } cases[] = {
      // Fits at four times the size straight away.
      {"fits", "aaaa bbbb cccc", TRect{0, 0, 50, 30}, "aaaa bbbb\r\ncccc", -40},
      // Two lines do not fit 80 units at height 40: the largest height that fits is 34.
      {"shrinks", "aaaa bbbb cccc", TRect{0, 0, 50, 20}, "aaaa bbbb\r\ncccc", -34},
      // Syllable breaks with a hyphen (the marks themselves take no room on the line).
      {"hyphenates", "молоко", TRect{0, 0, 25, 100}, "моло-\r\nко", -40},
      {"whole when it fits", "молоко", TRect{0, 0, 30, 100}, "молоко", -40},
      // A break after the first character is never used: the font shrinks until the word fits whole.
      {"no one-letter break", "x~yyyyyy", TRect{0, 0, 30, 100}, "xyyyyyy", -34},
      {"two-letter break", "xx~yyyyy", TRect{0, 0, 30, 100}, "xx-\r\nyyyyy", -40},
      {"a run of blanks stays", "ab   cd", TRect{0, 0, 100, 100}, "ab   cd", -40},
      {"nothing fits", "abcd", TRect{0, 0, 1, 100}, "", -3},
  };
  for (const Case& c : cases) {
    const std::string got = LayoutOprText(canvas_, Utf8ToCp1251(c.text), c.rect, f_);
    EXPECT_EQ(Cp1251ToUtf8(got), c.lines) << c.name;
    EXPECT_EQ(canvas_.font.height, c.height) << c.name;
    EXPECT_EQ(canvas_.font.name, "Arial Cyr") << c.name;
    EXPECT_EQ(canvas_.font.charset, 204) << c.name;
  }
  // A large size at a large scale is laid out at four times the size too, so its lines break there.
  f_.Size = 1200;
  EXPECT_EQ(LayoutOprText(canvas_, "aaaa bbbb", TRect{0, 0, 5000, 3000}, f_), "aaaa\r\nbbbb");
  EXPECT_EQ(canvas_.font.height, -4800);
  f_.Size = DefaultFormatParameters.Size;
  f_.MaxSymbols = 5;  // at most five characters a line
  EXPECT_EQ(LayoutOprText(canvas_, "ab cd ef", TRect{0, 0, 100, 100}, f_), "ab cd\r\nef");
}

TEST_F(OprText, EffectiveSize) {
  struct Case {
    const char* name;
    const char* text;
    TRect rect;
    int symbolWidth, interline;
    bool layout;
    float effective;
  } cases[] = {
      {"fits", "ab", TRect{0, 0, 100, 100}, 100, 100, false, 10 / 3.58f},
      {"twice too wide", "abcdefghij", TRect{0, 0, 24, 100}, 100, 100, false, 10 / (2 * 3.58f)},
      {"condensed to fit", "abcdefghij", TRect{0, 0, 24, 100}, 50, 100, false, 10 / 3.58f},
      {"double spacing", "ab\r\ncd", TRect{0, 0, 100, 16}, 100, 200, false, 10 / (2 * 3.58f)},
      {"empty layout", "abcd", TRect{0, 0, 0, 100}, 100, 100, true, 0},
      {"empty text", "", TRect{0, 0, 100, 100}, 100, 100, false, 0},
  };
  for (const Case& c : cases) {
    f_.SymbolWidth = static_cast<uint8_t>(c.symbolWidth);
    f_.Interline = static_cast<uint8_t>(c.interline);
    RecordingCanvas out;
    float eff = -1;
    DrawOprText(out, c.text, c.rect, eff, c.layout, false, f_);
    EXPECT_NEAR(eff, c.effective, 1e-4) << c.name;
    bool drew = false;
    for (const std::string& l : out.Lines()) drew |= l.rfind("TextOut", 0) == 0;
    EXPECT_EQ(drew, c.effective > 0) << c.name;
  }
}

TEST_F(OprText, FittedLine) {
  DrawFittedText(canvas_, "abcd", TRect{0, 0, 10, 12}, true, 10);
  EXPECT_EQ(canvas_.font.height, -5);
  ASSERT_EQ(canvas_.Lines().size(), 1u);
  EXPECT_EQ(canvas_.Lines()[0].rfind("TextOut(-1,3,\"abcd\")", 0), 0u) << canvas_.Lines()[0];
  canvas_.Clear();
  DrawFittedText(canvas_, "ab", TRect{5, 5, 100, 100}, false, 10);
  EXPECT_EQ(canvas_.font.height, -10);
  EXPECT_EQ(canvas_.Lines()[0].rfind("TextOut(5,5,", 0), 0u);
}

}  // namespace

namespace {

// With the real fonts: a long definition in a clue cell breaks into several lines and shrinks.
TEST(OprTextRealFonts, LongDefinitionInACell) {
  const std::string text = Utf8ToCp1251("Самая длинная река в Европе, впадающая в Каспийское море");
  TFormatParameters f = DefaultFormatParameters;
  f.Size = 36;
  TMetafile mf(100, 100);
  TMetafileCanvas c(mf);
  const std::string lines = LayoutOprText(c, text, TRect{0, 0, 100, 100}, f);
  int breaks = 0;
  for (size_t at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at + 2)) ++breaks;
  EXPECT_GE(breaks, 2) << Cp1251ToUtf8(lines);
  float eff = 0;
  DrawOprText(c, text, TRect{0, 0, 100, 100}, eff, true, true, f);
  EXPECT_GT(eff, 1.0f);
  EXPECT_LT(eff, 36 / 3.58f);
}

}  // namespace
