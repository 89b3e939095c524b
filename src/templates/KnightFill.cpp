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

TKnightCell TKnightFill::ChooseMove(TKnightStep& step, bool last, bool& deadEnd) const {
  deadEnd = false;
  const int count = step.Count > 8 ? 8 : step.Count;
  if (count == 0) {
    deadEnd = true;
    return TKnightCell{};
  }
  int forced = -1;
  TKnightCell onward[8];
  for (int c = 0; c < count; ++c) {
    const int n = ListMoves(step.Moves[c].X, step.Moves[c].Y, onward);
    if (n == 0 && !last) {
      deadEnd = true;  // that cell could only end the tour
      return TKnightCell{};
    }
    if (n == 1) {
      if (forced >= 0) {
        deadEnd = true;  // two cells that must each be entered next
        return TKnightCell{};
      }
      forced = c;
    }
  }
  const int chosen = forced >= 0 ? forced : RandomInt(count);
  const TKnightCell cell = step.Moves[chosen];
  for (int c = chosen; c + 1 < count; ++c) step.Moves[c] = step.Moves[c + 1];
  step.Count = static_cast<uint8_t>(count - 1);
  return cell;
}

int TKnightFill::FindTour(int64_t timeLimitMs) {
  const int end = FreeCellCount();
  Stop = false;
  if (StartX >= Width || StartY >= Height || Board[StartX][StartY] != 0) {
    Stop = true;
    return 0;
  }
  const int64_t deadline = timeLimitMs > 0 ? NowMs() + timeLimitMs : 0;
  // The turn counter runs across attempts: on a board without a tour every attempt may be shorter
  // than one pause interval, and the pauses are what let a caller stop the search.
  int turns = 0;
  int i = 1;
  for (;;) {
    CopyBoard();
    TKnightStep& first = Steps[0];
    first.X = StartX;
    first.Y = StartY;
    WorkBoard[StartX][StartY] = 1;
    first.Count = static_cast<uint8_t>(ListMoves(StartX, StartY, first.Moves));
    i = 1;
    int k = 0;
    while (i < end) {
      ProgressPercent = static_cast<uint8_t>(RoundHalfEven(100.0 * i / end));
      bool deadEnd = false;
      const TKnightCell cell = ChooseMove(Steps[i - 1], i == end - 1, deadEnd);
      if (deadEnd || k < 0) {
        --i;
        if (i <= 0) break;
        WorkBoard[Steps[i].X][Steps[i].Y] = 0;
        ++k;
        if (k == DeadEndLimit) k = -RoundHalfEven(i * static_cast<double>(RetreatPercent) / 100.0);
      } else {
        TKnightStep& s = Steps[i];
        s.X = cell.X;
        s.Y = cell.Y;
        s.Count = static_cast<uint8_t>(ListMoves(cell.X, cell.Y, s.Moves));
        WorkBoard[cell.X][cell.Y] = 1;
        ++i;
      }
      turns = (turns + 1) % kPumpTurns;
      if (turns == 0) {
        ProcessMessages();
        if (Stop || (deadline != 0 && NowMs() >= deadline)) {
          Stop = true;
          return i;
        }
      }
    }
    if (i >= end || Stop) break;
    if (deadline != 0 && NowMs() >= deadline) break;
  }
  Stop = true;
  return i < 1 ? 1 : i;
}
