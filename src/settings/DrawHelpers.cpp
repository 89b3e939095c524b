#include "settings/DrawHelpers.h"

#include <QCoreApplication>
#include <cmath>
#include <numbers>
#include <system_error>

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#ifndef TV_VERSION
#define TV_VERSION "0.0.0"
#endif

TRect FitGraphicRect(int gw, int gh, const TRect& rect, bool centre) {
  int rw = rect.Width(), rh = rect.Height();
  if (gw <= 0 || gh <= 0 || rw <= 0 || rh <= 0) return TRect{};
  float f = std::max(static_cast<float>(gw) / static_cast<float>(rw), static_cast<float>(gh) / static_cast<float>(rh));
  int w = RoundHalfEven(gw / static_cast<double>(f));
  int h = RoundHalfEven(gh / static_cast<double>(f));
  int left = rect.left, top = rect.top;
  if (centre) {
    left += (rw - w) / 2;
    top += (rh - h) / 2;
  }
  return Rect(left, top, left + w, top + h);
}

void DrawGraphicFit(Canvas& canvas, const TPicture& graphic, const TRect& rect, bool centre) {
  if (graphic.IsEmpty()) return;
  TRect r = FitGraphicRect(graphic.Width(), graphic.Height(), rect, centre);
  if (r.IsEmpty()) return;
  canvas.StretchDraw(r, graphic);
}

void DrawPictureFile(Canvas& canvas, const std::string& fileName, const TRect& rect, bool centre) {
  if (fileName.empty()) return;
  PictureKind kind = TPicture::KindFromExtension(ExtractFileExt(fileName));
  if (kind == PictureKind::None) return;
  auto path = FindExistingFile(fileName);
  if (!path) return;
  TPicture pic;
  if (!pic.LoadFromFile(*path, kind)) return;
  DrawGraphicFit(canvas, pic, rect, centre);
}

namespace {

// Nearest palette entry to a colour (squared distance, the first on ties), among the first n entries.
int NearestEntry(const std::vector<TColor>& pal, size_t n, int r, int g, int b) {
  int best = 0;
  long bestD = -1;
  for (size_t i = 0; i < n && i < pal.size(); ++i) {
    long dr = GetRValue(pal[i]) - r, dg = GetGValue(pal[i]) - g, db = GetBValue(pal[i]) - b;
    long d = dr * dr + dg * dg + db * db;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

void ShrinkBitmap3(const TBitmap& source, bool majority, bool to4Bit, TBitmap& dest) {
  int bits = source.BitCount();
  if (source.IsEmpty() || !source.Indexed()) {
    dest = TBitmap();
    return;
  }
  int destBits = bits == 8 && to4Bit ? 4 : bits;
  int w = (source.Width() + 2) / 3, h = (source.Height() + 2) / 3;
  const std::vector<TColor>& pal = source.Palette();
  TBitmap out(w, h, destBits, pal);
  size_t usable = std::min(pal.size(), size_t{1} << destBits);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int v[9];
      int n = 0;
      for (int sy = 3 * y; sy < 3 * y + 3; ++sy)
        for (int sx = 3 * x; sx < 3 * x + 3; ++sx) {
          int p = source.PixelIndex(sx, sy);  // 0 outside the source
          v[n++] = to4Bit ? (p & 15) : p;
        }
      int result = 0;
      if (majority) {
        int bestCount = 0;
        for (int i = 0; i < 9; ++i) {
          int count = 0;
          for (int j = i + 1; j < 9; ++j) count += v[j] == v[i];
          if (count > bestCount) {
            bestCount = count;
            result = v[i];
          }
        }
      } else if (usable > 0) {
        // Averaging indices would mix unrelated palette entries: average the colours they stand for.
        int r = 0, g = 0, b = 0;
        for (int i = 0; i < 9; ++i) {
          TColor c = static_cast<size_t>(v[i]) < pal.size() ? pal[static_cast<size_t>(v[i])] : clBlack;
          r += GetRValue(c);
          g += GetGValue(c);
          b += GetBValue(c);
        }
        result = NearestEntry(pal, usable, RoundHalfEven(r / 9.0), RoundHalfEven(g / 9.0), RoundHalfEven(b / 9.0));
      } else {
        int sum = 0;
        for (int i = 0; i < 9; ++i) sum += v[i];
        result = sum / 9;
      }
      out.SetPixelIndex(x, y, result);
    }
  }
  dest = std::move(out);
}

void PaletteToColors(const TBitmap& bitmap, std::vector<TColorRec>& colors) {
  colors.clear();
  if (!bitmap.Indexed() || bitmap.IsEmpty()) return;
  size_t n = bitmap.BitCount() == 1 ? 2 : 16;
  const auto& pal = bitmap.Palette();
  for (size_t i = 0; i < n && i < pal.size(); ++i) colors.push_back(ColorFromTColor(pal[i]));
}

bool SameSideOfLine(TPoint p, TPoint q, TPoint a, TPoint b) {
  // Differences in double: far-apart points must not overflow int.
  double ax = a.x, ay = a.y, bx = b.x, by = b.y;
  float kx = static_cast<float>(by - ay);
  float ky = static_cast<float>(ax - bx);
  float k0 = static_cast<float>(ay * (bx - ax) - ax * (by - ay));
  double lp = static_cast<double>(p.x) * kx + static_cast<double>(p.y) * ky + k0;
  double lq = static_cast<double>(q.x) * kx + static_cast<double>(q.y) * ky + k0;
  return lp * lq >= 0;
}

bool IntersectRects(const TRect& r1, const TRect& r2, TRect& out) {
  if (r1.right < r2.left || r2.right < r1.left || r1.bottom < r2.top || r2.bottom < r1.top) return false;
  out = Rect(std::max(r1.left, r2.left), std::max(r1.top, r2.top), std::min(r1.right, r2.right),
             std::min(r1.bottom, r2.bottom));
  return true;
}

float VectorAngle(double dx, double dy) {
  if (dx == 0) return static_cast<float>(dy > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
  // atan2 gives -pi for a negative zero dy: the range is (-pi, pi].
  if (dy == 0 && dx < 0) return static_cast<float>(std::numbers::pi);
  return static_cast<float>(std::atan2(dy, dx));
}

void GetFileVersion(const std::string& fileName, int& major, int& minor, int& release, int& build) {
  auto path = FindExistingFile(fileName);
  if (!path) return;
  std::error_code ec;
  auto self = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return;
  auto target = std::filesystem::canonical(*path, ec);
  if (ec || target != self) return;
  int v[4] = {0, 0, 0, 0};
  std::string_view s = TV_VERSION;
  size_t i = 0;
  for (int part = 0; part < 4 && i <= s.size(); ++part) {
    size_t dot = s.find('.', i);
    std::string_view piece = s.substr(i, dot == std::string_view::npos ? std::string_view::npos : dot - i);
    v[part] = StrToIntDef(piece, 0) & 0xFFFF;
    if (dot == std::string_view::npos) break;
    i = dot + 1;
  }
  major = v[0];
  minor = v[1];
  release = v[2];
  build = v[3];
}
