#pragma once
// Numbers as the program's arithmetic expects them.
#include <cmath>

// Rounds to the nearest integer, halves to the even neighbour (the one rounding rule of the program).
inline int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
