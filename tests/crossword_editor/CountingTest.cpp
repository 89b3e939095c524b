// The counting worker of an editing window against the interface thread: pass order, counts that
// always belong to the current masks, switching at speed, closing, and the autosave of the tick.
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "CountingKit.h"
#include "crossword_editor/AutoSave.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "crossword_editor/VariantsCountThread.h"
#include "crosswords/CrosswordFixture.h"
#include "crosswords/CrosswordKinds.h"
#include "templates/FastDraw.h"

namespace {

using namespace std::chrono_literals;

// Six slots of five cells: rows 0, 2, 4 across and columns 0, 2, 4 down, each crossing three.
const std::vector<std::string> kGrid = {".....", ".#.#.", ".....", ".#.#.", "....."};

// A classic crossword whose masks can be slowed down and watched.
struct TSlowCrossword : TClassicCrossword {
  std::string GetWordMask(int i) const override {
    if (dying) ++readsWhileDying;
    if (slowSlot == -2 || slowSlot == i) {
      {
        std::lock_guard<std::mutex> g(m);
        inMask = true;
      }
      cv.notify_all();
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
    return TClassicCrossword::GetWordMask(i);
  }
  ~TSlowCrossword() override {
    dying = true;
    // A worker still running would read a mask meanwhile.
    std::this_thread::sleep_for(30ms);
    freedReads = readsWhileDying.load();
  }
  void WaitInMask() const {
    std::unique_lock<std::mutex> g(m);
    cv.wait(g, [this] { return inMask; });
  }
  int slowSlot = -1;  // -2: every slot
  int delayMs = 0;
  mutable std::mutex m;
  mutable std::condition_variable cv;
  mutable bool inMask = false;
  std::atomic<bool> dying{false};
  mutable std::atomic<int> readsWhileDying{0};
  static inline int freedReads = -1;
};

std::unique_ptr<TSlowCrossword> SlowCrossword() {
  auto c = std::make_unique<TSlowCrossword>();
  SetGrid(*c, kGrid);
  AddWords(*c->Dictionary, Words243());
  return c;
}

TEST(Counting, CountsEverySlotAndAFilledOneCountsItselfToo) {
  auto c = SlowCrossword();
  ASSERT_EQ(c->Words.Count(), 6);
  const int row0 = c->SlotsAt(1, 0).front(), row2 = c->SlotsAt(1, 2).front(), col0 = c->SlotsAt(0, 1).front();
  // Another word of the dictionary is marked used: it no longer counts where letters are fixed.
  c->Dictionary->SetWordUseFlag(U("ааааа"), 2);
  c->SetWord(row0, U("абвба"), false, false, false);
  TVariantsCounting v;
  ASSERT_TRUE(v.Switch(c.get(), true));
  ASSERT_TRUE(WaitCounted(v, 6));
  int state, count;
  ASSERT_TRUE(v.ItemOf(row2, state, count));  // no letter placed: every word of its length
  EXPECT_EQ(count, 243);
  ASSERT_TRUE(v.ItemOf(row0, state, count));  // no crossing letter, and its own word once more
  EXPECT_EQ(count, 244);
  // Starts with "а": 81 words less the used one and the placed one (placing marks it used).
  ASSERT_TRUE(v.ItemOf(col0, state, count));
  EXPECT_EQ(count, 79);
  ExpectCurrentCounts(v, *c);
  EXPECT_TRUE(v.TakeCounts());
  EXPECT_FALSE(v.TakeCounts());  // nothing new since
  v.Switch(c.get(), false);
  EXPECT_FALSE(v.Counting());
}

TEST(Counting, RefusedWithoutACrosswordOrForAFreeFormOne) {
  TVariantsCounting v;
  EXPECT_FALSE(v.Switch(nullptr, true));
  auto c = SlowCrossword();
  c->FreeForm = true;
  EXPECT_FALSE(v.Switch(c.get(), true));
  EXPECT_FALSE(v.CountThread);
}

TEST(Counting, AChangedSlotAndItsCrossingsAreCountedBeforeTheSlotsStillWaiting) {
  auto c = SlowCrossword();
  TVariantsCounting v;
  std::mutex m;
  std::condition_variable cv;
  std::vector<int> order;
  bool released = false;
  v.OnCounted = [&](int slot) {
    std::unique_lock<std::mutex> g(m);
    order.push_back(slot);
    cv.notify_all();
    // The worker stops after its first slot until the change is queued.
    cv.wait(g, [&] { return released; });
  };
  ASSERT_TRUE(v.Switch(c.get(), true));
  {
    std::unique_lock<std::mutex> g(m);
    cv.wait(g, [&] { return !order.empty(); });
  }
  {
    TCountGuard g(v.CountLock);
    c->SetWord(5, U("ббббб"), false, false, false);
  }
  v.RecountCrossings(5);
  {
    std::lock_guard<std::mutex> g(m);
    released = true;
  }
  cv.notify_all();
  ASSERT_TRUE(WaitCounted(v, 6));
  v.Switch(c.get(), false);
  std::vector<int> crossing;
  c->GetCrossingSlots(5, crossing);
  std::set<int> first(crossing.begin(), crossing.end());
  first.insert(5);
  ASSERT_EQ(order.front(), 0);
  ASSERT_GE(order.size(), first.size() + 1);
  EXPECT_EQ(std::set<int>(order.begin() + 1, order.begin() + 1 + static_cast<long>(first.size())), first);
  // Then the slots of the first pass still waiting, in list order.
  std::vector<int> rest(order.begin() + 1 + static_cast<long>(first.size()), order.end());
  std::vector<int> waiting;
  for (int i = 1; i < 6; ++i)
    if (!first.count(i)) waiting.push_back(i);
  EXPECT_EQ(rest, waiting);
}

TEST(Counting, AChangeWaitsForTheCountBeingStoredAndNoCountStaysForAnOldMask) {
  auto c = SlowCrossword();
  c->slowSlot = 2;
  c->delayMs = 60;
  TVariantsCounting v;
  ASSERT_TRUE(v.Switch(c.get(), true));
  c->WaitInMask();
  {
    // Taken while the worker reads slot 2's mask: granted only once its count is stored.
    TCountGuard g(v.CountLock);
    EXPECT_EQ(v.Variants->GetState(2), 3);
    EXPECT_EQ(v.Variants->GetCount(2), 243);
    c->SetWord(2, U("ааааа"), false, false, false);
  }
  v.RecountCrossings(2);
  ExpectCurrentCounts(v, *c);
  int state, count;
  ASSERT_TRUE(v.ItemOf(2, state, count));
  EXPECT_EQ(count, 244);  // no crossing letter yet, and its own word
}

TEST(Counting, SwitchingOffAndOnAtSpeedNeverHangsIdleOrBusy) {
  for (int delay : {0, 1}) {
    auto c = SlowCrossword();
    c->slowSlot = -2;
    c->delayMs = delay;
    TVariantsCounting v;
    for (int k = 0; k < 200; ++k) {
      ASSERT_TRUE(v.Switch(c.get(), true));
      if (k % 50 == 0) {
        ASSERT_TRUE(delay || WaitCounted(v, 6));  // sometimes idle before the switch
      }
      v.ResetVariants();
      v.Switch(c.get(), false);
    }
    EXPECT_FALSE(v.CountThread);
  }
}

TEST(Counting, AClosedCountingWindowJoinsItsWorkerBeforeTheCrosswordIsFreed) {
  for (bool detach : {true, false}) {
    TCrosswordWorkArea area;
    const int tag = area.AddEditor();
    TCrosswordEditState* e = area.EditorByTag(tag);
    auto c = SlowCrossword();
    c->slowSlot = -2;
    c->delayMs = 3;
    e->Crossword = std::move(c);
    e->SetVariantsCounting(true);
    ASSERT_TRUE(e->Counting);
    TSlowCrossword::freedReads = -1;
    std::this_thread::sleep_for(5ms);
    if (detach) {
      area.RemoveEditor(tag);  // the work area's close
    } else {
      area.Editors.clear();  // a window state dropped with its crossword still attached
    }
    EXPECT_EQ(TSlowCrossword::freedReads, 0) << (detach ? "detach" : "destroy");
  }
}

TEST(Counting, PauseStopsTheWorkerAndResumeRecountsTheRebuiltList) {
  auto c = SlowCrossword();
  TVariantsCounting v;
  ASSERT_TRUE(v.Switch(c.get(), true));
  ASSERT_TRUE(WaitCounted(v, 6));
  {
    TCountingPause outer(v);
    EXPECT_FALSE(v.CountThread);
    {
      TCountingPause inner(v);
    }
    EXPECT_FALSE(v.CountThread);  // only the outermost resumes
    SetGrid(*c, {"...", ".#.", "..."});
  }
  ASSERT_TRUE(v.CountThread);
  EXPECT_EQ(v.Variants->ItemCount(), c->Words.Count());
  ExpectCurrentCounts(v, *c);
}

// The interface side edits, draws and highlights while the worker counts: under ThreadSanitizer
// this is where an unguarded read of the crossword's caches shows.
TEST(Counting, TheInterfaceEditsDrawsAndHighlightsWhileTheWorkerCounts) {
  auto c = SlowCrossword();
  TVariantsCounting v;
  ASSERT_TRUE(v.Switch(c.get(), true));
  const std::vector<std::string> words = Words243();
  QImage picture(160, 160, QImage::Format_RGB32);
  TFastDrawParameters view;
  std::mt19937 rng(7);
  int64_t filled = 0;
  const auto end = std::chrono::steady_clock::now() + 400ms;
  for (int step = 0; std::chrono::steady_clock::now() < end; ++step) {
    if (step % 32 == 31) {
      // The template changes (counting off around it): the crossword's slot caches go cold, and
      // the first reads that fill them again meet the new worker's.
      TCountingPause pause(v);
      std::vector<std::string> grid = kGrid;
      if (step % 64 == 31) grid[1][1] = '.';
      SetGrid(*c, grid);
    }
    const int slot = static_cast<int>(rng() % static_cast<uint32_t>(c->Words.Count()));
    {
      TCountGuard g(v.CountLock);
      TShablonWords through;
      c->GetWordsAt(1, 1, through);
      (void)c->SlotsAt(static_cast<int>(rng() % 5), static_cast<int>(rng() % 5));
      if (rng() % 3 == 0)
        c->ClearWord(slot);
      else
        c->SetWord(slot, words[rng() % words.size()], false, false, false);
    }
    v.RecountCrossings(slot);
    {
      TCountGuard g(v.CountLock);
      TShablonWords through;
      c->GetWordsAt(static_cast<int>(rng() % 5), static_cast<int>(rng() % 5), through);
      if (step % 8 == 0) c->DrawToBitmap(view, picture);
    }
    if (step % 16 == 0) v.TakeCounts();
    if (step % 64 == 0) v.ResetVariants();
    // The window's status bar reads these without the lock on every redraw: they read only the
    // word records, which the worker reads and never writes.
    filled += c->GetFilledCount() + (c->IsComplete() ? 1 : 0);
  }
  EXPECT_GT(filled, 0);
  // A word placed or cleared in one slot changes which words are free for every slot of its length,
  // and only its crossings are counted again: a last full count makes every count comparable.
  v.ResetVariants();
  ExpectCurrentCounts(v, *c);
}

// ---- autosave ----

struct AutoSaveTest : ::testing::Test {
  ServicesGuard services;
  int64_t now = 1'000'000;
  AutoSaveTest() {
    SetClock([this] { return now; });
  }
};

TEST(AutoSaveRule, WholeMinutesBeyondTheInterval) {
  struct Case { int64_t elapsed; int interval; bool due; };
  for (const Case& k : {Case{119'999, 1, false}, Case{120'000, 1, true}, Case{60'000, 1, false},
                        Case{359'000, 5, false}, Case{360'000, 5, true}, Case{-5'000, 1, false}})
    EXPECT_EQ(AutoSaveDue(0, k.elapsed, k.interval), k.due) << k.elapsed << " " << k.interval;
}

TEST_F(AutoSaveTest, AtIntervalOneNothingAt1_59ABackupAt2_00AndNoneWithoutAFileName) {
  TestFolder dir;
  SetMessagesEnabled(false);
  TCrosswordEditState e;
  e.Crossword = SlowCrossword();
  e.Crossword->SetWord(0, U("абвба"), false, false, false);
  e.SetVariantsCounting(true);
  SetAutoSave(e, true);
  const std::string bak = dir.File("x.bak");
  // No file name yet: the interval passes without a backup.
  now += 120'000;
  EXPECT_FALSE(AutoSaveTick(e, dir.Name()));
  e.Crossword->FileName = dir.Name() + "/x.crw";
  SetAutoSave(e, true);
  now += 119'000;
  EXPECT_FALSE(CrosswordTimerTick(e, dir.Name()) && std::filesystem::exists(bak));
  EXPECT_FALSE(std::filesystem::exists(bak));
  now += 1'000;
  CrosswordTimerTick(e, dir.Name());
  ASSERT_TRUE(std::filesystem::exists(bak));
  EXPECT_EQ(e.Crossword->FileName, dir.Name() + "/x.crw");
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.crw")));
  // The backup reads back with the placed word; counting went on around it.
  std::unique_ptr<TCrossword> back;
  ASSERT_TRUE(CreateCrossword(0, false, back));
  back->FileName = FromFsPath(std::filesystem::path(bak));
  back->ShowMessages = false;
  ASSERT_TRUE(back->Load(false, false));
  EXPECT_EQ(back->Words.GetWord(0), U("абвба"));
  EXPECT_TRUE(e.Counter.CountThread);
  std::filesystem::remove(bak);
  now += 60'000;  // one whole minute since the last: not yet
  AutoSaveTick(e, dir.Name());
  EXPECT_FALSE(std::filesystem::exists(bak));
  SetAutoSave(e, false);
  now += 600'000;
  AutoSaveTick(e, dir.Name());
  EXPECT_FALSE(std::filesystem::exists(bak));
  SetMessagesEnabled(true);
}

}  // namespace
