// The strike-out lines of the fill-word and the knight's-move crosswords.
#include "CrosswordFixture.h"
#include "PictureTestKit.h"
#include "crosswords/CrosswordKinds.h"
#include "platform/RecordingCanvas.h"

namespace {

using namespace picture_kit;
using picture_kit::EmfReadBack;

std::string U8(const char* s) { return Utf8ToCp1251(s); }

void AddWord(TCrossword& c, int x, int y, const std::string& steps, const char* word) {
  const std::string w = U8(word);
  c.Words.AddEntry(x, y, steps, static_cast<int>(w.size()));
  const int i = c.Words.Count() - 1;
  c.Words.SetWord(i, w);
  c.Words.SetHasWord(i, true);
  const TCoord path(x, y, steps, c.Width(), c.Height());
  for (int k = 0; k < path.Count(); ++k) c.SetCellText(path.GetX(k), path.GetY(k), w.substr(static_cast<size_t>(k), 1));
}

// A 3 x 3 fill-word: "кот" along row 0, "мышь" winding up and down from the bottom left, "ел" down the
// right.
std::unique_ptr<TCrossword> FillWord() {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(5, false, c));
  c->SetWidth(3);
  c->SetHeight(3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) c->Shablon->SetLetterCell(x, y, true);
  AddWord(*c, 0, 0, "66", "кот");
  AddWord(*c, 0, 2, "862", "мышь");
  AddWord(*c, 2, 1, "2", "ел");
  static_cast<TFillWordCrossword&>(*c).StrikeOut.Mode = 1;
  return c;
}

TEST(StrikeOutPictures, EveryWordOfTheFillWordThroughItsCellCentresInEveryType) {
  auto c = FillWord();
  for (int type : {0, 1, 2, 3, 4, 6}) {
    EXPECT_EQ(Only(Built(*c, type), "Polyline"),
              (Lines{"Polyline STRIKE_OUT w=4 50000,-50000 150000,-50000 250000,-50000",
                     "Polyline STRIKE_OUT w=4 50000,-250000 50000,-150000 150000,-150000 150000,-250000",
                     "Polyline STRIKE_OUT w=4 250000,-150000 250000,-250000"}))
        << type;
  }
  // The hint picture strikes out every word and shows only the hinted letters.
  c->HintLetters.Add(U8("к"));
  const Lines hints = Built(*c, 1);
  EXPECT_EQ(Only(hints, "Polyline").size(), 3u);
  EXPECT_EQ(Only(hints, "Text 7000,-7000")[0].substr(Only(hints, "Text 7000,-7000")[0].find('\'')), "'К'");
  EXPECT_EQ(Only(hints, "Text 107000,-7000")[0].substr(Only(hints, "Text 107000,-7000")[0].find('\'')), "''");
}

TEST(StrikeOutPictures, WithoutTheLineTheFillWordPrintsAsAnyCrossword) {
  auto c = FillWord();
  static_cast<TFillWordCrossword&>(*c).StrikeOut.Mode = 0;
  for (int type = 0; type <= 6; ++type) {
    FakeFontMetrics fake;
    TComExport own, base;
    SeedRandom(5);
    c->BuildPictureExport(own, type);
    SeedRandom(5);
    if (type != 5) c->TCrossword::BuildGridExport(base, type);
    if (type == 2) c->BuildKeywordExport(base);
    if (type == 4) c->BuildItalianExport(base);
    if (type == 5) c->ShuffleFragments(base);
    if (type == 6) c->BuildSapperExport(base);
    EXPECT_EQ(CommandLines(own, true), CommandLines(base, true)) << type;
  }
}

TEST(StrikeOutPictures, APathWrappingRoundTheEdgeJumpsAcrossTheGrid) {
  auto c = FillWord();
  c->Words.Clear();
  // From the right column one step right lands in the left column; one step up from row 0 in row 2.
  AddWord(*c, 2, 0, "68", "абв");
  EXPECT_EQ(Only(Built(*c, 0), "Polyline"),
            (Lines{"Polyline STRIKE_OUT w=4 250000,-50000 50000,-50000 50000,-250000"}));
  // On the canvas: the command's colour and the width times the scale, from cell centre to cell centre.
  c->Shablon->Scale = 2;
  auto& strike = static_cast<TFillWordCrossword&>(*c).StrikeOut;
  strike.Color = CrosswordColor(0x0000FF, 0);
  FakeFontMetrics fake;
  TComExport list;
  c->BuildPictureExport(list, 0);
  RecordingCanvas rc;
  c->PlayToCanvas(rc, list);
  // Cell centres at scale 2: 200 pixels a cell, half a pen (3 x 2) from the page's edge.
  const std::string text = rc.Text();
  EXPECT_NE(text.find("MoveTo(506,106)\nLineTo(106,106) pen=0000FF/8/"), std::string::npos) << text;
  EXPECT_NE(text.find("MoveTo(106,106)\nLineTo(106,506) pen=0000FF/8/"), std::string::npos);
}

// A 5 x 5 knight's board with a tour and five words of five letters along it.
std::unique_ptr<TCrossword> Knight() {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(15, false, c));
  c->SetWidth(5);
  c->SetHeight(5);
  LayKnightTour(*c);
  c->FreeForm = true;
  auto& k = static_cast<TKnightCrossword&>(*c);
  const char* words[] = {"пятак", "кошка", "мышка", "норка", "ветка"};
  for (int w = 0; w < 5; ++w) {
    const TCoord path = k.TourCells(5 * w, 5);
    AddWord(*c, path.GetX(0), path.GetY(0), path.GetSteps(), words[w]);
  }
  k.StrikeOut.Mode = 1;
  return c;
}

TEST(StrikeOutPictures, KnightsHintPictureIsTheSolutionWithTheHintWordsStruckOut) {
  auto c = Knight();
  c->HintWords.Add(U8("мышка"));
  const Lines hints = Built(*c, 1);
  // Every letter shown, as in the solution.
  EXPECT_EQ(Only(hints, "Text"), Only(Built(*c, 0), "Text"));
  for (const auto& t : Only(hints, "Text")) EXPECT_EQ(t.find("''"), std::string::npos) << t;
  const Lines lines = Only(hints, "Polyline");
  ASSERT_EQ(lines.size(), 1u);
  // The third word's cells, tour positions 10 to 14.
  const TCoord cells = static_cast<TKnightCrossword&>(*c).TourCells(10, 5);
  std::string want = "Polyline STRIKE_OUT w=4";
  for (int k = 0; k < 5; ++k)
    want += " " + std::to_string(cells.GetX(k) * 100000 + 50000) + "," + std::to_string(-cells.GetY(k) * 100000 - 50000);
  EXPECT_EQ(lines[0], want);
  // The other pictures strike nothing out; the Italian one has no labels.
  for (int type : {0, 2, 3, 4, 6}) EXPECT_TRUE(Only(Built(*c, type), "Polyline").empty()) << type;
  const Lines italian = Built(*c, 4);
  EXPECT_EQ(Only(italian, "Text").size(), 25u);
  static_cast<TKnightCrossword&>(*c).StrikeOut.Mode = 0;
  EXPECT_TRUE(Only(Built(*c, 1), "Polyline").empty());
}

TEST(StrikeOutPictures, StrikeOutStyleInBothPlayers) {
  for (int kind : {5, 15}) {
    auto c = kind == 5 ? FillWord() : Knight();
    TStrikeOut& strike = *StrikeOutOf(*c);
    strike.Width = 6;
    strike.Color = CrosswordColor(0x00FF00, 0);
    c->Shablon->Scale = 2;
    Lines base;
    c->TCrossword::WriteCorelScriptStyles(base);
    Lines lines;
    c->WriteCorelScriptStyles(lines);
    ASSERT_GT(lines.size(), base.size());
    EXPECT_EQ(Lines(lines.begin() + static_cast<long>(base.size()), lines.end()),
              (Lines{".CreateRectangle 10000, 10000, 20000, 20000", ".SetOutlineWidth 12000",
                     ".StoreColor 3, 255, 0, 255, 0", ".SetOutlineColor", ".ApplyNoFill",
                     ".SaveStyleProp \"STRIKE_OUT\", -1, -1", ".DeleteObject"}))
        << kind;
    c->Shablon->Addishen.CmykAdaptation = false;
    RecordingCorelServer s;
    c->DefineCorelStyles(s);
    EXPECT_TRUE(s.HasStyle("STRIKE_OUT"));
    const Lines script = AsScript(s.Log());
    EXPECT_EQ(Lines(script.end() - 7, script.end()),
              (Lines{".CreateRectangle 10000, 10000, 20000, 20000", ".SetOutlineWidth 12000",
                     ".StoreColor 5, 0, 255, 0", ".SetOutlineColor", ".ApplyNoFill",
                     ".SaveStyleProp \"STRIKE_OUT\", -1, -1", ".DeleteObject"}))
        << kind;
  }
}

TEST(StrikeOutPictures, TwinsReadBackAndReviewPictures) {
  auto fill = FillWord();
  auto knight = Knight();
  knight->HintWords.Add(U8("мышка"));
  for (TCrossword* c : {fill.get(), knight.get()}) {
    for (int type = 0; type <= 6; ++type) {
      const Lines script = ExpectTwinsOfType(*c, type);
      const bool struck = c->Kind() == 5 ? type != 5 : type == 1;
      EXPECT_EQ(std::count(script.begin(), script.end(), ".ApplyStyle \"STRIKE_OUT\"") > 0, struck)
          << c->Kind() << " type " << type;
    }
    const std::string name = c->Kind() == 5 ? "fill-word" : "knight";
    // The fill-word's solution and the knight's hint picture: letters and the blue strike-out lines.
    const std::string svg = EmfReadBack(*c, name, c->Kind() == 5 ? 0 : 1);
    if (!svg.empty()) {
      EXPECT_NE(svg.find("К"), std::string::npos) << name;
      EXPECT_NE(svg.find("<path d=\"M "), std::string::npos) << name;
      EXPECT_NE(svg.find("stroke=\"#0000FF\""), std::string::npos) << name;
    }
    SaveReviewPictures(*c, name, 300, 300);
  }
}

}  // namespace
