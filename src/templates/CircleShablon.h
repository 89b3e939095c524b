#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/Shablon.h"

// Circular grid.
class TCircleShablon : public TShablon {
 public:
  static constexpr int kKind = 11;
  explicit TCircleShablon(int width, int height, int kind = kKind);
};
