#include "templates/ChainwordShablon.h"

TChainwordShablon::TChainwordShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, true, false);
}

TCrossChainwordShablon::TCrossChainwordShablon(int width, int height, int kind) : TChainwordShablon(width, height, kind) {}
