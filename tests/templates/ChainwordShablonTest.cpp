// The chainword: chain steps, derived letters, walls and numbers, the chain words and the layouts.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>

#include "DrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "platform/Fonts.h"
#include "platform/Metafile.h"
#include "platform/RecordingCanvas.h"
#include "platform/RecordingCorelServer.h"
#include "templates/ChainwordShablon.h"
#include "templates/ComExport.h"
#include "templates/FastDraw.h"

namespace {

using Chainword = MessagesTest;

std::unique_ptr<TChainwordShablon> Chain(int w, int h) { return std::make_unique<TChainwordShablon>(w, h); }

// The cells of the chain from the start, following the steps (at most w x h cells).
std::vector<std::pair<int, int>> ChainOrder(const TChainwordShablon& s) {
  std::vector<std::pair<int, int>> out;
  int x = s.StartX, y = s.StartY;
  for (int n = 0; n < s.Width() * s.Height() && s.InGrid(x, y) && s.IsChainCell(x, y); ++n) {
    out.emplace_back(x, y);
    const int step = s.GetChainStep(x, y);
    x += step == kChainRight ? 1 : step == kChainLeft ? -1 : 0;
    y += step == kChainDown ? 1 : step == kChainUp ? -1 : 0;
  }
  return out;
}

// Per row: the steps ("." for none).
std::vector<std::string> Steps(const TShablon& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string r;
    for (int x = 0; x < s.Width(); ++x) r += s.IsChainCell(x, y) ? static_cast<char>('0' + s.GetChainStep(x, y)) : '.';
    rows.push_back(r);
  }
  return rows;
}

std::vector<std::vector<int>> Walls(const TShablon& s) {
  std::vector<std::vector<int>> rows(static_cast<size_t>(s.Height()));
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) rows[static_cast<size_t>(y)].push_back(s.GetWalls(x, y));
  return rows;
}

std::vector<std::string> Words(const TShablon& s, int x, int y) {
  TShablonWords list;
  s.GetWordsAt(x, y, list);
  return list.Items();
}

// A 4 x 3 snake of 12 cells with word starts at its 5th (3, 1) and 9th (0, 2) cells.
std::unique_ptr<TChainwordShablon> TwelveCellChain(int overlap) {
  auto s = Chain(4, 3);
  s->AutoLayout(0, 0, 0);
  s->SetMarkedCell(3, 1, true);
  s->SetMarkedCell(0, 2, true);
  s->Overlap = static_cast<uint8_t>(overlap);
  s->Renumber();
  return s;
}

TEST_F(Chainword, NewChainIsOneClosedCellWithoutNumber) {
  auto s = Chain(4, 3);
  EXPECT_EQ(Steps(*s), (std::vector<std::string>{"4...", "....", "...."}));
  EXPECT_EQ(s->GetWordMode(), 2);
  s->Renumber();
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"#...", "....", "...."}));
  EXPECT_EQ(s->GetWalls(0, 0), 15);
  EXPECT_FALSE(s->IsNumbered(0, 0));
  EXPECT_TRUE(Words(*s, 0, 0).empty());
}

TEST_F(Chainword, SnakeByRowsAndItsWalls) {
  auto s = Chain(3, 2);
  s->AutoLayout(0, 0, 0);
  EXPECT_EQ(Steps(*s), (std::vector<std::string>{"442", "266"}));
  s->Renumber();
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"###", "###"}));
  EXPECT_EQ(Walls(*s), (std::vector<std::vector<int>>{{13, 5, 6}, {13, 5, 3}}));
  EXPECT_EQ(s->GetCellNumber(0, 0), 1);
  // The other corners and the snake by columns.
  struct Case {
    int corner, direction;
    std::vector<std::string> steps;
  } cases[] = {
      {1, 0, {"266", "442"}},
      {3, 0, {"448", "866"}},
      {0, 1, {"242", "484"}},
      {3, 1, {"626", "868"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner * 10 + c.direction);
    auto t = Chain(3, 2);
    t->AutoLayout(0, c.corner, c.direction);
    EXPECT_EQ(Steps(*t), c.steps);
    t->Renumber();
    EXPECT_EQ(Picture(*t), (std::vector<std::string>{"###", "###"}));
  }
}

TEST_F(Chainword, SpiralOrder) {
  auto s = Chain(3, 3);
  s->AutoLayout(1, 0, 2);
  EXPECT_EQ(ChainOrder(*s), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}}));
  s->Renumber();
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"###", "###", "###"}));
  EXPECT_EQ(s->GetWalls(1, 1), 4 | 2 | 1);  // the centre: entered from the left, closed at its end
  auto ccw = Chain(3, 3);
  ccw->AutoLayout(1, 3, 0);
  EXPECT_EQ(ChainOrder(*ccw), (std::vector<std::pair<int, int>>{{2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}}));
}

TEST_F(Chainword, LayoutsIgnoreSymmetricEditing) {
  auto s = Chain(4, 3);
  s->SymmetryX = TSymmetryAxis{true, 1, true};
  s->SymmetryY = TSymmetryAxis{true, 1, false};
  s->AutoLayout(0, 0, 0);
  EXPECT_EQ(Steps(*s), (std::vector<std::string>{"4442", "2666", "4442"}));
  s->AutoLayout(1, 0, 2);
  EXPECT_EQ(ChainOrder(*s).size(), 12u);
}

TEST_F(Chainword, WordsThroughACell) {
  auto one = TwelveCellChain(1);
  EXPECT_EQ(one->GetCellNumber(3, 1), 2);
  EXPECT_EQ(one->GetCellNumber(0, 2), 3);
  EXPECT_EQ(one->GetChainSteps(0, 0), "6662");
  EXPECT_EQ(one->GetChainSteps(3, 1), "4442");
  EXPECT_EQ(one->GetChainSteps(0, 2), "666");
  EXPECT_EQ(one->GetChainSteps(1, 0), "");  // not a word start
  EXPECT_EQ(Words(*one, 3, 1), (std::vector<std::string>{MakeWordEntry(3, 1, 5, "4442"), MakeWordEntry(0, 0, 5, "6662")}));
  EXPECT_EQ(Words(*one, 2, 1), (std::vector<std::string>{MakeWordEntry(3, 1, 5, "4442")}));
  EXPECT_EQ(Words(*one, 3, 2), (std::vector<std::string>{MakeWordEntry(0, 2, 4, "666")}));

  auto two = TwelveCellChain(2);
  EXPECT_EQ(Words(*two, 2, 1), (std::vector<std::string>{MakeWordEntry(3, 1, 6, "44426"), MakeWordEntry(0, 0, 6, "66624")}));
  EXPECT_EQ(Words(*two, 1, 1), (std::vector<std::string>{MakeWordEntry(3, 1, 6, "44426")}));
  // Statistics and the check see three words.
  EXPECT_NE(Cp1251ToUtf8(two->GetStatistics()).find("Общее число слов в кроссворде - 3\r\n"), std::string::npos);
}

TEST_F(Chainword, AChainRunningIntoItselfStops) {
  auto s = Chain(2, 2);
  s->SetChainStep(0, 0, kChainRight);
  s->SetChainStep(1, 0, kChainDown);
  s->SetChainStep(1, 1, kChainLeft);
  s->SetChainStep(0, 1, kChainUp);  // back into the start
  s->SetMarkedCell(1, 1, true);
  s->Renumber();
  EXPECT_EQ(Walls(*s), (std::vector<std::vector<int>>{{13, 6}, {13, 3}}));
  EXPECT_EQ(s->GetChainSteps(0, 0), "62");
  EXPECT_EQ(s->GetChainSteps(1, 1), "4");
  EXPECT_FALSE(s->IsNumbered(0, 1));
  // Stale walls (cells changed without renumbering) neither loop nor leave the grid.
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) s->SetWalls(x, y, 0);
  s->SetNumbered(1, 1, false);
  EXPECT_EQ(s->GetChainSteps(0, 0), "624");  // round the ring once, at most its four cells
  EXPECT_TRUE(Words(*s, 1, 0).empty());     // the cell above lies outside the grid
  s->SetChainStep(1, 0, kChainRight);       // now leads off the grid
  EXPECT_EQ(s->GetChainSteps(0, 0), "6");
  // Two cells each telling the other as its previous cell.
  auto t = Chain(2, 1);
  t->SetChainStepRaw(0, 0, kChainLeft);
  t->SetChainStepRaw(1, 0, kChainRight);
  for (int x : {0, 1}) t->SetLetterCell(x, 0, true);
  EXPECT_TRUE(Words(*t, 0, 0).empty());
}

TEST_F(Chainword, LongWordsStopAtTheEntryBoundAndAreMarked) {
  auto s = Chain(15, 15);
  s->AutoLayout(0, 0, 0);
  s->Renumber();
  const std::string steps = s->GetChainSteps(0, 0);
  EXPECT_EQ(steps.size(), 206u);
  const auto words = Words(*s, 5, 5);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(WordEntryLength(words[0]), 207);
  s->MaxWordLength = 255;
  s->CheckGrid();
  EXPECT_TRUE(s->GetCheckMarks(0, 0) & kCheckTooLong);
  EXPECT_TRUE(s->GetCheckMarks(10, 13) & kCheckTooLong);
}

TEST_F(Chainword, MirroredSteps) {
  struct Case {
    const char* name;
    bool byColumns, byRows;
    std::vector<std::string> steps;
  } cases[] = {
      {"columns", true, false, {"4...6", ".....", "....."}},
      {"rows", false, true, {"4....", ".....", "4...."}},
      {"both", true, true, {"4...6", ".....", "4...6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = Chain(5, 3);
    s->SetChainStepRaw(0, 0, 0);
    s->SymmetryX = TSymmetryAxis{c.byColumns, 2, false};
    s->SymmetryY = TSymmetryAxis{c.byRows, 1, false};
    s->SetChainStep(0, 0, kChainRight);
    EXPECT_EQ(Steps(*s), c.steps);
  }
  auto s = Chain(3, 3);
  s->SymmetryY = TSymmetryAxis{true, 1, false};
  s->SetChainStep(1, 0, kChainDown);
  EXPECT_EQ(s->GetChainStep(1, 2), kChainUp);
}

TEST_F(Chainword, RegionText) {
  auto s = Chain(3, 2);
  s->AutoLayout(0, 0, 0);
  s->SetMarkedCell(2, 1, true);
  s->Overlap = 2;
  const std::string text = s->SerializeRegion(1, 0, 2, 1);
  EXPECT_EQ(text, Bytes({'3', '2', '2', '0', '0', '2', 5, 4, 1, 5, 6, 1, 5, 2, 1, 5, 6, 6}));
  // Pasted with its right half outside the grid: the left column's cells come from their own codes.
  auto t = Chain(3, 2);
  ASSERT_TRUE(t->ParseRegion(text, 2, 0));
  EXPECT_EQ(Steps(*t), (std::vector<std::string>{"4.4", "..6"}));
  EXPECT_EQ(t->Overlap, 2);
  EXPECT_FALSE(t->IsMarkedCell(2, 1));
  EXPECT_EQ(t->SerializeRegion(2, 0, 2, 1), Bytes({'3', '1', '2', '0', '0', '2', 5, 4, 1, 5, 6, 1}));
  // Read back at its place it gives the same text.
  auto u = Chain(3, 2);
  ASSERT_TRUE(u->ParseRegion(text, 1, 0));
  EXPECT_EQ(u->SerializeRegion(1, 0, 2, 1), text);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(Chainword, RefusedRegionTexts) {
  const std::string bad = "Неверный формат шаблона!", wrong = "Несовместимый тип шаблона!";
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"five bytes", "31100", bad},
      {"another kind", Bytes({'0', '1', '1', '0', '0', '1', 1, 1}), wrong},
      {"unknown cell code", Bytes({'3', '1', '1', '0', '0', '1', 3, 1}), bad},
      {"ends inside a cell", Bytes({'3', '1', '1', '0', '0', '1', 5}), bad},
      {"no start byte", Bytes({'3', '1', '1', '0', '0', '1', 5, 4}), bad},
      {"second cell missing", Bytes({'3', '1', '2', '0', '0', '1', 5, 4, 1}), bad},
      {"width 0", Bytes({'3', '0', '1', '0', '0', '1', 1, 1}), bad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefaultMessages()->Clear();
    auto s = Chain(2, 2);
    s->AutoLayout(0, 0, 0);
    const std::string before = s->SerializeRegion(0, 0, 1, 1);
    EXPECT_FALSE(s->ParseRegion(c.text, 0, 0));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(s->SerializeRegion(0, 0, 1, 1), before);
  }
}

TEST_F(Chainword, ShiftMovesTheStartAndLoadingRenumbers) {
  auto s = Chain(4, 3);
  s->AutoLayout(0, 0, 0);
  s->ShiftBlock(0, 0, 3, 2, 0, 1);
  EXPECT_EQ(s->StartX, 0);
  EXPECT_EQ(s->StartY, 1);
  EXPECT_EQ(s->GetCellNumber(0, 1), 1);
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"....", "####", "####"}));

  const auto file = std::filesystem::temp_directory_path() / ("tv_chain_" + std::to_string(::getpid()) + ".fsh");
  s->FileName = file.string();
  ASSERT_TRUE(s->SaveToFile());
  auto t = Chain(4, 3);
  t->FileName = file.string();
  ASSERT_TRUE(t->LoadFromFile());
  EXPECT_EQ(Picture(*t), Picture(*s));
  EXPECT_EQ(Walls(*t), Walls(*s));
  std::filesystem::remove(file);
}

TEST_F(Chainword, WalledGeometry) {
  auto s = Chain(3, 2);
  s->AutoLayout(0, 0, 0);
  s->Renumber();
  // Wall thickness 14: the grid starts 7 in, the list points 14 in, the size grows by 2 x 14 - 7.
  EXPECT_EQ(s->CellToPoint(1, 1), (TPoint{107, 107}));
  EXPECT_EQ(s->CellToPointEx(100000, -100000, false), (TPoint{114, 114}));
  EXPECT_EQ(s->CellToPointEx(100000, -100000, true), (TPoint{114, 114}));
  EXPECT_EQ(s->GetDrawWidth(), 300 + 7 + 21);
  EXPECT_EQ(s->GetDrawHeight(), 200 + 7 + 21);
  s->Scale = 2;
  EXPECT_EQ(s->CellToPoint(1, 1), (TPoint{214, 214}));
  EXPECT_EQ(s->CellToPointEx(200000, -200000, false), (TPoint{228, 228}));
  EXPECT_EQ(s->GetDrawWidth(), 328);  // the player scales the size
  // A wide outline at least as thick as the walls takes over.
  s->Scale = 1;
  s->WideAbris.Show = true;
  s->WideAbris.Width = 20;
  EXPECT_EQ(s->CellToPoint(1, 1), (TPoint{110, 110}));
  EXPECT_EQ(s->GetDrawWidth(), 320);
}

TEST_F(Chainword, DrawingListWallsThenNumbers) {
  auto s = Chain(2, 1);
  s->AutoLayout(0, 0, 0);
  TComExport list;
  s->MakeExportList(list);
  EXPECT_EQ(DescribeList(list), (std::vector<std::string>{"Progress", "Cell 0,0 0,0 p=0", "Cell 100000,0 0,0 p=0",
                                                          "Walls 0,0 13,0 p=0", "Number 0,0 1,0 p=0",
                                                          "Walls 100000,0 7,0 p=0"}));
}

TEST_F(Chainword, ThePlayersDrawTheWalls) {
  auto s = Chain(2, 1);
  s->AutoLayout(0, 0, 0);
  FakeFontMetrics fake;
  RecordingCanvas c;
  TComExport list;
  s->MakeExportList(list);
  s->PlayExportList(c, list);
  // Walls as black bars of the wall thickness at the cell edges, under the number.
  int bars = 0;
  for (const std::string& l : c.Lines()) bars += l.find("pen=none brush=000000/Solid") != std::string::npos;
  EXPECT_EQ(bars, 6) << c.Text();

  RecordingCorelServer server;
  ASSERT_TRUE(s->ExportToCorel(server));
  std::vector<std::string> script;
  s->ExportToCorelScript(script);
  int serverLines = 0, scriptLines = 0;
  for (const std::string& l : server.Log()) serverLines += l.find("STENKA_GRAPHICS") != std::string::npos;
  for (const std::string& l : script) scriptLines += l.find("STENKA_GRAPHICS") != std::string::npos;
  EXPECT_EQ(serverLines, 1 + 6);  // the style, then one bar a wall
  EXPECT_EQ(serverLines, scriptLines);
}

TEST_F(Chainword, FastViewShowsTheChain) {
  auto s = Chain(5, 4);
  s->AutoLayout(1, 0, 2);
  s->SetMarkedCell(4, 2, true);
  s->Renumber();
  TFastDrawParameters p;
  p.Detailed = true;
  QImage img(5 * 48, 4 * 48, QImage::Format_RGB32);
  s->FastDraw(p, img);
  std::filesystem::create_directories("test-output/windows");
  img.save("test-output/windows/chainword_fast_view.png");
  // Cell (1, 0) carries its arrow across the middle; (1, 1) its wall bar along the bottom.
  int arrow = 0, wall = 0;
  for (int x = 48 + 8; x < 96 - 8; ++x) {
    arrow += img.pixelColor(x, 24) != QColor(Qt::white);
    wall += img.pixelColor(x, 2 * 48 - 3) == QColor(Qt::black);
  }
  EXPECT_GT(arrow, 20);
  EXPECT_GT(wall, 20);
}

}  // namespace
