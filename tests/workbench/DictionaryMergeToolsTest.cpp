#include <filesystem>

#include "common/TestKit.h"
#include "workbench/ToolFiles.h"
#include "workbench/DictionaryMerge.h"
#include "workbench/DictionaryPack.h"

namespace {

TEST(DictionaryPack, PacksInPlaceAndCopies) {
  TestFolder dir;
  const std::string src = dir.Write("a.dic", Crlf({"Кот / животное; Животное; ; зверь"}));
  TakeMessages();
  EXPECT_TRUE(PackDictionary(src, false, "").Done);
  EXPECT_EQ(ReadBytes(dir.File("a.dic")), Crlf({"кот / животное; зверь"}));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Упаковка произведена!")});

  dir.Write("b.dic", Crlf({"пёс / друг", "Пёс / сторож; друг"}));
  EXPECT_TRUE(PackDictionary(dir.Name() + "/b.dic", true, dir.Name() + "/c.dic").Done);
  EXPECT_EQ(ReadBytes(dir.File("c.dic")), Crlf({"пёс / сторож; друг"}));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Копирование закончено!")});
}

TEST(DictionaryPack, ChecksBeforeReading) {
  TestFolder dir;
  const std::string src = dir.Write("a.dic", Crlf({"кот / зверь"}));
  struct Case { std::string source; bool copy; std::string target; const char* focus; } cases[] = {
      {"", false, "", "edFileName1"},
      {dir.Name() + "/none.dic", false, "", "edFileName1"},
      {src, true, "", "edFileName2"},
  };
  for (const Case& c : cases) {
    TakeMessages();
    const TToolResult r = PackDictionary(c.source, c.copy, c.target);
    EXPECT_FALSE(r.Done);
    EXPECT_EQ(r.Focus, c.focus);
    EXPECT_EQ(TakeMessages().size(), 1u);
  }
}

TEST(DictionaryMerge, UnreadableSourceOkGoesOnCancelWritesNothing) {
  TestFolder dir;
  const std::string a = dir.Write("a.dic", Crlf({"кот / зверь"}));
  const std::string b = dir.Write("b.dic", Crlf({"кот / животное", "пёс / друг"}));
  const std::string missing = dir.Name() + "/none.dic";
  TakeMessages();
  DefaultMessages()->Script(MsgAnswer::Ok);
  EXPECT_TRUE(MergeDictionaries({a, missing, b}, dir.Name() + "/out.dic").Done);
  EXPECT_EQ(ReadBytes(dir.File("out.dic")), Crlf({"кот / животное; зверь", "пёс / друг"}));
  const auto texts = TakeMessages();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), U("Объединение успешно проведено!\r\nСловарь содержит 2 слов."));

  DefaultMessages()->Script(MsgAnswer::Cancel);
  EXPECT_FALSE(MergeDictionaries({a, missing, b}, dir.Name() + "/out2.dic").Done);
  EXPECT_FALSE(std::filesystem::exists(dir.File("out2.dic")));
  TakeMessages();
}

TEST(DictionaryCombine, MovesKnownWordsAndKeepsTheRest) {
  TestFolder dir;
  const std::string m = dir.Write("m.dic", Crlf({"кот / зверь"}));
  const std::string a = dir.Write("a.dic", Crlf({"кот / животное", "пёс / друг"}));
  TakeMessages();
  EXPECT_TRUE(CombineDictionaries(m, a).Done);
  EXPECT_EQ(ReadBytes(dir.File("m.dic")), Crlf({"кот / животное; зверь"}));
  EXPECT_EQ(ReadBytes(dir.File("a.dic")), Crlf({"пёс / друг"}));
  EXPECT_EQ(TakeMessages().back(), U("Операция успешно завершена!"));

  // All additions known: the additions file is rewritten empty.
  dir.Write("a.dic", Crlf({"кот / усатый"}));
  EXPECT_TRUE(CombineDictionaries(m, a).Done);
  EXPECT_EQ(ReadBytes(dir.File("a.dic")), "");
  EXPECT_EQ(ReadBytes(dir.File("m.dic")), Crlf({"кот / усатый; животное; зверь"}));
  TakeMessages();
}

TEST(DictionaryCombine, FailedWriteShowsNoSuccess) {
  TestFolder dir;
  const std::string m = dir.Write("m.dic", Crlf({"кот / зверь"}));
  std::filesystem::create_directory(dir.path() / "sub");
  const std::string a = dir.Write("sub/a.dic", Crlf({"пёс / друг"}));
  std::filesystem::permissions(dir.path() / "sub", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  TakeMessages();
  const bool writable = std::filesystem::exists(dir.path() / "sub" / "probe") ||
                        !std::ofstream(dir.path() / "sub" / "probe").good();
  if (writable) {  // root can write anyway
    EXPECT_FALSE(CombineDictionaries(m, a).Done);
    for (const std::string& t : TakeMessages()) EXPECT_NE(t, U("Операция успешно завершена!"));
  }
  std::filesystem::permissions(dir.path() / "sub", std::filesystem::perms::owner_all);
}

// Every name of one file is refused before anything is read or written.
TEST(DictionaryTools, SameFileUnderAnotherNameIsRefused) {
  TestFolder dir;
  const std::string bytes = Crlf({"Кот / зверь", "кот / зверь"});
  const std::string src = dir.Write("a.dic", bytes);
  std::filesystem::create_symlink(dir.path() / "a.dic", dir.path() / "link.dic");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::string others[] = {"a.dic", "./a.dic", dir.Name() + "/./a.dic", "A.DIC", "link.dic"};
  for (const std::string& other : others) {
    SCOPED_TRACE(other);
    TakeMessages();
    EXPECT_FALSE(PackDictionary(src, true, other).Done);
    EXPECT_FALSE(MergeDictionaries({src}, other).Done);
    EXPECT_FALSE(CombineDictionaries(src, other).Done);
    EXPECT_EQ(TakeMessages().size(), 3u);
    EXPECT_EQ(ReadBytes(dir.File("a.dic")), bytes);
  }
  std::filesystem::current_path(cwd);
}

}  // namespace
