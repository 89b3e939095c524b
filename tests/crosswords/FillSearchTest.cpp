// The fast fill's search against an exhaustive one on small grids: it reports "all variants
// tried" only where no fill exists, fills whenever one exists, and every fill is valid; with each
// of its mechanisms switched off too. Then what a run must leave alone across restarts, and how
// soon the stop flag and the time limit end it.
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "CrosswordFixture.h"
#include "crosswords/CrosswordKinds.h"
#include "crosswords/FastFill.h"

namespace {

struct OptionsGuard {
  TFastFillOptions saved = FastFillOptions;
  ~OptionsGuard() {
    FastFillOptions = saved;
    FastFillStats = nullptr;
    SetClock(nullptr);
    SetProcessMessages(nullptr);
  }
};

// The exhaustive search: the empty slots in word-list order, every unused word of class 0 or 1
// that fits; after each word every empty slot must keep a word that fits.
class Exhaustive {
 public:
  // `apart`: pairs of analogs, never both in the grid.
  Exhaustive(const TCrossword& c, const std::map<std::string, int>& classes,
             const std::set<std::pair<std::string, std::string>>& apart = {})
      : apart_(apart) {
    for (const auto& [w, cls] : classes)
      if (cls != 2) words_.push_back(w);
    letters_.assign(static_cast<size_t>(c.Width() * c.Height()), ' ');
    for (int x = 0; x < c.Width(); ++x)
      for (int y = 0; y < c.Height(); ++y)
        if (!c.IsEmptyCell(x, y)) letters_[static_cast<size_t>(y * c.Width() + x)] = c.GetLetter(x, y)[0];
    for (int i = 0; i < c.Words.Count(); ++i) {
      if (c.Words.HasWord(i)) {
        used_.insert(c.Words.GetWord(i));
        continue;
      }
      std::vector<int> cells;
      for (const TCellPos& p : c.SlotPath(i)) cells.push_back(p.y * c.Width() + p.x);
      slots_.push_back(cells);
    }
  }
  bool Fillable() { return Solve(0); }

 private:
  bool Fits(const std::vector<int>& slot, const std::string& w) const {
    if (w.size() != slot.size() || used_.count(w)) return false;
    for (const auto& [a, b] : apart_)
      if ((a == w && used_.count(b)) || (b == w && used_.count(a))) return false;
    for (size_t k = 0; k < w.size(); ++k) {
      char ch = letters_[static_cast<size_t>(slot[k])];
      if (ch != ' ' && ch != w[k]) return false;
    }
    return true;
  }
  bool Open(const std::vector<int>& slot) const {
    for (int cell : slot)
      if (letters_[static_cast<size_t>(cell)] == ' ') return true;
    return false;
  }
  bool Solve(size_t i) {
    if (i == slots_.size()) return true;
    const std::vector<int>& slot = slots_[i];
    for (const std::string& w : words_) {
      if (!Fits(slot, w)) continue;
      std::vector<char> before = letters_;
      for (size_t k = 0; k < w.size(); ++k) letters_[static_cast<size_t>(slot[k])] = w[k];
      used_.insert(w);
      bool alive = true;
      for (size_t j = i + 1; j < slots_.size() && alive; ++j)
        alive = std::any_of(words_.begin(), words_.end(), [&](const std::string& v) { return Fits(slots_[j], v); });
      if (alive && Solve(i + 1)) return true;
      used_.erase(w);
      letters_ = before;
    }
    return false;
  }
  std::set<std::pair<std::string, std::string>> apart_;
  std::vector<std::string> words_;
  std::vector<std::vector<int>> slots_;
  std::vector<char> letters_;
  std::set<std::string> used_;
};

// A success is a valid fill: every slot a dictionary word of class 0 or 1 (or the word it held
// before), the letters of crossing words agree, no word twice.
void ExpectValidFill(const TCrossword& c, const std::map<std::string, int>& classes,
                     const std::map<int, std::string>& before) {
  std::set<std::string> seen;
  for (int i = 0; i < c.Words.Count(); ++i) {
    ASSERT_TRUE(c.Words.HasWord(i)) << i;
    const std::string w = c.Words.GetWord(i);
    if (before.count(i)) {
      EXPECT_EQ(w, before.at(i));
    } else {
      auto at = classes.find(w);
      ASSERT_NE(at, classes.end()) << w;
      EXPECT_NE(at->second, 2) << w;
    }
    const auto& path = c.SlotPath(i);
    ASSERT_EQ(path.size(), w.size());
    for (size_t k = 0; k < path.size(); ++k) EXPECT_EQ(c.GetLetter(path[k].x, path[k].y), w.substr(k, 1)) << w;
    EXPECT_TRUE(seen.insert(w).second) << w;
  }
}

// Words for every slot length of a layout over a small alphabet; some of limited use, some used.
std::map<std::string, int> Words(const TCrossword& c, std::mt19937& rng, int letters, int perLength) {
  std::set<size_t> lengths;
  for (int i = 0; i < c.Words.Count(); ++i) lengths.insert(c.SlotPath(i).size());
  std::map<std::string, int> out;
  for (size_t len : lengths)
    for (int n = 0; n < perLength; ++n) {
      std::string w(len, 'a');
      for (char& ch : w) ch = static_cast<char>('a' + rng() % static_cast<unsigned>(letters));
      const unsigned r = rng() % 10;
      out[w] = r == 0 ? 2 : (r < 3 ? 1 : 0);
    }
  return out;
}

std::unique_ptr<TCrossword> WithWords(const std::vector<std::string>& rows, const std::map<std::string, int>& classes) {
  auto c = MakeClassic(rows);
  for (const auto& [w, cls] : classes) c->Dictionary->InsertEntry(w, cls, 0, 0);
  c->Dictionary->BuildLengthIndex();
  return c;
}

// Pairs of words of one length, each the other's analog; the crossword checks them.
std::set<std::pair<std::string, std::string>> AnalogPairs(const std::map<std::string, int>& classes, std::mt19937& rng) {
  std::set<std::pair<std::string, std::string>> pairs;
  std::string last;
  for (const auto& [w, cls] : classes) {
    if (!last.empty() && last.size() == w.size() && rng() % 3 != 0) {
      pairs.insert({last, w});
      last.clear();
      continue;
    }
    last = w;
  }
  return pairs;
}

void UseAnalogPairs(TCrossword& c, const std::set<std::pair<std::string, std::string>>& pairs) {
  std::string& text = c.AnalogDictionary->OprText;
  for (const auto& [a, b] : pairs)
    for (const auto& [word, analog] : {std::pair(a, b), std::pair(b, a)}) {
      c.AnalogDictionary->InsertEntry(word, 0, static_cast<int32_t>(text.size()), static_cast<int32_t>(analog.size()));
      text += analog;
    }
  c.AnalogDictionary->BuildLengthIndex();
  c.UseAnalogs = true;
}

struct Variant {
  const char* name;
  TFastFillOptions options;
  bool analogs = false;
};

struct Totals {
  int fillable = 0;
  int unfillable = 0;
  int apartOnly = 0;  // grids that only the analogs keep from a fill
  int letterProofs = 0;
  TFastFillStats stats;
};

// Every variant of the search on small grids (five layouts, `seeds` dictionaries each) against the
// exhaustive search.
void AgainstTheExhaustiveSearch(const std::vector<Variant>& variants, Totals& totals, uint32_t seeds = 24) {
  const std::vector<std::vector<std::string>> layouts = {
      {"....", "....", "....", "...."},
      {".....", ".#.#.", ".....", ".#.#.", "....."},
      {"....#", ".#...", ".....", "...#.", "#...."},
      {"...#..", "......", "#.....", ".....#", "......", "..#..."},
      {"#....#", "......", "..##..", "......", "#....#", "......"},
  };
  int& fillable = totals.fillable;
  int& unfillable = totals.unfillable;
  int& apartOnly = totals.apartOnly;
  int& letterProofs = totals.letterProofs;
  TFastFillStats& stats = totals.stats;
  for (size_t l = 0; l < layouts.size(); ++l)
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
      std::mt19937 rng(seed * 31 + static_cast<uint32_t>(l));
      auto probe = MakeClassic(layouts[l]);
      const std::map<std::string, int> classes = Words(*probe, rng, 2 + static_cast<int>(seed % 3), 6 + static_cast<int>(seed % 5) * 4);
      auto start = WithWords(layouts[l], classes);
      const auto pairs = AnalogPairs(classes, rng);
      const bool plainExists = Exhaustive(*start, classes).Fillable();
      const bool analogExists = Exhaustive(*start, classes, pairs).Fillable();
      (plainExists ? fillable : unfillable) += 1;
      apartOnly += plainExists && !analogExists;
      for (const Variant& v : variants) {
        const bool exists = v.analogs ? analogExists : plainExists;
        SCOPED_TRACE(testing::Message() << "layout " << l << " seed " << seed << " " << v.name);
        FastFillOptions = v.options;
        FastFillStats = &stats;
        auto c = WithWords(layouts[l], classes);
        if (v.analogs) UseAnalogPairs(*c, pairs);
        SeedRandom(seed);
        int32_t code = 99;
        TFillResult result;
        c->ContinueFill = 1;
        const int64_t proofs = stats.letterProofs;
        const bool ok = c->FillFast(0, 0, c->Width() - 1, c->Height() - 1, code, result);
        FastFillStats = nullptr;
        ASSERT_EQ(ok, exists) << "code " << code;
        // The letter sets never give up on a grid that has a fill (the first search, over masks,
        // may end before they begin), and once begun they prove it when it has none.
        if (v.options.letterSets) {
          EXPECT_LE(stats.letterProofs - proofs, exists ? 0 : 1);
        }
        if (stats.letterProofs > proofs) ++letterProofs;
        if (ok) {
          ExpectValidFill(*c, classes, {});
          EXPECT_EQ(result.Count(), c->Words.Count());
          if (v.analogs) {
            for (const auto& [a, b] : pairs) EXPECT_FALSE(c->UsedWords.Contains(a) && c->UsedWords.Contains(b)) << a;
          }
        } else if (code >= 0) {
          // named at the start: that slot fits no usable word
          TMask mask(0, c->GetWordMask(code));
          EXPECT_FALSE(c->Dictionary->HasFreeMatch(mask));
        } else {
          EXPECT_EQ(code, kFillAllTried);
        }
      }
    }
}

TEST(FastFillSearch, AllTriedOnlyWithoutAFillAndAFillWheneverOneExists) {
  OptionsGuard guard;
  std::vector<Variant> variants(10);
  variants[0].name = "default";
  variants[1].name = "restarts every few steps";
  variants[1].options.restartUnit = 2;
  variants[1].options.letterRestartUnit = 2;
  variants[2].name = "no restarts";
  variants[2].options.restarts = false;
  variants[3].name = "one word drawn";
  variants[3].options.drawn = 1;
  variants[4].name = "no jumps back";
  variants[4].options.backjump = false;
  variants[5].name = "analogs checked";
  variants[5].analogs = true;
  // the search over crossing words' masks, without letter sets
  variants[6].name = "masks only";
  variants[6].options.letterSets = false;
  variants[7].name = "masks only, no jumps back";
  variants[7].options.letterSets = false;
  variants[7].options.backjump = false;
  variants[8].name = "masks only, analogs checked";
  variants[8].options.letterSets = false;
  variants[8].analogs = true;
  variants[9].name = "letters counted only in sets of two words or fewer";
  variants[9].options.letterCountLimit = 2;
  for (Variant& v : variants) v.options.letterThreads = 1;  // one search: the same steps every time
  Totals totals;
  AgainstTheExhaustiveSearch(variants, totals);
  // the table holds both kinds of grid, and the searches restart and jump back over depths
  EXPECT_GT(totals.fillable, 20);
  EXPECT_GT(totals.unfillable, 20);
  EXPECT_GT(totals.apartOnly, 0);  // grids that only the analogs keep from a fill
  EXPECT_GT(totals.stats.restarts, 100);
  EXPECT_GT(totals.stats.jumpedDepths, 100);
  EXPECT_GT(totals.letterProofs, 20);
}

// Other threads searching copies of the letter sets from the first restart: their fills are
// valid, and whether a fill exists is answered as by one search.
TEST(FastFillThreads, AgainstTheExhaustiveSearch) {
  OptionsGuard guard;
  std::vector<Variant> variants(2);
  for (Variant& v : variants) {
    v.name = "three more threads from the first restart";
    v.options.restartUnit = 2;
    v.options.letterRestartUnit = 2;
    v.options.letterThreads = 4;
    v.options.letterThreadsAfterMs = 0;
  }
  variants[1].name = "three more threads, analogs checked";
  variants[1].analogs = true;
  // This thread pauses at every message pump, so that the others find many of the fills.
  SetProcessMessages([] { std::this_thread::sleep_for(std::chrono::microseconds(200)); });
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    Totals totals;
    AgainstTheExhaustiveSearch({v}, totals, 8);
    EXPECT_GT(totals.stats.threadRuns, 10);
    EXPECT_GT(totals.stats.threadFills, 0);  // about one in three here
  }
}

// A crossword that notes every state its words pass through.
class NotingCrossword : public TClassicCrossword {
 public:
  std::set<std::vector<std::string>> states;
  int PlaceWord(int i, const std::string& word, bool checkAnalogs) override {
    int r = TClassicCrossword::PlaceWord(i, word, checkAnalogs);
    Note();
    return r;
  }
  void ClearWord(int i) override {
    TClassicCrossword::ClearWord(i);
    Note();
  }
  std::vector<std::string> State() const {
    std::vector<std::string> s;
    for (int i = 0; i < Words.Count(); ++i) s.push_back(Words.HasWord(i) ? Words.GetWord(i) : "");
    return s;
  }
  void Note() { states.insert(State()); }
};

std::unique_ptr<NotingCrossword> MakeNoting(const std::vector<std::string>& rows) {
  auto c = std::make_unique<NotingCrossword>();
  SetGrid(*c, rows);
  return c;
}

TEST(FastFillSearch, RestartsLeaveFixedHandAndOutsideWordsAndKeepARealDeepestState) {
  OptionsGuard guard;
  FastFillOptions.restartUnit = 1;  // a restart after every step without a new depth
  FastFillOptions.letterRestartUnit = 1;
  FastFillOptions.letterThreadsAfterMs = 0;
  const std::vector<std::string> rows = {".....", ".#.#.", ".....", ".#.#.", "....."};
  std::mt19937 rng(5);
  int restarted = 0, filled = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    // one search, or four from the first restart
    FastFillOptions.letterThreads = seed % 2 ? 1 : 4;
    auto c = MakeNoting(rows);
    auto probe = MakeClassic(rows);
    std::map<std::string, int> classes = Words(*probe, rng, 3, 40);
    for (const auto& [w, cls] : classes) c->Dictionary->InsertEntry(w, cls, 0, 0);
    c->Dictionary->BuildLengthIndex();
    // two words of the dictionary for the rows kept
    std::vector<std::string> kept;
    for (const auto& [w, cls] : classes)
      if (w.size() == 5 && cls == 0 && kept.size() < 2) kept.push_back(w);
    ASSERT_EQ(kept.size(), 2u);
    // slot 0 (the top row) fixed, the bottom row outside the zone (rows 0..3), a hand letter in
    // the middle row
    int top = -1, bottom = -1;
    for (int i = 0; i < c->Words.Count(); ++i) {
      const auto& path = c->SlotPath(i);
      if (path.front().y != path.back().y) continue;
      if (path.front().y == 0) top = i;
      if (path.front().y == 4) bottom = i;
    }
    ASSERT_GE(top, 0);
    ASSERT_GE(bottom, 0);
    ASSERT_EQ(c->SetWord(top, kept[0], false, false, false), kPlaceOk);
    c->Words.SetFixed(top, true);
    ASSERT_EQ(c->SetWord(bottom, kept[1], false, false, false), kPlaceOk);
    c->SetLetter(2, 2, "c");
    const std::map<int, std::string> before = {{top, kept[0]}, {bottom, kept[1]}};
    c->states.clear();
    c->Note();
    TFastFillStats stats;
    FastFillStats = &stats;
    SeedRandom(seed);
    int32_t code = 0;
    TFillResult result;
    c->ContinueFill = 1;
    c->FillTimeLimit = 0;
    const bool ok = c->FillFast(0, 0, 4, 3, code, result);
    FastFillStats = nullptr;
    restarted += stats.restarts > 0;
    EXPECT_EQ(c->Words.GetWord(top), kept[0]);
    EXPECT_TRUE(c->Words.IsFixed(top));
    EXPECT_EQ(c->Words.GetWord(bottom), kept[1]);
    EXPECT_EQ(c->GetLetter(2, 2), "c");
    EXPECT_GE(c->HandLetters.IndexOfCell(2, 2), 0);
    if (ok) {
      ++filled;
      ExpectValidFill(*c, classes, before);
    } else if (code >= 0) {
      continue;  // a slot fits nothing at the start: no search
    } else {
      EXPECT_EQ(code, kFillAllTried);
    }
    // the snapshot is one of the states the grid held, with the most words
    std::vector<std::string> snap(static_cast<size_t>(c->Words.Count()));
    for (int r = 0; r < result.Count(); ++r) {
      int i = c->Words.FindEntry(result.GetX(r), result.GetY(r), result.GetSteps(r));
      ASSERT_GE(i, 0);
      snap[static_cast<size_t>(i)] = result.GetWord(r);
    }
    EXPECT_TRUE(c->states.count(snap));
    size_t most = 0;
    for (const auto& s : c->states)
      most = std::max<size_t>(most, static_cast<size_t>(std::count_if(s.begin(), s.end(), [](const std::string& w) { return !w.empty(); })));
    EXPECT_EQ(static_cast<size_t>(result.Count()), most);
  }
  EXPECT_GT(restarted, 10);
  EXPECT_GT(filled, 0);
}

TEST(FastFillSearch, StopAndTimeLimitEndTheRunWithinOneStep) {
  OptionsGuard guard;
  FastFillOptions.restartUnit = 3;
  FastFillOptions.drawn = 1;  // a long search: the word choice would rule this grid out at once
  FastFillOptions.letterSets = false;  // and so would the letter sets
  // a dense grid over two letters: no fill, and a long search to find that out
  auto make = [] {
    auto c = MakeClassic(std::vector<std::string>(9, "........."));
    std::mt19937 rng(11);
    std::vector<std::string> words;
    for (int n = 0; n < 150; ++n) {
      std::string w;
      for (int k = 0; k < 9; ++k) w += static_cast<char>('a' + rng() % 2);
      words.push_back(w);
    }
    AddWords(*c->Dictionary, words);
    return c;
  };
  {
    auto c = make();
    TFastFillStats stats;
    FastFillStats = &stats;
    int32_t code = 0;
    TFillResult result;
    c->ContinueFill = 1;
    SeedRandom(3);
    c->FillFast(0, 0, 8, 8, code, result);
    FastFillStats = nullptr;
    ASSERT_GT(stats.steps, 60);
  }
  struct Case {
    const char* name;
    bool stop;
    int32_t want;
  };
  for (const Case& k : {Case{"stop", true, kFillStopped}, Case{"time limit", false, kFillTimeLimit}}) {
    SCOPED_TRACE(k.name);
    auto c = make();
    int64_t now = 0;
    SetClock([&] { return now; });
    c->FillTimeLimit = 1;
    int pumps = 0;
    SetProcessMessages([&] {
      // the 25th step pumps messages: a stop command, or the clock passing the limit
      if (++pumps == 2) {
        if (k.stop)
          c->ContinueFill = 0;
        else
          now = 2001;
      }
    });
    TFastFillStats stats;
    FastFillStats = &stats;
    SeedRandom(3);
    int32_t code = 0;
    TFillResult result;
    c->ContinueFill = 1;
    EXPECT_FALSE(c->FillFast(0, 0, 8, 8, code, result));
    FastFillStats = nullptr;
    EXPECT_EQ(code, k.want);
    EXPECT_EQ(stats.steps, 50);
    EXPECT_GT(stats.restarts, 0);
  }
}

}  // namespace
