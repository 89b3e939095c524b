#pragma once
// Arrow, turn and chain marks drawn inside one cell on a canvas.
#include <array>

#include "platform/Geometry.h"

class Canvas;
class TGraphCollection;
struct TStrelkaGraphics;
struct TStrelkaOffset;

// The arrow pictures "STRELKA_V_<v>" and "STRELKA_H_<h>" of an arrow byte, each the cell's size and
// shifted by its offset entry (per cent of the cell). A missing picture draws nothing.
void DrawStrelkaPictures(Canvas& c, const TRect& cell, int arrowByte, const TGraphCollection& pictures,
                         const std::array<TStrelkaOffset, 29>& offsets);
// The turn pictures "TURN_<n>" of the four bit pairs, in the cell shrunk by a twentieth on each side.
void DrawTurnPictures(Canvas& c, const TRect& cell, int turnFlags, const TGraphCollection& pictures);
// One built-in arrow from (x, y) in the box 0..100: direction 1 down, 2 right, 3 down-right, 4 up-right,
// 5 up-left, 6 left, 7 down-left, 8 up; the long shaft is Len1, the short one Len2.
void DrawVectorArrow(Canvas& c, const TStrelkaGraphics& style, int x, int y, int direction, bool longShaft);
// The chain-step arrow (2 down, 4 right, 6 left, 8 up; other steps draw nothing).
void DrawChainArrow(Canvas& c, const TRect& cell, int step);
// The crossing marks of a cross-chain cell: four 2-bit fields (from the left, right, below, above).
void DrawCrossChainMarks(Canvas& c, const TRect& cell, int crossing);
// One head of the crossing marks: 'E' right, 'S' down, 'N' up, 'W' left.
void DrawCrossChainHead(Canvas& c, const TRect& cell, char head);
