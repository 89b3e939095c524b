#pragma once
// The knight's-tour search: a path of knight moves from a start cell through every free cell of a
// board. Warnsdorff's rule first (a few tie orders), then randomised depth-first search with pruning,
// partial retreats and restarts; small boards are searched exhaustively, so that "no tour" is exact
// there. Everything lives inside the object; the search allocates nothing.
#include <cstdint>

struct TKnightCell {
  uint8_t X = 0;
  uint8_t Y = 0;
};

struct TKnightStep {
  uint8_t X = 0;
  uint8_t Y = 0;
  TKnightCell Moves[8];  // the cells still to try as the next move, the valid ones first
  uint8_t Count = 0;
};

class TKnightFill {
 public:
  static constexpr int kMaxSize = 200;
  static constexpr int kMaxSteps = kMaxSize * kMaxSize;
  // Loop turns between two message pauses.
  static constexpr int kPumpTurns = 250;
  // Boards of at most this many free cells are searched exhaustively.
  static constexpr int kExhaustiveCells = 36;
  // Warnsdorff walks before the depth-first search: two fixed tie-breaks, then random tie orders.
  static constexpr int kWarnsdorffWalks = 10;

  TKnightFill();

  uint8_t Board[kMaxSize][kMaxSize];  // [x][y]: 0 free, anything else blocked
  uint8_t Height = 8;
  uint8_t Width = 8;
  int32_t DeadEndLimit = 500;
  uint8_t RetreatPercent = 90;
  uint8_t WorkBoard[kMaxSize][kMaxSize];  // Board plus the cells of the current path
  // Set by the caller (from a message pause) to end the search; set by the search when it ends.
  bool Stop = false;
  uint8_t StartY = 0;
  uint8_t StartX = 0;
  TKnightStep Steps[kMaxSteps];  // Steps[0] is the start cell
  uint8_t ProgressPercent = 0;

  // Sizes outside 1..200 are refused; a new size clears the board.
  void SetWidth(int w);
  void SetHeight(int h);
  // A cell outside the board is ignored.
  void SetCell(int x, int y, uint8_t value);
  void ClearBoard();
  void CopyBoard();
  int FreeCellCount() const;
  // Whether the free cells can carry a tour by their colours. startColour: 2 any start cell, 1 an
  // even cell (x + y), 0 an odd one; 2 also when the answer is false.
  bool CheckParity(int& startColour) const;
  // The free cells of WorkBoard a knight's move away, in the fixed move order.
  int ListMoves(int x, int y, TKnightCell list[8]) const;
  // Takes the next move from a step's candidates; deadEnd when none may be taken (nothing removed).
  // last: the move to choose is the tour's final one.
  TKnightCell ChooseMove(TKnightStep& step, bool last, bool& deadEnd) const;
  // Searches from (StartX, StartY) and answers the number of cells of the path it ended with: the
  // tour is complete when that is FreeCellCount. Ends early when Stop is set during a message pause
  // or when timeLimitMs (> 0) has passed; a blocked or off-board start answers 0 at once. When the
  // board has no tour from the start cell and that is certain (the colours or the reach of the
  // free cells, or an exhaustive search of a small board), it answers 1 at once, Steps[0] the start.
  int FindTour(int64_t timeLimitMs = 0);

 private:
  int64_t Deadline = 0;
  int Turns = 0;
  // The free cells of a board searched exhaustively.
  TKnightCell SmallBoardCells[kExhaustiveCells];
  int SmallBoardCount = 0;
  // One loop turn; every kPumpTurns turns a message pause. True (and Stop set) when the search ends.
  bool Pause();
  int CountMoves(int x, int y) const;
  // False when no tour can start at (StartX, StartY): the colours, or a free cell out of reach.
  bool TourPossible();
  // WorkBoard from Board, and the path of the start cell alone.
  void BeginPath();
  // One walk by Warnsdorff's rule; rule 0 breaks ties to the cell farthest from the centre, rule 1
  // to the fewest onward moves of the candidate's own candidates, others at random. Answers the
  // length of the path reached.
  int WarnsdorffWalk(int end, int rule);
  // Whether a free cell has m as its only way in: entering m then means ending the tour next.
  bool GuardsAnEnd(TKnightCell m) const;
  // The depth-first search; exhaustive: fewest onward moves first, no retreats and no restarts.
  int DepthFirst(int end, bool exhaustive);
  TKnightCell TakeMove(TKnightStep& step, bool last, bool fewestFirst, bool& deadEnd) const;
  // With the path ending at `at`: a free cell that can no longer be entered, or two that could only
  // end the tour.
  bool Hopeless(TKnightCell at) const;
};
