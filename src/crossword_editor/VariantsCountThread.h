#pragma once
// Candidate counting of one crossword editing window: a worker thread counts, slot by slot, how many
// words of the crossword's work dictionary still fit each slot, and hands the counts over in a
// TVariants under the window's one counting lock.
//
// Threads: the interface thread owns TVariantsCounting and calls every operation here. The worker
// reads the crossword (masks, word flags, its mutable caches), the dictionary and the TVariants only
// while it holds CountLock; the interface thread therefore takes CountLock around every read of a
// counting crossword that may fill those caches (drawing, highlight, crossings) and around every
// change of it. The lock is never nested and never held while waiting (checked in debug builds); a
// change that may show a question or a message instead pauses the counting (TCountingPause).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "crosswords/Variants.h"

class TCrossword;

// A plain mutex that no thread takes twice, nor while it holds another window's counting lock.
class TCountLock {
 public:
  void lock();
  void unlock();
  // The calling thread holds a counting lock (of any window).
  static bool HeldByThisThread();

 private:
  std::mutex m_;
};
using TCountGuard = std::lock_guard<TCountLock>;

// An auto-reset event: a signal stays set until one wait has taken it, so none is lost.
class TAutoResetEvent {
 public:
  void Signal();
  void Wait();

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool set_ = false;
};

// The worker. It starts on Start and runs at a lower priority than the interface thread.
class TVariantsCountThread {
 public:
  TVariantsCountThread(TCrossword& crossword, TVariants& variants, TCountLock& lock, TAutoResetEvent& wake);
  ~TVariantsCountThread();
  TVariantsCountThread(const TVariantsCountThread&) = delete;
  TVariantsCountThread& operator=(const TVariantsCountThread&) = delete;

  void Start();
  // Terminate flag, wake, join: a waiting worker ends at once, a counting one after its slot.
  void Stop();
  bool Running() const { return thread_.joinable(); }

  TCrossword* Crossword;
  TVariants* Variants;
  // Called on the worker after each count has been stored, with the lock released (test seam).
  std::function<void(int slot)> OnCounted;

 private:
  void Execute();
  TCountLock& lock_;
  TAutoResetEvent& wake_;
  std::atomic<bool> terminated_{false};
  std::thread thread_;
};

// The window's side of the counting: the lock, the wake, the counts and the worker.
class TVariantsCounting {
 public:
  TVariantsCounting() = default;
  ~TVariantsCounting() { Switch(nullptr, false); }
  TVariantsCounting(const TVariantsCounting&) = delete;
  TVariantsCounting& operator=(const TVariantsCounting&) = delete;

  mutable TCountLock CountLock;  // also taken around reads of a const window state
  TAutoResetEvent CountWake;
  std::unique_ptr<TVariants> Variants;
  std::unique_ptr<TVariantsCountThread> CountThread;
  std::function<void(int slot)> OnCounted;  // handed to every worker started (test seam)

  // Counting is on (also while paused).
  bool Counting() const { return crossword_ != nullptr; }
  TCrossword* CountedCrossword() const { return crossword_; }

  // Switches counting for the crossword: off stops and joins the worker, clears the grid's marks and
  // frees the counts; on (refused without a crossword or for a free-form one) counts every slot from
  // the start. Returns whether counting is now on.
  bool Switch(TCrossword* crossword, bool on);
  // The slot and the slots crossing it are counted next, before the slots still waiting.
  void RecountCrossings(int word);
  // Every slot is counted again.
  void ResetVariants();
  // The timer's hand-over: when new counts came in, the grid's marks are set from them; true when
  // the view needs redrawing.
  bool TakeCounts();
  // The count and state of a slot's item as the word list shows them; false when there is none.
  bool ItemOf(int word, int& state, int& count) const;

  // Stops the worker for a change made without the lock (the counts stay); Resume sizes the counts
  // to the crossword's word records, queues every slot again when the crossword changed, and starts
  // a new worker. Nested pauses count; the outermost one resumes.
  void Pause();
  void Resume(bool changed = true);
  bool Paused() const { return pauses_ > 0; }

 private:
  void StartWorker();
  void StopWorker();
  TCrossword* crossword_ = nullptr;
  int pauses_ = 0;
  bool changedInPause_ = false;
};

// Counting off for the scope of a change that may show a question or rebuild the word list.
class TCountingPause {
 public:
  // `changes`: the scope changes the crossword (its slots are all counted again afterwards).
  explicit TCountingPause(TVariantsCounting& c, bool changes = true) : c_(c), changes_(changes) { c_.Pause(); }
  ~TCountingPause() { c_.Resume(changes_); }
  TCountingPause(const TCountingPause&) = delete;
  TCountingPause& operator=(const TCountingPause&) = delete;

 private:
  TVariantsCounting& c_;
  bool changes_;
};
