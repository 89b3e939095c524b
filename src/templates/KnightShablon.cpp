#include "templates/KnightShablon.h"

TKnightShablon::TKnightShablon(int width, int height, int kind) : TClassicShablon(width, height, kind) {}
