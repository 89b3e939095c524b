#pragma once
// The chainword (kind 3): one chain of cells from a start cell, each cell telling the step to the
// next; words begin at the marked cells and overlap the next word. Letters, walls and numbers are
// derived from the chain. The cross-chainword (kind 15) lets the chain cross itself.
#include <cstdint>
#include <string>

#include "settings/SpaceSortedList.h"
#include "templates/Shablon.h"

// Chain steps of the chainword: the direction to the next cell.
enum : int { kChainDown = 2, kChainRight = 4, kChainLeft = 6, kChainUp = 8 };

class TChainwordShablon : public TShablon {
 public:
  static constexpr int kKind = 3;
  // A word entry keeps its length in one byte: chr(48 + n).
  static constexpr int kMaxChainWord = 207;
  explicit TChainwordShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 2; }

  uint8_t StartY = 0;
  uint8_t StartX = 0;
  // A word ends on the Overlap-th cell counted from the first cell of the next word.
  uint8_t Overlap = 1;

  // Only the cell itself: a chain has no mirror cells.
  void SetLetterCellSym(int x, int y, bool on) override { SetLetterCell(x, y, on); }
  bool HasWalls(int x, int y) const override { return HasCellFlag(x, y, kCellWalls); }
  void SetHasWalls(int x, int y, bool on) override { SetCellFlag(x, y, kCellWalls, on); }
  void SetWalls(int x, int y, int walls) override;
  void SetChainCell(int x, int y, bool on) override { SetCellFlag(x, y, kCellChain, on); }
  // The cell and, under symmetric editing, its mirror cells with the step mirrored.
  void SetChainStep(int x, int y, int step) override;
  bool IsMarkedCell(int x, int y) const override { return HasCellFlag(x, y, kCellMarked); }
  void SetMarkedCell(int x, int y, bool on) override { SetCellFlag(x, y, kCellMarked, on); }
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  // Walls, then the number over them.
  void AddWallsToList(int x, int y, int left, int top, TComExport& list) const override;
  // The grid is offset by the wall thickness rather than the pen width.
  struct TPoint CellToPoint(int x, int y) const override;
  struct TPoint CellToPointEx(int X, int Y, bool whole) const override;
  int GetDrawWidth() const override;
  int GetDrawHeight() const override;
  // The word through the cell and, within Overlap cells of a word start, the word before it.
  void GetWordsAt(int x, int y, TShablonWords& list) const override;
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  bool LoadFromFile() override;
  // Walks the chain: letter cells, the walls around it, numbers on the word starts.
  void Renumber() override;
  // Also marks as too long the words cut at kMaxChainWord cells.
  void CheckGrid() override;
  void ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) override;

  // mode 0 snake, 1 spiral; corner 0 top left, 1 top right, 2 bottom left, 3 bottom right;
  // direction: snake 0 by rows, else by columns; spiral 2 clockwise, else counter-clockwise.
  void AutoLayout(int mode, int corner, int direction);
  // The step string of the word that begins at a numbered cell; empty for any other cell.
  std::string GetChainSteps(int x, int y) const;
  // The step on the cell alone (inside the grid): walls kept, a step of 0 leaves the chain.
  void SetChainStepRaw(int x, int y, int step);

 protected:
  // The wall thickness in drawing units, and whether the wide outline is wide enough to take over.
  double WallThickness() const;
  bool OutlineTakesOver() const;
  // Every cell non-letter, unnumbered and without walls; chain steps and word starts stay.
  void ClearDerivedCells();
  // GetChainSteps with the note whether the word was cut at kMaxChainWord cells.
  std::string ChainSteps(int x, int y, bool& cut) const;
};

class TCrossChainwordShablon : public TChainwordShablon {
 public:
  static constexpr int kKind = 15;
  explicit TCrossChainwordShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }

  // Path positions (8 decimal digits, so that ordinal order is path order) where words begin after
  // the first; kept by the crossword.
  TSpaceSortedList WordStarts;

  // Code fields, one per side the chain may enter by: 0 not entered, 1 straight on, 2 turn right,
  // 3 turn left. Bits 0-1 entered from the left, 2-3 from the right, 4-5 from below, 6-7 from above.
  void SetChainStep(int x, int y, int code) override { SetChainStepRaw(x, y, code); }
  // The base check, then mark 2 on the looping part of the path.
  void CheckGrid() override;
  void GetWordsAt(int x, int y, TShablonWords& list) const override;
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  void Renumber() override;

  // The chain's cells in order (a closed chain lists the start twice); the answer is the position
  // where the path began to repeat itself, -1 when it does not.
  int GetChainPath(TCoord& path) const;
};
