// Reads an enhanced metafile into a recorded picture. Every record is checked against its own size and
// the file; unknown records are skipped.
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/Codepage.h"
#include "platform/EmfFormat.h"
#include "platform/Numbers.h"

namespace {

constexpr size_t kMaxHandles = 65536;

class Reader {
 public:
  Reader(std::string_view bytes, TMetafile& mf) : r_(bytes), mf_(mf) {}
  bool Run();
  // Which check refused the file; empty when it was read.
  const std::string& Why() const { return why_; }

 private:
  bool Header();
  struct Fields;
  void Record(uint32_t type, size_t at, size_t size);
  // The groups of records; each says whether the type was one of its own.
  bool ShapeRecord(uint32_t type, const Fields& f);
  bool StateRecord(uint32_t type, const Fields& f);
  bool ObjectRecord(uint32_t type, const Fields& f);
  void PathRecord(uint32_t type);
  void WorldTransform(uint32_t type, const Fields& f);
  void ClipRegion(const Fields& f);
  void ExtPen(const Fields& f);
  // Reads `count` points of 4 or 8 bytes each at `off` within the record; false if they do not fit.
  bool Points(size_t at, size_t size, size_t off, uint64_t count, bool small, std::vector<double>& xy);
  void PolyRecord(uint32_t type, size_t at, size_t size, bool small);
  void PolyPolyRecord(size_t at, size_t size, bool closed, bool small);
  void Blit(uint32_t type, size_t at, size_t size);
  void Text(size_t at, size_t size, bool wide);
  MetaObject* Object(uint32_t ih);
  TBrush PatternBrush(size_t at, size_t size, size_t offBmi, size_t cbBmi, size_t offBits, size_t cbBits,
                      uint32_t usage);
  bool Dib(size_t at, size_t size, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits,
           uint32_t usage, QImage& img);

  ByteReader r_;
  TMetafile& mf_;
  TMetafileCanvas* canvas_ = nullptr;
  MetaPlayer* p_ = nullptr;
  std::vector<MetaObject> objects_;
  size_t end_ = 0;
  size_t headerSize_ = 0;
  double frameLeft_ = 0, frameTop_ = 0;
  std::string why_;
  bool Refuse(std::string why) { why_ = std::move(why); return false; }
};

bool Reader::Header() {
  if (!r_.Has(0, 88)) return Refuse("EMF: header shorter than 88 bytes");
  uint32_t size = r_.U32(4);
  if (r_.U32(0) != EMR_HEADER || r_.U32(40) != 0x464D4520) return Refuse("EMF: no header record or signature");
  if (size < 88 || !r_.Has(0, size))
    return Refuse("EMF: header size " + std::to_string(size) + " outside the file");
  headerSize_ = size;
  uint32_t nBytes = r_.U32(48);
  if (nBytes < size || nBytes > r_.size())  // truncated, or not a whole header
    return Refuse("EMF: file size " + std::to_string(nBytes) + " in the header, " + std::to_string(r_.size()) +
                  " bytes read");
  end_ = nBytes;
  uint16_t nHandles = r_.U16(56);
  objects_.resize(std::max<size_t>(1, nHandles));
  int32_t bl = r_.I32(8), bt = r_.I32(12), br = r_.I32(16), bb = r_.I32(20);
  int32_t fl = r_.I32(24), ft = r_.I32(28), fr = r_.I32(32), fb = r_.I32(36);
  double devX = r_.I32(72), devY = r_.I32(76), mmX = r_.I32(80), mmY = r_.I32(84);
  // The fixed part ends where a description or pixel format begins: an old 88-byte header may be followed
  // by its description, which must not be read as the extensions' fields.
  size_t fixed = size;
  uint32_t nDesc = r_.U32(60), offDesc = r_.U32(64);
  if (nDesc > 0 && offDesc >= 88 && offDesc < fixed) fixed = offDesc;
  if (fixed >= 100) {
    uint32_t cbPix = r_.U32(88), offPix = r_.U32(92);
    if (cbPix > 0 && offPix >= 88 && offPix < fixed) fixed = offPix;
  }
  if (fixed >= 108) {
    double umX = r_.I32(100), umY = r_.I32(104);
    if (umX > 0 && umY > 0) { mmX = umX / 1000; mmY = umY / 1000; }
  }
  if (!(devX > 0 && devY > 0 && mmX > 0 && mmY > 0)) {
    devX = devY = 96;
    mmX = mmY = 25.4;
  }
  double ppmX = devX / mmX, ppmY = devY / mmY;  // device pixels per mm
  double k = 96 / 25.4;
  double kx = k / ppmX, ky = k / ppmY;          // picture pixels per device pixel
  double w, h;
  if (int64_t(fr) - fl > 0 && int64_t(fb) - ft > 0) {
    w = (double(fr) - fl) * 96 / 2540;
    h = (double(fb) - ft) * 96 / 2540;
    frameLeft_ = fl / 100.0 * ppmX;
    frameTop_ = ft / 100.0 * ppmY;
  } else if (int64_t(br) - bl >= 0 && int64_t(bb) - bt >= 0) {
    w = (double(br) - bl + 1) * kx;
    h = (double(bb) - bt + 1) * ky;
    frameLeft_ = bl;
    frameTop_ = bt;
  } else {
    w = h = 0;
  }
  w = std::clamp(w, 0.0, 1e8);
  h = std::clamp(h, 0.0, 1e8);
  mf_.SetSize(RoundHalfEven(w), RoundHalfEven(h));
  p_->kx = kx;
  p_->ky = ky;
  p_->ox = -frameLeft_ * kx;
  p_->oy = -frameTop_ * ky;
  p_->pxPerMmX = ppmX;
  p_->pxPerMmY = ppmY;
  return true;
}

MetaObject* Reader::Object(uint32_t ih) {
  if (ih == 0 || ih >= kMaxHandles) return nullptr;
  if (ih >= objects_.size()) objects_.resize(ih + 1);
  return &objects_[ih];
}

bool Reader::Points(size_t at, size_t size, size_t off, uint64_t count, bool small, std::vector<double>& xy) {
  uint64_t bytes = count * (small ? 4 : 8);
  if (off > size || bytes > size - off) return false;
  xy.resize(size_t(count) * 2);
  size_t q = at + off;
  for (size_t i = 0; i < count; ++i) {
    if (small) {
      xy[2 * i] = r_.I16(q);
      xy[2 * i + 1] = r_.I16(q + 2);
      q += 4;
    } else {
      xy[2 * i] = r_.I32(q);
      xy[2 * i + 1] = r_.I32(q + 4);
      q += 8;
    }
  }
  return true;
}

void Reader::PolyRecord(uint32_t type, size_t at, size_t size, bool small) {
  if (size < 28) return;
  std::vector<double> xy;
  if (!Points(at, size, 28, r_.U32(at + 24), small, xy)) return;
  uint32_t kind = small ? type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER) : type;  // 16-bit forms map onto 32-bit
  MetaPlayer& p = *p_;
  switch (kind) {
    case EMR_POLYBEZIER: p.Poly(MetaOp::PolyBezier, xy); break;
    case EMR_POLYGON: p.Poly(MetaOp::Polygon, xy); break;
    case EMR_POLYLINE: p.Poly(MetaOp::Polyline, xy); break;
    case EMR_POLYBEZIERTO:  // from the current position
    case EMR_POLYLINETO: {
      if (xy.empty()) return;
      if (p.InPath()) {
        p.PathAppend(xy, kind == EMR_POLYBEZIERTO);
        break;
      }
      std::vector<double> all{p.dc.curX, p.dc.curY};
      all.insert(all.end(), xy.begin(), xy.end());
      p.Poly(kind == EMR_POLYBEZIERTO ? MetaOp::PolyBezier : MetaOp::Polyline, all);
      p.dc.curX = xy[xy.size() - 2];
      p.dc.curY = xy[xy.size() - 1];
      TPoint q = p.P(p.dc.curX, p.dc.curY);
      canvas_->MoveTo(q.x, q.y);
      break;
    }
  }
}

void Reader::PolyPolyRecord(size_t at, size_t size, bool closed, bool small) {
  if (size < 32) return;
  uint32_t nPolys = r_.U32(at + 24), nPts = r_.U32(at + 28);
  if (uint64_t(nPolys) * 4 > size - 32) return;
  std::vector<int> counts(nPolys);
  uint64_t sum = 0;
  for (uint32_t i = 0; i < nPolys; ++i) {
    uint32_t c = r_.U32(at + 32 + size_t(i) * 4);
    counts[i] = int(std::min<uint32_t>(c, 0x7FFFFFFF));
    sum += c;
  }
  if (sum > nPts) return;
  std::vector<double> xy;
  if (!Points(at, size, 32 + size_t(nPolys) * 4, nPts, small, xy)) return;
  p_->PolyPolygon(xy, counts, closed);
}

bool Reader::Dib(size_t at, size_t size, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits,
                 uint32_t usage, QImage& img) {
  if (offBmi > size || cbBmi > size - offBmi || offBits > size || cbBits > size - offBits) return false;
  return DecodeDib(r_.Sub(at + offBmi, cbBmi), r_.Sub(at + offBits, cbBits), usage, img);
}

TBrush Reader::PatternBrush(size_t at, size_t size, size_t offBmi, size_t cbBmi, size_t offBits, size_t cbBits,
                            uint32_t usage) {
  // A pattern stands in as its mean colour.
  TBrush b;
  b.color = clGray;
  QImage img;
  if (!Dib(at, size, uint32_t(offBmi), uint32_t(cbBmi), uint32_t(offBits), uint32_t(cbBits), usage, img))
    return b;
  QImage s = img.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QRgb c = s.pixel(0, 0);
  b.color = RGB(qRed(c), qGreen(c), qBlue(c));
  return b;
}

void Reader::Blit(uint32_t type, size_t at, size_t size) {
  MetaPlayer& p = *p_;
  double x, y, w, h;
  uint32_t rop, offBmi, cbBmi, offBits, cbBits, usage;
  double sx, sy, sw = -1, sh = -1;
  if (type == EMR_SETDIBITSTODEVICE) {  // the bits at their own size
    if (size < 76) return;
    x = r_.I32(at + 24); y = r_.I32(at + 28);
    sx = r_.I32(at + 32); sy = r_.I32(at + 36); w = sw = r_.I32(at + 40); h = sh = r_.I32(at + 44);
    offBmi = r_.U32(at + 48); cbBmi = r_.U32(at + 52); offBits = r_.U32(at + 56); cbBits = r_.U32(at + 60);
    usage = r_.U32(at + 64);
    rop = SRCCOPY;
    if (r_.U32(at + 68) != 0) return;  // bands of scan lines are not put together
    type = EMR_STRETCHDIBITS;  // its source rectangle counts as STRETCHDIBITS' does
  } else if (type == EMR_STRETCHDIBITS) {
    if (size < 80) return;
    x = r_.I32(at + 24); y = r_.I32(at + 28);
    sx = r_.I32(at + 32); sy = r_.I32(at + 36); sw = r_.I32(at + 40); sh = r_.I32(at + 44);
    offBmi = r_.U32(at + 48); cbBmi = r_.U32(at + 52); offBits = r_.U32(at + 56); cbBits = r_.U32(at + 60);
    usage = r_.U32(at + 64); rop = r_.U32(at + 68);
    w = r_.I32(at + 72); h = r_.I32(at + 76);
  } else {  // BITBLT, STRETCHBLT; ALPHABLEND and TRANSPARENTBLT have STRETCHBLT's layout
    bool stretch = type != EMR_BITBLT;
    if (size < (stretch ? 108u : 100u)) return;
    x = r_.I32(at + 24); y = r_.I32(at + 28); w = r_.I32(at + 32); h = r_.I32(at + 36);
    rop = r_.U32(at + 40);
    sx = r_.I32(at + 44); sy = r_.I32(at + 48);
    usage = r_.U32(at + 80);
    offBmi = r_.U32(at + 84); cbBmi = r_.U32(at + 88); offBits = r_.U32(at + 92); cbBits = r_.U32(at + 96);
    if (stretch) { sw = r_.I32(at + 100); sh = r_.I32(at + 104); }
  }
  uint32_t key = 0;
  // The raster operation field holds a blend function or a transparent colour.
  if (type == EMR_ALPHABLEND || type == EMR_TRANSPARENTBLT) {
    if (type == EMR_TRANSPARENTBLT) key = rop & 0xFFFFFF;
    rop = SRCCOPY;
    if (cbBmi == 0) return;
  }
  if (cbBmi == 0) {
    if (rop == PATCOPY) p.FillRectWith(p.dc.brush, x, y, x + w, y + h);
    else if (rop == BLACKNESS || rop == WHITENESS) {
      TBrush b;
      b.color = rop == BLACKNESS ? clBlack : clWhite;
      p.FillRectWith(b, x, y, x + w, y + h);
    }
    return;
  }
  if (!KnownRasterOp(rop)) return;
  QImage img;
  if (!Dib(at, size, offBmi, cbBmi, offBits, cbBits, usage, img)) return;
  if (sw < 0) { sw = w; sh = h; }
  // The source rectangle of a bottom-up bitmap counts from its lower-left corner for STRETCHDIBITS.
  double top = (type == EMR_STRETCHDIBITS && r_.I32(at + offBmi + 8) > 0) ? img.height() - sy - sh : sy;
  auto ci = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
  QRect src{ci(sx), ci(top), ci(sw), ci(sh)};
  if (src != img.rect()) {
    src = src.intersected(img.rect());
    if (src.isEmpty()) return;
    img = img.copy(src);
  }
  if (type == EMR_TRANSPARENTBLT) {
    img = img.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = qRgb(int(key & 0xFF), int((key >> 8) & 0xFF), int((key >> 16) & 0xFF));
    for (int yy = 0; yy < img.height(); ++yy) {
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(yy));
      for (int xx = 0; xx < img.width(); ++xx)
        if ((row[xx] | 0xFF000000u) == transparent) row[xx] = 0;
    }
  }
  p.Image(x, y, x + w, y + h, img, rop);
}

void Reader::Text(size_t at, size_t size, bool wide) {
  if (size < 76) return;
  MetaPlayer& p = *p_;
  double x = r_.I32(at + 36), y = r_.I32(at + 40);
  uint32_t n = r_.U32(at + 44), off = r_.U32(at + 48), options = r_.U32(at + 52);
  uint64_t bytes = uint64_t(n) * (wide ? 2 : 1);
  if (off > size || bytes > size - off) return;
  std::string text;
  text.reserve(n);
  for (uint32_t i = 0; i < n; ++i) {
    if (wide) {
      char16_t c = r_.U16(at + off + size_t(i) * 2);
      if (c >= 0xF020 && c <= 0xF0FF) text.push_back(char(c & 0xFF));  // symbol fonts
      else text.push_back(char(UnicodeToCp1251(c)));
    } else {
      text.push_back(char(r_.U8(at + off + i)));
    }
  }
  if (options & 2) {  // ETO_OPAQUE: the rectangle takes the background colour
    TBrush b;
    b.color = p.dc.bkColor;
    p.FillRectWith(b, r_.I32(at + 56), r_.I32(at + 60), r_.I32(at + 64), r_.I32(at + 68));
  }
  p.Text(x, y, text, p.dc.font.escapement);
}

// Reading the fields of one record: past its end every field reads 0.
struct Reader::Fields {
  const ByteReader& r;
  size_t at, size;
  int32_t I(size_t off) const { return off + 4 <= size ? r.I32(at + off) : 0; }
  uint32_t U(size_t off) const { return off + 4 <= size ? r.U32(at + off) : 0; }
  bool need(size_t n) const { return size >= n; }
};

void Reader::Record(uint32_t type, size_t at, size_t size) {
  const Fields f{r_, at, size};
  if (ShapeRecord(type, f)) return;
  if (StateRecord(type, f)) return;
  if (ObjectRecord(type, f)) return;
  PathRecord(type);  // comments, palettes and the rest are skipped
}

bool Reader::ShapeRecord(uint32_t type, const Fields& f) {
  MetaPlayer& p = *p_;
  const size_t at = f.at, size = f.size;
  switch (type) {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
      PolyRecord(type, at, size, false);
      break;
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
      PolyRecord(type, at, size, true);
      break;
    case EMR_POLYPOLYLINE: PolyPolyRecord(at, size, false, false); break;
    case EMR_POLYPOLYGON: PolyPolyRecord(at, size, true, false); break;
    case EMR_POLYPOLYLINE16: PolyPolyRecord(at, size, false, true); break;
    case EMR_POLYPOLYGON16: PolyPolyRecord(at, size, true, true); break;
    case EMR_SETPIXELV:
      if (f.need(20)) {
        TBrush b;
        b.color = ColorFromRef(f.U(16));
        TPoint q = p.P(f.I(8), f.I(12));
        canvas_->brush = b;
        canvas_->FillRect({q.x, q.y, q.x + 1, q.y + 1});
      }
      break;
    case EMR_ELLIPSE: if (f.need(24)) p.Rect(MetaOp::Ellipse, f.I(8), f.I(12), f.I(16), f.I(20)); break;
    case EMR_RECTANGLE: if (f.need(24)) p.Rect(MetaOp::Rectangle, f.I(8), f.I(12), f.I(16), f.I(20)); break;
    case EMR_ROUNDRECT:
      if (f.need(32)) p.RoundRect(f.I(8), f.I(12), f.I(16), f.I(20), f.I(24), f.I(28));
      break;
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_ARCTO:
      if (f.need(40)) {
        MetaOp op = type == EMR_CHORD ? MetaOp::Chord : type == EMR_PIE ? MetaOp::Pie : MetaOp::Arc;
        p.ArcLike(op, f.I(8), f.I(12), f.I(16), f.I(20), f.I(24), f.I(28), f.I(32), f.I(36));
      }
      break;
    case EMR_LINETO: if (f.need(16)) p.LineTo(f.I(8), f.I(12)); break;
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_SETDIBITSTODEVICE: case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT:
      Blit(type, at, size);
      break;
    case EMR_EXTTEXTOUTA: Text(at, size, false); break;
    case EMR_EXTTEXTOUTW: Text(at, size, true); break;
    default: return false;
  }
  return true;
}

bool Reader::StateRecord(uint32_t type, const Fields& f) {
  MetaPlayer& p = *p_;
  switch (type) {
    case EMR_SETWINDOWEXTEX: if (f.need(16)) p.SetWindowExt(f.I(8), f.I(12)); break;
    case EMR_SETWINDOWORGEX: if (f.need(16)) p.SetWindowOrg(f.I(8), f.I(12)); break;
    case EMR_SETVIEWPORTEXTEX: if (f.need(16)) p.SetViewportExt(f.I(8), f.I(12)); break;
    case EMR_SETVIEWPORTORGEX: if (f.need(16)) p.SetViewportOrg(f.I(8), f.I(12)); break;
    case EMR_SETMAPMODE: if (f.need(12)) p.SetMapMode(f.I(8)); break;
    case EMR_SETBKMODE: if (f.need(12)) p.dc.bkMode = f.U(8) == 1 ? BkMode::Transparent : BkMode::Opaque; break;
    case EMR_SETROP2: if (f.need(12)) p.dc.rop2 = f.I(8); break;
    case EMR_SETPOLYFILLMODE:
      if (f.need(12)) p.dc.fill = f.U(8) == 2 ? PolyFillMode::Winding : PolyFillMode::Alternate;
      break;
    case EMR_SETTEXTALIGN: if (f.need(12)) p.dc.align = f.U(8); break;
    case EMR_SETTEXTCOLOR: if (f.need(12)) p.dc.textColor = ColorFromRef(f.U(8)); break;
    case EMR_SETBKCOLOR: if (f.need(12)) p.dc.bkColor = ColorFromRef(f.U(8)); break;
    case EMR_MOVETOEX: if (f.need(16)) p.MoveTo(f.I(8), f.I(12)); break;
    case EMR_INTERSECTCLIPRECT: if (f.need(24)) p.IntersectClip(f.I(8), f.I(12), f.I(16), f.I(20)); break;
    case EMR_SCALEVIEWPORTEXTEX:
      if (f.need(24)) p.ScaleViewportExt(f.I(8), f.I(12), f.I(16), f.I(20));
      break;
    case EMR_SCALEWINDOWEXTEX: if (f.need(24)) p.ScaleWindowExt(f.I(8), f.I(12), f.I(16), f.I(20)); break;
    case EMR_SAVEDC: p.SaveDc(); break;
    case EMR_RESTOREDC: if (f.need(12)) p.RestoreDc(f.I(8)); break;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: WorldTransform(type, f); break;
    case EMR_EXTSELECTCLIPRGN: ClipRegion(f); break;
    default: return false;
  }
  return true;
}

void Reader::WorldTransform(uint32_t type, const Fields& f) {
  MetaPlayer& p = *p_;
  const size_t at = f.at;
  if (!f.need(32)) return;
  MetaXform x{r_.F32(at + 8), r_.F32(at + 12), r_.F32(at + 16), r_.F32(at + 20), r_.F32(at + 24),
              r_.F32(at + 28)};
  for (double v : {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy})
    if (!std::isfinite(v) || std::abs(v) > 1e9) return;
  uint32_t mode = type == EMR_SETWORLDTRANSFORM ? 4 : (f.need(36) ? f.U(32) : 0);
  auto mul = [](const MetaXform& a, const MetaXform& b) {  // a then b
    return MetaXform{a.m11 * b.m11 + a.m12 * b.m21, a.m11 * b.m12 + a.m12 * b.m22,
                     a.m21 * b.m11 + a.m22 * b.m21, a.m21 * b.m12 + a.m22 * b.m22,
                     a.dx * b.m11 + a.dy * b.m21 + b.dx, a.dx * b.m12 + a.dy * b.m22 + b.dy};
  };
  if (mode == 1) p.dc.world = MetaXform{};
  else if (mode == 2) p.dc.world = mul(x, p.dc.world);
  else if (mode == 3) p.dc.world = mul(p.dc.world, x);
  else if (mode == 4) p.dc.world = x;
}

void Reader::ClipRegion(const Fields& f) {
  MetaPlayer& p = *p_;
  if (!f.need(16)) return;
  uint32_t cb = f.U(8), mode = f.U(12);
  if (mode == 5 && cb == 0) {
    p.SetClipPicture(std::nullopt);
    return;
  }
  if (cb < 32 || cb > f.size - 16 || (mode != 1 && mode != 5)) return;
  double l = f.I(32) * p.kx + p.ox, t = f.I(36) * p.ky + p.oy, rr = f.I(40) * p.kx + p.ox,
         b = f.I(44) * p.ky + p.oy;
  TRect q{RoundHalfEven(std::clamp(l, -1e9, 1e9)), RoundHalfEven(std::clamp(t, -1e9, 1e9)),
          RoundHalfEven(std::clamp(rr, -1e9, 1e9)), RoundHalfEven(std::clamp(b, -1e9, 1e9))};
  if (mode == 1 && p.dc.clip) {
    const TRect& o = *p.dc.clip;
    q = {std::max(q.left, o.left), std::max(q.top, o.top), std::min(q.right, o.right),
         std::min(q.bottom, o.bottom)};
    if (q.IsEmpty()) q = {o.left, o.top, o.left, o.top};
  }
  p.SetClipPicture(q);
}

void Reader::ExtPen(const Fields& f) {
  if (!f.need(52)) return;
  MetaObject* o = Object(f.U(8));
  if (!o) return;
  uint32_t style = f.U(28);
  o->kind = MetaObject::Pen;
  o->pen = TPen{};
  o->pen.style = f.U(36) == 1 ? PenStyle::Clear : PenStyleFromGdi(style);
  o->pen.geometric = style & kPsGeometric;
  const uint32_t cap = (style >> 8) & 0xF, join = (style >> 12) & 0xF;
  o->pen.cap = cap == 1 ? TPen::CapSquare : cap == 2 ? TPen::CapFlat : TPen::CapRound;
  o->pen.join = join == 1 ? TPen::JoinBevel : join == 2 ? TPen::JoinMiter : TPen::JoinRound;
  o->pen.width = o->pen.geometric ? int(std::min<uint32_t>(f.U(32), 1000000)) : 0;
  o->pen.color = ColorFromRef(f.U(40));
  // A user style lists its dash and gap lengths after the pen (at most 16, as GDI takes).
  uint32_t entries = f.U(48);
  if ((style & 0xF) == kPsUserStyle && o->pen.style != PenStyle::Clear && entries > 0 && entries <= 16 &&
      f.need(52 + size_t(entries) * 4)) {
    bool any = false;
    for (uint32_t i = 0; i < entries; ++i) {
      uint32_t d = f.U(52 + size_t(i) * 4);
      any = any || d > 0;
      o->pen.dashes.push_back(int(std::min<uint32_t>(d, 1000000)));
    }
    if (any) o->pen.style = PenStyle::Dash;
    else o->pen.dashes.clear();
  }
}

bool Reader::ObjectRecord(uint32_t type, const Fields& f) {
  MetaPlayer& p = *p_;
  const size_t at = f.at, size = f.size;
  switch (type) {
    case EMR_SELECTOBJECT: {
      if (!f.need(12)) break;
      uint32_t ih = f.U(8);
      if (ih & 0x80000000u) {  // a stock object
        bool ok;
        TPen pen = StockPen(ih & 0x7FFFFFFF, ok);
        if (ok) { p.SelectPen(pen); break; }
        TBrush br = StockBrush(ih & 0x7FFFFFFF, ok);
        if (ok) { p.SelectBrush(br); break; }
        uint32_t s = ih & 0x7FFFFFFF;
        if (s >= 10 && s <= 17 && s != 15) p.SelectFont(TFont{});  // the stock fonts (15 is the palette)
        break;
      }
      MetaObject* o = Object(ih);
      if (!o) break;
      if (o->kind == MetaObject::Pen) p.SelectPen(o->pen);
      else if (o->kind == MetaObject::Brush) p.SelectBrush(o->brush);
      else if (o->kind == MetaObject::Font) p.SelectFont(o->font);
      break;
    }
    case EMR_CREATEPEN: {
      if (!f.need(28)) break;
      MetaObject* o = Object(f.U(8));
      if (!o) break;
      o->kind = MetaObject::Pen;
      o->pen = TPen{};
      o->pen.style = PenStyleFromGdi(f.U(12));
      o->pen.width = std::clamp(f.I(16), 0, 1000000);
      o->pen.color = ColorFromRef(f.U(24));
      break;
    }
    case EMR_EXTCREATEPEN: ExtPen(f); break;
    case EMR_CREATEBRUSHINDIRECT: {
      if (!f.need(24)) break;
      MetaObject* o = Object(f.U(8));
      if (!o) break;
      o->kind = MetaObject::Brush;
      o->brush = BrushFromGdi(f.U(12), f.U(16), f.need(24) ? f.U(20) : 0);
      break;
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
      if (!f.need(32)) break;
      MetaObject* o = Object(f.U(8));
      if (!o) break;
      o->kind = MetaObject::Brush;
      o->brush = PatternBrush(at, size, f.U(16), f.U(20), f.U(24), f.U(28), f.U(12));
      break;
    }
    case EMR_DELETEOBJECT: {
      if (!f.need(12)) break;
      MetaObject* o = Object(f.U(8));
      if (o) *o = MetaObject{};
      break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      if (!f.need(104)) break;
      MetaObject* o = Object(f.U(8));
      if (!o) break;
      QString face;
      for (int i = 0; i < 32; ++i) {
        char16_t c = r_.U16(at + 40 + size_t(i) * 2);
        if (!c) break;
        face.append(QChar(c));
      }
      o->kind = MetaObject::Font;
      o->font = FontFromLogFont(std::clamp(f.I(12), -100000, 100000), f.I(20), f.I(28), r_.U8(at + 32),
                                r_.U8(at + 33), r_.U8(at + 34), r_.U8(at + 35), ToCp1251(face));
      break;
    }
    default: return false;
  }
  return true;
}

void Reader::PathRecord(uint32_t type) {
  MetaPlayer& p = *p_;
  switch (type) {
    case EMR_BEGINPATH: p.BeginPath(); break;
    case EMR_ENDPATH: p.EndPath(); break;
    case EMR_CLOSEFIGURE: p.CloseFigure(); break;
    case EMR_FILLPATH: p.DrawPath(true, false); break;
    case EMR_STROKEANDFILLPATH: p.DrawPath(true, true); break;
    case EMR_STROKEPATH: p.DrawPath(false, true); break;
    case EMR_SELECTCLIPPATH: case EMR_ABORTPATH: p.AbortPath(); break;  // clipping to a path is not kept
    default: break;
  }
}

bool Reader::Run() {
  TMetafileCanvas canvas(mf_);
  MetaPlayer player(canvas);
  canvas_ = &canvas;
  p_ = &player;
  mf_.SetSize(0, 0);
  if (!Header()) return false;
  int w = mf_.Width(), h = mf_.Height();
  size_t pos = headerSize_;
  bool ok = true;
  while (pos < end_) {
    if (end_ - pos < 8) {
      ok = Refuse("EMF: record header at " + std::to_string(pos) + " runs past the end");
      break;
    }
    uint32_t type = r_.U32(pos), size = r_.U32(pos + 4);
    if (size < 8 || size > end_ - pos) {
      ok = Refuse("EMF: record " + std::to_string(type) + " at " + std::to_string(pos) + " has size " +
                  std::to_string(size) + ", " + std::to_string(end_ - pos) + " bytes left");
      break;
    }
    if (type == EMR_EOF) break;
    Record(type, pos, size);
    pos += size;
  }
  canvas.Close();
  // An unsized picture takes its drawing's extent; a sized one keeps the frame's size.
  if (w > 0 && h > 0) mf_.SetSize(w, h);
  return ok;
}

}  // namespace

bool ReadEmf(std::string_view bytes, TMetafile& out, std::string* why) {
  out.Clear();
  Reader reader(bytes, out);
  bool ok = reader.Run();
  if (why) *why = reader.Why();
  return ok;
}
