// Style sections of a crossword, copying a look, the detailed view parameters and default styles.
#include <gtest/gtest.h>

#include "CrosswordFixture.h"
#include "crosswords/CrosswordKinds.h"
#include "crosswords/DetailedParameters.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"

namespace {

struct GlobalGuard {
  TGlobalOption saved = GlobalOption;
  ~GlobalGuard() { GlobalOption = saved; }
};

TEST(CrosswordStyles, OnlyFontSize2ChangesFont2) {
  TestFolder dir;
  const std::string file = dir.Write("a.st2", "[RTF_PARAMETERS]\r\nFONT_SIZE2=12\r\n");
  auto c = MakeClassic({"..."});
  const TRTFParameters f1 = c->RTFFont1, f2 = c->RTFFont2;
  const TCrosswordChars chars = c->CrosswordChars;
  EXPECT_TRUE(c->LoadStyles(file));
  EXPECT_EQ(c->RTFFont2.Size, 12);
  EXPECT_EQ(c->RTFFont2.FontName, f2.FontName);
  EXPECT_EQ(c->RTFFont2.Style, f2.Style);
  EXPECT_EQ(c->RTFFont1.Size, f1.Size);
  EXPECT_EQ(c->CrosswordChars.Size, chars.Size);
  EXPECT_EQ(c->CrosswordChars.NoPaint, chars.NoPaint);
  EXPECT_TRUE(TakeMessages().empty());
  // a value that is no number gives the read default
  const std::string bad = dir.Write("b.st2", "[RTF_PARAMETERS]\r\nFONT_SIZE1=x\r\n[CROSSWORD_MAIN]\r\nDX=?\r\n");
  c->LoadStyles(bad);
  EXPECT_EQ(c->RTFFont1.Size, 8);
  EXPECT_EQ(c->CrosswordChars.DX, 10);
}

TEST(CrosswordStyles, RoundTripWithAndWithoutClueSection) {
  for (int kind : {2, 0}) {
    SCOPED_TRACE(kind);
    TestFolder dir;
    const std::string file = dir.File("s.st2");
    auto a = MakeCrossword(kind, {"#..", "..."});
    a->RTFFont1 = {"Times New Roman", 11, CrosswordColor(0x112233, 1), 3};
    a->CrosswordChars.FontName = "Courier New";
    a->CrosswordChars.DX = 7;
    a->CrosswordChars.FillEmpty = true;
    a->OprText.EmptyOprFileName = "a.bmp|b.bmp";
    a->OprText.LettersOut = "xyz";
    a->OprFormat.Size = 9;
    a->OprFormat.Alignment = 1;  // not centred: written as 0
    a->OprFormat.SpaceSize = 4;
    a->SapperFormat.FontName = "Arial";
    a->AddishenSapper = {1, "sapper.bmp"};
    a->Shablon->PenWidth = 13;
    WriteBytes(file, "[MINE]\r\nKEEP=1\r\n");
    ASSERT_TRUE(a->SaveStyles(file));
    auto b = MakeCrossword(kind, {"#..", "..."});
    ASSERT_TRUE(b->LoadStyles(file));
    EXPECT_EQ(b->RTFFont1.FontName, "Times New Roman");
    EXPECT_EQ(b->RTFFont1.Color, CrosswordColor(0x112233, 1));
    EXPECT_EQ(b->RTFFont1.Style, 3);
    EXPECT_EQ(b->CrosswordChars.FontName, "Courier New");
    EXPECT_EQ(b->CrosswordChars.DX, 7);
    EXPECT_EQ(b->SapperFormat.FontName, "Arial");
    EXPECT_EQ(b->AddishenSapper.Text, "sapper.bmp");
    EXPECT_EQ(b->Shablon->PenWidth, 13);
    const IniFile ini(file);
    EXPECT_EQ(ini.ReadString("MINE", "KEEP", ""), "1");
    EXPECT_EQ(ini.SectionExists("SKANWORD_OPR"), kind == 2);
    if (kind == 2) {
      EXPECT_EQ(b->OprText.EmptyOprFileName, "a.bmp|b.bmp");
      EXPECT_EQ(b->OprText.LettersOut, "xyz");
      EXPECT_EQ(b->OprFormat.Size, 9);
      EXPECT_EQ(b->OprFormat.Alignment, 0);
      EXPECT_EQ(b->OprFormat.SpaceSize, 4);
      EXPECT_EQ(ini.ReadString("SKANWORD_OPR", "CENTER", ""), "0");
    }
  }
}

TEST(CrosswordStyles, FileLookupAndMessages) {
  GlobalGuard guard;
  TestFolder dir;
  std::filesystem::create_directories(dir.path() / "styles");
  WriteBytes(dir.path() / "styles" / "only.st2", "[SKANWORD_OPR]\r\nCENTER=0\r\n");
  GlobalOption.StylesDir = FromFsPath(dir.path() / "styles");
  auto c = MakeCrossword(2, {"#.."});
  c->OprFormat.Alignment = 2;
  TakeMessages();
  EXPECT_TRUE(c->LoadStyles("only.st2"));
  EXPECT_EQ(c->OprFormat.Alignment, 0);
  EXPECT_FALSE(c->LoadStyles("missing.st2"));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка чтения файла стилей missing.st2")});
  // a file that cannot be written keeps nothing half-written
  EXPECT_FALSE(c->SaveStyles(FromFsPath(dir.path() / "no" / "such" / "x.st2")));
  ASSERT_EQ(TakeMessages().size(), 1u);
}

TEST(CrosswordStyles, StrikeOutOfFillWordAndKnight) {
  TestFolder dir;
  const std::string file = dir.File("f.st2");
  auto a = MakeCrossword(5, {"..."});
  auto& fw = static_cast<TFillWordCrossword&>(*a);
  fw.StrikeOut = {1, 9, CrosswordColor(0x00FF00, 0)};
  ASSERT_TRUE(a->SaveStyles(file));
  auto b = MakeCrossword(15, {"..."});
  ASSERT_TRUE(b->LoadStyles(file));
  EXPECT_EQ(static_cast<TKnightCrossword&>(*b).StrikeOut.Width, 9);
  EXPECT_EQ(static_cast<TKnightCrossword&>(*b).StrikeOut.Mode, 1);
  // copying the look takes the strike-out line along between these kinds
  auto c = MakeCrossword(5, {"..."});
  c->AssignStyles(*b);
  EXPECT_EQ(static_cast<TFillWordCrossword&>(*c).StrikeOut.Color, CrosswordColor(0x00FF00, 0));
}

TEST(CrosswordStyles, AssignStylesCopiesTheLook) {
  auto a = MakeCrossword(2, {"#.."});
  a->RTFFont2.Size = 20;
  a->OprFormat.FontName = "Courier New";
  a->Shablon->Scale = 3;
  a->HintWords.Add("abc");
  a->LetterCodes.Add("x", 1, 0);
  auto b = MakeClassic({"..."});
  b->AssignStyles(*a);
  EXPECT_EQ(b->RTFFont2.Size, 20);
  EXPECT_EQ(b->OprFormat.FontName, "Courier New");
  EXPECT_EQ(b->Shablon->Scale, 3);
  EXPECT_TRUE(b->HintWords.Contains("abc"));
  EXPECT_EQ(b->LetterCodes.Count(), 1);
}

TEST(DetailedParameters, DefaultsAndRoundTrip) {
  TestFolder dir;
  const std::string ini = dir.File("cross.ini");
  TDetailedParameters p = DefaultDetailedParameters;
  LoadDetailedParameters(p, ini, "DETAILEDVIEW");
  EXPECT_EQ(p.DefaultFont.FontName, ViewFontName);
  EXPECT_EQ(p.TagFont.Color, 12632256);
  EXPECT_EQ(p.SpellFont.Color, 255);
  EXPECT_TRUE(p.ShowTags);
  EXPECT_TRUE(p.NewOprTagsIgnore);
  p.SpellFont.Style = 7;
  p.DefaultFont.Style = 7;  // the default font has no underline key
  p.NewOprFileName = "new.txt";
  p.SpellCheck = true;
  SaveDetailedParameters(p, ini, "DETAILEDVIEW");
  TDetailedParameters q;
  LoadDetailedParameters(q, ini, "DETAILEDVIEW");
  EXPECT_EQ(q.SpellFont.Style, 7);
  EXPECT_EQ(q.DefaultFont.Style, 3);
  EXPECT_EQ(q.NewOprFileName, "new.txt");
  EXPECT_TRUE(q.SpellCheck);
}

TEST(DefaultStyles, ByKind) {
  GlobalGuard guard;
  TestFolder dir;
  const std::string style = dir.Write("skan.st2", "[RTF_PARAMETERS]\r\nFONT_SIZE1=17\r\n");
  GlobalOption.IniFileName = dir.Write("cross.ini", "[DEFAULT_STYLES]\r\nSKANWORD=" + style +
                                                        "\r\nCLASSIC=" + dir.File("gone.st2") + "\r\n");
  for (int kind : {2, 13, 16}) {
    auto c = MakeCrossword(kind, {"#.."});
    LoadDefaultStyles(*c);
    EXPECT_EQ(c->RTFFont1.Size, 17) << kind;
  }
  // kind 6 has no key, whatever the section holds
  auto e = MakeCrossword(6, {"..."});
  LoadDefaultStyles(*e);
  EXPECT_EQ(e->RTFFont1.Size, 8);
  EXPECT_EQ(DefaultStyleKey(6), "");
  EXPECT_EQ(DefaultStyleKey(7), "");
  // an unreadable default style: the message, and the built-in look stays
  TakeMessages();
  auto c = MakeClassic({"..."});
  LoadDefaultStyles(*c);
  EXPECT_EQ(c->RTFFont1.Size, 8);
  EXPECT_EQ(TakeMessages().size(), 1u);
}

}  // namespace
