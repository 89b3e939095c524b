#pragma once
// The editor's fast view of a template: the view state an editing window passes for each call.
#include <string>

#include "templates/ShablonWords.h"

// One cell is RoundHalfEven(Zoom * 48 / 100) pixels; the view draws at 48 pixels a cell and scales.
struct TFastDrawParameters {
  int32_t FirstCol = 0;
  int32_t FirstRow = 0;
  int32_t Zoom = 100;
  bool Selected = false;
  int32_t SelLeft = 0, SelTop = 0, SelRight = 0, SelBottom = 0;  // inclusive
  bool ColMarker = false;
  int32_t MarkerCol = 0;
  bool ColMarkerAfter = false;  // on the column's right edge, else through its middle
  bool RowMarker = false;
  int32_t MarkerRow = 0;
  bool RowMarkerAfter = false;
  bool Detailed = false;  // numbers, chain and arrow marks, key-word numbers, background, check marks
  bool HighlightOn = false;
  TCoordList Highlight;
  uint8_t PathMode = 0;  // 1 or 2: colour PathCells yellow and Path blue
  TCoordList PathCells;
  TCoord Path{0, 0};
  std::string Text;  // not used by the view
  bool ShowMarks = false;
};

constexpr int kFastCellPixels = 48;

// The cell size in pixels at a zoom; 0 for a zoom too small to show a pixel.
int FastCellSize(int zoom);

class TShablon;
// The smallest view (width, height in pixels, each at most its limit) in which the template's own
// visible-cell count leaves nothing to scroll at this zoom: the whole grid at once.
void FullGridViewSize(const TShablon& t, const TFastDrawParameters& p, int maxWidth, int maxHeight, int& width,
                      int& height);

class Canvas;
// The red insert markers and the black cell lines over the drawn columns x rows of a square-cell view
// (48 pixels a cell).
void DrawViewMarkersAndGrid(Canvas& c, const TFastDrawParameters& p, int columns, int rows);
