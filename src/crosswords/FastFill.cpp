// The fast fill: depth-first, always the pending slot with the fewest fitting words next.
#include "crosswords/FastFill.h"

#include <x86intrin.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

TFastFillStats* FastFillStats = nullptr;

namespace {

// Time-stamp counter: only the shares of the measured parts are reported, so ticks will do, and
// they cost far less than a clock call per count.
int64_t Ticks() { return static_cast<int64_t>(__rdtsc()); }

}  // namespace

TWordVariant::TWordVariant(int slotCount)
    : counts_(static_cast<size_t>(std::max(slotCount, 0)), 0),
      recount_(static_cast<size_t>(std::max(slotCount, 0)), 1),
      candidate_(static_cast<size_t>(std::max(slotCount, 0)), 0) {}

int TWordVariant::PickLeast() const {
  // Two plain passes (the first one vectorizes): the least count, then its first slot.
  const size_t n = counts_.size();
  const int32_t* counts = counts_.data();
  const uint8_t* candidate = candidate_.data();
  int32_t least = std::numeric_limits<int32_t>::max();
  for (size_t i = 0; i < n; ++i) {
    const int32_t on = -static_cast<int32_t>(candidate[i] != 0);
    const int32_t v = (counts[i] & on) | (std::numeric_limits<int32_t>::max() & ~on);
    least = v < least ? v : least;
  }
  size_t i = 0;
  const __m128i want = _mm_set1_epi32(least), zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    int32_t flags;
    std::memcpy(&flags, candidate + i, 4);
    const __m128i on = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(flags));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + i));
    const __m128i hit = _mm_andnot_si128(_mm_cmpeq_epi32(on, zero), _mm_cmpeq_epi32(c, want));
    const int bits = _mm_movemask_ps(_mm_castsi128_ps(hit));
    if (bits != 0) return static_cast<int>(i) + __builtin_ctz(static_cast<unsigned>(bits));
  }
  for (; i < n; ++i)
    if ((candidate[i] != 0) & (counts[i] == least)) return static_cast<int>(i);
  return -1;
}

int ChooseNextSlot(TWordVariant& table, const std::vector<int>& pending, const TCrossword& crossword,
                   TMask& mask) {
  for (int s : pending) {
    table.SetCandidate(s, true);
    if (!table.NeedsRecount(s)) continue;
    crossword.BuildWordMask(s, mask.Pattern);
    const bool timed = FastFillStats && FastFillStats->counts++ % kFastFillTimedEvery == 0;
    int64_t t0 = timed ? Ticks() : 0;
    int32_t n = crossword.Dictionary->CountMatches(mask, true);
    if (timed) {
      FastFillStats->countTicks += Ticks() - t0;
      ++FastFillStats->countsTimed;
    }
    table.SetCount(s, n);
    table.SetRecount(s, false);
    if (n == 0) break;
  }
  return table.PickLeast();
}

namespace {

struct Level {
  int slot = -1;
  std::unique_ptr<TFindSpecial> set;
  // Entry indexes of the set's words of class 0 and 1, in the set's order.
  std::vector<int32_t> found;
  std::vector<int32_t> entries[2];
};

}  // namespace

bool TCrossword::FillFast(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  result.Clear();
  int32_t bad;
  if (!CheckZoneFillable(x1, y1, x2, y2, bad)) {
    code = bad;
    return false;
  }
  code = 0;
  const int64_t runStart = FastFillStats ? Ticks() : 0;
  const int64_t startMs = NowMsCoarse();
  int steps = 0;
  std::vector<int> pending;
  EmptySlotsInZone(x1, y1, x2, y2, pending);
  const int total = static_cast<int>(pending.size());
  const uint8_t type = Dictionary->DictType;
  const bool fastSets = type != 1 && type != 2 && type != 3;
  // Candidate sets are made when a depth is first reached.
  std::vector<Level> levels(static_cast<size_t>(total));
  TMask mask(type, std::string());
  TWordVariant table(Words.Count());
  std::string word;
  int depth = 0, deepest = 0;
  bool backStep = false;
  // The deepest state is written out only when the search is about to leave it (a step back or
  // the end of the run): until then the grid itself holds it, and a run going straight down takes
  // one snapshot instead of one per word.
  bool deepestUnsaved = false;

  // The mask each slot was last counted with: while its recount flag stays clear no crossing slot
  // has changed since, so the candidates are found with it instead of building it again.
  std::vector<std::string> countedMasks(static_cast<size_t>(Words.Count()));

  // In the usual grid (one other slot through each cell) masks and crossings come straight from
  // the slot cell table, the letters and the has-word flags; hand letters, a dictionary of several
  // characters a cell or a changed word list take the general code.
  EnsureSlotCells();
  const bool singleCharCells = type != 1 && type != 2 && type != 3;
  auto direct = [&](int s) { return SlotCellsFresh() && slotCells_.plain[static_cast<size_t>(s)]; };
  // BuildWordMask, read straight from the grid where it can.
  auto buildMask = [&](int s, std::string& out) {
    if (!singleCharCells || HandLetters.Count() > 0 || !direct(s)) {
      BuildWordMask(s, out);
      return;
    }
    const TSlotCells& t = slotCells_;
    const int32_t b = t.start[static_cast<size_t>(s)], e = t.start[static_cast<size_t>(s) + 1];
    out.resize(static_cast<size_t>(e - b));
    char* p = out.data();
    // Without branches on the letters: which cells hold a crossing word follows no pattern.
    for (int32_t k = b; k < e; ++k) {
      const int32_t cell = t.cell[static_cast<size_t>(k)], other = t.other[static_cast<size_t>(k)];
      if (cell < 0) {
        p[k - b] = ' ';
        continue;
      }
      const bool crossed = Words.HasWord(other < 0 ? s : other) & (other >= 0);
      const std::string& letter = letters_[static_cast<size_t>(cell)];
      const char first = letter.empty() ? ' ' : letter.data()[0];
      p[k - b] = crossed ? first : ' ';
    }
  };
  // Every empty slot crossing s is counted again.
  auto markCrossings = [&](int s) {
    if (direct(s)) {
      const TSlotCells& t = slotCells_;
      const int32_t b = t.start[static_cast<size_t>(s)], e = t.start[static_cast<size_t>(s) + 1];
      for (int32_t k = b; k < e; ++k) {
        const int32_t j = t.other[static_cast<size_t>(k)];
        if (j >= 0 && !Words.HasWord(j)) table.SetRecount(j, true);
      }
      return;
    }
    for (const TCellPos& c : SlotPath(s)) {
      if (!InGrid(c.x, c.y)) continue;
      for (int j : cellSlots_[CellIndex(c.x, c.y)])
        if (j != s && !Words.HasWord(j)) table.SetRecount(j, true);
    }
  };
  auto countSlot = [&](int s) {
    buildMask(s, mask.Pattern);
    const bool timed = FastFillStats && FastFillStats->counts++ % kFastFillTimedEvery == 0;
    int64_t t0 = timed ? Ticks() : 0;
    int32_t n = Dictionary->CountMatches(mask, true);
    if (timed) {
      FastFillStats->countTicks += Ticks() - t0;
      ++FastFillStats->countsTimed;
    }
    countedMasks[static_cast<size_t>(s)].assign(mask.Pattern);
    return n;
  };

  while (depth < total) {
    if (ContinueFill == 0) {
      code = kFillStopped;
      break;
    }
    if (depth < 0) {
      code = kFillAllTried;
      break;
    }
    if (FillTimeIsUp(FillTimeLimit, startMs)) {
      code = kFillTimeLimit;
      break;
    }
    Level& level = levels[static_cast<size_t>(depth)];
    if (!level.set) {
      level.set = std::make_unique<TFindSpecial>();
      level.set->SetFastMode(fastSets);
    }
    if (!backStep) {
      int s = table.ChoosePending(pending, countSlot);
      if (s < 0) {
        // Nothing left to choose although slots remain: the search cannot go on.
        code = kFillKindFailed;
        break;
      }
      level.slot = s;
      if (table.GetCount(s) != 0) {
        if (table.NeedsRecount(s))
          buildMask(s, mask.Pattern);
        else
          mask.Pattern.assign(countedMasks[static_cast<size_t>(s)]);
        const bool timed = FastFillStats && FastFillStats->candidateSets++ % kFastFillTimedEvery == 0;
        int64_t t0 = timed ? Ticks() : 0;
        Dictionary->FindCandidates(mask, *level.set, level.found, true);
        level.entries[0].clear();
        level.entries[1].clear();
        for (int32_t e : level.found) {
          int u = Dictionary->GetUseFlag(e);
          if (u == 0 || u == 1) level.entries[u].push_back(e);
        }
        if (timed) {
          FastFillStats->candidatesTicks += Ticks() - t0;
          ++FastFillStats->candidateSetsTimed;
        }
      } else {
        level.set->Clear();
        level.entries[0].clear();
        level.entries[1].clear();
      }
    }
    const int s = level.slot;
    TFindSpecial& set = *level.set;
    const int a = set.UseCount(0), b = set.UseCount(1);
    if (a + b > 0) {
      if (!backStep) {
        auto at = std::find(pending.begin(), pending.end(), s);
        if (at != pending.end()) pending.erase(at);
      }
      backStep = false;
      int p = a > 0 ? RandomInt(a) : RandomInt(b);
      table.SetCandidate(s, false);
      word.assign(set.GetView(p));
      set.Delete(p);
      std::vector<int32_t>& entries = level.entries[a > 0 ? 0 : 1];
      if (entries.size() == static_cast<size_t>(a > 0 ? a : b)) {
        HintEntry(entries[static_cast<size_t>(p)]);
        entries.erase(entries.begin() + p);
      }
      const int placed = PlaceWord(s, word, true);
      HintEntry(-1);
      if (placed != kPlaceOk) {
        backStep = true;
      } else {
        ++depth;
        markCrossings(s);
      }
      if (depth > deepest) {
        deepest = depth;
        deepestUnsaved = true;
      }
    } else {
      if (depth == 0) {
        code = kFillAllTried;
        break;
      }
      table.SetRecount(s, true);
      if (backStep) pending.push_back(s);
      backStep = true;
      --depth;
      int back = levels[static_cast<size_t>(depth)].slot;
      if (deepestUnsaved) {
        SaveFillResult(result);
        deepestUnsaved = false;
      }
      ClearWord(back);
      markCrossings(back);
    }
    if (++steps % 25 == 0) ProcessMessages();
  }
  if (deepestUnsaved) SaveFillResult(result);
  if (FastFillStats) {
    FastFillStats->totalTicks += Ticks() - runStart;
    FastFillStats->steps += steps;
  }
  return depth >= total;
}

bool TCrossword::FillClassic(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  return FillFast(x1, y1, x2, y2, code, result);
}
