// The scanword's clue cells in its pictures.
#include <QImage>

#include <filesystem>

#include "CrosswordFixture.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"
#include "platform/Fonts.h"
#include "platform/RecordingCorelServer.h"
#include "templates/ComExport.h"
#include "templates/SkanwordShablon.h"

namespace {

std::string U8(const char* s) { return Utf8ToCp1251(s); }

// The clue commands of a list: "Styled x,y wxh 'text'", "Picture ...", "Line ...", "ClipText ... rect".
std::vector<std::string> Clues(const TComExport& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) {
    const int k = list.GetKind(i) & 0x7F;
    std::string s;
    if (k == ceStyledText) s = "Styled";
    else if (k == cePicture) s = "Picture";
    else if (k == ceLine) s = "Line";
    else if (k == ceClipText) s = "ClipText";
    else if (k == ceClipPicture) s = "ClipPicture";
    else continue;
    s += " " + std::to_string(list.GetX1(i)) + "," + std::to_string(list.GetY1(i)) + " " +
         std::to_string(list.GetX2(i)) + "x" + std::to_string(list.GetY2(i));
    if (k == ceClipText || k == ceClipPicture) {
      const TRect r = list.GetRect(i);
      s += " [" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "]";
    }
    std::string d = Cp1251ToUtf8(list.GetData(i));
    for (size_t at; (at = d.find("\r\n")) != std::string::npos;) d.replace(at, 2, 1, '|');
    if (k != ceLine) s += " '" + d + "'";
    out.push_back(s);
  }
  return out;
}

std::vector<std::string> Built(TCrossword& c, int type) {
  FakeFontMetrics fake;
  TComExport list;
  c.BuildPictureExport(list, type);
  return Clues(list);
}

// Clue cells down column 0; (0, 0) defines the word across and the word down from (1, 0).
std::unique_ptr<TCrossword> Column() {
  auto c = MakeCrossword(2, {"#...", "#...", "#..."});
  c->Shablon->SetStrelka(1, 0, 0x1B);
  c->Shablon->SetStrelka(1, 1, 0x18);
  c->Shablon->SetStrelka(1, 2, 0x18);
  c->Shablon->Renumber();
  c->RebuildWords();
  return c;
}

// Definitions "d<record>" for every record.
void DefineAll(TCrossword& c) {
  for (int i = 0; i < c.Words.Count(); ++i) {
    c.Words.SetOpr(i, 'd' + std::to_string(i));
    c.Words.SetHasOpr(i, true);
  }
}

TEST(SkanwordPictures, OneAndTwoWordClueCellsAndThreeWordOnesGetNothing) {
  auto c = Column();
  DefineAll(*c);
  const auto lines = Built(*c, 0);
  // M = pen width 7 x 1000; a half cell is 50000 high.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].substr(0, lines[0].find('\'')), "Styled 7000,-7000 86000x36000 ");
  EXPECT_EQ(lines[1], "Line 0,-50000 100000x-50000");
  EXPECT_EQ(lines[2].substr(0, lines[2].find('\'')), "Styled 7000,-57000 86000x36000 ");
  EXPECT_EQ(lines[3].substr(0, lines[3].find('\'')), "Styled 7000,-107000 86000x86000 ");
  EXPECT_EQ(lines[4].substr(0, lines[4].find('\'')), "Styled 7000,-207000 86000x86000 ");

  auto three = MakeCrossword(2, {"#..", "...", "..."});
  three->Shablon->SetStrelka(1, 0, 0x1B);
  three->Shablon->SetStrelka(0, 1, 0x08);
  three->Shablon->Renumber();
  three->RebuildWords();
  DefineAll(*three);
  EXPECT_TRUE(Built(*three, 0).empty());
}

TEST(SkanwordPictures, ShowTypes) {
  auto c = Column();
  DefineAll(*c);
  for (int i = 0; i < c->Words.Count(); ++i) c->Words.SetWord(i, std::string(static_cast<size_t>(c->Words.EntryLength(i)), 'a'));
  std::vector<std::string> order;
  c->GetWordOrder(order, 0);
  auto numberOf = [&](int i) {
    return std::to_string(std::find(order.begin(), order.end(), std::to_string(i)) - order.begin() + 1);
  };
  const int lower = c->Words.FindEntry(1, 2, "66");
  ASSERT_GE(lower, 0);
  struct Case {
    int type;
    std::string want;
  };
  c->OprText.LettersOut = "a";
  for (const Case& k : {Case{0, "d" + std::to_string(lower)}, Case{1, numberOf(lower)},
                        Case{2, numberOf(lower) + ". d" + std::to_string(lower)},
                        Case{3, "d" + std::to_string(lower) + " (3)"}, Case{5, "aaa"}}) {
    c->OprText.OprShowType = k.type;
    const auto lines = Built(*c, 0);
    ASSERT_FALSE(lines.empty());
    std::string text = lines.back().substr(lines.back().find('\'') + 1);
    text.pop_back();
    for (size_t at; (at = text.find('|')) != std::string::npos;) text.erase(at, 1);
    EXPECT_EQ(text, k.want) << k.type;
  }
  c->OprText.OprShowType = 4;  // every letter taken out: no text, only the divider of the two-word cell
  EXPECT_EQ(Built(*c, 0), (std::vector<std::string>{"Line 0,-50000 100000x-50000"}));
}

TEST(SkanwordPictures, NoPaintLeavesTemplateAndLetters) {
  auto c = Column();
  DefineAll(*c);
  c->SetCellText(1, 0, "x");
  c->OprText.NoPaint = true;
  FakeFontMetrics fake;
  TComExport list;
  c->BuildPictureExport(list, 0);
  for (int i = 0; i < list.Count(); ++i) EXPECT_NE(list.GetKind(i) & 0x7F, ceStyledText);
}

TEST(SkanwordPictures, ABlockCutByFragmentBordersBecomesClipPieces) {
  // A 2 x 2 united clue block at (0, 0) .. (1, 1) whose clue cell (1, 0) defines the word down column 2.
  auto c = MakeCrossword(2, {"##.", "##.", "..."});
  c->Shablon->SetStrelka(2, 0, 3);
  c->Shablon->Renumber();
  c->RebuildWords();
  DefineAll(*c);
  auto pieces = [&](int fw, int fh) {
    c->Shablon->FragmentWidth = static_cast<uint8_t>(fw);
    c->Shablon->FragmentHeight = static_cast<uint8_t>(fh);
    TCoord order(3, 3);
    for (int y = 0; y < 3; y += fh)
      for (int x = 0; x < 3; x += fw) order.AddCell(x, y);
    FakeFontMetrics fake;
    TComExport list;
    c->BuildFragmentsExport(list, order);
    std::vector<std::string> out;
    for (const auto& l : Clues(list)) out.push_back(l.substr(0, l.find(" '")));
    return out;
  };
  // Destination of a fragment: its slot plus one blank cell between neighbouring fragments.
  EXPECT_EQ(pieces(1, 1), (std::vector<std::string>{"ClipText 0,0 2x2 [0,0,0,0]", "ClipText 200000,0 2x2 [1,0,1,0]",
                                                     "ClipText 0,-200000 2x2 [0,1,0,1]",
                                                     "ClipText 200000,-200000 2x2 [1,1,1,1]"}));
  EXPECT_EQ(pieces(3, 1), (std::vector<std::string>{"ClipText 0,0 2x2 [0,0,1,0]", "ClipText 0,-200000 2x2 [0,1,1,1]"}));
  EXPECT_EQ(pieces(3, 3), (std::vector<std::string>{"Styled 7000,-7000 186000x186000"}));
}

// Clue cell (0, 0) defines the word across row 0; cells (0, 2) .. (1, 3) form an empty 2 x 2 block.
std::unique_ptr<TCrossword> WithEmptyBlock() {
  auto c = MakeCrossword(2, {"#....", ".....", "##...", "##...", "....."});
  c->Shablon->SetStrelka(1, 0, 0x18);
  c->Shablon->Renumber();
  c->RebuildWords();
  return c;
}

// The word across row 0 defined by pic.bmp linked to the empty block (its clue shows first.bmp, the
// block's bottom-right cell corner.bmp); the word's record, or -1.
int LinkToEmptyBlock(TCrossword& c) {
  const int i = c.Words.FindEntry(1, 0, "666");
  if (i < 0) return i;
  c.Words.SetOpr(i, "&CC000002&CA3&CO\"first.bmp\"&CP\"corner.bmp\"&Ipic.bmp");
  c.Words.SetHasOpr(i, true);
  return i;
}

TEST(SkanwordPictures, LinkedPictureCoversItsEmptyBlockWithTheCornerPicture) {
  auto c = WithEmptyBlock();
  const int i = LinkToEmptyBlock(*c);
  ASSERT_GE(i, 0);
  c->OprText.EmptyOpr = true;
  c->OprText.EmptyOprFileName = "e0.bmp|e1.bmp";
  EXPECT_EQ(Built(*c, 0), (std::vector<std::string>{
                              "Picture 7000,-7000 86000x86000 'first.bmp'",
                              "Picture 7000,-207000 186000x186000 'pic.bmp'",
                              "Picture 107000,-307000 86000x86000 'corner.bmp'",
                          }));
  // Unlinked, the block takes the second empty-clue picture (the first is kept for single cells).
  c->Words.SetOpr(i, "&Ipic.bmp");
  EXPECT_EQ(Built(*c, 0), (std::vector<std::string>{
                              "Picture 7000,-7000 86000x86000 'pic.bmp'",
                              "Picture 7000,-207000 186000x186000 'e1.bmp'",
                          }));
}

// The fragments picture leaves a linked block to the empty-clue pictures: with them off, only the clue
// cell shows the link's first file.
TEST(SkanwordPictures, FragmentsDrawLinkedBlocksOnlyWithEmptyCluePictures) {
  auto c = WithEmptyBlock();
  ASSERT_GE(LinkToEmptyBlock(*c), 0);
  c->Shablon->FragmentWidth = 5;
  c->Shablon->FragmentHeight = 5;
  TCoord order(5, 5);
  order.AddCell(0, 0);
  auto pictures = [&] {
    FakeFontMetrics fake;
    TComExport list;
    c->BuildFragmentsExport(list, order);
    std::vector<std::string> files;
    for (const auto& l : Clues(list)) files.push_back(l.substr(l.find(" '") + 1));
    return files;
  };
  EXPECT_EQ(pictures(), std::vector<std::string>{"'first.bmp'"});
  c->OprText.EmptyOpr = true;
  c->OprText.EmptyOprFileName = "e0.bmp|e1.bmp";
  EXPECT_EQ(pictures(), (std::vector<std::string>{"'first.bmp'", "'pic.bmp'", "'corner.bmp'"}));
}

// Without united blocks the empty non-letter cells inside the figure get the empty-clue picture or the
// minesweeper letters whether or not the template shows its outer non-letter cells; the outer ones only
// when it does.
TEST(SkanwordPictures, InnerEmptyCellsWithoutUnitedBlocks) {
  auto c = MakeCrossword(2, {"#...", ".#..", "...."});
  auto& t = static_cast<TSkanwordShablon&>(*c->Shablon);
  t.Addishen.CanUnite = false;
  c->OprText.EmptyOpr = true;
  c->OprText.EmptyOprFileName = "e0.bmp";
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y)
      if (t.IsLetterCell(x, y)) c->SetCellText(x, y, U8("ж"));
  const std::string inner = "Picture 107000,-107000 86000x86000 'e0.bmp'";
  const std::string outer = "Picture 7000,-7000 86000x86000 'e0.bmp'";
  t.NotCharKletka.ShowOutside = false;
  EXPECT_EQ(Built(*c, 0), std::vector<std::string>{inner});
  t.NotCharKletka.ShowOutside = true;
  EXPECT_EQ(Built(*c, 0), (std::vector<std::string>{outer, inner}));
  // The minesweeper picture: the inner cell lists its seven letter neighbours.
  t.NotCharKletka.ShowOutside = false;
  const auto sapper = Built(*c, 6);
  ASSERT_EQ(sapper.size(), 1u);
  EXPECT_EQ(sapper[0].rfind("Styled 107000,-107000 86000x86000 '", 0), 0u) << sapper[0];
  EXPECT_NE(sapper[0].find("жжжж|жжж"), std::string::npos) << sapper[0];
}

// Every picture type of a scanword with definitions, saved for review.
TEST(SkanwordPictures, ReviewPictures) {
  auto c = Column();
  DefineAll(*c);
  for (int i = 0; i < c->Words.Count(); ++i) c->Words.SetOpr(i, U8("Столица Франции, город на Сене"));
  for (int x = 1; x < 4; ++x)
    for (int y = 0; y < 3; ++y) c->SetCellText(x, y, U8("ж"));
  const auto dir = std::filesystem::path("test-output") / "crosswords";
  std::filesystem::create_directories(dir);
  for (int type = 0; type <= 6; ++type) {
    FakeFontMetrics fake;
    TMetafile mf;
    c->DrawToMetafile(mf, type);
    QImage img(mf.Width(), mf.Height(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QtCanvas qc(&img);
      mf.Play(qc, 0, 0);
    }
    EXPECT_TRUE(img.save(QString::fromStdString((dir / ("scanword-type" + std::to_string(type) + ".png")).string())));
  }
}

TEST(SkanwordPictures, ClueStylesInBothPlayers) {
  auto c = Column();
  std::vector<std::string> lines;
  c->WriteCorelScriptStyles(lines);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], ".SaveStyleProp \"SKANWORD_OPR\", -1, -1, 7");
  RecordingCorelServer s;
  c->DefineCorelStyles(s);
  EXPECT_TRUE(s.HasStyle("SKANWORD_OPR"));
  EXPECT_TRUE(s.HasStyle("CROSSWORD_CHARS"));
}

}  // namespace
