// The decisions of the template tools: the clue arrow choice, the value cycles of the cell dialogs,
// the layout parameters, the bitmap import sizes and colours, the knight's start and identical files.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/Bitmap.h"
#include "platform/IniFile.h"
#include "settings/Services.h"
#include "template_editor/ShablonCellEdits.h"
#include "template_editor/ShablonTools.h"
#include "templates/KnightShablon.h"
#include "templates/ShablonTestUtil.h"

namespace fs = std::filesystem;

namespace {

class Tools : public MessagesTest {};

TEST_F(Tools, ArrowPanelClicksGoLowHighNone) {
  const TStrelkaPanel& left = StrelkaPanels()[3];
  ASSERT_STREQ(left.name, "pn21");
  struct Case { uint8_t maskV, maskH; std::vector<int> seq; };
  const Case cases[] = {
      {0x04, 0x04, {0x03, 0x18, 0x00}},  // low, moved high, cleared
      {0x00, 0x04, {0x03, 0x00, 0x03}},  // no high kind: low, none
      {0x04, 0x00, {0x18, 0x00, 0x18}},  // no low kind: high, none
      {0x00, 0x00, {0x00, 0x00}},        // nothing possible: stays
  };
  for (const Case& c : cases) {
    uint8_t a = 0;
    for (int want : c.seq) {
      a = StrelkaPanelChoice(a, c.maskV, c.maskH, left.p1, left.p2, left.p3, left.p4);
      EXPECT_EQ(a, want) << int(c.maskV) << " " << int(c.maskH);
    }
  }
  // Incoming kinds carry their flags; the other field's bits are kept.
  const TStrelkaPanel& right = StrelkaPanels()[4];
  EXPECT_EQ(StrelkaPanelChoice(0x08, 0x00, 0x84, right.p1, right.p2, right.p3, right.p4), 0x08 | 0x43);
}

TEST_F(Tools, ArrowPanelsOfTheGridEdgeAndTheOnlyChoice) {
  auto t = CreateShablon(4, 4, 2);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) t->SetLetterCell(x, y, true);
  auto top = StrelkaPanelStates(*t, 1, 0);
  for (int i : {0, 1, 2}) EXPECT_EQ(top[static_cast<size_t>(i)], TPanelState::Hidden);
  for (int i : {3, 4, 5, 6, 7}) EXPECT_EQ(top[static_cast<size_t>(i)], TPanelState::Letter);
  t->SetLetterCell(1, 1, false);
  auto s = StrelkaPanelStates(*t, 1, 2);
  EXPECT_EQ(StrelkaAutoPanel(s, 0, 0x01), 1);    // the up panel
  EXPECT_EQ(StrelkaAutoPanel(s, 0x01, 0x01), -1);  // both masks: the user chooses
  t->SetLetterCell(0, 2, false);
  EXPECT_EQ(StrelkaAutoPanel(StrelkaPanelStates(*t, 1, 2), 0, 0x01), -1);  // two clue neighbours
}

TEST_F(Tools, CellValueCycles) {
  struct Case { const char* what; int start; std::function<int(int)> click; int clicks; int want; };
  const Case cases[] = {
      {"turn top x3", 0, [](int v) { return NextTurnFlags(v, 0); }, 3, 0},
      {"turn top from 3", 3, [](int v) { return NextTurnFlags(v, 0); }, 1, 1},
      {"turn right keeps top", 0x02, [](int v) { return NextTurnFlags(v, 6); }, 1, 0x42},
      {"cross left x4", 0xE6, [](int v) { return NextCrossChainValue(v, 0); }, 4, 0xE6},
      {"cross top wraps", 0xC0, [](int v) { return NextCrossChainValue(v, 6); }, 1, 0x00},
      {"chain x4", 4, [](int v) { return NextChainStep(v); }, 4, 4},
      {"chain first", 4, [](int v) { return NextChainStep(v); }, 1, 2},
      {"walls top x2", 9, [](int v) { return ToggleWall(v, kWallTop); }, 2, 9},
      {"walls top x1", 9, [](int v) { return ToggleWall(v, kWallTop); }, 1, 13},
  };
  for (const Case& c : cases) {
    int v = c.start;
    for (int i = 0; i < c.clicks; ++i) v = c.click(v);
    EXPECT_EQ(v, c.want) << c.what;
  }
  EXPECT_EQ(NextChainStep(2), 6);
  EXPECT_EQ(NextChainStep(6), 8);
}

TEST_F(Tools, LayoutParameters) {
  EXPECT_EQ(PackSkanwordAutoParams(2, 10, true, false), 0x00010A02u);
  EXPECT_EQ(PackSkanwordAutoParams(4, 25, false, true), 0x01001904u);
  EXPECT_EQ(ChainwordAutoDirection(false, 0), 0);
  EXPECT_EQ(ChainwordAutoDirection(false, 1), 1);
  EXPECT_EQ(ChainwordAutoDirection(true, 0), 2);
  EXPECT_EQ(ChainwordAutoDirection(true, 1), 3);
}

TEST_F(Tools, ChainAndCrossChainWritesAreUndone) {
  IniFile none;
  TShablonEditState e;
  e.AttachTemplate(CreateShablon(4, 4, 15), none);
  e.Template->SetLetterCell(1, 1, true);
  ApplyCrossChainValue(e, {1, 1}, 0x30);
  EXPECT_EQ(e.ChainDirection, 0x30);
  ApplyCrossChainValue(e, {1, 1}, 0);
  EXPECT_EQ(e.ChainDirection, 1);
  TShablonEditState c;
  c.AttachTemplate(CreateShablon(4, 4, 3), none);
  c.ChainDirection = 4;
  ApplyChainStep(c, {1, 1}, 8);
  EXPECT_EQ(c.ChainDirection, 8);
  EXPECT_EQ(c.Otkat.Count(), 2);
  c.Undo();
  c.Undo();
  EXPECT_EQ(c.ChainDirection, 4);
}

TEST_F(Tools, JaponishSizesAndColours) {
  EXPECT_EQ(JaponishSizeItemText(100, 50, 1), "33x16 (/3)");
  EXPECT_EQ(JaponishSizeItemText(100, 50, 2), "11x5 (/9)");
  EXPECT_EQ(JaponishSizeItemText(100, 50, 3), "3x1 (/27)");
  EXPECT_EQ(JaponishSizeItemText(100, 50, 4), "1x0 (/81)");
  EXPECT_TRUE(JaponishSizeItemUsable(100, 50, 3));
  EXPECT_FALSE(JaponishSizeItemUsable(100, 50, 4));

  std::vector<TColor> pal(256);
  for (int i = 0; i < 256; ++i) pal[static_cast<size_t>(i)] = i * 0x010101;
  TBitmap b(6, 3, 8, pal);
  for (int x = 0; x < 6; ++x) b.SetPixelIndex(x, 0, x);
  b.SetPixelIndex(0, 2, 200);  // beyond the 16 colours: the nearest of them
  TBitmap preview;
  std::vector<TColorRec> colors;
  BuildJaponishPreview(b, 0, true, true, preview, colors);
  EXPECT_EQ(preview.BitCount(), 4);
  EXPECT_EQ(colors.size(), 16u);
  EXPECT_EQ(preview.PixelIndex(5, 0), 5);
  EXPECT_EQ(preview.PixelIndex(0, 2), 15);
  BuildJaponishPreview(b, 0, true, false, preview, colors);
  EXPECT_EQ(preview.BitCount(), 8);
  BuildJaponishPreview(b, 1, true, true, preview, colors);
  EXPECT_EQ(preview.Width(), 2);

  const TPreviewPlace small = PlacePreview(20, 10, 93, 93);
  EXPECT_EQ(small.left, 36);
  EXPECT_EQ(small.top, 41);
  EXPECT_EQ(small.width, 20);
  const TPreviewPlace big = PlacePreview(186, 93, 93, 93);
  EXPECT_EQ(big.width, 93);
  EXPECT_EQ(big.height, 47);
}

TEST_F(Tools, KnightStartsOfTheAllowedColour) {
  auto t = CreateShablon(3, 3, 16);
  t->ClearBlock(0, 0, 2, 2, false);
  // Letter cells: four odd, one even.
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}, {1, 1}}) t->SetLetterCell(x, y, true);
  for (uint32_t seed = 1; seed < 40; ++seed) {
    SeedRandom(seed);
    int x = -1, y = -1;
    ASSERT_TRUE(KnightRandomStart(*t, 0, x, y));
    EXPECT_EQ((x + y) % 2, 1);
    EXPECT_TRUE(t->IsLetterCell(x, y));
  }
  int x = -1, y = -1;
  ASSERT_TRUE(KnightRandomStart(*t, 1, x, y));
  EXPECT_EQ(std::pair(x, y), std::pair(1, 1));
  auto empty = CreateShablon(3, 3, 16);
  empty->ClearBlock(0, 0, 2, 2, false);
  EXPECT_FALSE(KnightRandomStart(*empty, 2, x, y));
}

TEST_F(Tools, IdenticalTemplateFiles) {
  const fs::path dir = fs::path(testing::TempDir()) / ("tools_equal_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto save = [&](const char* name, int w, int h, int dx, int dy) {
    auto t = CreateShablon(w, h, 0);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}}) t->SetLetterCell(x + dx, y + dy, true);
    t->FileName = (dir / name).string();
    EXPECT_TRUE(t->SaveToFile());
    return t->FileName;
  };
  const std::string a = save("a.fsh", 4, 3, 0, 0), b = save("b.fsh", 4, 3, 0, 0), c = save("c.fsh", 6, 6, 2, 3);
  const std::string bad = (dir / "bad.fsh").string();
  { std::FILE* f = std::fopen(bad.c_str(), "wb"); std::fputs("not a template", f); std::fclose(f); }
  const std::string other = save("d.fsh", 4, 3, 0, 0);
  {
    auto t = CreateShablon(4, 3, 0);
    t->SetLetterCell(3, 2, true);
    t->FileName = other;
    t->SaveToFile();
  }
  int steps = 0;
  const auto pairs = FindIdenticalPairs({a, bad, b, other, c}, [&](int done) { steps = done; });
  const std::vector<std::pair<int, int>> want = {{0, 2}, {0, 4}, {2, 4}};
  EXPECT_EQ(pairs, want);
  EXPECT_EQ(steps, 5);
  EXPECT_TRUE(FindIdenticalPairs({}).empty());
  EXPECT_TRUE(DefaultMessages()->Texts().empty());
  fs::remove_all(dir);
}

}  // namespace
