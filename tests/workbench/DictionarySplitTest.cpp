#include <filesystem>

#include "common/TestKit.h"
#include "workbench/ToolFiles.h"
#include "dictionaries/WorkDictionary.h"
#include "workbench/DictionarySplit.h"

namespace {

TEST(DictionarySplit, WalksTheFileAndAsksAtItsEnd) {
  TestFolder dir;
  const std::string f = dir.Write("s.dic", Crlf({"кот / зверь", "пёс / друг"}));
  TSplitFile file;
  TakeMessages();
  ASSERT_TRUE(file.Open(f));
  EXPECT_EQ(file.FileWord, U("кот"));
  EXPECT_EQ(file.ReadNextWord(), U("пёс"));
  EXPECT_EQ(file.FileDefinitions, U("друг"));
  // Cancel keeps the file open and the next read asks again; OK closes it.
  DefaultMessages()->Script(MsgAnswer::Cancel);
  EXPECT_EQ(file.ReadNextWord(), "");
  EXPECT_TRUE(file.IsOpen());
  DefaultMessages()->Script(MsgAnswer::Ok);
  EXPECT_EQ(file.ReadNextWord(), "");
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("Файл разбивки выбран полностью. Закрыть?"),
                                                      U("Файл разбивки выбран полностью. Закрыть?")}));
  EXPECT_FALSE(file.Open(dir.Name() + "/none.dic"));
  EXPECT_EQ(TakeMessages().size(), 1u);
}

TEST(DictionarySplit, GoesToAWordFromTheStart) {
  TestFolder dir;
  const std::string f = dir.Write("s.dic", Crlf({"кот / зверь", "пёс / друг"}));
  TSplitFile file;
  ASSERT_TRUE(file.Open(f));
  file.ReadNextWord();
  EXPECT_TRUE(file.FindWord(U("кот")));  // the first line
  EXPECT_EQ(file.FileDefinitions, U("зверь"));
  EXPECT_EQ(file.ReadNextWord(), U("пёс"));
  TakeMessages();
  EXPECT_FALSE(file.FindWord(U("ёж")));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Слово ёж не найдено!")});
  EXPECT_FALSE(file.IsOpen());
}

TEST(DictionarySplit, GathersDefinitionsOfTheFileAndTheWorkDictionary) {
  TWorkDictionary d;
  d.SetType(0);
  ASSERT_TRUE(d.InsertEntry(U("кот"), 0, 0, 0));
  d.BuildLengthIndex();
  TSplitFile file;
  file.FileWord = U("пёс");
  file.FileDefinitions = U("друг; Друг; ; сторож");
  EXPECT_EQ(SplitWordDefinitions(U("пёс"), file, &d, true), U("друг; сторож"));
  EXPECT_EQ(SplitWordDefinitions(U("кот"), file, &d, true), "");
  EXPECT_TRUE(DictionaryHoldsWord(&d, U("кот")));
  EXPECT_FALSE(DictionaryHoldsWord(&d, U("пёс")));
}

TEST(DictionarySplit, AppendsToEveryTargetAndReportsTheMissingOne) {
  TestFolder dir;
  const std::string a = dir.Write("a.dic", Crlf({"ёж / колючий"}));
  const std::string missing = dir.Name() + "/none.dic";
  TakeMessages();
  EXPECT_EQ(AppendToDictionaries({missing, a}, U(" кот "), U("зверь\r\nхищник; зверь; ")), 1);
  EXPECT_EQ(ReadBytes(dir.File("a.dic")), Crlf({"ёж / колючий", "кот / зверь  хищник; зверь"}));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка записи в файл ") + missing});
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.dic")));
  EXPECT_EQ(AppendToDictionaries({a}, "  ", U("x")), 0);
}

}  // namespace
