#include "settings/Colors.h"

#include <algorithm>

#include "platform/IniFile.h"

TColorRec ColorFromTColor(TColor color) { return TColorRec{color, kColorModelRgb}; }

TColorRec ColorFromRgb(int r, int g, int b) {
  return TColorRec{static_cast<int32_t>(r + g * 256 + b * 65536), kColorModelRgb};
}

TColorRec ColorFromCmyk(int c, int m, int y, int k) {
  uint32_t v = (static_cast<uint32_t>(c & 0xFF) << 24) | (static_cast<uint32_t>(m & 0xFF) << 16) |
               (static_cast<uint32_t>(y & 0xFF) << 8) | static_cast<uint32_t>(k & 0xFF);
  return TColorRec{static_cast<int32_t>(v), kColorModelCmyk};
}

void RgbToCmyk(int r, int g, int b, int& c, int& m, int& y, int& k) {
  if (r == g && g == b) {
    c = m = y = 0;
    k = 255 - r;
    return;
  }
  c = 255 - r;
  m = 255 - g;
  y = 255 - b;
  k = std::min({c, m, y});
  if (k > 0) {
    c -= k;
    m -= k;
    y -= k;
  }
}

void CmykToRgb(int c, int m, int y, int k, int& r, int& g, int& b) {
  auto ch = [k](int ink) { return ink + k > 254 ? 0 : 255 - ink - k; };
  r = ch(c);
  g = ch(m);
  b = ch(y);
}

void ColorToRgb(const TColorRec& rec, int& r, int& g, int& b) {
  uint32_t v = static_cast<uint32_t>(rec.Color);
  if (rec.Model == kColorModelCmyk) {
    CmykToRgb(static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
              static_cast<int>(v & 0xFF), r, g, b);
    return;
  }
  r = static_cast<int>(v & 0xFF);
  g = static_cast<int>((v >> 8) & 0xFF);
  b = static_cast<int>((v >> 16) & 0xFF);
}

void ColorToCmyk(const TColorRec& rec, int& c, int& m, int& y, int& k) {
  uint32_t v = static_cast<uint32_t>(rec.Color);
  if (rec.Model == kColorModelCmyk) {
    c = static_cast<int>(v >> 24);
    m = static_cast<int>((v >> 16) & 0xFF);
    y = static_cast<int>((v >> 8) & 0xFF);
    k = static_cast<int>(v & 0xFF);
    return;
  }
  RgbToCmyk(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF), c, m,
            y, k);
}

TRgb ColorToRgb(const TColorRec& rec) {
  TRgb t;
  ColorToRgb(rec, t.r, t.g, t.b);
  return t;
}

TCmyk ColorToCmyk(const TColorRec& rec) {
  TCmyk t;
  ColorToCmyk(rec, t.c, t.m, t.y, t.k);
  return t;
}

TColor ColorToTColor(const TColorRec& rec) {
  if (rec.Model != kColorModelCmyk) return rec.Color;
  TRgb t = ColorToRgb(rec);
  return RGB(t.r, t.g, t.b);
}

std::string ColorModelKey(std::string_view key) { return std::string(key) + "_T"; }

TColorRec ReadColorRec(const IniFile& ini, std::string_view section, std::string_view key, const TColorRec& def) {
  TColorRec rec;
  rec.Color = ini.ReadInteger(section, key, def.Color);
  // With no value in the file the default record stands whole; a value without "_T" is RGB.
  int32_t modelDef = ini.ValueExists(section, key) ? 0 : def.Model;
  rec.Model = static_cast<uint8_t>(ini.ReadInteger(section, ColorModelKey(key), modelDef));
  return rec;
}

void WriteColorRec(IniFile& ini, std::string_view section, std::string_view key, const TColorRec& rec) {
  ini.WriteInteger(section, key, rec.Color);
  ini.WriteInteger(section, ColorModelKey(key), rec.Model);
}
