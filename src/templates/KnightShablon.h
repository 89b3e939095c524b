#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/ClassicShablon.h"

// Knight's-move crossword.
class TKnightShablon : public TClassicShablon {
 public:
  static constexpr int kKind = 16;
  explicit TKnightShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }
};
