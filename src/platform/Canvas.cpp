#include "platform/Canvas.h"

#include <algorithm>

#include "platform/Fonts.h"
#include "platform/Picture.h"

void Canvas::StretchDraw(const TRect& r, const TPicture& pic) { pic.Draw(*this, r); }

void Canvas::Draw(int x, int y, const TPicture& pic) {
  if (pic.IsEmpty()) return;
  StretchDraw(Rect(x, y, x + pic.Width(), y + pic.Height()), pic);
}

bool KnownRasterOp(uint32_t rop) {
  switch (rop) {
    case SRCCOPY: case SRCPAINT: case SRCAND: case SRCINVERT: case SRCERASE: case NOTSRCCOPY: case NOTSRCERASE:
    case MERGECOPY: case MERGEPAINT: case PATCOPY: case PATPAINT: case PATINVERT: case DSTINVERT: case BLACKNESS:
    case WHITENESS:
      return true;
    default:
      return false;
  }
}

QImage RasterOpOnPaper(const QImage& src, uint32_t rop, TColor pattern) {
  const uint32_t P = (uint32_t(GetRValue(pattern)) << 16) | (uint32_t(GetGValue(pattern)) << 8) | GetBValue(pattern);
  const uint8_t code = uint8_t(rop >> 16);
  QImage s = src.convertToFormat(QImage::Format_ARGB32);
  QImage out(s.size(), QImage::Format_ARGB32);
  for (int y = 0; y < s.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(s.constScanLine(y));
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < s.width(); ++x) {
      if (qAlpha(in[x]) == 0) { o[x] = 0; continue; }
      uint32_t S = in[x] & 0xFFFFFFu;
      uint32_t onBlack = RasterOpPixel(code, P, S, 0), onWhite = RasterOpPixel(code, P, S, 0xFFFFFFu);
      o[x] = (onBlack == 0 && onWhite == 0xFFFFFFu) ? 0u : (0xFF000000u | onWhite);
    }
  }
  return out;
}

void Canvas::BlitImage(const TRect& r, const QImage& img, uint32_t rop) {
  if (rop == SRCCOPY) {
    StretchDrawImage(r, img);
    return;
  }
  if (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY) {
    const TBrush saved = brush;
    if (rop != PATCOPY) brush = TBrush{rop == BLACKNESS ? clBlack : clWhite, BrushStyle::Solid};
    FillRect({std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)});
    brush = saved;
    return;
  }
  if (img.isNull()) return;
  StretchDrawImage(r, RasterOpOnPaper(img, rop, brush.color));
}

int Canvas::TextWidth(const std::string& text) { return FontTextWidth(font, text); }
int Canvas::TextHeight(const std::string& text) { return FontTextHeight(font, text); }
TTextMetrics Canvas::TextMetrics() { return FontMetrics(font); }
