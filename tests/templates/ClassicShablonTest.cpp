#include "ShablonTestUtil.h"
#include "settings/KindNames.h"

namespace {

std::vector<std::string> WordsAt(const TShablon& s, int x, int y) {
  TShablonWords list;
  list.Add("stale");
  s.GetWordsAt(x, y, list);
  return list.Items();
}

std::vector<std::string> Numbers(const TShablon& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string r;
    for (int x = 0; x < s.Width(); ++x) {
      if (x) r += ' ';
      r += s.IsNumbered(x, y) ? std::to_string(s.GetCellNumber(x, y)) : "-";
    }
    rows.push_back(r);
  }
  return rows;
}

TEST(ClassicWords, SlotsThroughACell) {
  struct Case {
    const char* name;
    std::vector<std::string> grid;
    int x, y;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"horizontal before vertical", {"###", "#..", "#.."}, 0, 0, {"300" "66", "300" "22"}},
      {"middle of a row", {"....", "####", "...."}, 2, 1, {"401" "666"}},
      {"interrupted row, left run", {"##.###"}, 1, 0, {"200" "6"}},
      {"interrupted row, right run", {"##.###"}, 4, 0, {"330" "66"}},
      {"single letter between non-letters", {"#.#.#"}, 2, 0, {}},
      {"letter without letter neighbours", {"...", ".#.", "..."}, 1, 1, {}},
      {"non-letter cell", {"#.#", "###"}, 1, 0, {}},
      {"column at the right edge", {"..#", "..#", "..#"}, 2, 2, {"320" "22"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = MakeGrid(c.grid);
    EXPECT_EQ(WordsAt(*s, c.x, c.y), c.entries);
  }
}

TEST(ClassicNumbering, LeftToRightTopToBottom) {
  struct Case {
    const char* name;
    std::vector<std::string> grid;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {"full 3 x 3", {"###", "###", "###"}, {"1 2 3", "4 - -", "5 - -"}},
      {"cross", {".#.", "###", ".#."}, {"- 1 -", "2 - -", "- - -"}},
      {"single letters", {"#.#", "...", "#.#"}, {"- - -", "- - -", "- - -"}},
      {"two runs in a row", {"##.##"}, {"1 - - 2 -"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = MakeGrid(c.grid);
    s->SetNumber(1, 1, 99);  // stale numbering goes
    s->Renumber();
    EXPECT_EQ(Numbers(*s), c.numbers);
  }
}

// ---- check marks ----

std::vector<std::vector<int>> Marks(TShablon& s) {
  s.CheckGrid();
  std::vector<std::vector<int>> rows;
  for (int y = 0; y < s.Height(); ++y) {
    rows.emplace_back();
    for (int x = 0; x < s.Width(); ++x) rows.back().push_back(s.GetCheckMarks(x, y));
  }
  return rows;
}

TEST(ShablonCheck, MarksPerCell) {
  struct Case {
    const char* name;
    std::vector<std::string> grid;
    int minLength, maxLength;
    std::vector<std::vector<int>> marks;
  };
  const Case cases[] = {
      {"a lone word crosses nothing", {"###"}, 3, 25, {{12, 12, 12}}},
      {"a lone word, minimum 4", {"###"}, 4, 25, {{524, 524, 524}}},
      {"2 x 2: crossed but short", {"##", "##"}, 3, 25, {{512, 512}, {512, 512}}},
      {"isolated letter", {"...", ".#.", "..."}, 3, 25, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}},
      {"maximum 2", {"###", "#..", "#.."}, 3, 2,
       // each word crosses one other: marks 4 and 8 (1 of 3 cells) and 1024
       {{1036, 1036, 1036}, {1036, 0, 0}, {1036, 0, 0}}},
      {"crossed enough", {"####", "#..#", "#..#", "####"}, 3, 25,
       {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = MakeGrid(c.grid);
    s->MinWordLength = static_cast<uint8_t>(c.minLength);
    s->MaxWordLength = static_cast<uint8_t>(c.maxLength);
    EXPECT_EQ(Marks(*s), c.marks);
  }
}

TEST(ShablonCheck, WordsLongerThan25) {
  auto s = MakeGrid({std::string(26, '#')});
  auto m = Marks(*s);
  for (int v : m[0]) EXPECT_EQ(v, 2 | 4 | 8 | 1024);
}

TEST(ShablonCheck, PathKindsOnlyMarkLettersWithoutNeighbours) {
  // Kind 6 follows paths: a lone word gets no word marks; a letter on its own gets mark 1.
  auto s = MakeGrid({"##.#", "....", "#..."}, 6);
  EXPECT_EQ(Marks(*s), (std::vector<std::vector<int>>{{0, 0, 0, 1}, {0, 0, 0, 0}, {1, 0, 0, 0}}));
}

TEST(ShablonCheck, ALetterWithoutNeighboursIsIsolatedInEveryWordMode) {
  for (int kind : {0, 6, 3}) {  // word modes 0, 1 and 2
    SCOPED_TRACE(kind);
    auto s = MakeGrid({"....", ".#..", "...#"}, kind);
    EXPECT_EQ(Marks(*s), (std::vector<std::vector<int>>{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}));
  }
}

TEST(ShablonCheck, ShowingTheCheckRunsIt) {
  auto s = MakeGrid({"#.."});
  s->SetShowCheck(true);
  EXPECT_TRUE(s->ShowCheck);
  EXPECT_EQ(s->GetCheckMarks(0, 0), 1);
  s->SetCheckMarks(0, 0, 0);
  s->SetShowCheck(false);
  EXPECT_EQ(s->GetCheckMarks(0, 0), 0);
}

// ---- statistics ----

class ShablonStatistics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadKindNames(); }
  static std::string Expected(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
  }
  static std::string KindName(int kind) { return Cp1251ToUtf8(TemplateKindNames[static_cast<size_t>(kind)]); }
};

TEST_F(ShablonStatistics, FullThreeByThree) {
  auto s = MakeGrid({"###", "###", "###"});
  EXPECT_EQ(Cp1251ToUtf8(s->GetStatistics()),
            Expected({"Тип кроссворда - " + KindName(0), "Общее число слов в кроссворде - 6",
                      "Из 3 букв -\t6", "Общая длина всех слов - 18", "Общее число рабочих клеток - 9",
                      "Коэффициент пересечений - 100.00%"}));
}

TEST_F(ShablonStatistics, LengthsAndLongWords) {
  std::vector<std::string> grid = {std::string(27, '#'), std::string(27, '.'), "##" + std::string(25, '.'),
                                   std::string(27, '.'), "####" + std::string(23, '.')};
  auto s = MakeGrid(grid);
  // words: 27 (long, not in the total), 2 and 4; letters 27 + 2 + 4 = 33, total 6
  EXPECT_EQ(Cp1251ToUtf8(s->GetStatistics()),
            Expected({"Тип кроссворда - " + KindName(0), "Общее число слов в кроссворде - 3",
                      "Из 2 букв -\t1", "Из 4 букв -\t1", "Слов из более чем 25 букв - 1", "",
                      "Общая длина всех слов - 6", "Общее число рабочих клеток - 33",
                      "Коэффициент пересечений - -900.00%"}));
}

TEST_F(ShablonStatistics, EmptyTemplate) {
  auto s = CreateShablon(4, 4, 2);
  s->ClearBlock(0, 0, 3, 3, false);  // a new scanword is all letter cells
  EXPECT_EQ(Cp1251ToUtf8(s->GetStatistics()),
            Expected({"Тип кроссворда - " + KindName(2), "Общее число слов в кроссворде - 0",
                      "Общая длина всех слов - 0", "Общее число рабочих клеток - 0",
                      "Коэффициент пересечений - 0.00%"}));
}

TEST_F(ShablonStatistics, CoefficientRoundsTheExactFractionHalfAwayFromZero) {
  // An L of two 25-letter words crossing at (0, 0) and a 14-letter word apart: total 64, 63 cells,
  // so the coefficient is exactly 200 / 64 = 3.125.
  auto withWords = [](std::vector<std::pair<int, int>> lone) {
    auto s = CreateShablon(25, 25, 0);
    for (int i = 0; i < 25; ++i) {
      s->SetLetterCell(i, 0, true);
      s->SetLetterCell(0, i, true);
    }
    for (int x = 2; x < 16; ++x) s->SetLetterCell(x, 2, true);
    for (auto [x, y] : lone) s->SetLetterCell(x, y, true);
    return s;
  };
  auto lastLine = [](const TShablon& s) {
    std::string text = Cp1251ToUtf8(s.GetStatistics());
    text.erase(text.size() - 2);  // the final CR LF
    return text.substr(text.rfind('\n') + 1);
  };
  struct Case {
    const char* name;
    std::unique_ptr<TShablon> shablon;
    const char* line;
  };
  Case cases[] = {
      {"tie rounds up", withWords({}), "Коэффициент пересечений - 3.13%"},
      {"negative tie rounds down", withWords({{22, 24}, {24, 24}}), "Коэффициент пересечений - -3.13%"},
      {"thirds", MakeGrid({"###", "#..", "#.."}), "Коэффициент пересечений - 33.33%"},
      {"two thirds below zero", MakeGrid({"###.#", "#....", "#.#.#"}), "Коэффициент пересечений - -66.67%"},
      {"no crossing", MakeGrid({"###"}), "Коэффициент пересечений - 0.00%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lastLine(*c.shablon), c.line);
  }
}

// ---- block editing ----

TEST(ShablonBlock, UsedRectAndTrim) {
  auto s = MakeGrid({".....", "..###", "..#.#", "....."});
  int l, t, r, b;
  s->GetUsedRect(l, t, r, b);
  EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({2, 1, 5, 3}));
  s->TrimToUsedRect();
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"###", "#.#"}));
  EXPECT_EQ(Numbers(*s), (std::vector<std::string>{"1 - 2", "- - -"}));

  auto empty = CreateShablon(6, 4, 0);
  empty->GetUsedRect(l, t, r, b);
  EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({0, 0, 1, 1}));
  empty->TrimToUsedRect();
  EXPECT_EQ(empty->Width(), 1);
  EXPECT_EQ(empty->Height(), 1);
  EXPECT_FALSE(empty->IsLetterCell(0, 0));
}

TEST(ShablonBlock, Shift) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2, dx, dy;
    std::vector<std::string> result;
  };
  const std::vector<std::string> grid = {"#.##.", ".#..#", "##.#."};
  const Case cases[] = {
      {"whole grid right", 0, 0, 4, 2, 1, 0, {".#.##", "..#..", ".##.#"}},
      {"whole grid left", 0, 0, 4, 2, -1, 0, {".##..", "#..#.", "#.#.."}},
      {"whole grid down", 0, 0, 4, 2, 0, 1, {".....", "#.##.", ".#..#"}},
      {"whole grid up and left", 0, 0, 4, 2, -2, -1, {"..#..", ".#...", "....."}},
      {"window takes content from outside", 2, 0, 4, 2, 1, 0, {"#..##", ".##..", "###.#"}},
      {"window of one row up", 0, 1, 4, 1, 0, -1, {"#.##.", "##.#.", "##.#."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = MakeGrid(grid);
    s->ShiftBlock(c.x1, c.y1, c.x2, c.y2, c.dx, c.dy);
    EXPECT_EQ(Picture(*s), c.result);
  }
}

TEST(ShablonBlock, ShiftMovesWholeRecordsAndRenumbers) {
  auto s = MakeGrid({"##.", "...", "..."});
  s->SetCellValue(1, 0, 0xABCD);
  s->ShiftBlock(0, 0, 2, 2, 1, 1);
  EXPECT_EQ(s->GetCellValue(2, 1), 0xABCDu);
  EXPECT_EQ(Numbers(*s), (std::vector<std::string>{"- - -", "- 1 -", "- - -"}));
  // Cells whose source lies outside keep their value, only the letter mark goes.
  auto t = MakeGrid({"#.."});
  t->SetCellValue(0, 0, 5);
  t->ShiftBlock(0, 0, 2, 0, 1, 0);
  EXPECT_EQ(t->GetCellValue(0, 0), 5u);
  EXPECT_FALSE(t->IsLetterCell(0, 0));
  EXPECT_TRUE(t->IsLetterCell(1, 0));
}

TEST(ShablonBlock, Mirror) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    bool mx, my;
    std::vector<std::string> result;
  };
  const std::vector<std::string> grid = {"#..#.", ".##..", "#...#"};
  const Case cases[] = {
      {"columns 0-3", 0, 0, 3, 2, true, false, {"#..#.", ".##..", "...##"}},
      {"columns 0-2 keep the middle", 0, 0, 2, 2, true, false, {"..##.", "##...", "..#.#"}},
      {"rows 0-2", 0, 0, 4, 2, false, true, {"#...#", ".##..", "#..#."}},
      {"both over a block", 1, 0, 4, 1, true, true, {"#..##", "..#..", "#...#"}},
      {"a single column does nothing", 2, 0, 2, 2, true, false, grid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = MakeGrid(grid);
    s->MirrorBlock(c.x1, c.y1, c.x2, c.y2, c.mx, c.my);
    EXPECT_EQ(Picture(*s), c.result);
  }
}

std::vector<std::string> Inner(const TShablon& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string r;
    for (int x = 0; x < s.Width(); ++x) r += s.IsInnerCell(x, y) ? 'i' : (s.IsLetterCell(x, y) ? '#' : '.');
    rows.push_back(r);
  }
  return rows;
}

TEST(ShablonBlock, InnerCells) {
  struct Case {
    const char* name;
    std::vector<std::string> grid;
    std::vector<std::string> inner;
  };
  const Case cases[] = {
      {"ring around one cell", {".....", ".###.", ".#.#.", ".###.", "....."},
       {".....", ".###.", ".#i#.", ".###.", "....."}},
      {"open ring", {".....", ".###.", ".#...", ".###.", "....."},
       {".....", ".###.", ".#...", ".###.", "....."}},
      {"diagonal gap does not open it", {"###..", "#.#..", "####.", "...#."},
       {"###..", "#i#..", "####.", "...#."}},
      {"winding hole", {"#######", "#..#..#", "##.#.##", "#.....#", "#######"},
       {"#######", "#ii#ii#", "##i#i##", "#iiiii#", "#######"}},
      {"border cells never inner", {"#.#", "#.#", "###"}, {"#.#", "#.#", "###"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = MakeGrid(c.grid);
    s->SetInnerCell(0, 0, true);  // stale marks go
    s->MarkInnerCells();
    EXPECT_EQ(Inner(*s), c.inner);
  }
}

TEST(ShablonBlock, IsEqual) {
  auto a = MakeGrid({"##.", ".##"});
  auto b = MakeGrid({"##.", ".##"});
  EXPECT_TRUE(a->IsEqual(*b));
  b->SetRawNumber(2, 1, 1);
  EXPECT_FALSE(a->IsEqual(*b));
  EXPECT_FALSE(a->IsEqual(*MakeGrid({"##.", ".##"}, 6)));
  EXPECT_FALSE(a->IsEqual(*MakeGrid({"##..", ".##."})));
  auto c = MakeGrid({"##.", ".##"});
  c->SetCellValue(0, 0, 1);
  EXPECT_FALSE(a->IsEqual(*c));
  // Cells beyond the visible size do not count.
  auto d = MakeGrid({"##.#", ".##."});
  d->SetWidth(3);
  EXPECT_TRUE(a->IsEqual(*d));
}

}  // namespace
