#include "workbench/SpecialRTFList.h"

#include "common/TestKit.h"

namespace {

const std::string kHeader =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl\\red0\\green0\\blue0;}\\viewkind4\\pard";

TSpecialRTFList OneStyle(uint8_t style) {
  TSpecialRTFList l;
  l.SetStyle(0, TRTFFontParam{"Arial", 10, 0, style});
  l.SetStyleCount(1);
  return l;
}

TEST(SpecialRTFList, DocumentsAreByteExact) {
  struct Case { uint8_t style; const char* text; std::string body; } cases[] = {
      {1, "", "}"},
      {1, "кот", "\\b\\f0\\fs20\\cf0 \\'EA\\'EE\\'F2}"},
      {0, "a b", "\\f0\\fs20\\cf0 a\\ b}"},
      {0, "line1\r\nline2", "\\f0\\fs20\\cf0 line1\\par line2}"},
      {0, "{x}\\y\x01", "\\f0\\fs20\\cf0 \\{x\\}\\\\y}"},
      {0, "а", "\\f0\\fs20\\cf0 \\'E0}"},
  };
  for (const Case& c : cases) {
    TSpecialRTFList l = OneStyle(c.style);
    l.AddText(U(c.text), 0);
    EXPECT_EQ(l.GetRTF(), kHeader + c.body) << c.text;
    EXPECT_EQ(l.Text(), U(c.text));
  }
}

TEST(SpecialRTFList, RunsSplitAtBlanksLineBreaksAndPunctuation) {
  TSpecialRTFList l = OneStyle(0);
  l.AddText(U("(кот), дом\r\nлес\tок"), 0);
  struct R { const char* text; bool word; } want[] = {
      {"(", false}, {"кот", true}, {"), ", false}, {"дом", true}, {"\r\n", false}, {"лес", true}, {"\t", false},
      {"ок", true}};
  ASSERT_EQ(l.Count(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(l.GetRunText(i), U(want[i].text)) << i;
    EXPECT_EQ(l.IsWordRun(i), want[i].word) << i;
    EXPECT_EQ(l.NeedsCheck(i), want[i].word) << i;
    EXPECT_EQ(l.GetRunStyle(i), 0);
  }
  // Inserting in the middle keeps the order.
  l.Clear();
  l.AddText("a c", 0);
  EXPECT_EQ(l.AddText("b ", 2), 4);
  EXPECT_EQ(l.Text(), "a b c");
}

TEST(SpecialRTFList, StyleSwitches) {
  TSpecialRTFList l;
  l.SetStyle(0, TRTFFontParam{"Arial", 10, 0x0000FF, 1});
  l.SetStyle(1, TRTFFontParam{"Courier New", 12, 0x00FF00, 0});
  l.SetStyle(2, TRTFFontParam{"Times New Roman", 9, 0xFF0000, 0});
  l.SetStyleCount(3);
  EXPECT_EQ(l.Header(),
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Courier New;}{\\f2\\fnil Times New Roman;}}"
            "{\\colortbl\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}\\viewkind4\\pard");
  EXPECT_EQ(l.StyleSwitch(0, 0), "");
  EXPECT_EQ(l.StyleSwitch(0, 1), "\\b0\\f1\\fs24\\cf1 ");
  EXPECT_EQ(l.StyleSwitch(1, 2), "\\f2\\fs18\\cf2 ");
  EXPECT_EQ(l.StyleSwitch(2, 0), "\\b\\f0\\fs20\\cf0 ");
  l.AddText("a b", 0);
  l.SetRunStyle(2, 2);
  EXPECT_EQ(l.GetRTF(), l.Header() + "\\b\\f0\\fs20\\cf0 a\\ \\b0\\f2\\fs18\\cf2 b}");
}

}  // namespace
