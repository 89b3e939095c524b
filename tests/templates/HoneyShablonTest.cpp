// The honeycomb kinds: rings, words, numbers, region texts, mirrors, hit tests and their drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DrawingTestUtil.h"
#include "KindDrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "templates/HoneyShablon.h"

namespace {

using kind_test::Lines;
using Cells = std::vector<std::pair<int, int>>;

Cells RingOf(const TBaseHoneyShablon& s, int x, int y) {
  std::vector<TCellPos> ring;
  s.GetRing(x, y, ring);
  Cells out;
  for (const TCellPos& c : ring) out.emplace_back(c.x, c.y);
  return out;
}

// The cells a word entry covers.
Cells EntryCells(const TShablon& s, const std::string& e) {
  std::vector<TCellPos> cells;
  AppendPathCells(WordEntryX(e), WordEntryY(e), WordEntryStepsView(e), s.Width(), s.Height(), cells);
  Cells out;
  for (const TCellPos& c : cells) out.emplace_back(c.x, c.y);
  return out;
}

// A 3 x 3 grid: the border letters, the centre a clue cell with the arrow given.
template <class T>
std::unique_ptr<T> Ring3(int direction) {
  auto s = std::make_unique<T>(3, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) s->SetLetterCell(x, y, x != 1 || y != 1);
  s->SetStrelkaSym(1, 1, direction);
  s->Renumber();
  return s;
}

int StoredDirection(const TShablon& s, int x, int y) { return (s.GetCellValue(x, y) >> 8) & 0xFF; }

class Honey : public MessagesTest {};

TEST_F(Honey, RingsOfBothKindsInBothDirections) {
  struct Case {
    int kind, direction, ringDirection;
    Cells ring;
  } cases[] = {
      {9, 2, 0, {{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 1}, {1, 0}}},
      {9, 2, 1, {{2, 0}, {1, 0}, {0, 1}, {1, 2}, {2, 2}, {2, 1}}},
      {10, 6, 0, {{2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},
      {10, 6, 1, {{2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TBaseHoneyShablon> s;
    if (c.kind == 9) {
      s = Ring3<THoneyShablon>(c.direction);
    } else {
      s = Ring3<THoneyShablon_8>(c.direction);
    }
    s->RingDirection = static_cast<uint8_t>(c.ringDirection);
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " ring direction " << c.ringDirection);
    EXPECT_EQ(s->GetCellNumber(1, 1), 1);
    EXPECT_EQ(s->GetHoneyStrelka(1, 1), c.direction);
    EXPECT_EQ(s->GetStrelka(1, 1), 0);  // the virtual of every kind keeps its base answer
    EXPECT_TRUE(s->IsMarkedCell(1, 1));
    EXPECT_EQ(RingOf(*s, 1, 1), c.ring);
    for (int form = 0; form <= 4; ++form) {
      s->WordForm = static_cast<uint8_t>(form);
      TShablonWords words;
      s->GetWordsAt(1, 1, words);
      ASSERT_EQ(words.Count(), 1);
      Cells want = c.ring;
      if (form == 1 || form == 3) want.insert(want.begin(), {1, 1});
      if (form == 2 || form == 3) want.emplace_back(1, 1);
      EXPECT_EQ(WordEntryLength(words[0]), s->GetWordLength()) << form;
      EXPECT_EQ(s->GetWordLength(), static_cast<int>(want.size())) << form;
      EXPECT_EQ(EntryCells(*s, words[0]), want) << form;
    }
  }
  // Kind 9: the corners of the left column belong to no ring.
  auto s = Ring3<THoneyShablon>(2);
  TShablonWords words;
  for (auto [x, y] : {std::pair{0, 0}, {0, 2}}) {
    s->GetWordsAt(x, y, words);
    EXPECT_TRUE(words.Empty()) << x << "," << y;
  }
  s->GetWordsAt(2, 2, words);
  EXPECT_EQ(words.Count(), 1);
}

TEST_F(Honey, BorderClueCellsAreNoWordsAndAreWrittenWithoutArrow) {
  for (int kind : {9, 10}) {
    auto s = MakeGrid({"#.#", "###", "###"}, kind);
    auto* h = dynamic_cast<TBaseHoneyShablon*>(s.get());
    ASSERT_NE(h, nullptr);
    h->SetStrelkaSym(1, 0, kind == 9 ? 3 : 6);
    h->Renumber();
    EXPECT_FALSE(h->IsNumbered(1, 0)) << kind;
    EXPECT_EQ(h->GetHoneyStrelka(1, 0), 255) << kind;
    EXPECT_EQ(StoredDirection(*h, 1, 0), kind == 9 ? 3 : 6) << kind;  // the editor still knows it
    const std::string text = h->SerializeRegion(0, 0, 2, 2);
    ASSERT_EQ(text.size(), 6u + 2 * 9);
    EXPECT_EQ(static_cast<unsigned char>(text[6 + 2 * 3 + 1]), 255u) << kind;  // column 1, row 0
    EXPECT_EQ(static_cast<unsigned char>(text[6 + 2 * 3]), 2u);
  }
}

TEST_F(Honey, LetterCellInTwoRingsHasTwoWords) {
  auto s = MakeGrid({"#####", "#.#.#", "#####"}, 9);
  auto& h = dynamic_cast<THoneyShablon&>(*s);
  h.SetStrelkaSym(1, 1, 3);
  h.SetStrelkaSym(3, 1, 0);
  h.Renumber();
  EXPECT_EQ(h.GetCellNumber(1, 1), 1);
  EXPECT_EQ(h.GetCellNumber(3, 1), 2);
  TShablonWords words;
  h.GetWordsAt(2, 1, words);
  ASSERT_EQ(words.Count(), 2);
  // In the ring order of (2, 1) from the west: first the ring of (1, 1), then that of (3, 1).
  EXPECT_EQ(EntryCells(h, words[0]), (Cells{{2, 1}, {2, 2}, {1, 2}, {0, 1}, {1, 0}, {2, 0}}));
  EXPECT_EQ(EntryCells(h, words[1]), (Cells{{2, 1}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {3, 2}}));
  const std::string stats = Cp1251ToUtf8(h.GetStatistics());
  EXPECT_NE(stats.find("Общее число слов в кроссворде - 2\r\n"), std::string::npos) << stats;
  EXPECT_NE(stats.find("Общее число рабочих клеток - 13\r\n"), std::string::npos) << stats;
}

TEST_F(Honey, PastesKeepNeighboursAcrossRowParity) {
  THoneyShablon src(5, 5);
  src.SetLetterCell(0, 1, true);
  src.SetLetterCell(1, 2, true);
  const std::string text = src.SerializeRegion(0, 1, 2, 2);
  ASSERT_EQ(text[3], '1');
  struct Case {
    int row;
    Cells letters;
  } cases[] = {{2, {{1, 2}, {1, 3}}}, {3, {{0, 3}, {1, 4}}}, {1, {{0, 1}, {1, 2}}}};
  for (const Case& c : cases) {
    THoneyShablon dst(5, 5);
    ASSERT_TRUE(dst.ParseRegion(text, 0, c.row));
    Cells letters;
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y)
        if (dst.IsLetterCell(x, y)) letters.emplace_back(x, y);
    EXPECT_EQ(letters, c.letters) << "row " << c.row;
  }
}

TEST_F(Honey, MirroredArrowsOfBothKinds) {
  THoneyShablon h(5, 5);
  h.SymmetryX = TSymmetryAxis{true, 2, false};
  h.SetStrelkaSym(2, 0, 1);
  EXPECT_TRUE(h.IsMarkedCell(2, 0));
  EXPECT_EQ(StoredDirection(h, 2, 0), 1);  // its own mirror: nothing else set
  h.SetStrelkaSym(0, 0, 1);
  EXPECT_TRUE(h.IsMarkedCell(4, 0));
  EXPECT_EQ(StoredDirection(h, 4, 0), 4);
  h.SetStrelkaSym(0, 0, 255);
  EXPECT_FALSE(h.IsMarkedCell(0, 0));
  EXPECT_FALSE(h.IsMarkedCell(4, 0));
  EXPECT_EQ(StoredDirection(h, 4, 0), 255);

  // Kind 10: left and right swap across the column axis, up and down across the row axis.
  struct Case {
    bool x, y;
    int direction, mx, my, mirrored;
  } cases[] = {
      {true, false, 1, 4, 0, 3}, {true, false, 2, 4, 0, 2}, {true, false, 4, 4, 0, 6}, {true, false, 7, 4, 0, 9},
      {true, false, 8, 4, 0, 8}, {false, true, 1, 0, 4, 7}, {false, true, 2, 0, 4, 8}, {false, true, 4, 0, 4, 4},
      {false, true, 9, 0, 4, 3}, {true, true, 1, 4, 4, 9}, {true, true, 2, 4, 4, 8}, {true, true, 6, 4, 4, 4},
  };
  for (const Case& c : cases) {
    THoneyShablon_8 e(5, 5);
    e.SymmetryX = TSymmetryAxis{c.x, 2, false};
    e.SymmetryY = TSymmetryAxis{c.y, 2, false};
    e.SetStrelkaSym(0, 0, c.direction);
    EXPECT_EQ(StoredDirection(e, 0, 0), c.direction);
    EXPECT_EQ(StoredDirection(e, c.mx, c.my), c.mirrored) << c.direction << " x" << c.x << " y" << c.y;
  }
  // A cell on both axes keeps its own arrow.
  THoneyShablon_8 e(5, 5);
  e.SymmetryX = e.SymmetryY = TSymmetryAxis{true, 2, false};
  e.SetStrelkaSym(2, 2, 6);
  EXPECT_EQ(StoredDirection(e, 2, 2), 6);
}

TEST_F(Honey, NextDirection) {
  THoneyShablon h(1, 1);
  THoneyShablon_8 e(1, 1);
  EXPECT_EQ(h.NextDirection(5, true), 0);
  EXPECT_EQ(h.NextDirection(0, false), 5);
  EXPECT_EQ(e.NextDirection(2, true), 1);
  EXPECT_EQ(e.NextDirection(4, false), 1);
  EXPECT_EQ(e.NextDirection(5, true), 5);
  // Eight clockwise turns come back, through every keypad direction once.
  std::vector<int> seen;
  for (int d = 4, k = 0; k < 8; ++k, d = e.NextDirection(d, true)) seen.push_back(d);
  EXPECT_EQ(seen, (std::vector<int>{4, 7, 8, 9, 6, 3, 2, 1}));
  for (int d : seen) EXPECT_EQ(e.NextDirection(e.NextDirection(d, true), false), d);
}

TEST_F(Honey, RegionTextsRefusedAndDirectionsOutsideTheKind) {
  THoneyShablon h(4, 4);
  THoneyShablon_8 e(4, 4);
  h.RingDirection = 1;
  h.WordForm = 2;
  const std::string nine = Ring3<THoneyShablon>(2)->SerializeRegion(0, 0, 2, 2);
  const std::string ten = Ring3<THoneyShablon_8>(6)->SerializeRegion(0, 0, 2, 2);
  struct Case {
    TShablon* target;
    std::string text;
    const char* message;
  } cases[] = {
      {&e, nine, "Несовместимый тип шаблона!"},
      {&h, ten, "Несовместимый тип шаблона!"},
      {&h, "9" + std::string(5, '1'), "Неверный формат шаблона!"},
      {&h, "0" + nine.substr(1), "Несовместимый тип шаблона!"},
      {&h, nine.substr(0, nine.size() - 1), "Неверный формат шаблона!"},
  };
  for (const Case& c : cases) {
    DefaultMessages()->Clear();
    const std::string before = c.target->SerializeRegion(0, 0, 3, 3);
    EXPECT_FALSE(c.target->ParseRegion(c.text, 0, 0));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(c.target->SerializeRegion(0, 0, 3, 3), before);
  }
  EXPECT_EQ(h.RingDirection, 1);
  EXPECT_EQ(h.WordForm, 2);

  // Direction bytes the kind does not have read as no arrow.
  for (auto [kind, bad] : {std::pair{9, 6}, {9, 200}, {10, 5}, {10, 0}}) {
    std::string text = kind == 9 ? nine : ten;
    text[6 + 2 * 4 + 1] = static_cast<char>(bad);  // the centre (1, 1)
    auto s = CreateShablon(3, 3, kind);
    ASSERT_TRUE(s->ParseRegion(text, 0, 0));
    auto& b = dynamic_cast<TBaseHoneyShablon&>(*s);
    EXPECT_FALSE(b.IsMarkedCell(1, 1)) << kind << " " << bad;
    EXPECT_EQ(b.GetHoneyStrelka(1, 1), 255);
    EXPECT_TRUE(RingOf(b, 1, 1).size() == (kind == 9 ? 6u : 8u));
  }
  // Kind 10: a pasted cell outside the grid is skipped, and so is its mirror.
  THoneyShablon_8 m(4, 4);
  m.SymmetryX = TSymmetryAxis{true, 2, false};
  ASSERT_TRUE(m.ParseRegion(ten, 2, 0));
  EXPECT_TRUE(m.IsLetterCell(2, 0));
  EXPECT_TRUE(m.IsLetterCell(1, 0));   // the mirror of (3, 0)
  EXPECT_FALSE(m.IsLetterCell(0, 0));  // the mirror of (4, 0), which lies outside
}

TEST_F(Honey, HitTests) {
  THoneyShablon h(5, 5);
  TFastDrawParameters p;
  p.Zoom = 48;
  struct Case {
    int px, py, x, y;
  } hex[] = {
      {127, 74, 1, 0},   // band of odd row 1, above the upper-left side of (1, 1): its north-west neighbour
      {168, 146, 1, 1},  // band of even row 2, above the upper-left side of (2, 2)
      {207, 192, 2, 2},  // the centre of (2, 2)
      {130, 100, 1, 1},  // the centre of (1, 1)
      {2000, 10, -1, -1},
  };
  for (const Case& c : hex) {
    int x = 0, y = 0;
    h.PointToCell(c.px, c.py, p, x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y)) << c.px << "," << c.py;
  }
  THoneyShablon_8 e(5, 5);
  p.Zoom = 100;
  p.FirstCol = 2;
  int x = 0, y = 0;
  e.PointToCell(150, 10, p, x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(3, 0));
  e.PointToCell(350, 10, p, x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(-1, -1));
  int cols = 0, rows = 0;
  e.GetVisibleCells(250, 99, p, cols, rows);
  EXPECT_EQ(std::pair(cols, rows), std::pair(3, 1));
  p.Zoom = 48;
  h.GetVisibleCells(400, 300, p, cols, rows);
  EXPECT_EQ(std::pair(cols, rows), std::pair(5, 4));
}

TEST_F(Honey, ExportLeavesTheTemplateAsItWas) {
  // The used part starts at row 1; symmetric editing is on, the grid is not symmetric, and (4, 4)
  // holds an unfinished arrow.
  auto s = MakeGrid({".....", ".##..", ".#.#.", ".##..", "....."}, 9);
  auto& h = dynamic_cast<THoneyShablon&>(*s);
  h.SetStrelkaSym(2, 2, 0);
  h.SetStrelkaCell(4, 4, 3);
  h.Renumber();
  ASSERT_EQ(h.GetCellNumber(2, 2), 1);
  h.SymmetryX = TSymmetryAxis{true, 2, false};
  h.WideAbris.Show = true;
  h.Addishen.BackgroundPicture = "back.png";
  std::vector<TShablonCell> before;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) before.push_back(h.Cell(x, y));
  const std::string text = h.SerializeRegion(0, 0, 4, 4);

  TComExport list;
  h.MakeExportList(list);
  std::vector<TShablonCell> after;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) after.push_back(h.Cell(x, y));
  EXPECT_EQ(h.Width(), 5);
  EXPECT_EQ(h.Height(), 5);
  EXPECT_TRUE(after == before);
  EXPECT_EQ(h.SerializeRegion(0, 0, 4, 4), text);
  EXPECT_TRUE(h.SymmetryX.Enabled);

  // Progress and background once; the six letter hexagons once wide, once plain; the first used row
  // on top; one arrow, the clue cell's, pointing west.
  int progress = 0, background = 0, wide = 0, plain = 0, arrows = 0, topY = -1 << 30;
  for (int i = 0; i < list.Count(); ++i) {
    const int k = list.GetKind(i);
    progress += k == ceProgressText;
    background += k == ceBackground;
    if (k == ceCell && list.GetParam(i) == 0) (list.GetFlag(i) ? wide : plain)++;
    if (k == ceCell) topY = std::max(topY, list.GetY1(i));
    if (k == ceHoneyArrow) {
      ++arrows;
      EXPECT_EQ(list.GetX2(i), 0);
      EXPECT_EQ(list.GetParam(i), 100);
    }
  }
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(background, 1);
  EXPECT_EQ(wide, 6);
  EXPECT_EQ(plain, 6);
  EXPECT_EQ(arrows, 1);
  EXPECT_EQ(topY, -50000);
}

TEST_F(Honey, ShiftAndTrimKeepTheFigure) {
  auto s = MakeGrid({".....", "..##.", "..#..", "....."}, 9);
  auto& h = dynamic_cast<THoneyShablon&>(*s);
  h.TrimToUsedRect();
  // Row 1 becomes row 0: its cells move one column right of the plain shift, so row 2 (now 1, odd)
  // keeps its neighbours and the block needs three columns.
  EXPECT_EQ(Picture(h), (std::vector<std::string>{".##", "#.."}));
  THoneyShablon_8 e(4, 3);
  e.SetLetterCell(1, 1, true);
  e.SetLetterCell(2, 1, true);
  e.TrimToUsedRect();
  EXPECT_EQ(Picture(e), (std::vector<std::string>{"##"}));
}

TEST_F(Honey, StyleSectionRoundTrip) {
  const auto dir = std::filesystem::temp_directory_path() / "tv_honey_style";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "honey.st2").string();
  std::filesystem::remove(file);
  THoneyShablon a(3, 3);
  a.HoneyStrelka = THoneyStrelkaGraphics{false, 12, ColorFromCmyk(1, 2, 3, 4), 40};
  ASSERT_TRUE(a.WriteStyle(file));
  IniFile ini(file);
  EXPECT_EQ(ini.ReadSection("HONEY"), (std::vector<std::string>{"SHOW", "WIDTH", "LEN", "COLOR", "COLOR_T"}));
  THoneyShablon_8 b(3, 3);
  ASSERT_TRUE(b.ReadStyle(file));
  EXPECT_FALSE(b.HoneyStrelka.Show);
  EXPECT_EQ(b.HoneyStrelka.Width, 12);
  EXPECT_EQ(b.HoneyStrelka.Len, 40);
  EXPECT_EQ(b.HoneyStrelka.Color, ColorFromCmyk(1, 2, 3, 4));
  // Values that are not numbers give the section's fallbacks; absent keys leave the field.
  ini.WriteString("HONEY", "WIDTH", "wide");
  ini.WriteString("HONEY", "LEN", "long");
  ini.DeleteKey("HONEY", "SHOW");
  ASSERT_TRUE(ini.UpdateFile());
  ASSERT_TRUE(b.ReadStyle(file));
  EXPECT_EQ(b.HoneyStrelka.Width, 100);
  EXPECT_EQ(b.HoneyStrelka.Len, 25);
  EXPECT_FALSE(b.HoneyStrelka.Show);
  EXPECT_FALSE(b.ReadStyle((dir / "missing.st2").string()));
  std::filesystem::remove_all(dir);
}

// ---- drawing ----

TEST_F(Honey, GoldenCanvasDrawings) {
  auto h = Ring3<THoneyShablon>(2);
  const Lines l9 = kind_test::PlayedLines(*h);
  const std::string cell = " pen=000000/7/Solid/Copy brush=FFFFFF/Solid";
  // Cell (0, 0) from its corner (3, 53) with side 100; (0, 1) half a cell to the right, 1.5 rows down.
  EXPECT_EQ(std::count(l9.begin(), l9.end(), "Polygon[(3,53),(90,3),(176,53),(176,153),(90,203),(3,153)]" + cell), 1);
  EXPECT_EQ(std::count(l9.begin(), l9.end(), "Polygon[(89,203),(176,153),(262,203),(262,303),(176,353),(89,303)]" + cell), 1);
  const auto polygons = std::count_if(l9.begin(), l9.end(), [](const std::string& s) { return s.rfind("Polygon", 0) == 0; });
  EXPECT_EQ(polygons, 8);
  // The arrow of (1, 1) to the north-east: from the middle of that side, outward, 30 % of the side.
  ASSERT_GE(l9.size(), 2u);
  EXPECT_EQ(l9[l9.size() - 2], "MoveTo(392,178)");
  EXPECT_EQ(l9.back(), "LineTo(407,152) pen=000000/7/Solid/Copy");
  EXPECT_EQ(h->GetDrawWidth(), 7 + 606);  // three columns and the half cell of the odd rows
  EXPECT_EQ(h->GetDrawHeight(), 7 + 500);

  auto e = Ring3<THoneyShablon_8>(6);
  e->HoneyStrelka.Color = ColorFromTColor(clRed);
  const Lines l10 = kind_test::PlayedLines(*e);
  ASSERT_GE(l10.size(), 2u);
  EXPECT_EQ(l10[l10.size() - 2], "MoveTo(203,153)");
  EXPECT_EQ(l10.back(), "LineTo(233,153) pen=0000FF/7/Solid/Copy");
  EXPECT_EQ(std::count(l10.begin(), l10.end(), "RoundRect(3,3,103,103,0,0)" + cell), 1);

  // Every arrow of kind 10 on the canvas and in list units.
  THoneyShablon_8 k(1, 1);
  for (auto [d, to] : std::vector<std::pair<int, TPoint>>{{1, {-21, 121}}, {2, {50, 130}}, {3, {121, 121}},
                                                           {4, {-30, 50}},  {6, {130, 50}},  {7, {-21, -21}},
                                                           {8, {50, -30}},  {9, {121, -21}}}) {
    RecordingCanvas c;
    k.DrawHoneyStrelki(c, 0, 0, 100, d);
    ASSERT_EQ(c.Lines().size(), 2u) << d;
    EXPECT_EQ(c.Lines()[1], "LineTo(" + std::to_string(to.x) + "," + std::to_string(to.y) + ") pen=000000/7/Solid/Copy") << d;
  }
  RecordingCanvas none;
  k.DrawHoneyStrelki(none, 0, 0, 100, 5);
  h->DrawHoneyStrelki(none, 0, 0, 100, 6);
  EXPECT_TRUE(none.Lines().empty());
}

TEST_F(Honey, TwinPlayersAgreeAndDefineTheArrowStyle) {
  for (int kind : {9, 10}) {
    std::unique_ptr<TBaseHoneyShablon> s;
    if (kind == 9) {
      s = Ring3<THoneyShablon>(2);
    } else {
      s = Ring3<THoneyShablon_8>(6);
    }
    s->WideAbris.Show = true;
    s->HoneyStrelka.Width = 9;
    RecordingCorelServer server;
    const Lines script = kind_test::ExpectTwinsAgree(*s, server);
    ASSERT_TRUE(server.HasStyle("HONEY_STRELKS")) << kind;
    EXPECT_EQ(server.Style("HONEY_STRELKS")->outlineWidth, 9000);
    EXPECT_EQ(std::count(script.begin(), script.end(), ".ApplyStyle \"HONEY_STRELKS\""), 1) << kind;
    int curves = 0, wide = 0;
    for (const auto* o : server.Objects()) {
      curves += o->type == "curve" && o->closed;
      wide += o->look.style == "WIDE_ABRIS";
    }
    if (kind == 9) {
      EXPECT_EQ(curves, 16);  // eight letter hexagons, twice: wide and plain
      EXPECT_EQ(wide, 8);
    }
  }
  // The hexagon and the arrow in list units (y up).
  THoneyShablon h(1, 1);
  Lines lines;
  h.CscDrawCell(lines, 0, 0, 0, false);
  h.CscDrawHoneyStrelki(lines, 0, 0, 0);
  h.CscDrawHoneyStrelki(lines, 0, 0, 6);
  EXPECT_EQ(lines, (Lines{".BeginDrawCurve 0, 0", ".DrawCurveLineTo 86603, 50000", ".DrawCurveLineTo 173205, 0",
                          ".DrawCurveLineTo 173205, -100000", ".DrawCurveLineTo 86603, -150000",
                          ".DrawCurveLineTo 0, -100000", ".DrawCurveClosePath", ".EndDrawCurve",
                          ".ApplyStyle \"CHAR_POLE\"", ".BeginDrawCurve 0, -50000", ".DrawCurveLineTo -30000, -50000",
                          ".EndDrawCurve", ".ApplyStyle \"HONEY_STRELKS\""}));
}

TEST_F(Honey, EmfReadBackAndViewPictures) {
  auto h = MakeGrid({"#####", "##.##", "#####", "##.##", "#####"}, 9);
  auto& hh = dynamic_cast<THoneyShablon&>(*h);
  hh.SetStrelkaSym(2, 1, 4);
  hh.SetStrelkaSym(2, 3, 1);
  hh.WideAbris.Show = true;
  const QByteArray svg = kind_test::DrawnEmfAsSvg(hh, "honey6");
  if (!svg.startsWith("skipped")) {
    EXPECT_GE(svg.count("<path"), 23) << svg.left(400).toStdString();
  }

  auto e = MakeGrid({"#####", "#.###", "#####", "###.#", "#####"}, 10);
  auto& ee = dynamic_cast<THoneyShablon_8&>(*e);
  ee.SetStrelkaSym(1, 1, 9);
  ee.SetStrelkaSym(3, 3, 2);
  const QByteArray svg8 = kind_test::DrawnEmfAsSvg(ee, "honey8");
  EXPECT_FALSE(svg8.isEmpty());

  hh.Renumber();
  ee.Renumber();
  TFastDrawParameters p;
  p.Detailed = true;
  p.Zoom = 40;
  p.Selected = true;
  p.SelLeft = p.SelRight = 0;
  p.SelTop = 0, p.SelBottom = 4;
  const QImage v9 = kind_test::SavedFastView(hh, p, 420, 340, "honey6_view");
  // Inside the letter hexagon (1, 0) white; inside the clue cell (2, 1) the button face.
  EXPECT_EQ(v9.pixelColor(RoundHalfEven(1.5 * 40 * 1.7320508), 40), QColor(Qt::white));
  EXPECT_EQ(v9.pixelColor(RoundHalfEven(3 * 40 * 1.7320508), 100), QColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(v9.pixelColor(30, 40), QColor(Qt::blue));  // the selected column
  p.Zoom = 48;
  const QImage v8 = kind_test::SavedFastView(ee, p, 300, 300, "honey8_view");
  EXPECT_EQ(v8.pixelColor(48 * 2 + 24, 24), QColor(Qt::white));
  EXPECT_EQ(v8.pixelColor(48 + 30, 48 + 30), QColor(0xF0, 0xF0, 0xF0));
}

}  // namespace

namespace {

// The fragment of kind 10: the cells of the path's blocks, and the arrows of the neighbours that point
// into them, at the neighbour's place in the layout.
TEST_F(Honey, FragmentArrowsOfTheEightNeighbourKind) {
  auto s = Ring3<THoneyShablon_8>(6);
  s->FragmentWidth = 1;
  s->FragmentHeight = 1;
  TCoord path(3, 3);
  path.AddCell(2, 1);  // the clue cell's arrow points at it from the west
  path.AddCell(0, 0);  // nothing points at it
  TComExport list;
  s->MakeFragmentExportList(list, path);
  std::vector<std::string> arrows;
  for (const std::string& l : DescribeList(list))
    if (l.rfind("HoneyArrow", 0) == 0) arrows.push_back(l);
  EXPECT_EQ(arrows, (std::vector<std::string>{"HoneyArrow -100000,0 6,0 p=100"}));
  s->HoneyStrelka.Show = false;
  TComExport none;
  s->MakeFragmentExportList(none, path);
  for (int i = 0; i < none.Count(); ++i) EXPECT_NE(none.GetKind(i), ceHoneyArrow);
  // Kind 9 has no fragment drawing.
  auto h = Ring3<THoneyShablon>(2);
  TComExport empty;
  empty.AddProgressText("x");
  h->MakeFragmentExportList(empty, path);
  EXPECT_EQ(empty.Count(), 0);
}

}  // namespace

namespace {

// The drawing starts at the used part, and the key word's cells are drawn where its letters went.
TEST_F(Honey, ExportDrawsTheKeyWordOnItsCells) {
  auto s = MakeGrid({".....", "..##.", "..#..", "....."}, 9);
  auto& h = dynamic_cast<THoneyShablon&>(*s);
  h.KeyWordKletka.NoPaint = false;
  h.ShowKeyWordTable = false;
  h.KeyWord = Bytes({3, 1, 2, 2});  // key-word letters 1 and 2
  TComExport list;
  h.MakeExportList(list);
  EXPECT_EQ(h.KeyWord, Bytes({3, 1, 2, 2}));
  // Row 1 became row 0 one column right of the plain shift: (3, 1) went to (2, 0), (2, 2) to (0, 1).
  std::vector<std::string> keys;
  for (int i = 0; i < list.Count(); ++i)
    if (list.GetKind(i) == ceKeyDigit) {
      const TPoint want = list.GetX2(i) == 2 ? h.CellToCdrPoint(2, 0) : h.CellToCdrPoint(0, 1);
      EXPECT_EQ((TPoint{list.GetX1(i), list.GetY1(i)}), want) << list.GetX2(i);
      keys.push_back(std::to_string(list.GetX2(i)) + "," + std::to_string(list.GetY2(i)));
    }
  EXPECT_EQ(keys, (std::vector<std::string>{"0,1", "2,0"}));
}

}  // namespace
