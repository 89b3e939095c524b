#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/Shablon.h"

// Children's crossword with a proverb line.
class TKinderShablon : public TShablon {
 public:
  static constexpr int kKind = 13;
  explicit TKinderShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }
};
