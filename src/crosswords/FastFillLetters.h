#pragma once
// The state of the fast fill's search over letter sets (FastFillLetters.cpp).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "crosswords/FastFillRun.h"

namespace fastfill {
constexpr int kLetters = 64;  // letters a bucket may hold; more takes the general search
}  // namespace fastfill

struct TFastFillRun::Letters {
  // Where the words go: the crossword, or a search of its own on another thread.
  struct Host {
    virtual ~Host() = default;
    // kPlaceOk, or why the word of bucket number w cannot go into run slot r.
    virtual int Place(const Letters& L, int r, int w) = 0;
    // Depth e holds the word Place last refused as used.
    virtual bool SameWord(const Letters& L, int e, int r, int w) = 0;
    // Takes the word out of run slot r (its `word` still set).
    virtual void Clear(const Letters& L, int r) = 0;
    virtual int Random(int n) = 0;
    // The search is about to take words out of the grid.
    virtual void Leaving() {}
  };
  enum Outcome { kPlaced, kGoOn, kNoSlot, kNoFill };

  // The words of one cell count: per position and letter the words holding it there.
  struct Bucket {
    int cells = 0;
    int lo = 0;
    int n = 0;
    size_t words = 0;              // 64-bit words of a set
    std::vector<int32_t> at;       // cells * fastfill::kLetters: offset into bits, -1 when no word has it
    std::vector<uint64_t> bits;
    std::vector<uint64_t> cls[2];  // words of use class 0 and 1 when the run began
    std::vector<uint8_t> letter;   // n * cells: the letter of each word at each position
  };
  // Another run slot through a cell of this one.
  struct Cross {
    int32_t pos;    // the cell's position in this slot
    int32_t other;  // run index of the other slot
    int32_t opos;   // the cell's position there
  };
  struct Slot {
    int slot = -1;
    int bucket = -1;
    size_t set = 0;    // offset of its word set in sets
    size_t mask = 0;   // offset of its letter masks (one a position) in masks
    size_t support = 0;  // offset of its counts of words by position and letter in support
    size_t index = 0;    // offset of its list of 64-bit words in index: the non-zero ones first
    int32_t live = 0;    // how many of them are non-zero
    int32_t cross = 0, crossEnd = 0;
    int32_t count = 0;  // words in the set
    int word = -1;      // the word placed by this run (number in the bucket), -1 for none
    int depth = -1;     // the depth it was placed at
  };
  struct Saved {
    int32_t r;
    int32_t count;
    int32_t live;
    size_t off;
  };
  // Bits of one 64-bit word of a set.
  struct Block {
    int32_t i;
    uint64_t bits;
  };
  // A depth: its slot, the trail before anything was taken from the slot's set (mark0) and before
  // the word being tried (mark1).
  struct Level {
    int r = -1;
    size_t mark0 = 0, mark1 = 0;
    uint32_t stamp0 = 0;
    int word = -1;
  };

  // Shared with the copies other threads search: nothing changes them once the run has begun.
  std::shared_ptr<std::vector<Bucket>> buckets = std::make_shared<std::vector<Bucket>>();
  std::vector<Slot> slots;
  std::vector<Cross> cross;
  std::vector<uint64_t> sets;
  std::vector<uint64_t> masks;
  // Counts of a slot's words by position and letter (letters a position apart); kept only while
  // the slot has few enough words for 16 bits.
  std::vector<uint16_t> support;
  // Per slot, its 64-bit words in an order where the non-zero ones come first. Only their order
  // changes, and only among the non-zero ones, so going back needs only the number restored.
  std::vector<int32_t> index;
  int letters = 0;  // letters of the buckets
  std::vector<uint32_t> changed;  // per slot, the positions whose letters went and are not passed on yet
  std::vector<Block> gone;  // the words a cut took from a set, by 64-bit word
  // Per slot, the depths whose words took words from its set (conflicts, cw 64-bit words each).
  std::vector<uint64_t> conf;
  size_t cw = 1;
  // The depths a failure comes from: of a word tried (fail) and of a depth with no word left (jump).
  std::vector<uint64_t> fail, jump;
  int wiped = -1;  // the slot a cut left without words
  int16_t letterOf[256];
  // The state after the first cut, which every restart begins from.
  std::vector<uint64_t> sets0, masks0;
  std::vector<uint16_t> support0;
  std::vector<int32_t> index0;
  std::vector<Slot> slots0;

  std::vector<Saved> trail;
  std::vector<uint64_t> saved;
  std::vector<uint32_t> savedAt;
  uint32_t stamp = 0;
  uint32_t current = 0;
  std::vector<Level> levels;
  int placed = 0;         // words placed by the search
  bool backStep = false;  // the top depth tries its next word

  // The run's choices.
  TFastFillStats* stats = nullptr;
  int hops = 0, countLimit = 0, drawnMax = 1;
  bool informed = false, smallest = false, backjump = true;

  std::vector<int32_t> queue;
  std::vector<uint8_t> queued;
  std::vector<int32_t> memo;
  std::vector<uint32_t> memoStamp;
  uint32_t memoRound = 0;
  std::vector<int> drawn;

  // One step: a slot chosen (unless the top depth goes on) and a word tried; kNoFill when no word
  // of the search took anything from a slot left without words, so no fill exists.
  Outcome Step(Host& host);
  // Every word of the search taken out, the sets as after the first cut.
  void Reset(Host& host);
  void SaveSet(int r);
  void UndoTo(size_t mark);
  bool Propagate(int r);
  int ChooseSlot() const;
  int ChooseWord(Host& host, int r);
  bool TryWord(Host& host, int r, int w);
  bool DropWord(int r, int w, const uint64_t* why);
  Outcome Back(Host& host);

  const uint64_t* Bits(const Slot& s, int pos, int letter) const {
    const Bucket& b = (*buckets)[static_cast<size_t>(s.bucket)];
    const int32_t off = b.at[static_cast<size_t>(pos * fastfill::kLetters + letter)];
    return off < 0 ? nullptr : b.bits.data() + off;
  }
  size_t Words(const Slot& s) const { return (*buckets)[static_cast<size_t>(s.bucket)].words; }
  uint64_t* Conf(int r) { return conf.data() + static_cast<size_t>(r) * cw; }
  const int32_t* Index(const Slot& s) const { return index.data() + s.index; }
  int32_t* Index(const Slot& s) { return index.data() + s.index; }
};

struct TFastFillRun::Workers {
  std::atomic<bool> stop{false};
  std::atomic<bool> found{false};
  std::mutex lock;
  std::vector<int> fill;  // per run slot: the number of its word in its bucket
  std::vector<std::thread> threads;
  ~Workers() { Stop(); }
  void Stop() {
    stop = true;
    for (std::thread& t : threads)
      if (t.joinable()) t.join();
    threads.clear();
  }
};
