#include "export/ExportNumbers.h"

#include <algorithm>

#include "platform/Numbers.h"

namespace {
// n / d rounded half to even, d > 0, n >= 0.
int DivHalfEven(long long n, long long d) {
  long long q = n / d, r = n % d;
  if (2 * r > d || (2 * r == d && (q & 1))) ++q;
  return static_cast<int>(q);
}

std::optional<double> ReadNumber(const std::string& text) {
  double v = 0;
  if (!TryStrToFloat(text, v)) return std::nullopt;
  return v;
}

int MmRound(float v) { return RoundHalfEven(static_cast<double>(v * 10.0f)); }

int MmToPixels(int dpi, float mm) { return RoundHalfEven(static_cast<double>(static_cast<float>(dpi / 25.4) * mm)); }
}  // namespace

int PercentToColorByte(int percent) { return DivHalfEven(std::clamp(percent, 0, 100) * 255LL, 100); }
int ColorByteToPercent(int byte) { return DivHalfEven(std::clamp(byte, 0, 255) * 100LL, 255); }

std::optional<int> MmFieldTenths(const std::string& text, int lo, int hi) {
  auto v = ReadNumber(text);
  if (!v) return std::nullopt;
  return std::clamp(MmRound(static_cast<float>(*v)), lo, hi);
}

std::string TenthsText(int tenths) { return FloatToStrFixed(tenths / 10.0, 1); }

std::optional<std::string> MmFieldText(const std::string& text, int lo, int hi) {
  auto t = MmFieldTenths(text, lo, hi);
  if (!t) return std::nullopt;
  return TenthsText(*t);
}

std::optional<double> FactorFieldValue(const std::string& text) {
  auto v = ReadNumber(text);
  if (!v) return std::nullopt;
  // One decimal first, then the limits.
  double r = RoundHalfEven(*v * 10.0) / 10.0;
  return std::clamp(r, 1.1, 4.0);
}

std::optional<std::string> FactorFieldText(const std::string& text) {
  auto v = FactorFieldValue(text);
  if (!v) return std::nullopt;
  return FloatToStrFixed(*v, 1);
}

TPrintLayout PrintPageLayout(const TPrinterMetrics& p, int marginMm, bool fitToPage, int drawW, int drawH) {
  TPrintLayout l;
  l.marginX = MmToPixels(p.dpiX, static_cast<float>(marginMm));
  l.marginY = MmToPixels(p.dpiY, static_cast<float>(marginMm));
  l.areaW = p.resX - 2 * l.marginX;
  l.areaH = p.resY - 2 * l.marginY;
  if (l.areaW < 0) l.areaW = 1;
  if (l.areaH < 0) l.areaH = 1;
  if (fitToPage) {
    l.targetW = l.areaW;
    l.targetH = l.areaH;
  } else {
    l.targetW = RoundHalfEven(MmToPixels(p.dpiX, static_cast<float>(drawW)) * 0.1);
    l.targetH = RoundHalfEven(MmToPixels(p.dpiY, static_cast<float>(drawH)) * 0.1);
  }
  // A printer without resolution or a page without area has nothing to print on.
  l.ok = p.dpiX > 0 && p.dpiY > 0 && p.resX > 0 && p.resY > 0 && l.areaW > 0 && l.areaH > 0 && l.targetW > 0 &&
         l.targetH > 0;
  return l;
}

void PrintPagePosition(const TPrintLayout& l, int pictureW, int pictureH, bool left, bool top, int& x, int& y) {
  x = l.marginX + (left ? 0 : RoundHalfEven((l.areaW - pictureW) / 2.0));
  y = l.marginY + (top ? 0 : RoundHalfEven((l.areaH - pictureH) / 2.0));
}

TPrintPreview PrintPreviewLayout(const TPrinterMetrics& p, int boxW, int boxH, int marginMm, bool fitToPage, int drawW,
                                 int drawH) {
  TPrintPreview v;
  if (p.resX <= 0 || p.resY <= 0 || boxW <= 0 || boxH <= 0) {
    // No page to scale: the whole box is the frame.
    v.pageW = std::max(boxW, 0);
    v.pageH = std::max(boxH, 0);
    return v;
  }
  if (p.resX > p.resY) {
    v.pageW = boxW;
    v.pageH = RoundHalfEven(static_cast<double>(v.pageW) * p.resY / p.resX);
  } else {
    v.pageH = boxH;
    v.pageW = RoundHalfEven(static_cast<double>(v.pageH) * p.resX / p.resY);
  }
  v.offX = RoundHalfEven((boxW - v.pageW) / 2.0);
  v.offY = RoundHalfEven((boxH - v.pageH) / 2.0);
  const TPrintLayout l = PrintPageLayout(p, marginMm, fitToPage, drawW, drawH);
  v.marginX = RoundHalfEven(static_cast<double>(l.marginX) / p.resX * v.pageW);
  v.marginY = RoundHalfEven(static_cast<double>(l.marginY) / p.resY * v.pageH);
  if (fitToPage) {
    v.targetW = std::max(v.pageW - 2 * v.marginX, 1);
    v.targetH = std::max(v.pageH - 2 * v.marginY, 1);
    if (v.pageW - 2 * v.marginX == 0) v.targetW = 0;
    if (v.pageH - 2 * v.marginY == 0) v.targetH = 0;
  } else {
    v.targetW = RoundHalfEven(v.pageW * (static_cast<double>(MmToPixels(p.dpiX, static_cast<float>(drawW))) / p.resX * 0.1));
    v.targetH = RoundHalfEven(v.pageH * (static_cast<double>(MmToPixels(p.dpiY, static_cast<float>(drawH))) / p.resY * 0.1));
  }
  v.ok = l.ok && v.targetW > 0 && v.targetH > 0;
  return v;
}

void PrintPreviewPosition(const TPrintPreview& v, int pictureW, int pictureH, bool left, bool top, int& x, int& y) {
  x = left ? v.offX + v.marginX : v.offX + RoundHalfEven((v.pageW - pictureW) / 2.0);
  y = top ? v.offY + v.marginY : v.offY + RoundHalfEven((v.pageH - pictureH) / 2.0);
}

void ArrowLengthLimits(int len1, int len2, int& max2, int& max3) {
  max2 = std::clamp(len1, 10, 40);
  max3 = std::clamp(std::min(len2, max2), 10, 20);
}
