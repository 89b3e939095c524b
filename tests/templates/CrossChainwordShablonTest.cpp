// The cross-chainword: chain codes with one field per entry side, the path and its repeat.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "ShablonTestUtil.h"
#include "templates/ChainwordShablon.h"
#include "templates/FastDraw.h"

namespace {

using CrossChainword = MessagesTest;

std::unique_ptr<TCrossChainwordShablon> Cross(int w, int h) { return std::make_unique<TCrossChainwordShablon>(w, h); }

std::vector<std::pair<int, int>> Cells(const TCoord& path) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < path.Count(); ++i) out.emplace_back(path.GetX(i), path.GetY(i));
  return out;
}

// A ring round the centre of a 3 x 3 grid, clockwise from the top-left cell and back into it.
std::unique_ptr<TCrossChainwordShablon> Ring() {
  auto s = Cross(3, 3);
  const int codes[3][3] = {{0x21, 16, 8}, {1, 0, 4}, {2, 64, 128}};  // [x][y]
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) s->SetChainStep(x, y, codes[x][y]);
  return s;
}

// Start (0, 1) moving right into the crossing (1, 1), round the loop above it and through the
// crossing again from above.
std::unique_ptr<TCrossChainwordShablon> Figure(int crossing, int below) {
  auto s = Cross(3, 3);
  s->SetChainStepRaw(0, 0, 0);
  s->StartX = 0;
  s->StartY = 1;
  s->SetChainStep(0, 1, 1);
  s->SetChainStep(1, 1, crossing);
  s->SetChainStep(2, 1, 3);   // from the left, turn up
  s->SetChainStep(2, 0, 48);  // from below, turn left
  s->SetChainStep(1, 0, 12);  // from the right, turn down
  s->SetChainStep(1, 2, below);
  return s;
}

TEST_F(CrossChainword, NewTemplateIsOneNumberedCell) {
  auto s = Cross(4, 3);
  EXPECT_EQ(s->GetChainStep(0, 0), 1);
  EXPECT_EQ(s->GetWordMode(), 1);
  s->Renumber();
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"#...", "....", "...."}));
  EXPECT_EQ(s->GetWalls(0, 0), 15);
  EXPECT_EQ(s->GetCellNumber(0, 0), 1);
  TShablonWords words;
  s->GetWordsAt(0, 0, words);
  EXPECT_TRUE(words.Empty());
}

TEST_F(CrossChainword, ClosedRingListsTheStartTwice) {
  auto s = Ring();
  TCoord path(3, 3);
  EXPECT_EQ(s->GetChainPath(path), -1);
  EXPECT_EQ(Cells(path), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}));
  s->Renumber();
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"###", "#.#", "###"}));
  EXPECT_EQ(s->GetWalls(0, 0), kWallTop | kWallLeft);
  EXPECT_EQ(s->GetWalls(1, 0), kWallTop | kWallBottom);
  EXPECT_EQ(s->GetWalls(2, 2), kWallRight | kWallBottom);
}

TEST_F(CrossChainword, RepeatAfterACrossingIsMarked) {
  auto s = Figure(1 | (3 << 6), 0);  // from above: turn left, back into the loop
  TCoord path(3, 3);
  EXPECT_EQ(s->GetChainPath(path), 1);
  EXPECT_EQ(Cells(path), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}, {1, 1}, {2, 1}}));
  s->Renumber();
  s->CheckGrid();
  EXPECT_EQ(s->GetCheckMarks(0, 1) & kCheckOver25, 0);
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {2, 0}, {1, 0}}) EXPECT_TRUE(s->GetCheckMarks(x, y) & kCheckOver25);
}

TEST_F(CrossChainword, CrossingOpensForBothPasses) {
  auto s = Figure(65, 64);
  EXPECT_EQ(s->GetChainStep(1, 1), 65);
  TCoord path(3, 3);
  EXPECT_EQ(s->GetChainPath(path), -1);
  EXPECT_EQ(path.Count(), 7);
  s->Renumber();
  EXPECT_EQ(s->GetWalls(1, 1), 0);
  EXPECT_FALSE(s->HasWalls(1, 1));
  EXPECT_EQ(s->GetWalls(1, 2), kWallLeft | kWallRight | kWallBottom);
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{".##", "###", ".#."}));
}

TEST_F(CrossChainword, WordStartsNumberPathPositions) {
  auto s = Ring();
  s->WordStarts.Add("00000003");
  s->WordStarts.Add("00000006");
  s->WordStarts.Add("x0000001");  // no number
  s->WordStarts.Add("00000099");  // beyond the path
  s->Renumber();
  EXPECT_EQ(s->GetCellNumber(0, 0), 1);
  EXPECT_EQ(s->GetCellNumber(2, 1), 2);  // the fourth cell of the path
  EXPECT_EQ(s->GetCellNumber(0, 2), 3);
  int numbered = 0;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) numbered += s->IsNumbered(x, y);
  EXPECT_EQ(numbered, 3);
}

TEST_F(CrossChainword, RegionText) {
  auto s = Ring();
  s->SymmetryX = TSymmetryAxis{true, 1, false};  // codes are never mirrored
  s->SetChainStep(1, 1, 0);
  EXPECT_EQ(s->GetChainStep(1, 1), 0);
  const std::string text = s->SerializeRegion(0, 0, 1, 1);
  EXPECT_EQ(text, Bytes({'?', '2', '2', '0', '0', '1', 5, 0x21, 5, 16, 5, 1, 1}));
  auto t = Cross(3, 3);
  ASSERT_TRUE(t->ParseRegion(text, 1, 1));
  EXPECT_EQ(t->SerializeRegion(1, 1, 2, 2), text);
  EXPECT_EQ(t->GetChainStep(2, 1), 1);
  const std::string bad = "Неверный формат шаблона!";
  for (const std::string& refused : {Bytes({'?', '1', '1', '0', '0', '1', 5}), Bytes({'?', '1', '1', '0', '0', '1', 6})}) {
    DefaultMessages()->Clear();
    EXPECT_FALSE(t->ParseRegion(refused, 0, 0));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{bad});
    EXPECT_EQ(t->SerializeRegion(1, 1, 2, 2), text);
  }
  DefaultMessages()->Clear();
  EXPECT_FALSE(t->ParseRegion(Bytes({'3', '1', '1', '0', '0', '1', 1, 1}), 0, 0));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Несовместимый тип шаблона!"});
}

TEST_F(CrossChainword, FastViewShowsThePassages) {
  auto s = Figure(65, 64);
  s->Renumber();
  TFastDrawParameters p;
  p.Detailed = true;
  QImage img(3 * 48, 3 * 48, QImage::Format_RGB32);
  s->FastDraw(p, img);
  std::filesystem::create_directories("test-output/windows");
  img.save("test-output/windows/crosschainword_fast_view.png");
  // The crossing has no walls; the cell above it its bar along the top.
  int bar = 0;
  for (int x = 48 + 8; x < 96 - 8; ++x) {
    EXPECT_NE(img.pixelColor(x, 48 + 2), QColor(Qt::black));
    bar += img.pixelColor(x, 2) == QColor(Qt::black);
  }
  EXPECT_GT(bar, 20);
}

}  // namespace
