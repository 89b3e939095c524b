#include <gtest/gtest.h>

#include "templates/ShablonWords.h"

namespace {

// The moves of the step characters: the keypad around "5" and the ring of distance two, clockwise
// from the upper left.
struct StepCase {
  char c;
  int dx, dy;
};
const StepCase kSteps[] = {
    {'1', -1, 1}, {'2', 0, 1},   {'3', 1, 1},   {'4', -1, 0},  {'5', 0, 0},   {'6', 1, 0},
    {'7', -1, -1}, {'8', 0, -1}, {'9', 1, -1},  {'A', -2, -2}, {'B', -1, -2}, {'C', 0, -2},
    {'D', 1, -2}, {'E', 2, -2},  {'F', 2, -1},  {'G', 2, 0},   {'H', 2, 1},   {'I', 2, 2},
    {'J', 1, 2},  {'K', 0, 2},   {'L', -1, 2},  {'M', -2, 2},  {'N', -2, 1},  {'O', -2, 0},
    {'P', -2, -1},
};

int Mod(int v, int m) { return ((v % m) + m) % m; }

TEST(StepStrings, EveryCharacterMovesAndWrapsAtEachEdge) {
  const int w = 7, h = 6;
  // Start cells at every corner and edge, so each move wraps wherever it leaves the grid.
  const int starts[][2] = {{0, 0}, {6, 0}, {0, 5}, {6, 5}, {1, 1}, {5, 4}, {3, 0}, {0, 3}, {3, 2}};
  for (const StepCase& s : kSteps)
    for (const auto& st : starts) {
      SCOPED_TRACE(std::string(1, s.c) + " from " + std::to_string(st[0]) + "," + std::to_string(st[1]));
      int dx = 9, dy = 9;
      StepMove(static_cast<unsigned char>(s.c), dx, dy);
      EXPECT_EQ(dx, s.dx);
      EXPECT_EQ(dy, s.dy);
      EXPECT_EQ(StepChar(s.dx, s.dy), s.c);
      TCoord path(st[0], st[1], std::string(1, s.c), w, h);
      ASSERT_EQ(path.Count(), 2);
      EXPECT_EQ(path.GetX(1), Mod(st[0] + s.dx, w));
      EXPECT_EQ(path.GetY(1), Mod(st[1] + s.dy, h));
      EXPECT_EQ(path.GetSteps(), std::string(1, s.c));
    }
}

TEST(StepStrings, OtherCharactersStayInPlace) {
  for (char c : {'0', 'Q', 'a', ' ', '\0'}) {
    TCoord path(2, 3, std::string(1, c), 5, 5);
    ASSERT_EQ(path.Count(), 2);
    EXPECT_EQ(path.GetX(1), 2);
    EXPECT_EQ(path.GetY(1), 3);
    EXPECT_EQ(path.GetSteps(), "5");
  }
}

TEST(StepStrings, LongPathsComeBackAsTheirStepString) {
  const std::string steps = "66622AAIPE4444OOO8C1MHJ9KB3L7FDGN5";
  for (int w : {5, 6, 13}) {
    TCoord path(0, 4, steps, w, 5);
    EXPECT_EQ(path.Count(), static_cast<int>(steps.size()) + 1);
    EXPECT_EQ(path.GetSteps(), steps) << w;
  }
}

TEST(StepStrings, PathsGivenCellByCell) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> cells;
    int w, h;
    const char* steps;
  };
  const Case cases[] = {
      {"forward wrap", {{4, 0}, {0, 0}}, 5, 5, "6"},
      {"backward wrap", {{0, 0}, {4, 0}}, 5, 5, "4"},
      {"letter H", {{2, 2}, {4, 3}}, 9, 9, "H"},
      {"letter A", {{2, 2}, {0, 0}}, 9, 9, "A"},
      {"letter that wraps", {{0, 0}, {7, 7}}, 9, 9, "A"},
      {"up wrap", {{3, 0}, {3, 8}}, 9, 9, "8"},
      {"same cell", {{3, 3}, {3, 3}}, 9, 9, "5"},
      {"one cell", {{3, 3}}, 9, 9, ""},
      {"no cells", {}, 9, 9, ""},
      {"too far right", {{0, 0}, {4, 0}}, 9, 9, "6"},
      {"too far, two down", {{0, 0}, {5, 2}}, 9, 9, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCoord path(c.w, c.h);
    for (auto [x, y] : c.cells) path.AddCell(x, y);
    EXPECT_EQ(path.GetSteps(), c.steps);
  }
}

TEST(StepStrings, PathEditing) {
  TCoord p(0, 0, "4", 5, 5);
  EXPECT_EQ(p.GetX(1), 4);
  TCoord q(0, 0, "A", 5, 5);
  EXPECT_EQ(q.GetX(1), 3);
  EXPECT_EQ(q.GetY(1), 3);
  q.InsertCell(1, 9, 8);
  q.SetX(0, 2);
  EXPECT_EQ(q.Item(0), std::string("\x02\x00", 2));
  EXPECT_EQ(q.IndexOfCell(9, 8), 1);
  EXPECT_EQ(q.IndexOfCell(3, 3), 2);
  EXPECT_EQ(q.IndexOfCell(1, 1), -1);
  q.Delete(1);
  EXPECT_EQ(q.Count(), 2);
}

TEST(WordEntries, FieldsAndSteps) {
  TShablonWords list;
  EXPECT_EQ(AddWordEntry(list, 2, 0, 3, "22"), 0);
  EXPECT_EQ(list[0], "32022");
  EXPECT_EQ(WordEntryLength(list, 0), 3);
  EXPECT_EQ(WordEntryX(list, 0), 2);
  EXPECT_EQ(WordEntryY(list, 0), 0);
  EXPECT_EQ(WordEntrySteps(list, 0), "22");
  AddWordEntry(list, 199, 150, 200, std::string(199, '6'));
  EXPECT_EQ(WordEntryLength(list, 1), 200);
  EXPECT_EQ(WordEntryX(list, 1), 199);
  EXPECT_EQ(WordEntryY(list, 1), 150);
  ReplaceWordEntry(list, 0, 1, 1, 2, "3");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], "2113");
  // Data behind the steps (as the crossword's list keeps it) is not part of the steps.
  list.Put(0, list[0] + "XYZ");
  EXPECT_EQ(WordEntrySteps(list, 0), "3");
  std::vector<std::string> plain;
  AddWordEntry(plain, 0, 0, 1, "");
  EXPECT_EQ(plain[0], "100");
  EXPECT_EQ(WordEntrySteps(plain, 0), "");
}

TEST(CoordList, KeysPerCell) {
  TCoordList list;
  list.AddKey(1, 2, "k");
  list.AddKey(1, 2, "k");
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Keys(0).size(), 1u);
  list.AddKey(1, 2, "K");
  EXPECT_EQ(list.Keys(0).size(), 2u);
  list.AddPath(0, 2, "66", 3, 3);  // (0,2) (1,2) (2,2)
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOfCell(0, 2), 1);
  EXPECT_EQ(list.IndexOfCell(2, 2), 2);
  EXPECT_EQ(list.Keys(0).size(), 3u);  // the empty key joined the two
  list.Delete(0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.IndexOfCell(1, 2), -1);
  EXPECT_EQ(list.IndexOfCell(2, 2), 1);
  TCoord path(3, 3);
  path.AddFromCoordList(list);
  EXPECT_EQ(path.Count(), 2);
  EXPECT_EQ(path.GetX(1), 2);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(CoordList, FindKeyOwner) {
  const std::string key = std::string("\x03\x03", 2) + "k";
  struct Case {
    int cx, cy;  // cell that stores the key
    int near, all;
  };
  const Case cases[] = {{5, 3, -1, 1}, {4, 2, 1, 1}, {3, 3, 1, 1}, {2, 4, 1, 1}};
  for (const Case& c : cases) {
    TCoordList list;
    list.AddKey(9, 9, "other");
    list.AddKey(c.cx, c.cy, key);
    EXPECT_EQ(list.FindKeyOwner(3, 3, "k", false), c.near) << c.cx << "," << c.cy;
    EXPECT_EQ(list.FindKeyOwner(3, 3, "k", true), c.all) << c.cx << "," << c.cy;
    EXPECT_EQ(list.FindKeyOwner(3, 3, "K", true), -1);
  }
}

}  // namespace
