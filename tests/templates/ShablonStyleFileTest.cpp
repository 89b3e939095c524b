#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShablonTestUtil.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/Language.h"

namespace {

using Lines = std::vector<std::string>;

class StyleFile : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("tv_style_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "styles");
    std::filesystem::create_directories(dir_ / "prog");
    savedStyles_ = GlobalOption.StylesDir;
    savedExe_ = ExeDir();
    GlobalOption.StylesDir = (dir_ / "styles").string();
    SetExeDir((dir_ / "prog").string() + "/");
  }
  void TearDown() override {
    GlobalOption.StylesDir = savedStyles_;
    SetExeDir(savedExe_);
    std::filesystem::remove_all(dir_);
    MessagesTest::TearDown();
  }
  std::string Put(const std::string& rel, const std::string& text) {
    const auto p = dir_ / rel;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // "[SECTION]" lines and key names, in file order.
  static Lines Layout(const std::string& text) {
    Lines out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      out.push_back(line[0] == '[' ? line : line.substr(0, line.find('=')));
    }
    return out;
  }
  std::filesystem::path dir_;
  std::string savedStyles_, savedExe_;
};

TEST_F(StyleFile, PartialFileChangesOnlyWhatItHolds) {
  auto s = MakeGrid({"##"});
  s->CellSize = 80;
  s->CharKletka.Form.Shape = 3;
  s->ShowKeyWordTable = false;
  s->BeginNumber = 5;
  s->Digits.FontSize = 20;
  const std::string f = Put("part.st2", "[SHABLON_MAIN]\r\nSCALE=2\r\n");
  ASSERT_TRUE(s->ReadStyle(f));
  EXPECT_EQ(s->Scale, 2);
  EXPECT_EQ(s->CellSize, 80);
  EXPECT_EQ(s->CharKletka.Form.Shape, 3);
  EXPECT_EQ(s->Digits.FontSize, 20);
  EXPECT_TRUE(s->NotCharKletka.NoPaint);
  // The key-word table and its first number are read whatever the file holds.
  EXPECT_TRUE(s->ShowKeyWordTable);
  EXPECT_EQ(s->BeginNumber, 1);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(StyleFile, FallbacksAndShapeKeys) {
  auto s = MakeGrid({"##"});
  s->KeyWordDigits.FontSize = 33;
  s->CharKletka.Form.File1 = "old.wmf";
  const std::string f = Put("fb.st2",
                            "[SHABLON_MAIN]\r\nCHAR_PARAM2=40\r\nWIDTH=x\r\n"
                            "[KEYWORD]\r\nFONT_SIZE=abc\r\nFONT_BOLD=1\r\n"
                            "[SHABLON_DIGITS]\r\nVISIBLE=0\r\nFONT_COLOR=16711680\r\nFONT_COLOR_T=1\r\n");
  ASSERT_TRUE(s->ReadStyle(f));
  EXPECT_EQ(s->KeyWordDigits.FontSize, 10);
  EXPECT_EQ(s->KeyWordDigits.Style, 1);
  EXPECT_EQ(s->CellSize, 100);
  // A shape key present: the whole form is read afresh.
  EXPECT_EQ(s->CharKletka.Form.Param2, 40);
  EXPECT_EQ(s->CharKletka.Form.ImportType, 0);
  EXPECT_EQ(s->CharKletka.Form.File1, "");
  EXPECT_EQ(s->Digits.Hidden, 1);
  EXPECT_EQ(s->Digits.FontColor.Color, 16711680);
  EXPECT_EQ(s->Digits.FontColor.Model, 1);
}

TEST_F(StyleFile, ValuesThatBreakDrawingAreClamped) {
  struct Case {
    const char* text;
    int scale, width, pen, abris;
  } cases[] = {
      {"[SHABLON_MAIN]\r\nSCALE=0\r\nWIDTH=0\r\nPEN_WIDTH=-4\r\n[WIDE_ABRIS]\r\nWIDTH=0\r\n", 1, 1, 1, 1},
      {"[SHABLON_MAIN]\r\nSCALE=255\r\nWIDTH=-100\r\nPEN_WIDTH=0\r\n[WIDE_ABRIS]\r\nWIDTH=-1\r\n", 10, 1, 1, 1},
      {"[SHABLON_MAIN]\r\nSCALE=10\r\nWIDTH=1000000\r\nPEN_WIDTH=12\r\n", 10, 1000, 12, 20},
      {"[SHABLON_MAIN]\r\nSCALE=3\r\nWIDTH=50\r\n", 3, 50, 7, 20},
  };
  for (const Case& c : cases) {
    auto s = MakeGrid({"##"});
    ASSERT_TRUE(s->ReadStyle(Put("clamp.st2", c.text)));
    EXPECT_EQ(s->Scale, c.scale) << c.text;
    EXPECT_EQ(s->CellSize, c.width) << c.text;
    EXPECT_EQ(s->PenWidth, c.pen) << c.text;
    EXPECT_EQ(s->WideAbris.Width, c.abris) << c.text;
  }
}

TEST_F(StyleFile, WrittenKeyOrder) {
  auto s = MakeGrid({"##"});
  const std::string f = (dir_ / "out.st2").string();
  ASSERT_TRUE(s->WriteStyle(f));
  const Lines form = {"IMPORTTYPE", "FORM", "PARAM1", "PARAM2", "PARAM3", "PARAM4", "FILE1", "FILE2", "SCRIPTFILE"};
  Lines want = {"[SHABLON_MAIN]", "WIDTH", "SCALE", "PEN_WIDTH", "CHARKLETKA_NOFILL", "CHARKLETKA_BRUSH_COLOR",
                "CHARKLETKA_PEN_COLOR", "CHARKLETKA_BRUSH_COLOR_T", "CHARKLETKA_PEN_COLOR_T"};
  for (const auto& k : form) want.push_back("CHAR_" + k);
  for (const char* k : {"NOT_CHARKLETKA_NOPAINT", "NOT_CHARKLETKA_NOFILL", "NOT_CHARKLETKA_BRUSH_COLOR",
                        "NOT_CHARKLETKA_PEN_COLOR", "NOT_CHARKLETKA_BRUSH_COLOR_T", "NOT_CHARKLETKA_PEN_COLOR_T",
                        "SHOW_OUTSIDE"})
    want.push_back(k);
  for (const auto& k : form) want.push_back("NOT_CHAR_" + k);
  for (const char* k : {"CAN_UNITE", "CMYK_ADAPTATION", "BACKGROUND_PICTURE", "[WIDE_ABRIS]", "SHOW", "WIDTH",
                        "COLOR", "COLOR_T", "OUTLINE_ONLY", "[KEYWORD]", "NOPAINT", "NOFILL", "BRUSH_COLOR",
                        "PEN_COLOR", "BRUSH_COLOR_T", "PEN_COLOR_T"})
    want.push_back(k);
  for (const auto& k : form) want.push_back("FORM_" + k);
  const Lines digits = {"VISIBLE", "FONT_NAME", "FONT_SIZE", "FONT_BOLD", "FONT_ITALIC", "FONT_COLOR",
                        "FONT_COLOR_T", "ALIGN_X", "ALIGN_Y", "DX", "DY"};
  want.insert(want.end(), digits.begin(), digits.end());
  want.push_back("SHOWTABLE");
  want.push_back("BEGIN_NUMBER");
  want.push_back("[SHABLON_DIGITS]");
  want.insert(want.end(), digits.begin(), digits.end());
  EXPECT_EQ(Layout(Slurp(f)), want);
}

TEST_F(StyleFile, RoundTripAndKeysKeptOnRewrite) {
  auto a = MakeGrid({"##"});
  a->CellSize = 120;
  a->Scale = 3;
  a->CharKletka.BrushColor = ColorFromCmyk(1, 2, 3, 4);
  a->NotCharKletka.ShowOutside = true;
  a->NotCharKletka.Form.ImportType = 2;
  a->NotCharKletka.Form.ScriptFile = "s.txt";
  a->WideAbris.Show = true;
  a->KeyWordKletka.NoPaint = false;
  a->KeyWordDigits.FontName = "Times New Roman";
  a->BeginNumber = 7;
  a->Digits.Hidden = 1;
  a->Addishen.BackgroundPicture = "b.jpg";
  const std::string f = Put("rt.st2", "[SHABLON_MAIN]\r\nMY_KEY=1\r\n[OTHER]\r\nX=2\r\n");
  ASSERT_TRUE(a->WriteStyle(f));
  const std::string text = Slurp(f);
  EXPECT_NE(text.find("MY_KEY=1"), std::string::npos);
  EXPECT_NE(text.find("[OTHER]"), std::string::npos);
  EXPECT_NE(text.find("VISIBLE=0"), std::string::npos);
  auto b = MakeGrid({"##"});
  ASSERT_TRUE(b->ReadStyle(f));
  EXPECT_EQ(b->CellSize, 120);
  EXPECT_EQ(b->Scale, 3);
  EXPECT_EQ(b->CharKletka.BrushColor, ColorFromCmyk(1, 2, 3, 4));
  EXPECT_TRUE(b->NotCharKletka.ShowOutside);
  EXPECT_EQ(b->NotCharKletka.Form.ScriptFile, "s.txt");
  EXPECT_TRUE(b->WideAbris.Show);
  EXPECT_FALSE(b->KeyWordKletka.NoPaint);
  EXPECT_EQ(b->KeyWordDigits.FontName, "Times New Roman");
  EXPECT_EQ(b->BeginNumber, 7);
  EXPECT_EQ(b->Digits.Hidden, 1);
  EXPECT_EQ(b->Addishen.BackgroundPicture, "b.jpg");
}

TEST_F(StyleFile, SectionsFollowTheKind) {
  const std::string text = "[SHABLON_STENKI]\r\nSCALE=15\r\nCOLOR=255\r\n[SHABLON_STRELKI]\r\nLEN1=33\r\n";
  auto walled = CreateShablon(3, 3, 1);  // numbers and walls
  ASSERT_TRUE(walled->ReadStyle(Put("k.st2", text)));
  EXPECT_FLOAT_EQ(walled->StenkaScale, 1.5f);
  EXPECT_EQ(walled->StenkaColor.Color, 255);
  EXPECT_EQ(walled->Strelka.Len1, 40);  // no arrow section for this kind
  const std::string out = (dir_ / "walled.st2").string();
  ASSERT_TRUE(walled->WriteStyle(out));
  EXPECT_NE(Slurp(out).find("[SHABLON_STENKI]\r\nSCALE=15\r\n"), std::string::npos);

  auto classic = CreateShablon(3, 3, 0);
  ASSERT_TRUE(classic->ReadStyle(Put("k.st2", text)));
  EXPECT_FLOAT_EQ(classic->StenkaScale, 2.0f);
  const std::string out2 = (dir_ / "classic.st2").string();
  ASSERT_TRUE(classic->WriteStyle(out2));
  EXPECT_EQ(Slurp(out2).find("SHABLON_STENKI"), std::string::npos);
  EXPECT_EQ(Slurp(out2).find("SHABLON_STRELKI"), std::string::npos);

  auto scan = CreateShablon(3, 3, 2);  // arrows, no numbers
  const TStrelkaGraphics before = scan->Strelka;
  ASSERT_TRUE(scan->ReadStyle(Put("k.st2", text + "SHOW_STRELKS=0\r\n")));
  EXPECT_EQ(scan->Strelka.Len1, 33);
  EXPECT_EQ(scan->Strelka.Show, 0);
  EXPECT_EQ(scan->Strelka.Len2, before.Len2);
  EXPECT_EQ(scan->Strelka.InsetIn, before.InsetIn);
  EXPECT_EQ(scan->Strelka.InsetOut, before.InsetOut);
}

TEST_F(StyleFile, LookupAndFailures) {
  Put("styles/only_styles.st2", "[SHABLON_MAIN]\r\nWIDTH=77\r\n");
  Put("prog/in_prog.st2", "[SHABLON_MAIN]\r\nWIDTH=66\r\n");
  auto s = MakeGrid({"##"});
  ASSERT_TRUE(s->ReadStyle("only_styles.st2"));
  EXPECT_EQ(s->CellSize, 77);
  ASSERT_TRUE(s->ReadStyle("in_prog.st2"));
  EXPECT_EQ(s->CellSize, 66);
  EXPECT_EQ(TShablon::LocateStyleFile("ONLY_STYLES.ST2"), JoinPath(GlobalOption.StylesDir, "ONLY_STYLES.ST2"));
  EXPECT_TRUE(MessageTexts().empty());

  EXPECT_FALSE(s->ReadStyle("missing.st2"));
  EXPECT_EQ(MessageTexts(), (Lines{"Ошибка чтения файла стилей missing.st2"}));
  DefaultMessages()->Clear();
  const std::string bad = (dir_ / "no_such_folder" / "x.st2").string();
  EXPECT_FALSE(s->WriteStyle(bad));
  EXPECT_EQ(MessageTexts(), (Lines{"Ошибка записи файла стилей " + bad}));
}

}  // namespace
