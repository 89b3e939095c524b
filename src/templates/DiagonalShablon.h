#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/Shablon.h"

// Diagonal crossword.
class TDiagonalShablon : public TShablon {
 public:
  static constexpr int kKind = 18;
  explicit TDiagonalShablon(int width, int height, int kind = kKind);
};
