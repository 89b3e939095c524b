#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/Shablon.h"

// Crossword with walls between cells.
class TEstonishShablon : public TShablon {
 public:
  static constexpr int kKind = 1;
  explicit TEstonishShablon(int width, int height, int kind = kKind);
};

// American crossword: walls and black cells.
class TAmericanShablon : public TEstonishShablon {
 public:
  static constexpr int kKind = 12;
  explicit TAmericanShablon(int width, int height, int kind = kKind);
};
