// The circular template: radii, the letter pattern, spiral words, numbers, region text, contours, the
// hit test, the players and the style section.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DrawingTestUtil.h"
#include "KindDrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "platform/IniFile.h"
#include "templates/CircleShablon.h"

namespace {

using kind_test::Lines;

class Circle : public MessagesTest {};

std::vector<std::pair<int, int>> NonLetters(const TShablon& s) {
  std::vector<std::pair<int, int>> out;
  for (int x = 0; x < s.Width(); ++x)
    for (int y = 0; y < s.Height(); ++y)
      if (!s.IsLetterCell(x, y)) out.emplace_back(x, y);
  return out;
}

TEST_F(Circle, RadiiAndDrawingSize) {
  TCircleShablon s(12, 4);
  EXPECT_EQ(s.RingRadius(-1), 1350);
  EXPECT_EQ(s.RingRadius(0), 1215);
  EXPECT_EQ(s.RingRadius(1), 1094);  // 1093.5, halves to even
  EXPECT_EQ(s.GetDrawWidth(), 2707);
  EXPECT_EQ(s.GetDrawHeight(), 2707);
  EXPECT_EQ(s.GetCentre(), (TPoint{1353, 1353}));
  // Sector 0 of ring 0 points straight up: its outer corner lies on the outer circle.
  const auto poly = s.GetCellPolygon(0, 0, 1);
  EXPECT_EQ(poly[1], (TPoint{1353, 3}));
  EXPECT_EQ(poly[3], (TPoint{1353, 1353 - 1094}));
  EXPECT_EQ(poly[4], (TPoint{1353, 1353 - 1215}));
  EXPECT_EQ(poly[0], (TPoint{1039, 179}));
  EXPECT_EQ(poly[2], (TPoint{1667, 179}));
}

TEST_F(Circle, PatternsNumbersAndWords) {
  struct Case {
    bool combine;
    std::vector<std::pair<int, int>> holes;
    std::vector<int> numbers;  // by sector of ring 0, 0 for none
  } cases[] = {
      {false, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {true, {}, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}},
  };
  for (int x = 1; x < 12; x += 2) {
    cases[0].holes.insert(cases[0].holes.end(), {{x, 1}, {x, 3}});
    cases[1].holes.insert(cases[1].holes.end(), {{x, 0}, {x, 2}});
  }
  for (const Case& c : cases) {
    TCircleShablon s(13, 4);
    s.CombineBegin = c.combine;
    s.ResetCells();
    EXPECT_EQ(s.Width(), 12);
    EXPECT_EQ(NonLetters(s), c.holes) << c.combine;
    s.Renumber();
    for (int x = 0; x < 12; ++x) EXPECT_EQ(s.GetCellNumber(x, 0), c.numbers[static_cast<size_t>(x)]) << x;
    // Every letter cell lies on a word and no hole does.
    TShablonWords words;
    for (int x = 0; x < 12; ++x)
      for (int y = 0; y < 4; ++y) {
        bool onWord = false;
        for (int sx = 0; sx < 12; ++sx) {
          s.GetWordsAt(sx, 0, words);
          for (const std::string& e : words) {
            std::vector<TCellPos> cells;
            AppendPathCells(WordEntryX(e), WordEntryY(e), WordEntryStepsView(e), 12, 4, cells);
            onWord = onWord || std::find(cells.begin(), cells.end(), TCellPos{uint8_t(x), uint8_t(y)}) != cells.end();
          }
        }
        EXPECT_EQ(onWord, s.IsLetterCell(x, y)) << x << "," << y << " combine " << c.combine;
      }
  }
  TCircleShablon s(12, 4);
  s.ResetCells();
  TShablonWords words;
  s.GetWordsAt(2, 1, words);
  EXPECT_EQ(words.Items(), (std::vector<std::string>{MakeWordEntry(2, 0, 4, "222"), MakeWordEntry(1, 0, 4, "333")}));
  s.GetWordsAt(2, 2, words);
  EXPECT_EQ(words.Items(), (std::vector<std::string>{MakeWordEntry(2, 0, 4, "222")}));
}

TEST_F(Circle, MoreRingsThanSectorsStartInsideTheGrid) {
  for (auto [w, h] : {std::pair{4, 5}, {4, 6}, {2, 9}}) {
    for (bool combine : {false, true}) {
      TCircleShablon s(w, h);
      s.CombineBegin = combine;
      s.ResetCells();
      TShablonWords words;
      for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
          s.GetWordsAt(x, y, words);
          for (const std::string& e : words) {
            EXPECT_GE(WordEntryX(e), 0);
            EXPECT_LT(WordEntryX(e), w) << w << "x" << h << " at " << x << "," << y;
            EXPECT_EQ(WordEntryLength(e), h);
          }
        }
    }
  }
  // 6 rings on 4 sectors: the second word through (0, 5) starts at sector 3, and does reach it.
  TCircleShablon s(4, 6);
  TShablonWords words;
  s.GetWordsAt(0, 5, words);
  ASSERT_EQ(words.Count(), 2);
  EXPECT_EQ(WordEntryX(words[1]), 3);
  std::vector<TCellPos> cells;
  AppendPathCells(3, 0, WordEntryStepsView(words[1]), 4, 6, cells);
  EXPECT_EQ(cells.back(), (TCellPos{0, 5}));
}

TEST_F(Circle, RegionTextAndRefusals) {
  TCircleShablon s(4, 2);
  s.CombineBegin = 1;
  s.ResetCells();
  const std::string text = s.SerializeRegion(0, 0, 3, 1);
  ASSERT_EQ(text.size(), 15u);
  EXPECT_EQ(text.substr(0, 7), Bytes({';', '4', '2', 1, 0, 0, 0}));
  TCircleShablon t(6, 6);
  ASSERT_TRUE(t.ParseRegion(text, 1, 1));
  EXPECT_EQ(t.CombineBegin, 1);
  EXPECT_EQ(t.SerializeRegion(1, 1, 4, 2), text);
  TCircleShablon u(4, 2);
  u.CombineBegin = 1;
  for (const auto& [bad, message] : std::vector<std::pair<std::string, const char*>>{
           {";42\0\0\0", "Неверный формат шаблона!"},
           {'B' + text.substr(1), "Несовместимый тип шаблона!"},
           {text.substr(0, 14), "Неверный формат шаблона!"}}) {
    DefaultMessages()->Clear();
    EXPECT_FALSE(u.ParseRegion(bad, 0, 0));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{message}));
    EXPECT_EQ(u.CombineBegin, 1);
  }
}

TEST_F(Circle, ContoursNameOnlyRowsOfTheGrid) {
  for (int h : {1, 2, 3, 4}) {
    for (bool combine : {false, true}) {
      TCircleShablon s(6, h);
      s.CombineBegin = combine;
      s.ResetCells();
      std::vector<std::string> contours;
      s.TraceContour(false, contours);
      ASSERT_GE(contours.size(), 1u);
      for (const std::string& c : contours) {
        ASSERT_EQ(c.size() % 3, 0u);
        for (size_t i = 0; i < c.size(); i += 3) {
          EXPECT_LT(static_cast<unsigned char>(c[i + 1]), h) << h << " combine " << combine;
          EXPECT_TRUE(c[i + 2] >= 1 && c[i + 2] <= 4);
        }
      }
    }
  }
  // Four rings without combined start: the outer and inner zigzags, and a contour round each hole
  // of rings 1 and 2.
  TCircleShablon s(12, 4);
  s.ResetCells();
  std::vector<std::string> contours;
  s.TraceContour(false, contours);
  ASSERT_EQ(contours.size(), 2u + 6);
  EXPECT_EQ(contours[0].substr(0, 6), Bytes({0, 1, 2, 0, 0, 2}));
  EXPECT_EQ(contours[1].substr(0, 9), Bytes({0, 3, 4, 0, 2, 4, 0, 1, 4}));
  EXPECT_EQ(contours[2], Bytes({1, 1, 1, 1, 1, 2, 1, 1, 3, 1, 1, 4}));
  s.TraceContour(true, contours);
  EXPECT_EQ(contours.size(), 2u);
}

TEST_F(Circle, HitTestAndView) {
  TCircleShablon s(12, 4);
  s.ResetCells();
  s.Renumber();
  TFastDrawParameters p;
  p.Zoom = 30;  // a factor of 30 * 15 / 1500 = 0.3
  for (auto [x, y] : {std::pair{0, 0}, {3, 1}, {7, 3}, {11, 2}}) {
    const TPoint c = s.GetCellPolygon(x, y, 0.3)[4];
    int cx = -5, cy = -5;
    s.PointToCell(c.x, c.y, p, cx, cy);
    EXPECT_EQ(std::pair(cx, cy), std::pair(x, y));
  }
  int cx = 0, cy = 0;
  s.PointToCell(406, 406, p, cx, cy);  // the centre of the disc: inside no ring
  EXPECT_EQ(std::pair(cx, cy), std::pair(-1, -1));
  s.PointToCell(2, 2, p, cx, cy);
  EXPECT_EQ(std::pair(cx, cy), std::pair(-1, -1));
  int cols = 0, rows = 0;
  s.GetVisibleCells(406, 812, p, cols, rows);
  EXPECT_EQ(std::pair(cols, rows), std::pair(6, 4));  // half the disc wide, the whole of it high

  p.Detailed = true;
  p.Selected = true;
  p.SelLeft = 0, p.SelRight = 0, p.SelTop = 0, p.SelBottom = 3;
  const QImage v = kind_test::SavedFastView(s, p, 820, 820, "circle_view");
  const TPoint inLetter = s.GetCellPolygon(2, 1, 0.3)[4];
  const TPoint inHole = s.GetCellPolygon(1, 1, 0.3)[4];
  const TPoint inSelection = s.GetCellPolygon(0, 2, 0.3)[4];
  EXPECT_EQ(v.pixelColor(inLetter.x, inLetter.y), QColor(Qt::white));
  EXPECT_EQ(v.pixelColor(inHole.x, inHole.y), QColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(v.pixelColor(inSelection.x, inSelection.y), QColor(Qt::blue));
}

TEST_F(Circle, StyleSection) {
  const auto dir = std::filesystem::temp_directory_path() / "tv_circle_style";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "c.st2").string();
  std::filesystem::remove(file);
  TCircleShablon a(4, 4);
  a.BaseRadius = 2000;
  a.SpeedOfChangeRadius = 20;
  a.NotUseCurve = 0;
  a.AutoDecreaseChars = 0;
  ASSERT_TRUE(a.WriteStyle(file));
  TCircleShablon b(4, 4);
  ASSERT_TRUE(b.ReadStyle(file));
  EXPECT_EQ(b.BaseRadius, 2000);
  EXPECT_EQ(b.SpeedOfChangeRadius, 20);
  EXPECT_EQ(b.NotUseCurve, 0);
  EXPECT_EQ(b.AutoDecreaseChars, 0);
  {
    IniFile ini(file);
    ini.WriteInteger("CIRCLE", "BASE_RADIUS", 0);
    ini.WriteInteger("CIRCLE", "SPEED_OF_CHANGE_RADIUS", 150);
    ASSERT_TRUE(ini.UpdateFile());
  }
  ASSERT_TRUE(b.ReadStyle(file));
  EXPECT_EQ(b.BaseRadius, 1);
  EXPECT_EQ(b.SpeedOfChangeRadius, 99);
  EXPECT_GT(b.RingRadius(-1), -1);
  TFastDrawParameters p;
  int cols = 0, rows = 0;
  b.GetVisibleCells(100, 100, p, cols, rows);  // no division by zero
  std::filesystem::remove_all(dir);
}

TEST_F(Circle, GoldenCanvasTwinsAndEmf) {
  TCircleShablon s(12, 4);
  s.ResetCells();
  s.WideAbris.Show = true;
  s.NotCharKletka.NoPaint = false;
  const Lines l = kind_test::PlayedLines(s);
  // Margin 20 (the wide outline): centre 1360, outer radius 1350.
  const std::string cell = " pen=000000/7/Solid/Copy brush=FFFFFF/Solid";
  const auto poly = s.GetCellPolygon(0, 0, 1);
  EXPECT_EQ(poly[1], (TPoint{1360, 10}));
  const std::string first = "Polygon[(" + std::to_string(poly[0].x) + "," + std::to_string(poly[0].y) + "),(1360,10),(" +
                            std::to_string(poly[2].x) + "," + std::to_string(poly[2].y) + "),(" +
                            std::to_string(poly[3].x) + "," + std::to_string(poly[3].y) + ")]" + cell;
  EXPECT_EQ(std::count(l.begin(), l.end(), first), 1);
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& c) { return c.rfind("Polygon", 0) == 0; }), 36 + 6);  // the holes of ring 3 lie outside
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& c) { return c.rfind("TextOut", 0) == 0; }), 12);
  // The outer zigzag starts at the outer corner of (0, 1).
  EXPECT_EQ(l[0], "MoveTo(" + std::to_string(s.GetCellPolygon(0, 1, 1)[1].x) + "," +
                      std::to_string(s.GetCellPolygon(0, 1, 1)[1].y) + ")");

  RecordingCorelServer server;
  const Lines script = kind_test::ExpectTwinsAgree(s, server);
  int closed = 0, texts = 0;
  for (const auto* o : server.Objects()) {
    closed += o->type == "curve" && o->closed;
    texts += o->type == "text";
  }
  EXPECT_EQ(closed, 42 + 2);  // the cells drawn and the two zigzags (the outline only)
  EXPECT_EQ(texts, 12);
  // Sector 0's number: centred between the outer circle and ring 0's centre line, above the centre.
  EXPECT_NE(std::find(script.begin(), script.end(), ".SetPosition 1360000-XW&/2, -78000+YH&/2"), script.end());

  const QByteArray svg = kind_test::DrawnEmfAsSvg(s, "circle");
  EXPECT_FALSE(svg.isEmpty());
}

}  // namespace
