// Automatic scanword layout: finished layouts obey every rule, fixed cells stay, stops and grids
// without a layout leave the template as it was, and the rule checker rejects broken layouts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShablonTestUtil.h"
#include "SkanwordLayoutCheck.h"
#include "settings/Services.h"
#include "templates/SkanwordLayout.h"
#include "templates/SkanwordShablon.h"

namespace {

constexpr uint32_t Params(int min, int max, bool emptyBlack = false, bool twoClues = false) {
  return static_cast<uint32_t>(min) | static_cast<uint32_t>(max) << 8 | uint32_t{emptyBlack} << 16 |
         uint32_t{twoClues} << 24;
}

class SkanwordAutoTest : public MessagesTest {
 protected:
  void TearDown() override {
    SetProcessMessages(nullptr);
    SetClock(nullptr);
    MessagesTest::TearDown();
  }
};

std::string Joined(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += s + "\n";
  return out;
}

// Every letter cell, fixed mark and arrow byte of the template.
std::vector<uint32_t> Cells(const TSkanwordShablon& s) {
  std::vector<uint32_t> out;
  for (int x = 0; x < s.Width(); ++x)
    for (int y = 0; y < s.Height(); ++y)
      out.push_back(uint32_t{s.IsLetterCell(x, y)} | uint32_t{s.IsFixedCell(x, y)} << 1 |
                    static_cast<uint32_t>(s.GetStrelka(x, y)) << 8);
  return out;
}

void ExpectFinished(TSkanwordShablon& s, const layout_check::TRules& r) {
  const layout_check::TGrid g = layout_check::FromTemplate(s);
  EXPECT_EQ(Joined(layout_check::Faults(g, r)), "");
  EXPECT_EQ(Joined(layout_check::CheckMarkFaults(s, r)), "");
  EXPECT_EQ(s.AutoLayoutProgress, g.words.size() & 0xFF);
  if (!r.emptyBlack) return;
  // An empty black cell is not left anywhere: it closes the end of a word.
  std::vector<char> clue(g.letter.size(), 0);
  for (const auto& w : g.words) clue[static_cast<size_t>(w.clueX * g.h + w.clueY)] = 1;
  for (int x = 0; x < g.w; ++x)
    for (int y = 0; y < g.h; ++y) {
      if (g.Letter(x, y) || clue[static_cast<size_t>(x * g.h + y)]) continue;
      bool closes = false;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        closes |= g.Letter(x + dx, y + dy) && g.Letter(x + 2 * dx, y + 2 * dy);
      EXPECT_TRUE(closes) << x << "," << y;
    }
}

struct TRun {
  int w, h, min, max;
  bool emptyBlack, twoClues;
};

}  // namespace

TEST_F(SkanwordAutoTest, SeededRunsFinishAndKeepEveryRule) {
  const TRun runs[] = {
      {4, 4, 2, 10, false, false},   {6, 6, 2, 10, false, false},  {8, 8, 2, 10, false, false},
      {10, 10, 2, 10, false, false}, {15, 15, 2, 10, false, false}, {12, 7, 2, 10, false, false},
      {15, 15, 3, 10, false, false}, {10, 10, 2, 5, false, false},  {8, 8, 2, 10, false, true},
      {15, 15, 2, 10, false, true},  {8, 8, 2, 10, true, true},     {15, 15, 2, 10, true, true},
      {10, 10, 3, 6, true, false},
  };
  uint32_t seed = 11;
  for (const TRun& run : runs) {
    SCOPED_TRACE(std::to_string(run.w) + "x" + std::to_string(run.h) + " " + std::to_string(run.min) + ".." +
                 std::to_string(run.max) + " empty " + std::to_string(run.emptyBlack) + " two " +
                 std::to_string(run.twoClues));
    SeedRandom(++seed);
    TSkanwordShablon s(run.w, run.h);
    s.AutoLayoutRunning = true;
    ASSERT_TRUE(s.AutoCreate(Params(run.min, run.max, run.emptyBlack, run.twoClues)));
    ExpectFinished(s, {run.min, run.max, run.emptyBlack, run.twoClues});
  }
}

TEST_F(SkanwordAutoTest, SeedsGiveDifferentLayouts) {
  std::vector<std::vector<std::string>> pictures;
  for (uint32_t seed : {1u, 2u, 3u}) {
    SeedRandom(seed);
    TSkanwordShablon s(12, 12);
    s.AutoLayoutRunning = true;
    ASSERT_TRUE(s.AutoCreate(Params(2, 10)));
    pictures.push_back(Picture(s));
  }
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_NE(pictures[1], pictures[2]);
}

TEST_F(SkanwordAutoTest, FixedCellsAreKept) {
  SeedRandom(5);
  TSkanwordShablon s(11, 11);
  // A fixed black cell in the middle of the grid and a fixed column of letters across it.
  const std::pair<int, int> black[] = {{5, 5}, {0, 0}};
  for (auto [x, y] : black) {
    s.SetLetterCell(x, y, false);
    s.SetCellFlag(x, y, kCellFixed, true);
  }
  for (int y = 1; y <= 4; ++y) s.SetCellFlag(3, y, kCellFixed, true);  // letters of a new template
  s.AutoLayoutRunning = true;
  ASSERT_TRUE(s.AutoCreate(Params(2, 8)));
  for (auto [x, y] : black) EXPECT_TRUE(!s.IsLetterCell(x, y) && s.IsFixedCell(x, y)) << x << "," << y;
  for (int y = 1; y <= 4; ++y) EXPECT_TRUE(s.IsLetterCell(3, y) && s.IsFixedCell(3, y)) << y;
  ExpectFinished(s, {2, 8, false, false});
}

TEST_F(SkanwordAutoTest, GridsWithoutALayoutEndAtOnceUnchanged) {
  struct TCase {
    const char* name;
    int w, h;
    std::function<void(TSkanwordShablon&)> prepare;
  };
  const TCase cases[] = {
      {"2 x 2", 2, 2, [](TSkanwordShablon&) {}},
      {"a fixed letter closed in by fixed black cells", 12, 12,
       [](TSkanwordShablon& s) {
         for (int x = 0; x < 3; ++x)
           for (int y = 0; y < 3; ++y) {
             s.SetLetterCell(x, y, x == 1 && y == 1);
             s.SetCellFlag(x, y, kCellFixed, true);
           }
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSkanwordShablon s(c.w, c.h);
    c.prepare(s);
    const std::vector<uint32_t> before = Cells(s);
    int pumps = 0;
    SetProcessMessages([&] { ++pumps; });
    s.AutoLayoutRunning = true;
    const int64_t start = NowMs();
    EXPECT_FALSE(s.AutoCreate(Params(2, 10)));  // no time limit: the proof ends the run
    EXPECT_LT(NowMs() - start, 2000);
    EXPECT_EQ(Cells(s), before);
    EXPECT_EQ(s.AutoLayoutProgress, 0);
  }
}

TEST_F(SkanwordAutoTest, AStopOrTheTimeLimitLeavesTheTemplateAsItWas) {
  for (bool byPump : {true, false}) {
    SCOPED_TRACE(byPump ? "stop" : "time limit");
    SeedRandom(9);
    TSkanwordShablon s(30, 30);
    s.SetLetterCell(4, 4, false);
    s.SetCellFlag(4, 4, kCellFixed, true);
    const std::vector<uint32_t> before = Cells(s);
    // Every reading of the clock moves it on by 40 ms: the pump runs at the start, then at every other
    // reading.
    int64_t now = 0;
    SetClock([&] { return now += 40; });
    int pumps = 0;
    SetProcessMessages([&] {
      if (++pumps == 3 && byPump) s.AutoLayoutRunning = false;
    });
    s.AutoLayoutRunning = true;
    EXPECT_FALSE(s.AutoCreate(Params(2, 10), byPump ? 0 : 1));
    EXPECT_EQ(pumps, byPump ? 3 : 13);
    EXPECT_EQ(Cells(s), before);
    EXPECT_EQ(s.AutoLayoutProgress, 0);
  }
}

TEST_F(SkanwordAutoTest, LengthsOutsideTheRangeReturnAtOnce) {
  TSkanwordShablon s(4, 4);
  s.AutoLayoutRunning = true;
  int pumps = 0;
  SetProcessMessages([&] { ++pumps; });
  for (uint32_t p : {Params(1, 5), Params(2, 26), Params(6, 5), Params(0, 0)}) EXPECT_FALSE(s.AutoCreate(p));
  EXPECT_EQ(pumps, 0);
  EXPECT_EQ(Picture(s)[0], "####");
}

TEST_F(SkanwordAutoTest, AWordNeedsItsCrossedLettersByLength) {
  // A word across the middle row, letters above its first `crossable` cells, black below.
  const struct {
    int length, crossable;
    bool valid;
  } cases[] = {{12, 5, true}, {12, 4, false}, {8, 4, true}, {8, 3, false}, {5, 2, true}, {5, 1, false}};
  for (const auto& c : cases) {
    TSkanwordShablon s(c.length, 3);
    for (int x = 0; x < c.length; ++x)
      for (int y : {0, 2}) {
        s.SetLetterCell(x, y, y == 0 && x < c.crossable);
        s.SetCellFlag(x, y, kCellFixed, true);
      }
    skanword_layout::TLayout layout(s, 2, 12);
    layout.words.push_back({0, 1, c.length, true, 0, 2, false});
    layout.RebuildLayoutState();
    EXPECT_EQ(layout.IsLayoutWordValid(layout.words[0]), c.valid) << c.length << " " << c.crossable;
  }
}

TEST_F(SkanwordAutoTest, TheCheckerRejectsEachBrokenRule) {
  SeedRandom(21);
  TSkanwordShablon s(10, 10);
  s.AutoLayoutRunning = true;
  ASSERT_TRUE(s.AutoCreate(Params(2, 10)));
  const layout_check::TRules rules{2, 10, false, false};
  const layout_check::TGrid good = layout_check::FromTemplate(s);
  ASSERT_EQ(Joined(layout_check::Faults(good, rules)), "");
  int longest = 0;
  for (const auto& w : good.words) longest = std::max(longest, w.length);

  using TGrid = layout_check::TGrid;
  struct TCase {
    const char* name;
    std::function<bool(TGrid&, layout_check::TRules&)> breakIt;  // false: the layout has no place for it
    const char* fault;
  };
  const TCase cases[] = {
      {"a word dropped", [](TGrid& g, auto&) { g.words.pop_back(); return true; }, "run with 0 words"},
      {"a word shortened", [](TGrid& g, auto&) { --g.words.front().length; return true; }, "word that is not a whole run"},
      {"a clue two cells away",
       [](TGrid& g, auto&) {
         auto& w = g.words.front();
         w.clueX = w.x - 2;
         w.clueY = w.y;
         return true;
       },
       "clue out of place"},
      {"two clues in one cell",
       [](TGrid& g, auto&) {
         for (auto& a : g.words)
           for (auto& b : g.words) {
             const int dx = a.clueX - b.x, dy = a.clueY - b.y;
             if (&a == &b || (a.clueX == b.clueX && a.clueY == b.clueY) || dx < -1 || dx > 1 || dy < -1 || dy > 1 ||
                 (b.across && dx == 1 && dy == 0) || (!b.across && dx == 0 && dy == 1))
               continue;
             b.clueX = a.clueX;
             b.clueY = a.clueY;
             return true;
           }
         return false;
       },
       "too many clues"},
      {"a word over the maximum", [&](TGrid&, auto& r) { r.max = longest - 1; return true; }, "word over the maximum"},
      {"a word under the minimum", [&](TGrid&, auto& r) { r.min = 3; return true; }, "word under the minimum"},
      {"a letter in no word",
       [](TGrid& g, auto&) {
         // A black cell with black cells all round turned into a letter.
         for (int x = 0; x < g.w; ++x)
           for (int y = 0; y < g.h; ++y)
             if (!g.Letter(x, y) && !g.Letter(x - 1, y) && !g.Letter(x + 1, y) && !g.Letter(x, y - 1) &&
                 !g.Letter(x, y + 1)) {
               g.letter[static_cast<size_t>(x * g.h + y)] = 1;
               return true;
             }
         return false;
       },
       "letter in no word"},
      {"a crossing taken away",
       [](TGrid& g, auto&) {
         // Black out one letter of a two-letter word whose other letter is crossed by a two-letter
         // word: that word keeps one crossing.
         for (const auto& d : g.words)
           for (int k = 0; k < 2 && d.length == 2; ++k) {
             const int kx = d.x + (d.across ? k : 0), ky = d.y + (d.across ? 0 : k);
             for (const auto& w : g.words) {
               const bool through = w.across ? (w.y == ky && kx >= w.x && kx < w.x + w.length)
                                             : (w.x == kx && ky >= w.y && ky < w.y + w.length);
               if (w.across == d.across || w.length != 2 || !through) continue;
               const int rx = d.x + (d.across ? 1 - k : 0), ry = d.y + (d.across ? 0 : 1 - k);
               g.letter[static_cast<size_t>(rx * g.h + ry)] = 0;
               return true;
             }
           }
         return false;
       },
       "too few crossings"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGrid g = good;
    layout_check::TRules r = rules;
    ASSERT_TRUE(c.breakIt(g, r));  // the seed's layout has a place for every fault
    EXPECT_NE(Joined(layout_check::Faults(g, r)).find(c.fault), std::string::npos) << Joined(layout_check::Faults(g, r));
  }

  // The grid check sees a word whose arrow is gone.
  for (const auto& w : good.words) {
    s.SetStrelka(w.x, w.y, s.GetStrelka(w.x, w.y) & (w.across ? 0x07 : 0x38));
    break;
  }
  EXPECT_NE(Joined(layout_check::CheckMarkFaults(s, rules)), "");
}
