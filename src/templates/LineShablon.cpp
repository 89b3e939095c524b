#include "templates/LineShablon.h"

TLineShablon::TLineShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(false, false, false);
  KeyWordAllowed = false;
}
