#pragma once
// Numbers as the program's arithmetic expects them. Text forms always use '.' as the decimal
// separator, whatever the locale (Qt sets the C locale from the environment, so printf/strtod are
// not safe here).
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

// Rounds to the nearest integer, halves to the even neighbour (the one rounding rule of the program).
// Values beyond the int range saturate and NaN gives 0, so sizes from damaged files stay defined.
inline int RoundHalfEven(double v) {
  double r = std::nearbyint(v);
  if (!(r == r)) return 0;
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

// Shortest general form with 15 significant digits: "0", "1.5", "-0.25", "1E20", "1.5E-7".
// Exponent form when the value needs more than 15 integer digits or starts after 4 zeros behind the point.
// Non-finite values give "NAN", "INF", "-INF".
std::string FloatToStr(double v);
// Fixed form with exactly `decimals` digits after '.', rounded from the binary value ("1.50").
std::string FloatToStrFixed(double v, int decimals);

// Decimal with optional sign, digits, '.', digits and an exponent "E"/"e" with optional sign;
// blanks around the number are allowed. At least one mantissa digit; no "inf"/"nan", no thousands
// separators. Out-of-range values fail; values too small for a double read as 0.
bool TryStrToFloat(std::string_view s, double& out);
double StrToFloatDef(std::string_view s, double def);

// Integer as Delphi's StrToInt reads it: leading blanks, optional sign, decimal digits, or hex after
// "$", "0x" or "x"; nothing may follow. Decimal values must fit 32 bits; hex values up to FFFFFFFF wrap.
bool TryStrToInt(std::string_view s, int32_t& out);
int32_t StrToIntDef(std::string_view s, int32_t def);

inline std::string IntToStr(int64_t v) { return std::to_string(v); }

// A 64-bit result saturated to the 32 bits that coordinates and file fields hold.
inline int32_t SaturateInt32(int64_t v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}
