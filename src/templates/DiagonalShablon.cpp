#include "templates/DiagonalShablon.h"

TDiagonalShablon::TDiagonalShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, false, false);
}
