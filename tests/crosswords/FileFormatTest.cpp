// The crossword file as bytes: header, sections, word items, clue blocks, the header probe.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/TestKit.h"
#include "crosswords/CrosswordFile.h"

namespace {

std::string Le(uint32_t v) {
  std::string s(4, '\0');
  for (int k = 0; k < 4; ++k) s[static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
  return s;
}

TCrosswordFileImage Sample() {
  TCrosswordFileImage im;
  im.Kind = 2;
  im.Width = 15;
  im.Height = 12;
  im.DictType = 1;
  im.LetterType = 0;
  im.FreeForm = 1;
  im.DictionaryName = "d.wdi";
  im.ShablonText = "ABCDEF";
  im.WordItems = MakeWordItem("rec1") + MakeWordItem("r2");
  im.ShablonName = "t.fsh";
  im.Alphabet = "abc";
  im.ClueBlock = "CLUE";
  im.KeyWord = std::string("\x01\x02", 2);
  im.Pictures = "";
  im.Extra = "tour";
  return im;
}

TEST(CrosswordFile, HeaderBytes) {
  std::string f = BuildCrosswordFile(Sample());
  std::string h = "CROSSWORD";
  h += static_cast<char>(48 + 2);
  h += static_cast<char>(48 + 15);
  h += static_cast<char>(48 + 12);
  h += Le(5) + Le(6) + Le(14) + Le(5);
  h += '\x03';
  h += '\x01';
  h += '\x00';
  h += Le(3) + Le(4);
  h += '\x01';
  h += Le(2) + Le(0) + Le(4);
  h += std::string(12, '\0');
  ASSERT_EQ(h.size(), 64u);
  EXPECT_EQ(f.substr(0, 64), h);
  EXPECT_EQ(f.substr(64), "d.wdiABCDEF" + MakeWordItem("rec1") + MakeWordItem("r2") + "t.fshabcCLUE" +
                              std::string("\x01\x02", 2) + "tour");
}

TEST(CrosswordFile, RoundTrip) {
  TCrosswordFileImage back;
  ASSERT_TRUE(ParseCrosswordFile(BuildCrosswordFile(Sample()), back));
  TCrosswordFileImage s = Sample();
  EXPECT_EQ(back.Kind, s.Kind);
  EXPECT_EQ(back.Width, s.Width);
  EXPECT_EQ(back.Height, s.Height);
  EXPECT_EQ(back.Version, 3);
  EXPECT_EQ(back.DictType, 1);
  EXPECT_EQ(back.FreeForm, 1);
  EXPECT_EQ(back.WordItems, s.WordItems);
  EXPECT_EQ(back.ClueBlock, "CLUE");
  EXPECT_EQ(back.KeyWord, s.KeyWord);
  EXPECT_EQ(back.Extra, "tour");
  std::vector<std::string> recs;
  ASSERT_TRUE(SplitWordItems(back.WordItems, recs));
  EXPECT_EQ(recs, (std::vector<std::string>{"rec1", "r2"}));
}

TEST(CrosswordFile, MalformedFilesAreRefused) {
  const std::string good = BuildCrosswordFile(Sample());
  auto with = [&](size_t pos, char b) {
    std::string s = good;
    s[pos] = b;
    return s;
  };
  auto withLen = [&](size_t pos, uint32_t v) {
    std::string s = good;
    s.replace(pos, 4, Le(v));
    return s;
  };
  struct Case {
    const char* name;
    std::string data;
  };
  std::vector<Case> cases = {
      {"empty", ""},
      {"short header", good.substr(0, 63)},
      {"signature", with(0, 'X')},
      {"version 0", with(28, 0)},
      {"version 4", with(28, 4)},
      {"kind 18", with(9, static_cast<char>(48 + 18))},
      {"width byte below 48", with(10, 47)},
      {"width 0", with(10, 48)},
      {"height over 200", with(11, static_cast<char>(48 + 201))},
      {"section 1 past the end", withLen(12, 1000)},
      {"section 3 huge", withLen(20, 0xFFFFFFF0u)},
      {"extra past the end", withLen(48, 5)},
      {"truncated", good.substr(0, good.size() - 1)},
  };
  for (const Case& c : cases) {
    TCrosswordFileImage im;
    EXPECT_FALSE(ParseCrosswordFile(c.data, im)) << c.name;
  }
  for (int v : {1, 2, 3}) {
    TCrosswordFileImage im;
    EXPECT_TRUE(ParseCrosswordFile(with(28, static_cast<char>(v)), im)) << v;
  }
  TCrosswordFileImage im;
  EXPECT_TRUE(ParseCrosswordFile(with(11, static_cast<char>(48 + 200)), im));
}

TEST(CrosswordFile, WordItemsAreChecked) {
  std::vector<std::string> recs;
  EXPECT_TRUE(SplitWordItems("", recs));
  EXPECT_TRUE(recs.empty());
  EXPECT_FALSE(SplitWordItems(Le(5) + "abcd", recs));
  EXPECT_FALSE(SplitWordItems(MakeWordItem("ab") + "\x01\x00", recs));
  EXPECT_FALSE(SplitWordItems(Le(0xFFFFFFFFu) + "x", recs));
  EXPECT_TRUE(SplitWordItems(MakeWordItem("") + MakeWordItem("z"), recs));
  EXPECT_EQ(recs, (std::vector<std::string>{"", "z"}));
}

TEST(CrosswordFile, ProverbVariant) {
  TCrosswordFileImage im = Sample();
  im.Kind = 12;
  im.KeyWord = "proverb text";
  std::string f = BuildProverbFile(im);
  EXPECT_EQ(f[28], '\x02');
  EXPECT_EQ(f.substr(35, 4), Le(0));
  EXPECT_EQ(f.substr(40, 4), Le(12));
  EXPECT_EQ(f.substr(44, 20), std::string(20, '\0'));
  EXPECT_EQ(f.substr(f.size() - 12), "proverb text");
  TCrosswordFileImage back;
  ASSERT_TRUE(ParseProverbFile(f, back));
  EXPECT_EQ(back.KeyWord, "proverb text");
  EXPECT_EQ(back.ShablonText, im.ShablonText);
  std::string v3 = f;
  v3[28] = 3;
  EXPECT_FALSE(ParseProverbFile(v3, back));
}

TEST(ClueBlock, Version3Bytes) {
  TClueBlock b;
  b.Size = 9;
  b.Color = 0x11223344;
  b.ColorModel = 1;
  b.SymbolWidth = 90;
  b.SymbolsPerLine = 12;
  b.Interline = 80;
  b.LetterType = 1;
  b.Bold = true;
  b.Hyphenation = true;
  b.Case = 2;
  b.Unite = true;
  b.IndentKind = 1;
  b.Indent = 15;
  b.FontName = "Arial";
  b.PictureOpr = true;
  b.PictureList = "a.wmf|b.wmf";
  std::string s = WriteClueBlock(b);
  std::string e = std::string("\x09") + Le(0x11223344) + "\x01" + "\x5a\x0c\x50\x01" + "101" + "\x02" + "1" +
                  "\x01" + Le(15) + std::string(11, '\0') + Le(5) + "Arial" + "1" + Le(11) + "a.wmf|b.wmf";
  EXPECT_EQ(s, e);
  TClueBlock r;
  ASSERT_TRUE(ReadClueBlock(s, 3, r));
  EXPECT_EQ(r.Color, b.Color);
  EXPECT_EQ(r.Case, 2);
  EXPECT_EQ(r.Indent, 15);
  EXPECT_EQ(r.FontName, "Arial");
  EXPECT_EQ(r.PictureList, "a.wmf|b.wmf");
  EXPECT_TRUE(r.Unite);
  b.PictureOpr = false;
  std::string off = WriteClueBlock(b);
  EXPECT_EQ(off.substr(off.size() - 10), std::string("Arial") + "0" + Le(0));
}

TEST(ClueBlock, ShortBlocksAndOldVersions) {
  TClueBlock def;
  def.FontName = "keep";
  // version 3: 29 bytes are ignored, 30 are read as far as they go
  std::string v3(29, '\x05');
  TClueBlock r = def;
  EXPECT_FALSE(ReadClueBlock(v3, 3, r));
  EXPECT_EQ(r.Size, def.Size);
  v3.push_back('\x05');
  r = def;
  EXPECT_TRUE(ReadClueBlock(v3, 3, r));
  EXPECT_EQ(r.Size, 5);
  EXPECT_EQ(r.FontName, "keep");  // its name length is not in the block

  // version 1: name running to the end of the block
  std::string v1 = std::string("\x08") + Le(0xFF) + std::string("\x64\x0a\x64\x00", 4) + "100" + "Times";
  r = def;
  r.Case = 2;
  ASSERT_TRUE(ReadClueBlock(v1, 1, r));
  EXPECT_EQ(r.Size, 8);
  EXPECT_EQ(r.Color, 0xFF);
  EXPECT_EQ(r.ColorModel, 0);
  EXPECT_TRUE(r.Bold);
  EXPECT_EQ(r.FontName, "Times");
  EXPECT_EQ(r.Case, 2);  // not in old versions
  // version 2: model byte, zero byte, length, name, union, picture tail
  std::string v2 = std::string("\x08") + Le(0xFF) + "\x01" + std::string("\x64\x0a\x64\x00", 4) + "010" + std::string(1, '\0') +
                   Le(4) + "Cour" + "1" + "1" + Le(5) + "x.bmp";
  r = def;
  ASSERT_TRUE(ReadClueBlock(v2, 2, r));
  EXPECT_EQ(r.ColorModel, 1);
  EXPECT_TRUE(r.Italic);
  EXPECT_EQ(r.FontName, "Cour");
  EXPECT_TRUE(r.Unite);
  EXPECT_EQ(r.PictureList, "x.bmp");
  // a name length beyond the block stops the reading there
  std::string bad = v2.substr(0, 14) + Le(1000) + "Cour";
  r = def;
  ASSERT_TRUE(ReadClueBlock(bad, 2, r));
  EXPECT_EQ(r.FontName, "keep");
  r = def;
  EXPECT_FALSE(ReadClueBlock(std::string(12, '\x01'), 1, r));
  EXPECT_FALSE(ReadClueBlock(std::string(40, '\x01'), 4, r));
}

TEST(ClueBlock, Version3BlocksEndingBeforeTheFontName) {
  // 30 to 34 bytes: the reading stops where the name length would start, never past the block
  for (size_t n = 30; n <= 35; ++n) {
    std::unique_ptr<char[]> exact(new char[n]);
    std::fill(exact.get(), exact.get() + n, '\x05');
    TClueBlock r;
    r.FontName = "keep";
    ASSERT_TRUE(ReadClueBlock(std::string_view(exact.get(), n), 3, r)) << n;
    EXPECT_EQ(r.Size, 5) << n;
    EXPECT_EQ(r.Indent, 0x05050505) << n;
    EXPECT_EQ(r.FontName, "keep") << n;
  }
}

TEST(CrosswordHeaderProbe, Cases) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    int kind, w, h;
  };
  std::vector<Case> cases = {
      {"12 bytes", "CROSSWORD" + std::string("2?<"), false, 0, 1, 1},
      {"13 bytes", "CROSSWORD" + std::string("2?<x"), true, 2, 15, 12},
      {"other signature", "CROSSWORX2?<x", false, 0, 1, 1},
      {"byte below 48", "CROSSWORD" + std::string("2\x10<x"), false, 0, 1, 1},
  };
  TestFolder dir;
  for (const Case& c : cases) {
    const std::string f = dir.Write("probe.crw", c.bytes);
    int k = -9, w = -9, h = -9;
    EXPECT_EQ(ReadCrosswordHeader(f, k, w, h), c.ok) << c.name;
    EXPECT_EQ(k, c.kind) << c.name;
    EXPECT_EQ(w, c.w) << c.name;
    EXPECT_EQ(h, c.h) << c.name;
  }
  int k, w, h;
  EXPECT_FALSE(ReadCrosswordHeader("/nonexistent/x.crw", k, w, h));
}

}  // namespace
