#pragma once
// The black-square crossword (kind 0): words are the runs of two or more letter cells in a row or a
// column. Base of the knight kind.
#include "templates/Shablon.h"

class TClassicShablon : public TShablon {
 public:
  static constexpr int kKind = 0;
  explicit TClassicShablon(int width, int height, int kind = kKind);

  // Horizontal slot first (steps "6"), then the vertical one (steps "2").
  void GetWordsAt(int x, int y, TShablonWords& list) const override;
  // One byte per cell: 1 letter, 2 non-letter. Accepts texts of the template's own kind.
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  // Left to right, top to bottom: one number per cell that starts a slot.
  void Renumber() override;

  // A letter cell in style 0 (or its key-word number) with its number; an inner or shown non-letter
  // cell in style 1.
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
};
