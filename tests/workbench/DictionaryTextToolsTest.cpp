#include <filesystem>

#include "common/TestKit.h"
#include "workbench/ToolFiles.h"
#include "dictionaries/Dictionary.h"
#include "workbench/DictionaryDeleteTag.h"
#include "workbench/DictionaryPhrase.h"

namespace {

TEST(DictionaryDeleteTag, CleansEachDefinition) {
  TDeleteTagOptions tags;
  tags.AllTags = true;
  TDeleteTagOptions noGraph = tags;
  noGraph.ExceptGraphTag = false;
  TDeleteTagOptions point;
  point.FinalPoint = true;
  TDeleteTagOptions tilde;
  tilde.Tilde = true;
  struct Case { const char* oprs; TDeleteTagOptions o; const char* want; } cases[] = {
      {"&FB+&Iкот.wmf", tags, "&Iкот.wmf"},
      {"&FB+&Iкот.wmf", noGraph, ""},
      {"&FB+зверь; хищник", tags, "зверь; хищник"},
      {"текст.; два..; три...; .", point, "текст; два..; три..."},
      // Repeats are dropped before the cleaning, as the source has them.
      {"ко~ро~ва; Корова; корова", tilde, "корова; Корова"},
      {" зверь ; ;Зверь", TDeleteTagOptions{}, "зверь; ;Зверь"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oprs);
    EXPECT_EQ(CleanOprs(U(c.oprs), c.o), U(c.want));
  }
}

TEST(DictionaryDeleteTag, CopiesLinesInOrderAndChecksNames) {
  TestFolder dir;
  const std::string src = dir.Write("s.dic", Crlf({"Кот / &FB+&Iкот.wmf", "пёс", "ёж / колючий.", "Кот / зверь"}));
  TDeleteTagOptions o;
  o.AllTags = true;
  o.ExceptGraphTag = false;
  o.FinalPoint = true;
  TakeMessages();
  EXPECT_TRUE(DeleteDictionaryTags(src, dir.Name() + "/r.dic", o).Done);
  EXPECT_EQ(ReadBytes(dir.File("r.dic")), Crlf({"Кот / ", "ёж / колючий", "Кот / зверь"}));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Операция успешно завершена!")});

  std::filesystem::create_symlink(dir.path() / "s.dic", dir.path() / "link.dic");
  const std::string before = ReadBytes(dir.File("s.dic"));
  for (const std::string& other : {dir.Name() + "/./s.dic", dir.Name() + "/S.DIC", dir.Name() + "/link.dic"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(DeleteDictionaryTags(src, other, o).Done);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Исходный словарь и словарь результат не должны совпадать!")});
  }
  EXPECT_EQ(ReadBytes(dir.File("s.dic")), before);
  EXPECT_EQ(DeleteDictionaryTags(dir.Name() + "/none.dic", dir.Name() + "/x.dic", o).Focus, "edDictionary1");
  TakeMessages();
}

std::string Entries(const TDictionary& d) {
  std::string s;
  for (int i = 0; i < d.WordCount(); ++i) s += d.GetWord(i) + " / " + d.GetOpr(i) + "\n";
  return s;
}

TEST(DictionaryPhrase, EveryWordOfAPhraseBecomesAnEntry) {
  struct Case { const char* phrase; const char* wordList; const char* want; } cases[] = {
      {"мама мыла раму", "",
       "мама / ... мыла раму\nмыла / мама ... раму\nраму / мама мыла ...\n"},
      {"Кот и кот", "", "кот / Кот и ...; ... и кот\n"},
      {"а я иду", "", "иду / а я ...\n"},
      {"а я иду", "я", "я / а ... иду\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phrase);
    TDictionary words, result;
    if (*c.wordList) words.AddLine(U(c.wordList));
    AddPhraseEntries(U(c.phrase), &words, result);
    EXPECT_EQ(Entries(result), U(c.want));
  }
}

TEST(DictionaryPhrase, WritesTheDictionaryAndRefusesSharedNames) {
  TestFolder dir;
  const std::string phrases = dir.Write("p.txt", Crlf({"мама мыла раму", "  ", "раму мыли"}));
  TakeMessages();
  EXPECT_TRUE(MakePhraseDictionary(phrases, dir.Name() + "/r.dic", "").Done);
  EXPECT_EQ(ReadBytes(dir.File("r.dic")),
            Crlf({"мама / ... мыла раму", "мыла / мама ... раму", "мыли / раму ...", "раму / ... мыли; мама мыла ..."}));
  EXPECT_EQ(TakeMessages().back(), U("Создание словаря из фраз успешно завершено\r\nОн содержит 4 слов(а)"));

  EXPECT_FALSE(MakePhraseDictionary(phrases, dir.Name() + "/./p.txt", "").Done);
  EXPECT_FALSE(MakePhraseDictionary(phrases, dir.Name() + "/r2.dic", dir.Name() + "/P.TXT").Done);
  EXPECT_EQ(ReadBytes(dir.File("p.txt")), Crlf({"мама мыла раму", "  ", "раму мыли"}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("r2.dic")));
  TakeMessages();
  EXPECT_FALSE(MakePhraseDictionary(dir.Name() + "/none.txt", dir.Name() + "/r3.dic", "").Done);
  EXPECT_EQ(TakeMessages().back(), U("Ошибка создания словаря."));
}

}  // namespace
