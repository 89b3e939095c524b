// Dictionary workbench: the word finder's refill after one key over the largest bucket of a
// 100k-word Russian work dictionary (hunspell stems), and a run-view rebuild with the spell pass for
// a 300-character definition.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <fstream>
#include <set>

#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/SpellChecker.h"
#include "platform/TempFolder.h"
#include "settings/TextUtils.h"
#include "workbench/ui/DictionaryFind.h"
#include "workbench/ui/RunView.h"

namespace {

TWorkDictionary& Dictionary100k() {
  static TempFolder folder("tv_workbench_bench_");
  static TWorkDictionary d;
  static bool made = false;
  if (made) return d;
  made = true;
  std::ifstream in("/usr/share/hunspell/ru_RU.dic");
  std::set<std::string> words;
  const std::string& alphabet = DefaultAlphabet();
  std::string line;
  std::getline(in, line);  // the count
  while (std::getline(in, line) && words.size() < 100000) {
    std::string w = RusLowerCase(Utf8ToCp1251(line.substr(0, line.find('/'))));
    if (w.size() >= 2 && w.size() <= 25 && CheckWordLetters(w, alphabet) && w.find(' ') == std::string::npos)
      words.insert(w);
  }
  std::string text;
  for (const std::string& w : words) text += w + "\r\n";
  const std::string dic = (folder.path() / "words.dic").string();
  std::ofstream(dic, std::ios::binary) << text;
  d.FileName = (folder.path() / "words.wdi").string();
  d.ShowProgress = false;
  if (!d.Compile({dic}, DefaultFilterOption, DefaultDictionaryOption()) || !d.Load()) std::abort();
  return d;
}

int LargestBucket(const TWorkDictionary& d) {
  int best = 2;
  for (int k = 2; k <= 25; ++k)
    if (d.LengthStart[k + 1] - d.LengthStart[k] > d.LengthStart[best + 1] - d.LengthStart[best]) best = k;
  return best;
}

void KeyInto(QWidget* w, const QString& text, int key = Qt::Key_unknown) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &e);
}

void BM_FinderRefillAfterOneKey(benchmark::State& state) {
  TWorkDictionary& d = Dictionary100k();
  const int k = LargestBucket(d);
  TfmDictionaryFind f;
  f.SetDictionary(&d);
  f.State().SetLength(k);
  f.Search();
  auto* grid = f.findChild<TMaskGrid*>("sgMask");
  const QString letter = QString::fromUtf8("п");
  bool typed = false;
  for (auto _ : state) {
    // One key a step: a letter into the first cell, then Backspace takes it out again.
    f.State().SetColumn(0);
    if (!typed) KeyInto(grid, letter);
    else KeyInto(grid, QString(), Qt::Key_Backspace);
    typed = !typed;
  }
  state.counters["bucket_words"] = d.LengthStart[k + 1] - d.LengthStart[k];
  state.counters["cells"] = k;
}
BENCHMARK(BM_FinderRefillAfterOneKey)->Unit(benchmark::kMillisecond);

void BM_RunViewRebuildWithSpellPass(benchmark::State& state) {
  static TSpellChecker checker;
  if (!checker.IsOpen()) checker.Open();
  TRunView v;
  v.SetSpellChecker(&checker);
  QString text = QString::fromUtf8(
      "Небольшое хищное млекопитающее семейства кошачьих, домашний питомец; персонаж сказок и басен, "
      "ловит мышей (см. также: кошка, котёнок). Оптимальный вариант — корм без добавок. Малако, "
      "сметана и рыба: любимые блюда.\nВторая строка определения с ашибкой и тегом <b>жирный</b>!");
  while (text.size() < 300) text += QString::fromUtf8(" слово");
  v.setPlainText(text.left(300));
  for (auto _ : state) v.Rebuild();
  state.counters["chars"] = 300;
  state.counters["runs"] = v.Runs().Count();
}
BENCHMARK(BM_RunViewRebuildWithSpellPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
