#pragma once
// Pieces the editor views of the non-square kinds (honeycombs, Japanese, circular, diagonal) share:
// the cell fill by highlight and selection, and the last step that puts the drawn cells on the bitmap.
#include <string>

#include "platform/Geometry.h"

class QImage;
class TMetafile;
class TShablon;
struct TFastDrawParameters;

namespace kind_view {

constexpr TColor kButtonFace = 0xF0F0F0;
constexpr TColor kNavy = 0x800000;
constexpr TColor kOlive = 0x009090;  // RGB 144, 144, 0

// Letter cells white (yellow when highlighted), other cells `other`; inside the selection letter cells
// blue and other cells navy.
TColor CellFill(const TFastDrawParameters& p, int x, int y, bool letter, TColor other);
bool InSelection(const TFastDrawParameters& p, int x, int y);

// The background picture name, blanks trimmed.
std::string BackgroundName(const TShablon& s);

// Fills the bitmap with the button face; when Detailed and a background picture is named, draws it
// ("background" from the template's pictures, else the file) fitted and centred into `area`.
void PaintViewBackground(const TShablon& s, const TFastDrawParameters& p, QImage& bitmap, const TRect& area);

}  // namespace kind_view
