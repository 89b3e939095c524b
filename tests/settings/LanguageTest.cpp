#include "settings/Language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/ConstRus.h"
#include "settings/KindNames.h"

namespace {

class Language : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("tv_lang_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SetExeDir(FromFsPath(dir));
    SetLanguage(0);
  }
  void TearDown() override {
    SetLanguage(0);
    std::filesystem::remove_all(dir);
  }
  void Module(const std::string& text) {
    std::ofstream(dir / "talvorine.ENU", std::ios::binary) << text;
  }
};

}  // namespace

TEST_F(Language, EnglishModuleTextsWithRussianFallback) {
  Module("[STRINGS]\r\n65069=Japanese\r\n[TfmMain]\r\nbtOk=OK\r\nCaption=Talvorine\r\n");
  EXPECT_EQ(ResStr(65069), Utf8ToCp1251("Японский"));
  EXPECT_EQ(FormText("TfmMain", "btOk", Utf8ToCp1251("Готово")), Utf8ToCp1251("Готово"));
  SetLanguage(1);
  ASSERT_TRUE(EnglishModuleLoaded());
  EXPECT_EQ(ResStr(65069), "Japanese");
  EXPECT_EQ(ResStr(65065), Utf8ToCp1251("Классический")) << "an id the module lacks stays Russian";
  EXPECT_EQ(ResStr(1), "") << "unknown id";
  EXPECT_EQ(FormText("TfmMain", "btOk", Utf8ToCp1251("Готово")), "OK");
  EXPECT_EQ(FormText("tfmmain", "CAPTION", "x"), "Talvorine");
  EXPECT_EQ(FormText("TfmMain", "btCancel", "Отмена"), "Отмена");
  EXPECT_EQ(FormText("TfmOther", "btOk", "Да"), "Да");
  SetLanguage(0);
  EXPECT_FALSE(EnglishModuleLoaded());
  EXPECT_EQ(ResStr(65069), Utf8ToCp1251("Японский"));
}

TEST_F(Language, ListenersRereadWhenTheLanguageChanges) {
  int a = 0, b = 0;
  std::optional<LanguageListener> second;
  {
    LanguageListener first([&] { ++a; });
    second.emplace([&] { ++b; });
    SetLanguage(1);  // no module beside the program: nothing changes
    EXPECT_EQ(a + b, 0);
    EXPECT_FALSE(EnglishModuleLoaded());
    Module("[STRINGS]\r\n65069=Japanese\r\n");
    SetLanguage(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
  }  // the first window is gone
  SetLanguage(0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  SetLanguage(0);  // already Russian: nobody re-reads
  EXPECT_EQ(b, 2);
}

TEST_F(Language, AListenerMayCloseAnotherWindow) {
  Module("[STRINGS]\r\n");
  int calls = 0;
  std::optional<LanguageListener> victim;
  LanguageListener closer([&] { ++calls; victim.reset(); });
  victim.emplace([&] { ++calls; });
  SetLanguage(1);
  EXPECT_EQ(calls, 1);  // the closed window is not called
}

TEST(ConstRus, IdsAreUniqueAndEveryKindHasAText) {
  std::set<int> ids;
  for (const auto& e : ConstRusTable()) EXPECT_TRUE(ids.insert(e.id).second) << "duplicate id " << e.id;
  for (int id : TemplateKindNameIds) EXPECT_FALSE(RusResStr(id).empty()) << id;
  for (int id : CrosswordKindNameIds) EXPECT_FALSE(RusResStr(id).empty()) << id;
  EXPECT_EQ(RusResStr(65116), "Arial Cyr");
}

TEST(ConstRus, ShippedEnglishModuleTranslatesEveryKindName) {
  IniFile module(FromFsPath(std::filesystem::path(TV_SOURCE_DIR) / "data" / "talvorine.ENU"));
  std::set<int> all(TemplateKindNameIds.begin(), TemplateKindNameIds.end());
  all.insert(CrosswordKindNameIds.begin(), CrosswordKindNameIds.end());
  for (int id : all) {
    std::string en = module.ReadString("STRINGS", std::to_string(id), "");
    EXPECT_FALSE(en.empty()) << id;
    EXPECT_NE(en, RusResStr(id)) << id;
  }
}

TEST(ConstRus, ShippedCrossIniKeepsEverythingInTheProgramFolder) {
  IniFile ini(FromFsPath(std::filesystem::path(TV_SOURCE_DIR) / "data" / "cross.ini"));
  ASSERT_TRUE(ini.SectionExists("MAIN"));
  for (const char* key : {"DICTIONARY_DIR", "WORKDICTIONARY_FILENAME", "OPRDICTIONARY_FILENAME", "TEMPLATE_DIR",
                          "CROSSWORD_DIR", "BACKUP_DIR", "OUT_DIR", "STYLES_DIR", "SCRIPTS_DIR"}) {
    std::string v = ini.ReadString("MAIN", key, "");
    EXPECT_FALSE(v.empty()) << key;
    EXPECT_FALSE(IsAbsoluteName(v)) << key;
  }
  EXPECT_EQ(ini.ReadInteger("MAIN", "LANGUAGE", -1), 0);
}
