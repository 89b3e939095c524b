#include "templates/EstonishShablon.h"

TEstonishShablon::TEstonishShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, true, false);
}

TAmericanShablon::TAmericanShablon(int width, int height, int kind) : TEstonishShablon(width, height, kind) {
  SetStyleSections(false, true, false);
}
