// The walled and scanword kinds drawn as a user sees them: the printed drawing and the editor's fast
// view, saved under test-output/templates/ for a look, with the marks that must show in them.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "ShablonTestUtil.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"
#include "templates/EstonishShablon.h"
#include "templates/FastDraw.h"
#include "templates/SkanwordShablon.h"

namespace {

QImage Printed(TShablon& s) {
  TMetafile mf;
  s.DrawToMetafile(mf);
  QImage img(mf.Width(), mf.Height(), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QtCanvas c(&img);
    mf.Play(c, 0, 0);
  }
  return img;
}

QImage Fast(TShablon& s, bool detailed) {
  TFastDrawParameters p;
  p.Detailed = detailed;
  QImage img(s.Width() * kFastCellPixels, s.Height() * kFastCellPixels, QImage::Format_RGB32);
  s.FastDraw(p, img);
  return img;
}

void Save(const QImage& img, const std::string& name) {
  QDir().mkpath("test-output/templates");
  img.save(QString::fromStdString("test-output/templates/" + name + ".png"));
}

int CountColour(const QImage& img, QRgb colour, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

}  // namespace

TEST(KindPictures, WalledGridShowsItsWallsAndNumbers) {
  TEstonishShablon s(5, 4);
  s.SetLetterCell(4, 3, false);
  s.SetWalls(1, 0, kWallRight);
  s.SetWalls(2, 1, kWallBottom | kWallLeft);
  s.Renumber();
  const QImage printed = Printed(s);
  Save(printed, "estonish-printed");
  // The wall between (1, 0) and (2, 0) is a black bar about 2T = 28 wide around x = 14 + 200.
  EXPECT_GT(CountColour(printed, 0x000000, QRect(205, 30, 18, 40)), 18 * 40 / 2);
  Save(Fast(s, true), "estonish-fast");
  TAmericanShablon a(5, 4);
  a.SetLetterCell(2, 2, false);
  a.SetWalls(0, 1, kWallRight);
  Save(Printed(a), "american-printed");
}

TEST(KindPictures, ScanwordShowsBlocksArrowsAndTurns) {
  auto g = MakeGrid({".#.###", "######", "##.###", "######"}, 2);
  auto& s = static_cast<TSkanwordShablon&>(*g);
  for (auto [x, y, b] : {std::tuple{1, 0, 0x18 + 3}, {0, 1, 0x09}, {3, 0, 0x18 + 3}, {3, 2, 0x18}, {2, 1, 0x06}})
    s.SetStrelka(x, y, b);
  s.Renumber();
  const QImage printed = Printed(s);
  Save(printed, "skanword-printed");
  // The clue cell at (0, 0) is filled silver.
  EXPECT_GT(CountColour(printed, 0xC0C0C0, QRect(20, 20, 60, 60)), 60 * 60 / 2);
  Save(Fast(s, true), "skanword-fast");

  auto g14 = MakeGrid({".###.", "#####", "##.##"}, 14);
  auto& s14 = static_cast<TSkanwordShablon2&>(*g14);
  s14.SetStrelka(1, 0, 0x18);
  s14.SetStrelka(3, 0, 0x98);
  s14.Renumber();
  Save(Printed(s14), "skanword-incoming-printed");
  Save(Fast(s14, true), "skanword-incoming-fast");

  auto g17 = MakeGrid({".#####", "######", "######"}, 17);
  auto& s17 = static_cast<TSkanwordShablon3&>(*g17);
  s17.SetStrelka(1, 0, 0x18);
  s17.SetTurnFlags(4, 0, 4);
  s17.Renumber();
  const QImage turns = Printed(s17);
  Save(turns, "skanword-turns-printed");
  // The turn mark in (4, 0) is a silver polygon.
  EXPECT_GT(CountColour(turns, 0xC0C0C0, QRect(407, 7, 100, 100)), 300);
  Save(Fast(s17, true), "skanword-turns-fast");
}
