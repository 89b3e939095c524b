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
//   Dashed and dotted styles apply to cosmetic pens of width 0 or 1 only (wider ones draw solid), with the
//   gaps in the background colour in BkMode::Opaque. A geometric pen (as metafiles of other programs carry)
//   keeps its dashes at any width, their lengths growing with it; a pen with its own dash lengths draws
//   those whatever its style.
// - Polygons fill by the alternate (even-odd) rule unless polyFillMode says winding. Drawing is aliased
//   unless a backend is asked otherwise.
// - The pen mode applies to outlines and fills of the shapes (Copy, Xor, Not = invert the target,
//   NotCopy = inverted pen colour, MaskPen = and, MergePen = or); FillRect and images copy, unless an image
//   is blitted with a raster operation (BlitImage).
// - Text is cp1251 bytes. TextOut places the text by the text alignment: TA_TOP (default) puts the top of
//   the character cell at y, TA_BASELINE the baseline, TA_BOTTOM the bottom; TA_LEFT/TA_CENTER/TA_RIGHT
//   horizontally. In BkMode::Opaque the text cell is filled with the background colour first.
// - Font heights follow GDI: a positive height is the cell height (ascent + descent), a negative one the
//   character height (cell height less internal leading). Escapement is in tenths of a degree, counter-clockwise.
#include <QImage>
#include <cstdint>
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
enum class PolyFillMode { Alternate, Winding };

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

// Raster operations of a blit: GDI's ternary codes over pattern (the brush colour), source and target.
constexpr uint32_t SRCCOPY = 0x00CC0020;      // S
constexpr uint32_t SRCPAINT = 0x00EE0086;     // S | D
constexpr uint32_t SRCAND = 0x008800C6;       // S & D
constexpr uint32_t SRCINVERT = 0x00660046;    // S ^ D
constexpr uint32_t SRCERASE = 0x00440328;     // S & ~D
constexpr uint32_t NOTSRCCOPY = 0x00330008;   // ~S
constexpr uint32_t NOTSRCERASE = 0x001100A6;  // ~(S | D)
constexpr uint32_t MERGECOPY = 0x00C000CA;    // P & S
constexpr uint32_t MERGEPAINT = 0x00BB0226;   // ~S | D
constexpr uint32_t PATCOPY = 0x00F00021;      // P
constexpr uint32_t PATPAINT = 0x00FB0A09;     // P | ~S | D
constexpr uint32_t PATINVERT = 0x005A0049;    // P ^ D
constexpr uint32_t DSTINVERT = 0x00550009;    // ~D
constexpr uint32_t BLACKNESS = 0x00000042;    // 0
constexpr uint32_t WHITENESS = 0x00FF0062;    // 1
// True for the operations above, the ones a blit plays.
bool KnownRasterOp(uint32_t rop);
// A ternary operation on 0x00RRGGBB values: bit p*4 + s*2 + d of code (the operation's third byte) is
// the result bit for pattern bit p, source bit s and target bit d.
inline uint32_t RasterOpPixel(uint8_t code, uint32_t P, uint32_t S, uint32_t D) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i)
    if ((code >> i) & 1) r |= ((i & 4) ? P : ~P) & ((i & 2) ? S : ~S) & ((i & 1) ? D : ~D);
  return r & 0xFFFFFFu;
}
// The source as the operation leaves white paper: pixels that leave any target as it was become
// transparent, the others take the colour they give on white.
QImage RasterOpOnPaper(const QImage& src, uint32_t rop, TColor pattern);

struct TPen {
  TColor color = clBlack;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
  bool geometric = false;   // dashes kept at any width (see above)
  // Ends and joins of a geometric pen, as GDI's PS_ENDCAP_* and PS_JOIN_* bits say (0: round).
  enum Cap : uint8_t { CapRound, CapSquare, CapFlat };
  enum Join : uint8_t { JoinRound, JoinBevel, JoinMiter };
  uint8_t cap = CapRound;
  uint8_t join = JoinRound;
  std::vector<int> dashes{};  // own dash and gap lengths in pixels, alternating; empty: the style's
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
  PolyFillMode polyFillMode = PolyFillMode::Alternate;  // Polygon and PolyPolygon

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
  // Combines an image stretched into the rectangle with the target by a raster operation, the pattern
  // being the brush colour. This default, for targets that cannot read their own pixels (printers,
  // recordings), draws what the operation leaves where the target is white or black: SRCPAINT draws the
  // source's non-black pixels, SRCAND its non-white ones, so a mask and image pair comes out right.
  virtual void BlitImage(const TRect& r, const QImage& img, uint32_t rop);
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
