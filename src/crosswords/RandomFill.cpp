// Method 1: random slots, each with the first usable word from a random point of the dictionary.
#include "crosswords/Crossword.h"

bool TCrossword::FillRandom(int, int, int, int, int32_t& code, TFillResult& result) {
  result.Clear();
  code = kFillKindFailed;
  return false;
}
