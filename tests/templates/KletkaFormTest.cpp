#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "templates/KletkaForm.h"

namespace {

TEST(KletkaForm, ReadStartsFromTheDefault) {
  IniFile ini = IniFile::FromText("[MAIN]\r\nPARAM2=40\r\n[SHABLON_MAIN]\r\nCHAR_FORM=9\r\nCHAR_FILE1=a.wmf\r\nFORM=3\r\n");
  TKletkaForm f;
  f.Shape = 5;
  f.File2 = "old.cdr";
  ReadKletkaForm(ini, "MAIN", "", f);
  EXPECT_EQ(f.ImportType, 0);
  EXPECT_EQ(f.Shape, 0);
  EXPECT_EQ(f.Param2, 40);
  EXPECT_EQ(f.Param1, 0);
  EXPECT_EQ(f.File2, "");
  ReadKletkaForm(ini, "SHABLON_MAIN", "CHAR_", f);
  EXPECT_EQ(f.Shape, 9);
  EXPECT_EQ(f.File1, "a.wmf");
  EXPECT_EQ(f.Param2, 0);
}

TEST(KletkaForm, WriteAllNineKeysAndReadBack) {
  TKletkaForm f;
  f.ImportType = 2;
  f.Shape = 7;
  f.Param1 = 1;
  f.Param2 = -2;
  f.Param3 = 3;
  f.Param4 = 100;
  f.File1 = "p.bmp";
  f.File2 = "p.cdr";
  f.ScriptFile = "s.txt";
  IniFile ini;
  WriteKletkaForm(ini, "KEYWORD", "FORM_", f);
  EXPECT_EQ(ini.Text(),
            "[KEYWORD]\r\nFORM_IMPORTTYPE=2\r\nFORM_FORM=7\r\nFORM_PARAM1=1\r\nFORM_PARAM2=-2\r\nFORM_PARAM3=3\r\n"
            "FORM_PARAM4=100\r\nFORM_FILE1=p.bmp\r\nFORM_FILE2=p.cdr\r\nFORM_SCRIPTFILE=s.txt\r\n");
  TKletkaForm g;
  ReadKletkaForm(ini, "KEYWORD", "FORM_", g);
  EXPECT_EQ(g.ImportType, 2);
  EXPECT_EQ(g.Shape, 7);
  EXPECT_EQ(g.Param2, -2);
  EXPECT_EQ(g.Param4, 100);
  EXPECT_EQ(g.ScriptFile, "s.txt");
  EXPECT_EQ(g.File2, "p.cdr");
}

}  // namespace
