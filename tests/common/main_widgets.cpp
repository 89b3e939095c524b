// Test main for windows: a QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

#include "platform/Fonts.h"
#include "platform/TempFolder.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Every temporary file of the run goes into a folder of its own, removed at the end.
  TempFolder run("tv_run_");
  run.UseForProcess();
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
