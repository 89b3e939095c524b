// The knight's-tour search.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <functional>
#include <initializer_list>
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

// A board with its blocked cells and start cell.
struct BoardCase {
  int w, h, sx, sy;
  std::vector<std::pair<int, int>> blocked;
};

std::unique_ptr<TKnightFill> Board(const BoardCase& c) {
  auto f = Board(c.w, c.h);
  for (auto [x, y] : c.blocked) f->SetCell(x, y, 1);
  f->StartX = static_cast<uint8_t>(c.sx);
  f->StartY = static_cast<uint8_t>(c.sy);
  return f;
}

// 10 x 10 with three corners that have one way in each: colours and reach allow a tour, yet a tour
// has only two ends. The start (1, 0) has the colour the board asks for.
std::unique_ptr<TKnightFill> ThreeEnds() { return Board(BoardCase{10, 10, 1, 0, {{2, 1}, {7, 1}, {2, 8}}}); }

TKnightStep Candidates(std::initializer_list<TKnightCell> cells) {
  TKnightStep step;
  for (const TKnightCell& c : cells) step.Moves[step.Count++] = c;
  return step;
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
    TKnightStep step = Candidates({A, B});
    bool dead = true;
    const TKnightCell got = f->ChooseMove(step, false, dead);
    EXPECT_FALSE(dead);
    EXPECT_EQ(got.X, 4);  // the forced one
    ASSERT_EQ(step.Count, 1);
    EXPECT_EQ(step.Moves[0].X, 0);
  }
  // Two forced candidates: one is entered, the other may still end the tour.
  const TKnightCell D{2, 4};  // only (1, 2)
  std::set<int> entered;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    TKnightStep two = Candidates({A, B, C});
    bool dead = true;
    const TKnightCell got = f->ChooseMove(two, false, dead);
    EXPECT_FALSE(dead);
    EXPECT_TRUE(got.X == 4 && (got.Y == 4 || got.Y == 0));
    entered.insert(got.Y);
    EXPECT_EQ(two.Count, 2);
  }
  EXPECT_EQ(entered, (std::set<int>{0, 4}));
  // Three: only one could end the tour, so the step is a dead end that keeps them all.
  TKnightStep three = Candidates({B, C, D});
  bool dead = false;
  f->ChooseMove(three, false, dead);
  EXPECT_TRUE(dead);
  EXPECT_EQ(three.Count, 3);
  // A candidate without onward moves ends the choice unless it is the last move.
  f->WorkBoard[2][3] = 1;
  TKnightStep last = Candidates({B});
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
    TKnightStep step = Candidates({{2, 2}, {1, 2}});
    drawn.insert(f->ChooseMove(step, false, dead).X);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

TEST_F(KnightFill, FindsTours) {
  SeedRandom(7);
  auto one = Board(1, 1);
  EXPECT_EQ(one->FindTour(), 1);
  EXPECT_TRUE(one->Stop);

  const BoardCase cases[] = {
      {5, 5, 0, 0, {}},
      {6, 6, 2, 3, {}},
      {8, 8, 0, 0, {}},
      // Boards whose tours end on a cell that has one way in.
      {4, 3, 0, 0, {}},
      {3, 4, 0, 0, {}},
      {5, 5, 0, 0, {{2, 2}}},
      // Blocked cells are never entered.
      {5, 5, 0, 0, {{4, 4}}},
      {6, 6, 0, 0, {{2, 2}, {3, 2}}},
      {8, 8, 0, 0, {{3, 3}, {3, 4}}},
      {12, 9, 5, 4, {{0, 0}, {11, 8}, {6, 6}, {6, 3}, {3, 5}}},
      {40, 40, 0, 0, {{10, 10}, {20, 21}, {30, 6}, {1, 38}}},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto f = Board(c);
    const int n = f->FindTour(20000);
    EXPECT_EQ(n, f->FreeCellCount());
    EXPECT_TRUE(f->Stop);
    EXPECT_EQ(f->Steps[0].X, c.sx);
    EXPECT_EQ(f->Steps[0].Y, c.sy);
    ExpectTour(*f, n);
  }
}

// Whether a tour exists, by depth-first search over bit sets of the free cells. A branch ends when a
// cell still to visit has no way in left, or when two have one at most (only the last cell may).
bool TourExists(int w, int h, const std::vector<bool>& blocked, int start) {
  const int cells = w * h;
  std::vector<uint32_t> next(static_cast<size_t>(cells), 0);
  uint32_t free = 0;
  for (int c = 0; c < cells; ++c) {
    if (blocked[static_cast<size_t>(c)]) continue;
    free |= 1u << c;
    const int x = c % w, y = c / w;
    for (auto [dx, dy] : {std::pair{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}}) {
      const int tx = x + dx, ty = y + dy;
      if (tx >= 0 && ty >= 0 && tx < w && ty < h && !blocked[static_cast<size_t>(ty * w + tx)])
        next[static_cast<size_t>(c)] |= 1u << (ty * w + tx);
    }
  }
  std::function<bool(int, uint32_t)> walk = [&](int at, uint32_t seen) {
    const uint32_t left = free & ~seen;
    if (left == 0) return true;
    int ends = 0;
    for (uint32_t m = left; m != 0; m &= m - 1) {
      const int u = std::countr_zero(m);
      const int ways = std::popcount(next[static_cast<size_t>(u)] & left) + ((next[static_cast<size_t>(at)] >> u) & 1);
      if (ways == 0 || (ways == 1 && ++ends > 1)) return false;
    }
    for (uint32_t m = next[static_cast<size_t>(at)] & left; m != 0; m &= m - 1) {
      const int to = std::countr_zero(m);
      if (walk(to, seen | (1u << to))) return true;
    }
    return false;
  };
  return walk(start, 1u << start);
}

TEST_F(KnightFill, SmallBoardsFindATourExactlyWhenOneExists) {
  // Every board up to 5 x 5 with up to two blocked cells, from every free start cell.
  SeedRandom(11);
  auto f = std::make_unique<TKnightFill>();
  int boards = 0, withTour = 0;
  for (int w = 1; w <= 5; ++w)
    for (int h = 1; h <= 5; ++h) {
      const int cells = w * h;
      for (int b1 = -1; b1 < cells; ++b1)
        for (int b2 = b1 < 0 ? -1 : b1 + 1; b2 < cells; ++b2) {
          if (b1 < 0 && b2 >= 0) break;
          std::vector<bool> blocked(static_cast<size_t>(cells), false);
          if (b1 >= 0) blocked[static_cast<size_t>(b1)] = true;
          if (b2 >= 0) blocked[static_cast<size_t>(b2)] = true;
          f->SetWidth(w);
          f->SetHeight(h);
          for (int c = 0; c < cells; ++c)
            if (blocked[static_cast<size_t>(c)]) f->SetCell(c % w, c / w, 1);
          const int freeCells = f->FreeCellCount();
          for (int start = 0; start < cells; ++start) {
            if (blocked[static_cast<size_t>(start)]) continue;
            const bool exists = TourExists(w, h, blocked, start);
            f->StartX = static_cast<uint8_t>(start % w);
            f->StartY = static_cast<uint8_t>(start / w);
            const int n = f->FindTour(10000);
            ++boards;
            withTour += exists;
            ASSERT_EQ(n == freeCells, exists) << w << "x" << h << " blocked " << b1 << "," << b2 << " start " << start;
            ASSERT_TRUE(f->Stop);
            ASSERT_EQ(f->Steps[0].X, start % w);
            ASSERT_EQ(f->Steps[0].Y, start / w);
            if (exists) {
              ExpectTour(*f, n);
            } else {
              ASSERT_EQ(n, 1);
            }
          }
        }
    }
  // The table is not all of one kind.
  EXPECT_GT(withTour, 1000);
  EXPECT_GT(boards - withTour, 1000);
}

TEST_F(KnightFill, OpenBoardsFromACornerWithinTheTimeLimit) {
  SeedRandom(3);
  auto f = std::make_unique<TKnightFill>();
  for (auto [w, h] : {std::pair{8, 8}, {9, 9}, {10, 10}, {12, 7}, {16, 16}, {20, 20}, {25, 31}, {30, 30}, {50, 50},
                      {64, 64}, {75, 100}, {100, 100}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    f->SetWidth(w);
    f->SetHeight(h);
    for (auto [sx, sy] : {std::pair{0, 0}, {w - 1, h - 1}}) {
      f->StartX = static_cast<uint8_t>(sx);
      f->StartY = static_cast<uint8_t>(sy);
      const int n = f->FindTour(5000);
      ASSERT_EQ(n, w * h);
      ExpectTour(*f, n);
    }
  }
}

TEST_F(KnightFill, BoardsWithoutATour) {
  // Certain at once: the colours, a free cell out of reach, or an exhaustive search of a small board.
  const BoardCase cases[] = {
      {3, 3, 0, 0, {}},
      {4, 4, 0, 0, {}},
      {7, 7, 1, 0, {}},                        // 25 even cells, 24 odd: an odd start has none
      {30, 30, 5, 5, {{1, 2}, {2, 1}, {10, 10}}},  // (0, 0) cannot be reached
      {5, 8, 0, 0, {{1, 1}, {2, 2}, {3, 3}}},  // 17 even cells, 20 odd
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto f = Board(c);
    EXPECT_EQ(f->FindTour(), 1);  // no time limit: it must end by itself
    EXPECT_TRUE(f->Stop);
    EXPECT_EQ(f->Steps[0].X, c.sx);
    EXPECT_EQ(f->Steps[0].Y, c.sy);
  }

  // Past the exhaustive size a board without a tour is searched until the time limit.
  SetClock([] {
    static int64_t now = 0;
    return now += 10;
  });
  auto f = ThreeEnds();
  const int n = f->FindTour(20000);
  EXPECT_GE(n, 1);
  EXPECT_LT(n, f->FreeCellCount());
  EXPECT_TRUE(f->Stop);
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
  // In the Warnsdorff walks of an open board and in the depth-first search of one without a tour.
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    auto f = open ? Board(100, 100) : ThreeEnds();
    int pumps = 0;
    SetProcessMessages([&] {
      ++pumps;
      EXPECT_LE(f->ProgressPercent, 100);
      if (pumps == (open ? 1 : 200)) f->Stop = true;
    });
    const int n = f->FindTour();
    EXPECT_EQ(pumps, open ? 1 : 200);
    EXPECT_TRUE(f->Stop);
    EXPECT_GE(n, 1);
    EXPECT_LT(n, f->FreeCellCount());
    if (open) {
      EXPECT_EQ(n, TKnightFill::kPumpTurns + 1);
    }
  }
}

}  // namespace
