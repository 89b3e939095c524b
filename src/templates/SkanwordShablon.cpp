#include "templates/SkanwordShablon.h"

TSkanwordShablon::TSkanwordShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(false, false, true);
  NotCharKletka.NoPaint = false;
  NotCharKletka.BrushColor = ColorFromTColor(0xC0C0C0);
  ClearBlock(0, 0, Width() - 1, Height() - 1, true);
}

TSkanwordShablon2::TSkanwordShablon2(int width, int height, int kind) : TSkanwordShablon(width, height, kind) {}

TSkanwordShablon3::TSkanwordShablon3(int width, int height, int kind) : TSkanwordShablon(width, height, kind) {
  HasTurns = true;
}
