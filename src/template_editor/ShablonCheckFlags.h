#pragma once
// The warnings of the grid check: their bits in TShablon::CheckMask, hint lines, settings keys and the
// check parameters dialog's boxes; CHECK_PARAMETERS of cross.ini holds the defaults.
#include <cstdint>
#include <vector>

class IniFile;
class TShablon;

struct TCheckFlagInfo {
  uint16_t bit;
  const char* key;      // CHECK_PARAMETERS key, nullptr when the bit has none
  const char* hint;     // hint line (UTF-8)
  const char* box;      // the dialog's check box, nullptr when it has none
  const char* caption;  // its caption (UTF-8)
  bool red;             // the red group of the dialog
};

// In the order of the hint lines (by bit).
const std::vector<TCheckFlagInfo>& CheckFlagTable();

// The flags after the dialog: every bit set but those of the boxes left clear.
uint16_t CheckFlagsFromBoxes(uint16_t tickedBits);
// Reads the keyed bits and MIN_LEN, MAX_LEN into the template; other bits keep their value.
void ReadCheckParameters(const IniFile& ini, TShablon& t);
// Writes the keyed bits of `flags` and the two lengths.
void WriteCheckParameters(IniFile& ini, uint16_t flags, int minLen, int maxLen);
