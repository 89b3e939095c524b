#include "templates/CorelOutput.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "templates/ShapeScript.h"

std::string CscQuote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\"+chr(34)+\""; break;
      case '\r': out += "\"+chr(13)+\""; break;
      case '\n': out += "\"+chr(10)+\""; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

namespace {
bool UseCmyk(const TColorRec& color, bool cmykAdaptation) {
  return cmykAdaptation || color.Model == kColorModelCmyk;
}
}  // namespace

void CdrStoreColor(AutomationObject& obj, const TColorRec& color, bool cmykAdaptation) {
  if (UseCmyk(color, cmykAdaptation)) {
    TCmyk k = ColorToCmyk(color);
    obj.Call("StoreColor", 3, k.c, k.m, k.y, k.k);
  } else {
    TRgb r = ColorToRgb(color);
    obj.Call("StoreColor", 5, r.r, r.g, r.b);
  }
}

void CscStoreColor(std::vector<std::string>& lines, const TColorRec& color, bool cmykAdaptation) {
  if (UseCmyk(color, cmykAdaptation)) {
    TCmyk k = ColorToCmyk(color);
    lines.push_back(".StoreColor 3, " + std::to_string(k.c) + ", " + std::to_string(k.m) + ", " +
                    std::to_string(k.y) + ", " + std::to_string(k.k));
  } else {
    TRgb r = ColorToRgb(color);
    lines.push_back(".StoreColor 5, " + std::to_string(r.r) + ", " + std::to_string(r.g) + ", " +
                    std::to_string(r.b));
  }
}

int CdrFontStyleCode(bool bold, bool italic) { return (bold ? 13 : 7) + (italic ? 1 : 0); }

TCorelStrelkaPlace CorelStrelkaPlace(int code) {
  switch (code) {
    case 1: return {1, 3, false, 1, 3, false};
    case 2: return {0, 3, false, 0, 3, false};
    case 3: return {0, 1, false, 0, 1, false};
    case 4: return {0, 4, false, 0, 4, false};
    case 5: return {2, 4, false, 2, 4, false};
    case 6: return {2, 1, false, 1, 4, false};
    case 7: return {2, 3, false, 2, 3, false};
    case 15: return {1, 4, true, 1, 4, true};
    case 16: return {2, 4, true, 2, 4, true};
    case 17: return {2, 1, true, 2, 1, true};
    case 18: return {2, 3, true, 2, 3, true};
    case 19: return {0, 3, true, 1, 3, true};
    case 20: return {0, 1, true, 0, 3, true};
    case 21: return {0, 4, true, 0, 4, true};
    default: return {-1, -1, false, -1, -1, false};
  }
}

// The figures of a cell variant inside the cell's inscribed diamond, as closed curves; shape 1 is an
// ellipse (returned through `ellipse`), other shapes give no figure.
std::vector<TPoint> CorelVariantFigure(int shape, int X, int Y, int w, int h, bool& ellipse, int ellipseBox[4]) {
  ellipse = false;
  switch (shape) {
    case 0:
      return {{X, Y - h / 2}, {X + w / 2, Y}, {X + w, Y - h / 2}, {X + w / 2, Y - h}};
    case 1: {
      const int s = RoundHalfEven((w / 2) / std::sqrt(2.0));
      ellipse = true;
      ellipseBox[0] = Y - h / 2 + s;
      ellipseBox[1] = X + w / 2 - s;
      ellipseBox[2] = Y - h / 2 - s;
      ellipseBox[3] = X + w / 2 + s;
      return {};
    }
    case 2:
      return {{X + w / 4, Y - h / 2 - h / 4}, {X + w / 2, Y}, {X + w, Y - h / 2}};
    case 3:
      return {{X + w / 4, Y - h / 4},         {X + w / 2 + w / 8, Y - h / 8}, {X + w - w / 8, Y + h / 8 - h / 2},
              {X + w - w / 4, Y + h / 4 - h}, {X + w / 2 - w / 8, Y + h / 8 - h}, {X + w / 8, Y - h / 2 - h / 8}};
    case 4: {
      const int r = w / 7;
      return {{X + r, Y - h / 2 + r},     {X + w / 2 - r, Y - r},     {X + w / 2 + r, Y - r},
              {X + w - r, Y - h / 2 + r}, {X + w - r, Y - h / 2 - r}, {X + w / 2 + r, Y - h + r},
              {X + w / 2 - r, Y - h + r}, {X + r, Y - h / 2 - r}};
    }
    default:
      return {};
  }
}

// The corners where a contour changes direction, from its start corner to its end, as a closed walk.
// side: the first character, a raw code 1/2/4/8 or its digit.
std::vector<std::pair<int, int>> CorelContourCorners(int startColumn, int startRow, const std::string& text) {
  std::vector<std::pair<int, int>> corners;
  if (text.empty()) return corners;
  int side = static_cast<unsigned char>(text[0]);
  if (side >= '0' && side <= '9') side -= '0';
  int cx = startColumn + ((side == 1 || side == 2) ? 1 : 0);
  int cy = startRow + ((side == 1 || side == 8) ? 1 : 0);
  corners.push_back({cx, cy});
  char prev = text[0];
  for (size_t i = 1; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch != prev) {
      corners.push_back({cx, cy});
      prev = ch;
    }
    switch (ch) {
      case '2': ++cy; break;
      case '8': --cy; break;
      case '4': --cx; break;
      case '6': ++cx; break;
      default: break;
    }
  }
  corners.push_back({cx, cy});
  return corners;
}

// The wall rectangles (top, left, bottom, right) of the bits present, in the order left, right, top, bottom.
std::vector<std::array<int, 4>> CorelWallRects(int X, int Y, int c, int e, int bits) {
  std::vector<std::array<int, 4>> r;
  const int64_t x = X, y = Y;
  auto add = [&r](int64_t top, int64_t left, int64_t bottom, int64_t right) {
    r.push_back({CorelSat(top), CorelSat(left), CorelSat(bottom), CorelSat(right)});
  };
  if (bits & 8) add(y + e, x - e, y - c - e, x + e);
  if (bits & 2) add(y + e, x + c - e, y - c - e, x + c + e);
  if (bits & 4) add(y + e, x - e, y - e, x + c + e);
  if (bits & 1) add(y - c + e, x - e, y - c - e, x + c + e);
  return r;
}

std::vector<std::string> CorelScriptFileLines(const std::string& fileName) {
  if (fileName.empty()) return {};
  const auto path = FindExistingFile(fileName);
  if (!path) return {};
  std::ifstream in(*path, std::ios::binary);
  if (!in) return {};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  return SplitScriptLines(text);
}
