#pragma once
// The Canvas on a QPainter: a QImage, a widget (inside its paintEvent), a QPrinter, or a painter the
// caller already has. Follows the pixel conventions written in Canvas.h; drawing is aliased by default,
// as GDI's is (SetAntialiasing(true) for smoother previews). Pen modes other than Copy need a raster
// paint engine (a QImage, a widget's backing store); on vector devices (PDF, printer) they draw as Copy.
#include <QPainter>
#include <memory>
#include <optional>

#include "platform/Canvas.h"

class QPaintDevice;

class QtCanvas : public Canvas {
 public:
  // Opens a painter on the device for the canvas's lifetime.
  explicit QtCanvas(QPaintDevice* device);
  // Draws through a painter that stays the caller's (its state is saved and restored).
  explicit QtCanvas(QPainter& painter);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  QPainter& Painter() { return *p_; }
  bool IsActive() const { return p_ && p_->isActive(); }
  void SetAntialiasing(bool on) { antialias_ = on; }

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
  // On a raster target the operation combines with the target's pixels as GDI's does.
  void BlitImage(const TRect& r, const QImage& img, uint32_t rop) override;
  void SetClipRect(const TRect& r) override;
  void ResetClip() override;
  bool GetClipRect(TRect& r) const override;

 private:
  enum class Use { Pen, Fill, Both };
  void Prepare(Use use);
  bool Outlined() const { return pen.style != PenStyle::Clear; }
  bool Filled() const { return brush.style != BrushStyle::Clear; }
  QRectF ShapeRect(int l, int t, int r, int b) const;
  void ArcShape(int kind, int l, int t, int r, int b, int x3, int y3, int x4, int y4);
  void DrawImageAs(const TRect& r, const QImage& img, QPainter::CompositionMode mode);

  std::unique_ptr<QPainter> own_;
  QPainter* p_ = nullptr;
  bool raster_ = false;
  bool antialias_ = false;
  std::optional<TRect> clip_;
};
