#include "templates/KnightFill.h"

#include <cstring>

#include "platform/Numbers.h"
#include "settings/Services.h"

namespace {
constexpr int kMoveX[8] = {-2, 2, -2, 2, -1, 1, -1, 1};
constexpr int kMoveY[8] = {1, 1, -1, -1, 2, 2, -2, -2};
}  // namespace

TKnightFill::TKnightFill() {
  std::memset(Board, 0, sizeof Board);
  std::memset(WorkBoard, 0, sizeof WorkBoard);
  ClearBoard();
}

void TKnightFill::SetWidth(int w) {
  if (w < 1 || w > kMaxSize) return;
  Width = static_cast<uint8_t>(w);
  ClearBoard();
}

void TKnightFill::SetHeight(int h) {
  if (h < 1 || h > kMaxSize) return;
  Height = static_cast<uint8_t>(h);
  ClearBoard();
}

void TKnightFill::SetCell(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return;
  Board[x][y] = value;
}

void TKnightFill::ClearBoard() {
  for (int x = 0; x < Width; ++x) std::memset(Board[x], 0, Height);
}

void TKnightFill::CopyBoard() {
  for (int x = 0; x < Width; ++x) std::memcpy(WorkBoard[x], Board[x], Height);
}

int TKnightFill::FreeCellCount() const {
  int n = 0;
  for (int x = 0; x < Width; ++x)
    for (int y = 0; y < Height; ++y) n += Board[x][y] == 0;
  return n;
}

bool TKnightFill::CheckParity(int& startColour) const {
  int even = 0, odd = 0;
  for (int x = 0; x < Width; ++x)
    for (int y = 0; y < Height; ++y)
      if (Board[x][y] == 0) ++((x + y) % 2 == 0 ? even : odd);
  startColour = 2;
  if (even == odd + 1) startColour = 1;
  if (odd == even + 1) startColour = 0;
  return even - odd <= 1 && odd - even <= 1;
}

int TKnightFill::ListMoves(int x, int y, TKnightCell list[8]) const {
  int n = 0;
  for (int k = 0; k < 8; ++k) {
    const int tx = x + kMoveX[k], ty = y + kMoveY[k];
    if (tx < 0 || ty < 0 || tx >= Width || ty >= Height || WorkBoard[tx][ty] != 0) continue;
    list[n].X = static_cast<uint8_t>(tx);
    list[n].Y = static_cast<uint8_t>(ty);
    ++n;
  }
  return n;
}

int TKnightFill::CountMoves(int x, int y) const {
  int n = 0;
  for (int k = 0; k < 8; ++k) {
    const int tx = x + kMoveX[k], ty = y + kMoveY[k];
    n += tx >= 0 && ty >= 0 && tx < Width && ty < Height && WorkBoard[tx][ty] == 0;
  }
  return n;
}

TKnightCell TKnightFill::ChooseMove(TKnightStep& step, bool last, bool& deadEnd) const {
  return TakeMove(step, last, false, deadEnd);
}

TKnightCell TKnightFill::TakeMove(TKnightStep& step, bool last, bool fewestFirst, bool& deadEnd) const {
  deadEnd = false;
  const int count = step.Count > 8 ? 8 : step.Count;
  if (count == 0) {
    deadEnd = true;
    return TKnightCell{};
  }
  int onward[8];
  int forced[8];
  int forcedCount = 0;
  for (int c = 0; c < count; ++c) {
    onward[c] = CountMoves(step.Moves[c].X, step.Moves[c].Y);
    if (onward[c] == 0 && !last) {
      deadEnd = true;  // that cell could only end the tour
      return TKnightCell{};
    }
    if (onward[c] == 1) forced[forcedCount++] = c;
  }
  // A cell with one onward move must be entered now or else end the tour; only one cell ends it,
  // so two such cells leave a choice between them, and three are a dead end.
  if (forcedCount > 2) {
    deadEnd = true;
    return TKnightCell{};
  }
  int chosen = 0;
  if (forcedCount > 0) {
    chosen = forced[forcedCount == 1 ? 0 : RandomInt(2)];
  } else if (!fewestFirst) {
    chosen = RandomInt(count);
  } else {
    // Fewest onward moves first, ties at random (reservoir draw over the tied ones).
    int ties = 0;
    for (int c = 0; c < count; ++c) {
      if (ties > 0 && onward[c] > onward[chosen]) continue;
      if (ties > 0 && onward[c] == onward[chosen]) {
        if (RandomInt(++ties) == 0) chosen = c;
        continue;
      }
      chosen = c;
      ties = 1;
    }
  }
  const TKnightCell cell = step.Moves[chosen];
  for (int c = chosen; c + 1 < count; ++c) step.Moves[c] = step.Moves[c + 1];
  step.Count = static_cast<uint8_t>(count - 1);
  return cell;
}

bool TKnightFill::Pause() {
  // The turn counter runs across walks and attempts: each may be shorter than one pause interval,
  // and the pauses are what let a caller stop the search.
  if (++Turns < kPumpTurns) return false;
  Turns = 0;
  ProcessMessages();
  if (Stop || (Deadline != 0 && NowMs() >= Deadline)) {
    Stop = true;
    return true;
  }
  return false;
}

bool TKnightFill::TourPossible() {
  int colour = 2;
  if (!CheckParity(colour)) return false;
  const int startColour = (StartX + StartY) % 2 == 0 ? 1 : 0;
  if (colour != 2 && colour != startColour) return false;
  // Every free cell must be reachable from the start: a breadth-first walk with Steps as its queue.
  CopyBoard();
  WorkBoard[StartX][StartY] = 1;
  int head = 0, tail = 1;
  while (head < tail) {
    TKnightCell list[8];
    const int n = ListMoves(Steps[head].X, Steps[head].Y, list);
    ++head;
    for (int c = 0; c < n; ++c) {
      WorkBoard[list[c].X][list[c].Y] = 1;
      Steps[tail].X = list[c].X;
      Steps[tail].Y = list[c].Y;
      ++tail;
    }
  }
  return tail == FreeCellCount();
}

bool TKnightFill::GuardsAnEnd(TKnightCell m) const {
  TKnightCell next[8];
  const int k = ListMoves(m.X, m.Y, next);
  for (int q = 0; q < k; ++q)
    if (CountMoves(next[q].X, next[q].Y) == 1) return true;
  return false;
}

void TKnightFill::BeginPath() {
  CopyBoard();
  TKnightStep& first = Steps[0];
  first.X = StartX;
  first.Y = StartY;
  WorkBoard[StartX][StartY] = 1;
  first.Count = static_cast<uint8_t>(ListMoves(StartX, StartY, first.Moves));
}

int TKnightFill::WarnsdorffWalk(int end, int rule) {
  BeginPath();
  for (int i = 1; i < end; ++i) {
    ProgressPercent = static_cast<uint8_t>(RoundHalfEven(100.0 * i / end));
    const TKnightStep& from = Steps[i - 1];
    int best = -1, bestOnward = 0;
    int64_t bestTie = 0;
    for (int c = 0; c < from.Count; ++c) {
      const TKnightCell m = from.Moves[c];
      const int n = CountMoves(m.X, m.Y);
      if (n == 0 && i != end - 1) return i;  // that cell could only end the tour
      if (i < end - 2 && GuardsAnEnd(m)) continue;
      int64_t tie = 0;  // smaller is better
      if (rule == 0) {
        const int dx = 2 * m.X - (Width - 1), dy = 2 * m.Y - (Height - 1);
        tie = -(dx * dx + dy * dy);
      } else if (rule == 1) {
        WorkBoard[m.X][m.Y] = 1;
        TKnightCell next[8];
        const int k = ListMoves(m.X, m.Y, next);
        int fewest = 9;
        for (int q = 0; q < k; ++q) {
          const int o = CountMoves(next[q].X, next[q].Y);
          if (o < fewest) fewest = o;
        }
        WorkBoard[m.X][m.Y] = 0;
        tie = fewest;
      } else {
        tie = RandomInt(1 << 30);
      }
      if (best < 0 || n < bestOnward || (n == bestOnward && tie < bestTie)) {
        best = c;
        bestOnward = n;
        bestTie = tie;
      }
    }
    if (best < 0) return i;
    const TKnightCell cell = from.Moves[best];
    TKnightStep& s = Steps[i];
    s.X = cell.X;
    s.Y = cell.Y;
    WorkBoard[cell.X][cell.Y] = 1;
    s.Count = static_cast<uint8_t>(ListMoves(cell.X, cell.Y, s.Moves));
    if (Pause()) return i + 1;
  }
  return end;
}

bool TKnightFill::Hopeless(TKnightCell at) const {
  int ends = 0;
  for (int c = 0; c < SmallBoardCount; ++c) {
    const TKnightCell u = SmallBoardCells[c];
    if (WorkBoard[u.X][u.Y] != 0) continue;
    const int dx = u.X - at.X, dy = u.Y - at.Y;
    const int ways = CountMoves(u.X, u.Y) + (dx * dx + dy * dy == 5);
    if (ways == 0 || (ways == 1 && ++ends > 1)) return true;
  }
  return false;
}

int TKnightFill::DepthFirst(int end, bool exhaustive) {
  int i = 1;
  for (;;) {
    BeginPath();
    i = 1;
    int k = 0;
    while (i < end) {
      ProgressPercent = static_cast<uint8_t>(RoundHalfEven(100.0 * i / end));
      bool deadEnd = false;
      const TKnightCell cell = TakeMove(Steps[i - 1], i == end - 1, exhaustive, deadEnd);
      if (deadEnd || k < 0) {
        --i;
        if (i <= 0) break;
        WorkBoard[Steps[i].X][Steps[i].Y] = 0;
        if (!exhaustive) {
          ++k;
          if (k == DeadEndLimit) k = -RoundHalfEven(i * static_cast<double>(RetreatPercent) / 100.0);
        }
      } else {
        TKnightStep& s = Steps[i];
        s.X = cell.X;
        s.Y = cell.Y;
        s.Count = static_cast<uint8_t>(ListMoves(cell.X, cell.Y, s.Moves));
        WorkBoard[cell.X][cell.Y] = 1;
        ++i;
        if (exhaustive && i < end && Hopeless(cell)) {
          // Taken back at once: the next turn tries the step's other candidates.
          --i;
          WorkBoard[cell.X][cell.Y] = 0;
        }
      }
      if (Pause()) return i;
    }
    if (i >= end) return i;
    // Every path from the start tried: there is no tour.
    if (exhaustive) return 1;
    if (Deadline != 0 && NowMs() >= Deadline) return 1;
  }
}

int TKnightFill::FindTour(int64_t timeLimitMs) {
  const int end = FreeCellCount();
  Stop = false;
  if (StartX >= Width || StartY >= Height || Board[StartX][StartY] != 0) {
    Stop = true;
    return 0;
  }
  Deadline = timeLimitMs > 0 ? NowMs() + timeLimitMs : 0;
  Turns = 0;
  Steps[0].X = StartX;
  Steps[0].Y = StartY;
  Steps[0].Count = 0;
  int reached = 1;
  if (TourPossible()) {
    for (int rule = 0; rule < kWarnsdorffWalks && reached < end && !Stop; ++rule) reached = WarnsdorffWalk(end, rule);
    if (reached < end && !Stop) {
      const bool exhaustive = end <= kExhaustiveCells;
      SmallBoardCount = 0;
      for (int x = 0; exhaustive && x < Width; ++x)
        for (int y = 0; y < Height; ++y)
          if (Board[x][y] == 0) SmallBoardCells[SmallBoardCount++] = TKnightCell{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
      reached = DepthFirst(end, exhaustive);
    }
  }
  Stop = true;
  return reached < 1 ? 1 : reached;
}
