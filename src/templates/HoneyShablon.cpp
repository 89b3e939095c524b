#include "templates/HoneyShablon.h"

TBaseHoneyShablon::TBaseHoneyShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(true, false, false);
}

THoneyShablon::THoneyShablon(int width, int height, int kind) : TBaseHoneyShablon(width, height, kind) {}

THoneyShablon_8::THoneyShablon_8(int width, int height, int kind) : TBaseHoneyShablon(width, height, kind) {}
