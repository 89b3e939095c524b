#include "settings/GlobalOption.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QLocale>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/TestKit.h"
#include "platform/ClipboardFormats.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/KindNames.h"
#include "settings/Language.h"
#include "settings/Services.h"

namespace {

class GlobalOptions : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::string exeDir;  // with trailing '/'

  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("tv_go_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SetExeDir(FromFsPath(dir));
    exeDir = ExeDir();
    SetLanguage(0);
  }
  void TearDown() override {
    SetLanguage(0);
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  void Ini(const std::string& mainBody) { Write("cross.ini", "[MAIN]\r\n" + mainBody); }
  void EnglishModule(const std::string& ext = "ENU") {
    const std::string text = ReadBytes(std::filesystem::path(TV_SOURCE_DIR) / "data" / "talvorine.ENU");
    ASSERT_FALSE(text.empty());
    Write("talvorine." + ext, text);
  }

  std::map<std::string, std::string> Fields() const {
    const TGlobalOption& g = GlobalOption;
    return {
        {"ExeDir", g.ExeDir},
        {"IniFileName", g.IniFileName},
        {"DictionaryDir", g.DictionaryDir},
        {"AutoloadWorkDictionary", std::to_string(g.AutoloadWorkDictionary)},
        {"AutoloadOprDictionary", std::to_string(g.AutoloadOprDictionary)},
        {"WorkDictionaryFileName", g.WorkDictionaryFileName},
        {"OprDictionaryFileName", g.OprDictionaryFileName},
        {"SaveFindFormPosition", std::to_string(g.SaveFindFormPosition)},
        {"TemplateDir", g.TemplateDir},
        {"CrosswordDir", g.CrosswordDir},
        {"BackupDir", g.BackupDir},
        {"OutDir", g.OutDir},
        {"StylesDir", g.StylesDir},
        {"ScriptsDir", g.ScriptsDir},
        {"JpegQuality", std::to_string(g.JpegQuality)},
        {"FormFontName", g.FormFontName},
        {"FormFontCharset", std::to_string(g.FormFontCharset)},
    };
  }
  std::map<std::string, std::string> Defaults() const {
    return {
        {"ExeDir", exeDir},
        {"IniFileName", exeDir + "cross.ini"},
        {"DictionaryDir", exeDir + "DIC"},
        {"AutoloadWorkDictionary", "0"},
        {"AutoloadOprDictionary", "0"},
        {"WorkDictionaryFileName", exeDir + "DIC/work.wdi"},
        {"OprDictionaryFileName", exeDir + "DIC/opr.wdi"},
        {"SaveFindFormPosition", "1"},
        {"TemplateDir", exeDir + "Template"},
        {"CrosswordDir", exeDir + "Crossword"},
        {"BackupDir", exeDir + "Backup"},
        {"OutDir", exeDir + "Out"},
        {"StylesDir", exeDir + "Styles"},
        {"ScriptsDir", exeDir + "Scripts"},
        {"JpegQuality", "60"},
        {"FormFontName", ""},
        {"FormFontCharset", "204"},
    };
  }
};

}  // namespace

TEST_F(GlobalOptions, CrossIniDefaultsAndOverrides) {
  struct Case {
    const char* name;
    const char* main;  // body of [MAIN]; nullptr: no cross.ini at all
    std::map<std::string, std::string> changed;  // "@" stands for ExeDir
  } cases[] = {
      {"missing file", nullptr, {}},
      {"empty section", "", {}},
      {"dictionary folder alone",
       "DICTIONARY_DIR=/data/dics\r\n",
       {{"DictionaryDir", "/data/dics"},
        {"WorkDictionaryFileName", "/data/dics/work.wdi"},
        {"OprDictionaryFileName", "/data/dics/opr.wdi"}}},
      {"dictionary folder in Windows form with a trailing backslash",
       "DICTIONARY_DIR=D:\\Dics\\\r\n",
       {{"DictionaryDir", "/Dics/"},
        {"WorkDictionaryFileName", "/Dics/work.wdi"},
        {"OprDictionaryFileName", "/Dics/opr.wdi"}}},
      {"relative folders lie in the program folder",
       "DICTIONARY_DIR=My\\Dic\r\nSTYLES_DIR=st\r\nOPRDICTIONARY_FILENAME=o.wdi\r\n",
       {{"DictionaryDir", "@My/Dic"},
        {"WorkDictionaryFileName", "@My/Dic/work.wdi"},
        {"OprDictionaryFileName", "@o.wdi"},
        {"StylesDir", "@st"}}},
      {"every key set",
       "DICTIONARY_DIR=/d\r\nAUTOLOAD_WORKDICTIONARY=1\r\nAUTOLOAD_OPRDICTIONARY=-3\r\n"
       "WORKDICTIONARY_FILENAME=/w/a.wdi\r\nOPRDICTIONARY_FILENAME=/w/b.wdi\r\nSAVE_FINDFORM_POSITION=0\r\n"
       "TEMPLATE_DIR=/t\r\nCROSSWORD_DIR=/c\r\nBACKUP_DIR=/b\r\nOUT_DIR=/o\r\nSTYLES_DIR=/s\r\n"
       "SCRIPTS_DIR=/sc\r\nJPEG_QUALITY=85\r\nFORM_FONTNAME=Tahoma\r\nFORM_FONTCHARSET=0\r\n",
       {{"DictionaryDir", "/d"}, {"AutoloadWorkDictionary", "1"}, {"AutoloadOprDictionary", "1"},
        {"WorkDictionaryFileName", "/w/a.wdi"}, {"OprDictionaryFileName", "/w/b.wdi"},
        {"SaveFindFormPosition", "0"}, {"TemplateDir", "/t"}, {"CrosswordDir", "/c"}, {"BackupDir", "/b"},
        {"OutDir", "/o"}, {"StylesDir", "/s"}, {"ScriptsDir", "/sc"}, {"JpegQuality", "85"},
        {"FormFontName", "Tahoma"}, {"FormFontCharset", "0"}}},
      {"non-numeric values read as their defaults",
       "JPEG_QUALITY=high\r\nFORM_FONTCHARSET=cyr\r\nSAVE_FINDFORM_POSITION=no\r\nAUTOLOAD_WORKDICTIONARY=yes\r\n",
       {}},
      {"hex numbers as the INI reader takes them", "JPEG_QUALITY=0x50\r\nFORM_FONTCHARSET=$CC\r\n",
       {{"JpegQuality", "80"}}},
      {"out-of-range numbers do not wrap", "JPEG_QUALITY=300\r\nFORM_FONTCHARSET=460\r\n",
       {{"JpegQuality", "100"}}},
      {"quality below the JPEG range", "JPEG_QUALITY=-5\r\n", {{"JpegQuality", "1"}}},
      {"keys and section in any case", "jpeg_quality=70\r\nForm_FontName=Arial\r\n",
       {{"JpegQuality", "70"}, {"FormFontName", "Arial"}}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "cross.ini");
    if (c.main) Ini(c.main);
    LoadGlobalOptions();
    auto want = Defaults();
    for (auto [k, v] : c.changed) {
      if (!v.empty() && v[0] == '@') v = exeDir + v.substr(1);
      want[k] = v;
    }
    EXPECT_EQ(Fields(), want) << c.name;
  }
  EXPECT_EQ(exeDir.back(), '/');
  EXPECT_EQ(exeDir, FromFsPath(dir) + "/");
}

TEST_F(GlobalOptions, LoadingNeverWritesCrossIni) {
  Ini("LANGUAGE=0\r\nJPEG_QUALITY=1\r\n");
  auto before = std::filesystem::last_write_time(dir / "cross.ini");
  LoadGlobalOptions();
  EXPECT_EQ(std::filesystem::last_write_time(dir / "cross.ini"), before);
  LoadGlobalOptions();  // and without a file none is created
  std::filesystem::remove(dir / "cross.ini");
  LoadGlobalOptions();
  EXPECT_FALSE(std::filesystem::exists(dir / "cross.ini"));
}

TEST_F(GlobalOptions, ViewFontName) {
  struct Case { const char* main; const char* want; } cases[] = {
      {nullptr, "Arial Cyr"},
      {"VIEW_FONTNAME=\r\n", "Arial Cyr"},
      {"VIEW_FONTNAME=   \r\n", "Arial Cyr"},
      {"VIEW_FONTNAME=Times New Roman\r\n", "Times New Roman"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "cross.ini");
    if (c.main) Ini(c.main);
    LoadGlobalOptions();
    EXPECT_EQ(ViewFontName, c.want) << (c.main ? c.main : "no file");
  }
}

TEST_F(GlobalOptions, LanguageSelectsTheKindNames) {
  struct Case {
    const char* name;
    const char* main;
    const char* module;  // extension of the English module file, nullptr: none
    bool english;
    const char* kind4;   // UTF-8
    const char* crossword4;
  } cases[] = {
      {"default", "", "ENU", false, "Японский", "Линейный сканворд"},
      {"LANGUAGE=0", "LANGUAGE=0\r\n", "ENU", false, "Японский", "Линейный сканворд"},
      {"LANGUAGE=2 is Russian", "LANGUAGE=2\r\n", "ENU", false, "Японский", "Линейный сканворд"},
      {"LANGUAGE=junk", "LANGUAGE=en\r\n", "ENU", false, "Японский", "Линейный сканворд"},
      {"LANGUAGE=1", "LANGUAGE=1\r\n", "ENU", true, "Japanese", "Line scanword"},
      {"two-letter module", "LANGUAGE=1\r\n", "EN", true, "Japanese", "Line scanword"},
      {"module name in another case", "LANGUAGE=1\r\n", "enu", true, "Japanese", "Line scanword"},
      {"no module: asked for English, Russian stays", "LANGUAGE=1\r\n", nullptr, true, "Японский",
       "Линейный сканворд"},
  };
  for (const auto& c : cases) {
    for (const char* ext : {"ENU", "EN", "enu"}) std::filesystem::remove(dir / (std::string("talvorine.") + ext));
    if (c.module) EnglishModule(c.module);
    SetLanguage(0);
    Ini(c.main);
    LoadGlobalOptions();
    EXPECT_EQ(IsEnglish, c.english) << c.name;
    EXPECT_EQ(TemplateKindNames[4], Utf8ToCp1251(c.kind4)) << c.name;
    EXPECT_EQ(CrosswordKindNames[4], Utf8ToCp1251(c.crossword4)) << c.name;
  }
}

TEST_F(GlobalOptions, KindNamesInRussian) {
  LoadGlobalOptions();
  const char* templates[] = {"Классический", "Эстонский", "Сканворд", "Чайнворд", "Японский",
                             "Линейный", "Филворд", "Английский", "Футбол", "Сотовый_6", "Сотовый_8",
                             "Круговой", "Американский", "Пословица",
                             "Сканворд 2 (с поддержкой входящих стрелок)", "Кроссчайнворд",
                             "Шахматный конь", "Сканворд 3 (с поворотами)", "Диагональный"};
  for (int i = 0; i < TemplateKindCount; ++i)
    EXPECT_EQ(TemplateKindNames[i], Utf8ToCp1251(templates[i])) << "template kind " << i;
  // Crossword kinds: 0-3 as the templates, 4 is the line scanword, then one step behind.
  for (int i = 0; i < CrosswordKindCount; ++i) {
    std::string want = i < 4 ? templates[i] : i == 4 ? "Линейный сканворд" : templates[i + 1];
    EXPECT_EQ(CrosswordKindNames[i], Utf8ToCp1251(want)) << "crossword kind " << i;
  }
}

TEST_F(GlobalOptions, TemplateKindByName) {
  LoadGlobalOptions();
  struct Case { const char* name; int want; } cases[] = {
      {"Японский", 4},     {"японский", -1},      {"Классический", 0},       {"Диагональный", 18},
      {"Пословица", 13},   {"Сканворд", 2},       {"Сканворд 2 (с поддержкой входящих стрелок)", 14},
      {"", -1},            {"Японский ", -1},     {"Линейный сканворд", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(TemplateKindByName(Utf8ToCp1251(c.name)), c.want) << c.name;
}

TEST_F(GlobalOptions, ClipboardFormatsAreRegistered) {
  LoadGlobalOptions();
  EXPECT_NE(ShablonClipboardFormat, 0);
  EXPECT_NE(CrosswordClipboardFormat, 0);
  EXPECT_NE(ShablonClipboardFormat, CrosswordClipboardFormat);
  EXPECT_EQ(ClipboardFormatName(ShablonClipboardFormat), "TALVORINE_SHABLON");
  EXPECT_EQ(ClipboardFormatName(CrosswordClipboardFormat), "TALVORINE_CROSSWORD");
  uint16_t s = ShablonClipboardFormat;
  LoadGlobalOptions();  // the same names keep their ids
  EXPECT_EQ(ShablonClipboardFormat, s);
  EXPECT_EQ(RegisterClipboardFormat("talvorine_shablon"), s);
  EXPECT_EQ(ClipboardMimeType(s), "application/x-talvorine_shablon");
}

TEST_F(GlobalOptions, FixesTheDecimalPointAndSeedsTheGenerator) {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  ASSERT_EQ(QLocale().toString(1.5), "1,5");
  SeedRandom(1);
  std::mt19937 fixed(1);
  LoadGlobalOptions();
  EXPECT_EQ(QLocale().toString(1.5), "1.5");
  EXPECT_NE(RandomEngine(), fixed) << "the generator must be seeded from the clock";
}
