#include "DictTestUtil.h"
#include "dictionaries/Dictionary.h"
#include "dictionaries/WorkDictionary.h"

namespace {

struct Compiled {
  bool ok;
  std::vector<std::string> words;  // utf-8 "word:cells:flag:definitions"
};

Compiled CompileText(const TestFolder& dir, const std::string& dicUtf8, TFilterOption f, TDictionaryOption o) {
  WriteBytes(dir.File("src.dic"), U(dicUtf8.c_str()));
  TWorkDictionary d;
  d.ShowProgress = false;
  d.FileName = dir.File("out.wdi");
  std::filesystem::remove(d.FileName);
  Compiled c;
  c.ok = d.Compile({dir.File("src.dic")}, f, o);
  if (!c.ok) return c;
  TWorkDictionary r;
  r.FileName = d.FileName;
  r.SetType(o.TypeOfDictionary);
  EXPECT_TRUE(r.Load());
  EXPECT_EQ(r.DictType, o.TypeOfDictionary);
  for (int i = 0; i < r.WordCount(); ++i)
    c.words.push_back(Utf(r.GetWord(i)) + ":" + std::to_string(r.GetCellCount(i)) + ":" +
                      std::to_string(r.GetUseFlag(i)) + ":" + Utf(r.GetOpr(i)));
  return c;
}

TDictionaryOption Type(int t, const char* fragments = "") {
  TDictionaryOption o = DefaultDictionaryOption();
  o.TypeOfDictionary = static_cast<uint8_t>(t);
  o.LegalLetters += " ";
  o.Fragments = U(fragments);
  return o;
}

using Words = std::vector<std::string>;

TEST(Compiler, RoundTripOfEveryType) {
  TestFolder dir;
  const std::string text = "корова / животное\r\nкот / зверь; хищник\r\nток / ток\r\nкит\r\nабвгде / буквы\r\n";
  struct Case {
    int type;
    const char* fragments;
    const char* source;
    Words want;
  };
  const Case cases[] = {
      {0, "", "", {"кит:3:0:", "кот:3:0:зверь; хищник", "ток:3:0:ток", "абвгде:6:0:буквы", "корова:6:0:животное"}},
      {1, "", "", {"абвгде:3:0:буквы", "корова:3:0:животное"}},
      {2, "", "ко  ро ва / животное\r\nко ро ва / корова\r\nкот\r\n",
       {"ко~ро~ва:3:0:корова; животное"}},
      // Only blanks collapse: a "~" of the text beside a blank leaves an empty cell.
      {2, "", "ко~ ро / слог\r\nмо  ре\r\n", {"мо~ре:2:0:", "ко~~ро:3:0:слог"}},
      {3, "ко;*k.bmp;*кор;*;*", "корова / животное\r\nкот\r\n", {"ко~т:2:0:", "ко~р~о~в~а:5:0:животное"}},
      {4, "", "", {"кот:3:0:зверь; хищник", "ток:3:0:ток"}},
      // The only anagram of "ба" is the first word of its group; the longest words have anagrams.
      {4, "", "ба\r\nаб\r\nабв\r\nвба\r\nкот\r\n", {"аб:2:0:", "ба:2:0:", "абв:3:0:", "вба:3:0:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Compiled r = CompileText(dir, *c.source ? c.source : text, DefaultFilterOption, Type(c.type, c.fragments));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.words, c.want);
  }
}

TEST(Compiler, FiltersTable) {
  TestFolder dir;
  const std::string text = "мама\r\nсад\r\nдым\r\nсало\r\nкот / зверь\r\nток\r\nкоза\r\nдом\r\nя\r\nlatin\r\n";
  struct Case {
    const char* name;
    TFilterOption f;
    Words want;
  };
  auto F = [] { return DefaultFilterOption; };
  TFilterOption glass = F();
  glass.GlassLetter = U("а")[0];
  TFilterOption first = F();
  first.FirstLetter = U("к")[0];
  TFilterOption need = F();
  need.NeedLetter = U("  ы ");
  TFilterOption size = F();
  size.MinSize = 3;
  size.MaxSize = 3;
  TFilterOption clamp = F();
  clamp.MinSize = 0;
  clamp.MaxSize = 200;
  TFilterOption change = F();
  change.NeedChangeLetters = true;
  change.ChangeLetters = U("мнаы");
  const Case cases[] = {
      {"glass letter", glass, {"сад:3:0:", "мама:4:0:"}},
      {"first letter", first, {"кот:3:0:зверь", "коза:4:0:"}},
      {"need letter", need, {"дым:3:0:"}},
      {"sizes", size, {"дом:3:0:", "дым:3:0:", "кот:3:0:зверь", "сад:3:0:", "ток:3:0:"}},
      {"clamped sizes", clamp, {"дом:3:0:", "дым:3:0:", "кот:3:0:зверь", "сад:3:0:", "ток:3:0:", "коза:4:0:", "мама:4:0:", "сало:4:0:"}},
      {"letters replaced", change, {"дон:3:0:", "дын:3:0:", "кот:3:0:зверь", "сыд:3:0:", "ток:3:0:", "козы:4:0:", "ныны:4:0:", "сыло:4:0:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Compiled r = CompileText(dir, text, c.f, Type(0));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.words, c.want);
  }
}

TEST(Compiler, ExclusionAndLimitedUseFiles) {
  TestFolder dir;
  WriteBytes(dir.File("ex1.txt"), U("кот / животное\r\nдом дикий\r\n"));
  WriteBytes(dir.File("ex2.txt"), U("Сад\r\nток"));
  WriteBytes(dir.File("lim.txt"), U("ток\r\nлес  \r\n"));
  TFilterOption f = DefaultFilterOption;
  f.NotUsedWordFile = ' ' + dir.File("ex1.txt") + "|" + dir.File("ex2.txt") + " ";
  f.LimitWordFile = dir.File("lim.txt");
  Compiled r = CompileText(dir, "кот\r\nдом\r\nсад\r\nток\r\nлес\r\n", f, Type(0));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.words, (Words{"лес:3:1:", "сад:3:0:"}));

  TakeMessages();
  f.NotUsedWordFile = dir.File("missing.txt");
  EXPECT_FALSE(CompileText(dir, "кот\r\n", f, Type(0)).ok);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка чтения файлов, неиспользуемых слов")});
  f.NotUsedWordFile.clear();
  f.LimitWordFile = dir.File("missing.txt");
  EXPECT_FALSE(CompileText(dir, "кот\r\n", f, Type(0)).ok);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка чтения файлов, слов ограниченного использования!")});
}

TEST(Compiler, WordFileNamesMayHaveBlanksAroundTheBar) {
  TestFolder dir;
  WriteBytes(dir.File("ex.txt"), U("кот\r\n"));
  WriteBytes(dir.File("lim.txt"), U("дом\r\n"));
  TFilterOption f = DefaultFilterOption;
  f.NotUsedWordFile = dir.File("lim.txt") + " | " + dir.File("ex.txt") + " |";
  f.LimitWordFile = dir.File("lim.txt") + " ";
  TakeMessages();
  Compiled r = CompileText(dir, "кот\r\nдом\r\nсад\r\n", f, Type(0));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.words, (Words{"сад:3:0:"}));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

TEST(Compiler, FailuresKeepTheOldFile) {
  TestFolder dir;
  WriteBytes(dir.File("a.dic"), U("кот\r\n"));
  TWorkDictionary d;
  d.FileName = dir.File("w.wdi");
  WriteBytes(d.FileName, "old");
  TakeMessages();
  EXPECT_FALSE(d.Compile({dir.File("a.dic"), dir.File("gone.dic")}, DefaultFilterOption, DefaultDictionaryOption()));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Файл ") + dir.File("gone.dic") + U(" не найден!")});
  EXPECT_EQ(ReadBytes(d.FileName), "old");

  d.FileName = dir.File("no/such/dir/w.wdi");
  EXPECT_FALSE(d.Compile({dir.File("a.dic")}, DefaultFilterOption, DefaultDictionaryOption()));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка записи в файл ") + d.FileName});
}

TEST(Compiler, SeveralSourcesMerge) {
  TestFolder dir;
  WriteBytes(dir.File("a.dic"), U("кот / зверь\r\nдом\r\n"));
  WriteBytes(dir.File("b.dic"), U("Кот / хищник; Зверь\r\nёж\r\n"));
  TWorkDictionary d;
  d.FileName = dir.File("w.wdi");
  ASSERT_TRUE(d.Compile({dir.File("a.dic"), dir.File("b.dic")}, DefaultFilterOption, DefaultDictionaryOption()));
  ASSERT_TRUE(d.Load());
  ASSERT_EQ(d.WordCount(), 3);
  EXPECT_EQ(d.GetWord(0), U("ёж"));
  EXPECT_EQ(d.GetOpr(2), U("хищник; Зверь"));
}

TEST(Compiler, SplitFragmentsAndLetterCheck) {
  TWorkDictionary d;
  d.SetType(3);
  d.Fragments.SetText(U("ко;*;*кор;*;*"));
  bool any;
  EXPECT_EQ(d.SplitFragments(U("корова"), any), U("ко~р~о~в~а"));
  EXPECT_TRUE(any);
  EXPECT_EQ(d.SplitFragments(U("мир"), any), U("м~и~р"));
  EXPECT_FALSE(any);
  EXPECT_TRUE(CheckWordLetters("a b~c", "abc"));
  EXPECT_FALSE(CheckWordLetters("abd", "abc"));
}

}  // namespace
