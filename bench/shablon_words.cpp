// Word-slot work of a classic 25 x 25 template, as the fill, the check and the editors do it.
#include <benchmark/benchmark.h>

#include "settings/Services.h"
#include "templates/ShablonFactory.h"

namespace {
std::unique_ptr<TShablon> Grid() {
  auto s = CreateShablon(25, 25, 0);
  for (int x = 0; x < 25; ++x)
    for (int y = 0; y < 25; ++y) s->SetLetterCell(x, y, (x * 7 + y * 11) % 6 != 0);
  return s;
}

void BM_GetWordsAtEveryCell(benchmark::State& state) {
  auto s = Grid();
  TShablonWords list;
  for (auto _ : state) {
    for (int x = 0; x < 25; ++x)
      for (int y = 0; y < 25; ++y) s->GetWordsAt(x, y, list);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetItemsProcessed(state.iterations() * 625);
}
BENCHMARK(BM_GetWordsAtEveryCell);

void BM_CheckGrid(benchmark::State& state) {
  auto s = Grid();
  for (auto _ : state) s->CheckGrid();
}
BENCHMARK(BM_CheckGrid);

void BM_Renumber(benchmark::State& state) {
  auto s = Grid();
  for (auto _ : state) s->Renumber();
}
BENCHMARK(BM_Renumber);

void BM_PathAndSteps(benchmark::State& state) {
  const std::string steps = "66666622222222HHA444";
  for (auto _ : state) {
    TCoord path(3, 4, steps, 25, 25);
    benchmark::DoNotOptimize(path.GetSteps());
  }
}
BENCHMARK(BM_PathAndSteps);

void BM_RegionRoundTrip(benchmark::State& state) {
  SetMessagesEnabled(false);
  auto s = Grid();
  auto t = CreateShablon(25, 25, 0);
  for (auto _ : state) {
    std::string text = s->SerializeRegion(0, 0, 24, 24);
    benchmark::DoNotOptimize(t->ParseRegion(text, 0, 0));
  }
}
BENCHMARK(BM_RegionRoundTrip);
}  // namespace
