#include <gtest/gtest.h>

#include <QDir>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/RecordingCanvas.h"
#include "settings/DrawHelpers.h"

namespace {

TEST(DrawHelpers, FittedPictureGeometry) {
  struct Case {
    int gw, gh;
    TRect rect;
    bool centre;
    TRect out;
  } cases[] = {
      {200, 100, Rect(0, 0, 100, 100), true, Rect(0, 25, 100, 75)},
      {200, 100, Rect(10, 20, 110, 120), false, Rect(10, 20, 110, 70)},
      {100, 200, Rect(0, 0, 100, 100), true, Rect(25, 0, 75, 100)},
      {10, 10, Rect(0, 0, 300, 100), true, Rect(100, 0, 200, 100)},   // enlarged
      {30, 10, Rect(0, 0, 7, 7), true, Rect(0, 2, 7, 4)},             // 10/(30/7) = 2.33 -> 2
      {3, 1, Rect(0, 0, 2, 2), true, Rect(0, 0, 2, 1)},               // 1/1.5 = 0.67 -> 1, (2-1) div 2 = 0
      {5, 2, Rect(0, 0, 4, 4), false, Rect(0, 0, 4, 2)},              // 2/1.25 = 1.6 -> 2
      {0, 10, Rect(0, 0, 10, 10), true, TRect{}},
      {10, 10, Rect(0, 0, 0, 10), true, TRect{}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitGraphicRect(c.gw, c.gh, c.rect, c.centre), c.out) << c.gw << "x" << c.gh << " " << c.rect.Width();
}

TEST(DrawHelpers, DrawGraphicFitStretchesIntoTheFittedRectangle) {
  TPicture pic;
  pic.SetBitmap(TBitmap(200, 100, 24));
  RecordingCanvas c;
  DrawGraphicFit(c, pic, Rect(0, 0, 100, 100), true);
  EXPECT_EQ(c.Text(), "StretchDraw(0,25,100,75) picture=bitmap 200x100\nStretchDrawImage(0,25,100,75) image=200x100\n");
  c.Clear();
  DrawGraphicFit(c, TPicture(), Rect(0, 0, 100, 100), true);
  EXPECT_TRUE(c.Lines().empty());
}

TEST(DrawHelpers, DrawPictureFileByExtension) {
  auto dir = std::filesystem::temp_directory_path() / "tv_drawhelpers";
  std::filesystem::create_directories(dir);
  TBitmap bmp(40, 20, 8, {clRed});
  ASSERT_TRUE(bmp.SaveToFile(dir / "Pic.bmp"));
  std::filesystem::copy_file(dir / "Pic.bmp", dir / "pic.gif", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(dir / "Pic.bmp", dir / "wrong.jpg", std::filesystem::copy_options::overwrite_existing);
  std::string base = FromFsPath(dir) + "/";
  struct Case {
    std::string name;
    bool draws;
  } cases[] = {
      {base + "Pic.bmp", true},  {base + "PIC.BMP", true},    {base + "pic.gif", false},
      {base + "wrong.jpg", false}, {base + "missing.bmp", false}, {"", false},
  };
  for (const auto& c : cases) {
    RecordingCanvas rc;
    DrawPictureFile(rc, c.name, Rect(0, 0, 20, 20), true);
    EXPECT_EQ(!rc.Lines().empty(), c.draws) << c.name;
    if (c.draws) {
      EXPECT_EQ(rc.Lines()[0], "StretchDraw(0,5,20,15) picture=bitmap 40x20");
    }
  }
  std::filesystem::remove_all(dir);
}

// A 4 x 4 8-bit bitmap from rows of indices.
TBitmap Bitmap8(const std::vector<std::vector<int>>& rows, std::vector<TColor> pal) {
  TBitmap b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 8, std::move(pal));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) b.SetPixelIndex(static_cast<int>(x), static_cast<int>(y), rows[y][x]);
  return b;
}

TEST(DrawHelpers, ShrinkBitmap3Majority) {
  std::vector<TColor> pal;
  for (int i = 0; i < 256; ++i) pal.push_back(RGB(i, i, i));
  TBitmap src = Bitmap8({{1, 2, 2, 5}, {4, 2, 6, 5}, {7, 8, 9, 7}, {0x21, 0x21, 0x13, 0x13}}, pal);
  TBitmap dst;
  ShrinkBitmap3(src, true, false, dst);
  ASSERT_EQ(dst.Width(), 2);
  ASSERT_EQ(dst.Height(), 2);
  EXPECT_EQ(dst.BitCount(), 8);
  EXPECT_EQ(dst.Palette(), pal);
  EXPECT_EQ(dst.PixelIndex(0, 0), 2);  // 2 three times
  EXPECT_EQ(dst.PixelIndex(1, 0), 0);  // 5, 5, 7 and six zeros outside the source
  EXPECT_EQ(dst.PixelIndex(0, 1), 0);

  struct Case {
    bool to4Bit;
    int bits, value;
  } cases[] = {{false, 8, 0}, {true, 4, 1}};  // all nine differ; their low nibbles hold 1 three times
  TBitmap nine = Bitmap8({{0x11, 0x21, 0x31}, {0x42, 0x52, 0x63}, {0x74, 0x85, 0x96}}, pal);
  for (const auto& c : cases) {
    ShrinkBitmap3(nine, true, c.to4Bit, dst);
    EXPECT_EQ(dst.BitCount(), c.bits);
    EXPECT_EQ(dst.PixelIndex(0, 0), c.value) << c.to4Bit;
  }
  // Equal counts: the earliest position wins.
  ShrinkBitmap3(Bitmap8({{9, 3, 9}, {3, 1, 2}, {4, 5, 6}}, pal), true, false, dst);
  EXPECT_EQ(dst.PixelIndex(0, 0), 9);
}

TEST(DrawHelpers, ShrinkBitmap3MeanAveragesColours) {
  // Indices 0 and 2 are black and white; their index mean 1 would be a bright red.
  std::vector<TColor> pal = {clBlack, clRed, clWhite, clGray};
  TBitmap src(3, 3, 4, pal);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) src.SetPixelIndex(x, y, (x + y) % 2 ? 2 : 0);
  TBitmap dst;
  ShrinkBitmap3(src, false, false, dst);
  ASSERT_EQ(dst.Width(), 1);
  EXPECT_EQ(dst.BitCount(), 4);
  EXPECT_EQ(dst.PixelIndex(0, 0), 3);  // mean colour 113 grey: nearest entry is the grey
}

TEST(DrawHelpers, ShrinkBitmap3OnlyIndexedSources) {
  TBitmap dst(5, 5, 8);
  ShrinkBitmap3(TBitmap(9, 9, 24), true, false, dst);
  EXPECT_TRUE(dst.IsEmpty());
  TBitmap one(7, 2, 1, {clBlack, clWhite});
  for (int x = 0; x < 7; ++x) one.SetPixelIndex(x, 0, 1), one.SetPixelIndex(x, 1, 1);
  ShrinkBitmap3(one, true, false, dst);
  EXPECT_EQ(dst.Width(), 3);
  EXPECT_EQ(dst.Height(), 1);
  EXPECT_EQ(dst.BitCount(), 1);
  EXPECT_EQ(dst.PixelIndex(0, 0), 1);  // six ones beat three outside zeros
  EXPECT_EQ(dst.PixelIndex(2, 0), 0);  // two ones, seven zeros
}

TEST(DrawHelpers, PaletteToColorsTakesTwoOrSixteen) {
  std::vector<TColor> pal;
  for (int i = 0; i < 40; ++i) pal.push_back(RGB(i, 0, 0));
  struct Case {
    int bits;
    size_t count;
  } cases[] = {{1, 2}, {4, 16}, {8, 16}, {24, 0}};
  for (const auto& c : cases) {
    std::vector<TColorRec> out{TColorRec{}};
    PaletteToColors(TBitmap(2, 2, c.bits, pal), out);
    ASSERT_EQ(out.size(), c.count) << c.bits;
    if (c.count) {
      EXPECT_EQ(out.back(), ColorFromTColor(RGB(static_cast<int>(c.count) - 1, 0, 0)));
    }
  }
  std::vector<TColorRec> out;
  PaletteToColors(TBitmap(2, 2, 8, {clRed, clBlue, clWhite}), out);
  EXPECT_EQ(out.size(), 3u);
}

TEST(DrawHelpers, RectangleIntersections) {
  struct Case {
    TRect a, b;
    bool meet;
    TRect out;
  } cases[] = {
      {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), true, Rect(10, 0, 10, 10)},
      {Rect(0, 0, 10, 10), Rect(5, 5, 20, 20), true, Rect(5, 5, 10, 10)},
      {Rect(0, 0, 10, 10), Rect(11, 0, 20, 10), false, Rect(-1, -1, -1, -1)},
      {Rect(0, 0, 10, 10), Rect(0, -20, 10, -1), false, Rect(-1, -1, -1, -1)},
      {Rect(2, 2, 4, 4), Rect(0, 0, 10, 10), true, Rect(2, 2, 4, 4)},
  };
  for (const auto& c : cases) {
    TRect out = Rect(-1, -1, -1, -1);
    EXPECT_EQ(IntersectRects(c.a, c.b, out), c.meet);
    EXPECT_EQ(out, c.out);
  }
}

TEST(DrawHelpers, SameSideOfLineAndVectorAngle) {
  struct Side {
    TPoint p, q;
    bool same;
  } sides[] = {
      {Point(0, 1), Point(5, 3), true}, {Point(0, 1), Point(0, -1), false},
      {Point(7, 0), Point(0, -1), true},  // on the line
      {Point(-3, -2), Point(4, -9), true},
  };
  for (const auto& s : sides) EXPECT_EQ(SameSideOfLine(s.p, s.q, Point(0, 0), Point(10, 0)), s.same);
  // A line whose ends lie further apart than an int can count.
  const TPoint far0 = Point(0, -2000000000), far1 = Point(0, 2000000000);
  EXPECT_FALSE(SameSideOfLine(Point(-1, 5), Point(1, 5), far0, far1));
  EXPECT_TRUE(SameSideOfLine(Point(3, -7), Point(1, 5), far0, far1));
  const float pi = static_cast<float>(std::numbers::pi);
  struct Angle {
    double dx, dy;
    float a;
  } angles[] = {{-1, 0, pi}, {0, 0, -pi / 2}, {0, -3, -pi / 2}, {0, 2, pi / 2}, {1, 1, pi / 4}, {-1, -1, -3 * pi / 4},
                {-1, -0.0, pi}};
  for (const auto& a : angles) EXPECT_FLOAT_EQ(VectorAngle(a.dx, a.dy), a.a) << a.dx << "," << a.dy;
}

TEST(DrawHelpers, FileVersionOfTheProgramOnly) {
  int v[4] = {-1, -1, -1, -1};
  GetFileVersion(FromFsPath(std::filesystem::canonical("/proc/self/exe")), v[0], v[1], v[2], v[3]);
  int want[4] = {0, 0, 0, 0};
  std::sscanf(TV_VERSION, "%d.%d.%d.%d", &want[0], &want[1], &want[2], &want[3]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], want[i]) << i;
  int u[4] = {7, 7, 7, 7};
  GetFileVersion("/etc/hostname", u[0], u[1], u[2], u[3]);
  GetFileVersion("/no/such/file", u[0], u[1], u[2], u[3]);
  for (int x : u) EXPECT_EQ(x, 7);
}

}  // namespace

namespace {

TEST(DrawHelpers, ShrinkReviewImages) {
  // A disc on a striped background, 32 x 31, both modes written for review.
  std::vector<TColor> pal = {clWhite, clBlack, clRed, clBlue};
  TBitmap src(32, 31, 8, pal);
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 32; ++x) {
      int dx = x - 16, dy = y - 15;
      src.SetPixelIndex(x, y, dx * dx + dy * dy < 100 ? 2 : (x % 3 == 0 ? 1 : 0));
    }
  QDir().mkpath("test-output/settings");
  src.ToImage().scaled(96, 93).save("test-output/settings/shrink-source.png");
  for (bool majority : {true, false}) {
    TBitmap dst;
    ShrinkBitmap3(src, majority, true, dst);
    ASSERT_EQ(dst.Width(), 11);
    ASSERT_EQ(dst.Height(), 11);
    EXPECT_EQ(dst.BitCount(), 4);
    EXPECT_EQ(dst.PixelIndex(5, 5), 2);  // inside the disc
    dst.ToImage().scaled(99, 99).save(majority ? "test-output/settings/shrink-majority.png"
                                               : "test-output/settings/shrink-mean.png");
  }
}

}  // namespace
