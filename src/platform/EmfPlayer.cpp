// The device context a reader plays records on: mapping, current objects and modes, paths and clipping.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/EmfFormat.h"
#include "platform/Numbers.h"

// ---------------------------------------------------------------------------------------------------
// MetaPlayer

void MetaPlayer::SetMapMode(int mode) {
  if (lockMapping || mode < 1 || mode > 8) return;
  dc.mapMode = mode;
}

void MetaPlayer::SetWindowExt(double x, double y) {
  if (x == 0 || y == 0) return;
  dc.wex = x;
  dc.wey = y;
}

void MetaPlayer::SetViewportExt(double x, double y) {
  if (lockMapping || x == 0 || y == 0) return;
  dc.vex = x;
  dc.vey = y;
}

void MetaPlayer::ScaleWindowExt(int xn, int xd, int yn, int yd) {
  if (xd == 0 || yd == 0) return;
  SetWindowExt(dc.wex * xn / xd, dc.wey * yn / yd);
}

void MetaPlayer::ScaleViewportExt(int xn, int xd, int yn, int yd) {
  if (xd == 0 || yd == 0) return;
  SetViewportExt(dc.vex * xn / xd, dc.vey * yn / yd);
}

void MetaPlayer::PageScale(double& sx, double& sy) const {
  switch (lockMapping ? 8 : dc.mapMode) {
    case 2: sx = 0.1 * pxPerMmX; sy = -0.1 * pxPerMmY; break;
    case 3: sx = 0.01 * pxPerMmX; sy = -0.01 * pxPerMmY; break;
    case 4: sx = 0.254 * pxPerMmX; sy = -0.254 * pxPerMmY; break;
    case 5: sx = 0.0254 * pxPerMmX; sy = -0.0254 * pxPerMmY; break;
    case 6: sx = 25.4 / 1440 * pxPerMmX; sy = -25.4 / 1440 * pxPerMmY; break;
    case 7: {
      sx = dc.vex / dc.wex;
      sy = dc.vey / dc.wey;
      double m = std::min(std::abs(sx), std::abs(sy));
      sx = sx < 0 ? -m : m;
      sy = sy < 0 ? -m : m;
      break;
    }
    case 8: sx = dc.vex / dc.wex; sy = dc.vey / dc.wey; break;
    default: sx = 1; sy = 1; break;
  }
}

void MetaPlayer::Map(double x, double y, double& px, double& py) const {
  const MetaXform& w = dc.world;
  double X = w.m11 * x + w.m21 * y + w.dx;
  double Y = w.m12 * x + w.m22 * y + w.dy;
  double sx, sy;
  PageScale(sx, sy);
  double dx = (X - dc.wox) * sx + dc.vox;
  double dy = (Y - dc.woy) * sy + dc.voy;
  px = dx * kx + ox;
  py = dy * ky + oy;
}

namespace {
int Clamp(double v) {
  if (!(v == v)) return 0;  // NaN
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return RoundHalfEven(v);
}
}  // namespace

TPoint MetaPlayer::P(double x, double y) const {
  double px, py;
  Map(x, y, px, py);
  return {Clamp(px), Clamp(py)};
}

TRect MetaPlayer::R(double l, double t, double r, double b) const {
  TPoint a = P(l, t), c = P(r, b);
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

double MetaPlayer::ScaleX() const {
  double sx, sy;
  PageScale(sx, sy);
  return std::hypot(dc.world.m11, dc.world.m12) * std::abs(sx * kx);
}

double MetaPlayer::ScaleY() const {
  double sx, sy;
  PageScale(sx, sy);
  return std::hypot(dc.world.m21, dc.world.m22) * std::abs(sy * ky);
}

void MetaPlayer::ApplyPen() {
  TPen p = dc.pen;
  if (p.width > 0) {
    double w = p.width * ScaleX();
    p.width = w > 1e6 ? 1000000 : std::max(1, RoundHalfEven(w));
  }
  for (int& d : p.dashes) {
    double v = d * ScaleX();
    d = v > 1e6 ? 1000000 : std::max(1, RoundHalfEven(v));
  }
  p.mode = Rop2FromGdi(uint32_t(dc.rop2));
  out_.pen = p;
  out_.bkMode = dc.bkMode;
  out_.bkColor = dc.bkColor;
}

void MetaPlayer::ApplyBrush() {
  out_.brush = dc.brush;
  out_.polyFillMode = dc.fill;
  out_.bkMode = dc.bkMode;
  out_.bkColor = dc.bkColor;
}

void MetaPlayer::ApplyFont(int escapement) {
  TFont f = dc.font;
  double h = f.height == 0 ? 16.0 : f.height * ScaleY();
  if (h > 1e5) h = 1e5;
  if (h < -1e5) h = -1e5;
  int ih = RoundHalfEven(h);
  if (ih == 0) ih = h < 0 ? -1 : 1;
  f.height = ih;
  f.color = dc.textColor;
  f.escapement = escapement;
  LimitFont(f);
  out_.font = f;
  out_.bkMode = dc.bkMode;
  out_.bkColor = dc.bkColor;
  out_.textAlign = dc.align & (TA_CENTER | TA_BASELINE);
}

void MetaPlayer::LimitFont(TFont& f) {
  // A hostile file could name a new face or size (directly or through its mapping) for every text record.
  auto key = std::make_pair(f.name, f.style);
  auto it = fontsUsed_.find(key);
  if (it != fontsUsed_.end() && it->second.count(f.height)) return;
  if (fontsUsedCount_ < kMaxFontsPerMetafile) {
    fontsUsed_[key].insert(f.height);
    ++fontsUsedCount_;
    return;
  }
  if (it == fontsUsed_.end()) it = fontsUsed_.begin();  // never empty here: the limit was reached
  f.name = it->first.first;
  f.style = it->first.second;
  // The nearest height used with that face and style.
  const std::set<int>& hs = it->second;
  auto above = hs.lower_bound(f.height);
  if (above == hs.end()) f.height = *std::prev(above);
  else if (above == hs.begin()) f.height = *above;
  else f.height = int64_t(*above) - f.height < int64_t(f.height) - *std::prev(above) ? *above : *std::prev(above);
}

void MetaPlayer::MoveTo(double x, double y) {
  dc.curX = x;
  dc.curY = y;
  if (inPath_) {
    NewFigure(x, y);
    return;
  }
  TPoint p = P(x, y);
  out_.MoveTo(p.x, p.y);
}

void MetaPlayer::LineTo(double x, double y) {
  if (inPath_) {
    PathAppend({x, y}, false);
    return;
  }
  ApplyPen();
  TPoint a = P(dc.curX, dc.curY);
  if (!(out_.penPos == a)) out_.MoveTo(a.x, a.y);
  TPoint p = P(x, y);
  out_.LineTo(p.x, p.y);
  dc.curX = x;
  dc.curY = y;
}

namespace {

constexpr size_t kMaxPathPoints = 1 << 22;

void FlattenBezier(const double* p, std::vector<double>& out) {  // p: 4 points
  for (int s = 1; s <= 16; ++s) {
    double t = s / 16.0, u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    out.push_back(a * p[0] + b * p[2] + c * p[4] + d * p[6]);
    out.push_back(a * p[1] + b * p[3] + c * p[5] + d * p[7]);
  }
}

}  // namespace

bool MetaPlayer::NewFigure(double x, double y, bool closed) {
  if (pathSize_ + 2 > kMaxPathPoints) return false;
  pathSize_ += 2;
  figs_.push_back({x, y});
  closed_.push_back(closed);
  return true;
}

void MetaPlayer::CloseFigure() {
  if (!closed_.empty()) {
    closed_.back() = true;
    // The next segment starts a new figure at the closed one's start.
    dc.curX = figs_.back()[0];
    dc.curY = figs_.back()[1];
  }
}

void MetaPlayer::PathAppend(const std::vector<double>& xy, bool bezier) {
  if (xy.size() < 2) return;
  if ((figs_.empty() || closed_.back()) && !NewFigure(dc.curX, dc.curY)) return;
  std::vector<double>& f = figs_.back();
  // Curves grow by 16 points for 3: the whole path is kept to a bounded size.
  size_t grow = bezier ? xy.size() / 6 * 32 : xy.size();
  if (pathSize_ + grow > kMaxPathPoints) return;
  pathSize_ += grow;
  if (bezier) {
    for (size_t i = 0; i + 5 < xy.size(); i += 6) {
      double p[8] = {f[f.size() - 2], f[f.size() - 1], xy[i], xy[i + 1], xy[i + 2], xy[i + 3], xy[i + 4], xy[i + 5]};
      FlattenBezier(p, f);
    }
  } else {
    f.insert(f.end(), xy.begin(), xy.end());
  }
  dc.curX = f[f.size() - 2];
  dc.curY = f[f.size() - 1];
}

void MetaPlayer::DrawPath(bool fill, bool stroke) {
  std::vector<TPoint> pts;
  std::vector<int> counts;
  for (size_t i = 0; i < figs_.size(); ++i) {
    const std::vector<double>& f = figs_[i];
    if (f.size() < 4) continue;
    std::vector<TPoint> one;
    for (size_t k = 0; k + 1 < f.size(); k += 2) one.push_back(P(f[k], f[k + 1]));
    if (stroke && !fill) {
      if (closed_[i]) one.push_back(one.front());
      ApplyPen();
      out_.Polyline(one);
      continue;
    }
    counts.push_back(int(one.size()));
    pts.insert(pts.end(), one.begin(), one.end());
  }
  if (fill && !counts.empty()) {
    ApplyPen();
    ApplyBrush();
    if (!stroke) out_.pen.style = PenStyle::Clear;
    out_.PolyPolygon(pts, counts);
  }
  figs_.clear();
  closed_.clear();
  pathSize_ = 0;
  inPath_ = false;
}

void MetaPlayer::Poly(MetaOp op, const std::vector<double>& xy) {
  if (inPath_) {
    if (xy.size() < 2) return;
    if (!NewFigure(xy[0], xy[1])) return;
    dc.curX = xy[0];
    dc.curY = xy[1];
    PathAppend(std::vector<double>(xy.begin() + 2, xy.end()), op == MetaOp::PolyBezier);
    if (op == MetaOp::Polygon) closed_.back() = true;
    return;
  }
  std::vector<TPoint> pts;
  pts.reserve(xy.size() / 2);
  for (size_t i = 0; i + 1 < xy.size(); i += 2) pts.push_back(P(xy[i], xy[i + 1]));
  if (pts.empty()) return;
  ApplyPen();
  if (op == MetaOp::Polygon) {
    ApplyBrush();
    out_.Polygon(pts);
  } else if (op == MetaOp::PolyBezier) {
    out_.PolyBezier(pts);
  } else {
    out_.Polyline(pts);
  }
}

void MetaPlayer::PolyPolygon(const std::vector<double>& xy, const std::vector<int>& counts, bool closed) {
  if (inPath_) {
    size_t at = 0;
    for (int n : counts) {
      if (n <= 0 || at + size_t(n) * 2 > xy.size()) break;
      Poly(closed ? MetaOp::Polygon : MetaOp::Polyline,
           std::vector<double>(xy.begin() + std::ptrdiff_t(at), xy.begin() + std::ptrdiff_t(at + size_t(n) * 2)));
      at += size_t(n) * 2;
    }
    return;
  }
  std::vector<TPoint> pts;
  pts.reserve(xy.size() / 2);
  for (size_t i = 0; i + 1 < xy.size(); i += 2) pts.push_back(P(xy[i], xy[i + 1]));
  ApplyPen();
  if (closed) {
    ApplyBrush();
    out_.PolyPolygon(pts, counts);
    return;
  }
  size_t at = 0;
  for (int n : counts) {
    if (n <= 0 || at + size_t(n) > pts.size()) break;
    out_.Polyline(std::vector<TPoint>(pts.begin() + std::ptrdiff_t(at), pts.begin() + std::ptrdiff_t(at + n)));
    at += size_t(n);
  }
}

void MetaPlayer::Rect(MetaOp op, double l, double t, double r, double b) {
  if (inPath_) {
    std::vector<double> xy;
    if (op == MetaOp::Ellipse) {
      double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
      for (int i = 0; i < 64; ++i) {
        double a = i * 3.14159265358979323846 / 32;
        xy.push_back(cx + rx * std::cos(a));
        xy.push_back(cy - ry * std::sin(a));
      }
    } else {
      xy = {l, t, r, t, r, b, l, b};
    }
    Poly(MetaOp::Polygon, xy);
    return;
  }
  TRect q = R(l, t, r, b);
  ApplyPen();
  ApplyBrush();
  if (op == MetaOp::Ellipse) out_.Ellipse(q.left, q.top, q.right, q.bottom);
  else out_.Rectangle(q.left, q.top, q.right, q.bottom);
}

void MetaPlayer::RoundRect(double l, double t, double r, double b, double w, double h) {
  TRect q = R(l, t, r, b);
  ApplyPen();
  ApplyBrush();
  out_.RoundRect(q.left, q.top, q.right, q.bottom, Clamp(std::abs(w * ScaleX())), Clamp(std::abs(h * ScaleY())));
}

void MetaPlayer::ArcLike(MetaOp op, double l, double t, double r, double b, double x3, double y3, double x4,
                         double y4) {
  if (inPath_) return;  // arcs in paths are not kept
  TPoint a = P(l, t), c = P(r, b);
  TRect q = R(l, t, r, b);
  TPoint s = P(x3, y3), e = P(x4, y4);
  // A mapping that mirrors one axis turns the counter-clockwise sweep around.
  if ((a.x > c.x) != (a.y > c.y)) std::swap(s, e);
  ApplyPen();
  if (op == MetaOp::Arc) {
    out_.Arc(q.left, q.top, q.right, q.bottom, s.x, s.y, e.x, e.y);
    return;
  }
  ApplyBrush();
  if (op == MetaOp::Pie) out_.Pie(q.left, q.top, q.right, q.bottom, s.x, s.y, e.x, e.y);
  else out_.Chord(q.left, q.top, q.right, q.bottom, s.x, s.y, e.x, e.y);
}

void MetaPlayer::FillRectWith(const TBrush& br, double l, double t, double r, double b) {
  TRect q = R(l, t, r, b);
  out_.brush = br;
  out_.FillRect(q);
}

void MetaPlayer::Text(double x, double y, const std::string& text, int escapement) {
  if (text.empty()) return;
  bool updateCp = dc.align & 1;
  if (updateCp) {
    x = dc.curX;
    y = dc.curY;
  }
  // A rotating world transform turns the text with it (escapement counts counter-clockwise on screen).
  const MetaXform& w = dc.world;
  if (w.m12 != 0 || w.m11 < 0) {
    double turn = -std::atan2(w.m12, w.m11) * 1800 / 3.14159265358979323846;
    escapement = int(std::lround(escapement + turn)) % 3600;
  }
  ApplyFont(escapement);
  TPoint p = P(x, y);
  out_.TextOut(p.x, p.y, text);
  if (updateCp) {
    double s = ScaleX();
    if (s > 0) dc.curX += out_.TextWidth(text) / s;
  }
}

void MetaPlayer::Image(double l, double t, double r, double b, const QImage& img, uint32_t rop) {
  TPoint a = P(l, t), c = P(r, b);
  bool mx = a.x > c.x, my = a.y > c.y;
  TRect q{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  if (q.IsEmpty()) return;
  if (rop == SRCCOPY) {
    out_.StretchDrawImage(q, (mx || my) ? img.mirrored(mx, my) : img);
    return;
  }
  ApplyBrush();  // the pattern of the operations that use one
  out_.BlitImage(q, (mx || my) ? img.mirrored(mx, my) : img, rop);
}

void MetaPlayer::ApplyClip(const std::optional<TRect>& c) {
  if (c == applied_) return;
  if (c && applied_ && c->left >= applied_->left && c->top >= applied_->top && c->right <= applied_->right &&
      c->bottom <= applied_->bottom) {
    out_.SetClipRect(*c);
  } else {
    out_.ResetClip();
    if (c) out_.SetClipRect(*c);
  }
  applied_ = c;
}

void MetaPlayer::IntersectClip(double l, double t, double r, double b) {
  TRect q = R(l, t, r, b);
  if (dc.clip) {
    const TRect& o = *dc.clip;
    q = {std::max(q.left, o.left), std::max(q.top, o.top), std::min(q.right, o.right), std::min(q.bottom, o.bottom)};
    if (q.IsEmpty()) q = {o.left, o.top, o.left, o.top};
  }
  dc.clip = q;
  ApplyClip(dc.clip);
}

void MetaPlayer::SetClipPicture(const std::optional<TRect>& r) {
  dc.clip = r;
  ApplyClip(dc.clip);
}

void MetaPlayer::RestoreDc(int n) {
  size_t keep;
  if (n < 0) {
    size_t back = size_t(-int64_t(n));
    if (back > saved_.size()) return;
    keep = saved_.size() - back;
  } else {
    if (n == 0 || size_t(n) > saved_.size()) return;
    keep = size_t(n) - 1;
  }
  dc = saved_[keep];
  saved_.resize(keep);
  ApplyClip(dc.clip);
}
