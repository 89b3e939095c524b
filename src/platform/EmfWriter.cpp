// Writes a recorded picture as an enhanced metafile. One picture pixel is one device unit; the reference
// device (1920 x 1440 pixels) has the resolution the physical size gives, 96 pixels an inch by default.
#include <QString>
#include <algorithm>
#include <climits>

#include "platform/Codepage.h"
#include "platform/EmfFormat.h"

namespace {

class Writer {
 public:
  explicit Writer(const TMetafile& mf) : mf_(mf) {}
  std::string Run();

 private:
  size_t Begin(uint32_t type) {
    size_t at = w_.Size();
    w_.U32(type);
    w_.U32(0);
    return at;
  }
  void End(size_t at) {
    w_.Pad(4);
    w_.PatchU32(at + 4, uint32_t(w_.Size() - at));
    ++records_;
  }
  void Simple(uint32_t type, std::initializer_list<int32_t> args) {
    size_t at = Begin(type);
    for (int32_t a : args) w_.I32(a);
    End(at);
  }
  void Rect(int32_t l, int32_t t, int32_t r, int32_t b) { w_.I32(l); w_.I32(t); w_.I32(r); w_.I32(b); }
  void BoundsOf(const std::vector<TPoint>& pts);
  int NewHandle();
  void Release(int h);
  void SelectPen(const TPen& p);
  void SelectBrush(const TBrush& b);
  void SelectFont(const TFont& f);
  void Poly(uint32_t t32, uint32_t t16, const std::vector<TPoint>& pts);
  void PolyPolygon(const TMetaRecord& r);
  void Text(const TMetaRecord& r);
  void Image(const TMetaRecord& r);
  void ReapplyState();

  const TMetafile& mf_;
  ByteWriter w_;
  uint32_t records_ = 0;
  int maxHandle_ = 0;
  std::vector<int> free_;
  std::vector<int> pending_;  // released while the saved state still selects them
  std::vector<int> pinned_;   // selected when the state was saved
  bool saved_ = false;
  int penH_ = 0, brushH_ = 0, fontH_ = 0;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  uint32_t rop2_ = 13;
  TColor textColor_ = clBlack;
  TColor bkColor_ = clWhite;
  int bkMode_ = 2;
  uint32_t align_ = 0;
  int fill_ = 1;  // ALTERNATE
  bool fillSet_ = false;  // a fill mode was written: a restore may bring back another
  TPoint cur_;
};

bool Fits16(const std::vector<TPoint>& pts) {
  for (const TPoint& p : pts)
    if (p.x < SHRT_MIN || p.x > SHRT_MAX || p.y < SHRT_MIN || p.y > SHRT_MAX) return false;
  return true;
}

int Writer::NewHandle() {
  if (!free_.empty()) {
    int h = free_.back();
    free_.pop_back();
    return h;
  }
  return ++maxHandle_;
}

void Writer::Release(int h) {
  if (h <= 0) return;
  // An object the saved state still selects must outlive the restore.
  if (saved_ && std::find(pinned_.begin(), pinned_.end(), h) != pinned_.end()) {
    pending_.push_back(h);
    return;
  }
  Simple(EMR_DELETEOBJECT, {h});
  free_.push_back(h);
}

void Writer::SelectPen(const TPen& p) {
  int h = NewHandle();
  if (p.geometric || (!p.dashes.empty() && p.style != PenStyle::Clear)) {
    // Geometric and user-styled pens need the extended pen to keep their dashes.
    const bool user = !p.dashes.empty() && p.style != PenStyle::Clear;
    size_t at = Begin(EMR_EXTCREATEPEN);
    w_.U32(uint32_t(h));
    for (int i = 0; i < 4; ++i) w_.U32(0);  // no brush bitmap
    const uint32_t ends = p.geometric ? (uint32_t(p.cap) << 8) | (uint32_t(p.join) << 12) : 0;
    w_.U32((p.geometric ? kPsGeometric : 0) | ends | (user ? kPsUserStyle : uint32_t(PenStyleToGdi(p.style))));
    w_.U32(uint32_t(p.geometric ? std::max(1, p.width) : 1));
    w_.U32(0);  // BS_SOLID
    w_.U32(uint32_t(p.color) & 0xFFFFFF);
    w_.U32(0);
    const size_t n = user ? std::min<size_t>(p.dashes.size(), 16) : 0;
    w_.U32(uint32_t(n));
    for (size_t i = 0; i < n; ++i) w_.U32(uint32_t(std::max(0, p.dashes[i])));
    End(at);
  } else {
    size_t at = Begin(EMR_CREATEPEN);
    w_.U32(uint32_t(h));
    w_.U32(uint32_t(PenStyleToGdi(p.style)));
    w_.I32(p.width);
    w_.I32(0);
    w_.U32(uint32_t(p.color) & 0xFFFFFF);
    End(at);
  }
  Simple(EMR_SELECTOBJECT, {h});
  Release(penH_);
  penH_ = h;
  pen_ = p;
  uint32_t rop = Rop2ToGdi(p.mode);
  if (rop != rop2_) {
    Simple(EMR_SETROP2, {int32_t(rop)});
    rop2_ = rop;
  }
}

void Writer::SelectBrush(const TBrush& b) {
  if (b.style == BrushStyle::Clear) {
    // The stock hollow brush: Inkscape fills a created BS_NULL brush.
    Simple(EMR_SELECTOBJECT, {int32_t(kStockNullBrush)});
    Release(brushH_);
    brushH_ = 0;
    brush_ = b;
    return;
  }
  int h = NewHandle();
  size_t at = Begin(EMR_CREATEBRUSHINDIRECT);
  w_.U32(uint32_t(h));
  int hatch = BrushHatchToGdi(b.style);
  w_.U32(b.style == BrushStyle::Solid ? 0 : b.style == BrushStyle::Clear ? 1 : 2);
  w_.U32(uint32_t(b.color) & 0xFFFFFF);
  w_.U32(hatch < 0 ? 0 : uint32_t(hatch));
  End(at);
  Simple(EMR_SELECTOBJECT, {h});
  Release(brushH_);
  brushH_ = h;
  brush_ = b;
}

void Writer::SelectFont(const TFont& f) {
  int h = NewHandle();
  size_t at = Begin(EMR_EXTCREATEFONTINDIRECTW);
  w_.U32(uint32_t(h));
  w_.I32(HeightForFile(f));
  w_.I32(0);
  w_.I32(f.escapement);
  w_.I32(f.escapement);
  w_.I32((f.style & fsBold) ? 700 : 400);
  w_.U8((f.style & fsItalic) ? 1 : 0);
  w_.U8((f.style & fsUnderline) ? 1 : 0);
  w_.U8((f.style & fsStrikeOut) ? 1 : 0);
  w_.U8(uint8_t(CharsetForFile(f.charset)));
  w_.U8(0);  // out precision
  w_.U8(0);  // clip precision
  w_.U8(0);  // quality
  w_.U8(0);  // pitch and family
  QString face = FromCp1251(FaceForFile(f.name)).left(31);
  for (int i = 0; i < 32; ++i) w_.U16(i < face.size() ? face[i].unicode() : 0);
  // The rest of a LogFontPanose: full name, style, version fields and panose, all empty.
  for (int i = 0; i < 320 - 92; ++i) w_.U8(0);
  End(at);
  Simple(EMR_SELECTOBJECT, {h});
  Release(fontH_);
  fontH_ = h;
  font_ = f;
  if (f.color != textColor_) {
    Simple(EMR_SETTEXTCOLOR, {f.color & 0xFFFFFF});
    textColor_ = f.color;
  }
}

void Writer::ReapplyState() {
  // After a restore the context has the saved objects and modes: select and set ours again.
  if (penH_) Simple(EMR_SELECTOBJECT, {penH_});
  if (brushH_) Simple(EMR_SELECTOBJECT, {brushH_});
  else if (brush_.style == BrushStyle::Clear) Simple(EMR_SELECTOBJECT, {int32_t(kStockNullBrush)});
  if (fontH_) Simple(EMR_SELECTOBJECT, {fontH_});
  Simple(EMR_SETROP2, {int32_t(rop2_)});
  Simple(EMR_SETTEXTCOLOR, {textColor_ & 0xFFFFFF});
  Simple(EMR_SETBKCOLOR, {bkColor_ & 0xFFFFFF});
  Simple(EMR_SETBKMODE, {bkMode_});
  Simple(EMR_SETTEXTALIGN, {int32_t(align_)});
  if (fillSet_) Simple(EMR_SETPOLYFILLMODE, {fill_});
  // The current position is part of the saved state too.
  Simple(EMR_MOVETOEX, {cur_.x, cur_.y});
  for (int h : pending_) {
    Simple(EMR_DELETEOBJECT, {h});
    free_.push_back(h);
  }
  pending_.clear();
}

void Writer::BoundsOf(const std::vector<TPoint>& pts) {
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
  for (const TPoint& p : pts) {
    l = std::min(l, p.x); t = std::min(t, p.y);
    r = std::max(r, p.x); b = std::max(b, p.y);
  }
  if (pts.empty()) l = t = r = b = 0;
  Rect(l, t, r, b);
}

void Writer::Poly(uint32_t t32, uint32_t t16, const std::vector<TPoint>& pts) {
  bool small = Fits16(pts);
  size_t at = Begin(small ? t16 : t32);
  BoundsOf(pts);
  w_.U32(uint32_t(pts.size()));
  for (const TPoint& p : pts) {
    if (small) { w_.I16(p.x); w_.I16(p.y); }
    else { w_.I32(p.x); w_.I32(p.y); }
  }
  End(at);
}

void Writer::PolyPolygon(const TMetaRecord& r) {
  bool small = Fits16(r.pts);
  size_t at = Begin(small ? EMR_POLYPOLYGON16 : EMR_POLYPOLYGON);
  BoundsOf(r.pts);
  w_.U32(uint32_t(r.counts.size()));
  w_.U32(uint32_t(r.pts.size()));
  for (int n : r.counts) w_.U32(uint32_t(n));
  for (const TPoint& p : r.pts) {
    if (small) { w_.I16(p.x); w_.I16(p.y); }
    else { w_.I32(p.x); w_.I32(p.y); }
  }
  End(at);
}

void Writer::Text(const TMetaRecord& r) {
  QString s = FromCp1251(r.text);
  std::vector<int> dx = MetaCharAdvances(font_, r.text);
  int64_t width = 0;
  for (int d : dx) width += d;
  int h = MetaTextHeight(font_);
  size_t at = Begin(EMR_EXTTEXTOUTW);
  auto sat = [](int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
  Rect(r.v[0], sat(int64_t(r.v[1]) - h), sat(int64_t(r.v[0]) + width), sat(int64_t(r.v[1]) + h));  // bounds, generous
  w_.U32(1);    // GM_COMPATIBLE
  w_.F32(1.0f);
  w_.F32(1.0f);
  w_.I32(r.v[0]);
  w_.I32(r.v[1]);
  w_.U32(uint32_t(s.size()));
  w_.U32(76);   // string offset
  w_.U32(0);    // options
  Rect(0, 0, -1, -1);
  size_t dxOffAt = w_.Size();
  w_.U32(0);
  for (int i = 0; i < s.size(); ++i) w_.U16(s[i].unicode());
  w_.Pad(4);
  w_.PatchU32(dxOffAt, uint32_t(w_.Size() - at));
  // UTF-16 units and cp1251 bytes correspond one to one.
  for (int i = 0; i < s.size(); ++i) w_.I32(size_t(i) < dx.size() ? dx[size_t(i)] : 0);
  End(at);
}

void Writer::Image(const TMetaRecord& r) {
  const QImage& img = mf_.Images()[size_t(r.index)];
  if (img.isNull()) return;
  if (img.hasAlphaChannel()) {
    // A wholly transparent image draws nothing, and its bits would read back as opaque black.
    QImage a = img.convertToFormat(QImage::Format_ARGB32);
    bool any = false;
    for (int y = 0; y < a.height() && !any; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      for (int x = 0; x < a.width(); ++x)
        if (qAlpha(row[x])) { any = true; break; }
    }
    if (!any) return;
  }
  std::string info, bits;
  EncodeDib(img, info, bits);
  size_t at = Begin(EMR_STRETCHDIBITS);
  Rect(r.v[0], r.v[1], r.v[2] - 1, r.v[3] - 1);
  w_.I32(r.v[0]);
  w_.I32(r.v[1]);
  w_.I32(0);
  w_.I32(0);
  w_.I32(img.width());
  w_.I32(img.height());
  w_.U32(80);
  w_.U32(uint32_t(info.size()));
  w_.U32(uint32_t(80 + info.size()));
  w_.U32(uint32_t(bits.size()));
  w_.U32(0);  // DIB_RGB_COLORS
  w_.U32(r.v[4] ? uint32_t(r.v[4]) : SRCCOPY);
  w_.I32(r.v[2] - r.v[0]);
  w_.I32(r.v[3] - r.v[1]);
  w_.Bytes(info);
  w_.Bytes(bits);
  End(at);
}

std::string Writer::Run() {
  // Header; sizes and counts are patched at the end.
  size_t hdr = Begin(EMR_HEADER);
  // Bounds: the picture itself. Readers size pictures by them (the recorded extent of outlines and text
  // reaches past the picture), and Inkscape places the drawing by their corner.
  TRect b = mf_.Bounds();
  if (mf_.Width() > 0 && mf_.Height() > 0) b = {0, 0, mf_.Width(), mf_.Height()};
  if (b.IsEmpty()) Rect(0, 0, -1, -1);
  else Rect(b.left, b.top, b.right - 1, b.bottom - 1);
  Rect(0, 0, mf_.MMWidth(), mf_.MMHeight());
  w_.U32(0x464D4520);  // " EMF"
  w_.U32(0x10000);
  size_t bytesAt = w_.Size();
  w_.U32(0);
  size_t recordsAt = w_.Size();
  w_.U32(0);
  size_t handlesAt = w_.Size();
  w_.U16(0);
  w_.U16(0);
  w_.U32(0);  // no description
  w_.U32(0);
  w_.U32(0);  // no palette
  // The reference device has the picture's resolution, so that the frame spans the drawing.
  double ppmX = 96 / 25.4, ppmY = 96 / 25.4;
  if (mf_.Width() > 0 && mf_.MMWidth() > 0) ppmX = mf_.Width() / (mf_.MMWidth() / 100.0);
  if (mf_.Height() > 0 && mf_.MMHeight() > 0) ppmY = mf_.Height() / (mf_.MMHeight() / 100.0);
  auto um = [](int px, double ppm) { return int(std::clamp(px * 1000.0 / ppm, 1.0, 2e9)); };
  w_.I32(1920);
  w_.I32(1440);
  w_.I32(std::max(1, (um(1920, ppmX) + 500) / 1000));
  w_.I32(std::max(1, (um(1440, ppmY) + 500) / 1000));
  w_.U32(0);  // no pixel format
  w_.U32(0);
  w_.U32(0);  // not OpenGL
  w_.I32(um(1920, ppmX));
  w_.I32(um(1440, ppmY));
  End(hdr);

  for (const TMetaRecord* rp : WriteOrder(mf_.Records())) {
    const TMetaRecord& r = *rp;
    const int32_t* v = r.v;
    switch (r.op) {
      case MetaOp::SetPen: SelectPen(mf_.Pens()[size_t(r.index)]); break;
      case MetaOp::SetBrush: SelectBrush(mf_.Brushes()[size_t(r.index)]); break;
      case MetaOp::SetFont: SelectFont(mf_.Fonts()[size_t(r.index)]); break;
      case MetaOp::SetBkMode:
        bkMode_ = v[0] == int(BkMode::Transparent) ? 1 : 2;
        Simple(EMR_SETBKMODE, {bkMode_});
        break;
      case MetaOp::SetBkColor:
        bkColor_ = v[0];
        Simple(EMR_SETBKCOLOR, {v[0] & 0xFFFFFF});
        break;
      case MetaOp::SetTextAlign:
        align_ = uint32_t(v[0]);
        Simple(EMR_SETTEXTALIGN, {v[0]});
        break;
      case MetaOp::SetPolyFillMode:
        fill_ = v[0] == int(PolyFillMode::Winding) ? 2 : 1;
        fillSet_ = true;
        Simple(EMR_SETPOLYFILLMODE, {fill_});
        break;
      case MetaOp::MoveTo: cur_ = {v[0], v[1]}; Simple(EMR_MOVETOEX, {v[0], v[1]}); break;
      case MetaOp::LineTo: cur_ = {v[0], v[1]}; Simple(EMR_LINETO, {v[0], v[1]}); break;
      case MetaOp::Polyline: Poly(EMR_POLYLINE, EMR_POLYLINE16, r.pts); break;
      case MetaOp::Polygon: Poly(EMR_POLYGON, EMR_POLYGON16, r.pts); break;
      case MetaOp::PolyBezier: Poly(EMR_POLYBEZIER, EMR_POLYBEZIER16, r.pts); break;
      case MetaOp::PolyPolygon: PolyPolygon(r); break;
      case MetaOp::Rectangle: Simple(EMR_RECTANGLE, {v[0], v[1], v[2], v[3]}); break;
      case MetaOp::Ellipse: Simple(EMR_ELLIPSE, {v[0], v[1], v[2], v[3]}); break;
      case MetaOp::RoundRect: Simple(EMR_ROUNDRECT, {v[0], v[1], v[2], v[3], v[4], v[5]}); break;
      case MetaOp::Arc: Simple(EMR_ARC, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}); break;
      case MetaOp::Pie: Simple(EMR_PIE, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}); break;
      case MetaOp::Chord: Simple(EMR_CHORD, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}); break;
      case MetaOp::FillRect: {
        // A pattern blit with the current brush, as GDI records a rectangle fill.
        size_t at = Begin(EMR_BITBLT);
        Rect(v[0], v[1], v[2] - 1, v[3] - 1);
        w_.I32(v[0]);
        w_.I32(v[1]);
        w_.I32(v[2] - v[0]);
        w_.I32(v[3] - v[1]);
        w_.U32(PATCOPY);
        w_.I32(0);
        w_.I32(0);
        for (float f : {1.f, 0.f, 0.f, 1.f, 0.f, 0.f}) w_.F32(f);  // source transform
        w_.U32(0);  // background colour
        w_.U32(0);  // usage
        for (int i = 0; i < 4; ++i) w_.U32(0);  // no source bitmap
        End(at);
        break;
      }
      case MetaOp::TextOut: Text(r); break;
      case MetaOp::Image: Image(r); break;
      case MetaOp::SetClipRect:
        if (!saved_) {
          Simple(EMR_SAVEDC, {});
          saved_ = true;
          pinned_ = {penH_, brushH_, fontH_};
        }
        Simple(EMR_INTERSECTCLIPRECT, {v[0], v[1], v[2], v[3]});
        break;
      case MetaOp::ResetClip:
        if (saved_) {
          Simple(EMR_RESTOREDC, {-1});
          saved_ = false;
          ReapplyState();
        }
        break;
    }
  }
  if (saved_) {
    Simple(EMR_RESTOREDC, {-1});
    saved_ = false;
    ReapplyState();
  }
  size_t eof = Begin(EMR_EOF);
  w_.U32(0);
  w_.U32(16);
  w_.U32(20);
  End(eof);
  w_.PatchU32(bytesAt, uint32_t(w_.Size()));
  w_.PatchU32(recordsAt, records_);
  w_.PatchU16(handlesAt, uint32_t(maxHandle_ + 1));
  return std::move(w_.buf);
}

}  // namespace

std::string WriteEmf(const TMetafile& mf) { return Writer(mf).Run(); }
