#pragma once
// Colour records: every colour the program keeps is a value and a colour model, so that print colours
// stay exact in CMYK as well as RGB.
//   model 0 (RGB): value = r + g * 256 + b * 65536 (a screen TColor);
//   model 1 (CMYK): value = C << 24 | M << 16 | Y << 8 | K.
// In style and settings files a colour is stored under its key as the integer value, and under the key
// with the suffix "_T" as the model (integer, default 0).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

class IniFile;

constexpr uint8_t kColorModelRgb = 0;
constexpr uint8_t kColorModelCmyk = 1;

struct TColorRec {
  int32_t Color = 0;
  uint8_t Model = kColorModelRgb;
  friend bool operator==(const TColorRec&, const TColorRec&) = default;
};

struct TRgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};
struct TCmyk {
  int c = 0, m = 0, y = 0, k = 0;
  friend bool operator==(const TCmyk&, const TCmyk&) = default;
};

TColorRec ColorFromTColor(TColor color);
TColorRec ColorFromRgb(int r, int g, int b);
TColorRec ColorFromCmyk(int c, int m, int y, int k);

void ColorToRgb(const TColorRec& rec, int& r, int& g, int& b);
void ColorToCmyk(const TColorRec& rec, int& c, int& m, int& y, int& k);
TRgb ColorToRgb(const TColorRec& rec);
TCmyk ColorToCmyk(const TColorRec& rec);
// The screen colour: the value for RGB, the converted RGB colour for CMYK.
TColor ColorToTColor(const TColorRec& rec);

// r = g = b: no colour, k = 255 - r; otherwise the complements less their smallest, which is k.
void RgbToCmyk(int r, int g, int b, int& c, int& m, int& y, int& k);
// Each channel 255 - ink - k, and 0 once ink + k exceeds 254.
void CmykToRgb(int c, int m, int y, int k, int& r, int& g, int& b);

// The "_T" key rule: key -> the value, key + "_T" -> the model (0 when missing; when the value itself
// is missing too, the default record is returned whole).
std::string ColorModelKey(std::string_view key);
TColorRec ReadColorRec(const IniFile& ini, std::string_view section, std::string_view key, const TColorRec& def);
void WriteColorRec(IniFile& ini, std::string_view section, std::string_view key, const TColorRec& rec);
