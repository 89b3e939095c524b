// Drawing a 30 x 30 classic template into a metafile (and onto an image), and the editor's fast view of a
// 100 x 100 grid.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <random>

#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"
#include "templates/ComExport.h"
#include "templates/FastDraw.h"
#include "templates/OprText.h"
#include "templates/ShablonFactory.h"

namespace {

void EnsureApp() {
  static int argc = 1;
  static char name[] = "bench_drawing";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}

// A crossword-like grid: about one cell in six is a black square.
std::unique_ptr<TShablon> Grid(int n, bool wideOutline) {
  EnsureApp();
  auto s = CreateShablon(n, n, 0);
  std::mt19937 rng(11);
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) s->SetLetterCell(x, y, rng() % 6 != 0);
  s->WideAbris.Show = wideOutline;
  s->NotCharKletka.NoPaint = false;
  return s;
}

void BM_DrawToMetafile30(benchmark::State& state) {
  auto s = Grid(30, true);
  s->CharKletka.Form.Shape = static_cast<uint8_t>(state.range(0));  // 0 rounded square, 5 script shape
  s->CharKletka.Form.Param1 = 10;
  for (auto _ : state) {
    TMetafile mf;
    s->DrawToMetafile(mf);
    benchmark::DoNotOptimize(mf.RecordCount());
  }
}
BENCHMARK(BM_DrawToMetafile30)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_DrawToImage30(benchmark::State& state) {
  auto s = Grid(30, true);
  TMetafile mf;
  s->DrawToMetafile(mf);
  QImage img(mf.Width() / 4, mf.Height() / 4, QImage::Format_RGB32);
  for (auto _ : state) {
    img.fill(Qt::white);
    QtCanvas c(&img);
    mf.Play(c, TRect{0, 0, img.width(), img.height()});
  }
}
BENCHMARK(BM_DrawToImage30)->Unit(benchmark::kMillisecond);

void BM_FastDraw100(benchmark::State& state) {
  auto s = Grid(100, false);
  s->Renumber();
  TFastDrawParameters p;
  p.Zoom = static_cast<int>(state.range(0));
  p.Detailed = true;
  const int cell = FastCellSize(p.Zoom);
  QImage img(100 * cell, 100 * cell, QImage::Format_RGB32);
  for (auto _ : state) {
    s->FastDraw(p, img);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FastDraw100)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);

// What the automatic choice of definitions does per candidate: lay a definition out in a 100 x 100 box.
void BM_DrawOprText(benchmark::State& state) {
  EnsureApp();
  const std::string text =
      Utf8ToCp1251("Самая длинная река в Европе, впадающая в Каспийское море");
  TFormatParameters f = DefaultFormatParameters;
  f.Size = 36;
  for (auto _ : state) {
    TMetafile mf(100, 100);
    TMetafileCanvas c(mf);
    float eff = 0;
    DrawOprText(c, text, TRect{0, 0, 100, 100}, eff, true, true, f);
    benchmark::DoNotOptimize(eff);
  }
}
BENCHMARK(BM_DrawOprText)->Unit(benchmark::kMicrosecond);

}  // namespace
