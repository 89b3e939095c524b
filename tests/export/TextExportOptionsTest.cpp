#include <gtest/gtest.h>

#include "export/TextExportOptions.h"

namespace {

using Bytes = std::array<uint8_t, 12>;

TEST(TextExportOptions, BuildForCrosswordKinds) {
  const TTextExportOptions def = DefaultTextExportOptions();
  EXPECT_EQ(def.Bytes, (Bytes{2, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 0}));
  TTextExportOptions stored = def;
  stored.Bytes[11] = 2;
  struct Case {
    int kind, textKind;
    uint8_t headings, split, positional, order;
  } cases[] = {
      {0, 2, 1, 1, 0, 0}, {2, 2, 1, 1, 1, 2}, {3, 2, 0, 0, 0, 0}, {5, 2, 0, 0, 1, 0},  {11, 2, 1, 1, 0, 2},
      {16, 2, 1, 1, 1, 2}, {17, 2, 1, 1, 0, 0}, {0, 4, 0, 1, 0, 0}, {0, 5, 0, 1, 0, 0}, {-1, 2, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TTextExportOptions s = stored;
    s.Bytes[0] = static_cast<uint8_t>(c.textKind);
    const TTextExportOptions o = BuildTextExportOptions(c.kind, s);
    EXPECT_EQ(o.Bytes[3], c.headings) << c.kind << "/" << c.textKind;
    EXPECT_EQ(o.Bytes[4], c.split) << c.kind;
    EXPECT_EQ(o.Bytes[10], c.positional) << c.kind;
    EXPECT_EQ(o.Bytes[11], c.order) << c.kind;
    EXPECT_EQ(o.Bytes[2], 1);  // untouched
  }
}

TEST(TextExportOptions, EnablingAndDisabledBoxesGiveZero) {
  struct Case {
    int text, kind;
    bool opr;
    TTextTabEnabling e;
  } cases[] = {
      {0, 0, false, {true, true, true, true, true, false, false, true}},
      {4, 2, true, {false, false, false, false, false, true, false, false}},
      {5, 2, false, {false, false, false, true, true, false, false, false}},
      {8, 13, false, {true, false, true, true, false, false, true, false}},
      {6, 3, false, {true, true, false, true, true, false, false, true}},
  };
  for (const auto& c : cases) {
    const TTextTabEnabling e = TextTabEnabling(c.text, c.kind, c.opr);
    EXPECT_EQ(e.format, c.e.format) << c.text;
    EXPECT_EQ(e.showDigits, c.e.showDigits) << c.text;
    EXPECT_EQ(e.showCaptions, c.e.showCaptions) << c.text;
    EXPECT_EQ(e.endPoint, c.e.endPoint) << c.text;
    EXPECT_EQ(e.firstLetterUp, c.e.firstLetterUp) << c.text;
    EXPECT_EQ(e.deleteTags, c.e.deleteTags) << c.text;
    EXPECT_EQ(e.specialGroup, c.e.specialGroup) << c.text;
    EXPECT_EQ(e.withWordLen, c.e.withWordLen) << c.text;
  }
  // Everything ticked, text kind 4: the disabled boxes contribute 0, RTF is forced off.
  TTextTabControls all;
  all.textKind = 4;
  all.breakLine = all.withWordLen = true;
  all.specialGroup = 1;
  const TTextExportOptions o = ReadTextTab(all, 2, false);
  EXPECT_EQ(o.Bytes, (Bytes{4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1}));
}

}  // namespace
