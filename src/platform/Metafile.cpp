#include "platform/Metafile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/EmfFormat.h"
#include "platform/Numbers.h"

// ---------------------------------------------------------------------------------------------------
// TMetafile

int TMetafile::MMWidth() const { return mmWidth_ ? mmWidth_ : RoundHalfEven(width_ * 2540.0 / 96.0); }
int TMetafile::MMHeight() const { return mmHeight_ ? mmHeight_ : RoundHalfEven(height_ * 2540.0 / 96.0); }

void TMetafile::Clear() {
  width_ = height_ = 0;
  mmWidth_ = mmHeight_ = 0;
  records_.clear();
  pens_.clear();
  brushes_.clear();
  fonts_.clear();
  images_.clear();
  bounds_ = TRect{};
}

TRect TMetafile::Bounds() const { return bounds_; }

bool TMetafile::LoadFromBytes(std::string_view bytes) {
  TMetafile loaded;
  bool ok = false;
  std::string why = "not an EMF or WMF file";
  switch (DetectMetafileFormat(bytes)) {
    case MetafileFormat::Emf: ok = ReadEmf(bytes, loaded, &why); loaded.enhanced_ = true; break;
    case MetafileFormat::Wmf: ok = ReadWmf(bytes, loaded, &why); loaded.enhanced_ = false; break;
    case MetafileFormat::None: break;
  }
  if (!ok) {
    Clear();
    loadError_ = why;
    return false;
  }
  *this = std::move(loaded);
  loadError_.clear();
  return true;
}

bool TMetafile::LoadFromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Clear();
    loadError_ = "cannot open the file";
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Clear();
    loadError_ = "cannot read the file";
    return false;
  }
  return LoadFromBytes(bytes);
}

std::string TMetafile::SaveToEmf() const { return WriteEmf(*this); }
std::string TMetafile::SaveToWmf() const { return WriteWmf(*this); }

namespace {

// Through a temporary file: a failed write leaves an existing file as it was.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) { return AtomicWriteFile(path, bytes); }

}  // namespace

bool TMetafile::SaveToEmfFile(const std::filesystem::path& path) const { return WriteWhole(path, SaveToEmf()); }
bool TMetafile::SaveToWmfFile(const std::filesystem::path& path) const { return WriteWhole(path, SaveToWmf()); }
bool TMetafile::SaveToFile(const std::filesystem::path& path) const { return WriteWhole(path, SaveToBytes()); }

// ---------------------------------------------------------------------------------------------------
// Playback

void TMetafile::Play(Canvas& c, const TRect& dest) const {
  if (width_ == 0 || height_ == 0) return;
  PlayMapped(c, double(dest.Width()) / width_, double(dest.Height()) / height_, dest.left, dest.top, nullptr);
}

void TMetafile::Play(Canvas& c, int x, int y) const { PlayMapped(c, 1.0, 1.0, x, y, nullptr); }

void TMetafile::Play(Canvas& c, const TRect& dest, const TRect& clip) const {
  if (width_ == 0 || height_ == 0) return;
  PlayMapped(c, double(dest.Width()) / width_, double(dest.Height()) / height_, dest.left, dest.top, &clip);
}

namespace {

struct Mapper {
  double sx, sy, ox, oy;
  static int Sat(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
  int X(int x) const { return sx == 1.0 ? Sat(int64_t(ox) + x) : RoundHalfEven(ox + x * sx); }
  int Y(int y) const { return sy == 1.0 ? Sat(int64_t(oy) + y) : RoundHalfEven(oy + y * sy); }
  TPoint P(TPoint p) const { return {X(p.x), Y(p.y)}; }
  // A rectangle mapped and put back in order (a mirrored destination swaps its sides).
  TRect R(const int32_t* v) const {
    int l = X(v[0]), t = Y(v[1]), r = X(v[2]), b = Y(v[3]);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return {l, t, r, b};
  }
  int Len(int w, double s) const {
    if (w == 0) return 0;
    int m = RoundHalfEven(std::abs(w * s));
    return std::max(1, m) * (w < 0 ? -1 : 1);
  }
  bool Mirrored() const { return (sx < 0) != (sy < 0); }
};

}  // namespace

void TMetafile::Play(Canvas& c, int x, int y, const TRect& clip) const { PlayMapped(c, 1.0, 1.0, x, y, &clip); }

void TMetafile::PlayMapped(Canvas& c, double sx, double sy, double ox, double oy, const TRect* clip) const {
  if (auto* m = dynamic_cast<TMetafileCanvas*>(&c); m && m->mf_ == this) {
    // Drawn into a canvas that records into this very picture: play a copy, not a list that grows.
    TMetafile copy = *this;
    copy.PlayMapped(c, sx, sy, ox, oy, clip);
    return;
  }
  const TPen savedPen = c.pen;
  const TBrush savedBrush = c.brush;
  const TFont savedFont = c.font;
  const BkMode savedBkMode = c.bkMode;
  const TColor savedBkColor = c.bkColor;
  const unsigned savedAlign = c.textAlign;
  const TPoint savedPos = c.penPos;
  const PolyFillMode savedFill = c.polyFillMode;
  c.polyFillMode = PolyFillMode::Alternate;
  TRect targetClip;
  const bool targetClipped = c.GetClipRect(targetClip);
  auto restoreTargetClip = [&] {
    c.ResetClip();
    if (targetClipped) c.SetClipRect(targetClip);
  };
  bool clipTouched = false;
  if (clip) {
    c.SetClipRect(*clip);
    clipTouched = true;
  }
  const Mapper m{sx, sy, ox, oy};
  const double lenScale = (std::abs(sx) + std::abs(sy)) / 2;
  std::vector<TPoint> pts;
  auto mapPts = [&](const std::vector<TPoint>& src) -> const std::vector<TPoint>& {
    pts.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) pts[i] = m.P(src[i]);
    return pts;
  };
  for (const TMetaRecord& r : records_) {
    const int32_t* v = r.v;
    switch (r.op) {
      case MetaOp::SetPen: {
        TPen p = pens_[r.index];
        p.width = m.Len(p.width, lenScale);
        for (int& d : p.dashes) d = m.Len(d, lenScale);
        c.pen = p;
        break;
      }
      case MetaOp::SetBrush: c.brush = brushes_[r.index]; break;
      case MetaOp::SetFont: {
        TFont f = fonts_[r.index];
        f.height = m.Len(f.height, std::abs(sy));
        c.font = f;
        break;
      }
      case MetaOp::SetBkMode: c.bkMode = static_cast<BkMode>(v[0]); break;
      case MetaOp::SetBkColor: c.bkColor = v[0]; break;
      case MetaOp::SetTextAlign: c.textAlign = static_cast<unsigned>(v[0]); break;
      case MetaOp::SetPolyFillMode: c.polyFillMode = static_cast<PolyFillMode>(v[0]); break;
      case MetaOp::MoveTo: c.MoveTo(m.X(v[0]), m.Y(v[1])); break;
      case MetaOp::LineTo: c.LineTo(m.X(v[0]), m.Y(v[1])); break;
      case MetaOp::Polyline: c.Polyline(mapPts(r.pts)); break;
      case MetaOp::Polygon: c.Polygon(mapPts(r.pts)); break;
      case MetaOp::PolyPolygon: c.PolyPolygon(mapPts(r.pts), r.counts); break;
      case MetaOp::PolyBezier: c.PolyBezier(mapPts(r.pts)); break;
      case MetaOp::Rectangle: {
        TRect q = m.R(v);
        c.Rectangle(q.left, q.top, q.right, q.bottom);
        break;
      }
      case MetaOp::FillRect: c.FillRect(m.R(v)); break;
      case MetaOp::RoundRect: {
        TRect q = m.R(v);
        c.RoundRect(q.left, q.top, q.right, q.bottom, std::abs(m.Len(v[4], sx)), std::abs(m.Len(v[5], sy)));
        break;
      }
      case MetaOp::Ellipse: {
        TRect q = m.R(v);
        c.Ellipse(q.left, q.top, q.right, q.bottom);
        break;
      }
      case MetaOp::Arc:
      case MetaOp::Pie:
      case MetaOp::Chord: {
        TRect q = m.R(v);
        TPoint a{m.X(v[4]), m.Y(v[5])}, b{m.X(v[6]), m.Y(v[7])};
        // Mirroring turns counter-clockwise into clockwise: swap the rays to keep the same arc.
        if (m.Mirrored()) std::swap(a, b);
        if (r.op == MetaOp::Arc) c.Arc(q.left, q.top, q.right, q.bottom, a.x, a.y, b.x, b.y);
        else if (r.op == MetaOp::Pie) c.Pie(q.left, q.top, q.right, q.bottom, a.x, a.y, b.x, b.y);
        else c.Chord(q.left, q.top, q.right, q.bottom, a.x, a.y, b.x, b.y);
        break;
      }
      case MetaOp::TextOut: c.TextOut(m.X(v[0]), m.Y(v[1]), r.text); break;
      case MetaOp::Image: {
        const QImage& img = images_[r.index];
        bool mx = m.X(v[0]) > m.X(v[2]), my = m.Y(v[1]) > m.Y(v[3]);
        const uint32_t rop = uint32_t(v[4]);
        if (rop != 0 && rop != SRCCOPY) c.BlitImage(m.R(v), (mx || my) ? img.mirrored(mx, my) : img, rop);
        else if (mx || my) c.StretchDrawImage(m.R(v), img.mirrored(mx, my));
        else c.StretchDrawImage(m.R(v), img);
        break;
      }
      case MetaOp::SetClipRect:
        c.SetClipRect(m.R(v));
        clipTouched = true;
        break;
      case MetaOp::ResetClip:
        restoreTargetClip();
        if (clip) c.SetClipRect(*clip);
        clipTouched = true;
        break;
    }
  }
  if (clipTouched) restoreTargetClip();
  c.pen = savedPen;
  c.brush = savedBrush;
  c.font = savedFont;
  c.bkMode = savedBkMode;
  c.bkColor = savedBkColor;
  c.textAlign = savedAlign;
  c.polyFillMode = savedFill;
  c.MoveTo(savedPos.x, savedPos.y);
}

// ---------------------------------------------------------------------------------------------------
// TMetafileCanvas

TMetafileCanvas::TMetafileCanvas(TMetafile& mf) : mf_(&mf) {
  int w = mf.width_, h = mf.height_, mw = mf.mmWidth_, mh = mf.mmHeight_;
  bool enh = mf.enhanced_;
  mf.Clear();
  mf.width_ = w;
  mf.height_ = h;
  mf.mmWidth_ = mw;
  mf.mmHeight_ = mh;
  mf.enhanced_ = enh;
}

TMetafileCanvas::~TMetafileCanvas() { Close(); }

void TMetafileCanvas::Close() {
  if (!mf_) return;
  TRect b = mf_->bounds_;
  if ((mf_->width_ <= 0 || mf_->height_ <= 0) && !b.IsEmpty()) {
    if (mf_->width_ <= 0) mf_->width_ = std::max(0, b.right);
    if (mf_->height_ <= 0) mf_->height_ = std::max(0, b.bottom);
  }
  mf_ = nullptr;
}

TMetaRecord& TMetafileCanvas::Add(MetaOp op) {
  static TMetaRecord sink;
  if (!mf_) {  // closed: drawing goes nowhere
    sink = TMetaRecord{};
    return sink;
  }
  mf_->records_.emplace_back();
  TMetaRecord& r = mf_->records_.back();
  r.op = op;
  return r;
}

void TMetafileCanvas::Sync(unsigned need) {
  if (!mf_) return;
  if ((need & kPen) && (!penSet_ || !(pen == lastPen_))) {
    mf_->pens_.push_back(pen);
    Add(MetaOp::SetPen).index = int(mf_->pens_.size()) - 1;
    lastPen_ = pen;
    penSet_ = true;
  }
  if ((need & kBrush) && (!brushSet_ || !(brush == lastBrush_))) {
    mf_->brushes_.push_back(brush);
    Add(MetaOp::SetBrush).index = int(mf_->brushes_.size()) - 1;
    lastBrush_ = brush;
    brushSet_ = true;
  }
  if ((need & kFont) && (!fontSet_ || !(font == lastFont_))) {
    mf_->fonts_.push_back(font);
    Add(MetaOp::SetFont).index = int(mf_->fonts_.size()) - 1;
    lastFont_ = font;
    fontSet_ = true;
  }
  if (need & kFont) {
    if (!alignSet_ || textAlign != lastAlign_) {
      Add(MetaOp::SetTextAlign).v[0] = int32_t(textAlign);
      lastAlign_ = textAlign;
      alignSet_ = true;
    }
  }
  if ((need & kFill) && polyFillMode != lastFill_) {
    Add(MetaOp::SetPolyFillMode).v[0] = int32_t(polyFillMode);
    lastFill_ = polyFillMode;
  }
  // Background mode and colour matter for text and for dashed or hatched strokes.
  if (need & (kBk | kFont)) {
    if (!bkModeSet_ || bkMode != lastBkMode_) {
      Add(MetaOp::SetBkMode).v[0] = int32_t(bkMode);
      lastBkMode_ = bkMode;
      bkModeSet_ = true;
    }
    if (!bkColorSet_ || bkColor != lastBkColor_) {
      Add(MetaOp::SetBkColor).v[0] = bkColor;
      lastBkColor_ = bkColor;
      bkColorSet_ = true;
    }
  }
}

void TMetafileCanvas::Extend(int l, int t, int r, int b, bool outline) {
  if (!mf_) return;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (outline && pen.style != PenStyle::Clear) {
    int half = std::max(1, pen.width) / 2 + 1;
    l -= half; t -= half; r += half; b += half;
  }
  if (r <= l) r = l + 1;
  if (b <= t) b = t + 1;
  TRect& bb = mf_->bounds_;
  if (bb.IsEmpty()) bb = {l, t, r, b};
  else bb = {std::min(bb.left, l), std::min(bb.top, t), std::max(bb.right, r), std::max(bb.bottom, b)};
}

void TMetafileCanvas::ExtendPoints(const std::vector<TPoint>& pts, bool outline) {
  if (pts.empty()) return;
  int l = pts[0].x, r = pts[0].x, t = pts[0].y, b = pts[0].y;
  for (const TPoint& p : pts) {
    l = std::min(l, p.x); r = std::max(r, p.x);
    t = std::min(t, p.y); b = std::max(b, p.y);
  }
  Extend(l, t, r + 1, b + 1, outline);
}

void TMetafileCanvas::AddShape(MetaOp op, unsigned need, std::initializer_list<int> v) {
  Sync(need);
  TMetaRecord& r = Add(op);
  int i = 0;
  for (int x : v) r.v[i++] = x;
}

void TMetafileCanvas::DoMoveTo(int x, int y) {
  AddShape(MetaOp::MoveTo, 0, {x, y});
}

void TMetafileCanvas::LineTo(int x, int y) {
  Extend(penPos.x, penPos.y, x, y, true);
  AddShape(MetaOp::LineTo, kPen | kBk, {x, y});
  penPos = {x, y};
}

void TMetafileCanvas::Polyline(const std::vector<TPoint>& pts) {
  if (pts.empty()) return;
  ExtendPoints(pts, true);
  Sync(kPen | kBk);
  Add(MetaOp::Polyline).pts = pts;
}

void TMetafileCanvas::Polygon(const std::vector<TPoint>& pts) {
  if (pts.empty()) return;
  ExtendPoints(pts, true);
  Sync(kPen | kBrush | kBk | kFill);
  Add(MetaOp::Polygon).pts = pts;
}

void TMetafileCanvas::PolyPolygon(const std::vector<TPoint>& pts, const std::vector<int>& counts) {
  // Only whole polygons the points cover are kept, so a player never reads past the points.
  std::vector<int> kept;
  size_t used = 0;
  for (int n : counts) {
    if (n <= 0 || used + size_t(n) > pts.size()) break;
    kept.push_back(n);
    used += size_t(n);
  }
  if (kept.empty()) return;
  std::vector<TPoint> p(pts.begin(), pts.begin() + std::ptrdiff_t(used));
  ExtendPoints(p, true);
  Sync(kPen | kBrush | kBk | kFill);
  TMetaRecord& r = Add(MetaOp::PolyPolygon);
  r.pts = std::move(p);
  r.counts = std::move(kept);
}

void TMetafileCanvas::PolyBezier(const std::vector<TPoint>& pts) {
  if (pts.size() < 4) return;
  std::vector<TPoint> p(pts.begin(), pts.begin() + std::ptrdiff_t(1 + (pts.size() - 1) / 3 * 3));
  ExtendPoints(p, true);
  Sync(kPen | kBk);
  Add(MetaOp::PolyBezier).pts = std::move(p);
}

void TMetafileCanvas::Rectangle(int l, int t, int r, int b) {
  Extend(l, t, r, b, true);
  AddShape(MetaOp::Rectangle, kPen | kBrush | kBk, {l, t, r, b});
}

void TMetafileCanvas::FillRect(const TRect& q) {
  Extend(q.left, q.top, q.right, q.bottom, false);
  AddShape(MetaOp::FillRect, kBrush | kBk, {q.left, q.top, q.right, q.bottom});
}

void TMetafileCanvas::RoundRect(int l, int t, int r, int b, int w, int h) {
  Extend(l, t, r, b, true);
  AddShape(MetaOp::RoundRect, kPen | kBrush | kBk, {l, t, r, b, w, h});
}

void TMetafileCanvas::Ellipse(int l, int t, int r, int b) {
  Extend(l, t, r, b, true);
  AddShape(MetaOp::Ellipse, kPen | kBrush | kBk, {l, t, r, b});
}

void TMetafileCanvas::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  Extend(l, t, r, b, true);
  AddShape(MetaOp::Arc, kPen | kBk, {l, t, r, b, x3, y3, x4, y4});
}

void TMetafileCanvas::Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  Extend(l, t, r, b, true);
  AddShape(MetaOp::Pie, kPen | kBrush | kBk, {l, t, r, b, x3, y3, x4, y4});
}

void TMetafileCanvas::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  Extend(l, t, r, b, true);
  AddShape(MetaOp::Chord, kPen | kBrush | kBk, {l, t, r, b, x3, y3, x4, y4});
}

void TMetafileCanvas::TextOut(int x, int y, const std::string& text) {
  if (text.empty()) return;
  int w = TextWidth(text), h = TextHeight(text);
  int l = x, t = y;
  unsigned ha = textAlign & TA_CENTER, va = textAlign & TA_BASELINE;
  if (ha == TA_CENTER) l = x - w / 2;
  else if (ha == TA_RIGHT) l = x - w;
  if (va == TA_BASELINE) t = y - h;  // generous: the ascent is less than the cell
  else if (va == TA_BOTTOM) t = y - h;
  Extend(l, t, l + w, t + (va == TA_BASELINE ? 2 * h : h), false);
  Sync(kFont);
  TMetaRecord& r = Add(MetaOp::TextOut);
  r.v[0] = x;
  r.v[1] = y;
  r.text = text;
}

void TMetafileCanvas::StretchDrawImage(const TRect& q, const QImage& img) {
  if (img.isNull() || !mf_) return;
  Extend(q.left, q.top, q.right, q.bottom, false);
  mf_->images_.push_back(img);
  TMetaRecord& r = Add(MetaOp::Image);
  r.v[0] = q.left;
  r.v[1] = q.top;
  r.v[2] = q.right;
  r.v[3] = q.bottom;
  r.index = int(mf_->images_.size()) - 1;
}

void TMetafileCanvas::BlitImage(const TRect& q, const QImage& img, uint32_t rop) {
  if (rop == SRCCOPY || rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS || !KnownRasterOp(rop)) {
    Canvas::BlitImage(q, img, rop);
    return;
  }
  if (img.isNull() || !mf_) return;
  // The operations that take the pattern need the brush recorded before the image.
  if (rop == MERGECOPY || rop == PATPAINT || rop == PATINVERT) Sync(kBrush);
  StretchDrawImage(q, img);
  mf_->records_.back().v[4] = int32_t(rop);
}

void TMetafileCanvas::SetClipRect(const TRect& q) {
  AddShape(MetaOp::SetClipRect, 0, {q.left, q.top, q.right, q.bottom});
  TRect n = q;
  if (n.left > n.right) std::swap(n.left, n.right);
  if (n.top > n.bottom) std::swap(n.top, n.bottom);
  if (clipped_) {
    n = {std::max(n.left, clip_.left), std::max(n.top, clip_.top), std::min(n.right, clip_.right),
         std::min(n.bottom, clip_.bottom)};
    if (n.IsEmpty()) n = {n.left, n.top, n.left, n.top};
  }
  clip_ = n;
  clipped_ = true;
}

void TMetafileCanvas::ResetClip() {
  AddShape(MetaOp::ResetClip, 0, {});
  clipped_ = false;
}

bool TMetafileCanvas::GetClipRect(TRect& r) const {
  if (clipped_) r = clip_;
  return clipped_;
}

TTextMetrics TMetafileCanvas::TextMetrics() { return MetaTextMetrics(font); }

int TMetafileCanvas::TextWidth(const std::string& text) { return MetaTextWidth(font, text); }

int TMetafileCanvas::TextHeight(const std::string& text) {
  (void)text;
  return MetaTextHeight(font);
}
