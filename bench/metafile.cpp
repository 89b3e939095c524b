// Replaying a picture of 10,000 records onto a 2000 x 2000 image, and writing and reading it as EMF/WMF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <random>

#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/NullCanvas.h"
#include "platform/QtCanvas.h"

namespace {

void EnsureApp() {
  static int argc = 1;
  static char name[] = "bench_metafile";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}

// A grid-like drawing: cells, lines, letters and numbers with the state changes of a real template.
const TMetafile& Picture() {
  static TMetafile mf = [] {
    EnsureApp();
    TMetafile m(2000, 2000);
    TMetafileCanvas c(m);
    std::mt19937 rng(7);
    auto r = [&](int n) { return int(rng() % unsigned(n)); };
    const std::string letters = Utf8ToCp1251("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
    while (m.RecordCount() < 10000) {
      int x = r(1900), y = r(1900), s = 20 + r(60);
      switch (r(8)) {
        case 0:
          c.brush.color = RGB(r(256), r(256), r(256));
          c.Rectangle(x, y, x + s, y + s);
          break;
        case 1:
          c.pen.width = 1 + r(3);
          c.MoveTo(x, y);
          c.LineTo(x + s, y + r(40));
          break;
        case 2:
          c.Polygon({{x, y}, {x + s, y + s / 2}, {x + s / 3, y + s}});
          break;
        case 3:
          c.Ellipse(x, y, x + s, y + s);
          break;
        case 4:
          c.font.height = -(10 + r(20));
          c.TextOut(x, y, std::string(1, letters[size_t(r(int(letters.size())))]) + std::to_string(r(100)));
          break;
        case 5:
          c.pen.color = RGB(r(256), 0, 0);
          c.Polyline({{x, y}, {x + 10, y + 30}, {x + 40, y + 5}, {x + s, y + s}});
          break;
        case 6:
          c.brush.color = RGB(0, r(256), 0);
          c.FillRect({x, y, x + s, y + s});
          break;
        default:
          c.RoundRect(x, y, x + s, y + s, 8, 8);
          break;
      }
    }
    return m;
  }();
  return mf;
}

void BM_PlayOnImage(benchmark::State& st) {
  const TMetafile& mf = Picture();
  QImage img(2000, 2000, QImage::Format_RGB32);
  for (auto _ : st) {
    img.fill(Qt::white);
    QtCanvas c(&img);
    mf.Play(c, 0, 0);
    benchmark::DoNotOptimize(img.constBits());
  }
  st.counters["records"] = double(mf.RecordCount());
}
BENCHMARK(BM_PlayOnImage)->Unit(benchmark::kMillisecond);

// The same replay into a canvas that draws nothing: the cost of playback itself.

void BM_PlayOnNullCanvas(benchmark::State& st) {
  const TMetafile& mf = Picture();
  NullCanvas c;
  for (auto _ : st) mf.Play(c, {0, 0, 2000, 2000});
}
BENCHMARK(BM_PlayOnNullCanvas)->Unit(benchmark::kMicrosecond);

void BM_WriteEmf(benchmark::State& st) {
  const TMetafile& mf = Picture();
  size_t bytes = 0;
  for (auto _ : st) {
    std::string emf = mf.SaveToEmf();
    bytes = emf.size();
    benchmark::DoNotOptimize(emf.data());
  }
  st.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteEmf)->Unit(benchmark::kMillisecond);

void BM_WriteWmf(benchmark::State& st) {
  const TMetafile& mf = Picture();
  for (auto _ : st) {
    std::string wmf = mf.SaveToWmf();
    benchmark::DoNotOptimize(wmf.data());
  }
}
BENCHMARK(BM_WriteWmf)->Unit(benchmark::kMillisecond);

void BM_ReadEmf(benchmark::State& st) {
  const std::string emf = Picture().SaveToEmf();
  for (auto _ : st) {
    TMetafile back;
    benchmark::DoNotOptimize(back.LoadFromBytes(emf));
  }
}
BENCHMARK(BM_ReadEmf)->Unit(benchmark::kMillisecond);

}  // namespace
