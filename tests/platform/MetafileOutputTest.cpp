// What our EMF and WMF files say to other readers: bounds that are the picture, pens selected before a
// segment starts, the stock hollow brush, fonts by character height and by the names readers know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Codepage.h"
#include "platform/Fonts.h"
#include "platform/Metafile.h"

namespace {

uint32_t U32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}
uint16_t U16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }

struct Rec {
  uint32_t type;
  size_t at;  // of the record (EMF) or of its parameters (WMF)
};

std::vector<Rec> EmfRecords(const std::string& b) {
  std::vector<Rec> out;
  for (size_t pos = 0; pos + 8 <= b.size();) {
    uint32_t size = U32(b, pos);
    out.push_back({U32(b, pos), pos});
    size = U32(b, pos + 4);
    if (size < 8) break;
    pos += size;
  }
  return out;
}

std::vector<Rec> WmfRecords(const std::string& b) {
  std::vector<Rec> out;
  for (size_t pos = 22 + 18; pos + 6 <= b.size();) {
    uint32_t words = U32(b, pos);
    out.push_back({U16(b, pos + 4), pos + 6});
    if (words < 3) break;
    pos += size_t(words) * 2;
  }
  return out;
}

constexpr uint32_t kEmrMoveTo = 27, kEmrLineTo = 54, kEmrSelect = 37, kEmrCreateBrush = 39, kEmrFont = 82;
constexpr uint32_t kMetaMoveTo = 0x0214, kMetaLineTo = 0x0213, kMetaSelect = 0x012D, kMetaFont = 0x02FB;

}  // namespace

TEST(MetafileOutput, EmfBoundsAreThePicture) {
  // Outlines and text recorded past the edges, and a drawing that covers only part of the picture: the
  // bounds are the picture either way (readers size pictures by them, Inkscape places by their corner).
  TMetafile wide(800, 600), small(800, 600);
  {
    TMetafileCanvas c(wide);
    c.pen.width = 5;
    c.Rectangle(0, 0, 800, 600);
    c.font.height = 40;
    c.TextOut(700, 580, Utf8ToCp1251("Край"));
  }
  {
    TMetafileCanvas c(small);
    c.pen.style = PenStyle::Clear;
    c.brush.color = clRed;
    c.FillRect({100, 50, 200, 80});
  }
  ASSERT_LT(wide.Bounds().left, 0);  // the recording itself is generous
  for (const TMetafile* mf : {&wide, &small}) {
    const std::string emf = mf->SaveToEmf();
    EXPECT_EQ(int32_t(U32(emf, 8)), 0);
    EXPECT_EQ(int32_t(U32(emf, 12)), 0);
    EXPECT_EQ(int32_t(U32(emf, 16)), 799);
    EXPECT_EQ(int32_t(U32(emf, 20)), 599);
  }
}

TEST(MetafileOutput, PenIsSelectedBeforeTheSegmentStarts) {
  TMetafile mf(100, 100);
  {
    TMetafileCanvas c(mf);
    c.MoveTo(10, 10);
    c.LineTo(50, 10);
    c.pen.color = clRed;
    c.pen.width = 3;
    c.MoveTo(10, 20);
    c.LineTo(50, 20);
    c.pen.color = clBlue;
    c.LineTo(50, 60);  // a pen change without a move: drawn from where the last line ended
  }
  for (bool emf : {true, false}) {
    SCOPED_TRACE(emf ? "EMF" : "WMF");
    const std::string bytes = emf ? mf.SaveToEmf() : mf.SaveToWmf();
    const std::vector<Rec> recs = emf ? EmfRecords(bytes) : WmfRecords(bytes);
    const uint32_t moveTo = emf ? kEmrMoveTo : kMetaMoveTo, lineTo = emf ? kEmrLineTo : kMetaLineTo,
                   select = emf ? kEmrSelect : kMetaSelect;
    int moves = 0, lines = 0;
    bool afterMove = false;
    for (const Rec& r : recs) {
      if (r.type == moveTo) { afterMove = true; ++moves; }
      if (r.type == lineTo) { afterMove = false; ++lines; }
      EXPECT_FALSE(afterMove && r.type == select) << "a pen selected between a MoveTo and its LineTo";
    }
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(lines, 3);
    // Read back, the picture still draws the three segments with their pens.
    TMetafile back;
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    ASSERT_GE(back.Pens().size(), 3u);
    EXPECT_EQ(back.Pens().back().color, clBlue);
  }
}

TEST(MetafileOutput, ClearBrushIsTheStockHollowBrush) {
  TMetafile mf(100, 100);
  {
    TMetafileCanvas c(mf);
    c.brush.style = BrushStyle::Clear;
    c.Rectangle(10, 10, 50, 50);
    c.brush.style = BrushStyle::Solid;
    c.brush.color = clGreen;
    c.Rectangle(60, 60, 90, 90);
  }
  const std::string emf = mf.SaveToEmf();
  int stock = 0, created = 0;
  for (const Rec& r : EmfRecords(emf)) {
    if (r.type == kEmrSelect && U32(emf, r.at + 8) == 0x80000005u) ++stock;
    if (r.type == kEmrCreateBrush) {
      ++created;
      EXPECT_NE(U32(emf, r.at + 12), 1u) << "a created hollow brush";
    }
  }
  EXPECT_EQ(stock, 1);
  EXPECT_EQ(created, 1);
  TMetafile back;
  ASSERT_TRUE(back.LoadFromBytes(emf));
  ASSERT_EQ(back.Brushes().size(), 2u);
  EXPECT_EQ(back.Brushes()[0].style, BrushStyle::Clear);
  EXPECT_EQ(back.Brushes()[1], (TBrush{clGreen, BrushStyle::Solid}));
}

TEST(MetafileOutput, FontsAreWrittenByCharacterHeightAndKnownFaceNames) {
  const struct {
    const char* face;
    int height;
    const char* written;
  } cases[] = {
      {"Arial Cyr", 20, "Arial"},
      {"Times New Roman Cyr", 33, "Times New Roman"},
      {"Courier New", -14, "Courier New"},
      {"Cyr", 12, "Cyr"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.face);
    TFont f;
    f.name = k.face;
    f.height = k.height;
    TMetafile mf(200, 100);
    {
      TMetafileCanvas c(mf);
      c.font = f;
      c.TextOut(10, 10, Utf8ToCp1251("Слово 123"));
    }
    TTextMetrics m = FontMetrics(f);
    const int expected = k.height < 0 ? k.height : -(m.height - m.internalLeading);
    ASSERT_LT(expected, 0);
    if (k.height > 0) {
      EXPECT_LT(-expected, k.height);
    }

    const std::string emf = mf.SaveToEmf();
    int fonts = 0;
    for (const Rec& r : EmfRecords(emf)) {
      if (r.type != kEmrFont) continue;
      ++fonts;
      EXPECT_EQ(int32_t(U32(emf, r.at + 12)), expected);
      std::string face;
      for (size_t i = 0; i < 32 && U16(emf, r.at + 40 + i * 2); ++i) face.push_back(char(U16(emf, r.at + 40 + i * 2)));
      EXPECT_EQ(face, k.written);
    }
    EXPECT_EQ(fonts, 1);

    const std::string wmf = mf.SaveToWmf();
    fonts = 0;
    for (const Rec& r : WmfRecords(wmf)) {
      if (r.type != kMetaFont) continue;
      ++fonts;
      EXPECT_EQ(int16_t(U16(wmf, r.at)), expected);
      EXPECT_EQ(std::string(wmf.c_str() + r.at + 18), k.written);
    }
    EXPECT_EQ(fonts, 1);

    // Read back, the text has the size it was drawn with.
    TMetafile back;
    ASSERT_TRUE(back.LoadFromBytes(emf));
    ASSERT_EQ(back.Fonts().size(), 1u);
    TTextMetrics b = FontMetrics(back.Fonts()[0]);
    EXPECT_NEAR(b.height, m.height, 1);
  }
}
