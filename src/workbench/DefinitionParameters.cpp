#include "workbench/DefinitionParameters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Numbers.h"

namespace {

// A whole decimal number, "," or "." as the point; false for anything else.
bool ParseNumber(const std::string& raw, double& v) {
  std::string s = raw;
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  s = s.substr(b, s.find_last_not_of(' ') - b + 1);
  std::replace(s.begin(), s.end(), ',', '.');
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(v);
}

}  // namespace

const std::string& FontSeparator() {
  static const std::string s(25, '-');
  return s;
}

std::vector<std::string> RecentFontItems(const std::string& current, const std::vector<std::string>& recent) {
  std::vector<std::string> items{current};
  const size_t n = std::min<size_t>(recent.size(), 10);
  for (size_t i = n; i-- > 0;) items.push_back(recent[i]);
  items.push_back(FontSeparator());
  return items;
}

int FontStyleBits(bool bold, bool italic, bool underline) { return (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0); }

int ScanFontSizeOfText(const std::string& text) {
  double v = 0;
  if (!ParseNumber(text, v) || v != std::floor(v)) return 7;
  return std::clamp(static_cast<int>(v), 1, 200);  // a size of 0 would leave the clue without text
}

int ScanIndentOfText(const std::string& text) {
  double v = 0;
  if (!ParseNumber(text, v)) return 10;
  return RoundHalfEven(std::clamp(v, 0.0, 40.0) * 10);
}

std::string IndentText(int tenths) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", std::clamp(tenths, 0, 400) / 10.0);
  return buf;
}

bool FormatIndentText(const std::string& text, std::string& shown) {
  double v = 0;
  if (!ParseNumber(text, v)) return false;
  shown = IndentText(RoundHalfEven(std::clamp(v, 0.0, 40.0) * 10));
  return true;
}

bool CanUniteCells(int kind) { return kind == 2 || kind == 13 || kind == 16; }

int FontGaugePercent(double drawnSize, double clueSize) {
  if (drawnSize <= 0 || clueSize <= 0) return 0;
  if (std::fabs(drawnSize - clueSize) <= 0.2) return 0;
  return RoundHalfEven(std::fabs(drawnSize - clueSize) / clueSize * 100);
}
