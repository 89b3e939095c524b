#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Numbers, RoundHalfEvenGoesToTheEvenNeighbour) {
  struct Case { double v; int want; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.want) << c.v;
  EXPECT_EQ(RoundHalfEven(1e300), INT32_MAX);
  EXPECT_EQ(RoundHalfEven(-1e300), INT32_MIN);
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Numbers, FloatToStrShortestGeneralForm) {
  struct Case { double v; const char* want; } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {1.5, "1.5"},
      {-0.25, "-0.25"},
      {3.58, "3.58"},
      {0.1, "0.1"},
      {100.0, "100"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.000015, "1.5E-5"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {1.5e20, "1.5E20"},
      {-1e300, "-1E300"},
      {123.456, "123.456"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.v), c.want) << c.want;
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(Numbers, FloatTextRoundTripsThroughParsing) {
  for (double v : {0.1, 3.58, -7.25, 1e-7, 6.02e23, 123456.789, 0.3}) {
    double back = 0;
    ASSERT_TRUE(TryStrToFloat(FloatToStr(v), back)) << v;
    EXPECT_NEAR(back, v, std::abs(v) * 1e-14) << v;
  }
}

TEST(Numbers, FixedForm) {
  EXPECT_EQ(FloatToStrFixed(1.5, 2), "1.50");
  EXPECT_EQ(FloatToStrFixed(-0.001, 2), "0.00");
  EXPECT_EQ(FloatToStrFixed(2.0, 0), "2");
  EXPECT_EQ(FloatToStrFixed(1234.5678, 1), "1234.6");
}

TEST(Numbers, StrToFloatAcceptsDelphiForms) {
  struct Case { const char* s; bool ok; double v; } cases[] = {
      {"1.5", true, 1.5},   {"  -2.25 ", true, -2.25}, {"+3", true, 3},     {".5", true, 0.5},
      {"5.", true, 5},      {"1e3", true, 1000},       {"1E-2", true, 0.01}, {"2.5e+1", true, 25},
      {"1e-400", true, 0},  {"0e999", true, 0},
      {"", false, 0},       {" ", false, 0},           {".", false, 0},     {"1,5", false, 0},
      {"1.5x", false, 0},   {"1e", false, 0},          {"e5", false, 0},    {"inf", false, 0},
      {"nan", false, 0},    {"1e400", false, 0},       {"--1", false, 0},   {"1 000", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    double v = -99;
    EXPECT_EQ(TryStrToFloat(c.s, v), c.ok) << '"' << c.s << '"';
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.v) << c.s;
    } else {
      EXPECT_EQ(v, -99) << "failure must leave the output alone: " << c.s;
    }
  }
  EXPECT_EQ(StrToFloatDef("abc", 7.5), 7.5);
}

TEST(Numbers, StrToIntAcceptsDelphiForms) {
  struct Case { const char* s; bool ok; int32_t v; } cases[] = {
      {"0", true, 0},         {"42", true, 42},               {"-17", true, -17},
      {"+8", true, 8},        {"  12", true, 12},             {"$1F", true, 31},
      {"0x1f", true, 31},     {"x10", true, 16},              {"$FFFFFFFF", true, -1},
      {"2147483647", true, 2147483647},                       {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0}, {"-2147483649", false, 0},    {"$100000000", false, 0},
      {"", false, 0},         {"-", false, 0},                {"$", false, 0},
      {"12 ", false, 0},      {"12abc", false, 0},            {"1.0", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    int32_t v = -99;
    EXPECT_EQ(TryStrToInt(c.s, v), c.ok) << '"' << c.s << '"';
    if (c.ok) {
      EXPECT_EQ(v, c.v) << c.s;
    }
  }
  EXPECT_EQ(StrToIntDef("junk", 60), 60);
}
