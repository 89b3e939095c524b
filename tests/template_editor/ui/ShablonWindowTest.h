#pragma once
// The settings and templates folder of the template work area's window tests, in a folder of their own.
#include <gtest/gtest.h>

#include <QPoint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "settings/Services.h"
#include "template_editor/ui/ShablonEdit.h"
#include "templates/FastDraw.h"

class ShablonWindowTest : public ::testing::Test {
 protected:
  explicit ShablonWindowTest(const char* folder) : folder_(folder) {}
  void SetUp() override {
    LoadKindNames();
    dir = std::filesystem::path(testing::TempDir()) / (folder_ + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GlobalOption.IniFileName = (dir / "cross.ini").string();
    GlobalOption.TemplateDir = dir.string();
    DefaultMessages()->Clear();
  }
  void TearDown() override {
    SetProcessMessages(nullptr);
    GlobalOption.IniFileName.clear();
    std::filesystem::remove_all(dir);
    DefaultMessages()->Clear();
  }
  static QPoint CellCentre(TfmShablonEdit* e, int x, int y) {
    const int c = FastCellSize(e->State().Scale);
    return {c * x + c / 2, c * y + c / 2};
  }
  std::filesystem::path dir;

 private:
  std::string folder_;
};
