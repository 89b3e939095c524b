#pragma once
// Template kinds built on the base behaviour; each kind's own operations are added here.
#include "templates/Shablon.h"

// Chainword: the words form one chain.
class TChainwordShablon : public TShablon {
 public:
  static constexpr int kKind = 3;
  explicit TChainwordShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 2; }
};

// Cross-chainword.
class TCrossChainwordShablon : public TChainwordShablon {
 public:
  static constexpr int kKind = 15;
  explicit TCrossChainwordShablon(int width, int height, int kind = kKind);
  int GetWordMode() const override { return 1; }
};
