#include "templates/SkanwordShablon.h"

TSkanwordShablon::TSkanwordShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(false, false, true);
}

TSkanwordShablon2::TSkanwordShablon2(int width, int height, int kind) : TSkanwordShablon(width, height, kind) {}

TSkanwordShablon3::TSkanwordShablon3(int width, int height, int kind) : TSkanwordShablon(width, height, kind) {
  HasTurns = true;
}
