#include "templates/FillWordShablon.h"

TFillWordShablon::TFillWordShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(false, false, false);
  KeyWordAllowed = false;
}

TEnglishShablon::TEnglishShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(false, false, false);
  KeyWordAllowed = false;
}

TFootBallShablon::TFootBallShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(false, false, false);
  KeyWordAllowed = false;
}
