#pragma once
// Plain grids whose words the crossword finds freely: the fill-word (kind 6), the "English" grid
// (kind 7) and the football puzzle (kind 8). No slots, numbers, walls, arrows or key word.
#include <cstdint>

#include "templates/Shablon.h"

// The fill-word and the English grid: every cell starts as a letter cell.
class TPlainGridShablon : public TShablon {
 public:
  TPlainGridShablon(int width, int height, int kind);
  int GetWordMode() const override { return 1; }
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  // Texts of the kind itself or of the classic kind; one byte a cell, 1 letter, 2 other.
  bool ParseRegion(std::string_view text, int x, int y) override;
  void Renumber() override {}
};

class TFillWordShablon : public TPlainGridShablon {
 public:
  static constexpr int kKind = 6;
  explicit TFillWordShablon(int width, int height, int kind = kKind) : TPlainGridShablon(width, height, kind) {}
};

class TEnglishShablon : public TPlainGridShablon {
 public:
  static constexpr int kKind = 7;
  explicit TEnglishShablon(int width, int height, int kind = kKind) : TPlainGridShablon(width, height, kind) {}
};

// Odd sizes; side columns blocked but for a goal in the middle of each, and a blocked centre cell.
class TFootBallShablon : public TShablon {
 public:
  static constexpr int kKind = 8;
  explicit TFootBallShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }

  // Words of each of the two teams; the crossword reads it, the region text carries it.
  uint8_t TeamWordCount = 20;

  // An even size loses one.
  void SetWidth(int w) override;
  void SetHeight(int h) override;
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  // Only football texts: the header carries TeamWordCount as a raw byte.
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  void Renumber() override {}

  // The pitch: letters inside, the side columns blocked but for the two goals, the centre blocked.
  void LayoutPitch();
};
