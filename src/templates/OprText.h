#pragma once
// Definitions laid out inside a clue cell: line breaking with syllable hyphenation, a text block shrunk as
// a whole to fit, one line shrunk to fit.
#include <string>

#include "platform/Geometry.h"

class Canvas;
struct TFormatParameters;

// The text as lines joined by CR LF (none after the last) that fit the rectangle at the largest font
// height between 3 and 4 x format.Size, measured at four times the rectangle's scale; empty when even
// height 3 does not fit. Texts of three characters or fewer come back trimmed. The canvas measures only
// (its font is changed).
std::string LayoutOprText(Canvas& canvas, const std::string& text, const TRect& rect, const TFormatParameters& format);

// Draws the text block into the rectangle, shrunk as a whole to fit; `layout` runs LayoutOprText first,
// otherwise the text's own CR LF breaks are used; `centred` centres each line and the block. `effective`
// receives the size the text is drawn at, in points of a 0.1 mm drawing (format.Size / (q * 3.58));
// 0 when there is nothing to draw.
void DrawOprText(Canvas& canvas, const std::string& text, const TRect& rect, float& effective, bool layout,
                 bool centred, const TFormatParameters& format);

// One line in the canvas's font at character height `height`, reduced to fit the rectangle.
void DrawFittedText(Canvas& canvas, const std::string& text, const TRect& rect, bool centred, int height);
