#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "settings/Colors.h"

namespace {

TEST(Colors, RgbToCmykTable) {
  struct Case {
    int r, g, b;
    TCmyk cmyk;
  } cases[] = {
      {255, 255, 255, {0, 0, 0, 0}},   {0, 0, 0, {0, 0, 0, 255}},     {255, 0, 0, {0, 255, 255, 0}},
      {128, 128, 128, {0, 0, 0, 127}}, {100, 150, 200, {100, 50, 0, 55}}, {0, 5, 10, {10, 5, 0, 245}},
  };
  for (const auto& c : cases) {
    TCmyk out;
    RgbToCmyk(c.r, c.g, c.b, out.c, out.m, out.y, out.k);
    EXPECT_EQ(out, c.cmyk) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(ColorToCmyk(ColorFromRgb(c.r, c.g, c.b)), c.cmyk);
  }
}

TEST(Colors, CmykToRgbTable) {
  struct Case {
    int c, m, y, k;
    TRgb rgb;
  } cases[] = {
      {200, 0, 0, 100, {0, 155, 155}}, {0, 0, 0, 0, {255, 255, 255}}, {0, 0, 0, 55, {200, 200, 200}},
      {0, 0, 0, 255, {0, 0, 0}},       {100, 154, 155, 100, {55, 1, 0}}, {255, 255, 255, 255, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    TRgb out;
    CmykToRgb(c.c, c.m, c.y, c.k, out.r, out.g, out.b);
    EXPECT_EQ(out, c.rgb) << c.c << "," << c.m << "," << c.y << "," << c.k;
    EXPECT_EQ(ColorToRgb(ColorFromCmyk(c.c, c.m, c.y, c.k)), c.rgb);
  }
}

TEST(Colors, RecordsPackTheirChannels) {
  EXPECT_EQ(ColorFromRgb(1, 2, 3), (TColorRec{0x030201, 0}));
  EXPECT_EQ(ColorFromCmyk(0x11, 0x22, 0x33, 0x44), (TColorRec{0x11223344, 1}));
  EXPECT_EQ(ColorFromCmyk(255, 0, 0, 0).Color, static_cast<int32_t>(0xFF000000u));
  EXPECT_EQ(ColorFromTColor(clBlue), (TColorRec{clBlue, 0}));
  // Screen colours: the value itself, or the converted CMYK colour.
  EXPECT_EQ(ColorToTColor(ColorFromRgb(10, 20, 30)), RGB(10, 20, 30));
  EXPECT_EQ(ColorToTColor(ColorFromCmyk(200, 0, 0, 100)), RGB(0, 155, 155));
  EXPECT_EQ(ColorToRgb(ColorFromTColor(RGB(7, 8, 9))), (TRgb{7, 8, 9}));
  EXPECT_EQ(ColorToCmyk(ColorFromCmyk(1, 2, 3, 4)), (TCmyk{1, 2, 3, 4}));
}

TEST(Colors, StoredUnderTheKeyAndItsModelSuffix) {
  IniFile ini = IniFile::FromText(
      "[S]\r\nA=255\r\nB=16909060\r\nB_T=1\r\n");
  EXPECT_EQ(ReadColorRec(ini, "S", "A", {}), (TColorRec{255, 0}));
  EXPECT_EQ(ReadColorRec(ini, "S", "B", {}), (TColorRec{0x01020304, 1}));
  // Nothing stored: the default record whole.
  EXPECT_EQ(ReadColorRec(ini, "S", "C", TColorRec{77, 1}), (TColorRec{77, 1}));
  WriteColorRec(ini, "S", "CHARKLETKA_BRUSH_COLOR", ColorFromCmyk(0, 0, 0, 9));
  EXPECT_EQ(ini.ReadString("S", "CHARKLETKA_BRUSH_COLOR", ""), "9");
  EXPECT_EQ(ini.ReadString("S", "CHARKLETKA_BRUSH_COLOR_T", ""), "1");
  EXPECT_EQ(ColorModelKey("X"), "X_T");
  // Cyan above 127 sets the sign bit of the stored integer: it must come back unchanged.
  for (TColorRec rec : {ColorFromCmyk(255, 10, 20, 30), ColorFromCmyk(128, 0, 0, 0), ColorFromRgb(255, 255, 255)}) {
    WriteColorRec(ini, "S", "K", rec);
    EXPECT_EQ(ReadColorRec(ini, "S", "K", {}), rec) << rec.Color;
  }
}

}  // namespace
