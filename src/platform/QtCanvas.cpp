#include "platform/QtCanvas.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Codepage.h"
#include "platform/Fonts.h"

namespace {

QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

Qt::PenStyle ToQtPenStyle(PenStyle s, int width, bool geometric) {
  if (width > 1 && !geometric) return Qt::SolidLine;
  switch (s) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle ToQtBrushStyle(BrushStyle s) {
  switch (s) {
    case BrushStyle::Solid: return Qt::SolidPattern;
    case BrushStyle::Clear: return Qt::NoBrush;
    case BrushStyle::Horizontal: return Qt::HorPattern;
    case BrushStyle::Vertical: return Qt::VerPattern;
    case BrushStyle::FDiagonal: return Qt::FDiagPattern;
    case BrushStyle::BDiagonal: return Qt::BDiagPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagCross: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

QPainter::CompositionMode ToComposition(PenMode m) {
  switch (m) {
    case PenMode::Copy: return QPainter::CompositionMode_SourceOver;
    case PenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case PenMode::Not: return QPainter::RasterOp_NotDestination;
    case PenMode::NotCopy: return QPainter::RasterOp_NotSource;
    case PenMode::MaskPen: return QPainter::RasterOp_SourceAndDestination;
    case PenMode::MergePen: return QPainter::RasterOp_SourceOrDestination;
  }
  return QPainter::CompositionMode_SourceOver;
}

// Coordinates far outside any device are pulled in, so that no size or difference overflows (a
// metafile read from a file may carry any number).
constexpr int kCoordLimit = 1 << 28;
int Lim(int v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }
void Lim(int& a, int& b, int& c, int& d) {
  a = Lim(a);
  b = Lim(b);
  c = Lim(c);
  d = Lim(d);
}

QPolygon ToPolygon(const std::vector<TPoint>& pts, size_t from, size_t n) {
  QPolygon poly(static_cast<int>(n));
  for (size_t i = 0; i < n; ++i) poly.setPoint(static_cast<int>(i), Lim(pts[from + i].x), Lim(pts[from + i].y));
  return poly;
}

void Normalise(int& l, int& t, int& r, int& b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
}

// The parametric angle (degrees) of the point where the ray from the centre through (x, y) meets the
// ellipse: GDI measures arcs by rays, Qt by the ellipse's parameter.
double RayAngle(const QRectF& e, int x, int y) {
  double cx = e.center().x(), cy = e.center().y();
  double rx = std::max(e.width() / 2, 1e-9), ry = std::max(e.height() / 2, 1e-9);
  double dx = x - cx, dy = cy - y;
  if (dx == 0 && dy == 0) return 0;
  return std::atan2(dy / ry, dx / rx) * 180.0 / std::numbers::pi;
}

}  // namespace

QtCanvas::QtCanvas(QPaintDevice* device) {
  own_ = std::make_unique<QPainter>(device);
  p_ = own_.get();
  raster_ = p_->isActive() && p_->paintEngine() && p_->paintEngine()->type() == QPaintEngine::Raster;
  p_->save();
}

QtCanvas::QtCanvas(QPainter& painter) : p_(&painter) {
  raster_ = painter.isActive() && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
  p_->save();
}

QtCanvas::~QtCanvas() {
  if (p_ && p_->isActive()) p_->restore();
  if (own_ && own_->isActive()) own_->end();
}

void QtCanvas::Prepare(Use use) {
  QPainter& p = *p_;
  p.setRenderHint(QPainter::Antialiasing, antialias_);
  p.setRenderHint(QPainter::SmoothPixmapTransform, antialias_);
  bool wantPen = use != Use::Fill && Outlined();
  if (wantPen) {
    int w = std::clamp(pen.width, 1, 1 << 16);
    QPen qp(ToQColor(pen.color));
    qp.setWidth(w);
    qp.setStyle(ToQtPenStyle(pen.style, w, pen.geometric));
    if (!pen.dashes.empty()) {
      // Qt counts dash lengths in pen widths; an odd list repeats once more, as GDI reads it.
      QList<qreal> pattern;
      for (size_t i = 0; i < pen.dashes.size() * (pen.dashes.size() % 2 ? 2 : 1); ++i)
        pattern << std::max(1, pen.dashes[i % pen.dashes.size()]) / double(w);
      qp.setDashPattern(pattern);
    }
    // GDI: cosmetic pens leave out the last pixel of a line, wide ones end round; geometric pens end and
    // join as they say.
    qp.setCapStyle(w <= 1 ? Qt::FlatCap : Qt::RoundCap);
    qp.setJoinStyle(w <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
    if (pen.geometric && w > 1) {
      qp.setCapStyle(pen.cap == TPen::CapFlat ? Qt::FlatCap : pen.cap == TPen::CapSquare ? Qt::SquareCap : Qt::RoundCap);
      qp.setJoinStyle(pen.join == TPen::JoinMiter   ? Qt::MiterJoin
                      : pen.join == TPen::JoinBevel ? Qt::BevelJoin
                                                    : Qt::RoundJoin);
    }
    p.setPen(qp);
  } else {
    p.setPen(Qt::NoPen);
  }
  if (use != Use::Pen && Filled())
    p.setBrush(QBrush(ToQColor(brush.color), ToQtBrushStyle(brush.style)));
  else
    p.setBrush(Qt::NoBrush);
  p.setBackgroundMode(bkMode == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  p.setBackground(QBrush(ToQColor(bkColor)));
  p.setCompositionMode(raster_ ? ToComposition(pen.mode) : QPainter::CompositionMode_SourceOver);
}

// The path rectangle of a shape: the outline runs through the pixels l..r-1, t..b-1; an inside-frame
// pen is pulled in by half its width; without a pen the fill ends one pixel earlier.
QRectF QtCanvas::ShapeRect(int l, int t, int r, int b) const {
  Lim(l, t, r, b);
  Normalise(l, t, r, b);
  if (!Outlined()) return QRectF(l, t, std::max(0, r - l - 1), std::max(0, b - t - 1));
  double inset = 0;
  int w = std::clamp(pen.width, 1, 1 << 16);
  if (pen.style == PenStyle::InsideFrame && w > 1) inset = (w - 1) / 2.0;
  double x0 = l + inset, y0 = t + inset;
  double x1 = r - 1 - inset, y1 = b - 1 - inset;
  if (x1 < x0) x1 = x0;
  if (y1 < y0) y1 = y0;
  if (antialias_ || w > 1) return QRectF(x0 + 0.5, y0 + 0.5, x1 - x0, y1 - y0);
  return QRectF(x0, y0, x1 - x0, y1 - y0);
}

void QtCanvas::LineTo(int x, int y) {
  if (Outlined()) {
    Prepare(Use::Pen);
    int x0 = Lim(penPos.x), y0 = Lim(penPos.y), x1 = Lim(x), y1 = Lim(y);
    if (pen.width > 1 || antialias_)
      p_->drawLine(QPointF(x0 + 0.5, y0 + 0.5), QPointF(x1 + 0.5, y1 + 0.5));
    else
      p_->drawLine(QPoint(x0, y0), QPoint(x1, y1));
  }
  penPos = {x, y};
}

void QtCanvas::Polyline(const std::vector<TPoint>& pts) {
  if (pts.size() < 2 || !Outlined()) return;
  Prepare(Use::Pen);
  if (pen.width > 1 || antialias_) {
    QPolygonF poly;
    for (const auto& pt : pts) poly << QPointF(Lim(pt.x) + 0.5, Lim(pt.y) + 0.5);
    p_->drawPolyline(poly);
  } else {
    p_->drawPolyline(ToPolygon(pts, 0, pts.size()));
  }
}

void QtCanvas::Polygon(const std::vector<TPoint>& pts) {
  if (pts.size() < 2) return;
  Prepare(Use::Both);
  p_->drawPolygon(ToPolygon(pts, 0, pts.size()),
                  polyFillMode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void QtCanvas::PolyPolygon(const std::vector<TPoint>& pts, const std::vector<int>& counts) {
  QPainterPath path;
  path.setFillRule(polyFillMode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  size_t at = 0;
  for (int n : counts) {
    if (n < 0 || static_cast<size_t>(n) > pts.size() - at) break;
    if (n >= 2) path.addPolygon(QPolygonF(ToPolygon(pts, at, static_cast<size_t>(n))));
    path.closeSubpath();
    at += static_cast<size_t>(n);
  }
  if (path.isEmpty()) return;
  Prepare(Use::Both);
  p_->drawPath(path);
}

void QtCanvas::PolyBezier(const std::vector<TPoint>& pts) {
  if (pts.size() < 4 || !Outlined()) return;
  auto pt = [&pts](size_t i) { return QPointF(Lim(pts[i].x), Lim(pts[i].y)); };
  QPainterPath path(pt(0));
  for (size_t i = 1; i + 2 < pts.size(); i += 3) path.cubicTo(pt(i), pt(i + 1), pt(i + 2));
  Prepare(Use::Pen);
  p_->drawPath(path);
}

void QtCanvas::Rectangle(int l, int t, int r, int b) {
  Lim(l, t, r, b);
  Normalise(l, t, r, b);
  if (r == l || b == t) return;
  Prepare(Use::Both);
  if (!Outlined()) {
    if (Filled() && r - l > 1 && b - t > 1) p_->drawRect(QRect(l, t, r - l - 1, b - t - 1));
    return;
  }
  p_->drawRect(ShapeRect(l, t, r, b));
}

void QtCanvas::FillRect(const TRect& rc) {
  int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
  Lim(l, t, r, b);
  Normalise(l, t, r, b);
  if (r == l || b == t || !Filled()) return;
  Prepare(Use::Fill);
  p_->setPen(Qt::NoPen);
  p_->setCompositionMode(QPainter::CompositionMode_SourceOver);  // FillRect copies whatever the pen mode
  p_->drawRect(QRect(l, t, r - l, b - t));
}

void QtCanvas::RoundRect(int l, int t, int r, int b, int w, int h) {
  Lim(l, t, r, b);
  w = Lim(w);
  h = Lim(h);
  Normalise(l, t, r, b);
  if (r == l || b == t) return;
  Prepare(Use::Both);
  QRectF rc = ShapeRect(l, t, r, b);
  double rx = std::min(std::abs(w) / 2.0, rc.width() / 2), ry = std::min(std::abs(h) / 2.0, rc.height() / 2);
  p_->drawRoundedRect(rc, rx, ry, Qt::AbsoluteSize);
}

void QtCanvas::Ellipse(int l, int t, int r, int b) {
  Lim(l, t, r, b);
  Normalise(l, t, r, b);
  if (r == l || b == t) return;
  Prepare(Use::Both);
  p_->drawEllipse(ShapeRect(l, t, r, b));
}

// kind 0 arc, 1 pie, 2 chord; counter-clockwise from the first ray to the second.
void QtCanvas::ArcShape(int kind, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  Lim(l, t, r, b);
  Lim(x3, y3, x4, y4);
  Normalise(l, t, r, b);
  if (r == l || b == t) return;
  QRectF rc = ShapeRect(l, t, r, b);
  double a0 = RayAngle(rc, x3, y3), a1 = RayAngle(rc, x4, y4);
  double span = a1 - a0;
  if (span <= 0) span += 360;
  int qa = static_cast<int>(std::lround(a0 * 16)), qs = static_cast<int>(std::lround(span * 16));
  if (kind == 0) {
    if (!Outlined()) return;
    Prepare(Use::Pen);
    p_->drawArc(rc, qa, qs);
  } else {
    Prepare(Use::Both);
    if (kind == 1)
      p_->drawPie(rc, qa, qs);
    else
      p_->drawChord(rc, qa, qs);
  }
}

void QtCanvas::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) { ArcShape(0, l, t, r, b, x3, y3, x4, y4); }
void QtCanvas::Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) { ArcShape(1, l, t, r, b, x3, y3, x4, y4); }
void QtCanvas::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) { ArcShape(2, l, t, r, b, x3, y3, x4, y4); }

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  if (text.empty()) return;
  QPainter& p = *p_;
  TTextMetrics tm = FontMetrics(font);
  int w = FontTextWidth(font, text);
  int dx = 0;
  switch (textAlign & 6u) {
    case TA_CENTER: dx = -w / 2; break;
    case TA_RIGHT: dx = -w; break;
    default: break;
  }
  int baseline = tm.ascent;  // TA_TOP
  if ((textAlign & TA_BASELINE) == TA_BASELINE)
    baseline = 0;
  else if (textAlign & TA_BOTTOM)
    baseline = -tm.descent;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, antialias_);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The cell is filled below; Qt's own opaque text would paint a stale background over it.
  p.setBackgroundMode(Qt::TransparentMode);
  p.translate(Lim(x), Lim(y));
  if (font.escapement != 0) p.rotate(-font.escapement / 10.0);
  if (bkMode == BkMode::Opaque)
    p.fillRect(QRect(dx, baseline - tm.ascent, w, tm.height), ToQColor(bkColor));
  p.setFont(ToQFont(font));
  p.setPen(ToQColor(font.color));
  p.drawText(QPoint(dx, baseline), FromCp1251(text));
  p.restore();
}

void QtCanvas::StretchDrawImage(const TRect& rc, const QImage& img) {
  DrawImageAs(rc, img, QPainter::CompositionMode_SourceOver);
}

void QtCanvas::BlitImage(const TRect& rc, const QImage& img, uint32_t rop) {
  if (!raster_ || !KnownRasterOp(rop)) {
    Canvas::BlitImage(rc, img, rop);
    return;
  }
  using CM = QPainter::CompositionMode;
  auto fill = [&](QColor c, CM mode) {
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(c);
    DrawImageAs(rc, one, mode);
  };
  // Source pixels combined with the pattern first, for the operations that use both.
  auto withPattern = [&](bool invertSource) {
    QImage s = img.convertToFormat(QImage::Format_RGB32);
    const uint32_t P = ToQColor(brush.color).rgb() & 0xFFFFFFu;
    for (int y = 0; y < s.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(s.scanLine(y));
      for (int x = 0; x < s.width(); ++x)
        row[x] = 0xFF000000u | (invertSource ? (P | ~row[x]) : (P & row[x]));
    }
    return s;
  };
  const QColor pattern = ToQColor(brush.color);
  switch (rop) {
    case SRCCOPY: DrawImageAs(rc, img, CM::CompositionMode_SourceOver); break;
    case SRCPAINT: DrawImageAs(rc, img, CM::RasterOp_SourceOrDestination); break;
    case SRCAND: DrawImageAs(rc, img, CM::RasterOp_SourceAndDestination); break;
    case SRCINVERT: DrawImageAs(rc, img, CM::RasterOp_SourceXorDestination); break;
    case SRCERASE: DrawImageAs(rc, img, CM::RasterOp_SourceAndNotDestination); break;
    case NOTSRCCOPY: DrawImageAs(rc, img, CM::RasterOp_NotSource); break;
    case NOTSRCERASE: DrawImageAs(rc, img, CM::RasterOp_NotSourceAndNotDestination); break;
    case MERGEPAINT: DrawImageAs(rc, img, CM::RasterOp_NotSourceOrDestination); break;
    case MERGECOPY: DrawImageAs(rc, withPattern(false), CM::CompositionMode_SourceOver); break;
    case PATPAINT: DrawImageAs(rc, withPattern(true), CM::RasterOp_SourceOrDestination); break;
    case PATCOPY: fill(pattern, CM::CompositionMode_SourceOver); break;
    case PATINVERT: fill(pattern, CM::RasterOp_SourceXorDestination); break;
    case DSTINVERT: fill(Qt::black, CM::RasterOp_NotDestination); break;
    case BLACKNESS: fill(Qt::black, CM::CompositionMode_SourceOver); break;
    case WHITENESS: fill(Qt::white, CM::CompositionMode_SourceOver); break;
    default: break;
  }
}

void QtCanvas::DrawImageAs(const TRect& rc, const QImage& img, QPainter::CompositionMode mode) {
  TRect r = rc;
  Lim(r.left, r.top, r.right, r.bottom);
  if (img.isNull() || r.Width() == 0 || r.Height() == 0) return;
  QPainter& p = *p_;
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, antialias_);
  p.setCompositionMode(mode);
  // A mirrored rectangle mirrors the image, as StretchBlt does.
  QTransform tr;
  tr.translate(r.left, r.top);
  tr.scale(r.Width() < 0 ? -1 : 1, r.Height() < 0 ? -1 : 1);
  p.setTransform(tr, true);
  p.drawImage(QRect(0, 0, std::abs(r.Width()), std::abs(r.Height())), img);
  p.restore();
}

void QtCanvas::SetClipRect(const TRect& r) {
  TRect c = r;
  Lim(c.left, c.top, c.right, c.bottom);
  Normalise(c.left, c.top, c.right, c.bottom);
  if (clip_) {
    c.left = std::max(c.left, clip_->left);
    c.top = std::max(c.top, clip_->top);
    c.right = std::min(c.right, clip_->right);
    c.bottom = std::min(c.bottom, clip_->bottom);
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
  }
  clip_ = c;
  p_->setClipRect(QRect(c.left, c.top, c.Width(), c.Height()), Qt::ReplaceClip);
}

void QtCanvas::ResetClip() {
  clip_.reset();
  p_->setClipping(false);
}

bool QtCanvas::GetClipRect(TRect& r) const {
  if (!clip_) return false;
  r = *clip_;
  return true;
}
