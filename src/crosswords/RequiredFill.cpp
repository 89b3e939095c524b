// Method 3: the required words first, then the fast fill for the rest of the zone.
#include "crosswords/Crossword.h"

bool TCrossword::FillRequiredAll(int, int, int, int, int32_t& code, TFillResult& result) {
  result.Clear();
  code = kFillKindFailed;
  return false;
}

bool TCrossword::FillRequired(int, int, int, int, int32_t& code, TFillResult& result) {
  result.Clear();
  code = kFillKindFailed;
  return false;
}
