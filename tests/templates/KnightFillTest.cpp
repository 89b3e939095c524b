// The knight's-tour search.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>

#include "settings/Services.h"
#include "templates/KnightFill.h"

namespace {

std::unique_ptr<TKnightFill> Board(int w, int h) {
  auto f = std::make_unique<TKnightFill>();
  f->SetWidth(w);
  f->SetHeight(h);
  return f;
}

// The found path: n distinct free cells, each a knight's move from the one before.
void ExpectTour(const TKnightFill& f, int n) {
  std::set<std::pair<int, int>> seen;
  for (int k = 0; k < n; ++k) {
    const int x = f.Steps[k].X, y = f.Steps[k].Y;
    ASSERT_LT(x, f.Width);
    ASSERT_LT(y, f.Height);
    EXPECT_EQ(f.Board[x][y], 0) << k;
    EXPECT_TRUE(seen.insert({x, y}).second) << k;
    if (k > 0) {
      const int dx = std::abs(x - f.Steps[k - 1].X), dy = std::abs(y - f.Steps[k - 1].Y);
      EXPECT_TRUE((dx == 1 && dy == 2) || (dx == 2 && dy == 1)) << k;
    }
  }
}

class KnightFill : public ::testing::Test {
 protected:
  void TearDown() override {
    SetProcessMessages(nullptr);
    SetClock(nullptr);
  }
};

TEST_F(KnightFill, ColourTest) {
  struct Case {
    int w, h;
    std::vector<std::pair<int, int>> blocked;
    bool ok;
    int colour;
  } cases[] = {
      {3, 3, {}, true, 1},        // five even cells, four odd
      {4, 4, {}, true, 2},
      {5, 5, {}, true, 1},
      {5, 5, {{0, 0}}, true, 2},
      {3, 3, {{0, 0}, {2, 0}}, true, 0},
      {3, 1, {{1, 0}}, false, 2},  // two even cells, no odd one
  };
  for (const Case& c : cases) {
    auto f = Board(c.w, c.h);
    for (auto [x, y] : c.blocked) f->SetCell(x, y, 1);
    int colour = -1;
    EXPECT_EQ(f->CheckParity(colour), c.ok) << c.w << "x" << c.h;
    EXPECT_EQ(colour, c.colour) << c.w << "x" << c.h;
    EXPECT_EQ(f->FreeCellCount(), c.w * c.h - static_cast<int>(c.blocked.size()));
  }
}

TEST_F(KnightFill, MovesFromACornerInTheFixedOrder) {
  auto f = Board(8, 8);
  f->CopyBoard();
  TKnightCell list[8];
  ASSERT_EQ(f->ListMoves(0, 0, list), 2);
  EXPECT_EQ(list[0].X, 2);
  EXPECT_EQ(list[0].Y, 1);
  EXPECT_EQ(list[1].X, 1);
  EXPECT_EQ(list[1].Y, 2);
  f->WorkBoard[2][1] = 1;
  ASSERT_EQ(f->ListMoves(0, 0, list), 1);
  EXPECT_EQ(list[0].X, 1);
  EXPECT_EQ(f->ListMoves(4, 4, list), 8);
}

TEST_F(KnightFill, ChoosingAMove) {
  // On a board blocked but for a few cells: A (0, 0) has the two onward moves (2, 1) and (1, 2),
  // B (4, 4) only (2, 3), C (4, 0) only (2, 1) too.
  auto f = Board(5, 5);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) f->WorkBoard[x][y] = 1;
  for (auto [x, y] : {std::pair{2, 1}, {1, 2}, {2, 3}}) f->WorkBoard[x][y] = 0;
  const TKnightCell A{0, 0}, B{4, 4}, C{4, 0};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    TKnightStep step;
    step.Moves[0] = A;
    step.Moves[1] = B;
    step.Count = 2;
    bool dead = true;
    const TKnightCell got = f->ChooseMove(step, false, dead);
    EXPECT_FALSE(dead);
    EXPECT_EQ(got.X, 4);  // the forced one
    ASSERT_EQ(step.Count, 1);
    EXPECT_EQ(step.Moves[0].X, 0);
  }
  // Two forced candidates: a dead end that keeps both.
  TKnightStep two;
  two.Moves[0] = B;
  two.Moves[1] = C;
  two.Count = 2;
  bool dead = false;
  f->ChooseMove(two, false, dead);
  EXPECT_TRUE(dead);
  EXPECT_EQ(two.Count, 2);
  // A candidate without onward moves ends the choice unless it is the last move.
  f->WorkBoard[2][3] = 1;
  TKnightStep last;
  last.Moves[0] = B;
  last.Count = 1;
  f->ChooseMove(last, false, dead);
  EXPECT_TRUE(dead);
  const TKnightCell end = f->ChooseMove(last, true, dead);
  EXPECT_FALSE(dead);
  EXPECT_EQ(end.X, 4);
  EXPECT_EQ(last.Count, 0);
  f->ChooseMove(last, true, dead);
  EXPECT_TRUE(dead);
  // Unforced candidates are drawn at random: both come up.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) f->WorkBoard[x][y] = 0;
  std::set<int> drawn;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SeedRandom(seed);
    TKnightStep step;
    step.Moves[0] = TKnightCell{2, 2};
    step.Moves[1] = TKnightCell{1, 2};
    step.Count = 2;
    drawn.insert(f->ChooseMove(step, false, dead).X);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

TEST_F(KnightFill, FindsTours) {
  SeedRandom(7);
  auto one = Board(1, 1);
  EXPECT_EQ(one->FindTour(), 1);
  EXPECT_TRUE(one->Stop);

  struct Case {
    int w, h, sx, sy;
    std::vector<std::pair<int, int>> blocked;
  } cases[] = {
      {5, 5, 0, 0, {}},
      {6, 6, 2, 3, {}},
      {8, 8, 0, 0, {}},
      // Blocked cells are never entered.
      {5, 5, 0, 0, {{4, 4}}},
      {6, 6, 0, 0, {{2, 2}, {3, 2}}},
      {8, 8, 0, 0, {{3, 3}, {3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto f = Board(c.w, c.h);
    for (auto [x, y] : c.blocked) f->SetCell(x, y, 1);
    f->StartX = static_cast<uint8_t>(c.sx);
    f->StartY = static_cast<uint8_t>(c.sy);
    const int n = f->FindTour(20000);
    EXPECT_EQ(n, f->FreeCellCount());
    EXPECT_TRUE(f->Stop);
    EXPECT_EQ(f->Steps[0].X, c.sx);
    EXPECT_EQ(f->Steps[0].Y, c.sy);
    ExpectTour(*f, n);
  }
}

TEST_F(KnightFill, BoardsWithoutATourEndWithinTheirTimeLimit) {
  for (int size : {3, 4}) {
    SCOPED_TRACE(size);
    auto f = Board(size, size);
    const auto start = std::chrono::steady_clock::now();
    const int n = f->FindTour(300);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(n, size * size);
    EXPECT_GE(n, 1);
    EXPECT_TRUE(f->Stop);
    EXPECT_LT(ms, 5000);
  }
}

TEST_F(KnightFill, BlockedOrOffBoardStartAndBadSizes) {
  auto f = Board(5, 5);
  f->SetCell(0, 0, 1);
  EXPECT_EQ(f->FindTour(), 0);
  f->StartX = 7;
  EXPECT_EQ(f->FindTour(), 0);
  f->SetCell(9, 9, 1);  // outside the board: ignored
  f->SetWidth(0);
  f->SetHeight(201);
  EXPECT_EQ(f->Width, 5);
  EXPECT_EQ(f->Height, 5);
  f->SetWidth(200);
  f->SetHeight(200);
  EXPECT_EQ(f->FreeCellCount(), 40000);
}

TEST_F(KnightFill, StopFromAMessagePause) {
  auto f = Board(4, 4);  // no tour: without the stop it would run on
  int pumps = 0;
  SetProcessMessages([&] {
    ++pumps;
    EXPECT_LE(f->ProgressPercent, 100);
    f->Stop = true;
  });
  const int n = f->FindTour();
  EXPECT_EQ(pumps, 1);
  EXPECT_TRUE(f->Stop);
  EXPECT_GE(n, 1);
  EXPECT_LT(n, 16);
}

}  // namespace
