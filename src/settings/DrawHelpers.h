#pragma once
// Small drawing and system helpers shared by the subsystems: pictures fitted into rectangles, the
// third-size palette bitmap, palettes as colour records, point/line and rectangle geometry, the angle of
// a vector and the program's version.
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "settings/Colors.h"

// Stretch-draws the picture into the rectangle keeping its proportions (as large as fits); centred in
// the rectangle when centre is set, else at its top-left corner. An empty picture or rectangle draws
// nothing.
void DrawGraphicFit(Canvas& canvas, const TPicture& graphic, const TRect& rect, bool centre);
// The rectangle DrawGraphicFit draws into; empty when it would draw nothing.
TRect FitGraphicRect(int graphicWidth, int graphicHeight, const TRect& rect, bool centre);
// Loads the named file (cp1251 model name) by its extension (EMF/WMF, BMP, JPG/JPEG) and draws it with
// DrawGraphicFit. A missing name, another extension or any failure draws nothing.
void DrawPictureFile(Canvas& canvas, const std::string& fileName, const TRect& rect, bool centre);

// dest becomes a third of source in each direction (rounded up), for 1-, 4- and 8-bit sources; dest
// takes the palette, and 4 bits when source has 8 and to4Bit is set (pixels then read as their low
// nibble). Each dest pixel stands for a 3 x 3 block (pixels outside the source count as 0):
// majority: the value occurring most often (the earliest on equal counts; 0 when all nine differ);
// otherwise: the palette entry nearest to the mean colour of the nine pixels (the mean index when the
// bitmap has no palette). Other sources leave dest empty.
void ShrinkBitmap3(const TBitmap& source, bool majority, bool to4Bit, TBitmap& dest);
// The palette as model-0 colour records: 2 entries of a 1-bit bitmap, 16 of a 4- or 8-bit one (fewer
// when the palette is shorter); nothing for a bitmap without a palette.
void PaletteToColors(const TBitmap& bitmap, std::vector<TColorRec>& colors);

// True when p and q lie on the same side of the line through a and b, or either lies on it.
bool SameSideOfLine(TPoint p, TPoint q, TPoint a, TPoint b);
// False when the rectangles are apart; otherwise out = their common part (rectangles that only touch
// meet, with an empty result).
bool IntersectRects(const TRect& r1, const TRect& r2, TRect& out);
// The angle of (dx, dy) in radians in (-pi, pi]; dx = 0 gives -pi/2 for dy <= 0, +pi/2 for dy > 0.
float VectorAngle(double dx, double dy);

// The version of the program set at build time, for the program's own file (the running executable);
// any other file has no version information and leaves the four results as they were.
void GetFileVersion(const std::string& fileName, int& major, int& minor, int& release, int& build);
