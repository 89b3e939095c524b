#include <gtest/gtest.h>

#include <string>

#include "templates/ComExport.h"

namespace {

TColorRec Color(int32_t value, uint8_t model) {
  TColorRec c{};
  c.Color = value;
  c.Model = model;
  return c;
}

TEST(ComExport, FreshRecordBytes) {
  TComExport list;
  const int i = list.NewRecord();
  EXPECT_EQ(i, 0);
  EXPECT_EQ(list.Strings(i), std::string(8, '\0') + std::string(64, ' ') + std::string(128, '\0'));
  EXPECT_EQ(list.GetKind(i), 0);
  EXPECT_EQ(list.GetParam(i), 0);
  EXPECT_EQ(list.GetName(i), "");
  EXPECT_EQ(list.GetX1(i), 0);
  EXPECT_EQ(list.GetY2(i), 0);
  EXPECT_FALSE(list.GetFlag(i));
  EXPECT_FALSE(list.GetFlag2(i));
  EXPECT_EQ(list.GetByte(i), 0);
  EXPECT_EQ(list.GetData(i), "");
  EXPECT_EQ(list.GetRect(i), (TRect{0, 0, 0, 0}));
}

TEST(ComExport, FieldsLandAtTheirOffsets) {
  TComExport list;
  const int i = list.NewRecord();
  list.SetKind(i, 13);
  list.SetParam(i, 0x01020304);
  list.SetX1(i, -2);
  list.SetY2(i, 258);
  list.SetFlag(i, true);
  list.SetByte(i, 0xFE);
  list.SetFlag2(i, false);
  list.SetTextArg1(i, 7);
  list.SetTextArg2(i, 9);
  list.SetExtraWidth(i, 11);
  list.SetExtraHeight(i, 12);
  const std::string& s = list.Strings(i);
  ASSERT_EQ(s.size(), 200u);
  EXPECT_EQ(s.substr(0, 4), std::string("\x0D\0\0\0", 4));
  EXPECT_EQ(s.substr(4, 4), "\x04\x03\x02\x01");
  EXPECT_EQ(s.substr(72, 4), "\xFE\xFF\xFF\xFF");
  EXPECT_EQ(s.substr(84, 4), std::string("\x02\x01\0\0", 4));
  EXPECT_EQ(s[88], '1');
  EXPECT_EQ(static_cast<unsigned char>(s[89]), 0xFE);
  EXPECT_EQ(s[90], '0');
  EXPECT_EQ(s[91], 7);
  EXPECT_EQ(s[95], 9);
  EXPECT_EQ(s[117], 11);
  EXPECT_EQ(s[121], 12);
  EXPECT_EQ(list.GetParam(i), 0x01020304);
  EXPECT_EQ(list.GetX1(i), -2);
  EXPECT_EQ(list.GetY2(i), 258);
  EXPECT_TRUE(list.GetFlag(i));
  EXPECT_FALSE(list.GetFlag2(i));
  // Data after the header; setting it again replaces the tail only.
  list.SetData(i, "abc");
  list.SetData(i, "xy");
  EXPECT_EQ(list.Strings(i).size(), 202u);
  EXPECT_EQ(list.GetData(i), "xy");
  EXPECT_EQ(list.GetTextArg2(i), 9);
}

TEST(ComExport, NameIsCutPaddedAndTrimmed) {
  TComExport list;
  const int i = list.NewRecord();
  const std::string seventy = std::string(60, 'a') + "bcdefghijk";
  list.SetName(i, seventy);
  EXPECT_EQ(list.GetName(i), seventy.substr(0, 64));
  EXPECT_EQ(list.Strings(i).size(), 200u);
  list.SetName(i, "  CHAR_POLE  ");
  EXPECT_EQ(list.GetName(i), "CHAR_POLE");
  EXPECT_EQ(list.Strings(i).substr(8, 13), "  CHAR_POLE  ");
  EXPECT_EQ(list.Strings(i)[71], ' ');
}

TEST(ComExport, ColourAndRectShareBytes) {
  TComExport list;
  const int i = list.NewRecord();
  list.SetColor(i, Color(0x12345678, 1));
  EXPECT_EQ(list.GetColor(i).Color, 0x12345678);
  EXPECT_EQ(list.GetColor(i).Model, 1);
  list.SetColor(i, Color(0x00FF00, 0));
  EXPECT_EQ(list.GetColor(i).Color, 0x00FF00);
  EXPECT_EQ(list.GetColor(i).Model, 0);

  list.SetColor(i, Color(0x11223344, 1));
  list.SetRect(i, TRect{0x0A0B0C0D, 2, 3, 4});
  // The rectangle's left overwrites the colour's upper two bytes and the model.
  EXPECT_EQ(list.GetColor(i).Color, static_cast<int32_t>(0x0C0D3344));
  EXPECT_EQ(list.GetColor(i).Model, 0x0B);
  EXPECT_EQ(list.GetRect(i), (TRect{0x0A0B0C0D, 2, 3, 4}));
  EXPECT_EQ(list.Strings(i).size(), 200u);
}

TEST(ComExport, TextFormatDefaultsAndCopies) {
  TComExport list;
  const int plain = list.AddText("t", 0, 0, 10, 10, "S", true, 0, 0);
  const TFormatParameters d = list.GetTextFormat(plain);
  EXPECT_EQ(d.FontName, "Arial Cyr");
  EXPECT_EQ(d.Size, 10);
  EXPECT_EQ(d.Alignment, 2);
  EXPECT_EQ(d.SpaceSize, 10);
  EXPECT_FALSE(list.HasTextFormat(plain));

  TFormatParameters f = DefaultFormatParameters2;
  f.Size = 14;
  const int styled = list.AddStyledText("u", 1, 2, 3, 4, "S", false, 5, 6, f);
  f.Size = 99;  // the list holds its own copy
  EXPECT_EQ(list.GetKind(styled), ceStyledText);
  EXPECT_EQ(list.GetTextFormat(styled).Size, 14);
  EXPECT_EQ(list.GetTextFormat(styled).Style, 1);
  EXPECT_EQ(list.GetTextFormat(styled).Color.Color, 255);
  const int formatted = list.AddFormattedText("v", 1, 2, 3, 4, "S", false, 5, 6, f, true);
  EXPECT_TRUE(list.GetFlag2(formatted));
  EXPECT_EQ(list.GetTextFormat(formatted).Size, 99);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ComExport, EmittersWriteTheirFields) {
  TComExport list;
  const int cell = list.AddCell(100, -200, 2, true);
  EXPECT_EQ(list.GetKind(cell), ceCell);
  EXPECT_EQ(list.GetParam(cell), 2);
  EXPECT_TRUE(list.GetFlag(cell));
  const int block = list.AddCellBlock(1, 2, 3, 4, 1);
  EXPECT_EQ(list.GetX2(block), 3);
  EXPECT_EQ(list.GetY2(block), 4);
  EXPECT_FALSE(list.GetFlag(block));
  const int out = list.AddOutline(0, 0, 5, 6, std::string("\x04" "666", 4));
  EXPECT_EQ(list.GetData(out), "\x04" "666");
  const int line = list.AddLine(1, 2, 3, 4, "CHAR_POLE");
  EXPECT_EQ(list.GetName(line), "CHAR_POLE");
  const int poly = list.AddPolyline({{1, 2}, {-3, 4}}, "P", Color(0x0102, 1), 9);
  EXPECT_EQ(UnpackPoints(list.GetData(poly)), (std::vector<TPoint>{{1, 2}, {-3, 4}}));
  EXPECT_EQ(list.GetX2(poly), 9);
  EXPECT_EQ(list.GetColor(poly).Model, 1);
  const int honey = list.AddHoneyArrow(1, 2, 3, 400);
  EXPECT_EQ(list.GetParam(honey), 400);
  const int pic = list.AddCellPicture(1, 2, 3, 4, TRect{0, 1, 2, 3}, 1);
  EXPECT_EQ(list.GetRect(pic), (TRect{0, 1, 2, 3}));
  const int jap = list.AddJaponishCell(1, 2, 3, 4, true, 7);
  EXPECT_EQ(list.GetByte(jap), 7);
  const int clip = list.AddClipText("x", 1, 2, 3, 4, "S", true, 5, 6, 7, 8, DefaultFormatParameters, TRect{9, 10, 11, 12});
  EXPECT_EQ(list.GetKind(clip), ceClipText);
  EXPECT_EQ(list.GetExtraHeight(clip), 8);
  EXPECT_EQ(list.GetRect(clip).bottom, 12);
  EXPECT_TRUE(list.HasTextFormat(clip));
  EXPECT_EQ(list.GetKind(list.AddTurns(0, 0, 0x41)), ceTurns);
}

// Every kind, and what Translate(5, -7) must do to it.
TEST(ComExport, TranslateMovesListPositionsOnly) {
  enum Moves { None, First, Both };
  const Moves expect[27] = {
      None,  First, First, None,  First, First, First, None, First, First, None, None, First, First,
      Both,  None /* points, below */, First, First, First, First, First, None, First, First, First, First, First};
  for (int kind = 0; kind <= 30; ++kind) {
    TComExport list;
    const int i = list.NewRecord();
    list.SetKind(i, static_cast<uint8_t>(kind));
    list.SetX1(i, 100);
    list.SetY1(i, 200);
    list.SetX2(i, 300);
    list.SetY2(i, 400);
    list.SetData(i, kind == cePolyline ? PackPoints({{1, 2}, {3, 4}, {5, 6}}) : std::string("\x01\x02\x04" "66", 5));
    list.Translate(5, -7);
    const Moves m = kind <= 26 ? expect[kind] : None;
    const bool first = m == First || m == Both;
    EXPECT_EQ(list.GetX1(i), first ? 105 : 100) << "kind " << kind;
    EXPECT_EQ(list.GetY1(i), first ? 193 : 200) << "kind " << kind;
    EXPECT_EQ(list.GetX2(i), m == Both ? 305 : 300) << "kind " << kind;
    EXPECT_EQ(list.GetY2(i), m == Both ? 393 : 400) << "kind " << kind;
    if (kind == cePolyline)
      EXPECT_EQ(UnpackPoints(list.GetData(i)), (std::vector<TPoint>{{6, -5}, {8, -3}, {10, -1}}));
    else
      EXPECT_EQ(list.GetData(i), std::string("\x01\x02\x04" "66", 5)) << "kind " << kind;
  }
  // The kind is read through its low seven bits.
  TComExport list;
  const int i = list.AddCell(0, 0, 0, false);
  list.SetKind(i, 0x80 | ceCell);
  list.Translate(1, 1);
  EXPECT_EQ(list.GetX1(i), 1);
}

TEST(ComExport, PackedPointsIgnoreAPartialTail) {
  std::string data = PackPoints({{-1, 65536}});
  EXPECT_EQ(data, std::string("\xFF\xFF\xFF\xFF\x00\x00\x01\x00", 8));
  data += "abc";
  EXPECT_EQ(UnpackPoints(data), (std::vector<TPoint>{{-1, 65536}}));
  TComExport list;
  const int i = list.NewRecord();
  list.SetKind(i, cePolyline);
  list.SetData(i, data);
  list.Translate(1, 1);
  EXPECT_EQ(list.GetData(i).substr(8), "abc");
  EXPECT_EQ(UnpackPoints(list.GetData(i)), (std::vector<TPoint>{{0, 65537}}));
}

}  // namespace
