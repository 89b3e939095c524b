#include "platform/Numbers.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FloatToStr(double v) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  if (v == 0) return "0";
  // 15 significant digits, correctly rounded: d.dddddddddddddde[+-]x
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string s(buf, r.ptr);
  bool neg = s[0] == '-';
  if (neg) s.erase(0, 1);
  size_t e = s.find('e');
  int exp10 = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (IsDigit(s[i])) digits += s[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Delphi counts the exponent for 0.d1d2...: one above the scientific exponent.
  int pointPos = exp10 + 1;
  std::string out = neg ? "-" : "";
  if (pointPos > 15 || pointPos < -3) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    out += std::to_string(exp10);
  } else if (pointPos <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-pointPos), '0');
    out += digits;
  } else if (static_cast<size_t>(pointPos) >= digits.size()) {
    out += digits;
    out.append(static_cast<size_t>(pointPos) - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(pointPos));
    out += '.';
    out.append(digits, static_cast<size_t>(pointPos), std::string::npos);
  }
  return out;
}

std::string FloatToStrFixed(double v, int decimals) {
  if (!std::isfinite(v)) return FloatToStr(v);
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return FloatToStr(v);
  std::string s(buf, r.ptr);
  // "-0.00" reads better as "0.00"
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

bool TryStrToFloat(std::string_view s, double& out) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  s = s.substr(b, e - b);
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  std::string clean;
  size_t mantDigits = 0;
  int firstNonZero = -1;   // index among mantissa digits
  int intDigits = 0;       // digits before the point
  while (i < s.size() && IsDigit(s[i])) {
    if (firstNonZero < 0 && s[i] != '0') firstNonZero = static_cast<int>(mantDigits);
    clean += s[i++];
    ++mantDigits;
    ++intDigits;
  }
  if (i < s.size() && s[i] == '.') {
    clean += s[i++];
    while (i < s.size() && IsDigit(s[i])) {
      if (firstNonZero < 0 && s[i] != '0') firstNonZero = static_cast<int>(mantDigits);
      clean += s[i++];
      ++mantDigits;
    }
  }
  if (mantDigits == 0) return false;
  long long exp10 = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean += s[i++];
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
    size_t expStart = i;
    while (i < s.size() && IsDigit(s[i])) {
      if (exp10 < 100000) exp10 = exp10 * 10 + (s[i] - '0');
      clean += s[i++];
    }
    if (i == expStart) return false;
    if (clean[clean.size() - (i - expStart) - 1] == '-') exp10 = -exp10;
  }
  if (i != s.size()) return false;
  double v = 0;
  auto r = std::from_chars(clean.data(), clean.data() + clean.size(), v, std::chars_format::general);
  if (r.ptr != clean.data() + clean.size()) return false;
  if (r.ec == std::errc::result_out_of_range) {
    if (firstNonZero < 0) {
      v = 0;
    } else {
      // decimal position of the first significant digit decides overflow or underflow
      long long magnitude = exp10 + intDigits - firstNonZero;
      if (magnitude > 0) return false;
      v = 0;
    }
  } else if (r.ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(v)) return false;
  out = neg ? -v : v;
  return true;
}

double StrToFloatDef(std::string_view s, double def) {
  double v;
  return TryStrToFloat(s, v) ? v : def;
}

bool TryStrToInt(std::string_view s, int32_t& out) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  }
  if (i >= s.size()) return false;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d;
    if (IsDigit(c)) d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    if (v > 0xFFFFFFFFull) return false;
  }
  int64_t r;
  if (hex) {
    r = static_cast<int32_t>(static_cast<uint32_t>(v));
    if (neg) r = -r;
    out = static_cast<int32_t>(static_cast<uint32_t>(r));
    return true;
  }
  r = neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(r);
  return true;
}

int32_t StrToIntDef(std::string_view s, int32_t def) {
  int32_t v;
  return TryStrToInt(s, v) ? v : def;
}
