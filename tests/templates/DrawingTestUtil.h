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

// True when every division by the picture's Scale in a CorelScript lies inside an IF that first checks
// that the imported picture (hx&, hy&) has a size: a picture that reports 0 x 0 makes Scale 0.
inline bool ScaleDivisionsGuarded(const std::vector<std::string>& lines) {
  std::vector<std::string> open;
  bool any = false;
  for (const std::string& l : lines) {
    if (l.rfind("IF ", 0) == 0) open.push_back(l);
    else if (l == "ENDIF" && !open.empty()) open.pop_back();
    else if (l.find("/Scale") != std::string::npos) {
      any = true;
      bool guarded = false;
      for (const std::string& c : open) guarded = guarded || c == "IF hx&>0 AND hy&>0 THEN";
      if (!guarded) return false;
    }
  }
  return any && open.empty();
}
