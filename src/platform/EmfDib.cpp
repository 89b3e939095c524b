// Device-independent bitmaps inside metafiles: BITMAPINFO headers, colour tables, bit fields and
// run-length bits decoded into images, and images encoded for the writers.
#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/EmfFormat.h"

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
