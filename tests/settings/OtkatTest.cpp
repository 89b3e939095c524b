#include "settings/Otkat.h"

#include <gtest/gtest.h>

namespace {

struct Rec {
  uint8_t kind, x, y;
  std::string data;
  bool operator==(const Rec&) const = default;
};

Rec PopRec(TOtkat& h, Rec start = {99, 99, 99, "unchanged"}) {
  h.Pop(start.kind, start.x, start.y, start.data);
  return start;
}

TEST(Otkat, LimitDropsTheOldest) {
  TOtkat h(2);
  EXPECT_FALSE(h.CanUndo());
  h.Push(1, 10, 11, "one");
  h.Push(2, 20, 21, "two");
  h.Push(3, 30, 31, "three");
  EXPECT_EQ(h.Count(), 2);
  EXPECT_TRUE(h.CanUndo());
  EXPECT_EQ(PopRec(h), (Rec{3, 30, 31, "three"}));
  EXPECT_EQ(PopRec(h), (Rec{2, 20, 21, "two"}));
  EXPECT_FALSE(h.CanUndo());
  EXPECT_EQ(PopRec(h), (Rec{99, 99, 99, "unchanged"}));
}

TEST(Otkat, RecordIsKindXYThenRawData) {
  TOtkat h(10);
  const std::string data("\x00\xFF\x30 region", 10);
  h.Push(255, 0, 200, data);
  EXPECT_EQ(h.Item(0), std::string("\xFF\x00\xC8", 3) + data);
  EXPECT_EQ(PopRec(h), (Rec{255, 0, 200, data}));
  h.Push(0, 1, 2, "");
  EXPECT_EQ(PopRec(h), (Rec{0, 1, 2, ""}));
}

TEST(Otkat, LimitsAtTheEdges) {
  TOtkat none(0);
  none.Push(1, 1, 1, "x");
  EXPECT_FALSE(none.CanUndo());

  TOtkat h(20);
  for (int i = 0; i < 25; ++i) h.Push(static_cast<uint8_t>(i), 0, 0, std::to_string(i));
  EXPECT_EQ(h.Count(), 20);
  EXPECT_EQ(h.Item(0).substr(3), "5");
  h.Limit = 3;
  h.Push(100, 0, 0, "last");
  EXPECT_EQ(h.Count(), 3);
  EXPECT_EQ(PopRec(h).data, "last");
  EXPECT_EQ(PopRec(h).data, "24");
}

}  // namespace
