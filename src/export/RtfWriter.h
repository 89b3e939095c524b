#pragma once
// Our own RTF writer: runs of cp1251 text in a font, size, style and colour, written with the
// Windows-1251 code page, a font table with the charset and a colour table.
#include <cstdint>
#include <string>
#include <vector>

#include "settings/Colors.h"

struct TRtfRun {
  std::string Text;  // cp1251; "\n" ends a paragraph
  std::string FontName = "Arial";
  int Size = 10;      // points
  uint8_t Style = 0;  // bit 0 bold, bit 1 italic
  TColorRec Color{};
};

// charset: the \fcharset of every font (204 Cyrillic).
std::string WriteRtf(const std::vector<TRtfRun>& runs, int charset);
