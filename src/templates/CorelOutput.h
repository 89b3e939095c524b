#pragma once
// Small pieces shared by the drawing-server player and the script player of templates and crosswords.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Automation.h"
#include "platform/Geometry.h"
#include "settings/Colors.h"

// List-unit arithmetic on sizes and offsets that style and arrow-set files supply: computed in 64 bits
// and saturated to the 32-bit numbers the server takes, so no file value can overflow a coordinate.
inline int32_t CorelSat(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// A text as a quoted script string. A double quote becomes "+chr(34)+" and a line break
// "+chr(13)+" / "+chr(10)+", so a hostile name can neither close the string nor end the statement.
std::string CscQuote(std::string_view text);

// The colour call: StoreColor(3, C, M, Y, K) for CMYK colours or when CMYK adaptation is on, else
// StoreColor(5, R, G, B).
void CdrStoreColor(AutomationObject& obj, const TColorRec& color, bool cmykAdaptation);
// Its script twin: ".StoreColor 3, c, m, y, k" or ".StoreColor 5, r, g, b".
void CscStoreColor(std::vector<std::string>& lines, const TColorRec& color, bool cmykAdaptation);

// The font style code of the character attributes: 7 regular, 8 italic, 13 bold, 14 bold italic.
int CdrFontStyleCode(bool bold, bool italic);

// How a clue arrow object is placed in its cell, by arrow code (kind 1-7, or kind + 14 when incoming):
// horizontal mode (0 left, 1 centred, 2 right), vertical mode (1 centred, 3 top, 4 bottom) and whether
// the In inset applies, for the vertical and the horizontal part. Unknown codes give modes -1.
struct TCorelStrelkaPlace {
  int vh, vv;
  bool vin;
  int hh, hv;
  bool hin;
};
TCorelStrelkaPlace CorelStrelkaPlace(int code);

// The figure of a cell variant inside the cell's inscribed diamond (top-left corner X, Y, y up) as a
// closed curve; shape 1 is an ellipse instead (ellipse set, box = top, left, bottom, right); other
// shapes give nothing.
std::vector<TPoint> CorelVariantFigure(int shape, int X, int Y, int w, int h, bool& ellipse, int box[4]);

// The cell corners a contour text visits where its direction changes, from the start corner to the
// end corner. The first character is the start side, a raw code 1/2/4/8 or its digit.
std::vector<std::pair<int, int>> CorelContourCorners(int startColumn, int startRow, const std::string& text);

// The lines of a cell's shape-script file, read without any message: a missing or unreadable file
// gives no lines (the cell then draws no curve; one message a cell would flood a large export).
std::vector<std::string> CorelScriptFileLines(const std::string& fileName);

// The wall rectangles (top, left, bottom, right) of a cell, in the order left, right, top, bottom.
std::vector<std::array<int, 4>> CorelWallRects(int X, int Y, int cellSize, int halfWidth, int wallBits);
