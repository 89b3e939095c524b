#pragma once
// JPEG through libjpeg-turbo. Encoding takes a quality 0..100 (values outside are clamped; 0 encodes as
// libjpeg's lowest, 1), baseline, 4:2:0, RGB images (alpha dropped onto white), and writes the image's
// resolution (QImage::dotsPerMeterX/Y) as the JFIF density in dots an inch; decoding sets it back. Decoding reads grey,
// RGB and CMYK/YCCK files into a QImage::Format_RGB32 image; malformed or truncated data, or an image
// larger than kMaxJpegPixels, is refused.
#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int64_t kMaxJpegPixels = 100LL * 1000 * 1000;

// Empty string when the image is null or encoding fails.
std::string EncodeJpeg(const QImage& img, int quality);
bool DecodeJpeg(std::string_view bytes, QImage& out);
// True when the bytes start as a JPEG file does (FF D8 FF).
bool LooksLikeJpeg(std::string_view bytes);
