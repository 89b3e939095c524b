#pragma once
// Windows bitmaps (BMP files) with what Qt drops: 1-, 4- and 8-bit images keep their palette and raw
// pixel indices; 16-, 24- and 32-bit images are held as colours (32-bit ones with their alpha). Reads
// BITMAPCOREHEADER, BITMAPINFOHEADER and the V4/V5 headers (with an alpha mask), bottom-up and top-down
// rows, BI_RGB, BI_BITFIELDS and RLE4/RLE8. Writes 1, 4, 8 (with the palette), 16 (5-5-5), 24 and 32 bits
// (BI_RGB, bottom-up; a 32-bit bitmap that is not opaque with a V4 header and its alpha mask), with the
// resolution it was made for. The reader takes outside input: every size, offset and count is checked
// against the bytes; malformed data is refused, never read out of range.
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"

class TBitmap {
 public:
  // Largest side and pixel count accepted from files.
  static constexpr int kMaxSide = 32768;
  static constexpr int64_t kMaxPixels = 64 * 1024 * 1024;
  // Run-length files are not bounded by their size: fewer pixels (4096 x 4096) are accepted from them.
  static constexpr int64_t kMaxRlePixels = 16 * 1024 * 1024;

  TBitmap() = default;
  // A new bitmap of that depth (1, 4, 8, 16, 24 or 32): indices 0 / white pixels. Indexed depths get the
  // given palette (TColor values, BBGGRR), cut to at most 2^bits entries. A size beyond kMaxSide or
  // kMaxPixels gives an empty bitmap.
  TBitmap(int width, int height, int bitCount, std::vector<TColor> palette = {});
  // 32-bit when the image has alpha, else 24-bit; the image's resolution comes along.
  static TBitmap FromImage(const QImage& img);
  // The same pixels at another depth (16, 24 or 32; indexed bitmaps are not converted and stay as they are).
  TBitmap WithBitCount(int bitCount) const;

  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitCount() const { return bitCount_; }
  bool Indexed() const { return bitCount_ <= 8; }
  const std::vector<TColor>& Palette() const { return palette_; }
  void SetPalette(std::vector<TColor> palette);
  // Resolution in pixels per metre, as the file header holds it (3780: 96 dots an inch).
  int PixelsPerMeterX() const { return ppmX_; }
  int PixelsPerMeterY() const { return ppmY_; }
  void SetPixelsPerMeter(int x, int y);

  // Indexed bitmaps: the raw index of a pixel (0 outside the bitmap).
  int PixelIndex(int x, int y) const;
  void SetPixelIndex(int x, int y, int index);
  // Any depth: the pixel's colour (through the palette for indexed bitmaps; black outside).
  TColor PixelColor(int x, int y) const;
  void SetPixelColor(int x, int y, TColor c);  // non-indexed bitmaps only

  QImage ToImage() const;

  // Whole BMP files (BITMAPFILEHEADER first). False, and the bitmap left empty, on malformed data.
  bool LoadFromBytes(std::string_view bytes);
  bool LoadFromFile(const std::filesystem::path& path);
  std::string SaveToBytes() const;
  bool SaveToFile(const std::filesystem::path& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int bitCount_ = 24;
  std::vector<TColor> palette_;
  std::vector<uint8_t> indices_;  // indexed: one byte a pixel, rows top-down
  std::vector<uint32_t> argb_;    // others: 0xAARRGGBB a pixel, rows top-down
  int ppmX_ = 3780;
  int ppmY_ = 3780;
};
