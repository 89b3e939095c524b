// The picture places of a scanword and the definition text of a linked picture.
#include <gtest/gtest.h>

#include "crossword_editor/OprLink.h"
#include "crossword_editor/SetOpr.h"
#include "OprFixture.h"
#include "templates/ShablonWords.h"
#include "templates/SkanwordShablon.h"

namespace {

std::unique_ptr<TCrossword> Scanword() { return OprScanword(); }

TEST(OprLink, ComposedTextNamesPlacePicturesCornerAndFile) {
  TLinkParameters link;
  link.Linked = true;
  link.X = 5;
  link.Y = 3;
  link.File1 = "a";
  link.File2 = "b";
  link.Corner = 3;
  // The place is written as three digits for X and three for Y, so (5, 3) gives 005003; the corner
  // follows &CA. Without a link the text shrinks to the picture tag alone.
  EXPECT_EQ(LinkedPictureText(link, "f"), "&CC005003&CO\"a\"&CP\"b\"&CA3&If");
  EXPECT_EQ(LinkedPictureText(TLinkParameters{}, "f"), "&If");

  // What the parser reads back is what was composed.
  auto c = Scanword();
  TOprTags t;
  c->ParseOprLink(LinkedPictureText(link, "pic.wmf"), false, t);
  EXPECT_TRUE(t.IsPicture);
  EXPECT_EQ(t.Text, "pic.wmf");
  EXPECT_EQ(t.Link.X, 5);
  EXPECT_EQ(t.Link.Y, 3);
  EXPECT_EQ(t.Link.File1, "a");
  EXPECT_EQ(t.Link.File2, "b");
}

TEST(OprLink, PlacesAndPreselection) {
  auto c = Scanword();
  TOprLink d;
  d.SetCrossword(c.get());
  ASSERT_EQ(d.Places.size(), 1u);
  EXPECT_EQ(d.Places[0].X, 2);
  EXPECT_EQ(d.Places[0].Y, 2);
  // This default corner is why the text built further down carries &CA3.
  EXPECT_EQ(d.Corner, 3);

  // A definition without a link: the first free place.
  d.SetWord(0);
  d.SetOprText("&Ipic.wmf");
  EXPECT_EQ(d.SelectedPlace, 0);
  EXPECT_EQ(d.Picture, "pic.wmf");
  d.Link1 = "x";
  d.Link2 = "y";
  EXPECT_EQ(d.BuildOprText(), "&CC002002&CO\"x\"&CP\"y\"&CA3&Ipic.wmf");

  // Word 0 links there: it is used, and a dialog for word 0 preselects its own place.
  c->Words.SetOpr(0, d.BuildOprText());
  // A second TOprLink is filled after SetOpr, so its place list includes the link just stored. Its
  // word is set before the text, and word 0 is therefore offered the place it already owns.
  TOprLink again;
  again.SetCrossword(c.get());
  EXPECT_TRUE(again.Places[0].Used);
  EXPECT_EQ(again.Places[0].Word, 0);
  again.SetWord(0);
  again.SetOprText(c->Words.GetOpr(0));
  EXPECT_EQ(again.SelectedPlace, 0);
  EXPECT_EQ(again.Link1, "x");

  // Another word finds no free place.
  TOprLink other;
  other.SetCrossword(c.get());
  other.SetWord(5);
  other.SetOprText("&Iq.wmf");
  // The only place belongs to word 0, so word 5 gets -1 rather than a shared place.
  EXPECT_EQ(other.SelectedPlace, -1);
}

// Taking a place strips the link from its former owner: a picture definition keeps &Iold.wmf,
// while a plain text one is removed whole and HasOpr turns false. Cancel leaves both the text and
// the place as they were.
TEST(OprLink, TakingOverAPlaceRewritesTheOtherDefinition) {
  struct Case {
    const char* other;  // the definition of word 0 that links to the place
    MsgAnswer answer;
    bool taken;
    const char* after;
    bool hasOpr;
  } cases[] = {
      {"&CC002002&CO\"x\"&CP\"y\"&CA1&Iold.wmf", MsgAnswer::Ok, true, "&Iold.wmf", true},
      {"&CC002002&CO\"x\"&CP\"y\"&CA1text", MsgAnswer::Ok, true, "", false},
      {"&CC002002&CO\"x\"&CP\"y\"&CA1&Iold.wmf", MsgAnswer::Cancel, false,
       "&CC002002&CO\"x\"&CP\"y\"&CA1&Iold.wmf", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.other);
    DefaultMessages()->Clear();
    auto c = Scanword();
    c->Words.SetOpr(0, k.other);
    TOprLink d;
    d.SetCrossword(c.get());
    d.SetWord(5);
    d.SetOprText("&Inew.wmf");
    ASSERT_EQ(d.SelectedPlace, -1);
    // The answer is queued first because ChooseCell asks its question before it returns.
    DefaultMessages()->Script(k.answer);
    // The place at (2, 2) spans columns and rows 2 to 3, so a click on its far cell (3, 3) selects
    // it too.
    EXPECT_EQ(d.ChooseCell(3, 3), k.taken);
    ASSERT_EQ(DefaultMessages()->Log().size(), 1u);
    EXPECT_NE(DefaultMessages()->Log()[0].text.find('"' + c->Words.GetWord(0) + '"'), std::string::npos);
    EXPECT_EQ(c->Words.HasOpr(0), k.hasOpr);
    if (k.hasOpr) {
      EXPECT_EQ(c->Words.GetOpr(0), k.after);
    }
    EXPECT_EQ(d.SelectedPlace, k.taken ? 0 : -1);
    // A taken place is no longer Used: the new owner's definition has not been stored in the
    // crossword yet.
    EXPECT_EQ(d.Places[0].Used, !k.taken);
  }
  // A click outside every place changes nothing.
  auto c = Scanword();
  TOprLink d;
  d.SetCrossword(c.get());
  EXPECT_FALSE(d.ChooseCell(1, 0));
}

// CheckOk answers 1 for a missing place, 2 for a missing main picture, 4 for an empty second link
// after a declined question and 0 when nothing holds it back. The recorder is cleared once, so the
// four texts at the end span both crosswords.
TEST(OprLink, OkNeedsAPlaceAndAPicture) {
  DefaultMessages()->Clear();
  // No union of 2 x 2: no places, OK always reports the missing place.
  auto plain = MakeCrossword(2, {"#..", "#.."});
  TOprLink none;
  none.SetCrossword(plain.get());
  none.SetOprText("&Ipic.wmf");
  EXPECT_TRUE(none.Places.empty());
  EXPECT_EQ(none.CheckOk(), 1);

  auto c = Scanword();
  TOprLink d;
  d.SetCrossword(c.get());
  d.SetOprText("&I  ");
  EXPECT_EQ(d.CheckOk(), 2);
  d.Picture = " p.wmf ";
  d.ChooseLinkPicture(1, "l1.wmf");  // the empty second box takes it too
  EXPECT_EQ(d.Link2, "l1.wmf");
  EXPECT_EQ(d.CheckOk(), 0);
  EXPECT_EQ(d.Picture, "p.wmf");
  // Link1 is already filled, so this choice changes Link2 alone.
  d.ChooseLinkPicture(2, "l2.wmf");
  EXPECT_EQ(d.Link1, "l1.wmf");
  d.Link2.clear();
  DefaultMessages()->Script(MsgAnswer::Cancel);
  EXPECT_EQ(d.CheckOk(), 4);  // the focus goes to the empty second field
  DefaultMessages()->Script(MsgAnswer::Ok);
  EXPECT_EQ(d.CheckOk(), 0);
  const auto texts = DefaultMessages()->Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], U("Не задано местоположение картинки-определения.\r\n"
                        "Задайте ее, используя уменьшенную копию сканворда справа."));
  EXPECT_EQ(texts[1], U("Не задана основная картинка!"));
  EXPECT_EQ(texts[2], U("Не задана картинка связь. Продолжить без нее?"));
}

// Word 5 has the clue cell united over three rows, hence width 1 and height 3. In the line
// scanword the clue instead stretches over the word's own length in one row.
TEST(ClueCellShape, ScanwordUnionsAndLineScanword) {
  auto c = Scanword();
  TCoordList clues, unions;
  ListClueCells(*c, clues, unions);
  struct Case {
    int word, count, width, height;
  } cases[] = {{0, 1, 1, 1}, {5, 1, 1, 3}, {2, 1, 1, 1}};
  for (const Case& k : cases) {
    int n, w, h;
    GetClueCellShape(*c, clues, unions, k.word, n, w, h);
    EXPECT_EQ((std::vector<int>{n, w, h}), (std::vector<int>{k.count, k.width, k.height})) << k.word;
  }
  auto line = MakeCrossword(4, {"#...."});
  TCoordList a, b;
  ListClueCells(*line, a, b);
  for (int i = 0; i < line->Words.Count(); ++i) {
    int n, w, h;
    GetClueCellShape(*line, a, b, i, n, w, h);
    EXPECT_EQ((std::vector<int>{n, w, h}), (std::vector<int>{1, line->Words.EntryLength(i), 1}));
  }
}

}  // namespace
