#pragma once
// Internal to the metafile code: the EMF and WMF readers and writers and what they share
// (little-endian byte access, device-independent bitmaps, text metrics of the recording canvas,
// and the device-context state a reader keeps while it turns records into canvas calls).
#include <QImage>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Metafile.h"

enum class MetafileFormat { None, Emf, Wmf };
MetafileFormat DetectMetafileFormat(std::string_view bytes);

// False when refused; why then says which check refused the file.
bool ReadEmf(std::string_view bytes, TMetafile& out, std::string* why = nullptr);
bool ReadWmf(std::string_view bytes, TMetafile& out, std::string* why = nullptr);
std::string WriteEmf(const TMetafile& mf);
std::string WriteWmf(const TMetafile& mf);

// Metrics of a font as the recording canvas reports them (screen font, GDI heights).
int MetaTextWidth(const TFont& f, const std::string& text);
int MetaTextHeight(const TFont& f);
TTextMetrics MetaTextMetrics(const TFont& f);
// Advance of every character of the text, for the spacing arrays of text records.
std::vector<int> MetaCharAdvances(const TFont& f, const std::string& text);

// ---------------------------------------------------------------------------------------------------
// Record types, as the files name them

enum EmfRecord : uint32_t {
  EMR_HEADER = 1, EMR_POLYBEZIER = 2, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_POLYBEZIERTO = 5,
  EMR_POLYLINETO = 6, EMR_POLYPOLYLINE = 7, EMR_POLYPOLYGON = 8, EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11, EMR_SETVIEWPORTORGEX = 12, EMR_EOF = 14,
  EMR_SETPIXELV = 15, EMR_SETMAPMODE = 17, EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20,
  EMR_SETTEXTALIGN = 22, EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27,
  EMR_INTERSECTCLIPRECT = 30, EMR_SCALEVIEWPORTEXTEX = 31, EMR_SCALEWINDOWEXTEX = 32, EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34, EMR_SETWORLDTRANSFORM = 35, EMR_MODIFYWORLDTRANSFORM = 36, EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39, EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43, EMR_ROUNDRECT = 44, EMR_ARC = 45, EMR_CHORD = 46, EMR_PIE = 47, EMR_LINETO = 54,
  EMR_ARCTO = 55, EMR_BEGINPATH = 59, EMR_ENDPATH = 60, EMR_CLOSEFIGURE = 61, EMR_FILLPATH = 62,
  EMR_STROKEANDFILLPATH = 63, EMR_STROKEPATH = 64, EMR_SELECTCLIPPATH = 67, EMR_ABORTPATH = 68,
  EMR_EXTSELECTCLIPRGN = 75, EMR_BITBLT = 76, EMR_STRETCHBLT = 77, EMR_SETDIBITSTODEVICE = 80,
  EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTA = 83, EMR_EXTTEXTOUTW = 84,
  EMR_POLYBEZIER16 = 85, EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87, EMR_POLYBEZIERTO16 = 88,
  EMR_POLYLINETO16 = 89, EMR_POLYPOLYLINE16 = 90, EMR_POLYPOLYGON16 = 91, EMR_CREATEMONOBRUSH = 93,
  EMR_CREATEDIBPATTERNBRUSHPT = 94, EMR_EXTCREATEPEN = 95, EMR_ALPHABLEND = 114, EMR_TRANSPARENTBLT = 116,
};

enum WmfRecord : uint16_t {
  META_EOF = 0x0000, META_SAVEDC = 0x001E, META_CREATEPALETTE = 0x00F7, META_SETBKMODE = 0x0102,
  META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104, META_SETPOLYFILLMODE = 0x0106, META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D, META_SETTEXTALIGN = 0x012E, META_DIBCREATEPATTERNBRUSH = 0x0142,
  META_DELETEOBJECT = 0x01F0, META_CREATEPATTERNBRUSH = 0x01F9, META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C,
  META_SETVIEWPORTORG = 0x020D, META_SETVIEWPORTEXT = 0x020E, META_OFFSETWINDOWORG = 0x020F,
  META_OFFSETVIEWPORTORG = 0x0211, META_LINETO = 0x0213, META_MOVETO = 0x0214,
  META_CREATEPENINDIRECT = 0x02FA, META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324, META_POLYLINE = 0x0325, META_SCALEWINDOWEXT = 0x0410, META_SCALEVIEWPORTEXT = 0x0412,
  META_INTERSECTCLIPRECT = 0x0416, META_ELLIPSE = 0x0418, META_RECTANGLE = 0x041B, META_SETPIXEL = 0x041F,
  META_TEXTOUT = 0x0521, META_POLYPOLYGON = 0x0538, META_ROUNDRECT = 0x061C, META_PATBLT = 0x061D,
  META_CREATEREGION = 0x06FF, META_ARC = 0x0817, META_PIE = 0x081A, META_CHORD = 0x0830,
  META_DIBBITBLT = 0x0940, META_EXTTEXTOUT = 0x0A32, META_DIBSTRETCHBLT = 0x0B41, META_STRETCHDIB = 0x0F43,
};

// ---------------------------------------------------------------------------------------------------
// Bytes

class ByteWriter {
 public:
  std::string buf;
  void U8(uint8_t v) { buf.push_back(char(v)); }
  void U16(uint32_t v) { U8(uint8_t(v)); U8(uint8_t(v >> 8)); }
  void U32(uint32_t v) { U16(v & 0xFFFF); U16(v >> 16); }
  void I16(int v) { U16(uint32_t(uint16_t(int16_t(v)))); }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void F32(float f);
  void Bytes(std::string_view s) { buf.append(s); }
  void Pad(size_t align) { while (buf.size() % align) U8(0); }
  size_t Size() const { return buf.size(); }
  void PatchU32(size_t at, uint32_t v);
  void PatchU16(size_t at, uint32_t v);
};

// Reads within [0, size) of a view; every read outside yields 0 and sets the failure flag.
class ByteReader {
 public:
  explicit ByteReader(std::string_view d) : d_(d) {}
  size_t size() const { return d_.size(); }
  bool Has(size_t off, size_t n) const { return off <= d_.size() && n <= d_.size() - off; }
  uint8_t U8(size_t off) const;
  uint16_t U16(size_t off) const;
  uint32_t U32(size_t off) const;
  int16_t I16(size_t off) const { return int16_t(U16(off)); }
  int32_t I32(size_t off) const { return int32_t(U32(off)); }
  float F32(size_t off) const;
  std::string_view Sub(size_t off, size_t n) const;
  bool failed() const { return failed_; }

 private:
  std::string_view d_;
  mutable bool failed_ = false;
};

// ---------------------------------------------------------------------------------------------------
// Device-independent bitmaps

// A BITMAPINFO (header and colour table) and the pixel bits; false when malformed or unsupported.
bool DecodeDib(std::string_view info, std::string_view bits, uint32_t usage, QImage& out);
// A packed DIB: info followed directly by the bits.
bool DecodePackedDib(std::string_view dib, uint32_t usage, QImage& out);
// A BITMAPINFOHEADER and bottom-up bits: 24-bit, or 32-bit when the image is not opaque.
void EncodeDib(const QImage& img, std::string& info, std::string& bits);

// ---------------------------------------------------------------------------------------------------
// The device-context state of a reader

struct MetaObject {
  enum Kind { None, Pen, Brush, Font, Other } kind = None;
  TPen pen;          // width in logical units; 0 for a cosmetic pen
  TBrush brush;
  TFont font;        // height in logical units, colour unused
};

struct MetaXform {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// Turns records, in the file's logical units and mapping, into calls of a recording canvas in picture
// pixels. Each reader keeps its own object table and calls these.
class MetaPlayer {
 public:
  explicit MetaPlayer(TMetafileCanvas& out) : out_(out) {}

  struct Dc {
    int mapMode = 1;  // MM_TEXT
    double wox = 0, woy = 0, wex = 1, wey = 1, vox = 0, voy = 0, vex = 1, vey = 1;
    MetaXform world;
    TPen pen;
    TBrush brush;
    TFont font;
    TColor textColor = clBlack;
    TColor bkColor = clWhite;
    BkMode bkMode = BkMode::Opaque;
    PolyFillMode fill = PolyFillMode::Alternate;
    unsigned align = 0;
    int rop2 = 13;
    double curX = 0, curY = 0;
    std::optional<TRect> clip;  // picture pixels
  };
  Dc dc;

  // Device pixels to picture pixels: pic = dev * k + o.
  double kx = 1, ky = 1, ox = 0, oy = 0;
  // Device pixels per millimetre, for the fixed map modes.
  double pxPerMmX = 96 / 25.4, pxPerMmY = 96 / 25.4;
  // A placeable WMF maps its window onto the picture whatever map mode it sets.
  bool lockMapping = false;

  void SetMapMode(int mode);
  void SetWindowOrg(double x, double y) { dc.wox = x; dc.woy = y; }
  void SetWindowExt(double x, double y);
  void SetViewportOrg(double x, double y) { if (!lockMapping) { dc.vox = x; dc.voy = y; } }
  void SetViewportExt(double x, double y);
  void ScaleWindowExt(int xn, int xd, int yn, int yd);
  void ScaleViewportExt(int xn, int xd, int yn, int yd);

  // Logical point to picture pixels.
  void Map(double x, double y, double& px, double& py) const;
  TPoint P(double x, double y) const;
  TRect R(double l, double t, double r, double b) const;  // in order
  double ScaleX() const;  // picture pixels per logical unit, magnitude
  double ScaleY() const;

  void SelectPen(const TPen& p) { dc.pen = p; }
  void SelectBrush(const TBrush& b) { dc.brush = b; }
  void SelectFont(const TFont& f) { dc.font = f; }

  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void Poly(MetaOp op, const std::vector<double>& xy);
  void PolyPolygon(const std::vector<double>& xy, const std::vector<int>& counts, bool closed);
  void Rect(MetaOp op, double l, double t, double r, double b);
  void RoundRect(double l, double t, double r, double b, double w, double h);
  void ArcLike(MetaOp op, double l, double t, double r, double b, double x3, double y3, double x4, double y4);
  void FillRectWith(const TBrush& br, double l, double t, double r, double b);
  void Text(double x, double y, const std::string& cp1251, int escapement);
  void Image(double l, double t, double r, double b, const QImage& img, uint32_t rop = SRCCOPY);

  void IntersectClip(double l, double t, double r, double b);
  void SetClipPicture(const std::optional<TRect>& r);  // device region mapped to picture pixels
  void SaveDc() { if (saved_.size() < 4096) saved_.push_back(dc); }
  void RestoreDc(int n);

  // Paths: between BeginPath and EndPath the drawing calls above add figures instead of drawing.
  bool InPath() const { return inPath_; }
  void BeginPath() { inPath_ = true; figs_.clear(); closed_.clear(); pathSize_ = 0; }
  void EndPath() { inPath_ = false; }
  void AbortPath() { inPath_ = false; figs_.clear(); closed_.clear(); pathSize_ = 0; }
  void CloseFigure();
  // Continues the current figure from the current position (POLYLINETO, POLYBEZIERTO).
  void PathAppend(const std::vector<double>& xy, bool bezier);
  // Draws the path (fill: clear pen; stroke: lines only) and forgets it.
  void DrawPath(bool fill, bool stroke);

  TMetafileCanvas& out() { return out_; }

 private:
  void ApplyPen();
  void ApplyBrush();
  void ApplyFont(int escapement);
  // Keeps the fonts one file can bring to the font system to a bounded number (see ApplyFont).
  void LimitFont(TFont& f);
  void ApplyClip(const std::optional<TRect>& c);
  void PageScale(double& sx, double& sy) const;

  bool NewFigure(double x, double y, bool closed = false);

  TMetafileCanvas& out_;
  std::vector<Dc> saved_;
  bool inPath_ = false;
  std::vector<std::vector<double>> figs_;  // logical x, y pairs
  std::vector<bool> closed_;
  size_t pathSize_ = 0;  // coordinates held by the path
  std::optional<TRect> applied_;
  // Face and style -> the picture heights text of the file used with them.
  std::map<std::pair<std::string, unsigned>, std::set<int>> fontsUsed_;
  size_t fontsUsedCount_ = 0;
};

// Different fonts (face, height, style) one metafile may draw text with; later new ones are mapped onto
// these (each new font costs the font system the better part of a millisecond to measure).
inline constexpr size_t kMaxFontsPerMetafile = 256;

// The order the writers put a recording in: pen, brush, font and mode changes that follow a MoveTo are
// written before it, since some readers (Inkscape) drop a segment whose pen was selected after its start.
std::vector<const TMetaRecord*> WriteOrder(const std::vector<TMetaRecord>& records);
// The face a font is written with: the Cyrillic aliases of the Windows fonts ("Arial Cyr") by the name
// readers know ("Arial"); the charset says Cyrillic anyway.
std::string FaceForFile(const std::string& face);
// The height a font is written with: a character height (negative), as GDI programs write them, so that
// readers that take the height for the em size draw it at its size.
int HeightForFile(const TFont& f);

// Pen, brush and font fields as GDI writes them.
inline constexpr uint32_t kPsGeometric = 0x10000;
inline constexpr uint32_t kPsUserStyle = 7;
inline constexpr uint32_t kStockNullBrush = 0x80000005;
int PenStyleToGdi(PenStyle s);
PenStyle PenStyleFromGdi(uint32_t s);
int BrushHatchToGdi(BrushStyle s);
// A LOGBRUSH: solid, hollow or hatched; patterns and the rest stand in as grey.
TBrush BrushFromGdi(uint32_t style, uint32_t colorRef, uint32_t hatch);
TPen StockPen(uint32_t index, bool& ok);
TBrush StockBrush(uint32_t index, bool& ok);
uint32_t Rop2ToGdi(PenMode m);
PenMode Rop2FromGdi(uint32_t r);
// Colour reference: 0x00BBGGRR; palette-relative forms keep the colour bits.
inline TColor ColorFromRef(uint32_t c) { return TColor(c & 0xFFFFFF); }
// A charset for our text's bytes: text of this program is Windows-1251.
int CharsetForFile(int charset);
TFont FontFromLogFont(int height, int escapement, int weight, bool italic, bool underline, bool strike,
                      int charset, const std::string& face);
