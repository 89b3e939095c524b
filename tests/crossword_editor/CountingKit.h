#pragma once
// What the tests of the counting worker, the fill and word entry share: a dictionary of many words
// of one length and the wait for counts that belong to the crossword's current masks.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/TestKit.h"
#include "crossword_editor/VariantsCountThread.h"
#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"

// Every five-letter word over "абв": 243 words, so masks with letters count few and blank ones all.
inline std::vector<std::string> Words243() {
  const std::string abc = U("абв");
  std::vector<std::string> w;
  for (int n = 0; n < 243; ++n) {
    std::string s;
    for (int k = 0, v = n; k < 5; ++k, v /= 3) s += abc[static_cast<size_t>(v % 3)];
    w.push_back(s);
  }
  return w;
}

// What the worker should have stored for slot i now.
inline int Expected(const TCrossword& c, int i) {
  TMask m(c.Dictionary->DictType, c.GetWordMask(i));
  return c.Dictionary->CountMatches(m, true) + (c.Words.HasWord(i) ? 1 : 0);
}

// Waits until every item is counted; false after five seconds.
inline bool WaitCounted(const TVariantsCounting& v, int n) {
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5); std::chrono::steady_clock::now() < end;) {
    bool all = true;
    for (int i = 0; i < n && all; ++i) {
      int state = 0, count = 0;
      all = v.ItemOf(i, state, count) && state == 3;
    }
    if (all) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

inline void ExpectCurrentCounts(TVariantsCounting& v, const TCrossword& c) {
  ASSERT_TRUE(WaitCounted(v, c.Words.Count()));
  TCountGuard g(v.CountLock);
  for (int i = 0; i < c.Words.Count(); ++i) EXPECT_EQ(v.Variants->GetCount(i), Expected(c, i)) << "slot " << i;
}

