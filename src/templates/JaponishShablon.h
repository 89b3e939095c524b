#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/Shablon.h"

// Japanese picture puzzle.
class TJaponishShablon : public TShablon {
 public:
  static constexpr int kKind = 4;
  explicit TJaponishShablon(int width, int height, int kind = kKind);
};
