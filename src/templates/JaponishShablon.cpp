#include "templates/JaponishShablon.h"

TJaponishShablon::TJaponishShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, false, false);
  KeyWordAllowed = false;
}
