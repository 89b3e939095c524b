// The dictionary tools on a 300,000-entry text dictionary: the mask filter keeping every other word
// and the complex merge of 150,000 additions of which half are known. Both read and write files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Codepage.h"
#include "platform/TempFolder.h"
#include "settings/Services.h"
#include "workbench/DictionaryMask.h"
#include "workbench/DictionaryMerge.h"

namespace {

constexpr int kEntries = 300000;

// A distinct lower-case Cyrillic word for every n.
std::string Word(int n) {
  const std::string letters = Utf8ToCp1251("абвгдежзиклмнопрстуфхцчшщыэюя");
  std::string w;
  do {
    w += letters[static_cast<size_t>(n % static_cast<int>(letters.size()))];
    n /= static_cast<int>(letters.size());
  } while (n > 0);
  return w + letters[0];
}

void WriteDic(const std::filesystem::path& file, int from, int to, int step, const std::string& opr) {
  std::ofstream f(file, std::ios::binary);
  for (int i = from; i < to; i += step) f << Word(i) << " / " << opr << i << "\r\n";
}

struct Files {
  TempFolder dir{"tv_bench_"};
  Files() {
    SetMessagesEnabled(false);
    WriteDic(dir.path() / "big.dic", 0, kEntries, 1, Utf8ToCp1251("определение "));
    std::ofstream m(dir.path() / "mask.txt", std::ios::binary);
    for (int i = 0; i < kEntries; i += 2) m << Word(i) << " 1\r\n";
  }
  std::string Name(const char* n) const { return (dir.path() / n).string(); }
};

Files& Shared() {
  static Files f;
  return f;
}

void BM_MaskFilter300k(benchmark::State& state) {
  Files& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(MaskDictionary(f.Name("big.dic"), f.Name("mask.txt"), f.Name("out.dic")));
}
BENCHMARK(BM_MaskFilter300k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComplexMerge300k(benchmark::State& state) {
  Files& f = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(f.dir.path() / "big.dic", f.dir.path() / "main.dic",
                               std::filesystem::copy_options::overwrite_existing);
    WriteDic(f.dir.path() / "add.dic", kEntries / 2, kEntries + kEntries / 2, 2, Utf8ToCp1251("новое "));
    state.ResumeTiming();
    benchmark::DoNotOptimize(CombineDictionaries(f.Name("main.dic"), f.Name("add.dic")));
  }
}
BENCHMARK(BM_ComplexMerge300k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
