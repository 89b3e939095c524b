#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/Shablon.h"

// Scanword: definitions in clue cells inside the grid, arrows to their answers.
class TSkanwordShablon : public TShablon {
 public:
  static constexpr int kKind = 2;
  explicit TSkanwordShablon(int width, int height, int kind = kKind);
};

// Scanword with incoming arrows.
class TSkanwordShablon2 : public TSkanwordShablon {
 public:
  static constexpr int kKind = 14;
  explicit TSkanwordShablon2(int width, int height, int kind = kKind);
};

// Scanword whose words may turn.
class TSkanwordShablon3 : public TSkanwordShablon {
 public:
  static constexpr int kKind = 17;
  explicit TSkanwordShablon3(int width, int height, int kind = kKind);
};
