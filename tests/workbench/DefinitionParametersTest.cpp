#include "workbench/DefinitionParameters.h"

#include <gtest/gtest.h>

namespace {

TEST(DefinitionParameters, RecentFontsShowTenNewestFirst) {
  std::vector<std::string> recent;
  for (int i = 1; i <= 12; ++i) recent.push_back('F' + std::to_string(i));
  const auto items = RecentFontItems("Cur", recent);
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items[0], "Cur");
  EXPECT_EQ(items[1], "F10");
  EXPECT_EQ(items[10], "F1");
  EXPECT_EQ(items[11], std::string(25, '-'));
  EXPECT_EQ(RecentFontItems("Cur", {"A"}), (std::vector<std::string>{"Cur", "A", FontSeparator()}));
}

TEST(DefinitionParameters, FieldsAreReadAndClamped) {
  EXPECT_EQ(FontStyleBits(false, false, true), 4);
  EXPECT_EQ(FontStyleBits(true, true, false), 3);
  struct Size { const char* text; int want; } sizes[] = {{"12", 12}, {"x", 7}, {"", 7}, {"0", 1}, {"9.5", 7}, {"500", 200}};
  for (const Size& s : sizes) EXPECT_EQ(ScanFontSizeOfText(s.text), s.want) << s.text;
  struct Indent { const char* text; int tenths; const char* shown; } indents[] = {
      {"12.34", 123, "12.3"}, {"12,34", 123, "12.3"}, {"50", 400, "40.0"}, {"-3", 0, "0.0"}, {"1", 10, "1.0"}};
  for (const Indent& c : indents) {
    EXPECT_EQ(ScanIndentOfText(c.text), c.tenths) << c.text;
    std::string shown;
    EXPECT_TRUE(FormatIndentText(c.text, shown));
    EXPECT_EQ(shown, c.shown);
  }
  std::string shown = "keep";
  EXPECT_FALSE(FormatIndentText("abc", shown));
  EXPECT_EQ(shown, "keep");
  EXPECT_EQ(ScanIndentOfText("abc"), 10);
  EXPECT_FALSE(CanUniteCells(0));
  EXPECT_TRUE(CanUniteCells(2));
  EXPECT_TRUE(CanUniteCells(13));
  EXPECT_TRUE(CanUniteCells(16));
}

TEST(DefinitionParameters, GaugeNeverDividesByZero) {
  EXPECT_EQ(FontGaugePercent(8, 10), 20);
  EXPECT_EQ(FontGaugePercent(9.9, 10), 0);
  EXPECT_EQ(FontGaugePercent(8, 0), 0);
  EXPECT_EQ(FontGaugePercent(0, 10), 0);
}

}  // namespace
