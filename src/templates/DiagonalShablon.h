#pragma once
// The diagonal crossword: a grid turned by 45 degrees. Only the cells with x + y even exist; each is a
// diamond filling the lattice square (x, y) to (x + 2, y + 2), and words run down-right and down-left.
#include <cstdint>
#include <string>
#include <vector>

#include "templates/Shablon.h"

struct TPoint;

class TDiagonalShablon : public TShablon {
 public:
  static constexpr int kKind = 18;
  explicit TDiagonalShablon(int width, int height, int kind = kKind);

  int GetCellWidth() const override;
  int GetCellHeight() const override;
  void TraceContour(bool outlineOnly, std::vector<std::string>& out) const override;
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  TPoint CellToPoint(int x, int y) const override;
  TPoint CellToCdrPoint(int x, int y) const override;
  void DrawContour(Canvas& c, int x, int y, int left, int top, const std::string& contour) override;
  void CdrDrawContour(AutomationObject& obj, int startColumn, int startRow, int originColumn, int originRow,
                      const std::string& text) override;
  void CscDrawContour(std::vector<std::string>& lines, int startColumn, int startRow, int originColumn,
                      int originRow, const std::string& text) override;
  void PointToCell(int px, int py, const TFastDrawParameters& p, int& column, int& row) const override;
  void FastDraw(const TFastDrawParameters& p, QImage& bitmap) override;
  void GetVisibleCells(int widthPx, int heightPx, const TFastDrawParameters& p, int& columns,
                       int& rows) const override;
  void GetWordsAt(int x, int y, TShablonWords& list) const override;
  bool ParseRegion(std::string_view text, int x, int y) override;
  int GetDrawWidth() const override;
  int GetDrawHeight() const override;
  void Renumber() override;
  void MarkInnerCells() override;
  void TrimToUsedRect() override;
  void ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) override;

  // One walk round a contour from the edge `side` (16 upper-left, 32 upper-right, 64 lower-right,
  // 128 lower-left) of (x, y): chr(x) chr(y) chr(side), then a keypad digit per edge walked.
  std::string FollowContour(int x, int y, int side, std::vector<uint8_t>& walked) const;
  // Clears the inner mark of every non-letter cell reachable diagonally from the seeds.
  void FloodInnerCells(std::vector<TCellPos>& stack);

 private:
  // The lattice points where a contour (side character and digits) turns, from its start to its end.
  static std::vector<TPoint> ContourLatticePoints(int x, int y, const std::string& contour);
};
