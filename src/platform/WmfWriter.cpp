// Writes a recorded picture as a placeable Windows metafile. Coordinates are 16-bit: a picture too large
// for them is written in units of k pixels (k divides 96, so the header's units per inch stay whole).
#include <QString>
#include <algorithm>
#include <climits>
#include <vector>
#include <cmath>
#include <set>

#include "platform/Codepage.h"
#include "platform/EmfFormat.h"
#include "platform/Numbers.h"

namespace {

class Writer {
 public:
  explicit Writer(const TMetafile& mf) : mf_(mf) {}
  std::string Run();

 private:
  size_t Begin(uint16_t fn) {
    size_t at = w_.Size();
    w_.U32(0);
    w_.U16(fn);
    return at;
  }
  void End(size_t at) {
    w_.Pad(2);
    uint32_t words = uint32_t((w_.Size() - at) / 2);
    w_.PatchU32(at, words);
    maxRecord_ = std::max(maxRecord_, words);
  }
  void Simple(uint16_t fn, std::initializer_list<int> args) {
    size_t at = Begin(fn);
    for (int a : args) w_.I16(a);
    End(at);
  }
  void Color(uint16_t fn, TColor c) {
    size_t at = Begin(fn);
    w_.U32(uint32_t(c) & 0xFFFFFF);
    End(at);
  }
  int C(int v) const {  // a picture coordinate in file units
    double d = k_ == 1 ? v : std::floor(double(v) / k_ + 0.5);
    return int(std::clamp(d, double(SHRT_MIN), double(SHRT_MAX)));
  }
  int L(int v) const {  // a length; non-zero stays non-zero
    if (v == 0) return 0;
    int c = C(std::abs(v));
    return std::max(1, c) * (v < 0 ? -1 : 1);
  }
  int NewSlot();
  void Release(int slot);
  void SelectPen(const TPen& p);
  void SelectBrush(const TBrush& b);
  void SelectFont(const TFont& f);
  void Points(uint16_t fn, const std::vector<TPoint>& pts);
  void Text(const TMetaRecord& r);
  void Image(const TMetaRecord& r);
  void ReapplyState();
  void BeginFills();
  void EndFills();
  static bool UsesPen(MetaOp op);
  int ChooseUnit() const;

  const TMetafile& mf_;
  ByteWriter w_;
  int k_ = 1;
  uint32_t maxRecord_ = 0;
  int slots_ = 0;      // slots ever used
  std::set<int> free_;  // freed ones, lowest first
  std::vector<int> pending_;
  std::vector<int> pinned_;  // selected when the state was saved
  bool saved_ = false;
  int penS_ = -1, brushS_ = -1, fontS_ = -1;
  int nullPenS_ = -1;     // the null pen of fills, made once
  bool filling_ = false;  // the null pen is selected
  uint32_t rop2_ = 13;
  TColor textColor_ = clBlack, bkColor_ = clWhite;
  int bkMode_ = 2;
  unsigned align_ = 0;
  int fill_ = 1;  // ALTERNATE
  bool fillSet_ = false;  // a fill mode was written: a restore may bring back another
  TPoint cur_;
};

// Readers give a new object the lowest free slot; the writer counts the same way.
int Writer::NewSlot() {
  if (!free_.empty()) {
    int i = *free_.begin();
    free_.erase(free_.begin());
    return i;
  }
  ++slots_;
  return slots_ - 1;
}

void Writer::Release(int slot) {
  if (slot < 0) return;
  // An object the saved state still selects must outlive the restore.
  if (saved_ && std::find(pinned_.begin(), pinned_.end(), slot) != pinned_.end()) {
    pending_.push_back(slot);
    return;
  }
  Simple(META_DELETEOBJECT, {slot});
  free_.insert(slot);
}

void Writer::SelectPen(const TPen& p) {
  size_t at = Begin(META_CREATEPENINDIRECT);
  w_.U16(uint32_t(PenStyleToGdi(p.style)));
  w_.I16(p.width <= 1 ? p.width : L(p.width));
  w_.I16(0);
  w_.U32(uint32_t(p.color) & 0xFFFFFF);
  End(at);
  int s = NewSlot();
  Simple(META_SELECTOBJECT, {s});
  Release(penS_);
  penS_ = s;
  uint32_t rop = Rop2ToGdi(p.mode);
  if (rop != rop2_) {
    Simple(META_SETROP2, {int(rop)});
    rop2_ = rop;
  }
}

void Writer::SelectBrush(const TBrush& b) {
  size_t at = Begin(META_CREATEBRUSHINDIRECT);
  int hatch = BrushHatchToGdi(b.style);
  w_.U16(b.style == BrushStyle::Solid ? 0 : b.style == BrushStyle::Clear ? 1 : 2);
  w_.U32(uint32_t(b.color) & 0xFFFFFF);
  w_.U16(hatch < 0 ? 0 : uint32_t(hatch));
  End(at);
  int s = NewSlot();
  Simple(META_SELECTOBJECT, {s});
  Release(brushS_);
  brushS_ = s;
}

void Writer::SelectFont(const TFont& f) {
  size_t at = Begin(META_CREATEFONTINDIRECT);
  w_.I16(L(HeightForFile(f)));
  w_.I16(0);
  w_.I16(f.escapement);
  w_.I16(f.escapement);
  w_.I16((f.style & fsBold) ? 700 : 400);
  w_.U8((f.style & fsItalic) ? 1 : 0);
  w_.U8((f.style & fsUnderline) ? 1 : 0);
  w_.U8((f.style & fsStrikeOut) ? 1 : 0);
  w_.U8(uint8_t(CharsetForFile(f.charset)));
  w_.U8(0);
  w_.U8(0);
  w_.U8(0);
  w_.U8(0);
  std::string face = FaceForFile(f.name).substr(0, 31);
  w_.Bytes(face);
  for (size_t i = face.size(); i < 32; ++i) w_.U8(0);
  End(at);
  int s = NewSlot();
  Simple(META_SELECTOBJECT, {s});
  Release(fontS_);
  fontS_ = s;
  if (f.color != textColor_) {
    Color(META_SETTEXTCOLOR, f.color);
    textColor_ = f.color;
  }
}

// Fills take a null pen and the plain copy mix mode (FillRect ignores the pen's mode; a polygon does not);
// the drawing's pen and mode come back before anything that draws with them.
void Writer::BeginFills() {
  if (filling_) return;
  if (nullPenS_ < 0) {
    size_t at = Begin(META_CREATEPENINDIRECT);
    w_.U16(uint32_t(PenStyleToGdi(PenStyle::Clear)));
    w_.I16(0);
    w_.I16(0);
    w_.U32(0);
    End(at);
    nullPenS_ = NewSlot();
  }
  Simple(META_SELECTOBJECT, {nullPenS_});
  if (rop2_ != 13) Simple(META_SETROP2, {13});
  filling_ = true;
}

void Writer::EndFills() {
  filling_ = false;
  if (penS_ >= 0) Simple(META_SELECTOBJECT, {penS_});
  else SelectPen(TPen{});  // the device context's own pen
  if (rop2_ != 13) Simple(META_SETROP2, {int(rop2_)});
}

bool Writer::UsesPen(MetaOp op) {
  switch (op) {
    case MetaOp::LineTo: case MetaOp::Polyline: case MetaOp::Polygon: case MetaOp::PolyBezier:
    case MetaOp::PolyPolygon: case MetaOp::Rectangle: case MetaOp::Ellipse: case MetaOp::RoundRect:
    case MetaOp::Arc: case MetaOp::Pie: case MetaOp::Chord:
    // The state saved with a clip and brought back after it must hold the drawing's own pen.
    case MetaOp::SetClipRect: case MetaOp::ResetClip:
      return true;
    default:
      return false;
  }
}

void Writer::ReapplyState() {
  for (int s : {penS_, brushS_, fontS_})
    if (s >= 0) Simple(META_SELECTOBJECT, {s});
  Simple(META_SETROP2, {int(rop2_)});
  Color(META_SETTEXTCOLOR, textColor_);
  Color(META_SETBKCOLOR, bkColor_);
  Simple(META_SETBKMODE, {bkMode_});
  Simple(META_SETTEXTALIGN, {int(align_)});
  if (fillSet_) Simple(META_SETPOLYFILLMODE, {fill_});
  // The current position is part of the saved state too.
  Simple(META_MOVETO, {C(cur_.y), C(cur_.x)});
  for (int s : pending_) {
    Simple(META_DELETEOBJECT, {s});
    free_.insert(s);
  }
  pending_.clear();
}

void Writer::Points(uint16_t fn, const std::vector<TPoint>& pts) {
  size_t n = std::min<size_t>(pts.size(), 0x7FFF);
  size_t at = Begin(fn);
  w_.I16(int(n));
  for (size_t i = 0; i < n; ++i) {
    w_.I16(C(pts[i].x));
    w_.I16(C(pts[i].y));
  }
  End(at);
}

void Writer::Text(const TMetaRecord& r) {
  std::string s = r.text.substr(0, 0x7FFF);
  size_t at = Begin(META_TEXTOUT);
  w_.I16(int(s.size()));
  w_.Bytes(s);
  w_.Pad(2);
  w_.I16(C(r.v[1]));
  w_.I16(C(r.v[0]));
  End(at);
}

void Writer::Image(const TMetaRecord& r) {
  QImage img = mf_.Images()[size_t(r.index)];
  if (img.isNull()) return;
  if (img.width() > SHRT_MAX || img.height() > SHRT_MAX)
    img = img.scaled(std::min(img.width(), int(SHRT_MAX)), std::min(img.height(), int(SHRT_MAX)));
  std::string info, bits;
  EncodeDib(img, info, bits);
  size_t at = Begin(META_STRETCHDIB);
  w_.U32(r.v[4] ? uint32_t(r.v[4]) : SRCCOPY);
  w_.U16(0);           // DIB_RGB_COLORS
  w_.I16(img.height());
  w_.I16(img.width());
  w_.I16(0);
  w_.I16(0);
  w_.I16(C(r.v[3]) - C(r.v[1]));
  w_.I16(C(r.v[2]) - C(r.v[0]));
  w_.I16(C(r.v[1]));
  w_.I16(C(r.v[0]));
  w_.Bytes(info);
  w_.Bytes(bits);
  End(at);
}

int Writer::ChooseUnit() const {
  int64_t m = std::max<int64_t>(mf_.Width(), mf_.Height());
  auto see = [&](int64_t v) { m = std::max<int64_t>(m, v < 0 ? -v : v); };
  for (const TMetaRecord& r : mf_.Records()) {
    switch (r.op) {
      case MetaOp::SetPen: case MetaOp::SetBrush: case MetaOp::SetFont: case MetaOp::SetBkMode:
      case MetaOp::SetBkColor: case MetaOp::SetTextAlign: case MetaOp::ResetClip: case MetaOp::SetPolyFillMode:
        break;
      default:
        // An image's fifth value is its raster operation, not a coordinate.
        for (int i = 0; i < (r.op == MetaOp::Image ? 4 : 8); ++i) see(r.v[i]);
        for (const TPoint& p : r.pts) { see(p.x); see(p.y); }
    }
  }
  for (int k : {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 96})
    if (m / k <= SHRT_MAX) return k;
  return 96;
}

std::vector<TPoint> Flatten(const std::vector<TPoint>& b) {
  std::vector<TPoint> out;
  if (b.empty()) return out;
  out.push_back(b[0]);
  for (size_t i = 0; i + 3 < b.size(); i += 3) {
    for (int s = 1; s <= 16; ++s) {
      double t = s / 16.0, u = 1 - t;
      double x = u * u * u * b[i].x + 3 * u * u * t * b[i + 1].x + 3 * u * t * t * b[i + 2].x + t * t * t * b[i + 3].x;
      double y = u * u * u * b[i].y + 3 * u * u * t * b[i + 1].y + 3 * u * t * t * b[i + 2].y + t * t * t * b[i + 3].y;
      out.push_back({RoundHalfEven(x), RoundHalfEven(y)});
    }
  }
  return out;
}

std::string Writer::Run() {
  k_ = ChooseUnit();
  int w = L(mf_.Width()), h = L(mf_.Height());
  // Placeable header.
  w_.U32(0x9AC6CDD7u);
  w_.U16(0);
  w_.I16(0);
  w_.I16(0);
  w_.I16(w);
  w_.I16(h);
  // Units an inch: 96 / k at the default physical size, else what makes the box that wide.
  int inch = 96 / k_;
  if (w > 0 && mf_.MMWidth() > 0)
    inch = int(std::clamp(std::floor(w * 2540.0 / mf_.MMWidth() + 0.5), 1.0, 65535.0));
  w_.U16(uint32_t(inch));
  w_.U32(0);
  uint16_t sum = 0;
  for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(uint8_t(w_.buf[i]) | (uint8_t(w_.buf[i + 1]) << 8));
  w_.U16(sum);
  // Metafile header, patched at the end.
  const size_t hdr = w_.Size();
  w_.U16(1);
  w_.U16(9);
  w_.U16(0x0300);
  w_.U32(0);
  w_.U16(0);
  w_.U32(0);
  w_.U16(0);

  // The window alone, as most writers of placeable files give it: readers map it onto the header's box.
  // (Under an explicit MM_ANISOTROPIC libwmf places bitmaps off their place.)
  Simple(META_SETWINDOWORG, {0, 0});
  Simple(META_SETWINDOWEXT, {h, w});
  for (const TMetaRecord* rp : WriteOrder(mf_.Records())) {
    const TMetaRecord& r = *rp;
    const int32_t* v = r.v;
    if (filling_ && UsesPen(r.op)) EndFills();
    switch (r.op) {
      case MetaOp::SetPen:
        if (filling_) {
          // The new pen replaces the null one; the mix mode compared is the one the file has now.
          filling_ = false;
          rop2_ = 13;
        }
        SelectPen(mf_.Pens()[size_t(r.index)]);
        break;
      case MetaOp::SetBrush: SelectBrush(mf_.Brushes()[size_t(r.index)]); break;
      case MetaOp::SetFont: SelectFont(mf_.Fonts()[size_t(r.index)]); break;
      case MetaOp::SetBkMode:
        bkMode_ = v[0] == int(BkMode::Transparent) ? 1 : 2;
        Simple(META_SETBKMODE, {bkMode_});
        break;
      case MetaOp::SetBkColor: bkColor_ = v[0]; Color(META_SETBKCOLOR, v[0]); break;
      case MetaOp::SetTextAlign: align_ = unsigned(v[0]); Simple(META_SETTEXTALIGN, {v[0]}); break;
      case MetaOp::SetPolyFillMode:
        fill_ = v[0] == int(PolyFillMode::Winding) ? 2 : 1;
        fillSet_ = true;
        Simple(META_SETPOLYFILLMODE, {fill_});
        break;
      case MetaOp::MoveTo: cur_ = {v[0], v[1]}; Simple(META_MOVETO, {C(v[1]), C(v[0])}); break;
      case MetaOp::LineTo: cur_ = {v[0], v[1]}; Simple(META_LINETO, {C(v[1]), C(v[0])}); break;
      case MetaOp::Polyline: Points(META_POLYLINE, r.pts); break;
      case MetaOp::Polygon: Points(META_POLYGON, r.pts); break;
      case MetaOp::PolyBezier: Points(META_POLYLINE, Flatten(r.pts)); break;
      case MetaOp::PolyPolygon: {
        size_t at = Begin(META_POLYPOLYGON);
        size_t n = std::min<size_t>(r.counts.size(), 0x7FFF);
        w_.I16(int(n));
        size_t total = 0;
        for (size_t i = 0; i < n; ++i) {
          w_.I16(std::min(r.counts[i], 0x7FFF));
          total += size_t(std::min(r.counts[i], 0x7FFF));
        }
        for (size_t i = 0; i < total && i < r.pts.size(); ++i) {
          w_.I16(C(r.pts[i].x));
          w_.I16(C(r.pts[i].y));
        }
        End(at);
        break;
      }
      case MetaOp::Rectangle: Simple(META_RECTANGLE, {C(v[3]), C(v[2]), C(v[1]), C(v[0])}); break;
      case MetaOp::Ellipse: Simple(META_ELLIPSE, {C(v[3]), C(v[2]), C(v[1]), C(v[0])}); break;
      case MetaOp::RoundRect:
        Simple(META_ROUNDRECT, {L(v[5]), L(v[4]), C(v[3]), C(v[2]), C(v[1]), C(v[0])});
        break;
      case MetaOp::Arc:
      case MetaOp::Pie:
      case MetaOp::Chord:
        Simple(r.op == MetaOp::Arc ? META_ARC : r.op == MetaOp::Pie ? META_PIE : META_CHORD,
               {C(v[7]), C(v[6]), C(v[5]), C(v[4]), C(v[3]), C(v[2]), C(v[1]), C(v[0])});
        break;
      case MetaOp::FillRect:
        // A polygon under a null pen fills what PATBLT fills (right and bottom edges excluded) and is
        // read by every reader; PATBLT is not (Inkscape drops it).
        BeginFills();
        Points(META_POLYGON, {{v[0], v[1]}, {v[2], v[1]}, {v[2], v[3]}, {v[0], v[3]}});
        break;
      case MetaOp::TextOut: Text(r); break;
      case MetaOp::Image: Image(r); break;
      case MetaOp::SetClipRect:
        if (!saved_) {
          Simple(META_SAVEDC, {});
          saved_ = true;
          pinned_ = {penS_, brushS_, fontS_};
        }
        Simple(META_INTERSECTCLIPRECT, {C(v[3]), C(v[2]), C(v[1]), C(v[0])});
        break;
      case MetaOp::ResetClip:
        if (saved_) {
          Simple(META_RESTOREDC, {-1});
          saved_ = false;
          ReapplyState();
        }
        break;
    }
  }
  if (saved_) {
    Simple(META_RESTOREDC, {-1});
    saved_ = false;
    ReapplyState();
  }
  Simple(META_EOF, {});
  w_.PatchU32(hdr + 6, uint32_t((w_.Size() - hdr) / 2));
  w_.PatchU16(hdr + 10, uint32_t(std::max(1, slots_)));
  w_.PatchU32(hdr + 12, maxRecord_);
  return std::move(w_.buf);
}

}  // namespace

std::string WriteWmf(const TMetafile& mf) { return Writer(mf).Run(); }
