#include "workbench/DictionaryMainLogic.h"

#include "common/TestKit.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/IniFile.h"

namespace {

TEST(DictionaryMainParameters, PositionRule) {
  // Screen 1000 x 700, window 200 x 80.
  struct Case { const char* ini; bool center; int left, top; bool buttons; } cases[] = {
      {"", false, 750, 25, true},
      {"[DICTIONARY_MAIN]\r\nLEFT=1200\r\nTOP=900\r\n", false, 800, 620, true},
      {"[DICTIONARY_MAIN]\r\nLEFT=900\r\nTOP=10\r\n", false, 900, 10, true},
      {"[DICTIONARY_MAIN]\r\nLEFT=900\r\nCENTER=1\r\nSHOW_BUTTONS=0\r\n", true, 0, 0, false},
      {"[DICTIONARY_MAIN]\r\nLOAD_PARAMETERS=0\r\nSHOW_BUTTONS=0\r\n", false, 0, 0, true},
  };
  for (const Case& c : cases) {
    const TDictionaryMainParameters p = ReadDictionaryMainParameters(IniFile::FromText(c.ini), 200, 80, 1000, 700);
    EXPECT_EQ(p.place.center, c.center) << c.ini;
    if (!c.center && p.place.load) {
      EXPECT_EQ(p.place.left, c.left) << c.ini;
      EXPECT_EQ(p.place.top, c.top) << c.ini;
    }
    EXPECT_EQ(p.showButtons, c.buttons) << c.ini;
  }
}

TEST(DictionaryMainParameters, SaveWritesOnlyThreeKeys) {
  IniFile ini = IniFile::FromText("[DICTIONARY_MAIN]\r\nCENTER=1\r\n");
  WriteDictionaryMainParameters(ini, false, 12, 34);
  EXPECT_EQ(ini.ReadSection("DICTIONARY_MAIN"),
            (std::vector<std::string>{"CENTER", "SHOW_BUTTONS", "LEFT", "TOP"}));
  EXPECT_EQ(ini.ReadInteger("DICTIONARY_MAIN", "LEFT", 0), 12);
  EXPECT_FALSE(ini.ReadBool("DICTIONARY_MAIN", "SHOW_BUTTONS", true));
  // CENTER still wins at the next start.
  EXPECT_TRUE(ReadDictionaryMainParameters(ini, 200, 80, 1000, 700).place.center);
}

TEST(DictionaryMainOpen, LoadsUnderTheNewNameAndCounts) {
  TestFolder dir;
  TakeMessages();
  dir.Write("w.dic", U("кот\r\nдом\r\n"));
  TWorkDictionary made;
  made.FileName = dir.File("w.wdi");
  ASSERT_TRUE(made.Compile({dir.File("w.dic")}, DefaultFilterOption, DefaultDictionaryOption()));
  TWorkDictionary d;
  EXPECT_TRUE(OpenWorkDictionary(d, dir.File("w.wdi")));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Словарь ") + dir.File("w.wdi") +
                                                     U(" успешно открыт.\r\nОн содержит 2 слов.")});
  const std::string bad = dir.Write("bad.wdi", "not a dictionary");
  EXPECT_FALSE(OpenWorkDictionary(d, bad));
  EXPECT_EQ(d.FileName, bad);
  EXPECT_EQ(d.WordCount(), 0);
  for (const std::string& m : TakeMessages()) EXPECT_EQ(m.find(U("успешно")), std::string::npos);
}

}  // namespace
