#include "crosswords/RichText.h"

#include <cstdio>

void TRichText::Insert(const std::string& text) {
  if (text.empty()) return;
  if (!runs_.empty() && runs_.back().Attributes == current_) {
    runs_.back().Text += text;
    return;
  }
  runs_.push_back(TRichRun{current_, text});
}

std::string TRichText::PlainText() const {
  std::string s;
  for (const TRichRun& r : runs_) s += r.Text;
  return s;
}

namespace {

void Escape(std::string& out, const std::string& text, bool inFontTable) {
  char buf[8];
  for (size_t k = 0; k < text.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c == '\r' || c == '\n') {
      if (inFontTable) continue;
      if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
      out += "\\par\n";
    } else if (c == '\t' && !inFontTable) {
      out += "\\tab ";
    } else if (c < 0x20 || c == 0x7F) {
      // control bytes carry nothing printable
    } else if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == ';' && inFontTable) {
      // a semicolon ends a font name
    } else if (c >= 0x80) {
      std::snprintf(buf, sizeof buf, "\\'%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
}

}  // namespace

std::string TRichText::ToRtf() const {
  std::vector<std::pair<std::string, uint8_t>> fonts;
  std::vector<TColor> colors;
  auto fontIndex = [&](const TRichAttributes& a) {
    for (size_t i = 0; i < fonts.size(); ++i)
      if (fonts[i].first == a.FontName && fonts[i].second == a.Charset) return i;
    fonts.emplace_back(a.FontName, a.Charset);
    return fonts.size() - 1;
  };
  auto colorIndex = [&](TColor c) {
    for (size_t i = 0; i < colors.size(); ++i)
      if (colors[i] == c) return i + 1;
    colors.push_back(c);
    return colors.size();
  };
  std::string body;
  char buf[96];
  for (const TRichRun& r : runs_) {
    const TRichAttributes& a = r.Attributes;
    std::snprintf(buf, sizeof buf, "\\f%zu\\fs%d\\b%d\\i%d\\ul%d\\cf%zu ", fontIndex(a),
                  static_cast<int>(a.Size > 0 && a.Size < 1000 ? a.Size * 2 : 20), a.Style & 1 ? 1 : 0,
                  a.Style & 2 ? 1 : 0, a.Style & 4 ? 1 : 0, colorIndex(a.Color));
    body += buf;
    Escape(body, r.Text, false);
  }
  std::string s = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl";
  if (fonts.empty()) fonts.emplace_back("Arial Cyr", 204);
  for (size_t i = 0; i < fonts.size(); ++i) {
    std::snprintf(buf, sizeof buf, "{\\f%zu\\fnil\\fcharset%d ", i, static_cast<int>(fonts[i].second));
    s += buf;
    Escape(s, fonts[i].first, true);
    s += ";}";
  }
  s += "}{\\colortbl;";
  for (TColor c : colors) {
    std::snprintf(buf, sizeof buf, "\\red%u\\green%u\\blue%u;", static_cast<unsigned>(c & 0xFF),
                  static_cast<unsigned>((c >> 8) & 0xFF), static_cast<unsigned>((c >> 16) & 0xFF));
    s += buf;
  }
  s += "}\n";
  s += body;
  s += "}\n";
  return s;
}
