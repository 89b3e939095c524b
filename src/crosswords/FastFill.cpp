// The fast fill: depth-first, always the pending slot with the fewest fitting words next.
#include "crosswords/FastFill.h"

#include <x86intrin.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "crosswords/Crossword.h"
#include "crosswords/FastFillRun.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

TFastFillStats* FastFillStats = nullptr;

// Time-stamp counter: only the shares of the measured parts are reported, so ticks will do, and
// they cost far less than a clock call per count.
int64_t FastFillTicks() { return static_cast<int64_t>(__rdtsc()); }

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

void TWordVariant::Reset() {
  std::fill(recount_.begin(), recount_.end(), 1);
  std::fill(candidate_.begin(), candidate_.end(), 0);
}

int ChooseNextSlot(TWordVariant& table, const std::vector<int>& pending, const TCrossword& crossword,
                   TMask& mask) {
  for (int s : pending) {
    table.SetCandidate(s, true);
    if (!table.NeedsRecount(s)) continue;
    crossword.BuildWordMask(s, mask.Pattern);
    const bool timed = FastFillStats && FastFillStats->counts++ % kFastFillTimedEvery == 0;
    int64_t t0 = timed ? FastFillTicks() : 0;
    int32_t n = crossword.Dictionary->CountMatches(mask, true);
    if (timed) {
      FastFillStats->countTicks += FastFillTicks() - t0;
      ++FastFillStats->countsTimed;
    }
    table.SetCount(s, n);
    table.SetRecount(s, false);
    if (n == 0) break;
  }
  return table.PickLeast();
}

bool TCrossword::FillFast(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  result.Clear();
  int32_t bad;
  if (!CheckZoneFillable(x1, y1, x2, y2, bad)) {
    code = bad;
    return false;
  }
  TFastFillRun run(*this, x1, y1, x2, y2, result);
  return run.Run(code);
}

bool TCrossword::FillClassic(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  return FillFast(x1, y1, x2, y2, code, result);
}
