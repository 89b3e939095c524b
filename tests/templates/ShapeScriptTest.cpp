#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Codepage.h"
#include "templates/ShapeScript.h"
#include "templates/StyleRecords.h"

namespace {

using Pts = std::vector<TShapePoint>;

Pts Shape(const std::vector<std::string>& lines, int unit, int w, int h, std::string* errors = nullptr,
        int ox = 0, int oy = 0) {
  Pts pts;
  std::string err;
  ParseShapeScript(lines, unit, ox, oy, w, h, pts, err);
  if (errors) *errors = err;
  return pts;
}

std::string U(const std::string& cp) { return Cp1251ToUtf8(cp); }

TEST(ParseShapeScript, MapsUnitsCornersAndScale) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int unit, w, h, ox, oy;
    Pts want;
  } cases[] = {
      {"unit mode", {"BEGIN 0, 0", "LINE 1000, 0", "LINE 1000, 1000", "LINE 0, 1000"}, 100, 200, 100, 0, 0,
       {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      {"scale mode", {"SCALE 1", "BEGIN 0, 0", "LINE 1000, 0", "LINE 1000, 1000", "LINE 0, 1000"}, 100, 200, 100,
       0, 0, {{0, 0}, {200, 0}, {200, 100}, {0, 100}}},
      {"top right", {"TOPRIGHT", "BEGIN -100, 0"}, 100, 300, 100, 0, 0, {{290, 0}}},
      {"bottom left", {"BOTTOMLEFT", "BEGIN 100, -100"}, 100, 300, 200, 0, 0, {{10, 190}}},
      {"bottom right", {"BOTTOMRIGHT", "BEGIN -100, -100"}, 100, 300, 200, 0, 0, {{290, 190}}},
      {"bottom right scaled", {"SCALE 1", "BOTTOMRIGHT", "BEGIN -500, -250"}, 100, 300, 200, 0, 0, {{150, 150}}},
      {"offsets", {"BEGIN 0, 0", "LINE 1000, 1000"}, 100, 100, 100, 7, -3, {{7, -3}, {107, 97}}},
      {"halves to even", {"BEGIN 5, 15", "LINE 25, 35"}, 100, 100, 100, 0, 0, {{0, 2}, {2, 4}}},
      {"case and blanks", {"  begin 0,0  ", "line\t", "Line   1000,  500"}, 100, 100, 100, 0, 0,
       {{0, 0}, {100, 50}}},
      {"switch keeps point", {"BEGIN 1000, 0", "TOPRIGHT", "ARC 0, 1000, 0, 500, 1, 2"}, 1000, 1000, 1000, 0, 0,
       {{1000, 0}, {500, 500}, {1000, 1000}}},
      {"duplicates dropped", {"BEGIN 0, 0", "LINE 10, 10", "LINE 10, 10", "LINE 0, 0"}, 1000, 1000, 1000, 0, 0,
       {{0, 0}, {10, 10}, {0, 0}}},
      {"before begin ignored", {"LINE 500, 500", "END", "FOO", "BEGIN 0, 0"}, 1000, 1000, 1000, 0, 0, {{0, 0}}},
      {"zero-step arc", {"BEGIN 0, 0", "ARC 1000, 0, 500, 0, 0, 0"}, 1000, 1000, 1000, 0, 0, {{0, 0}, {1000, 0}}},
      {"end stops", {"BEGIN 0, 0", "END", "LINE 1000, 0"}, 1000, 1000, 1000, 0, 0, {{0, 0}}},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Shape(c.lines, c.unit, c.w, c.h, &err, c.ox, c.oy), c.want) << c.name;
    EXPECT_EQ(err, "") << c.name;
  }
}

TEST(ParseShapeScript, ArcTurnsBothWays) {
  // Half circle from the top of the box to its bottom around the centre.
  std::string err;
  const Pts cw = Shape({"BEGIN 500, 0", "ARC 500, 1000, 500, 500, 0, 2"}, 1000, 1000, 1000, &err);
  EXPECT_EQ(cw, (Pts{{500, 0}, {1000, 500}, {500, 1000}}));  // growing angle: through the right side
  const Pts ccw = Shape({"BEGIN 500, 0", "ARC 500, 1000, 500, 500, 1, 2"}, 1000, 1000, 1000, &err);
  EXPECT_EQ(ccw, (Pts{{500, 0}, {0, 500}, {500, 1000}}));
  EXPECT_EQ(err, "");
}

TEST(ParseShapeScript, Errors) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* errors;
    size_t points;
  } cases[] = {
      {"rem text", {"REM a comment"}, "Неверный формат параметров в строке \"REM a comment\"", 0},
      {"blank before comma", {"BEGIN 0, 0", "LINE 10 , 20"},
       "Неверный формат параметров в строке \"LINE 10 , 20\"", 1},
      {"line kept as written", {"BEGIN 0, 0", "  LINE x  "}, "Неверный формат параметров в строке \"  LINE x  \"",
       1},
      {"blank piece", {"BEGIN 0, 0", "LINE 10, ,20"}, "Неверный формат параметров в строке \"LINE 10, ,20\"", 1},
      {"second begin", {"BEGIN 0, 0", "BEGIN 10, 10", "LINE 20, 20"}, "Повторное использование команды Begin", 2},
      {"unknown after begin", {"BEGIN 0, 0", "CURVE 1, 2"}, "Неверная команда \"CURVE 1, 2\"", 1},
      {"several joined", {"BEGIN 0, 0", "FOO", "BAR"}, "Неверная команда \"FOO\"\r\nНеверная команда \"BAR\"", 1},
      {"number too large", {"BEGIN 99999999999, 0"}, "Неверный формат параметров в строке \"BEGIN 99999999999, 0\"",
       0},
  };
  for (const Case& c : cases) {
    std::string err;
    const Pts pts = Shape(c.lines, 1000, 1000, 1000, &err);
    EXPECT_EQ(U(err), c.errors) << c.name;
    EXPECT_EQ(pts.size(), c.points) << c.name;
  }
}

TEST(ParseShapeScript, StopsAtThousandPoints) {
  std::vector<std::string> lines{"BEGIN 0, 0"};
  for (int i = 1; i <= 1200; ++i) lines.push_back("LINE " + std::to_string(i) + ", 0");
  lines.push_back("FOO");  // never read
  std::string err;
  const Pts pts = Shape(lines, 1000, 1000, 1000, &err);
  EXPECT_EQ(pts.size(), 1000u);
  EXPECT_EQ(U(err), "Слишком много опорных точек!");

  // An arc cannot run past the limit either.
  std::vector<std::string> arc{"BEGIN 0, 0"};
  for (int i = 1; i < 990; ++i) arc.push_back("LINE " + std::to_string(i) + ", 0");
  arc.push_back("ARC 0, 500, 0, 250, 0, 100");
  EXPECT_EQ(Shape(arc, 1000, 1000, 1000, &err).size(), 1000u);
}

TKletkaForm Form(int shape, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0) {
  TKletkaForm f;
  f.Shape = static_cast<uint8_t>(shape);
  f.Param1 = p1;
  f.Param2 = p2;
  f.Param3 = p3;
  f.Param4 = p4;
  return f;
}

std::vector<std::string> Script(const TKletkaForm& f) {
  std::vector<std::string> lines{"stale"};
  MakeShapeScript(f, lines);
  return lines;
}

TEST(MakeShapeScript, Golden) {
  using L = std::vector<std::string>;
  EXPECT_EQ(Script(Form(0, 20, 10, 0, 4)),
            (L{"BEGIN 0, 100", "ARC 100, 0, 100, 100, 0, 15", "TOPRIGHT", "LINE -50, 0", "ARC 0, 50, -50, 50, 0, 15",
               "BOTTOMRIGHT", "LINE 0, -20", "ARC -20, 0, -20, -20, 0, 15", "BOTTOMLEFT", "LINE 0, 0", "END"}));
  EXPECT_EQ(Script(Form(0)), (L{"BEGIN 0, 0", "TOPRIGHT", "LINE 0, 0", "BOTTOMRIGHT", "LINE 0, 0", "BOTTOMLEFT",
                                "LINE 0, 0", "END"}));
  EXPECT_EQ(Script(Form(1)), (L{"SCALE 1", "BEGIN 500, 0", "ARC 500, 1000, 500, 500, 0, 30",
                                "ARC 500, 0, 500, 500, 0, 30", "END"}));
  EXPECT_EQ(Script(Form(2)), (L{"SCALE 1", "BEGIN 500, 0", "LINE 1000, 1000", "LINE 0, 1000", "END"}));
  EXPECT_EQ(Script(Form(4)).size(), 10u);
  EXPECT_EQ(Script(Form(5, 10, 0, 0, 0)),
            (L{"BEGIN 0, 50", "ARC 50, 0, 0, 0, 1, 15", "TOPRIGHT", "LINE 0, 0", "BOTTOMRIGHT", "LINE 0, 0",
               "BOTTOMLEFT", "LINE 0, 0", "END"}));
  EXPECT_EQ(Script(Form(6, 0, 0, 8, 0)),
            (L{"BEGIN 0, 0", "TOPRIGHT", "LINE 0, 0", "BOTTOMRIGHT", "LINE 0, 0", "BOTTOMLEFT", "LINE 40, 0",
               "LINE 0, -40", "END"}));
  EXPECT_EQ(Script(Form(7, 10, 20, 30, 40)),
            (L{"SCALE 1", "BEGIN 0, 0", "LINE 500, 50", "LINE 1000, 0", "LINE 800, 500", "LINE 1000, 1000",
               "LINE 500, 900", "LINE 0, 1000", "LINE 150, 500", "END", "END"}));
  // Shape 8: 3 -> convex, 4 -> concave, 5 -> bevel, 0 -> plain corner.
  EXPECT_EQ(Script(Form(8, 3, 4, 0, 5)),
            (L{"BEGIN 0, 15", "ARC 15, 0, 15, 15, 0, 15", "TOPRIGHT", "LINE -20, 0", "ARC 0, 20, 0, 0, 1, 15",
               "BOTTOMRIGHT", "LINE 0, -25", "LINE -25, 0", "BOTTOMLEFT", "LINE 0, 0", "END"}));
  EXPECT_EQ(Script(Form(9, 0, 0)), (L{"SCALE 1", "BEGIN 500, 0", "ARC 500, 1000, 500, 500, 0, 30",
                                      "ARC 500, 0, 500, 500, 0, 30", "END"}));
  // Bite at angle 0 (the right side), half-width arctan(1) = 45 degrees.
  EXPECT_EQ(Script(Form(9, 0, 100)), (L{"SCALE 1", "BEGIN 854, 146", "ARC 854, 854, 1000, 500, 1, 30",
                                        "ARC 854, 146, 500, 500, 0, 60", "END"}));
  EXPECT_EQ(Script(Form(10, 20)),
            (L{"BEGIN 50, 100", "ARC 100, 50, 50, 50, 0, 50", "TOPRIGHT", "LINE -100, 50", "ARC -50, 100, -50, 50, 0, 50",
               "BOTTOMRIGHT", "LINE -50, -100", "ARC -100, -50, -50, -50, 0, 50", "BOTTOMLEFT", "LINE 100, -50",
               "ARC 50, -100, 50, -50, 0, 50", "END"}));
  EXPECT_EQ(Script(Form(11)), (L{"END"}));
}

// Every built-in shape parses cleanly, closes into the box and, for a block of cells, keeps its
// corners one cell in size.
TEST(MakeShapeScript, EveryBuiltInShapeRunsInsideItsBox) {
  for (int shape = 0; shape <= 10; ++shape) {
    for (const TKletkaForm& f : {Form(shape), Form(shape, 20, 20, 20, 20), Form(shape, 10, 30, 15, 50)}) {
      std::vector<std::string> lines;
      MakeShapeScript(f, lines);
      for (const auto& [w, h] : {std::pair{100, 100}, std::pair{300, 200}}) {
        std::string err;
        Pts pts = Shape(lines, 100, w, h, &err, 1000, 2000);
        EXPECT_EQ(err, "") << "shape " << shape;
        ASSERT_GE(pts.size(), 3u) << "shape " << shape;
        for (const TShapePoint& p : pts) {
          EXPECT_GE(p.x, 1000) << "shape " << shape;
          EXPECT_LE(p.x, 1000 + w) << "shape " << shape;
          EXPECT_GE(p.y, 2000) << "shape " << shape;
          EXPECT_LE(p.y, 2000 + h) << "shape " << shape;
        }
      }
    }
  }
}

// Parameters read from a style file can be any 32-bit number: every shape still gives a script, and
// numbers beyond 32 bits are reported by the interpreter rather than wrapped into a wrong point.
TEST(MakeShapeScript, ExtremeParameters) {
  for (int shape = 0; shape <= 10; ++shape) {
    for (int32_t p : {INT32_MAX, INT32_MIN}) {
      std::vector<std::string> lines;
      MakeShapeScript(Form(shape, p, p, p, p), lines);
      ASSERT_FALSE(lines.empty()) << shape;
      std::string err;
      (void)Shape(lines, 100, 100, 100, &err);
    }
  }
  EXPECT_EQ(Script(Form(6, INT32_MAX))[0], "BEGIN 0, 10737418235");
  EXPECT_EQ(Script(Form(10, INT32_MAX))[0], "BEGIN 5368709118, 10737418235");
  std::string err;
  (void)Shape(Script(Form(6, INT32_MAX)), 100, 100, 100, &err);
  EXPECT_EQ(U(err).rfind("Неверный формат параметров в строке \"BEGIN 0, 10737418235\"", 0), 0u) << U(err);
}

TEST(MakeShapeScript, RoundedSquareHasConvexCorners) {
  std::vector<std::string> lines;
  MakeShapeScript(Form(0, 20, 20, 20, 20), lines);
  const Pts pts = Shape(lines, 1000, 1000, 1000);
  // The first corner arc runs round (100, 100) at radius 100, bulging outwards.
  ASSERT_GE(pts.size(), 16u);
  for (size_t i = 0; i < 16; ++i) {
    const double d = std::hypot(pts[i].x - 100.0, pts[i].y - 100.0);
    EXPECT_NEAR(d, 100.0, 1.0) << i;
    EXPECT_LE(pts[i].x, 100);
    EXPECT_LE(pts[i].y, 100);
  }
  EXPECT_EQ(pts.front(), (TShapePoint{0, 100}));
  EXPECT_EQ(pts.back(), (TShapePoint{0, 900}));
}

}  // namespace
