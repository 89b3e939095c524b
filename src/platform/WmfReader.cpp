// Reads a Windows metafile (with or without the placeable header) into a recorded picture.
// Records are checked against their own size and the file; unknown records are skipped.
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/EmfFormat.h"
#include "platform/Numbers.h"

namespace {

constexpr size_t kMaxObjects = 65535;

// Four corners of an axis-aligned rectangle drawn without an outline in the plain copy mode.
bool IsFilledRect(const MetaPlayer& pl, const std::vector<double>& xy) {
  if (xy.size() != 8 || pl.dc.pen.style != PenStyle::Clear || pl.dc.rop2 != 13) return false;
  const bool across = xy[1] == xy[3] && xy[2] == xy[4] && xy[5] == xy[7] && xy[6] == xy[0];
  const bool down = xy[0] == xy[2] && xy[3] == xy[5] && xy[4] == xy[6] && xy[7] == xy[1];
  return across || down;
}

class Reader {
 public:
  Reader(std::string_view bytes, TMetafile& mf) : r_(bytes), mf_(mf) {}
  bool Run();
  // Which check refused the file; empty when it was read.
  const std::string& Why() const { return why_; }

 private:
  struct Fields;
  bool Header();
  void Record(uint16_t fn, size_t p, size_t n);  // parameters at p, n bytes
  // The groups of records; each says whether the function was one of its own.
  bool StateRecord(uint16_t fn, const Fields& f);
  bool ShapeRecord(uint16_t fn, const Fields& f);
  void ObjectRecord(uint16_t fn, const Fields& f);
  MetaObject* Create(MetaObject::Kind kind);
  bool PointList(size_t p, size_t n, size_t off, size_t count, std::vector<double>& xy);
  void Blit(uint16_t fn, size_t p, size_t n);

  ByteReader r_;
  TMetafile& mf_;
  MetaPlayer* pl_ = nullptr;
  TMetafileCanvas* canvas_ = nullptr;
  std::vector<MetaObject> objects_;
  std::vector<bool> used_;
  std::set<size_t> free_;  // free slots below used_.size(), lowest first
  size_t base_ = 0;        // where the metafile header starts (after a placeable header)
  std::string why_;
  bool Refuse(std::string why) { why_ = std::move(why); return false; }
};

MetaObject* Reader::Create(MetaObject::Kind kind) {
  size_t i;
  if (!free_.empty()) {
    i = *free_.begin();
    free_.erase(free_.begin());
  } else {
    if (used_.size() >= kMaxObjects) return nullptr;
    i = used_.size();
    used_.push_back(false);
    objects_.emplace_back();
  }
  used_[i] = true;
  objects_[i] = MetaObject{};
  objects_[i].kind = kind;
  return &objects_[i];
}

bool Reader::PointList(size_t p, size_t n, size_t off, size_t count, std::vector<double>& xy) {
  if (off > n || count * 4 > n - off) return false;
  xy.resize(count * 2);
  for (size_t i = 0; i < count; ++i) {
    xy[2 * i] = r_.I16(p + off + i * 4);
    xy[2 * i + 1] = r_.I16(p + off + i * 4 + 2);
  }
  return true;
}

void Reader::Blit(uint16_t fn, size_t p, size_t n) {
  MetaPlayer& pl = *pl_;
  auto S = [&](size_t off) -> double { return r_.I16(p + off); };
  uint32_t rop = r_.U32(p);
  double x, y, w, h, sx = 0, sy = 0, sw = -1, sh = -1;
  size_t dib;
  uint32_t usage = 0;
  bool noBitmap = false;
  switch (fn) {
    case META_PATBLT:
      if (n < 12) return;
      h = S(4); w = S(6); y = S(8); x = S(10);
      noBitmap = true;
      dib = n;
      break;
    case META_STRETCHDIB:
      if (n < 22) return;
      usage = r_.U16(p + 4);
      sh = S(6); sw = S(8); sy = S(10); sx = S(12); h = S(14); w = S(16); y = S(18); x = S(20);
      dib = 22;
      break;
    case META_DIBSTRETCHBLT:
      if (n == 22) {  // without a bitmap: a reserved word follows the source origin
        h = S(14); w = S(16); y = S(18); x = S(20);
        noBitmap = true;
        dib = n;
      } else {
        if (n < 20) return;
        sh = S(4); sw = S(6); sy = S(8); sx = S(10); h = S(12); w = S(14); y = S(16); x = S(18);
        dib = 20;
      }
      break;
    default:  // META_DIBBITBLT
      if (n == 18) {
        h = S(10); w = S(12); y = S(14); x = S(16);
        noBitmap = true;
        dib = n;
      } else {
        if (n < 16) return;
        sy = S(4); sx = S(6); h = S(8); w = S(10); y = S(12); x = S(14);
        dib = 16;
      }
      break;
  }
  if (noBitmap) {
    if (rop == PATCOPY) pl.FillRectWith(pl.dc.brush, x, y, x + w, y + h);
    else if (rop == BLACKNESS || rop == WHITENESS) {
      TBrush b;
      b.color = rop == BLACKNESS ? clBlack : clWhite;
      pl.FillRectWith(b, x, y, x + w, y + h);
    }
    return;
  }
  if (!KnownRasterOp(rop)) return;
  QImage img;
  if (!DecodePackedDib(r_.Sub(p + dib, n - dib), usage, img)) return;
  if (sw < 0) { sw = w; sh = h; }
  int bh = r_.I32(p + dib + 8);
  double top = (fn == META_STRETCHDIB && bh > 0) ? img.height() - sy - sh : sy;
  auto ci = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
  QRect src{ci(sx), ci(top), ci(sw), ci(sh)};
  if (src != img.rect()) {
    src = src.intersected(img.rect());
    if (src.isEmpty()) return;
    img = img.copy(src);
  }
  pl.Image(x, y, x + w, y + h, img, rop);
}

// Reading the parameters of one record: past its end every field reads 0.
struct Reader::Fields {
  const ByteReader& r;
  size_t p, n;
  int S(size_t off) const { return off + 2 <= n ? r.I16(p + off) : 0; }
  uint32_t U16(size_t off) const { return off + 2 <= n ? r.U16(p + off) : 0; }
  uint32_t U32(size_t off) const { return off + 4 <= n ? r.U32(p + off) : 0; }
};

void Reader::Record(uint16_t fn, size_t p, size_t n) {
  const Fields f{r_, p, n};
  if (StateRecord(fn, f)) return;
  if (ShapeRecord(fn, f)) return;
  ObjectRecord(fn, f);
}

bool Reader::StateRecord(uint16_t fn, const Fields& f) {
  MetaPlayer& pl = *pl_;
  switch (fn) {
    case META_SAVEDC: pl.SaveDc(); break;
    case META_RESTOREDC: pl.RestoreDc(f.S(0)); break;
    case META_SETBKMODE: pl.dc.bkMode = f.U16(0) == 1 ? BkMode::Transparent : BkMode::Opaque; break;
    case META_SETMAPMODE: pl.SetMapMode(f.S(0)); break;
    case META_SETROP2: pl.dc.rop2 = f.S(0); break;
    case META_SETPOLYFILLMODE: pl.dc.fill = f.U16(0) == 2 ? PolyFillMode::Winding : PolyFillMode::Alternate; break;
    case META_SETTEXTALIGN: pl.dc.align = f.U16(0); break;
    case META_SETBKCOLOR: pl.dc.bkColor = ColorFromRef(f.U32(0)); break;
    case META_SETTEXTCOLOR: pl.dc.textColor = ColorFromRef(f.U32(0)); break;
    case META_SETWINDOWORG: pl.SetWindowOrg(f.S(2), f.S(0)); break;
    case META_SETWINDOWEXT: pl.SetWindowExt(f.S(2), f.S(0)); break;
    case META_SETVIEWPORTORG: pl.SetViewportOrg(f.S(2), f.S(0)); break;
    case META_SETVIEWPORTEXT: pl.SetViewportExt(f.S(2), f.S(0)); break;
    case META_OFFSETWINDOWORG: pl.SetWindowOrg(pl.dc.wox + f.S(2), pl.dc.woy + f.S(0)); break;
    case META_OFFSETVIEWPORTORG: pl.SetViewportOrg(pl.dc.vox + f.S(2), pl.dc.voy + f.S(0)); break;
    case META_SCALEWINDOWEXT: pl.ScaleWindowExt(f.S(6), f.S(4), f.S(2), f.S(0)); break;
    case META_SCALEVIEWPORTEXT: pl.ScaleViewportExt(f.S(6), f.S(4), f.S(2), f.S(0)); break;
    case META_MOVETO: pl.MoveTo(f.S(2), f.S(0)); break;
    case META_INTERSECTCLIPRECT: pl.IntersectClip(f.S(6), f.S(4), f.S(2), f.S(0)); break;
    default: return false;
  }
  return true;
}

bool Reader::ShapeRecord(uint16_t fn, const Fields& f) {
  MetaPlayer& pl = *pl_;
  const size_t p = f.p, n = f.n;
  switch (fn) {
    case META_LINETO: pl.LineTo(f.S(2), f.S(0)); break;
    case META_ELLIPSE: pl.Rect(MetaOp::Ellipse, f.S(6), f.S(4), f.S(2), f.S(0)); break;
    case META_RECTANGLE: pl.Rect(MetaOp::Rectangle, f.S(6), f.S(4), f.S(2), f.S(0)); break;
    case META_ROUNDRECT: pl.RoundRect(f.S(10), f.S(8), f.S(6), f.S(4), f.S(2), f.S(0)); break;
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
      MetaOp op = fn == META_ARC ? MetaOp::Arc : fn == META_PIE ? MetaOp::Pie : MetaOp::Chord;
      pl.ArcLike(op, f.S(14), f.S(12), f.S(10), f.S(8), f.S(6), f.S(4), f.S(2), f.S(0));
      break;
    }
    case META_SETPIXEL: {
      TBrush b;
      b.color = ColorFromRef(f.U32(0));
      pl.FillRectWith(b, f.S(6), f.S(4), f.S(6) + 1, f.S(4) + 1);
      break;
    }
    case META_POLYGON:
    case META_POLYLINE: {
      std::vector<double> xy;
      if (n < 2 || !PointList(p, n, 2, f.U16(0), xy)) break;
      if (fn == META_POLYGON && IsFilledRect(pl, xy)) {
        // How a filled rectangle is written (ours among them): it fills what FillRect fills.
        pl.FillRectWith(pl.dc.brush, std::min(xy[0], xy[4]), std::min(xy[1], xy[5]), std::max(xy[0], xy[4]),
                        std::max(xy[1], xy[5]));
        break;
      }
      pl.Poly(fn == META_POLYGON ? MetaOp::Polygon : MetaOp::Polyline, xy);
      break;
    }
    case META_POLYPOLYGON: {
      if (n < 2) break;
      size_t polys = f.U16(0);
      if (2 + polys * 2 > n) break;
      std::vector<int> counts(polys);
      size_t total = 0;
      for (size_t i = 0; i < polys; ++i) total += size_t(counts[i] = int(f.U16(2 + i * 2)));
      std::vector<double> xy;
      if (!PointList(p, n, 2 + polys * 2, total, xy)) break;
      pl.PolyPolygon(xy, counts, true);
      break;
    }
    case META_TEXTOUT: {
      if (n < 2) break;
      size_t len = f.U16(0), padded = (len + 1) & ~size_t(1);
      if (2 + padded + 4 > n) break;
      std::string text(r_.Sub(p + 2, len));
      pl.Text(f.S(2 + padded + 2), f.S(2 + padded), text, pl.dc.font.escapement);
      break;
    }
    case META_EXTTEXTOUT: {
      if (n < 8) break;
      size_t len = f.U16(4);
      uint32_t options = f.U16(6);
      size_t at = 8;
      bool hasRect = options & 6;
      if (hasRect) at += 8;
      if (at + len > n) break;
      if ((options & 2) && hasRect) {
        TBrush b;
        b.color = pl.dc.bkColor;
        pl.FillRectWith(b, f.S(8), f.S(10), f.S(12), f.S(14));
      }
      pl.Text(f.S(2), f.S(0), std::string(r_.Sub(p + at, len)), pl.dc.font.escapement);
      break;
    }
    case META_PATBLT: case META_STRETCHDIB: case META_DIBSTRETCHBLT: case META_DIBBITBLT: Blit(fn, p, n); break;
    default: return false;
  }
  return true;
}

void Reader::ObjectRecord(uint16_t fn, const Fields& f) {
  MetaPlayer& pl = *pl_;
  const size_t p = f.p, n = f.n;
  switch (fn) {
    case META_CREATEPENINDIRECT: {
      MetaObject* o = Create(MetaObject::Pen);
      if (!o) break;
      o->pen.style = PenStyleFromGdi(f.U16(0));
      o->pen.width = std::abs(f.S(2));
      o->pen.color = ColorFromRef(f.U32(6));
      break;
    }
    case META_CREATEBRUSHINDIRECT: {
      MetaObject* o = Create(MetaObject::Brush);
      if (!o) break;
      o->brush = BrushFromGdi(f.U16(0), f.U32(2), f.U16(6));
      break;
    }
    case META_CREATEFONTINDIRECT: {
      MetaObject* o = Create(MetaObject::Font);
      if (!o) break;
      std::string face;
      for (size_t i = 18; i < n && i < 18 + 32; ++i) {
        char c = char(r_.U8(p + i));
        if (!c) break;
        face.push_back(c);
      }
      o->font = FontFromLogFont(f.S(0), f.S(4), f.S(8), f.U16(10) & 0xFF, (f.U16(10) >> 8) & 0xFF,
                                f.U16(12) & 0xFF, (f.U16(12) >> 8) & 0xFF, face);
      break;
    }
    case META_DIBCREATEPATTERNBRUSH: {  // a pattern stands in as its mean colour
      MetaObject* o = Create(MetaObject::Brush);
      if (!o) break;
      o->brush.color = clGray;
      QImage img;
      if (n > 4 && DecodePackedDib(r_.Sub(p + 4, n - 4), f.U16(2), img)) {
        QRgb c = img.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0);
        o->brush.color = RGB(qRed(c), qGreen(c), qBlue(c));
      }
      break;
    }
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH:
    case META_CREATEREGION: {  // each takes a slot; a bitmap pattern stands in as grey
      MetaObject* o = Create(fn == META_CREATEPATTERNBRUSH ? MetaObject::Brush : MetaObject::Other);
      if (o && fn == META_CREATEPATTERNBRUSH) o->brush.color = clGray;
      break;
    }
    case META_SELECTOBJECT: {
      size_t i = f.U16(0);
      if (i >= objects_.size() || !used_[i]) break;
      const MetaObject& o = objects_[i];
      if (o.kind == MetaObject::Pen) pl.SelectPen(o.pen);
      else if (o.kind == MetaObject::Brush) pl.SelectBrush(o.brush);
      else if (o.kind == MetaObject::Font) pl.SelectFont(o.font);
      break;
    }
    case META_DELETEOBJECT: {
      size_t i = f.U16(0);
      if (i < used_.size() && used_[i]) {
        used_[i] = false;
        free_.insert(i);
      }
      break;
    }
    default: break;
  }
}

// The headers, and the mapping they give: a placeable file maps its window onto the picture; without
// one, a window extent, when the file sets one, gives the size and one unit a pixel. Sets base_.
bool Reader::Header() {
  MetaPlayer& pl = *pl_;
  bool placeable = r_.Has(0, 4) && r_.U32(0) == 0x9AC6CDD7u;
  double bl = 0, bt = 0, bw = 0, bh = 0, inch = 96;
  if (placeable) {
    if (!r_.Has(0, 22)) return Refuse("WMF: placeable header shorter than 22 bytes");
    bl = r_.I16(6);
    bt = r_.I16(8);
    bw = double(r_.I16(10)) - bl;
    bh = double(r_.I16(12)) - bt;
    inch = r_.U16(14);
    if (inch == 0) inch = 1440;
    base_ = 22;
  }
  if (!r_.Has(base_, 18)) return Refuse("WMF: header shorter than 18 bytes");
  uint16_t type = r_.U16(base_), headerWords = r_.U16(base_ + 2);
  if ((type != 1 && type != 2) || headerWords != 9)
    return Refuse("WMF: header type " + std::to_string(type) + ", " + std::to_string(headerWords) + " words");
  uint32_t numObjects = r_.U16(base_ + 10);
  objects_.reserve(std::min<size_t>(numObjects, 1024));

  double w = 0, h = 0;
  if (placeable) {
    w = std::abs(bw) * 96 / inch;
    h = std::abs(bh) * 96 / inch;
    pl.lockMapping = true;
    pl.dc.mapMode = 8;
    pl.dc.wox = bl;
    pl.dc.woy = bt;
    pl.dc.wex = bw == 0 ? 1 : bw;
    pl.dc.wey = bh == 0 ? 1 : bh;
    pl.dc.vex = bw == 0 ? 1 : w;
    pl.dc.vey = bh == 0 ? 1 : h;
    if (bw < 0) pl.dc.vex = -pl.dc.vex;
    if (bh < 0) pl.dc.vey = -pl.dc.vey;
  } else {
    // Find the window extent first.
    size_t pos = base_ + 18;
    while (pos + 6 <= r_.size()) {
      uint64_t words = r_.U32(pos);
      uint16_t fn = r_.U16(pos + 4);
      if (words < 3 || words * 2 > r_.size() - pos || fn == META_EOF) break;
      if (fn == META_SETWINDOWEXT && words >= 5) {
        w = std::abs(r_.I16(pos + 8));
        h = std::abs(r_.I16(pos + 6));
        break;
      }
      pos += size_t(words) * 2;
    }
    if (w > 0 && h > 0) {
      pl.lockMapping = true;
      pl.dc.mapMode = 8;
      pl.dc.vex = w;
      pl.dc.vey = h;
      pl.dc.wex = w;
      pl.dc.wey = h;
    }
  }
  mf_.SetSize(RoundHalfEven(std::min(w, 1e8)), RoundHalfEven(std::min(h, 1e8)));
  return true;
}

bool Reader::Run() {
  TMetafileCanvas canvas(mf_);
  MetaPlayer pl(canvas);
  pl_ = &pl;
  canvas_ = &canvas;
  if (!Header()) return false;
  int sw = mf_.Width(), sh = mf_.Height();

  size_t pos = base_ + 18;
  bool ok = true;
  while (true) {
    if (pos == r_.size()) break;  // no end record: what was read stands
    if (r_.size() - pos < 6) {
      ok = Refuse("WMF: record header at " + std::to_string(pos) + " runs past the end");
      break;
    }
    uint64_t words = r_.U32(pos);
    uint16_t fn = r_.U16(pos + 4);
    if (words < 3 || words * 2 > r_.size() - pos) {
      ok = Refuse("WMF: record " + std::to_string(fn) + " at " + std::to_string(pos) + " has " +
                  std::to_string(words) + " words, " + std::to_string(r_.size() - pos) + " bytes left");
      break;
    }
    if (fn == META_EOF) break;
    Record(fn, pos + 6, size_t(words) * 2 - 6);
    pos += size_t(words) * 2;
  }
  canvas.Close();
  if (sw > 0 && sh > 0) mf_.SetSize(sw, sh);
  return ok;
}

}  // namespace

bool ReadWmf(std::string_view bytes, TMetafile& out, std::string* why) {
  out.Clear();
  Reader reader(bytes, out);
  bool ok = reader.Run();
  if (why) *why = reader.Why();
  return ok;
}
