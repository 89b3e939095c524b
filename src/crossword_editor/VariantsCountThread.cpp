#include "crossword_editor/VariantsCountThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <string>
#include <vector>

#include "crosswords/Crossword.h"
#include "dictionaries/Mask.h"
#include "dictionaries/WorkDictionary.h"

namespace {

// Counting locks held by this thread: never more than one.
thread_local int HeldCountLocks = 0;

// Thread priorities of Qt do nothing on Linux; a thread's own nice value does.
void LowerThisThreadPriority() {
  const id_t tid = static_cast<id_t>(syscall(SYS_gettid));
  errno = 0;
  int nice = getpriority(PRIO_PROCESS, tid);
  if (nice == -1 && errno != 0) return;
  setpriority(PRIO_PROCESS, tid, std::min(19, nice + 5));
}

}  // namespace

void TCountLock::lock() {
  assert(HeldCountLocks == 0 && "counting locks are never nested");
  m_.lock();
  ++HeldCountLocks;
}

void TCountLock::unlock() {
  --HeldCountLocks;
  m_.unlock();
}

bool TCountLock::HeldByThisThread() { return HeldCountLocks > 0; }

void TAutoResetEvent::Signal() {
  {
    std::lock_guard<std::mutex> g(m_);
    set_ = true;
  }
  cv_.notify_one();
}

void TAutoResetEvent::Wait() {
  assert(!TCountLock::HeldByThisThread() && "the counting lock is never held while waiting");
  std::unique_lock<std::mutex> g(m_);
  cv_.wait(g, [this] { return set_; });
  set_ = false;
}

// ---- the worker ----

TVariantsCountThread::TVariantsCountThread(TCrossword& crossword, TVariants& variants, TCountLock& lock,
                                           TAutoResetEvent& wake)
    : Crossword(&crossword), Variants(&variants), lock_(lock), wake_(wake) {}

TVariantsCountThread::~TVariantsCountThread() { Stop(); }

void TVariantsCountThread::Start() {
  if (thread_.joinable()) return;
  terminated_ = false;
  thread_ = std::thread([this] { Execute(); });
}

void TVariantsCountThread::Stop() {
  if (!thread_.joinable()) return;
  assert(!TCountLock::HeldByThisThread() && "the counting lock is never held while joining");
  terminated_ = true;
  wake_.Signal();
  thread_.join();
}

void TVariantsCountThread::Execute() {
  LowerThisThreadPriority();
  TMask mask;
  std::string pattern;
  while (!terminated_) {
    int slot;
    {
      // From taking the slot to storing its count under one hold: no change of the crossword or
      // of the dictionary can fall between reading the mask and storing the count.
      TCountGuard g(lock_);
      slot = Variants->NextPending();
      if (slot >= 0) {
        int count = 0;
        if (slot < Crossword->Words.Count()) {
          const bool placed = Crossword->Words.HasWord(slot);
          if (const TWorkDictionary* d = Crossword->Dictionary.get()) {
            mask.Mode = d->DictType;
            mask.Pattern = Crossword->GetWordMask(slot);
            count = d->CountMatches(mask, true);
          }
          count += placed ? 1 : 0;
        }
        Variants->SetCount(slot, count);
        Variants->SetState(slot, 3);
        Variants->SetChanged();
      }
    }
    if (slot < 0) {
      wake_.Wait();
      continue;
    }
    if (OnCounted) OnCounted(slot);
  }
}

// ---- the window's side ----

bool TVariantsCounting::Switch(TCrossword* crossword, bool on) {
  if (!crossword || crossword->FreeForm) on = false;
  if (crossword_) {
    StopWorker();
    if (crossword_->Shablon) SetMarksFromVariants(*crossword_, nullptr);
    Variants.reset();
    crossword_ = nullptr;
  }
  if (on) {
    crossword_ = crossword;
    Variants = std::make_unique<TVariants>(crossword->Words.Count());
    if (pauses_ == 0) StartWorker();
  }
  return on;
}

void TVariantsCounting::StartWorker() {
  // The crossword fills its slot index on first use: filled here, before the worker exists, the
  // worker's masks only read it, also while a read of the interface thread forgets the lock.
  (void)crossword_->SlotPath(0);
  CountThread = std::make_unique<TVariantsCountThread>(*crossword_, *Variants, CountLock, CountWake);
  CountThread->OnCounted = OnCounted;
  CountThread->Start();
}

void TVariantsCounting::StopWorker() {
  if (!CountThread) return;
  CountThread->Stop();
  CountThread.reset();
}

void TVariantsCounting::RecountCrossings(int word) {
  if (!crossword_) return;
  {
    TCountGuard g(CountLock);
    const int n = Variants->ItemCount();
    if (word >= 0 && word < n && word < crossword_->Words.Count()) {
      // The crossings read the slot index, which the worker's masks fill too: under the lock.
      std::vector<int> crossing;
      crossword_->GetCrossingSlots(word, crossing);
      for (int j : crossing)
        if (j >= 0 && j < n) Variants->SetState(j, 0);
      Variants->SetState(word, 0);
      Variants->SetLevel(0);
    }
  }
  CountWake.Signal();
}

void TVariantsCounting::ResetVariants() {
  if (!crossword_) return;
  {
    TCountGuard g(CountLock);
    Variants->Reset();
  }
  CountWake.Signal();
}

bool TVariantsCounting::TakeCounts() {
  if (!crossword_) return false;
  TCountGuard g(CountLock);
  if (!Variants->TakeChanged()) return false;
  if (crossword_->Shablon) SetMarksFromVariants(*crossword_, Variants.get());
  return true;
}

bool TVariantsCounting::ItemOf(int word, int& state, int& count) const {
  if (!crossword_) return false;
  TCountGuard g(CountLock);
  if (word < 0 || word >= Variants->ItemCount()) return false;
  state = Variants->GetState(word);
  count = Variants->GetCount(word);
  return true;
}

void TVariantsCounting::Pause() {
  if (pauses_++ == 0) StopWorker();
}

void TVariantsCounting::Resume(bool changed) {
  changedInPause_ = changedInPause_ || changed;
  if (pauses_ == 0 || --pauses_ > 0) return;
  const bool requeue = changedInPause_;
  changedInPause_ = false;
  if (!crossword_) return;
  // The change may have rebuilt the word list: one item per record again (Resize queues them).
  const int n = crossword_->Words.Count();
  if (Variants->ItemCount() != n)
    Variants->Resize(n);
  else if (requeue)
    Variants->Reset();
  StartWorker();
}
