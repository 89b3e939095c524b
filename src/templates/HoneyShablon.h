#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/Shablon.h"

// Honeycomb grids; never created itself.
class TBaseHoneyShablon : public TShablon {
 protected:
  TBaseHoneyShablon(int width, int height, int kind);
};

// Honeycomb grid with six neighbours.
class THoneyShablon : public TBaseHoneyShablon {
 public:
  static constexpr int kKind = 9;
  explicit THoneyShablon(int width, int height, int kind = kKind);
};

// Honeycomb grid with eight neighbours.
class THoneyShablon_8 : public TBaseHoneyShablon {
 public:
  static constexpr int kKind = 10;
  explicit THoneyShablon_8(int width, int height, int kind = kKind);
};
