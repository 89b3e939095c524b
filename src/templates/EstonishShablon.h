#pragma once
// Walled kinds: thick walls on the borders between letter cells cut the words.
#include "templates/Shablon.h"

// Crossword with walls between cells.
class TEstonishShablon : public TShablon {
 public:
  static constexpr int kKind = 1;
  explicit TEstonishShablon(int width, int height, int kind = kKind);

  bool HasWalls(int x, int y) const override { return HasCellFlag(x, y, kCellWalls); }
  void SetHasWalls(int x, int y, bool on) override { SetCellFlag(x, y, kCellWalls, on); }
  // The walls of one cell, no mirrors: walls towards a non-letter cell or the edge are dropped.
  void SetCellWalls(int x, int y, int walls);
  // The cell's walls and, under symmetric editing, its mirror cells' mirrored walls.
  void SetWalls(int x, int y, int walls) override;
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  void AddWallsToList(int x, int y, int left, int top, TComExport& list) const override;
  TPoint CellToPoint(int x, int y) const override;
  TPoint CellToPointEx(int X, int Y, bool whole) const override;
  void GetWordsAt(int x, int y, TShablonWords& list) const override;
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  int GetDrawWidth() const override;
  int GetDrawHeight() const override;
  void Renumber() override;

 protected:
  // The wall thickness before scaling, PenWidth x StenkaScale.
  double WallThickness() const { return PenWidth * static_cast<double>(StenkaScale); }
  // The wide outline sets the margin when it is shown and at least as thick as the walls.
  bool WideOutlineApplies() const { return WideAbris.Show && WideAbris.Width >= WallThickness(); }
  // What the walls add to the base's drawing width and height.
  int WallAllowance() const;
};

// American crossword: walls and black cells, no numbers; its clues are listed by rows and columns.
class TAmericanShablon : public TEstonishShablon {
 public:
  static constexpr int kKind = 12;
  explicit TAmericanShablon(int width, int height, int kind = kKind);

  uint8_t MaxColumnWords = 0;  // most vertical words in one column, set by Renumber
  uint8_t MaxRowWords = 0;     // most horizontal words in one row

  void MakeFragmentExportList(TComExport& list, const TCoord& path) override;
  void Renumber() override;
};
