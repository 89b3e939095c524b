#include "export/RtfWriter.h"

#include <algorithm>
#include <cstdio>

namespace {
void AppendText(std::string& out, const std::string& text) {
  for (unsigned char c : text) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\par\r\n";
    } else if (c == '\r') {
      // CR LF in the text is one paragraph end.
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c >= 0x80 || c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\'%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
}
}  // namespace

std::string WriteRtf(const std::vector<TRtfRun>& runs, int charset) {
  std::vector<std::string> fonts;
  std::vector<TColor> colors;
  for (const TRtfRun& r : runs) {
    if (std::find(fonts.begin(), fonts.end(), r.FontName) == fonts.end()) fonts.push_back(r.FontName);
    const TColor c = ColorToTColor(r.Color);
    if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
  }
  if (fonts.empty()) fonts.push_back("Arial");
  std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\r\n{\\fonttbl";
  for (size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(charset) + " ";
    AppendText(out, fonts[i]);
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  for (TColor c : colors)
    out += "\\red" + std::to_string(GetRValue(c)) + "\\green" + std::to_string(GetGValue(c)) + "\\blue" +
           std::to_string(GetBValue(c)) + ";";
  out += "}\r\n";
  for (const TRtfRun& r : runs) {
    const size_t f = static_cast<size_t>(std::find(fonts.begin(), fonts.end(), r.FontName) - fonts.begin());
    const size_t c = static_cast<size_t>(std::find(colors.begin(), colors.end(), ColorToTColor(r.Color)) - colors.begin());
    out += "{\\f" + std::to_string(f) + "\\fs" + std::to_string(std::max(1, r.Size) * 2) + "\\cf" + std::to_string(c + 1);
    if (r.Style & 1) out += "\\b";
    if (r.Style & 2) out += "\\i";
    out += " ";
    AppendText(out, r.Text);
    out += "}";
  }
  out += "\r\n}\r\n";
  return out;
}
