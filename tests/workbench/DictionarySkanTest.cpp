#include "common/TestKit.h"
#include "workbench/DictionarySkan.h"

namespace {

TEST(DictionarySkan, ArrowStepsWriteTagsAgainstTheClueFormat) {
  const TFormatParameters clue = DefaultFormatParameters;  // interline and width 100, not bold
  int value = 0;
  const std::string up = StepTag(U("текст"), TSkanStep::InterlineUp, clue, value);
  EXPECT_EQ(up, U("&L101текст"));
  EXPECT_EQ(value, 101);
  EXPECT_EQ(StepTag(up, TSkanStep::InterlineDown, clue, value), U("текст"));
  EXPECT_EQ(value, 100);
  EXPECT_EQ(StepTag(U("&FB+текст"), TSkanStep::WidthUp, clue, value), U("&FB+&W101текст"));

  // Width stays within 10..200.
  EXPECT_EQ(StepTag(U("&W010текст"), TSkanStep::WidthDown, clue, value), U("&W010текст"));
  EXPECT_EQ(value, 10);
  EXPECT_EQ(StepTag(U("&W200текст"), TSkanStep::WidthUp, clue, value), U("&W200текст"));
  EXPECT_EQ(value, 200);
  // A picture is left alone.
  EXPECT_EQ(StepTag(U("&Iкот.wmf"), TSkanStep::InterlineUp, clue, value), U("&Iкот.wmf"));
}

TEST(DictionarySkan, WriteTagsKeepsTheFixedOrder) {
  const TFormatParameters clue = DefaultFormatParameters;
  TFormatParameters f = clue;
  f.Style = 3;
  f.Size = 8;
  f.FontName = "Times";
  f.TextCase = 1;
  f.Interline = 90;
  f.SymbolWidth = 120;
  f.Color.Color = 255;
  EXPECT_EQ(WriteTags("x", f, clue), "&FI+&FB+&FC\"R255\"&FS008&FN\"Times\"&RU&L090&W120x");
  EXPECT_EQ(WriteTags("x", clue, clue), "x");
  EXPECT_EQ(ResetTags(U(" &FB+&L090&Z текст "), clue), U("&Z текст"));
  EXPECT_EQ(ResetTags(U("&FB+&Iкот.wmf"), clue), U("&Iкот.wmf"));
}

TEST(DictionarySkan, ShownDefinition) {
  struct Case { const char* entry; bool point; const char* want; } cases[] = {
      {"кот##~Зверь.", true, "Зверь"}, {"а.", true, "а."}, {"Зверь..", true, "Зверь.."}, {"Зверь.", false, "Зверь."},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownDefinition(U(c.entry), c.point), U(c.want)) << c.entry;
}

TEST(DictionarySkan, WalksWordByWord) {
  TSkanSource s;
  s.SetLines({U("кот / зверь"), U(" / пусто"), U("кот / хищник; Зверь"), U("кот / усатый"), U("пёс / друг")});
  ASSERT_EQ(s.Lines.size(), 4u);
  std::string word;
  std::vector<std::string> oprs;
  ASSERT_TRUE(s.ShowEntry(0, word, oprs));
  EXPECT_EQ(word, U("кот"));
  EXPECT_EQ(oprs, (std::vector<std::string>{U("зверь"), U("хищник"), U("усатый")}));
  EXPECT_EQ(s.MoveWord(true), 3);  // past all three lines
  s.ShowEntry(3, word, oprs);
  EXPECT_EQ(word, U("пёс"));
  EXPECT_EQ(s.Status(), "4/4");
  EXPECT_EQ(s.MoveWord(false), 0);
  EXPECT_EQ(s.FindWord(U("кот"), false), -1);
  EXPECT_EQ(s.FindWord(U("кот"), true), 0);
  EXPECT_FALSE(s.ShowEntry(4, word, oprs));
  EXPECT_EQ(s.Current, 0);
}

}  // namespace

namespace {

TEST(DictionarySkan, SourceAndTargetMustBeTwoFiles) {
  TestFolder dir;
  const std::string src = dir.Write("s.dic", U("кот / зверь\r\n / нет\r\nпёс / друг\r\n"));
  TSkanSource s;
  TakeMessages();
  EXPECT_TRUE(s.Open(src, dir.Name() + "/t.dic"));
  EXPECT_EQ(s.Lines.size(), 2u);
  EXPECT_FALSE(s.Open(src, dir.Name() + "/./S.DIC"));
  EXPECT_TRUE(s.Lines.empty());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Совпадение имен словаря разбивки и словаря сохранения недопустимо!")});

  EXPECT_FALSE(CheckSkanTarget(src, src));
  EXPECT_TRUE(CheckSkanTarget(dir.Name() + "/t.dic", src));  // created
  EXPECT_TRUE(std::filesystem::exists(dir.File("t.dic")));
  EXPECT_EQ(ReadBytes(dir.File("s.dic")), U("кот / зверь\r\n / нет\r\nпёс / друг\r\n"));
  EXPECT_FALSE(CheckSkanTarget(dir.Name() + "/no/such/t.dic", src));
  EXPECT_EQ(TakeMessages().size(), 2u);
}

}  // namespace
