#pragma once
// A GDI-like, stateful canvas. Pen, brush and font persist between calls, as on a Windows canvas;
// the drawing calls use the state current at the call.
//
// Pixel conventions (GDI's, which every backend follows):
// - Rectangle, Ellipse, RoundRect, Pie, Chord fill the area [left, right) x [top, bottom): right and
//   bottom are exclusive. The outline is drawn with the pen centred on the shape's edge.
// - LineTo draws from the current position up to but not including the end point, then moves there.
// - A pen of width 0 or 1 is one pixel wide; PenStyle::Clear draws no outline, BrushStyle::Clear no fill.
//   With a clear pen a filled shape covers one pixel less to the right and at the bottom, as in GDI:
//   Rectangle(0, 0, 10, 10) fills x and y 0..8 then; FillRect always fills [left, right) x [top, bottom).
// - A 1-pixel outline of Rectangle(l, t, r, b) lies on the pixels x = l and x = r - 1, y = t and
//   y = b - 1. Wider pens are centred on that outline; PenStyle::InsideFrame keeps them inside the box.
//   Dashed and dotted styles apply to pens of width 0 or 1 only (wider ones draw solid), with the gaps in
//   the background colour in BkMode::Opaque.
// - Polygons fill by the alternate (even-odd) rule. Drawing is aliased unless a backend is asked otherwise.
// - The pen mode applies to outlines and fills of the shapes (Copy, Xor, Not = invert the target,
//   NotCopy = inverted pen colour, MaskPen = and, MergePen = or); FillRect and images always copy.
// - Text is cp1251 bytes. TextOut places the text by the text alignment: TA_TOP (default) puts the top of
//   the character cell at y, TA_BASELINE the baseline, TA_BOTTOM the bottom; TA_LEFT/TA_CENTER/TA_RIGHT
//   horizontally. In BkMode::Opaque the text cell is filled with the background colour first.
// - Font heights follow GDI: a positive height is the cell height (ascent + descent), a negative one the
//   character height (cell height less internal leading). Escapement is in tenths of a degree, counter-clockwise.
#include <QImage>
#include <string>
#include <vector>

#include "platform/Geometry.h"

class TPicture;

// Text metrics of a font (GDI's TEXTMETRIC subset), in pixels.
struct TTextMetrics {
  int height = 0;           // tmHeight: ascent + descent, the cell height
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;  // cell height less the character height (em)
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  friend bool operator==(const TTextMetrics&, const TTextMetrics&) = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class PenMode { Copy, Xor, Not, NotCopy, MaskPen, MergePen };
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };
enum class BkMode { Transparent, Opaque };

// Text alignment flags (the values of the GDI constants).
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

// Font style bits.
constexpr unsigned fsBold = 1;
constexpr unsigned fsItalic = 2;
constexpr unsigned fsUnderline = 4;
constexpr unsigned fsStrikeOut = 8;

struct TPen {
  TColor color = clBlack;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
  friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
  TColor color = clWhite;
  BrushStyle style = BrushStyle::Solid;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TFont {
  std::string name = "Arial";
  int height = -11;        // GDI semantics, see above
  unsigned style = 0;      // fs* bits
  int charset = 1;         // DEFAULT_CHARSET; text is decoded from cp1251 whatever it says
  TColor color = clBlack;
  int escapement = 0;      // tenths of a degree
  friend bool operator==(const TFont&, const TFont&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // State.
  TPen pen;
  TBrush brush;
  TFont font;
  BkMode bkMode = BkMode::Opaque;
  TColor bkColor = clWhite;
  unsigned textAlign = TA_LEFT | TA_TOP;
  TPoint penPos;

  void MoveTo(int x, int y) { penPos = {x, y}; DoMoveTo(x, y); }
  virtual void LineTo(int x, int y) = 0;  // sets penPos
  virtual void Polyline(const std::vector<TPoint>& pts) = 0;
  virtual void Polygon(const std::vector<TPoint>& pts) = 0;
  // Several closed polygons filled together (alternate fill), counts[i] points each.
  virtual void PolyPolygon(const std::vector<TPoint>& pts, const std::vector<int>& counts) = 0;
  virtual void PolyBezier(const std::vector<TPoint>& pts) = 0;  // 1 + 3n points
  virtual void Rectangle(int l, int t, int r, int b) = 0;
  virtual void FillRect(const TRect& r) = 0;  // brush only, no outline
  virtual void RoundRect(int l, int t, int r, int b, int w, int h) = 0;  // corner ellipse w x h
  virtual void Ellipse(int l, int t, int r, int b) = 0;
  // Arcs run counter-clockwise from the ray to (x3, y3) to the ray to (x4, y4).
  virtual void Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) = 0;
  virtual void Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) = 0;
  virtual void Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) = 0;
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // Draws an image stretched into the rectangle.
  virtual void StretchDrawImage(const TRect& r, const QImage& img) = 0;
  // Draws a picture (metafile, bitmap or JPEG) stretched into the rectangle.
  virtual void StretchDraw(const TRect& r, const TPicture& pic);
  // Draws a picture at its own size with its top-left corner at (x, y).
  void Draw(int x, int y, const TPicture& pic);

  // Clipping to a rectangle (intersected with any earlier clip), and back to none.
  virtual void SetClipRect(const TRect& r) = 0;
  virtual void ResetClip() = 0;
  // The current clip; false when drawing is not clipped (the default for canvases that do not track it).
  virtual bool GetClipRect(TRect& r) const { (void)r; return false; }

  // Text metrics of the current font. The defaults measure through platform/Fonts.h (screen metrics,
  // per-character advances summed without kerning, as GDI's text extent does); TextHeight is tmHeight.
  virtual int TextWidth(const std::string& text);
  virtual int TextHeight(const std::string& text);
  virtual TTextMetrics TextMetrics();

 protected:
  virtual void DoMoveTo(int x, int y) { (void)x; (void)y; }
};
