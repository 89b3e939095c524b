// The diagonal crossword: lattice words and numbers, geometry, block operations, the hit test, region
// text, contours and the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "DrawingTestUtil.h"
#include "KindDrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "platform/Numbers.h"
#include "templates/DiagonalShablon.h"

namespace {

using kind_test::Lines;

class Diagonal : public MessagesTest {};

// A diagonal template from rows ('#' letter); the cells of odd x + y are left as given.
std::unique_ptr<TDiagonalShablon> Lattice(const std::vector<std::string>& rows) {
  auto s = std::make_unique<TDiagonalShablon>(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) s->SetLetterCell(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
  return s;
}

std::unique_ptr<TDiagonalShablon> Full5() { return Lattice({"#.#.#", ".#.#.", "#.#.#", ".#.#.", "#.#.#"}); }

TEST_F(Diagonal, WordsAndNumbers) {
  auto s = Full5();
  TShablonWords words;
  s->GetWordsAt(2, 2, words);
  EXPECT_EQ(words.Items(), (std::vector<std::string>{MakeWordEntry(0, 0, 5, "3333"), MakeWordEntry(4, 0, 5, "1111")}));
  s->GetWordsAt(1, 2, words);  // a gap of the lattice
  EXPECT_TRUE(words.Empty());
  // Stray letter marks on the gaps go; the symmetric setter would have cleared real cells.
  s->SymmetryX = TSymmetryAxis{true, 2, true};
  s->SetLetterCell(1, 0, true);
  s->SetLetterCell(3, 4, true);
  s->Renumber();
  EXPECT_FALSE(s->IsLetterCell(1, 0));
  EXPECT_FALSE(s->IsLetterCell(3, 4));
  EXPECT_TRUE(s->IsLetterCell(2, 0));
  EXPECT_TRUE(s->IsLetterCell(4, 4));
  std::map<std::pair<int, int>, int> numbers;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if (s->IsNumbered(x, y)) numbers[{x, y}] = s->GetCellNumber(x, y);
  EXPECT_EQ(numbers, (std::map<std::pair<int, int>, int>{{{0, 0}, 1}, {{2, 0}, 2}, {{4, 0}, 3}, {{0, 2}, 4}, {{4, 2}, 5}}));

  // A run ends at its first non-letter cell; an isolated letter has no word and no number.
  auto t = Lattice({"#....", ".#...", "....#", "...#.", "#.#.#"});
  t->Renumber();
  t->GetWordsAt(0, 0, words);
  EXPECT_EQ(words.Items(), (std::vector<std::string>{MakeWordEntry(0, 0, 2, "3")}));
  t->GetWordsAt(3, 3, words);
  EXPECT_EQ(words.Items(), (std::vector<std::string>{MakeWordEntry(3, 3, 2, "3"), MakeWordEntry(4, 2, 3, "11")}));
  t->GetWordsAt(0, 4, words);
  EXPECT_TRUE(words.Empty());
  EXPECT_FALSE(t->IsNumbered(0, 4));
}

TEST_F(Diagonal, GeometryAndSizes) {
  auto s = Full5();
  EXPECT_EQ(s->GetCellWidth(), 141);
  EXPECT_EQ(s->GetCellHeight(), 141);
  EXPECT_EQ(s->CellToCdrPoint(1, 0), (TPoint{RoundHalfEven(1000 * 100 / 1.4142135623730951), 0}));
  EXPECT_EQ(s->CellToCdrPoint(1, 0), (TPoint{70711, 0}));
  EXPECT_EQ(s->CellToCdrPoint(0, 2), (TPoint{0, -141421}));
  EXPECT_EQ(s->CellToPoint(2, 1), (TPoint{141 + 3, 71 + 3}));
  EXPECT_EQ(s->GetDrawWidth(), RoundHalfEven(6 * 100 / 1.4142135623730951) + 7);
}

TEST_F(Diagonal, ShiftsAndTrimKeepTheLattice) {
  struct Case {
    int dx, dy;
    std::pair<int, int> to;
  } cases[] = {{1, 0, {3, 1}}, {-1, 0, {1, 3}}, {0, 1, {3, 3}}, {0, -1, {1, 1}}, {2, 1, {4, 4}}, {-1, -2, {2, 0}}};
  for (const Case& c : cases) {
    TDiagonalShablon s(6, 6);
    s.SetLetterCell(2, 2, true);
    s.ShiftBlock(0, 0, 5, 5, c.dx, c.dy);
    std::vector<std::pair<int, int>> letters;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 6; ++y)
        if (s.IsLetterCell(x, y)) letters.emplace_back(x, y);
    EXPECT_EQ(letters, (std::vector<std::pair<int, int>>{c.to})) << c.dx << "," << c.dy;
  }
  // The used part starts at (3, 2): the trimmed grid starts at (2, 2), so (3, 3) stays on the lattice.
  auto t = Lattice({"......", "......", "....#.", "...#.#", "......", "......"});
  t->TrimToUsedRect();
  EXPECT_EQ(Picture(*t), (std::vector<std::string>{"..#.", ".#.#"}));
}

TEST_F(Diagonal, HitTests) {
  auto s = Full5();
  TFastDrawParameters p;
  struct Case {
    int px, py, x, y;
  } cases[] = {{144, 144, 2, 2}, {100, 100, 1, 1}, {100, 190, 1, 3}, {190, 100, 3, 1}, {188, 188, 3, 3},
               {10, 10, -1, -1}, {48, 48, 0, 0}};
  for (const Case& c : cases) {
    int x = 0, y = 0;
    s->PointToCell(c.px, c.py, p, x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y)) << c.px << "," << c.py;
  }
  p.FirstCol = 2;
  int x = 0, y = 0;
  s->PointToCell(48, 48, p, x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(2, 0));
  int cols = 0, rows = 0;
  s->GetVisibleCells(500, 100, p, cols, rows);
  EXPECT_EQ(std::pair(cols, rows), std::pair(10, 2));
}

TEST_F(Diagonal, RegionText) {
  auto s = Full5();
  const std::string text = s->SerializeRegion(1, 1, 3, 3);
  ASSERT_EQ(text.size(), 12u);
  EXPECT_EQ(text.substr(0, 3), "B33");
  TDiagonalShablon t(5, 5);
  ASSERT_TRUE(t.ParseRegion(text, 0, 0));
  EXPECT_EQ(t.SerializeRegion(0, 0, 2, 2), text);
  for (const std::string& bad : {"033" + text.substr(3), "K33" + text.substr(3)}) {
    DefaultMessages()->Clear();
    EXPECT_FALSE(t.ParseRegion(bad, 0, 0));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Несовместимый тип шаблона!"}));
  }
  DefaultMessages()->Clear();
  EXPECT_FALSE(t.ParseRegion("B3", 0, 0));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Неверный формат шаблона!"}));
}

// Walks every contour from its start point; each must come back, and all together must walk every
// boundary edge of the figure exactly once.
void ExpectClosedContoursWalkingEveryEdgeOnce(TDiagonalShablon& s, bool outlineOnly, size_t contours) {
  s.MarkInnerCells();
  std::vector<std::string> out;
  s.TraceContour(outlineOnly, out);
  EXPECT_EQ(out.size(), contours);
  size_t digits = 0;
  for (const std::string& c : out) {
    ASSERT_GE(c.size(), 4u);
    const int x = static_cast<unsigned char>(c[0]), y = static_cast<unsigned char>(c[1]);
    const int side = static_cast<unsigned char>(c[2]);
    TPoint at = side == 16 ? TPoint{x, y + 1} : side == 32 ? TPoint{x + 1, y} : side == 64 ? TPoint{x + 2, y + 1} : TPoint{x + 1, y + 2};
    const TPoint start = at;
    for (size_t i = 3; i < c.size(); ++i) {
      at.x += c[i] == '9' || c[i] == '3' ? 1 : -1;
      at.y += c[i] == '3' || c[i] == '1' ? 1 : -1;
      ++digits;
    }
    EXPECT_EQ(at, start);
  }
  size_t edges = 0;
  for (int x = 0; x < s.Width(); ++x)
    for (int y = 0; y < s.Height(); ++y) {
      if (((x + y) & 1) || !s.IsLetterCell(x, y)) continue;
      for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
        const int nx = x + dx, ny = y + dy;
        const bool in = s.InGrid(nx, ny);
        edges += !in || (!s.IsLetterCell(nx, ny) && (!outlineOnly || !s.IsInnerCell(nx, ny)));
      }
    }
  EXPECT_EQ(digits, edges);
}

TEST_F(Diagonal, Contours) {
  // One cell: its four edges, clockwise from the upper-left one.
  TDiagonalShablon one(5, 5);
  one.SetLetterCell(2, 2, true);
  std::vector<uint8_t> walked(25, 0);
  EXPECT_EQ(one.FollowContour(2, 2, 16, walked), Bytes({2, 2, 16, '9', '3', '1', '7'}));
  ExpectClosedContoursWalkingEveryEdgeOnce(one, true, 1);
  // An L: a down-right arm and a down-left foot.
  auto l = Lattice({"#.....", ".#....", "..#...", ".#.#..", "#.....", "......"});
  ExpectClosedContoursWalkingEveryEdgeOnce(*l, true, 1);
  // A ring round (2, 2): with the outline only one contour, else the hole has its own.
  auto ring = Lattice({"..#..", ".#.#.", "#...#", ".#.#.", "..#.."});
  ExpectClosedContoursWalkingEveryEdgeOnce(*ring, true, 1);
  ExpectClosedContoursWalkingEveryEdgeOnce(*ring, false, 2);
  EXPECT_TRUE(ring->IsInnerCell(2, 2));
  EXPECT_FALSE(ring->IsInnerCell(0, 0));
}

TEST_F(Diagonal, DrawingInThreePlayers) {
  auto s = Lattice({"#.#..", ".#...", "#.#.#", "...#."});
  s->WideAbris.Show = true;
  s->WideAbris.Width = 10;
  const Lines l = kind_test::PlayedLines(*s);
  // The diamond of (0, 0) in the box of 141 from the margin's half, (5, 5).
  EXPECT_EQ(std::count(l.begin(), l.end(),
                       "Polygon[(5,75),(75,5),(146,75),(75,146)] pen=000000/7/Solid/Copy brush=FFFFFF/Solid"),
            1);
  // The outline starts at the left corner of (0, 0) with a segment of length 0.
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "MoveTo(5,76)");
  EXPECT_EQ(l[1], "LineTo(5,76) pen=C0C0C0/10/Solid/Copy");

  RecordingCorelServer server;
  const Lines script = kind_test::ExpectTwinsAgree(*s, server);
  int open = 0;
  for (const auto* o : server.Objects()) open += o->type == "curve" && !o->closed;
  EXPECT_EQ(open, 1);
  EXPECT_NE(std::find(script.begin(), script.end(), ".ApplyStyle \"WIDE_ABRIS\""), script.end());

  const QByteArray svg = kind_test::DrawnEmfAsSvg(*s, "diagonal");
  EXPECT_FALSE(svg.isEmpty());
  s->Renumber();
  TFastDrawParameters p;
  p.Detailed = true;
  p.Selected = true;
  p.SelLeft = p.SelRight = 2, p.SelTop = 0, p.SelBottom = 4;
  const QImage v = kind_test::SavedFastView(*s, p, 300, 260, "diagonal_view");
  EXPECT_EQ(v.pixelColor(48, 48), QColor(Qt::white));    // inside (0, 0)
  EXPECT_EQ(v.pixelColor(144, 48), QColor(Qt::blue));    // (2, 0), selected
  EXPECT_EQ(v.pixelColor(240, 48), QColor(0xF0, 0xF0, 0xF0));  // beyond the lattice
}

}  // namespace
