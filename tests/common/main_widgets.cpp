// Test main for windows: a QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

#include "platform/Fonts.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
