#pragma once
// Helpers for the drawing tests: command lists as readable lines.
#include <string>
#include <vector>

#include "templates/ComExport.h"

// One line a command: "Kind x1,y1 x2,y2 p=param [name] [data]" with the kind by its name.
inline std::vector<std::string> DescribeList(const TComExport& list) {
  static const char* const kNames[] = {"Progress", "Cell",      "CellVariant", "CellAt",     "CellBlock",
                                       "Japonish", "Number",    "NumberAt",    "KeyDigit",   "KeyDigit2",
                                       "KeyDigitAt", "Outline", "Walls",       "Arrows",     "Line",
                                       "Polyline", "HoneyArrow", "Text",       "FormattedText", "Picture",
                                       "StyledText", "Background", "CellPicture", "ClipPicture", "ClipText",
                                       "WordEnd",  "Turns"};
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) {
    const int k = list.GetKind(i) & 0x7F;
    std::string s = k <= 26 ? kNames[k] : "Kind" + std::to_string(k);
    if (k == ceProgressText || k == ceBackground) {
      out.push_back(s);
      continue;
    }
    s += ' ' + std::to_string(list.GetX1(i)) + "," + std::to_string(list.GetY1(i)) + " " +
         std::to_string(list.GetX2(i)) + "," + std::to_string(list.GetY2(i)) + " p=" + std::to_string(list.GetParam(i));
    out.push_back(s);
  }
  return out;
}
