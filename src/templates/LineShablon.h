#pragma once
// The line scanword (kind 5): a strip two rows high whose first row holds the puzzle's letters. The
// crossword of this kind decides where its words run; the template has no slots and no numbers.
#include "templates/Shablon.h"

class TLineShablon : public TShablon {
 public:
  static constexpr int kKind = 5;
  // The height is always 2, whatever is asked for.
  explicit TLineShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }

  // The strip keeps its two rows: only the width follows a resize or a trim.
  void SetHeight(int h) override;
  void TrimToUsedRect() override;
  // Both rows of column x, and of the mirror column under symmetric editing by columns.
  void SetLetterCellSym(int x, int y, bool on) override;
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  // Offsets by the pen width alone, never by the wide outline.
  struct TPoint CellToPoint(int x, int y) const override;
  struct TPoint CellToPointEx(int X, int Y, bool whole) const override;
  // Classic region texts, of this kind or of the classic kind.
  bool ParseRegion(std::string_view text, int x, int y) override;
  int GetDrawHeight() const override;
  // Row 0 only: the non-letter cells, the plain letter cells, then the key-word cells.
  void MakeExportList(TComExport& list) override;
  void MakeFragmentExportList(TComExport& list, const TCoord& path) override;
  void Renumber() override {}
};
