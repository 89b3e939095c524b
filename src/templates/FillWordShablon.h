#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/Shablon.h"

// Fill-word: words wind through the grid.
class TFillWordShablon : public TShablon {
 public:
  static constexpr int kKind = 6;
  explicit TFillWordShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }
};

// Word grid with words in eight directions ("English").
class TEnglishShablon : public TShablon {
 public:
  static constexpr int kKind = 7;
  explicit TEnglishShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }
};

// Word grid with words in eight directions ("Football").
class TFootBallShablon : public TShablon {
 public:
  static constexpr int kKind = 8;
  explicit TFootBallShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }
};
