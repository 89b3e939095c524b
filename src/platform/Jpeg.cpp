#include "platform/Jpeg.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace {

struct ErrorMgr {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  bool truncated;
};

// libjpeg pads a truncated file with grey and only warns: we refuse such a file at once (a few bytes
// may declare a picture of many megapixels that would otherwise be decoded as padding to its end).
void OnEmit(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorMgr*>(cinfo->err);
  if (level < 0 && err->pub.msg_code == JWRN_JPEG_EOF) {
    err->truncated = true;
    std::longjmp(err->jump, 1);
  }
  if (level < 0) err->pub.num_warnings++;
}

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorMgr*>(cinfo->err);
  std::longjmp(err->jump, 1);
}
void OnMessage(j_common_ptr) {}

// Kept out of the functions that call setjmp: no object with a destructor lives across a longjmp.
// Dots an inch for the JFIF header from an image's dots per metre (0 when it has none).
uint16_t Dpi(int dotsPerMeter) {
  return static_cast<uint16_t>(std::clamp<long>(std::lround(dotsPerMeter * 0.0254), 0, 65535));
}

bool Encode(const QImage& rgb32, int quality, unsigned char** buf, unsigned long* size) {
  jpeg_compress_struct cinfo;
  ErrorMgr err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.output_message = OnMessage;
  err.truncated = false;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, buf, size);
  cinfo.image_width = static_cast<JDIMENSION>(rgb32.width());
  cinfo.image_height = static_cast<JDIMENSION>(rgb32.height());
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // The resolution the image was made for, so that documents place it at its physical size.
  const uint16_t dx = Dpi(rgb32.dotsPerMeterX()), dy = Dpi(rgb32.dotsPerMeterY());
  if (dx > 0 && dy > 0) {
    cinfo.density_unit = 1;
    cinfo.X_density = dx;
    cinfo.Y_density = dy;
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb32.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

// Decodes into out (sized here); cmyk receives the scanline of CMYK files.
bool Decode(const unsigned char* data, unsigned long size, QImage& out, std::vector<unsigned char>& cmyk) {
  jpeg_decompress_struct cinfo;
  ErrorMgr err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.output_message = OnMessage;
  err.pub.emit_message = OnEmit;
  err.truncated = false;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, size);
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  uint64_t pixels = static_cast<uint64_t>(cinfo.image_width) * cinfo.image_height;
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || pixels > static_cast<uint64_t>(kMaxJpegPixels)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  bool isCmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_start_decompress(&cinfo);
  out = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), QImage::Format_RGB32);
  if (out.isNull()) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  if (isCmyk) cmyk.resize(static_cast<size_t>(cinfo.output_width) * 4);
  // JFIF density in dots an inch (1) or a centimetre (2); a mere aspect ratio (0) says nothing.
  if (cinfo.saw_JFIF_marker && cinfo.X_density > 0 && cinfo.Y_density > 0 &&
      (cinfo.density_unit == 1 || cinfo.density_unit == 2)) {
    const double perMetre = cinfo.density_unit == 1 ? 1 / 0.0254 : 100.0;
    out.setDotsPerMeterX(static_cast<int>(std::lround(cinfo.X_density * perMetre)));
    out.setDotsPerMeterY(static_cast<int>(std::lround(cinfo.Y_density * perMetre)));
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW row = isCmyk ? cmyk.data() : out.scanLine(y);
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    if (isCmyk) {
      // Adobe writes CMYK inverted: each stored byte is 255 - ink.
      QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
        const unsigned char* p = &cmyk[x * 4];
        line[x] = qRgb(p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255);
      }
    } else {
      QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (JDIMENSION x = 0; x < cinfo.output_width; ++x) line[x] |= 0xFF000000u;
    }
  }
  if (!err.truncated && cinfo.output_scanline == cinfo.output_height) jpeg_finish_decompress(&cinfo);
  bool ok = !err.truncated && cinfo.output_scanline == cinfo.output_height;
  jpeg_destroy_decompress(&cinfo);
  return ok;
}

}  // namespace

std::string EncodeJpeg(const QImage& img, int quality) {
  if (img.isNull()) return std::string();
  quality = std::clamp(quality, 1, 100);
  QImage rgb;
  if (img.hasAlphaChannel()) {
    rgb = QImage(img.size(), QImage::Format_RGB32);
    rgb.setDotsPerMeterX(img.dotsPerMeterX());
    rgb.setDotsPerMeterY(img.dotsPerMeterY());
    rgb.fill(Qt::white);
    QPainter p(&rgb);
    p.drawImage(0, 0, img);
  } else {
    rgb = img.convertToFormat(QImage::Format_RGB32);
  }
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  bool ok = Encode(rgb, quality, &buf, &size);
  std::string s;
  if (ok && buf) s.assign(reinterpret_cast<const char*>(buf), size);
  std::free(buf);
  return s;
}

bool DecodeJpeg(std::string_view bytes, QImage& out) {
  out = QImage();
  if (!LooksLikeJpeg(bytes)) return false;
  std::vector<unsigned char> cmyk;
  QImage img;
  bool ok = Decode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()), img,
                   cmyk);
  if (!ok) return false;
  out = std::move(img);
  return true;
}

bool LooksLikeJpeg(std::string_view b) {
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
         static_cast<unsigned char>(b[2]) == 0xFF;
}
