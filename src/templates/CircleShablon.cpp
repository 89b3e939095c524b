#include "templates/CircleShablon.h"

TCircleShablon::TCircleShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, false, false);
}
