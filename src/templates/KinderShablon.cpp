#include "templates/KinderShablon.h"

TKinderShablon::TKinderShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, false, false);
}
