#pragma once
// Templates are created only here, from a kind code.
#include <memory>

#include "templates/Shablon.h"

// Creates the template class of the kind code (0..18) with the given size. nullptr for a kind
// outside 0..18 or a size outside 1..kMaxShablonSize: the caller must test the result.
std::unique_ptr<TShablon> CreateShablon(int width, int height, int kind);
