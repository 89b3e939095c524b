#include "workbench/DictionaryCompileLogic.h"

#include "common/TestKit.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/IniFile.h"

namespace {

TCompileSettings Sample() {
  TCompileSettings s;
  s.Dictionaries = {"/d/a.dic", "/d/b.dic"};
  s.ShowFullName = true;
  s.SaveFileName = "/d/out.wdi";
  s.ReplaceWorkFile = false;
  s.Filter.FirstLetter = U("к")[0];
  s.Filter.NeedLetter = U("аб");
  s.Filter.GlassLetter = U("о")[0];
  s.Filter.MinSize = 3;
  s.Filter.MaxSize = 9;
  s.Filter.NotUsedWordFile = "/d/x.txt|/d/y.txt";
  s.Filter.LimitWordFile = "/d/l.txt";
  s.Filter.NeedChangeLetters = true;
  s.Filter.ChangeLetters = U("ёе");
  s.TypeOfDictionary = 3;
  s.TypeOfLegalLetters = 3;
  s.LegalLetters = "xyz";
  s.Setup.Fragments = "ab;*p.wmf;*";
  s.Setup.NeedAnyFragment = false;
  s.Setup.LettersCase = true;
  s.Setup.LowerCase = U("аб");
  s.Setup.UpperCase = U("АБ");
  return s;
}

void ExpectSame(const TCompileSettings& a, const TCompileSettings& b) {
  EXPECT_EQ(a.Dictionaries, b.Dictionaries);
  EXPECT_EQ(a.ShowFullName, b.ShowFullName);
  EXPECT_EQ(a.SaveFileName, b.SaveFileName);
  EXPECT_EQ(a.ReplaceWorkFile, b.ReplaceWorkFile);
  EXPECT_EQ(a.Filter.FirstLetter, b.Filter.FirstLetter);
  EXPECT_EQ(a.Filter.NeedLetter, b.Filter.NeedLetter);
  EXPECT_EQ(a.Filter.GlassLetter, b.Filter.GlassLetter);
  EXPECT_EQ(a.Filter.MinSize, b.Filter.MinSize);
  EXPECT_EQ(a.Filter.MaxSize, b.Filter.MaxSize);
  EXPECT_EQ(a.Filter.NotUsedWordFile, b.Filter.NotUsedWordFile);
  EXPECT_EQ(a.Filter.LimitWordFile, b.Filter.LimitWordFile);
  EXPECT_EQ(a.Filter.NeedChangeLetters, b.Filter.NeedChangeLetters);
  EXPECT_EQ(a.Filter.ChangeLetters, b.Filter.ChangeLetters);
  EXPECT_EQ(a.TypeOfDictionary, b.TypeOfDictionary);
  EXPECT_EQ(a.TypeOfLegalLetters, b.TypeOfLegalLetters);
  EXPECT_EQ(a.LegalLetters, b.LegalLetters);
  EXPECT_EQ(a.Setup.Fragments, b.Setup.Fragments);
  EXPECT_EQ(a.Setup.NeedAnyFragment, b.Setup.NeedAnyFragment);
  EXPECT_EQ(a.Setup.LettersCase, b.Setup.LettersCase);
  EXPECT_EQ(a.Setup.LowerCase, b.Setup.LowerCase);
  EXPECT_EQ(a.Setup.UpperCase, b.Setup.UpperCase);
}

TEST(CompileSettingsFile, EveryKeyRoundTripsInItsOrder) {
  IniFile ini;
  const TCompileSettings s = Sample();
  WriteCompileSettings(ini, s);
  EXPECT_EQ(ini.ReadSection("MAIN"),
            (std::vector<std::string>{"DICTIONARIES", "SHOW_FULLNAME", "SAVE_FILENAME", "REPLACE_WORKFILE"}));
  EXPECT_EQ(ini.ReadSection("ADVANCED"),
            (std::vector<std::string>{"FIRST_LETTER", "NEED_LETTER", "GLASS_LETTER", "MIN_SIZE", "MAX_SIZE",
                                      "NOT_USED_WORDFILE", "LIMIT_WORDFILE", "TYPE_OF_DICTIONARY",
                                      "TYPE_OF_LEGAL_LETTERS", "LEGAL_LETTERS", "FRAGMENTS", "NEED_ANY_FRAGMENT",
                                      "NEED_CHANGE_LETTERS", "CHANGE_LETTERS", "LETTERS_CASE", "LOWER_CASE",
                                      "UPPER_CASE"}));
  EXPECT_EQ(ini.ReadString("MAIN", "DICTIONARIES", ""), "/d/a.dic|/d/b.dic|");
  EXPECT_EQ(ini.ReadString("MAIN", "SHOW_FULLNAME", ""), "1");
  TCompileSettings back;
  ReadCompileSettings(IniFile::FromText(ini.Text()), back);
  ExpectSame(s, back);
}

TEST(CompileSettingsFile, TypeOtherThanFragmentsDropsTheTable) {
  TCompileSettings s = Sample();
  s.TypeOfDictionary = 0;
  IniFile ini;
  WriteCompileSettings(ini, s);
  EXPECT_EQ(ini.ReadString("ADVANCED", "FRAGMENTS", "?"), "");
  EXPECT_EQ(ini.ReadString("ADVANCED", "NEED_ANY_FRAGMENT", ""), "0");
  TCompileSettings back = Sample();
  ReadCompileSettings(IniFile::FromText(ini.Text()), back);
  EXPECT_EQ(back.Setup.Fragments, "");
  EXPECT_FALSE(back.Setup.NeedAnyFragment);
}

TEST(CompileSettingsFile, ReadingAppliesOnlyPresentKeys) {
  struct Case {
    const char* text;
    std::vector<std::string> dictionaries;
    std::string letters;
    int type, minSize, maxSize;
    std::string saveName;
  } cases[] = {
      {"[ADVANCED]\r\nTYPE_OF_LEGAL_LETTERS=1\r\n", {"/d/a.dic", "/d/b.dic"}, "abcdefghijklmnopqrstuwvxyz", 3, 3, 9,
       "/d/out.wdi"},
      {"[MAIN]\r\nDICTIONARIES=a|b|\r\nSAVE_FILENAME=\r\n", {"a", "b"}, "xyz", 3, 3, 9, ""},
      {"[main]\r\ndictionaries=a|b\r\n", {"a", "b"}, "xyz", 3, 3, 9, "/d/out.wdi"},
      // Names are trimmed as the file trims a value, so a saved list reads back the same.
      {"[MAIN]\r\nDICTIONARIES=|\tx.dic |\x1a|\r\n", {"x.dic"}, "xyz", 3, 3, 9, "/d/out.wdi"},
      {"[ADVANCED]\r\nTYPE_OF_DICTIONARY=9\r\nMIN_SIZE=40\r\nMAX_SIZE=1\r\nTYPE_OF_LEGAL_LETTERS=-3\r\n"
       "LEGAL_LETTERS=\r\n",
       {"/d/a.dic", "/d/b.dic"}, "", 4, 25, 25, "/d/out.wdi"},
      {"[ADVANCED]\r\nMIN_SIZE=x\r\n", {"/d/a.dic", "/d/b.dic"}, "xyz", 3, 2, 9, "/d/out.wdi"},
  };
  for (const Case& c : cases) {
    TCompileSettings s = Sample();
    ReadCompileSettings(IniFile::FromText(c.text), s);
    EXPECT_EQ(s.Dictionaries, c.dictionaries) << c.text;
    EXPECT_EQ(s.LegalLetters, c.letters) << c.text;
    EXPECT_EQ(s.TypeOfDictionary, c.type) << c.text;
    EXPECT_EQ(s.Filter.MinSize, c.minSize) << c.text;
    EXPECT_EQ(s.Filter.MaxSize, c.maxSize) << c.text;
    EXPECT_EQ(s.SaveFileName, c.saveName) << c.text;
  }
  TCompileSettings s = Sample();
  ReadCompileSettings(IniFile::FromText("[ADVANCED]\r\nFIRST_LETTER=\r\nGLASS_LETTER=xy\r\n"), s);
  EXPECT_EQ(s.Filter.FirstLetter, ' ');
  EXPECT_EQ(s.Filter.GlassLetter, 'x');
}

TEST(CompileSettings, LetterListsAndDictionaryOption) {
  EXPECT_EQ(LegalLettersOfType(1, "q"), "abcdefghijklmnopqrstuwvxyz");
  EXPECT_EQ(LegalLettersOfType(0, "q"), U("абвгдеёжзийклмнопрстуфхчцшщъыьэюя"));
  EXPECT_EQ(LegalLettersOfType(3, "q"), "q");
  EXPECT_EQ(FirstLettersOfType(3), "");
  EXPECT_EQ(VowelsOfType(0), U("аяеиоуюэыё"));
  TCompileSettings s = Sample();
  TDictionaryOption o = GetDictionaryOption(s);
  EXPECT_EQ(o.Fragments, "ab;*p.wmf;*");
  EXPECT_FALSE(o.NeedAnyFragment);
  s.TypeOfDictionary = 1;
  s.Setup.NeedAnyFragment = true;
  o = GetDictionaryOption(s);
  EXPECT_EQ(o.Fragments, "");
  EXPECT_FALSE(o.NeedAnyFragment);
  EXPECT_TRUE(o.LettersCase);
  EXPECT_EQ(o.UpperCase, U("АБ"));
  std::vector<std::string> list = {"/d/b.dic"};
  EXPECT_EQ(AddSourceDictionary(list, "/d/a.dic"), 0);
  EXPECT_EQ(AddSourceDictionary(list, "/D/B.DIC"), 1);
  EXPECT_EQ(list.size(), 2u);
}

// A compiler that records its call and writes nothing.
struct FakeCompiler {
  int calls = 0;
  bool answer = true;
  DictionaryCompiler Fn() {
    return [this](TWorkDictionary&, const std::vector<std::string>&, const TFilterOption&,
                  const TDictionaryOption&) {
      ++calls;
      return answer;
    };
  }
};

TEST(Compile, TheFourChecksStopBeforeCompiling) {
  struct Case {
    std::function<void(TCompileSettings&)> edit;
    CompileCheck check;
    const char* message;
  } cases[] = {
      {[](TCompileSettings& s) { s.Dictionaries.clear(); }, CompileCheck::NoSources, "Выберите словари для компиляции!"},
      {[](TCompileSettings& s) { s.SaveFileName.clear(); }, CompileCheck::NoFileName, "Введите имя файла!"},
      {[](TCompileSettings& s) { s.SaveFileName = "/D/A.DIC"; }, CompileCheck::FileNameIsSource,
       "Имя скомпилированного файла присутствует в списке словарей!"},
      {[](TCompileSettings& s) { s.Setup.Fragments.clear(); }, CompileCheck::NoFragments,
       "Не задан ни один фрагмент!\r\nЗайдите в установки."},
  };
  for (const Case& c : cases) {
    TCompileSettings s = Sample();
    c.edit(s);
    FakeCompiler fake;
    TakeMessages();
    EXPECT_EQ(RunCompile(s, fake.Fn(), nullptr, ""), c.check);
    EXPECT_EQ(fake.calls, 0);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{U(c.message)});
  }
}

class RealCompile : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeMessages();
    src = dir.Write("words.dic", U("кот\r\nдом\r\nёж\r\n"));
    s.Dictionaries = {src};
    s.SaveFileName = dir.File("new.wdi");
    // The configured default holds one other word.
    dir.Write("one.dic", U("лес / чаща\r\n"));
    TWorkDictionary d;
    d.FileName = dir.File("default.wdi");
    ASSERT_TRUE(d.Compile({dir.File("one.dic")}, DefaultFilterOption, DefaultDictionaryOption()));
    work.FileName = dir.File("default.wdi");
    ASSERT_TRUE(work.Load());
  }
  std::string CountMessage(int n) {
    return U("Компиляция успешно завершена!\r\nСловарь содержит ") + std::to_string(n) + U(" слов!");
  }
  TestFolder dir;
  std::string src;
  TCompileSettings s;
  TWorkDictionary work;
};

TEST_F(RealCompile, WithoutReplaceOnlyCountsTheWords) {
  s.ReplaceWorkFile = false;
  EXPECT_EQ(RunCompile(s, RealCompiler(), &work, dir.File("default.wdi")), CompileCheck::Ok);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{CountMessage(3)});
  EXPECT_EQ(work.WordCount(), 1);
  EXPECT_EQ(work.FileName, dir.File("default.wdi"));
}

TEST_F(RealCompile, ReplaceCopiesOverTheDefaultAndReloads) {
  EXPECT_EQ(RunCompile(s, RealCompiler(), &work, dir.File("default.wdi")), CompileCheck::Ok);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{CountMessage(3)});
  EXPECT_EQ(work.WordCount(), 3);
  EXPECT_EQ(work.FileName, dir.File("new.wdi"));
  EXPECT_EQ(ReadBytes(dir.File("default.wdi")), ReadBytes(dir.File("new.wdi")));
}

TEST_F(RealCompile, ReaderOfTheOldFileKeepsItsDefinitions) {
  // A crossword's own dictionary reads definitions from the configured file; the copy replaces the
  // file by a rename, so what it has open stays whole.
  TWorkDictionary reader;
  reader.FileName = dir.File("default.wdi");
  ASSERT_TRUE(reader.Load());
  ASSERT_EQ(reader.GetOpr(0), U("чаща"));
  EXPECT_EQ(RunCompile(s, RealCompiler(), &work, dir.File("default.wdi")), CompileCheck::Ok);
  EXPECT_EQ(work.WordCount(), 3);
  EXPECT_EQ(reader.GetOpr(0), U("чаща"));
}

TEST_F(RealCompile, SameNameReloadsTheCompiledFileNotTheOpenedOne) {
  // "Open" pointed the global dictionary at another file; compiling into the configured one must
  // count the compiled file.
  work.FileName = dir.File("other.wdi");
  s.SaveFileName = dir.File("DEFAULT.wdi");
  const std::string workName = dir.File("default.wdi");
  s.SaveFileName = workName;
  EXPECT_EQ(RunCompile(s, RealCompiler(), &work, workName), CompileCheck::Ok);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{CountMessage(3)});
  EXPECT_EQ(work.FileName, workName);
  EXPECT_EQ(work.WordCount(), 3);
}

TEST_F(RealCompile, OutputThatIsTheSourceUnderAnotherNameIsRefused) {
  const std::string bytes = ReadBytes(src);
  std::filesystem::create_symlink(dir.path() / "words.dic", dir.path() / "link.dic");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  for (const std::string& output : {std::string("./words.dic"), std::string("link.dic"), dir.Name() + "/./words.dic"}) {
    SCOPED_TRACE(output);
    s.SaveFileName = output;
    FakeCompiler fake;
    TakeMessages();
    EXPECT_EQ(RunCompile(s, fake.Fn(), &work, dir.File("default.wdi")), CompileCheck::FileNameIsSource);
    EXPECT_EQ(fake.calls, 0);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Имя скомпилированного файла присутствует в списке словарей!")});
    EXPECT_EQ(ReadBytes(src), bytes);
  }
  std::filesystem::current_path(cwd);
}

TEST_F(RealCompile, FailedCopyKeepsTheOldFileAndEntries) {
  const std::string oldBytes = ReadBytes(dir.File("default.wdi"));
  // The configured file lies in a folder that does not exist: the copy cannot be written.
  const std::string workName = dir.File("gone/default.wdi");
  EXPECT_EQ(RunCompile(s, RealCompiler(), &work, workName), CompileCheck::Ok);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Произошла ошибка при замене словаря по умолчанию!")});
  EXPECT_EQ(work.WordCount(), 1);
  EXPECT_EQ(work.FileName, dir.File("new.wdi"));
  EXPECT_EQ(ReadBytes(dir.File("default.wdi")), oldBytes);
}

TEST_F(RealCompile, FailedCompileSaysNothingMore) {
  FakeCompiler fake;
  fake.answer = false;
  bool compiled = true;
  EXPECT_EQ(RunCompile(s, fake.Fn(), &work, dir.File("default.wdi"), &compiled), CompileCheck::Ok);
  EXPECT_FALSE(compiled);
  EXPECT_EQ(fake.calls, 1);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(work.WordCount(), 1);
}

}  // namespace
