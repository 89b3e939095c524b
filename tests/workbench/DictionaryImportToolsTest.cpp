#include <filesystem>

#include "common/TestKit.h"
#include "workbench/ToolFiles.h"
#include "dictionaries/CompileOptions.h"
#include "dictionaries/WorkDictionary.h"
#include "workbench/DictionaryImport.h"
#include "workbench/DictionaryMask.h"
#include "workbench/DictionaryRecompile.h"

namespace {

TEST(DictionaryImportTool, PairsCluesWithTheirOwnAnswers) {
  struct Case { const char* clues; const char* answers; std::string want; } cases[] = {
      {"1. Домашнее животное. 2. Река в Африке", "1. Кошка. 2. Нил",
       Crlf({"нил / Река в Африке", "кошка / Домашнее животное."})},
      {"1. Домашнее животное. 2. Река в Африке", "2. Нил! 1. Кошка.",
       Crlf({"нил / Река в Африке", "кошка / Домашнее животное."})},
      {"12. Столица", "112. Лиссабон. 12. Рим", Crlf({"рим / Столица"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    TestFolder dir;
    const std::string txt = dir.Write("in.txt", Crlf({c.clues, c.answers}));
    TakeMessages();
    EXPECT_TRUE(ImportCrosswordText(txt, dir.Name() + "/out.dic").Done);
    EXPECT_EQ(ReadBytes(dir.File("out.dic")), c.want);
    EXPECT_EQ(TakeMessages().back(), U("Импорт произведен!"));
  }
}

TEST(DictionaryImportTool, AddsToAnExistingDictionaryAndStopsOnAnUnreadableOne) {
  TestFolder dir;
  const std::string txt = dir.Write("in.txt", Crlf({"1. Зверь", "1. Кот"}));
  const std::string dic = dir.Write("d.dic", Crlf({"кот / животное", "пёс / друг"}));
  TakeMessages();
  EXPECT_TRUE(ImportCrosswordText(txt, dic).Done);
  EXPECT_EQ(ReadBytes(dir.File("d.dic")), Crlf({"кот / Зверь; животное", "пёс / друг"}));

  // A file that exists and cannot be read is left as it is.
  std::filesystem::create_symlink("/proc/self/mem", dir.path() / "bad.dic");
  TakeMessages();
  EXPECT_FALSE(ImportCrosswordText(txt, dir.Name() + "/bad.dic").Done);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "bad.dic"));
  EXPECT_FALSE(TakeMessages().empty());
}

std::string Compile(const TestFolder& dir, const std::string& dic, int type, const char* fragments = "") {
  WriteBytes(dir.File("src.dic"), dic);
  TWorkDictionary d;
  d.ShowProgress = false;
  d.FileName = dir.File("w.wdi");
  TDictionaryOption o = DefaultDictionaryOption();
  o.TypeOfDictionary = static_cast<uint8_t>(type);
  o.LegalLetters += " ";
  o.Fragments = U(fragments);
  EXPECT_TRUE(d.Compile({dir.File("src.dic")}, DefaultFilterOption, o));
  return d.FileName;
}

TEST(DictionaryRecompileTool, WritesEveryEntryAndKeepsSyllableMarks) {
  TestFolder dir;
  std::string wdi = Compile(dir, Crlf({"кот / зверь; хищник", "ёж / колючий"}), 0);
  TakeMessages();
  EXPECT_TRUE(RecompileDictionary(wdi, dir.Name() + "/back.dic").Done);
  EXPECT_EQ(ReadBytes(dir.File("back.dic")), Crlf({"ёж / колючий", "кот / зверь; хищник"}));
  EXPECT_EQ(TakeMessages().back(), U("Декомпиляция успешно завершена!"));

  wdi = Compile(dir, U("ко  ро ва / животное\r\n"), 2);
  EXPECT_TRUE(RecompileDictionary(wdi, dir.Name() + "/syl.dic").Done);
  EXPECT_EQ(ReadBytes(dir.File("syl.dic")), Crlf({"ко~ро~ва / животное"}));
  TakeMessages();
}

TEST(DictionaryRecompileTool, CutDefinitionsEndItWithoutAFile) {
  TestFolder dir;
  const std::string wdi = Compile(dir, Crlf({"кот / зверь; хищник"}), 0);
  std::string bytes = ReadBytes(wdi);
  bytes.resize(bytes.size() - 8);
  WriteBytes(wdi, bytes);
  TakeMessages();
  EXPECT_FALSE(RecompileDictionary(wdi, dir.Name() + "/back.dic").Done);
  EXPECT_FALSE(std::filesystem::exists(dir.File("back.dic")));
  const auto texts = TakeMessages();
  ASSERT_FALSE(texts.empty());
  for (const std::string& t : texts) EXPECT_NE(t, U("Декомпиляция успешно завершена!"));
}

TEST(DictionaryMaskTool, KeepsTheListedWordsOnly) {
  TestFolder dir;
  const std::string src = dir.Write("s.dic", Crlf({"кот / зверь", "пёс / друг", "слон"}));
  const std::string mask = dir.Write("m.txt", Crlf({"  кот 5", "Пёс", "", "слон\tx"}));
  TakeMessages();
  EXPECT_TRUE(MaskDictionary(src, mask, dir.Name() + "/r.dic").Done);
  EXPECT_EQ(ReadBytes(dir.File("r.dic")), Crlf({"кот / зверь", "слон / "}));
  EXPECT_TRUE(TakeMessages().empty());

  EXPECT_FALSE(MaskDictionary(src, dir.Name() + "/none.txt", dir.Name() + "/r2.dic").Done);
  EXPECT_FALSE(std::filesystem::exists(dir.File("r2.dic")));
  TakeMessages();
}

TEST(DictionaryTools, WritersRefuseTheirSourceUnderAnyName) {
  TestFolder dir;
  const std::string src = dir.Write("a.dic", Crlf({"кот / зверь"}));
  const std::string txt = dir.Write("in.txt", Crlf({"1. Зверь", "1. Кот"}));
  const std::string wdi = Compile(dir, Crlf({"кот / зверь"}), 0);
  std::filesystem::create_symlink(dir.path() / "a.dic", dir.path() / "link.dic");
  std::filesystem::create_symlink(dir.path() / "in.txt", dir.path() / "link.txt");
  std::filesystem::create_symlink(dir.path() / "w.wdi", dir.path() / "link.wdi");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::string before = ReadBytes(dir.File("a.dic")), wdiBefore = ReadBytes(wdi);
  for (const char* prefix : {"", "./"}) {
    for (const char* ext : {"a.dic", "A.DIC", "link.dic"}) {
      const std::string other = std::string(prefix) + ext;
      SCOPED_TRACE(other);
      TakeMessages();
      EXPECT_FALSE(MaskDictionary(src, src, other).Done);
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Совпадение словарей недопустимо!")});
    }
    EXPECT_FALSE(ImportCrosswordText(txt, std::string(prefix) + "link.txt").Done);
    EXPECT_FALSE(RecompileDictionary(wdi, std::string(prefix) + "link.wdi").Done);
    EXPECT_FALSE(RecompileDictionary(wdi, dir.Name() + "/" + prefix + "w.wdi").Done);
    EXPECT_EQ(TakeMessages().size(), 3u);
  }
  EXPECT_EQ(ReadBytes(dir.File("a.dic")), before);
  EXPECT_EQ(ReadBytes(wdi), wdiBefore);
  std::filesystem::current_path(cwd);
}

}  // namespace
