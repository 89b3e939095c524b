// Scanword work the editor's fast view and the crossword repeat: the grid check (rerun on every redraw)
// and the united block of every clue cell, on 30 x 30 and 100 x 100 grids with uniting on; and one
// automatic layout of 15 x 15 (the long layout series is bench_layout).
#include <benchmark/benchmark.h>

#include "ScanwordGrid.h"
#include "settings/Services.h"
#include "templates/SkanwordShablon.h"

namespace {
std::unique_ptr<TSkanwordShablon> Grid(int n) {
  auto s = std::make_unique<TSkanwordShablon>(n, n);
  LayOutBenchScanword(*s, n);
  return s;
}

void BM_CheckGrid(benchmark::State& state) {
  auto s = Grid(static_cast<int>(state.range(0)));
  for (auto _ : state) s->CheckGrid();
}
BENCHMARK(BM_CheckGrid)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_FindWordOprForEveryClueCell(benchmark::State& state) {
  auto s = Grid(static_cast<int>(state.range(0)));
  TCoordList clues;
  s->GetOprCellList(clues);
  int l, t, w, h;
  bool empty;
  for (auto _ : state)
    for (int i = 0; i < clues.Count(); ++i) {
      s->FindWordOpr(clues.GetX(i), clues.GetY(i), l, t, w, h, empty);
      benchmark::DoNotOptimize(w);
    }
  state.counters["clue_cells"] = clues.Count();
}
BENCHMARK(BM_FindWordOprForEveryClueCell)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

// The first computation of the blocks, as after every edit.
void BM_LinkOprToWordsAfterAnEdit(benchmark::State& state) {
  auto s = Grid(static_cast<int>(state.range(0)));
  TCoordList clues, blocks;
  s->GetOprCellList(clues);
  for (auto _ : state) {
    s->SetCellValue(1, 1, s->GetCellValue(1, 1) ^ 0x10000u);  // a change the cache must see
    s->LinkOprToWords(0, 0, s->Width(), s->Height(), clues, blocks);
  }
}
BENCHMARK(BM_LinkOprToWordsAfterAnEdit)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

// The automatic layout of a new 15 x 15 template, words of 2 to 10 letters, the default rules; a new
// seed every run.
void BM_AutoLayout(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  uint32_t seed = 0;
  int completed = 0, runs = 0;
  for (auto _ : state) {
    SeedRandom(++seed);
    TSkanwordShablon s(n, n);
    s.AutoLayoutRunning = true;
    completed += s.AutoCreate(2 | 10 << 8, 60);
    ++runs;
  }
  state.counters["completed"] = static_cast<double>(completed) / runs;
}
BENCHMARK(BM_AutoLayout)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace
