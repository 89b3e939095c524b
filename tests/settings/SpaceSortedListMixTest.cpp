// The sorted list against a plain ordered set under a random mix of every operation: additions
// that skip the ordering, removals while the order is stale, reads in between, growth and reuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "settings/SpaceSortedList.h"

namespace {

struct ByteOrder {
  bool operator()(const std::string& a, const std::string& b) const {
    return TSpaceSortedList::Compare(a, b) < 0;
  }
};
using Reference = std::set<std::string, ByteOrder>;

std::vector<std::string> Items(const Reference& r) { return {r.begin(), r.end()}; }

std::string RandomWord(std::mt19937& rng) {
  // Few letters and short words: many repeats; now and then a long word (heap storage).
  const int len = rng() % 16 == 0 ? 20 + static_cast<int>(rng() % 10) : static_cast<int>(rng() % 5);
  std::string s;
  for (int k = 0; k < len; ++k) s += "ab\xE0\xB8\xA8"[rng() % 5];
  return s;
}

int IndexIn(const Reference& r, const std::string& s) {
  return static_cast<int>(std::distance(r.begin(), r.lower_bound(s)));
}

TEST(SpaceSortedListMix, EveryOperationMatchesAnOrderedSet) {
  std::mt19937 rng(2024);
  TSpaceSortedList l;
  Reference ref;
  for (int step = 0; step < 60000; ++step) {
    const std::string s = RandomWord(rng);
    // Grow for a while, then shrink, then grow again, so the table grows and freed entries return.
    const int phase = (step / 15000) % 2;
    const unsigned op = rng() % 10;
    if (op < (phase == 0 ? 4u : 2u)) {
      l.Insert(s);
      ref.insert(s);
    } else if (op < 5) {
      const bool had = ref.count(s) > 0;
      const int want = IndexIn(ref, s);
      ref.insert(s);
      ASSERT_EQ(l.Add(s), want) << "step " << step << " had " << had;
    } else if (op < (phase == 0 ? 7u : 8u)) {
      l.Remove(s);
      ref.erase(s);
    } else if (op < 9) {
      if (!ref.empty() && rng() % 4 == 0) {
        const int i = static_cast<int>(rng() % ref.size());
        l.Delete(i);
        ref.erase(std::next(ref.begin(), i));
      }
      l.Delete(static_cast<int>(ref.size()) + 1);  // out of range: nothing
    } else {
      int index = -1;
      const bool found = l.Find(s, index);
      ASSERT_EQ(found, ref.count(s) > 0) << "step " << step;
      ASSERT_EQ(index, IndexIn(ref, s)) << "step " << step;
      ASSERT_EQ(l.IndexOf(s), found ? index : -1);
    }
    ASSERT_EQ(l.Contains(s), ref.count(s) > 0) << "step " << step;
    ASSERT_EQ(l.Count(), static_cast<int>(ref.size())) << "step " << step;
    if (step % 997 == 0) {
      ASSERT_EQ(l.Strings(), Items(ref)) << "step " << step;
      if (!ref.empty()) {
        const int i = static_cast<int>(rng() % ref.size());
        EXPECT_EQ(l[i], *std::next(ref.begin(), i));
      }
    }
  }
  EXPECT_EQ(l.Strings(), Items(ref));
  for (const std::string& s : ref) EXPECT_TRUE(l.Contains(s));
}

TEST(SpaceSortedListMix, CopiesAreIndependentAndClearEmpties) {
  TSpaceSortedList a;
  for (const char* w : {"c", "a", "b"}) a.Insert(w);
  TSpaceSortedList b = a;
  b.Remove("a");
  b.Insert("d");
  EXPECT_EQ(a.Strings(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(b.Strings(), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_TRUE(a.Contains("a"));
  EXPECT_FALSE(b.Contains("a"));
  a.Clear();
  EXPECT_EQ(a.Count(), 0);
  EXPECT_FALSE(a.Contains("b"));
  EXPECT_TRUE(a.Strings().empty());
  a.Insert("z");
  EXPECT_EQ(a.Add("y"), 0);
  EXPECT_EQ(a.Strings(), (std::vector<std::string>{"y", "z"}));
  // The empty string is an item like any other.
  EXPECT_EQ(a.Add(""), 0);
  EXPECT_TRUE(a.Contains(""));
  a.Remove("");
  EXPECT_FALSE(a.Contains(""));
  EXPECT_EQ(a.Count(), 2);
}

}  // namespace
