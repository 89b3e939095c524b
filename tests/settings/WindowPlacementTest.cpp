// Where windows open: the settings' place when free, else the nearest free one.
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "settings/WindowPlacement.h"

namespace {

const QRect kScreen(0, 0, 1280, 1024);
// The launcher in the top right corner.
const QRect kLauncher(1280 - 262, 0, 262, 80);

TEST(WindowPlacement, AWorkAreaLeavesTheLauncherAndTheOtherWorkAreaUncovered) {
  const QSize mainSize(400, 70);
  // The default of the sections: screen width - width - 50, 25.
  const QPoint wanted(1280 - 400 - 50, 25);
  const QRect templates = PlaceWindow(wanted, mainSize, kScreen, {kLauncher}, {}, false);
  EXPECT_FALSE(templates.intersects(kLauncher)) << templates.x() << "," << templates.y();
  // Nearest free: just below the launcher, at the wanted left edge.
  EXPECT_EQ(templates, QRect(QPoint(wanted.x(), kLauncher.bottom() + 1), mainSize));
  const QRect crosswords = PlaceWindow(wanted, mainSize, kScreen, {kLauncher, templates}, {}, false);
  EXPECT_FALSE(crosswords.intersects(kLauncher));
  EXPECT_FALSE(crosswords.intersects(templates));
  EXPECT_EQ(crosswords.topLeft(), QPoint(wanted.x(), templates.bottom() + 1));
}

TEST(WindowPlacement, AChosenPlaceIsKeptButBroughtOntoTheScreen) {
  struct Case { QPoint wanted; QPoint placed; };
  const QSize size(600, 460);
  for (Case c : {Case{{10, 10}, {10, 10}},
                 Case{{900, 10}, {1280 - 600, 10}},     // partly beyond the right edge
                 Case{{-40, 900}, {0, 1024 - 460}},     // left of and below the screen
                 Case{{1000, 5000}, {680, 1024 - 460}}}) {
    // Chosen: kept even over the launcher.
    EXPECT_EQ(PlaceWindow(c.wanted, size, kScreen, {kLauncher}, {}, true).topLeft(), c.placed) << c.wanted.x();
  }
  // Larger than the screen: its top left corner on the screen's.
  EXPECT_EQ(PlaceWindow({300, 300}, {2000, 2000}, kScreen, {}, {}, true).topLeft(), QPoint(0, 0));
  // The free area of a screen that does not start at 0 (a panel at the top).
  EXPECT_EQ(PlaceWindow({0, 0}, size, QRect(0, 30, 1280, 994), {}, {}, true).topLeft(), QPoint(0, 30));
}

TEST(WindowPlacement, AnEditingWindowAvoidsTheMenusFirstAndOtherEditorsWhenItCan) {
  const QRect main(830, 81, 400, 70);
  const QSize size(600, 460);
  const QPoint wanted(1280 - 600 - 50, 25);
  const QRect first = PlaceWindow(wanted, size, kScreen, {kLauncher, main}, {}, false);
  EXPECT_FALSE(first.intersects(main));
  EXPECT_FALSE(first.intersects(kLauncher));
  EXPECT_TRUE(kScreen.contains(first));
  // A second one beside the first when there is room.
  const QRect second = PlaceWindow(wanted, size, kScreen, {kLauncher, main}, {first}, false);
  EXPECT_FALSE(second.intersects(first));
  EXPECT_FALSE(second.intersects(main));
  // No free place left: it may cover the other editors, never the menus while it can avoid them.
  std::vector<QRect> editors{first, second, QRect(0, 0, 640, 512), QRect(0, 512, 640, 512), QRect(640, 512, 640, 512)};
  const QRect crowded = PlaceWindow(wanted, size, kScreen, {kLauncher, main}, editors, false);
  EXPECT_FALSE(crowded.intersects(main));
  EXPECT_FALSE(crowded.intersects(kLauncher));
  // ... and covers the others as little as it can: not one of them whole.
  for (const QRect& r : editors) EXPECT_NE(crowded.intersected(r), r);
  // Nothing can be avoided on a screen too small: the least covering place, on the screen.
  const QRect tiny(0, 0, 700, 500);
  const QRect cramped = PlaceWindow({50, 25}, size, tiny, {QRect(0, 0, 700, 60)}, {}, false);
  EXPECT_TRUE(tiny.contains(cramped));
  EXPECT_EQ(cramped.top(), 500 - 460);
}

TEST(WindowPlacement, MessageBoxesOpenOverTheWindowThatAsked) {
  const QSize box(300, 120);
  EXPECT_EQ(PlaceOver(box, QRect(100, 200, 500, 400), kScreen), QRect(200, 340, 300, 120));
  // The asker in the corner: the box stays on the screen.
  EXPECT_EQ(PlaceOver(box, QRect(1200, 990, 80, 30), kScreen).topLeft(), QPoint(980, 904));
}

TEST(WindowPlacement, StoredPlaceIsToldFromTheDefault) {
  IniFile ini;
  ini.WriteInteger("A", "LEFT", 40);
  ini.WriteBool("B", "CENTER", true);
  ini.WriteInteger("C", "TOP", 30);
  const TWindowPlacement a = ReadWindowPlacement(ini, "A", 271, 80, 1280, 1024, false);
  EXPECT_TRUE(a.stored);
  EXPECT_EQ(std::tuple(a.left, a.top), std::tuple(40, 25));
  EXPECT_FALSE(ReadWindowPlacement(ini, "B", 271, 80, 1280, 1024, false).stored);
  EXPECT_TRUE(ReadWindowPlacement(ini, "C", 271, 80, 1280, 1024, false).stored);
  const TWindowPlacement d = ReadWindowPlacement(ini, "D", 271, 80, 1280, 1024, false);
  EXPECT_FALSE(d.stored);
  EXPECT_EQ(std::tuple(d.left, d.top), std::tuple(1280 - 271 - 50, 25));
}

}  // namespace
