// The fast fill over letter sets. Every slot of the run keeps, as a bit set over its bucket of the
// dictionary, the words that agree with what its crossing slots can still hold; a cell can take a
// letter only while the words of both its slots have it there. Placing a word cuts the sets of its
// crossing slots, which may cut theirs in turn: a word that would leave some slot nothing is refused
// at once instead of deep in the search. Every change of a set is saved on a trail, so that going
// back restores the sets exactly.
#include <algorithm>
#include <climits>
#include <cstring>

#include "crosswords/Crossword.h"
#include "crosswords/FastFillLetters.h"
#include "dictionaries/DictType.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

using fastfill::Timed;
using fastfill::kLetters;

namespace {
using Letters = TFastFillRun::Letters;

int PopCount(const uint64_t* a, size_t n) {
  int c = 0;
  for (size_t i = 0; i < n; ++i) c += __builtin_popcountll(a[i]);
  return c;
}

// Words of the slot's set that are also in b.
int AndCount(const Letters& L, const Letters::Slot& s, const uint64_t* b) {
  const uint64_t* set = L.sets.data() + s.set;
  const int32_t* idx = L.Index(s);
  int c = 0;
  for (int32_t j = 0; j < s.live; ++j) c += __builtin_popcountll(set[idx[j]] & b[idx[j]]);
  return c;
}

// The k-th (from 0) of those words, in the order AndCount counts them; -1 when there are fewer.
int SelectAnd(const Letters& L, const Letters::Slot& s, const uint64_t* b, int k) {
  const uint64_t* set = L.sets.data() + s.set;
  const int32_t* idx = L.Index(s);
  for (int32_t j = 0; j < s.live; ++j) {
    const int32_t i = idx[j];
    uint64_t x = set[i] & b[i];
    const int c = __builtin_popcountll(x);
    if (k >= c) {
      k -= c;
      continue;
    }
    while (k-- > 0) x &= x - 1;
    return i * 64 + __builtin_ctzll(x);
  }
  return -1;
}

// The positions of a slot whose letters still matter, those crossing a slot without a word, with
// their counts and masks. The counts and masks of the others may go stale; they are right again
// when the trail restores the slot to before the crossing word was placed.
struct LiveCells {
  LiveCells(Letters& L, Letters::Slot& s)
      : b((*L.buckets)[static_cast<size_t>(s.bucket)]),
        cells(static_cast<size_t>(b.cells)),
        stride(static_cast<size_t>(L.letters)),
        sup(L.support.data() + s.support),
        masks(L.masks.data() + s.mask) {
    uint32_t live = 0;
    for (int32_t k = s.cross; k < s.crossEnd; ++k) {
      const Letters::Cross& cr = L.cross[static_cast<size_t>(k)];
      if (L.slots[static_cast<size_t>(cr.other)].word < 0) live |= uint32_t{1} << cr.pos;
    }
    for (uint32_t m = live; m; m &= m - 1) at[n++] = __builtin_ctz(m);
  }
  const uint8_t* Row(size_t word) const { return b.letter.data() + word * cells; }
  uint16_t* Sup(int p) const { return sup + static_cast<size_t>(p) * stride; }
  const Letters::Bucket& b;
  const size_t cells, stride;
  uint16_t* const sup;
  uint64_t* const masks;
  int at[32];
  int n = 0;
};

// The counts and letter masks of a slot's live positions from its words; the positions whose
// letters went.
uint32_t Recount(Letters& L, Letters::Slot& s) {
  LiveCells c(L, s);
  if (c.n == 0) return 0;
  for (int a = 0; a < c.n; ++a) std::fill_n(c.Sup(c.at[a]), c.stride, uint16_t{0});
  uint64_t now[32] = {};
  const uint64_t* set = L.sets.data() + s.set;
  const int32_t* idx = L.Index(s);
  for (int32_t j = 0; j < s.live; ++j) {
    const size_t i = static_cast<size_t>(idx[j]);
    for (uint64_t m = set[i]; m; m &= m - 1) {
      const uint8_t* row = c.Row(i * 64 + static_cast<size_t>(__builtin_ctzll(m)));
      for (int a = 0; a < c.n; ++a) {
        const int p = c.at[a];
        ++c.Sup(p)[row[p]];
        now[p] |= uint64_t{1} << row[p];
      }
    }
  }
  uint32_t changed = 0;
  for (int a = 0; a < c.n; ++a) {
    const int p = c.at[a];
    if (now[p] != c.masks[p]) changed |= uint32_t{1} << p;
    c.masks[p] = now[p];
  }
  return changed;
}

// Takes the words of `gone` out of the counts of the slot's live positions; the positions whose
// letters went.
uint32_t Uncount(Letters& L, Letters::Slot& s, const Letters::Block* gone, size_t n) {
  LiveCells c(L, s);
  if (c.n == 0) return 0;
  uint32_t changed = 0;
  for (size_t g = 0; g < n; ++g)
    for (uint64_t m = gone[g].bits; m; m &= m - 1) {
      const uint8_t* row = c.Row(static_cast<size_t>(gone[g].i) * 64 + static_cast<size_t>(__builtin_ctzll(m)));
      for (int a = 0; a < c.n; ++a) {
        const int p = c.at[a];
        if (--c.Sup(p)[row[p]] == 0) {
          c.masks[p] &= ~(uint64_t{1} << row[p]);
          changed |= uint32_t{1} << p;
        }
      }
    }
  return changed;
}

// The most words a slot may have and keep letter counts.
int32_t CountLimit(int option) { return option > 0 ? std::min(option, 65535) : 65535; }
}  // namespace


bool TFastFillRun::LettersStart() {
  if (!opt_.letterSets || !IsOneCharCellType(dict_.DictType) || total_ == 0) return false;
  auto L = std::make_unique<Letters>();
  std::fill(std::begin(L->letterOf), std::end(L->letterOf), int16_t{-1});
  int letters = 0;
  std::vector<int> bucketOf(static_cast<size_t>(TWorkDictionary::kMaxCells) + 1, -1);
  std::vector<int> runOf(static_cast<size_t>(c_.Words.Count()), -1);
  for (int s : start_) {
    const int cells = cellCount_[static_cast<size_t>(s)];
    if (cells < TWorkDictionary::kMinCells || cells > TWorkDictionary::kMaxCells) return false;
    if (bucketOf[static_cast<size_t>(cells)] < 0) {
      Letters::Bucket b;
      b.cells = cells;
      b.lo = std::clamp(dict_.LengthStart[cells], 0, dict_.WordCount());
      const int hi = std::clamp(dict_.LengthStart[cells + 1], b.lo, dict_.WordCount());
      b.n = hi - b.lo;
      b.words = static_cast<size_t>(b.n / 64 + 1);
      for (int i = 0; i < b.n; ++i) {
        const std::string_view w = dict_.WordView(b.lo + i);
        // A blank in a word would match any letter of a crossing word.
        if (w.size() != static_cast<size_t>(cells) || w.find(' ') != std::string_view::npos) return false;
        for (char ch : w) {
          int16_t& l = L->letterOf[static_cast<unsigned char>(ch)];
          if (l < 0) {
            if (letters == kLetters) return false;
            l = static_cast<int16_t>(letters++);
          }
        }
      }
      b.at.assign(static_cast<size_t>(cells * kLetters), -1);
      for (int i = 0; i < b.n; ++i) {
        const std::string_view w = dict_.WordView(b.lo + i);
        for (int p = 0; p < cells; ++p) {
          int32_t& off = b.at[static_cast<size_t>(p * kLetters + L->letterOf[static_cast<unsigned char>(w[static_cast<size_t>(p)])])];
          if (off < 0) {
            off = static_cast<int32_t>(b.bits.size());
            b.bits.resize(b.bits.size() + b.words, 0);
          }
          b.bits[static_cast<size_t>(off) + static_cast<size_t>(i >> 6)] |= uint64_t{1} << (i & 63);
        }
      }
      b.letter.resize(static_cast<size_t>(b.n) * static_cast<size_t>(cells));
      for (int i = 0; i < b.n; ++i) {
        const std::string_view w = dict_.WordView(b.lo + i);
        for (int p = 0; p < cells; ++p)
          b.letter[static_cast<size_t>(i) * static_cast<size_t>(cells) + static_cast<size_t>(p)] =
              static_cast<uint8_t>(L->letterOf[static_cast<unsigned char>(w[static_cast<size_t>(p)])]);
      }
      for (auto& c : b.cls) c.assign(b.words, 0);
      for (int i = 0; i < b.n; ++i) {
        const int u = dict_.GetUseFlag(b.lo + i);
        if (u == 0 || u == 1) b.cls[u][static_cast<size_t>(i >> 6)] |= uint64_t{1} << (i & 63);
      }
      bucketOf[static_cast<size_t>(cells)] = static_cast<int>(L->buckets->size());
      L->buckets->push_back(std::move(b));
    }
    Letters::Slot slot;
    slot.slot = s;
    slot.bucket = bucketOf[static_cast<size_t>(cells)];
    runOf[static_cast<size_t>(s)] = static_cast<int>(L->slots.size());
    L->slots.push_back(slot);
  }
  // Sets, letter masks and crossings of the run's slots.
  std::string pattern;
  size_t most = 1;
  for (Letters::Slot& slot : L->slots) {
    const Letters::Bucket& b = (*L->buckets)[static_cast<size_t>(slot.bucket)];
    slot.set = L->sets.size();
    L->sets.resize(L->sets.size() + b.words);
    uint64_t* set = L->sets.data() + slot.set;
    for (size_t i = 0; i < b.words; ++i) set[i] = b.cls[0][i] | b.cls[1][i];
    c_.BuildWordMask(slot.slot, pattern);
    for (int p = 0; p < b.cells && static_cast<size_t>(p) < pattern.size(); ++p) {
      if (pattern[static_cast<size_t>(p)] == ' ') continue;
      const int l = L->letterOf[static_cast<unsigned char>(pattern[static_cast<size_t>(p)])];
      const uint64_t* bits = l < 0 ? nullptr : L->Bits(slot, p, l);
      for (size_t i = 0; i < b.words; ++i) set[i] &= bits ? bits[i] : 0;
    }
    slot.count = PopCount(set, b.words);
    slot.index = L->index.size();
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t i = 0; i < b.words; ++i)
        if ((set[i] != 0) == (pass == 0)) L->index.push_back(static_cast<int32_t>(i));
      if (pass == 0) slot.live = static_cast<int32_t>(L->index.size() - slot.index);
    }
    // Until counted, a position may hold every letter its bucket has there.
    slot.mask = L->masks.size();
    for (int p = 0; p < b.cells; ++p) {
      uint64_t m = 0;
      for (int l = 0; l < kLetters; ++l)
        if (b.at[static_cast<size_t>(p * kLetters + l)] >= 0) m |= uint64_t{1} << l;
      L->masks.push_back(m);
    }
    slot.support = L->support.size();
    L->support.resize(L->support.size() + static_cast<size_t>(b.cells * letters), 0);
    slot.cross = static_cast<int32_t>(L->cross.size());
    const std::vector<TCellPos>& path = c_.SlotPath(slot.slot);
    for (size_t k = 0; k < path.size(); ++k) {
      if (!c_.InGrid(path[k].x, path[k].y)) continue;
      for (int j : c_.SlotsAt(path[k].x, path[k].y)) {
        if (j == slot.slot || runOf[static_cast<size_t>(j)] < 0) continue;
        const std::vector<TCellPos>& other = c_.SlotPath(j);
        int32_t q = 0;
        while (static_cast<size_t>(q) < other.size() &&
               (other[static_cast<size_t>(q)].x != path[k].x || other[static_cast<size_t>(q)].y != path[k].y))
          ++q;
        L->cross.push_back({static_cast<int32_t>(k), runOf[static_cast<size_t>(j)], q});
      }
    }
    slot.crossEnd = static_cast<int32_t>(L->cross.size());
    most = std::max(most, static_cast<size_t>(slot.crossEnd - slot.cross));
  }
  const size_t n = L->slots.size();
  L->cw = n / 64 + 1;
  L->conf.assign(n * L->cw, 0);
  L->fail.assign(L->cw, 0);
  L->jump.assign(L->cw, 0);
  L->savedAt.assign(n, 0);
  L->changed.assign(n, 0);
  size_t widest = 1;
  for (const Letters::Bucket& b : *L->buckets) widest = std::max(widest, b.words);
  L->gone.assign(widest, Letters::Block{0, 0});
  L->letters = letters;
  L->stats = FastFillStats;
  L->hops = opt_.letterHops;
  L->countLimit = CountLimit(opt_.letterCountLimit);
  L->drawnMax = std::max(opt_.drawn, 1);
  L->informed = informed_;
  L->smallest = opt_.smallestMinimum;
  L->backjump = opt_.backjump;
  L->queued.assign(n, 0);
  L->queue.reserve(n);
  L->memo.assign(most * kLetters, 0);
  L->memoStamp.assign(most * kLetters, 0);
  L->drawn.assign(static_cast<size_t>(std::max(opt_.drawn, 1)), -1);
  L->levels.reserve(n + 1);
  letters_ = std::move(L);
  // The first cut: every slot against the letters its crossing slots can hold.
  Letters& l = *letters_;
  bool ok = true;
  for (size_t r = 0; r < n && ok; ++r) ok = l.slots[r].count > 0;
  if (ok) {
    const int32_t limit = l.countLimit;
    for (size_t r = 0; r < n; ++r) {
      Letters::Slot& slot = l.slots[r];
      const Letters::Bucket& b = (*l.buckets)[static_cast<size_t>(slot.bucket)];
      if (slot.count <= limit) {
        Recount(l, slot);
      } else {
        // Too many words to count: only which letters they have.
        for (int p = 0; p < b.cells; ++p) {
          uint64_t& m = l.masks[slot.mask + static_cast<size_t>(p)];
          for (uint64_t left = m; left; left &= left - 1) {
            const uint64_t* bits = l.Bits(slot, p, __builtin_ctzll(left));
            if (!bits || AndCount(l, slot, bits) == 0) m &= ~(left & -left);
          }
        }
      }
      // Every position cuts its crossing slot: their buckets may hold letters this one has not.
      l.changed[r] = b.cells >= 32 ? ~uint32_t{0} : (uint32_t{1} << b.cells) - 1;
      l.queue.push_back(static_cast<int32_t>(r));
      l.queued[r] = 1;
    }
    ok = l.Propagate(-1);
  }
  lettersDead_ = !ok;
  std::fill(l.conf.begin(), l.conf.end(), 0);
  l.trail.clear();
  l.saved.clear();
  l.sets0 = l.sets;
  l.masks0 = l.masks;
  l.support0 = l.support;
  l.index0 = l.index;
  l.slots0 = l.slots;
  return true;
}

void Letters::SaveSet(int r) {
  Letters& L = *this;
  if (L.savedAt[static_cast<size_t>(r)] == L.current) return;
  L.savedAt[static_cast<size_t>(r)] = L.current;
  const Letters::Slot& s = L.slots[static_cast<size_t>(r)];
  const size_t words = L.Words(s), cells = static_cast<size_t>((*L.buckets)[static_cast<size_t>(s.bucket)].cells);
  L.trail.push_back({r, s.count, s.live, L.saved.size()});
  L.saved.insert(L.saved.end(), L.sets.begin() + static_cast<std::ptrdiff_t>(s.set),
                 L.sets.begin() + static_cast<std::ptrdiff_t>(s.set + words));
  L.saved.insert(L.saved.end(), L.masks.begin() + static_cast<std::ptrdiff_t>(s.mask),
                 L.masks.begin() + static_cast<std::ptrdiff_t>(s.mask + cells));
  const uint64_t* conf = L.Conf(r);
  L.saved.insert(L.saved.end(), conf, conf + L.cw);
  const size_t at = L.saved.size(), bytes = cells * static_cast<size_t>(L.letters) * sizeof(uint16_t);
  L.saved.resize(at + (bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t));
  std::memcpy(L.saved.data() + at, L.support.data() + s.support, bytes);
}

void Letters::UndoTo(size_t mark) {
  Letters& L = *this;
  while (L.trail.size() > mark) {
    const Letters::Saved t = L.trail.back();
    L.trail.pop_back();
    Letters::Slot& s = L.slots[static_cast<size_t>(t.r)];
    const size_t words = L.Words(s), cells = static_cast<size_t>((*L.buckets)[static_cast<size_t>(s.bucket)].cells);
    std::memcpy(L.sets.data() + s.set, L.saved.data() + t.off, words * sizeof(uint64_t));
    std::memcpy(L.masks.data() + s.mask, L.saved.data() + t.off + words, cells * sizeof(uint64_t));
    std::memcpy(L.Conf(t.r), L.saved.data() + t.off + words + cells, L.cw * sizeof(uint64_t));
    std::memcpy(L.support.data() + s.support, L.saved.data() + t.off + words + cells + L.cw,
                cells * static_cast<size_t>(L.letters) * sizeof(uint16_t));
    s.count = t.count;
    s.live = t.live;
    L.saved.resize(t.off);
    // A slot restored may be saved again under the same stamp.
    L.savedAt[static_cast<size_t>(t.r)] = 0;
  }
}

bool Letters::Propagate(int r) {
  // Slots whose letters went pass it on to their crossing slots still without a word, which may
  // lose words and letters in turn.
  Letters& L = *this;
  if (r >= 0 && L.changed[static_cast<size_t>(r)] && !L.queued[static_cast<size_t>(r)]) {
    L.queue.push_back(r);
    L.queued[static_cast<size_t>(r)] = 1;
  }
  const int reach = r >= 0 ? hops : 0;
  Timed timed(stats, &TFastFillStats::cuts, &TFastFillStats::cutTicks, &TFastFillStats::cutsTimed);
  bool ok = true;
  while (!L.queue.empty() && ok) {
    const int x = L.queue.back();
    L.queue.pop_back();
    const int hop = L.queued[static_cast<size_t>(x)];
    L.queued[static_cast<size_t>(x)] = 0;
    const uint32_t changed = L.changed[static_cast<size_t>(x)];
    L.changed[static_cast<size_t>(x)] = 0;
    Letters::Slot& sx = L.slots[static_cast<size_t>(x)];
    // Why x lost words: its own placement, or the conflicts of its set.
    const uint64_t* why = sx.word >= 0 ? nullptr : L.Conf(x);
    for (int32_t k = sx.cross; k < sx.crossEnd && ok; ++k) {
      const Letters::Cross& cr = L.cross[static_cast<size_t>(k)];
      if (!((changed >> cr.pos) & 1)) continue;
      Letters::Slot& st = L.slots[static_cast<size_t>(cr.other)];
      if (st.word >= 0) continue;
      const uint64_t now = L.masks[sx.mask + static_cast<size_t>(cr.pos)];
      const uint64_t tm = L.masks[st.mask + static_cast<size_t>(cr.opos)];
      const uint64_t keep = tm & now;
      if (keep == tm) continue;
      L.SaveSet(cr.other);
      // One pass over the set's non-zero 64-bit words: the words left, those gone, and the list
      // of non-zero ones kept up.
      uint64_t* tset = L.sets.data() + st.set;
      int32_t* idx = L.Index(st);
      const uint64_t gone = tm & ~keep;
      const bool byKept = __builtin_popcountll(keep) < __builtin_popcountll(gone);
      const uint64_t* by[kLetters];
      int nb = 0;
      for (uint64_t m = byKept ? keep : gone; m; m &= m - 1)
        if (const uint64_t* bits = L.Bits(st, cr.opos, __builtin_ctzll(m))) by[nb++] = bits;
      Letters::Block* went = L.gone.data();
      size_t nw = 0;
      int32_t count = 0, live = st.live;
      for (int32_t j = 0; j < live;) {
        const int32_t i = idx[j];
        uint64_t u = 0;
        for (int k = 0; k < nb; ++k) u |= by[k][i];
        const uint64_t was = tset[i], now = byKept ? was & u : was & ~u;
        if (now != was) {
          tset[i] = now;
          went[nw++] = {i, was & ~now};
          if (!now) {
            idx[j] = idx[--live];
            idx[live] = i;
            continue;
          }
        }
        count += __builtin_popcountll(now);
        ++j;
      }
      const int32_t before = st.count;
      st.count = count;
      st.live = live;
      uint64_t* tc = L.Conf(cr.other);
      if (why) {
        for (size_t i = 0; i < L.cw; ++i) tc[i] |= why[i];
      } else {
        tc[static_cast<size_t>(sx.depth) >> 6] |= uint64_t{1} << (sx.depth & 63);
      }
      if (st.count == 0) {
        L.wiped = cr.other;
        ok = false;
        break;
      }
      // The counts follow the words that went, or are taken again when more went than stayed.
      const int32_t limit = countLimit;
      uint32_t lost = 0;
      if (st.count > limit) {
        // still too many words for its letters to go
      } else if (before > limit || before - st.count > st.count) {
        lost = Recount(L, st);
      } else {
        lost = Uncount(L, st, went, nw);
      }
      if (lost) {
        L.changed[static_cast<size_t>(cr.other)] |= lost;
        if (!L.queued[static_cast<size_t>(cr.other)] && (reach == 0 || hop < reach)) {
          L.queue.push_back(cr.other);
          L.queued[static_cast<size_t>(cr.other)] = static_cast<uint8_t>(std::min(hop + 1, 250));
        }
      }
    }
  }
  for (int32_t q : L.queue) {
    L.queued[static_cast<size_t>(q)] = 0;
    L.changed[static_cast<size_t>(q)] = 0;
  }
  L.queue.clear();
  return ok;
}

int Letters::ChooseSlot() const {
  const Letters& L = *this;
  int best = -1;
  for (size_t r = 0; r < L.slots.size(); ++r) {
    const Letters::Slot& s = L.slots[r];
    if (s.word >= 0) continue;
    const Letters::Slot* b = best < 0 ? nullptr : &L.slots[static_cast<size_t>(best)];
    if (!b || s.count < b->count || (s.count == b->count && s.slot < b->slot)) best = static_cast<int>(r);
  }
  return best;
}

int Letters::ChooseWord(Host& host, int r) {
  Letters& L = *this;
  const Slot& s = L.slots[static_cast<size_t>(r)];
  const Bucket& b = (*L.buckets)[static_cast<size_t>(s.bucket)];
  // Class 0 before class 1.
  const uint64_t* cls = b.cls[0].data();
  int n = AndCount(L, s, cls);
  if (n == 0) {
    cls = b.cls[1].data();
    n = AndCount(L, s, cls);
  }
  if (n == 0) return -1;
  const int draws = informed ? std::min(drawnMax, n) : 1;
  if (draws <= 1 || s.cross == s.crossEnd) return SelectAnd(L, s, cls, host.Random(n));
  ++L.memoRound;
  Timed timed(stats, &TFastFillStats::choices, &TFastFillStats::choiceTicks, &TFastFillStats::choicesTimed);
  int best = -1, drawnCount = 0;
  double bestScore = -1;
  for (int t = 0; t < draws; ++t) {
    const int p = host.Random(n);
    if (std::find(L.drawn.begin(), L.drawn.begin() + drawnCount, p) != L.drawn.begin() + drawnCount) continue;
    L.drawn[static_cast<size_t>(drawnCount++)] = p;
    const int w = SelectAnd(L, s, cls, p);
    const uint8_t* row = b.letter.data() + static_cast<size_t>(w) * static_cast<size_t>(b.cells);
    double score = 1;
    for (int32_t k = s.cross; k < s.crossEnd; ++k) {
      const Cross& cr = L.cross[static_cast<size_t>(k)];
      const Slot& st = L.slots[static_cast<size_t>(cr.other)];
      if (st.word >= 0) continue;
      const int l = row[cr.pos];
      const size_t at = static_cast<size_t>(k - s.cross) * kLetters + static_cast<size_t>(l);
      if (L.memoStamp[at] != L.memoRound) {
        L.memoStamp[at] = L.memoRound;
        const uint64_t* bits = L.Bits(st, cr.opos, l);
        L.memo[at] = bits ? AndCount(L, st, bits) : 0;
      }
      score = smallest ? (score == 1 && k == s.cross ? L.memo[at] : std::min(score, static_cast<double>(L.memo[at])))
                       : score * static_cast<double>(L.memo[at]);
    }
    if (score > bestScore) {
      bestScore = score;
      best = w;
    }
  }
  return best;
}

bool Letters::TryWord(Host& host, int r, int w) {
  Letters& L = *this;
  Level& level = L.levels.back();
  Slot& s = L.slots[static_cast<size_t>(r)];
  const int d = static_cast<int>(L.levels.size()) - 1;
  level.mark1 = L.trail.size();
  level.word = w;
  L.current = ++L.stamp;
  std::fill(L.fail.begin(), L.fail.end(), 0);
  const int placedAs = host.Place(L, r, w);
  if (placedAs != kPlaceOk) {
    // Refused for a word of this search (the same word, or an analog of one): those depths.
    for (int e = 0; e < d; ++e)
      if (placedAs != kPlaceUsed || host.SameWord(L, e, r, w))
        L.fail[static_cast<size_t>(e) >> 6] |= uint64_t{1} << (e & 63);
    return false;
  }
  L.SaveSet(r);
  uint64_t* set = L.sets.data() + s.set;
  int32_t* idx = L.Index(s);
  for (int32_t j = 0; j < s.live; ++j) {
    if (idx[j] == w >> 6) std::swap(idx[j], idx[0]);
    set[idx[j]] = 0;
  }
  set[static_cast<size_t>(w >> 6)] = uint64_t{1} << (w & 63);
  s.live = 1;
  s.count = 1;
  s.word = w;
  s.depth = d;
  L.changed[static_cast<size_t>(r)] = Recount(L, s);
  if (L.Propagate(r)) return true;
  // The slot left without words says why, apart from this depth's own word.
  std::copy_n(L.Conf(L.wiped), L.cw, L.fail.begin());
  L.fail[static_cast<size_t>(d) >> 6] &= ~(uint64_t{1} << (d & 63));
  host.Clear(L, r);
  s.word = -1;
  s.depth = -1;
  L.UndoTo(level.mark1);
  return false;
}

bool Letters::DropWord(int r, int w, const uint64_t* why) {
  Letters& L = *this;
  Slot& s = L.slots[static_cast<size_t>(r)];
  L.current = L.levels.back().stamp0;
  L.SaveSet(r);
  uint64_t* conf = L.Conf(r);
  for (size_t i = 0; i < L.cw; ++i) conf[i] |= why[i];
  uint64_t& bits = L.sets[s.set + static_cast<size_t>(w >> 6)];
  if (bits & (uint64_t{1} << (w & 63))) {
    bits &= ~(uint64_t{1} << (w & 63));
    --s.count;
    if (!bits) {
      int32_t* idx = L.Index(s);
      for (int32_t j = 0; j < s.live; ++j)
        if (idx[j] == w >> 6) {
          std::swap(idx[j], idx[--s.live]);
          break;
        }
    }
    if (s.count + 1 > countLimit) {
      if (s.count <= countLimit) L.changed[static_cast<size_t>(r)] |= Recount(L, s);
    } else {
      const Block one{w >> 6, uint64_t{1} << (w & 63)};
      L.changed[static_cast<size_t>(r)] |= Uncount(L, s, &one, 1);
    }
  }
  if (s.count == 0) {
    L.changed[static_cast<size_t>(r)] = 0;
    std::copy_n(conf, L.cw, L.jump.begin());
    return false;
  }
  if (L.Propagate(r)) return true;
  std::copy_n(L.Conf(L.wiped), L.cw, L.jump.begin());
  return false;
}

Letters::Outcome Letters::Back(Host& host) {
  // The depth on top has no word left, for the depths in jump: back to the deepest of them.
  Letters& L = *this;
  if (stats) ++stats->deadEnds;
  for (;;) {
    const int top = static_cast<int>(L.levels.size()) - 1;
    int h = -1;
    if (backjump) {
      for (size_t i = L.cw; i-- > 0 && h < 0;)
        if (L.jump[i]) h = static_cast<int>(i * 64 + 63 - static_cast<size_t>(__builtin_clzll(L.jump[i])));
      h = std::min(h, top - 1);
    } else {
      h = top - 1;
    }
    L.UndoTo(L.levels.back().mark0);
    L.levels.pop_back();
    host.Leaving();
    if (h < 0) {
      // No word of this search took anything from the slot: no fill exists.
      for (size_t e = L.levels.size(); e-- > 0;) {
        Slot& s = L.slots[static_cast<size_t>(L.levels[e].r)];
        host.Clear(L, L.levels[e].r);
        s.word = -1;
      }
      L.levels.clear();
      L.placed = 0;
      L.backStep = false;
      return kNoFill;
    }
    while (static_cast<int>(L.levels.size()) - 1 > h) {
      Level& level = L.levels.back();
      Slot& s = L.slots[static_cast<size_t>(level.r)];
      host.Clear(L, level.r);
      s.word = -1;
      s.depth = -1;
      L.UndoTo(level.mark0);
      L.levels.pop_back();
      --L.placed;
    }
    if (stats) stats->jumpedDepths += top - 1 - h;
    Level& level = L.levels.back();
    Slot& s = L.slots[static_cast<size_t>(level.r)];
    host.Clear(L, level.r);
    s.word = -1;
    s.depth = -1;
    --L.placed;
    L.UndoTo(level.mark1);
    // This depth's word fails for the other depths of the jump.
    std::copy(L.jump.begin(), L.jump.end(), L.fail.begin());
    L.fail[static_cast<size_t>(h) >> 6] &= ~(uint64_t{1} << (h & 63));
    if (L.DropWord(level.r, level.word, L.fail.data())) {
      L.backStep = true;
      return kGoOn;
    }
  }
}

Letters::Outcome Letters::Step(Host& host) {
  Letters& L = *this;
  if (!L.backStep) {
    const int r = L.ChooseSlot();
    if (r < 0) return kNoSlot;
    Level level;
    level.r = r;
    level.mark0 = L.trail.size();
    level.stamp0 = ++L.stamp;
    L.levels.push_back(level);
  }
  const int r = L.levels.back().r;
  const int w = L.ChooseWord(host, r);
  if (w < 0) {
    std::copy_n(L.Conf(r), L.cw, L.jump.begin());
    return L.Back(host);
  }
  if (!L.TryWord(host, r, w)) {
    L.UndoTo(L.levels.back().mark1);
    if (!L.DropWord(r, w, L.fail.data())) return L.Back(host);
    L.backStep = true;
    return kGoOn;
  }
  L.backStep = false;
  ++L.placed;
  return kPlaced;
}

void Letters::Reset(Host& host) {
  Letters& L = *this;
  host.Leaving();
  for (size_t e = L.levels.size(); e-- > 0;) {
    Slot& s = L.slots[static_cast<size_t>(L.levels[e].r)];
    if (s.word >= 0) host.Clear(L, L.levels[e].r);
    s.word = -1;
  }
  L.levels.clear();
  L.placed = 0;
  L.backStep = false;
  L.trail.clear();
  L.saved.clear();
  L.sets = L.sets0;
  L.masks = L.masks0;
  L.support = L.support0;
  L.index = L.index0;
  L.slots = L.slots0;
  std::fill(L.conf.begin(), L.conf.end(), 0);
  std::fill(L.savedAt.begin(), L.savedAt.end(), 0);
}

// The letter search's words go into the crossword through PlaceWord, with the analog check.
struct TFastFillRun::LetterHost final : Letters::Host {
  explicit LetterHost(TFastFillRun& run) : run_(run) {}
  int Place(const Letters& L, int r, int w) override {
    const Letters::Slot& s = L.slots[static_cast<size_t>(r)];
    const int entry = (*L.buckets)[static_cast<size_t>(s.bucket)].lo + w;
    run_.word_.assign(run_.dict_.WordView(entry));
    run_.c_.HintEntry(entry);
    const int placed = run_.c_.PlaceWord(s.slot, run_.word_, true);
    run_.c_.HintEntry(-1);
    return placed;
  }
  bool SameWord(const Letters& L, int e, int, int) override {
    const Letters::Slot& o = L.slots[static_cast<size_t>(L.levels[static_cast<size_t>(e)].r)];
    return run_.c_.Words.WordView(o.slot) == run_.word_;
  }
  void Clear(const Letters& L, int r) override { run_.c_.ClearWord(L.slots[static_cast<size_t>(r)].slot); }
  int Random(int n) override { return RandomInt(n); }
  void Leaving() override { run_.SaveDeepest(); }

 private:
  TFastFillRun& run_;
};

bool TFastFillRun::LetterStep() {
  if (TakeWorkersFill()) return true;
  Letters& L = *letters_;
  LetterHost host(*this);
  const int before = L.placed;
  const Letters::Outcome outcome = L.Step(host);
  depth_ = L.placed;
  switch (outcome) {
    case Letters::kNoSlot:
      code_ = kFillKindFailed;
      return false;
    case Letters::kNoFill:
      // The search over masks takes the rest of the time, placing what it can, so that a failing
      // fill keeps the fullest grid it reached (the letter sets refuse every word that leads to
      // a dead end).
      if (FastFillStats) ++FastFillStats->letterProofs;
      StopWorkers();
      letters_.reset();
      depth_ = 0;
      backStep_ = false;
      return true;
    default:
      if (depth_ > before) ReachedDepth();
      return true;
  }
}

void TFastFillRun::LetterRestart() {
  LetterHost host(*this);
  letters_->Reset(host);
  StartWorkers();
}

bool TFastFillRun::TakeWorkersFill() {
  if (!workers_ || !workers_->found.load(std::memory_order_acquire)) return false;
  std::vector<int> fill;
  {
    std::lock_guard<std::mutex> guard(workers_->lock);
    fill = workers_->fill;
  }
  StopWorkers();
  Letters& L = *letters_;
  LetterHost host(*this);
  L.Reset(host);
  depth_ = 0;
  for (size_t r = 0; r < fill.size(); ++r) {
    Letters::Slot& s = L.slots[r];
    if (host.Place(L, static_cast<int>(r), fill[r]) != kPlaceOk) {
      // The crossword refuses a word the thread could not check: this search goes on alone.
      for (size_t q = 0; q < r; ++q) {
        host.Clear(L, static_cast<int>(q));
        L.slots[q].word = -1;
      }
      return false;
    }
    s.word = fill[r];
  }
  depth_ = total_;
  ReachedDepth();
  if (FastFillStats) ++FastFillStats->threadFills;
  return true;
}
