// A filled 30 x 30 scanword crossword with a definition in every clue cell and united blocks: its
// solution picture into a metafile written as EMF, and into a 300-dpi A4 bitmap.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <random>

#include "crosswords/Crossword.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"
#include "templates/ComExport.h"
#include "ScanwordGrid.h"
#include "templates/SkanwordShablon.h"

namespace {

void EnsureApp() {
  static int argc = 1;
  static char name[] = "bench_crossword_drawing";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}

std::unique_ptr<TCrossword> Scanword30() {
  EnsureApp();
  std::unique_ptr<TCrossword> c;
  CreateCrossword(2, false, c);
  const int n = 30;
  c->SetWidth(n);
  c->SetHeight(n);
  auto* s = dynamic_cast<TSkanwordShablon*>(c->Shablon.get());
  LayOutBenchScanword(*s, n);
  c->RebuildWords();
  const std::string abc = Utf8ToCp1251("абвгдежзиклмнопрстуфхцчшщэюя");
  std::mt19937 rng(5);
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      if (s->IsLetterCell(x, y)) c->SetCellText(x, y, std::string(1, abc[rng() % abc.size()]));
  const std::string opr = Utf8ToCp1251("Город на реке, столица области");
  for (int i = 0; i < c->Words.Count(); ++i) {
    c->Words.SetOpr(i, opr);
    c->Words.SetHasOpr(i, true);
  }
  return c;
}

void BM_ScanwordToEmf(benchmark::State& state) {
  auto c = Scanword30();
  for (auto _ : state) {
    TMetafile mf;
    c->DrawToMetafile(mf, 0);
    const std::string emf = mf.SaveToEmf();
    benchmark::DoNotOptimize(emf.size());
  }
  state.counters["words"] = c->Words.Count();
  TComExport list;
  c->BuildPictureExport(list, 0);
  int clues = 0;
  for (int i = 0; i < list.Count(); ++i) clues += (list.GetKind(i) & 0x7F) == ceStyledText;
  state.counters["clue_texts"] = clues;
}
BENCHMARK(BM_ScanwordToEmf)->Unit(benchmark::kMillisecond);

void BM_ScanwordToA4Bitmap(benchmark::State& state) {
  auto c = Scanword30();
  QImage img(2480, 3508, QImage::Format_RGB32);
  for (auto _ : state) {
    TMetafile mf;
    c->DrawToMetafile(mf, 0);
    img.fill(Qt::white);
    QtCanvas canvas(&img);
    const double k = std::min(2480.0 / mf.Width(), 3508.0 / mf.Height());
    mf.Play(canvas, TRect{0, 0, static_cast<int>(mf.Width() * k), static_cast<int>(mf.Height() * k)});
  }
}
BENCHMARK(BM_ScanwordToA4Bitmap)->Unit(benchmark::kMillisecond);

}  // namespace
