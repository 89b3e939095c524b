#pragma once
// One run of the fast fill: the search's state and its steps. Every array is sized when the run
// begins, so that a step allocates nothing once the candidate sets have grown to their sizes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crosswords/FastFill.h"
#include "dictionaries/Mask.h"

class TCrossword;
class TFillResult;
class TFindSpecial;
class TWorkDictionary;

namespace fastfill {
// A section timed for the fill's statistics while they are gathered: one call in
// kFastFillTimedEvery.
class Timed {
 public:
  using Field = int64_t TFastFillStats::*;
  Timed(Field calls, Field ticks, Field timed) : Timed(FastFillStats, calls, ticks, timed) {}
  Timed(TFastFillStats* stats, Field calls, Field ticks, Field timed) : stats_(stats), ticks_(ticks), timed_(timed) {
    if (!stats_ || stats_->*calls % kFastFillTimedEvery != 0) {
      if (stats_) ++(stats_->*calls);
      ticks_ = nullptr;
      return;
    }
    ++(stats_->*calls);
    t0_ = FastFillTicks();
  }
  ~Timed() {
    if (!ticks_) return;
    stats_->*ticks_ += FastFillTicks() - t0_;
    ++(stats_->*timed_);
  }

 private:
  TFastFillStats* stats_;
  Field ticks_;
  Field timed_;
  int64_t t0_ = 0;
};

// 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ... for i = 1, 2, ...
int64_t Luby(int64_t i);

}  // namespace fastfill

class TFastFillRun {
 public:
  // The empty slots starting inside the zone are the run's slots.
  TFastFillRun(TCrossword& crossword, int x1, int y1, int x2, int y2, TFillResult& result);
  ~TFastFillRun();
  TFastFillRun(const TFastFillRun&) = delete;
  TFastFillRun& operator=(const TFastFillRun&) = delete;

  // Searches until every slot has a word (true), or the stop flag, the time limit or the end of
  // the search ends it (false, `code` -1, -4 or -2).
  bool Run(int32_t& code);

  // The state of the search over letter sets.
  struct Letters;
  // Searches over copies of the letter sets on other threads; the first fill found is placed.
  struct Workers;

 private:
  struct Level;
  // A slot crossing another: the other slot and the positions of the shared cell in both.
  struct Crossing {
    int32_t other;
    int32_t self;
    int32_t pos;
  };

  // One step of the search; false when the run is over with `code_` set.
  bool Step();
  // The pending slot with the fewest words (counting stale ones); `dead` is the slot where the
  // scan stopped because nothing fits it, -1 when it went through.
  int ChooseSlot(int& dead);
  // The candidate set of the slot chosen for this depth.
  void FindWords(int s);
  // Takes the next word of this depth's set and places it.
  void PlaceNextWord();
  // Which of a few words drawn at random leaves the empty crossing slots the most words.
  // Other words drawn that leave a crossing slot nothing are dropped from the set.
  int ChooseWord(int s, Level& level, int cls, int n);
  // The word's letters into the mask of crossing group g (crossings up to `end`).
  void PutLetters(int g, int32_t end, std::string_view word);
  // Slot x has no word left: back to the deepest depth that took words from it; false at the
  // end of the search.
  bool JumpBack(int x, bool fromSet);
  // Every word of this run removed: the search begins again with the next budget.
  void Restart();
  int64_t NextBudget();

  void BuildMask(int s, std::string& out) const;
  int32_t CountSlot(int s);
  void MarkCrossings(int s);
  void ClearDepth(int e);
  void SaveDeepest();
  // A new deepest depth of this search (the restart budget begins again) or of the run.
  void ReachedDepth();
  // Adds the depths whose words fit slot x's mask (and so are missing from its words).
  void UsedConflicts(int x, const TMask& mask, uint64_t* set) const;
  uint64_t* Conflicts(int depth) { return conflicts_.data() + static_cast<size_t>(depth) * words_; }

  // The search over letter sets (FastFillLetters.cpp), used when the dictionary has one character
  // a cell: the slot with the fewest words left, a word placed, the sets of the crossing slots cut
  // to it, and back to the depth before when some slot has no word left.
  // False when the run needs the search above (then letters_ stays empty).
  bool LettersStart();
  void StartLetters();
  bool LetterStep();
  void LetterRestart();
  // The search as the letter sets see it: words placed into the crossword.
  struct LetterHost;
  // Other threads once the run has taken a while; placing the fill one of them found.
  void StartWorkers();
  bool TakeWorkersFill();
  void StopWorkers();
  std::unique_ptr<Letters> letters_;
  std::unique_ptr<Workers> workers_;
  bool lettersDead_ = false;  // the letters in the grid leave some slot no word
  bool lettersTried_ = false;

  TCrossword& c_;
  TWorkDictionary& dict_;
  TFillResult& result_;
  TFastFillOptions opt_;
  int32_t code_ = 0;
  int64_t startMs_ = 0;
  int64_t runTicks_ = 0;
  int total_ = 0;
  std::vector<int> start_;
  std::vector<int> pending_;
  TWordVariant table_;
  std::vector<Level> levels_;
  std::vector<std::string> countedMasks_;
  TMask mask_;
  std::string word_;
  bool singleChar_ = true;
  bool informed_ = false;

  int depth_ = 0;
  int deepest_ = 0;
  int runDeepest_ = 0;
  bool backStep_ = false;
  // The deepest state is written out only when the search is about to leave it (a jump back, a
  // restart or the end of the run): until then the grid itself holds it.
  bool deepestUnsaved_ = false;
  int steps_ = 0;
  int64_t stepsTotal_ = 0;
  int64_t stall_ = 0;
  int64_t budget_ = 0;
  int64_t restarts_ = 0;

  // The depth each slot's word was placed at by this run, -1 for none.
  std::vector<int> depthOf_;
  // Per depth, the depths whose words took words from its slot: words_ 64-bit words each.
  size_t words_ = 1;
  std::vector<uint64_t> conflicts_;
  std::vector<uint64_t> dead_;

  // The crossings of the run's slots, grouped by the other slot.
  std::vector<int32_t> crossStart_;
  std::vector<Crossing> cross_;
  std::vector<uint8_t> inRun_;
  std::vector<int32_t> cellCount_;
  // The word choice: the masks of the empty crossing slots, their counts with the word tried and
  // with the best word so far.
  std::vector<int32_t> groupStart_;
  std::vector<TMask> groupMask_;
  std::vector<int32_t> tryCounts_;
  std::vector<int32_t> bestCounts_;
  std::vector<uint8_t> groupSingle_;  // one crossing of one-character cells
  std::vector<int32_t> memo_;         // per group and letter: the count
  std::vector<uint32_t> memoStamp_;   // the word choice each memo belongs to
  uint32_t stamp_ = 0;
  std::vector<int> drawnAt_;
  std::vector<uint8_t> drawnDead_;
  bool scored_ = false;
};
