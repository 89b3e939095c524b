// Reads arbitrary bytes as a metafile, plays what was read and writes it back out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Metafile.h"

namespace {

class NullCanvas : public Canvas {
 public:
  void LineTo(int x, int y) override { penPos = {x, y}; }
  void Polyline(const std::vector<TPoint>&) override {}
  void Polygon(const std::vector<TPoint>&) override {}
  void PolyPolygon(const std::vector<TPoint>& p, const std::vector<int>& c) override {
    size_t n = 0;
    for (int k : c) n += size_t(k);
    if (n > p.size()) __builtin_trap();  // a picture must never promise more points than it has
  }
  void PolyBezier(const std::vector<TPoint>&) override {}
  void Rectangle(int, int, int, int) override {}
  void FillRect(const TRect&) override {}
  void RoundRect(int, int, int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void Arc(int, int, int, int, int, int, int, int) override {}
  void Pie(int, int, int, int, int, int, int, int) override {}
  void Chord(int, int, int, int, int, int, int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  void StretchDrawImage(const TRect&, const QImage&) override {}
  void SetClipRect(const TRect&) override {}
  void ResetClip() override {}
  int TextWidth(const std::string& t) override { return int(t.size()); }
  int TextHeight(const std::string&) override { return 10; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMetafile mf;
  if (!mf.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  NullCanvas c;
  mf.Play(c, {0, 0, 640, 480});
  TMetafile back;
  back.LoadFromBytes(mf.SaveToWmf());
  return 0;
}
