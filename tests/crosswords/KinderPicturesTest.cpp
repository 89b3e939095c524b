// The proverb crossword's pictures: only the proverb line's cells and the placed words' cells are
// letter cells; the template counts every letter cell again after each build.
#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "CrosswordFixture.h"
#include "PictureTestKit.h"
#include "crosswords/CrosswordKinds.h"
#include "templates/KinderShablon.h"

namespace {

using namespace picture_kit;
using picture_kit::EmfReadBack;

std::string U8(const char* s) { return Utf8ToCp1251(s); }

// A 4 x 3 grid of letter cells with the proverb "луна" along row 1 and words down columns 0 to 2;
// (3, 0) and (3, 2) belong to no word.
void Lay(TKinder& c) {
  c.SetWidth(4);
  c.SetHeight(3);
  auto& s = static_cast<TKinderShablon&>(*c.Shablon);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) s.SetLetterCell(x, y, true);
  s.SetLine(0, 1, true);
  s.Renumber();
  c.FreeForm = true;
  AddWords(*c.Dictionary, {U8("ель"), U8("сук"), U8("оно")});
  c.SetProverb(U8("луна"));
  int index;
  for (auto [x, word] : {std::pair{0, "ель"}, std::pair{1, "сук"}, std::pair{2, "оно"}})
    EXPECT_EQ(c.PlaceWordAt(TCoord(x, 0, "22", 4, 3), U8(word), true, false, false, index), kPlaceOk) << word;
}

std::unique_ptr<TCrossword> Proverb() {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(12, false, c));
  Lay(static_cast<TKinder&>(*c));
  return c;
}

// The template's cells of a picture inside the grid's rows: (column, row, style) of the cell commands.
std::vector<std::tuple<int, int, int>> GridCells(const TComExport& list, int rows) {
  std::vector<std::tuple<int, int, int>> out;
  for (int i = 0; i < list.Count(); ++i)
    if ((list.GetKind(i) & 0x7F) == ceCell && -list.GetY1(i) < rows * 100000)
      out.emplace_back(list.GetX1(i) / 100000, -list.GetY1(i) / 100000, list.GetParam(i));
  std::sort(out.begin(), out.end());
  return out;
}

bool CountsEveryLetterCell(const TCrossword& c) {
  for (int x = 0; x < c.Width(); ++x)
    for (int y = 0; y < c.Height(); ++y)
      if (!c.Shablon->IsLetterCell(x, y)) return false;
  return true;
}

TEST(KinderPictures, AnUnusedLetterCellIsANonLetterCellInEveryPicture) {
  auto c = Proverb();
  c->Shablon->NotCharKletka.ShowOutside = true;
  // Stand-in letters for empty cells would show on an unused cell counted as a letter cell.
  c->CrosswordChars.FillEmpty = true;
  c->HintLetters.Add(U8("у"));
  // The words' own cells (the proverb cells are key-word cells) in the letter style; the two unused ones
  // in the non-letter style.
  const std::vector<std::tuple<int, int, int>> want = {{0, 0, 0}, {0, 2, 0}, {1, 0, 0}, {1, 2, 0},
                                                       {2, 0, 0}, {2, 2, 0}, {3, 0, 1}, {3, 2, 1}};
  for (int type = 0; type <= 6; ++type) {
    FakeFontMetrics fake;
    TComExport list;
    c->BuildPictureExport(list, type);
    if (type != 5) {
      EXPECT_EQ(GridCells(list, 3), want) << type;
    }
    // One text a used cell (codes, hints and neighbour letters aside): 6 word cells and 4 proverb cells.
    int texts = 0;
    for (int i = 0; i < list.Count(); ++i)
      if ((list.GetKind(i) & 0x7F) == ceText && -list.GetY1(i) < 300000 && list.GetX2(i) == 86000) ++texts;
    if (type != 2 && type != 3) {
      EXPECT_EQ(texts, 10) << type;
    }
    EXPECT_TRUE(CountsEveryLetterCell(*c)) << type;
  }
  // The fragments picture: ten letter cells in the letter or key-word style, two unused ones.
  FakeFontMetrics fake;
  TComExport fragments;
  c->ShuffleFragments(fragments);
  int letterStyle = 0, otherStyle = 0;
  for (int i = 0; i < fragments.Count(); ++i) {
    const int k = fragments.GetKind(i) & 0x7F;
    if (k == ceCell) ++(fragments.GetParam(i) == 0 ? letterStyle : otherStyle);
    if (k == ceKeyDigit) ++letterStyle;
  }
  EXPECT_EQ(letterStyle, 10);
  EXPECT_EQ(otherStyle, 2);
  EXPECT_TRUE(CountsEveryLetterCell(*c));
  // Without outer non-letter cells the unused cells are simply not drawn.
  c->Shablon->NotCharKletka.ShowOutside = false;
  TComExport list;
  c->BuildPictureExport(list, 0);
  EXPECT_EQ(GridCells(list, 3).size(), 6u);
}

// A proverb crossword whose hint marks fail part way through a build.
class TFailingKinder : public TKinder {
 public:
  void BuildHintWordsExport(TComExport& list) override {
    (void)list;
    throw std::runtime_error("failed");
  }
};

TEST(KinderPictures, TheTemplateCountsEveryLetterCellAfterAFailingBuild) {
  TFailingKinder c;
  Lay(c);
  TComExport list;
  EXPECT_THROW(c.BuildPictureExport(list, 4), std::runtime_error);
  EXPECT_TRUE(CountsEveryLetterCell(c));
  // A drawing server failing part way: reported, and the template is whole again too.
  auto d = Proverb();
  RecordingCorelServer s;
  s.FailAt(40);
  EXPECT_FALSE(d->ExportCorelDraw(s, 0));
  TakeMessages();
  EXPECT_TRUE(CountsEveryLetterCell(*d));
}

TEST(KinderPictures, TwinsReadBackAndReviewPictures) {
  auto c = Proverb();
  c->HintLetters.Add(U8("у"));
  for (int type = 0; type <= 6; ++type) ExpectTwinsOfType(*c, type);
  EXPECT_TRUE(CountsEveryLetterCell(*c));
  const std::string svg = EmfReadBack(*c, "proverb");
  if (!svg.empty()) {
    for (const char* s : {"Л", "У", "Н", "А"}) EXPECT_NE(svg.find(s), std::string::npos) << s;
  }
  SaveReviewPictures(*c, "proverb", 300, 200);
  // The editor view draws every letter cell: the unused ones are not hidden there.
  EXPECT_TRUE(CountsEveryLetterCell(*c));
}

}  // namespace
