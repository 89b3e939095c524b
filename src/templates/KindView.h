#pragma once
// Pieces the non-square kinds (honeycombs, Japanese, circular, diagonal) share: the editor view's cell
// fill by highlight and selection and its background, and style files with one section of the kind's own.
#include <functional>
#include <string>

#include "platform/Geometry.h"

class IniFile;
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

// The base sections, then the kind's own section from the same file; the messages and answers of
// the base reader and writer.
bool ReadStyleWithSection(TShablon& s, const std::string& fileName, const std::function<void(const IniFile&)>& read);
bool WriteStyleWithSection(TShablon& s, const std::string& fileName, const std::function<void(IniFile&)>& write);

}  // namespace kind_view
