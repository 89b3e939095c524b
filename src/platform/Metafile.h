#pragma once
// A recorded vector picture: what a Windows metafile is to the drawing code of the program.
//
// A TMetafile holds a list of canvas calls in its own pixel units and a size (Width x Height pixels; one
// pixel is 1/96 inch for the millimetre sizes). Draw into it through a TMetafileCanvas, replay it onto any
// Canvas unscaled at an origin or stretched into a rectangle, optionally limited to a clip rectangle.
// It writes EMF and (placeable) WMF files and reads EMF, WMF and placeable WMF files: the reader turns the
// file's records into the same canvas calls, with the file's mapping applied, so a loaded picture plays
// like a recorded one. Unknown records are skipped; a malformed file is refused (false), never read out
// of range.
//
// Playback follows GDI: drawing is not clipped to the destination unless a clip is given; the target's
// pen, brush, font, colours, text alignment and pen position are restored afterwards, and a clip the
// picture set is removed again. Pen widths and font heights scale with the picture.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"

enum class MetaOp : uint8_t {
  SetPen,        // index into Pens()
  SetBrush,      // index into Brushes()
  SetFont,       // index into Fonts()
  SetBkMode,     // v[0]: BkMode
  SetBkColor,    // v[0]: TColor
  SetTextAlign,  // v[0]: TA_* flags
  MoveTo,        // v[0], v[1]
  LineTo,        // v[0], v[1]
  Polyline,      // pts
  Polygon,       // pts
  PolyPolygon,   // pts, counts
  PolyBezier,    // pts
  Rectangle,     // v[0..3]: l, t, r, b
  FillRect,      // v[0..3]
  RoundRect,     // v[0..3], v[4], v[5]: corner ellipse w, h
  Ellipse,       // v[0..3]
  Arc,           // v[0..3], v[4..7]: the two ray points
  Pie,           // as Arc
  Chord,         // as Arc
  TextOut,       // v[0], v[1], text (cp1251)
  Image,         // v[0..3]: destination rectangle; index into Images(); v[4]: raster operation, 0 for SRCCOPY
  SetClipRect,   // v[0..3]
  ResetClip,
  SetPolyFillMode,  // v[0]: PolyFillMode
};

struct TMetaRecord {
  MetaOp op = MetaOp::MoveTo;
  int32_t v[8] = {};
  int index = -1;
  std::vector<TPoint> pts;
  std::vector<int> counts;
  std::string text;
};

class TMetafile {
 public:
  TMetafile() = default;
  TMetafile(int width, int height) : width_(width), height_(height) {}

  // Size in pixels. A picture recorded without a size takes the extent of its drawing when the
  // canvas closes.
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int w) { width_ = w; mmWidth_ = 0; }
  void SetHeight(int h) { height_ = h; mmHeight_ = 0; }
  void SetSize(int w, int h) { SetWidth(w); SetHeight(h); }
  // Physical size in 0.01 mm: 96 pixels an inch unless set. Setting it keeps the drawing and its pixel
  // size and only changes what the files declare (SetMMWidth(10 * Width()): one pixel is 0.1 mm). A file
  // read back is sized by its physical size at 96 pixels an inch, the drawing scaled to match.
  int MMWidth() const;
  int MMHeight() const;
  void SetMMWidth(int mm) { mmWidth_ = std::max(0, mm); }
  void SetMMHeight(int mm) { mmHeight_ = std::max(0, mm); }

  // Which format SaveToBytes/SaveToFile write: EMF when set (the default), else placeable WMF.
  // Loading sets it from the file read.
  bool Enhanced() const { return enhanced_; }
  void SetEnhanced(bool e) { enhanced_ = e; }

  bool IsEmpty() const { return records_.empty(); }
  size_t RecordCount() const { return records_.size(); }
  // Drops the drawing and the size.
  void Clear();
  // The area the drawing covers (outlines included, roughly), empty when nothing is drawn.
  TRect Bounds() const;

  // Replays the picture stretched into dest (a mirrored dest mirrors the picture).
  void Play(Canvas& c, const TRect& dest) const;
  // Replays it at its own size with its top-left corner at (x, y).
  void Play(Canvas& c, int x, int y) const;
  // Stretched into dest, or at its own size at (x, y), and limited to clip (target coordinates).
  void Play(Canvas& c, const TRect& dest, const TRect& clip) const;
  void Play(Canvas& c, int x, int y, const TRect& clip) const;

  // EMF (enhanced), WMF or placeable WMF, told apart by content. False, and the picture left empty, when
  // the bytes are not a metafile or are malformed.
  bool LoadFromBytes(std::string_view bytes);
  bool LoadFromFile(const std::filesystem::path& path);
  // After a refused load: which check refused it (for logs and tests; no message is shown). Empty after
  // a load that succeeded.
  const std::string& LoadError() const { return loadError_; }

  std::string SaveToEmf() const;
  std::string SaveToWmf() const;  // placeable WMF
  std::string SaveToBytes() const { return enhanced_ ? SaveToEmf() : SaveToWmf(); }
  bool SaveToEmfFile(const std::filesystem::path& path) const;
  bool SaveToWmfFile(const std::filesystem::path& path) const;
  // By Enhanced(), as SaveToBytes.
  bool SaveToFile(const std::filesystem::path& path) const;

  // The recording, for writers and tests.
  const std::vector<TMetaRecord>& Records() const { return records_; }
  const std::vector<TPen>& Pens() const { return pens_; }
  const std::vector<TBrush>& Brushes() const { return brushes_; }
  const std::vector<TFont>& Fonts() const { return fonts_; }
  const std::vector<QImage>& Images() const { return images_; }

 private:
  friend class TMetafileCanvas;
  void PlayMapped(Canvas& c, double sx, double sy, double ox, double oy, const TRect* clip) const;

  int width_ = 0;
  int height_ = 0;
  int mmWidth_ = 0;   // 0: from the pixel size
  int mmHeight_ = 0;
  bool enhanced_ = true;
  std::vector<TMetaRecord> records_;
  std::vector<TPen> pens_;
  std::vector<TBrush> brushes_;
  std::vector<TFont> fonts_;
  std::vector<QImage> images_;
  TRect bounds_;  // kept up to date by the recording canvas
  std::string loadError_;
};

// A canvas that records into a metafile. Opening one starts a fresh drawing in the metafile (its size is
// kept), as a Windows metafile canvas does; every call is recorded at once. Pen, brush, font and modes are
// recorded only when a drawing call uses them and they changed. Text metrics are the screen font's
// (platform/Fonts.h).
class TMetafileCanvas : public Canvas {
 public:
  explicit TMetafileCanvas(TMetafile& mf);
  ~TMetafileCanvas() override;
  TMetafileCanvas(const TMetafileCanvas&) = delete;
  TMetafileCanvas& operator=(const TMetafileCanvas&) = delete;

  void LineTo(int x, int y) override;
  void Polyline(const std::vector<TPoint>& pts) override;
  void Polygon(const std::vector<TPoint>& pts) override;
  void PolyPolygon(const std::vector<TPoint>& pts, const std::vector<int>& counts) override;
  void PolyBezier(const std::vector<TPoint>& pts) override;
  void Rectangle(int l, int t, int r, int b) override;
  void FillRect(const TRect& r) override;
  void RoundRect(int l, int t, int r, int b, int w, int h) override;
  void Ellipse(int l, int t, int r, int b) override;
  void Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
  void Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
  void Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, const std::string& text) override;
  void StretchDrawImage(const TRect& r, const QImage& img) override;
  void BlitImage(const TRect& r, const QImage& img, uint32_t rop) override;
  void SetClipRect(const TRect& r) override;
  void ResetClip() override;
  bool GetClipRect(TRect& r) const override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  TTextMetrics TextMetrics() override;

  // Ends the recording early (the destructor does it otherwise): sizes an unsized metafile by its drawing.
  void Close();

 protected:
  friend class TMetafile;
  void DoMoveTo(int x, int y) override;

 private:
  enum Need : unsigned { kPen = 1, kBrush = 2, kFont = 4, kBk = 8, kFill = 16 };
  void Sync(unsigned need);
  TMetaRecord& Add(MetaOp op);
  void AddShape(MetaOp op, unsigned need, std::initializer_list<int> v);
  void Extend(int l, int t, int r, int b, bool outline);
  void ExtendPoints(const std::vector<TPoint>& pts, bool outline);

  TMetafile* mf_;
  bool penSet_ = false, brushSet_ = false, fontSet_ = false, bkModeSet_ = false, bkColorSet_ = false,
       alignSet_ = false;
  TPen lastPen_;
  TBrush lastBrush_;
  TFont lastFont_;
  BkMode lastBkMode_ = BkMode::Opaque;
  TColor lastBkColor_ = clWhite;
  unsigned lastAlign_ = 0;
  PolyFillMode lastFill_ = PolyFillMode::Alternate;  // what a picture starts with
  bool clipped_ = false;
  TRect clip_;
};
