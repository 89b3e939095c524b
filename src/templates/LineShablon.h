#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/Shablon.h"

// Line scanword.
class TLineShablon : public TShablon {
 public:
  static constexpr int kKind = 5;
  explicit TLineShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }
};
