// Definition tags, the choice of one definition and the automatic choice for a crossword.
#include <gtest/gtest.h>

#include "CrosswordFixture.h"
#include "crosswords/Opr.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Fonts.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "templates/Shablon.h"

#include <cstdio>
#include <set>

namespace {

struct TagCase {
  const char* text;
  const char* rest;
  int size;
  int style;
  int tags;
  bool picture;
  bool z;
};

TEST(OprTags, TableOfCases) {
  const TagCase cases[] = {
      {"&FS012&FB+Слово", "Слово", 12, 1, 10, false, false},
      {"&FB+", "", 10, 1, 4, false, false},
      {"&L12", "", 10, 0, 2, false, false},
      {"&Icat.bmp", "cat.bmp", 10, 0, 2, true, false},
      {"&Z&Icat.bmp", "cat.bmp", 10, 0, 4, true, true},
      {"Слово&FB+", "Слово&FB+", 10, 0, 0, false, false},
      {"Слово\r\n\r\n", "Слово", 10, 0, 0, false, false},
      {"&FI+&FB-текст", "текст", 10, 2, 8, false, false},
      {"&FS01", "", 10, 0, 2, false, false},        // cut number: the parse ends
      {"&FN\"Arial", "", 10, 0, 4, false, false},   // open quote
      {"&CO\"a.bmp", "", 10, 0, 3, false, false},   // open quote of a link file
      {"&Q&FB+x", "x", 10, 1, 6, false, false},     // unknown tag dropped
      {"&", "&", 10, 0, 0, false, false},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.text);
    TOprTags t;
    ParseOprTags(U(c.text), DefaultFormatParameters, nullptr, false, t);
    EXPECT_EQ(t.Text, U(c.rest));
    EXPECT_EQ(t.Format.Size, c.size);
    EXPECT_EQ(t.Format.Style & 3, c.style);
    EXPECT_EQ(t.TagCount, c.tags);
    EXPECT_EQ(t.IsPicture, c.picture);
    EXPECT_EQ(t.ZFlag, c.z);
  }
}

TEST(OprTags, LinksColoursAndCounts) {
  TOprTags t;
  ParseOprTags("&CC003004&CA1&Ipic.bmp", DefaultFormatParameters, nullptr, false, t);
  EXPECT_TRUE(t.Link.Linked);
  EXPECT_EQ(t.Link.X, 3);
  EXPECT_EQ(t.Link.Y, 4);
  EXPECT_EQ(t.Link.Corner, 1);
  EXPECT_TRUE(t.IsPicture);
  EXPECT_EQ(t.Text, "pic.bmp");
  EXPECT_EQ(t.TagCount, 15);

  ParseOprTags("&CCab1004x", DefaultFormatParameters, nullptr, false, t);
  EXPECT_EQ(t.Link.X, 255);
  EXPECT_EQ(t.Link.Y, 4);

  ParseOprTags("&FC\"C16711680\"text", DefaultFormatParameters, nullptr, false, t);
  EXPECT_EQ(t.Format.Color.Model, kColorModelCmyk);
  EXPECT_EQ(t.Format.Color.Color, 16711680);
  EXPECT_EQ(t.Text, "text");
  EXPECT_EQ(t.TagCount, 14);

  ParseOprTags("&FC\"Rxx\"t", DefaultFormatParameters, nullptr, false, t);
  EXPECT_EQ(t.Format.Color.Model, kColorModelRgb);
  EXPECT_EQ(t.Format.Color, DefaultFormatParameters.Color);

  ParseOprTags("&CO\"a.bmp\"&CP\"b.bmp\"&FN\"Times\"&L150&S020&W080&H-&RUx", DefaultFormatParameters, nullptr,
               false, t);
  EXPECT_EQ(t.Link.File1, "a.bmp");
  EXPECT_EQ(t.Link.File2, "b.bmp");
  EXPECT_EQ(t.Format.FontName, "Times");
  EXPECT_EQ(t.Format.Interline, 150);
  EXPECT_EQ(t.Format.MaxSymbols, 20);
  EXPECT_EQ(t.Format.SymbolWidth, 80);
  EXPECT_EQ(t.Format.Hyphenation, 0);
  EXPECT_EQ(t.Format.TextCase, 1);
  EXPECT_EQ(t.Text, "x");

  EXPECT_EQ(StripOprTags(U("&FB+сло~во"), true), U("слово"));
  EXPECT_EQ(StripOprTags(U("&FB+сло~во"), false), U("сло~во"));
}

TEST(OprTags, CaseTagsNeedTheDictionary) {
  TWorkDictionary d;
  TOprTags t;
  ParseOprTags(U("&RUслово"), DefaultFormatParameters, &d, true, t);
  EXPECT_EQ(t.Text, U("СЛОВО"));
  ParseOprTags(U("&RDСЛОВО"), DefaultFormatParameters, &d, true, t);
  EXPECT_EQ(t.Text, U("слово"));
  ParseOprTags(U("&RUслово"), DefaultFormatParameters, nullptr, true, t);
  EXPECT_EQ(t.Text, U("слово"));
}

TEST(OprChoice, MaximumLengthAndPictures) {
  SeedRandom(7);
  auto c = MakeCrossword(2, {"#...", "#..."});
  const std::string oprs = U("&FS012&FB+очень длинное определение слова; короткое");
  TAutoOprOptions o;
  o.CheckMaxLength = true;
  o.MaxLength = 10;
  for (int k = 0; k < 10; ++k) {
    std::string chosen;
    ASSERT_TRUE(c->ChooseOpr(0, oprs, &o, chosen));
    EXPECT_EQ(chosen, U("короткое"));
  }
  o.MaxLength = 3;
  std::string chosen;
  EXPECT_FALSE(c->ChooseOpr(0, oprs, &o, chosen));

  // a picture definition keeps its tags in a clue kind
  o = TAutoOprOptions{};
  o.ImagePrefer = true;
  ASSERT_TRUE(c->ChooseOpr(0, U("слово; &Icat.bmp"), &o, chosen));
  EXPECT_EQ(chosen, "&Icat.bmp");
  o.ImagePrefer = false;
  ASSERT_TRUE(c->ChooseOpr(0, "&Icat.bmp", &o, chosen));
  EXPECT_EQ(chosen, "&Icat.bmp");
  // a classic crossword stores the definition as it stands
  auto k = MakeClassic({"...", "..."});
  ASSERT_TRUE(k->ChooseOpr(0, U("&FB+слово"), &o, chosen));
  EXPECT_EQ(chosen, U("&FB+слово"));
  // anagram heads are dropped
  ASSERT_TRUE(k->ChooseOpr(0, U("аорт##~сосуд"), &o, chosen));
  EXPECT_EQ(chosen, U("сосуд"));
}

TEST(OprChoice, MinimumFontSizeDropsLongDefinitions) {
  SeedRandom(3);
  auto c = MakeCrossword(2, {"#...", "#..."});
  TAutoOprOptions o;
  o.CheckMinFontSize = true;
  o.MinFontSize = 5.0f;
  const std::string longText(300, 'w');
  for (int k = 0; k < 8; ++k) {
    std::string chosen;
    ASSERT_TRUE(c->ChooseOpr(0, longText + "; " + U("кот"), &o, chosen));
    EXPECT_EQ(chosen, U("кот"));
  }
  std::string chosen;
  EXPECT_FALSE(c->ChooseOpr(0, longText, &o, chosen));
}

// The size a three-letter definition (never broken into lines) is drawn at in a one-definition clue
// cell, worked out from the fake metrics: em = height, advance (em + 1) / 2, block height em.
float FakeSizeOfThreeLetters(const TCrossword& c, int points) {
  const TShablon& s = *c.Shablon;
  const int scale = std::max<int>(1, s.Scale);
  const int indent = s.PenWidth * scale;
  const int w0 = s.GetCellWidth() - 2 * indent + 1, h0 = s.GetCellHeight() - 2 * indent + 1;
  const int em = RoundHalfEven(points * 3.58 * scale);
  const int mw = static_cast<int>(static_cast<int64_t>(c.OprFormat.SymbolWidth) * 3 * ((em + 1) / 2) / 100), th = em;
  const double q = (mw > w0 || th > h0) ? std::max(static_cast<double>(mw) / w0, static_cast<double>(th) / h0) : 1.0;
  return static_cast<float>(em / (q * 3.58));
}

TEST(OprChoice, MinimumFontSizeWithFakeMetrics) {
  FakeFontMetrics fake;
  auto c = MakeCrossword(2, {"#...", "#..."});
  ASSERT_EQ(c->OprFormat.SpaceType, 0);
  const int word = c->Words.FindEntry(1, 0, "66");
  ASSERT_GE(word, 0);
  int across, down, inCell;
  c->OprCellGeometry(word, across, down, inCell);
  ASSERT_EQ(inCell, 1);
  ASSERT_EQ(across, 1);
  ASSERT_EQ(down, 1);
  // a small font stays as it is; a large one is shrunk to the cell
  const float small = FakeSizeOfThreeLetters(*c, 4), large = FakeSizeOfThreeLetters(*c, 60);
  ASSERT_LT(small, large);
  TMetafile mf(100, 100);
  TMetafileCanvas mc(mf);
  EXPECT_FLOAT_EQ(c->DrawOprCell(mc, TRect{0, 0, 100, 100}, U("&FS004кот"), 1, 1, 1), small);
  EXPECT_FLOAT_EQ(c->DrawOprCell(mc, TRect{0, 0, 100, 100}, U("&FS060дом"), 1, 1, 1), large);

  const std::string oprs = U("&FS004кот; &FS060дом; &Inone.bmp");
  struct Case {
    float minimum;
    std::vector<const char*> allowed;  // the definitions that may be chosen; none: the choice fails
  } cases[] = {
      {small, {"кот", "дом", "&Inone.bmp"}},          // the bound itself passes
      {small + 0.01f, {"дом", "&Inone.bmp"}},
      {large, {"дом", "&Inone.bmp"}},
      {large + 0.01f, {"&Inone.bmp"}},                 // a picture has no font: never dropped
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.minimum);
    TAutoOprOptions o;
    o.CheckMinFontSize = true;
    o.MinFontSize = k.minimum;
    std::set<std::string> seen;
    for (uint32_t seed = 0; seed < 24; ++seed) {
      SeedRandom(seed);
      std::string chosen;
      ASSERT_TRUE(c->ChooseOpr(word, oprs, &o, chosen));
      seen.insert(chosen);
    }
    std::set<std::string> allowed;
    for (const char* a : k.allowed) allowed.insert(U(a));
    EXPECT_EQ(seen, allowed);
  }
  // without a picture nothing is left above the largest size
  TAutoOprOptions o;
  o.CheckMinFontSize = true;
  o.MinFontSize = large + 0.01f;
  std::string chosen;
  EXPECT_FALSE(c->ChooseOpr(word, U("&FS004кот; &FS060дом"), &o, chosen));
  // the filter is off without its option
  o.CheckMinFontSize = false;
  EXPECT_TRUE(c->ChooseOpr(word, U("&FS004кот"), &o, chosen));
  EXPECT_EQ(chosen, U("кот"));
}

TEST(OprChoice, AutoSetOprFillsMissingDefinitions) {
  SeedRandom(1);
  auto c = MakeClassic({"..."});
  c->Dictionary->InsertEntry(U("кот"), 0, 0, 0);
  c->Dictionary->BuildLengthIndex();
  TAutoOprOptions o;
  // no word yet: false
  EXPECT_FALSE(AutoSetOpr(*c, o));
  ASSERT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
  // no definitions in the dictionary: false, and the record stays without
  EXPECT_FALSE(AutoSetOpr(*c, o));
  EXPECT_FALSE(c->Words.HasOpr(0));
  c->Words.SetOpr(0, U("зверь"));
  EXPECT_TRUE(AutoSetOpr(*c, o));
  EXPECT_EQ(c->Words.GetOpr(0), U("зверь"));
}

}  // namespace

#include "platform/Metafile.h"

namespace {

TEST(OprPreview, FontSizesOfTheClueCell) {
  auto c = MakeCrossword(2, {"#...", "#..."});
  TMetafile mf(100, 100);
  TMetafileCanvas mc(mf);
  const TRect r{0, 0, 100, 100};
  const std::string text = U("длинное определение слова для проверки");
  const float one = c->DrawOprCell(mc, r, text, 1, 1, 1);
  const float two = c->DrawOprCell(mc, r, text, 2, 1, 1);
  const float wide = c->DrawOprCell(mc, r, text, 1, 1, 3);
  EXPECT_GT(one, 0);
  EXPECT_LT(two, one);    // half the cell for each of two definitions
  EXPECT_GT(wide, one);   // a block of three cells
  EXPECT_EQ(c->DrawOprCell(mc, r, "&Inone.bmp", 1, 1, 1), -1.0f);
  // a link to a cell outside the grid or without clue cell is dropped: the cell's own geometry stays
  EXPECT_EQ(c->DrawOprCell(mc, r, "&CC250250" + text, 1, 1, 3), wide);
  EXPECT_EQ(c->DrawOprCell(mc, r, "&CC001001" + text, 1, 1, 3), wide);
  // the line scanword lays a definition over as many cells as its word has
  auto line = MakeCrossword(4, {"....."});
  line->Words.AddEntry(0, 0, "6666", 5);
  int across, down, inCell;
  ASSERT_TRUE(line->OprCellGeometry(0, across, down, inCell));
  EXPECT_EQ(across, line->Words.EntryLength(0));
  EXPECT_EQ(down, 1);
  EXPECT_EQ(inCell, 1);
}

}  // namespace

#include "templates/SkanwordShablon.h"

namespace {

// Points the arrow of the across word at (x, y) to the clue cell (cx, cy); false when no kind does.
bool PointAcross(TSkanwordShablon& s, int x, int y, int cx, int cy) {
  const int possible = s.GetPossibleStrelkiV(x, y);
  for (int k = 1; k <= 7; ++k) {
    if (!(possible & (1 << (k - 1)))) continue;
    s.SetStrelka(x, y, (s.GetStrelka(x, y) & 7) | (k << 3));
    TCoordList clues;
    s.GetOprCellList(clues);
    if (clues.FindKeyOwner(x, y, "66", true) >= 0) {
      const int owner = clues.FindKeyOwner(x, y, "66", true);
      if (clues.GetX(owner) == cx && clues.GetY(owner) == cy) return true;
    }
  }
  return false;
}

TEST(OprPreview, ScanwordClueCellGeometry) {
  auto c = MakeCrossword(2, {"#...", "#..."});
  auto* s = dynamic_cast<TSkanwordShablon*>(c->Shablon.get());
  ASSERT_NE(s, nullptr);
  const int top = c->Words.FindEntry(1, 0, "66"), bottom = c->Words.FindEntry(1, 1, "66");
  ASSERT_GE(top, 0);
  ASSERT_GE(bottom, 0);
  ASSERT_TRUE(PointAcross(*s, 1, 0, 0, 0));
  int across, down, inCell;
  c->OprCellGeometry(top, across, down, inCell);
  EXPECT_EQ(inCell, 1);
  if (PointAcross(*s, 1, 1, 0, 0)) {
    c->OprCellGeometry(top, across, down, inCell);
    EXPECT_EQ(inCell, 2);  // two words defined in one clue cell
  }
  EXPECT_EQ(across, 1);
  EXPECT_EQ(down, 1);
  // the standard order visits the clue cells row by row
  std::vector<std::string> order;
  c->GetWordOrder(order, 0);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order[0], std::to_string(top));
}

}  // namespace

namespace {

struct OprDictionaryGuard {
  TWorkDictionary* saved = OprDictionary;
  ~OprDictionaryGuard() { OprDictionary = saved; }
};

TEST(OprChoice, FastChoiceAndTheDefinitionsDictionary) {
  OprDictionaryGuard guard;
  SeedRandom(2);
  TWorkDictionary extra;
  extra.SetOprsInMemory(true);
  auto c = MakeClassic({"...", "###", "..."});
  c->Dictionary->InsertEntry(U("кот"), 0, 0, 0);
  c->Dictionary->InsertEntry(U("дом"), 0, 0, 0);
  c->Dictionary->BuildLengthIndex();
  ASSERT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
  ASSERT_EQ(c->SetWord(1, U("дом"), false, false, false), kPlaceOk);
  // neither dictionary has definitions: false, nothing stored
  OprDictionary = nullptr;
  EXPECT_FALSE(AutoSetOprFast(*c));
  EXPECT_FALSE(c->Words.HasOpr(0));
  TAutoOprOptions o;
  o.AddDictionary = true;
  EXPECT_FALSE(AutoSetOpr(*c, o));
  // the program's definitions dictionary answers for both, with the add-dictionary option only
  extra.OprsInMemory = true;
  extra.OprText = U("зверь; жилище");
  extra.InsertEntry(U("кот"), 0, 0, 5);
  extra.InsertEntry(U("дом"), 0, 7, 6);
  extra.BuildLengthIndex();
  OprDictionary = &extra;
  o.AddDictionary = false;
  EXPECT_FALSE(AutoSetOpr(*c, o));
  o.AddDictionary = true;
  EXPECT_TRUE(AutoSetOpr(*c, o));
  EXPECT_EQ(c->Words.GetOpr(0), U("зверь"));
  EXPECT_EQ(c->Words.GetOpr(1), U("жилище"));
  c->Words.SetOpr(0, "");
  EXPECT_TRUE(AutoSetOprFast(*c));
  EXPECT_EQ(c->Words.GetOpr(0), U("зверь"));
  // a definition chosen by hand stays; only the word without one gets a new one
  c->Words.SetOpr(0, "");
  c->Words.SetOpr(1, U("крыша над головой"));
  EXPECT_TRUE(AutoSetOprFast(*c));
  EXPECT_EQ(c->Words.GetOpr(0), U("зверь"));
  EXPECT_EQ(c->Words.GetOpr(1), U("крыша над головой"));
}

}  // namespace

#include "platform/RecordingCanvas.h"
namespace {
// The y of the first TextOut of a recorded drawing; -1 when there is none.
int FirstTextY(const RecordingCanvas& rc) {
  for (const std::string& line : rc.Lines()) {
    int x, y;
    if (std::sscanf(line.c_str(), "TextOut(%d,%d,", &x, &y) == 2) return y;
  }
  return -1;
}

TEST(OprPreview, HoneycombCellIsTwiceAsHighAndUsesItsMiddle) {
  FakeFontMetrics fake;
  auto honey = MakeCrossword(8, {"...", "...", "..."});
  honey->Shablon->NotCharKletka.NoPaint = false;
  const int cw = honey->Shablon->GetCellWidth(), ch = honey->Shablon->GetCellHeight();
  ASSERT_EQ(ch, 100);
  ASSERT_EQ(cw, 173);  // a hexagon of radius 100 is 100 x sqrt 3 wide
  // at its own size: the hexagon fills the doubled height, its straight sides run from half a cell down
  RecordingCanvas rc;
  const float size = honey->DrawOprCell(rc, TRect{0, 0, cw, 2 * ch}, U("кот"), 1, 1, 1);
  ASSERT_FALSE(rc.Lines().empty());
  EXPECT_EQ(rc.Lines()[0], "Polygon[(0,50),(87,0),(173,50),(173,150),(87,200),(0,150)] pen=000000/7/Solid/Copy "
                           "brush=000000/Solid");
  // the text (played at height 25) stands centred in the middle band, one cell high
  const int y = FirstTextY(rc);
  EXPECT_GE(y, ch / 2);
  EXPECT_LE(y + 25, ch / 2 + ch);
  EXPECT_NEAR(y + 25 / 2.0, ch, 1.0);
  // that band is one cell high: a text too tall for it shrinks to its 101 rows, not to the drawing's 201
  RecordingCanvas rs;
  EXPECT_NEAR(honey->DrawOprCell(rs, TRect{0, 0, cw, 2 * ch}, U("&FS060кот"), 1, 1, 1), (ch + 1) / 3.58, 1e-3);
  EXPECT_GT(size, 0);
  // fitted into a square: half the scale, centred across
  rc.Clear();
  honey->DrawOprCell(rc, TRect{0, 0, 100, 100}, U("кот"), 1, 1, 1);
  ASSERT_FALSE(rc.Lines().empty());
  EXPECT_EQ(rc.Lines()[0].substr(0, rc.Lines()[0].find(']') + 1), "Polygon[(7,25),(50,0),(93,25),(93,75),(50,100),(7,75)]");
  const int fy = FirstTextY(rc);
  EXPECT_GE(fy, 25);
  EXPECT_LE(fy, 75);
}

}  // namespace
