#include <QGuiApplication>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/Bitmap.h"
#include "platform/Codepage.h"
#include "platform/EmfFormat.h"
#include "platform/Fonts.h"
#include "platform/Numbers.h"

// ---------------------------------------------------------------------------------------------------
// Format detection

MetafileFormat DetectMetafileFormat(std::string_view b) {
  ByteReader r(b);
  if (r.Has(0, 44) && r.U32(0) == 1 && r.U32(40) == 0x464D4520) return MetafileFormat::Emf;
  if (r.Has(0, 4) && r.U32(0) == 0x9AC6CDD7u) return MetafileFormat::Wmf;
  if (r.Has(0, 18) && (r.U16(0) == 1 || r.U16(0) == 2) && r.U16(2) == 9) return MetafileFormat::Wmf;
  return MetafileFormat::None;
}

// ---------------------------------------------------------------------------------------------------
// Bytes

void ByteWriter::F32(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  U32(u);
}

void ByteWriter::PatchU32(size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) buf[at + i] = char((v >> (8 * i)) & 0xFF);
}

void ByteWriter::PatchU16(size_t at, uint32_t v) {
  buf[at] = char(v & 0xFF);
  buf[at + 1] = char((v >> 8) & 0xFF);
}

uint8_t ByteReader::U8(size_t off) const {
  if (!Has(off, 1)) { failed_ = true; return 0; }
  return uint8_t(d_[off]);
}

uint16_t ByteReader::U16(size_t off) const {
  if (!Has(off, 2)) { failed_ = true; return 0; }
  return uint16_t(uint8_t(d_[off]) | (uint8_t(d_[off + 1]) << 8));
}

uint32_t ByteReader::U32(size_t off) const {
  if (!Has(off, 4)) { failed_ = true; return 0; }
  return uint32_t(uint8_t(d_[off])) | (uint32_t(uint8_t(d_[off + 1])) << 8) |
         (uint32_t(uint8_t(d_[off + 2])) << 16) | (uint32_t(uint8_t(d_[off + 3])) << 24);
}

float ByteReader::F32(size_t off) const {
  uint32_t u = U32(off);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

std::string_view ByteReader::Sub(size_t off, size_t n) const {
  if (!Has(off, n)) { failed_ = true; return {}; }
  return d_.substr(off, n);
}

// ---------------------------------------------------------------------------------------------------
// Device-independent bitmaps

namespace {

struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  void Set(uint32_t m) {
    mask = m;
    shift = 0;
    bits = 0;
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    while (shift + bits < 32 && ((m >> (shift + bits)) & 1)) ++bits;
  }
  int Get(uint32_t px) const {
    if (!mask) return 0;
    uint32_t v = (px & mask) >> shift;
    if (bits >= 8) return int(v >> (bits - 8));
    uint32_t maxv = (1u << bits) - 1;
    return int((v * 255 + maxv / 2) / maxv);
  }
};

constexpr int64_t kMaxDibSide = 32768;
// As many pixels as a bitmap file may hold: a 1-bit DIB would otherwise grow 32-fold into an image.
constexpr int64_t kMaxDibPixels = TBitmap::kMaxPixels;
constexpr int64_t kMaxRlePixels = 16 << 20;

// BI_RLE8 / BI_RLE4: runs and absolute runs of indices, with end-of-line, end and delta escapes.
// Rows are bottom-up; out is w * h indices, row 0 the bottom one. Anything past the picture is dropped.
void UnpackRle(std::string_view in, bool four, int w, int h, std::vector<uint8_t>& out) {
  auto put = [&](int x, int y, uint8_t v) {
    if (x >= 0 && x < w && y >= 0 && y < h) out[size_t(y) * size_t(w) + size_t(x)] = v;
  };
  size_t i = 0;
  int x = 0, y = 0;
  const size_t n = in.size();
  while (i + 1 < n && y < h) {
    if (x > w) x = w;  // what runs past the row is dropped anyway
    uint8_t count = uint8_t(in[i]), value = uint8_t(in[i + 1]);
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k, ++x)
        put(x, y, four ? ((k & 1) ? (value & 0xF) : (value >> 4)) : value);
      continue;
    }
    if (value == 0) { x = 0; ++y; continue; }
    if (value == 1) break;
    if (value == 2) {
      if (i + 1 >= n) break;
      x += uint8_t(in[i]);
      y += uint8_t(in[i + 1]);
      i += 2;
      continue;
    }
    size_t bytes = four ? (size_t(value) + 1) / 2 : value;
    if (i + bytes > n) break;
    for (int k = 0; k < value; ++k, ++x) {
      uint8_t b = uint8_t(in[i + (four ? size_t(k) / 2 : size_t(k))]);
      put(x, y, four ? ((k & 1) ? (b & 0xF) : (b >> 4)) : b);
    }
    i += (bytes + 1) & ~size_t(1);  // absolute runs are padded to 16 bits
  }
}

}  // namespace

bool DecodeDib(std::string_view infoBytes, std::string_view bitsBytes, uint32_t usage, QImage& out) {
  ByteReader info(infoBytes);
  if (!info.Has(0, 4)) return false;
  uint32_t hs = info.U32(0);
  int64_t w = 0, h = 0;
  int bpp = 0;
  uint32_t compression = 0, clrUsed = 0;
  size_t entry = 4, tableAt = hs;
  Channel cr, cg, cb, ca;
  if (hs == 12) {
    if (!info.Has(0, 12)) return false;
    w = info.U16(4);
    h = info.U16(6);
    bpp = info.U16(10);
    entry = 3;
  } else if (hs >= 40 && info.Has(0, hs)) {
    w = info.I32(4);
    h = info.I32(8);
    bpp = info.U16(14);
    compression = info.U32(16);
    clrUsed = info.U32(32);
    if (compression == 3 || compression == 6) {
      size_t at = hs >= 52 ? 40 : hs;
      if (!info.Has(at, 12)) return false;
      cr.Set(info.U32(at));
      cg.Set(info.U32(at + 4));
      cb.Set(info.U32(at + 8));
      if (hs >= 56) ca.Set(info.U32(52));
      if (hs == 40) tableAt = 52;
    }
  } else {
    return false;
  }
  bool top = h < 0;
  if (top) h = -h;
  if (w <= 0 || h <= 0 || w > kMaxDibSide || h > kMaxDibSide || w * h > kMaxDibPixels) return false;
  bool fields = compression == 3 || compression == 6;
  bool rle = (compression == 1 && bpp == 8) || (compression == 2 && bpp == 4);
  if (!(compression == 0 || rle || (fields && (bpp == 16 || bpp == 32)))) return false;
  // Run-length bits may expand far beyond their size: keep such pictures to a sane size.
  if (rle && (top || w * h > kMaxRlePixels)) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (!fields) {
    if (bpp == 16) { cr.Set(0x7C00); cg.Set(0x03E0); cb.Set(0x001F); }
    if (bpp == 32) { cr.Set(0xFF0000); cg.Set(0xFF00); cb.Set(0xFF); }
  }
  int64_t stride = ((w * bpp + 31) / 32) * 4;
  if (!rle && stride * h > int64_t(bitsBytes.size())) return false;

  std::vector<QRgb> table;
  if (bpp <= 8) {
    size_t n = clrUsed ? std::min<size_t>(clrUsed, 256) : (size_t(1) << bpp);
    table.resize(n, qRgb(0, 0, 0));
    for (size_t i = 0; i < n; ++i) {
      if (usage == 1) {  // palette indices: no palette here, shades of grey stand in
        int g = n > 1 ? int(i * 255 / (n - 1)) : 0;
        table[i] = qRgb(g, g, g);
        continue;
      }
      size_t at = tableAt + i * entry;
      if (!info.Has(at, entry)) break;
      table[i] = qRgb(info.U8(at + 2), info.U8(at + 1), info.U8(at));
    }
  }
  std::vector<uint8_t> unpacked;
  if (rle) {
    // Expanded to one index a byte; the rows below are then read as 8-bit.
    unpacked.assign(size_t(w * h), 0);
    UnpackRle(bitsBytes, bpp == 4, int(w), int(h), unpacked);
    bpp = 8;
    stride = w;
  }
  const auto* bits = rle ? unpacked.data() : reinterpret_cast<const uint8_t*>(bitsBytes.data());
  bool alpha = false;
  if (bpp == 32 && !fields) {
    for (int64_t y = 0; y < h && !alpha; ++y)
      for (int64_t x = 0; x < w; ++x)
        if (bits[y * stride + x * 4 + 3]) { alpha = true; break; }
  }
  if (fields && ca.mask) alpha = true;
  QImage img(int(w), int(h), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (img.isNull()) return false;
  for (int64_t y = 0; y < h; ++y) {
    const uint8_t* row = bits + (top ? y : h - 1 - y) * stride;
    auto* dst = reinterpret_cast<QRgb*>(img.scanLine(int(y)));
    for (int64_t x = 0; x < w; ++x) {
      QRgb c;
      switch (bpp) {
        case 1: {
          size_t i = (row[x >> 3] >> (7 - (x & 7))) & 1;
          c = i < table.size() ? table[i] : qRgb(0, 0, 0);
          break;
        }
        case 4: {
          size_t i = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
          c = i < table.size() ? table[i] : qRgb(0, 0, 0);
          break;
        }
        case 8: {
          size_t i = row[x];
          c = i < table.size() ? table[i] : qRgb(0, 0, 0);
          break;
        }
        case 16: {
          uint32_t px = uint32_t(row[x * 2]) | (uint32_t(row[x * 2 + 1]) << 8);
          c = qRgb(cr.Get(px), cg.Get(px), cb.Get(px));
          if (alpha) c = qRgba(cr.Get(px), cg.Get(px), cb.Get(px), ca.Get(px));
          break;
        }
        case 24:
          c = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
          break;
        default: {
          const uint8_t* p = row + x * 4;
          uint32_t px = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
          if (fields) c = qRgba(cr.Get(px), cg.Get(px), cb.Get(px), ca.mask ? ca.Get(px) : 255);
          else c = qRgba(p[2], p[1], p[0], alpha ? p[3] : 255);
          break;
        }
      }
      dst[x] = c;
    }
  }
  out = std::move(img);
  return true;
}

bool DecodePackedDib(std::string_view dib, uint32_t usage, QImage& out) {
  ByteReader r(dib);
  if (!r.Has(0, 4)) return false;
  uint32_t hs = r.U32(0);
  if (hs != 12 && (hs < 40 || !r.Has(0, hs))) return false;
  size_t infoSize = hs;
  int bpp = hs == 12 ? r.U16(10) : r.U16(14);
  if (hs >= 40) {
    uint32_t compression = r.U32(16);
    if (hs == 40 && (compression == 3 || compression == 6)) infoSize += 12;
    if (bpp <= 8) {
      uint32_t used = r.U32(32);
      size_t n = used ? std::min<size_t>(used, 256) : (size_t(1) << std::min(bpp, 8));
      infoSize += n * (usage == 1 ? 2 : 4);
    } else {
      uint32_t used = r.U32(32);
      if (used <= 256) infoSize += size_t(used) * 4;
    }
  } else if (bpp <= 8) {
    infoSize += (size_t(1) << std::min(bpp, 8)) * 3;
  }
  // DIB_PAL_COLORS tables are 16-bit indices padded to a 32-bit boundary.
  infoSize = (infoSize + 3) / 4 * 4;
  if (infoSize > dib.size()) return false;
  return DecodeDib(dib.substr(0, infoSize), dib.substr(infoSize), usage, out);
}

void EncodeDib(const QImage& src, std::string& info, std::string& bits) {
  QImage img = src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  bool alpha = false;
  if (img.format() == QImage::Format_ARGB32) {
    for (int y = 0; y < img.height() && !alpha; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (qAlpha(row[x]) != 255) { alpha = true; break; }
    }
  }
  int w = img.width(), h = img.height();
  int bpp = alpha ? 32 : 24;
  size_t stride = size_t((w * bpp + 31) / 32) * 4;
  ByteWriter hw;
  hw.U32(40);
  hw.I32(w);
  hw.I32(h);
  hw.U16(1);
  hw.U16(uint32_t(bpp));
  hw.U32(0);  // BI_RGB
  hw.U32(uint32_t(stride * size_t(h)));
  hw.I32(3780);  // 96 dpi in pixels per metre
  hw.I32(3780);
  hw.U32(0);
  hw.U32(0);
  info = std::move(hw.buf);
  bits.assign(stride * size_t(h), '\0');
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(h - 1 - y));
    char* dst = bits.data() + size_t(y) * stride;
    for (int x = 0; x < w; ++x) {
      QRgb c = row[x];
      char* p = dst + size_t(x) * (bpp / 8);
      p[0] = char(qBlue(c));
      p[1] = char(qGreen(c));
      p[2] = char(qRed(c));
      if (alpha) p[3] = char(qAlpha(c));
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Text metrics

namespace {

// Measuring needs a font database; headless callers (file checks, fuzzing) get an estimate instead.
bool HaveFonts() { return QGuiApplication::instance() != nullptr; }
int Estimate(const TFont& f) {
  int64_t h = f.height == 0 ? 11 : std::abs(int64_t(f.height));
  return int(std::clamp<int64_t>(h, 1, 1000000));  // sums of advances stay far inside int
}

}  // namespace

int MetaTextWidth(const TFont& f, const std::string& text) {
  if (!HaveFonts())
    return int(std::min<int64_t>(int64_t(text.size()) * ((Estimate(f) + 1) / 2), INT_MAX));
  return FontTextWidth(f, text);
}

int MetaTextHeight(const TFont& f) {
  if (!HaveFonts()) return Estimate(f) + Estimate(f) / 5;
  return FontTextHeight(f, {});
}

TTextMetrics MetaTextMetrics(const TFont& f) {
  if (HaveFonts()) return FontMetrics(f);
  TTextMetrics m;
  int em = Estimate(f);
  m.height = em + em / 5;
  m.descent = m.height / 5;
  m.ascent = m.height - m.descent;
  m.internalLeading = m.height - em;
  m.aveCharWidth = m.maxCharWidth = (em + 1) / 2;
  return m;
}

std::vector<int> MetaCharAdvances(const TFont& f, const std::string& text) {
  std::vector<int> dx(text.size(), 0);
  bool fonts = HaveFonts();
  for (size_t i = 0; i < text.size(); ++i)
    dx[i] = fonts ? FontCharAdvance(f, static_cast<unsigned char>(text[i])) : (Estimate(f) + 1) / 2;
  return dx;
}

// ---------------------------------------------------------------------------------------------------
// GDI fields

int PenStyleToGdi(PenStyle s) {
  switch (s) {
    case PenStyle::Solid: return 0;
    case PenStyle::Dash: return 1;
    case PenStyle::Dot: return 2;
    case PenStyle::DashDot: return 3;
    case PenStyle::DashDotDot: return 4;
    case PenStyle::Clear: return 5;
    case PenStyle::InsideFrame: return 6;
  }
  return 0;
}

PenStyle PenStyleFromGdi(uint32_t s) {
  switch (s & 0xF) {
    case 1: return PenStyle::Dash;
    case 2: return PenStyle::Dot;
    case 3: return PenStyle::DashDot;
    case 4: return PenStyle::DashDotDot;
    case 5: return PenStyle::Clear;
    case 6: return PenStyle::InsideFrame;
    default: return PenStyle::Solid;
  }
}

int BrushHatchToGdi(BrushStyle s) {
  switch (s) {
    case BrushStyle::Horizontal: return 0;
    case BrushStyle::Vertical: return 1;
    case BrushStyle::FDiagonal: return 2;
    case BrushStyle::BDiagonal: return 3;
    case BrushStyle::Cross: return 4;
    case BrushStyle::DiagCross: return 5;
    default: return -1;
  }
}

TPen StockPen(uint32_t index, bool& ok) {
  ok = true;
  TPen p;
  p.width = 0;
  switch (index) {
    case 6: p.color = clWhite; break;
    case 7: case 19: p.color = clBlack; break;
    case 8: p.style = PenStyle::Clear; break;
    default: ok = false;
  }
  return p;
}

TBrush StockBrush(uint32_t index, bool& ok) {
  ok = true;
  TBrush b;
  switch (index) {
    case 0: b.color = clWhite; break;
    case 1: b.color = RGB(0xC0, 0xC0, 0xC0); break;
    case 2: b.color = RGB(0x80, 0x80, 0x80); break;
    case 3: b.color = RGB(0x40, 0x40, 0x40); break;
    case 4: case 18: b.color = clBlack; break;
    case 5: b.style = BrushStyle::Clear; break;
    default: ok = false;
  }
  return b;
}

uint32_t Rop2ToGdi(PenMode m) {
  switch (m) {
    case PenMode::Copy: return 13;
    case PenMode::Xor: return 7;
    case PenMode::Not: return 6;
    case PenMode::NotCopy: return 4;
    case PenMode::MaskPen: return 9;
    case PenMode::MergePen: return 15;
  }
  return 13;
}

PenMode Rop2FromGdi(uint32_t r) {
  switch (r) {
    case 7: return PenMode::Xor;
    case 6: return PenMode::Not;
    case 4: return PenMode::NotCopy;
    case 9: return PenMode::MaskPen;
    case 15: return PenMode::MergePen;
    default: return PenMode::Copy;
  }
}

int CharsetForFile(int charset) {
  // ANSI and DEFAULT would make another reader decode our Windows-1251 bytes by its own code page.
  return (charset == 0 || charset == 1) ? 204 : charset;
}

TFont FontFromLogFont(int height, int escapement, int weight, bool italic, bool underline, bool strike,
                      int charset, const std::string& face) {
  TFont f;
  f.name = face.empty() ? std::string("Arial") : face;
  f.height = height;
  f.escapement = escapement;
  f.style = (weight >= 600 ? fsBold : 0) | (italic ? fsItalic : 0) | (underline ? fsUnderline : 0) |
            (strike ? fsStrikeOut : 0);
  f.charset = charset;
  return f;
}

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
  p.mode = Rop2FromGdi(uint32_t(dc.rop2));
  out_.pen = p;
  out_.bkMode = dc.bkMode;
  out_.bkColor = dc.bkColor;
}

void MetaPlayer::ApplyBrush() {
  out_.brush = dc.brush;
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

void MetaPlayer::Image(double l, double t, double r, double b, const QImage& img) {
  TPoint a = P(l, t), c = P(r, b);
  bool mx = a.x > c.x, my = a.y > c.y;
  TRect q{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  if (q.IsEmpty()) return;
  out_.StretchDrawImage(q, (mx || my) ? img.mirrored(mx, my) : img);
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
