#pragma once
// The children's crossword (kind 13): words cross one marked line, a row or a column, in which a
// proverb is read. The proverb cells are the template's key word.
#include <cstdint>

#include "templates/Shablon.h"

class TKinderShablon : public TShablon {
 public:
  static constexpr int kKind = 13;
  explicit TKinderShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }

  // 0: the proverb line is a row and the words are columns; 1: a column, the words are rows.
  uint8_t LineOrientation = 0;
  // While set, only cells with the kind mark count as letter cells (a partial picture).
  bool MarkedOnly = false;

  bool IsLetterCell(int x, int y) const override;
  bool IsMarkedCell(int x, int y) const override { return HasCellFlag(x, y, kCellMarked); }
  void SetMarkedCell(int x, int y, bool on) override { SetCellFlag(x, y, kCellMarked, on); }
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  // Header extension chr(48 + LineOrientation); cells 2 non-letter, 3 on the proverb line, 1 letter.
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  // One number a word line, then the key word from the proverb cells.
  void Renumber() override;

  bool IsLineCell(int x, int y) const { return HasCellFlag(x, y, kCellProverb) && IsLetterCell(x, y); }
  // On: the cell (and its mirror cells) become letter cells on the line; off: only the mark goes.
  void SetLineMark(int x, int y, bool on);
  // The cell alone, or every letter cell of its row (orientation 0) or column (orientation 1).
  void SetLine(int x, int y, bool whole);
  void ClearLine(int x, int y, bool whole);
};
