#include <gtest/gtest.h>
#include <unistd.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/Language.h"
#include "settings/ui/Progress.h"
#include "settings/ui/ShablonInfo.h"

namespace {

class FormLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    oldProgram_ = ProgramFileName();
    dir_ = std::filesystem::temp_directory_path() / ("tv_formlang_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "talvorine.ENU", std::ios::binary)
        << "[TfmProgress]\r\nCaption=Done...\r\n[TfmShablonInfo]\r\nCaption=Template information\r\n"
           "btOk=OK\r\n";
    SetExeDir(FromFsPath(dir_));
  }
  void TearDown() override {
    SetLanguage(0);
    SetProgramFileName(oldProgram_);
    std::filesystem::remove_all(dir_);
  }
  std::string oldProgram_;
  std::filesystem::path dir_;
};

TEST_F(FormLanguage, OpenFormsReReadTheirTexts) {
  TfmProgress progress;
  TfmShablonInfo info;
  TfmShablonInfo crosswordInfo;
  crosswordInfo.SetCaption(Utf8ToCp1251("Информация о кроссворде"));
  SetLanguage(1);
  ASSERT_TRUE(EnglishModuleLoaded());
  EXPECT_EQ(progress.windowTitle(), "Done...");
  EXPECT_EQ(info.windowTitle(), "Template information");
  EXPECT_EQ(info.btOk->text(), "OK");
  EXPECT_EQ(crosswordInfo.windowTitle(), QString::fromUtf8("Информация о кроссворде"));  // the host's own
  TfmProgress later;
  EXPECT_EQ(later.windowTitle(), "Done...");
  SetLanguage(0);
  EXPECT_EQ(progress.windowTitle(), QString::fromUtf8("Выполнено..."));
  EXPECT_EQ(info.windowTitle(), QString::fromUtf8("Информация о шаблоне"));
  EXPECT_EQ(info.btOk->text(), "Ok");
}

}  // namespace

namespace {

TEST(FormFont, TheConfiguredFormFontIsApplied) {
  const std::string old = GlobalOption.FormFontName;
  GlobalOption.FormFontName = "Courier New";
  TfmProgress progress;
  TfmShablonInfo info;
  GlobalOption.FormFontName = old;
  EXPECT_EQ(progress.font().family(), "Courier New");
  EXPECT_EQ(info.font().family(), "Courier New");
  EXPECT_EQ(info.mmInfo->font().family(), "Courier New");
  // without a configured font the forms keep their own
  TfmShablonInfo plain;
  EXPECT_EQ(plain.font().family(), "Arial");
}

}  // namespace

namespace {

TEST_F(FormLanguage, TheShippedModuleTranslatesTheseWindows) {
  std::filesystem::copy_file(std::filesystem::path(TV_SOURCE_DIR) / "data" / "talvorine.ENU", dir_ / "talvorine.ENU",
                             std::filesystem::copy_options::overwrite_existing);
  TfmProgress progress;
  TfmShablonInfo info;
  const QString russian[] = {progress.windowTitle(), info.windowTitle(), info.btOk->text()};
  SetLanguage(1);
  ASSERT_TRUE(EnglishModuleLoaded());
  const QString english[] = {progress.windowTitle(), info.windowTitle(), info.btOk->text()};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(english[i].isEmpty()) << i;
    EXPECT_NE(english[i], russian[i]) << i;
    EXPECT_TRUE(std::all_of(english[i].begin(), english[i].end(), [](QChar c) { return c.unicode() < 0x80; }))
        << english[i].toStdString();
  }
}

}  // namespace
