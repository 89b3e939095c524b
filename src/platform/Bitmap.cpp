#include "platform/Bitmap.h"

#include <algorithm>

#include "platform/AtomicWrite.h"

namespace {

uint32_t U16(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
int32_t I32(std::string_view b, size_t at) { return static_cast<int32_t>(U32(b, at)); }

void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

int MaskShift(uint32_t m) {
  if (!m) return 0;
  int s = 0;
  while (!(m & 1u)) { m >>= 1; ++s; }
  return s;
}
int MaskBits(uint32_t m) {
  m >>= MaskShift(m);
  int n = 0;
  while (m & 1u) { m >>= 1; ++n; }
  return n;
}
// A masked channel scaled to 0..255.
uint32_t Channel(uint32_t px, uint32_t mask) {
  if (!mask) return 0;
  uint32_t v = (px & mask) >> MaskShift(mask);
  int bits = MaskBits(mask);
  if (bits <= 0) return 0;
  if (bits >= 8) return v >> (bits - 8);
  uint32_t max = (1u << bits) - 1;
  return (v * 255 + max / 2) / max;
}

TColor FromArgb(uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }
uint32_t ToArgb(TColor c) {
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         static_cast<uint32_t>(GetBValue(c));
}

}  // namespace

TBitmap::TBitmap(int width, int height, int bitCount, std::vector<TColor> palette) {
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 32) bitCount = 24;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Sizes a file could not hold make an empty bitmap rather than an allocation failure.
  if (width_ > kMaxSide || height_ > kMaxSide || int64_t{width_} * height_ > kMaxPixels) width_ = height_ = 0;
  bitCount_ = bitCount;
  size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (Indexed()) {
    SetPalette(std::move(palette));
    indices_.assign(n, 0);
  } else {
    argb_.assign(n, 0xFFFFFFFFu);
  }
}

void TBitmap::SetPalette(std::vector<TColor> palette) {
  if (!Indexed()) return;
  size_t max = size_t{1} << bitCount_;
  if (palette.size() > max) palette.resize(max);
  palette_ = std::move(palette);
}

TBitmap TBitmap::FromImage(const QImage& img) {
  if (img.isNull()) return TBitmap();
  QImage src = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  TBitmap b(src.width(), src.height(), img.hasAlphaChannel() ? 32 : 24);
  if (b.IsEmpty()) return b;
  for (int y = 0; y < src.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    std::copy(line, line + src.width(), b.argb_.begin() + static_cast<ptrdiff_t>(y) * src.width());
  }
  b.SetPixelsPerMeter(img.dotsPerMeterX(), img.dotsPerMeterY());
  return b;
}

TBitmap TBitmap::WithBitCount(int bitCount) const {
  if (Indexed() || (bitCount != 16 && bitCount != 24 && bitCount != 32)) return *this;
  TBitmap b = *this;
  b.bitCount_ = bitCount;
  if (bitCount != 32)
    for (uint32_t& px : b.argb_) px |= 0xFF000000u;
  return b;
}

void TBitmap::SetPixelsPerMeter(int x, int y) {
  if (x > 0) ppmX_ = x;
  if (y > 0) ppmY_ = y;
}

int TBitmap::PixelIndex(int x, int y) const {
  if (!Indexed() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return indices_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void TBitmap::SetPixelIndex(int x, int y, int index) {
  if (!Indexed() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  indices_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
      static_cast<uint8_t>(index & ((1 << bitCount_) - 1));
}

TColor TBitmap::PixelColor(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (Indexed()) {
    size_t i = indices_[at];
    return i < palette_.size() ? palette_[i] : clBlack;
  }
  return FromArgb(argb_[at]);
}

void TBitmap::SetPixelColor(int x, int y, TColor c) {
  if (Indexed() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  argb_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = ToArgb(c);
}

QImage TBitmap::ToImage() const {
  if (IsEmpty()) return QImage();
  QImage img(width_, height_, bitCount_ == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  img.setDotsPerMeterX(ppmX_);
  img.setDotsPerMeterY(ppmY_);
  for (int y = 0; y < height_; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
    for (int x = 0; x < width_; ++x) {
      if (Indexed()) {
        TColor c = PixelColor(x, y);
        line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
      } else {
        line[x] = argb_[row + static_cast<size_t>(x)];
      }
    }
  }
  return img;
}

bool TBitmap::LoadFromBytes(std::string_view b) {
  *this = TBitmap();
  if (b.size() < 14 + 12 || b[0] != 'B' || b[1] != 'M') return false;
  uint32_t offBits = U32(b, 10);
  uint32_t hsize = U32(b, 14);
  if (hsize < 12 || hsize > b.size() - 14) return false;
  int64_t w, h;
  int bits;
  uint32_t compression = 0, clrUsed = 0;
  bool core = hsize < 40;
  if (core) {
    if (hsize != 12) return false;
    w = U16(b, 18);
    h = static_cast<int16_t>(U16(b, 20));
    bits = static_cast<int>(U16(b, 24));
  } else {
    w = I32(b, 18);
    h = I32(b, 22);
    bits = static_cast<int>(U16(b, 28));
    compression = U32(b, 30);
    clrUsed = U32(b, 46);
  }
  bool topDown = h < 0;
  if (topDown) h = -h;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  // Which compressions go with which depths.
  bool rle = compression == 1 || compression == 2;
  if (compression == 1 && bits != 8) return false;
  if (compression == 2 && bits != 4) return false;
  if (compression == 3 && bits != 16 && bits != 32) return false;
  if (compression > 3) return false;
  if (rle && topDown) return false;
  // Runs expand without bound: a few bytes could declare a picture of hundreds of megabytes.
  if (rle && w * h > kMaxRlePixels) return false;

  size_t at = 14 + hsize;
  uint32_t rmask = 0, gmask = 0, bmask = 0, amask = 0;
  if (bits == 16) { rmask = 0x7C00; gmask = 0x03E0; bmask = 0x001F; }
  if (bits == 32) { rmask = 0xFF0000; gmask = 0x00FF00; bmask = 0x0000FF; }
  if (compression == 3) {
    if (hsize >= 52) {
      rmask = U32(b, 54); gmask = U32(b, 58); bmask = U32(b, 62);
      // V4 and V5 headers carry an alpha mask after the colour masks.
      if (hsize >= 56) amask = U32(b, 66);
    } else {
      if (b.size() - at < 12) return false;
      rmask = U32(b, at); gmask = U32(b, at + 4); bmask = U32(b, at + 8);
      at += 12;
    }
  }

  std::vector<TColor> palette;
  if (bits <= 8) {
    size_t max = size_t{1} << bits;
    size_t n = clrUsed == 0 ? max : std::min<size_t>(clrUsed, max);
    size_t entry = core ? 3 : 4;
    // A file may list more colours than the depth can address: skip the rest.
    size_t listed = clrUsed == 0 ? max : std::min<size_t>(clrUsed, 1u << 16);
    if (b.size() - at < listed * entry) {
      if (b.size() - at < n * entry) return false;
      listed = n;
    }
    for (size_t i = 0; i < n; ++i) {
      size_t p = at + i * entry;
      palette.push_back(RGB(static_cast<unsigned char>(b[p + 2]), static_cast<unsigned char>(b[p + 1]),
                            static_cast<unsigned char>(b[p])));
    }
    at += listed * entry;
  }
  size_t data = offBits >= 14 + hsize && offBits <= b.size() ? offBits : at;
  if (data > b.size()) return false;

  // 16- and 32-bit files keep their depth. The fourth byte of a BI_RGB pixel is not read as alpha
  // (Windows leaves it 0); an alpha mask in the header says where alpha is.
  // A 16-bit file stays 16-bit only in the 5-5-5 layout this writes; other masks keep their colours at 24
  // bits, and alpha at 32.
  int depth = bits;
  if (bits == 16 && (amask || rmask != 0x7C00 || gmask != 0x03E0 || bmask != 0x001F)) depth = amask ? 32 : 24;
  TBitmap out(static_cast<int>(w), static_cast<int>(h), depth);
  if (!core) out.SetPixelsPerMeter(I32(b, 38), I32(b, 42));
  if (bits <= 8) out.palette_ = palette;
  size_t W = static_cast<size_t>(w), H = static_cast<size_t>(h);

  if (rle) {
    // Runs fill rows bottom-up; a malformed run ends the picture where it is (what GDI shows).
    size_t x = 0, y = 0, p = data;
    auto put = [&](size_t idx) {
      if (x < W && y < H) out.indices_[(H - 1 - y) * W + x] = static_cast<uint8_t>(idx);
      ++x;
    };
    while (p + 1 < b.size() && y < H) {
      unsigned n = static_cast<unsigned char>(b[p]), v = static_cast<unsigned char>(b[p + 1]);
      p += 2;
      if (n > 0) {
        for (unsigned i = 0; i < n; ++i) put(bits == 8 ? v : (i % 2 == 0 ? v >> 4 : v & 15));
      } else if (v == 0) {
        x = 0; ++y;
      } else if (v == 1) {
        break;
      } else if (v == 2) {
        if (p + 1 >= b.size()) break;
        x += static_cast<unsigned char>(b[p]);
        y += static_cast<unsigned char>(b[p + 1]);
        p += 2;
      } else {
        size_t bytes = bits == 8 ? v : (v + 1) / 2;
        if (b.size() - p < bytes) return false;
        for (unsigned i = 0; i < v; ++i) {
          unsigned c = static_cast<unsigned char>(b[p + (bits == 8 ? i : i / 2)]);
          put(bits == 8 ? c : (i % 2 == 0 ? c >> 4 : c & 15));
        }
        p += (bytes + 1) & ~size_t{1};
      }
    }
    *this = std::move(out);
    return true;
  }

  size_t stride = (W * static_cast<size_t>(bits) + 31) / 32 * 4;
  if ((b.size() - data) / stride < H) return false;
  for (size_t row = 0; row < H; ++row) {
    size_t y = topDown ? row : H - 1 - row;
    size_t p = data + row * stride;
    for (size_t x = 0; x < W; ++x) {
      if (bits <= 8) {
        unsigned v;
        if (bits == 8) v = static_cast<unsigned char>(b[p + x]);
        else if (bits == 4) v = (static_cast<unsigned char>(b[p + x / 2]) >> (x % 2 ? 0 : 4)) & 15;
        else v = (static_cast<unsigned char>(b[p + x / 8]) >> (7 - x % 8)) & 1;
        out.indices_[y * W + x] = static_cast<uint8_t>(v);
      } else {
        uint32_t px;
        if (bits == 24) {
          size_t q = p + x * 3;
          px = 0xFF000000u | (static_cast<uint32_t>(static_cast<unsigned char>(b[q + 2])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(b[q + 1])) << 8) |
               static_cast<unsigned char>(b[q]);
        } else {
          uint32_t raw = bits == 16 ? U16(b, p + x * 2) : U32(b, p + x * 4);
          px = (amask ? Channel(raw, amask) << 24 : 0xFF000000u) | (Channel(raw, rmask) << 16) |
               (Channel(raw, gmask) << 8) | Channel(raw, bmask);
        }
        out.argb_[y * W + x] = px;
      }
    }
  }
  *this = std::move(out);
  return true;
}

bool TBitmap::LoadFromFile(const std::filesystem::path& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    *this = TBitmap();
    return false;
  }
  return LoadFromBytes(bytes);
}

std::string TBitmap::SaveToBytes() const {
  if (IsEmpty()) return std::string();
  size_t W = static_cast<size_t>(width_), H = static_cast<size_t>(height_);
  size_t stride = (W * static_cast<size_t>(bitCount_) + 31) / 32 * 4;
  std::vector<TColor> pal = palette_;
  if (Indexed() && pal.empty()) pal.assign(size_t{1} << bitCount_, clBlack);
  size_t palBytes = Indexed() ? pal.size() * 4 : 0;
  // A 32-bit bitmap that is not opaque says where its alpha is, in a V4 header: readers then keep it.
  const bool alpha = bitCount_ == 32 && std::any_of(argb_.begin(), argb_.end(), [](uint32_t px) { return px < 0xFF000000u; });
  const uint32_t headerSize = alpha ? 108 : 40;
  size_t off = 14 + headerSize + palBytes;
  std::string s;
  s.reserve(off + stride * H);
  s += "BM";
  Put32(s, static_cast<uint32_t>(off + stride * H));
  Put32(s, 0);
  Put32(s, static_cast<uint32_t>(off));
  Put32(s, headerSize);
  Put32(s, static_cast<uint32_t>(width_));
  Put32(s, static_cast<uint32_t>(height_));
  Put16(s, 1);
  Put16(s, static_cast<uint32_t>(bitCount_));
  Put32(s, alpha ? 3 : 0);  // BI_BITFIELDS with the masks below, else BI_RGB
  Put32(s, static_cast<uint32_t>(stride * H));
  Put32(s, static_cast<uint32_t>(ppmX_));
  Put32(s, static_cast<uint32_t>(ppmY_));
  Put32(s, Indexed() ? static_cast<uint32_t>(palette_.empty() ? 0 : pal.size()) : 0);
  Put32(s, 0);
  if (alpha) {
    for (uint32_t m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(s, m);
    Put32(s, 0x73524742);  // LCS_sRGB
    s.append(36 + 12, '\0');  // no end points, no gamma
  }
  for (TColor c : pal) {
    s.push_back(static_cast<char>(GetBValue(c)));
    s.push_back(static_cast<char>(GetGValue(c)));
    s.push_back(static_cast<char>(GetRValue(c)));
    s.push_back(0);
  }
  std::string row(stride, '\0');
  for (size_t r = 0; r < H; ++r) {
    size_t y = H - 1 - r;
    std::fill(row.begin(), row.end(), '\0');
    for (size_t x = 0; x < W; ++x) {
      if (Indexed()) {
        unsigned v = indices_[y * W + x];
        if (bitCount_ == 8) row[x] = static_cast<char>(v);
        else if (bitCount_ == 4) row[x / 2] = static_cast<char>(row[x / 2] | (v & 15) << (x % 2 ? 0 : 4));
        else row[x / 8] = static_cast<char>(row[x / 8] | (v & 1) << (7 - x % 8));
      } else if (bitCount_ == 16) {
        uint32_t px = argb_[y * W + x];
        uint32_t v = (((px >> 19) & 0x1F) << 10) | (((px >> 11) & 0x1F) << 5) | ((px >> 3) & 0x1F);
        row[x * 2] = static_cast<char>(v & 0xFF);
        row[x * 2 + 1] = static_cast<char>(v >> 8);
      } else {
        uint32_t px = argb_[y * W + x];
        size_t n = bitCount_ == 32 ? 4 : 3;
        row[x * n] = static_cast<char>(px & 0xFF);
        row[x * n + 1] = static_cast<char>((px >> 8) & 0xFF);
        row[x * n + 2] = static_cast<char>((px >> 16) & 0xFF);
        if (n == 4) row[x * n + 3] = static_cast<char>((px >> 24) & 0xFF);
      }
    }
    s += row;
  }
  return s;
}

bool TBitmap::SaveToFile(const std::filesystem::path& path) const {
  if (IsEmpty()) return false;
  return AtomicWriteFile(path, SaveToBytes());
}
