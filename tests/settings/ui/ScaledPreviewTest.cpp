#include <QComboBox>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "platform/Metafile.h"
#include "settings/ui/PaintBox.h"
#include "settings/ui/ScaledPreview.h"

namespace {

TEST(ScaledPreview, OffsetsAndScale) {
  EXPECT_EQ(ScrollOffset(300, 100, 0, 5), 0);  // a bar without range
  EXPECT_EQ(ScrollOffset(100, 100, 10, 5), 0);
  EXPECT_EQ(ScrollOffset(101, 100, 10, 10), 1);
  EXPECT_EQ(ScrollOffset(300, 100, 10, 5), 100);

  TScaledPreview v;
  v.resize(300, 300);
  int w = 0, builds = 0;
  v.Build = [&](TMetafile& mf, int width, int height) {
    ++builds;
    w = width;
    mf.SetSize(width, height);
  };
  v.show();
  v.grab();
  EXPECT_EQ(w, v.pbShow->width());
  v.cmScale->setCurrentText("200");
  v.grab();
  EXPECT_EQ(v.ScalePercent(), 200);
  EXPECT_EQ(w, 2 * v.pbShow->width());
  // A typed value that is no item previews at 100 %.
  v.cmScale->setCurrentText("130");
  EXPECT_EQ(v.ScalePercent(), 100);
  v.grab();
  // Scrolling repaints without rebuilding.
  const int before = builds;
  v.sbHOR->setValue(50);
  v.grab();
  EXPECT_EQ(builds, before);
  // A resized box gets a picture fitted to its new size, scrolled or not.
  v.resize(420, 380);
  v.sbHOR->setValue(20);
  v.grab();
  EXPECT_EQ(builds, before + 1);
  EXPECT_EQ(w, v.pbShow->width());
  // A repaint of the same box (an uncovered window) shows the picture there is.
  v.grab();
  EXPECT_EQ(builds, before + 1);
}

}  // namespace
