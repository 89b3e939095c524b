#include "dictionaries/Dictionary.h"

#include "DictTestUtil.h"

namespace {

std::string Entry(const TDictionary& d, int i) { return Utf(d.GetWord(i)) + "|" + Utf(d.GetOpr(i)); }

TEST(TextDictionary, AddLineMergesDefinitions) {
  TDictionary d;
  d.AddLine(U("Кот / животное; Животное; ; зверь"));
  ASSERT_EQ(d.WordCount(), 1);
  EXPECT_EQ(Entry(d, 0), "кот|животное; зверь");
  d.AddLine(U("кот / хищник"));
  EXPECT_EQ(Entry(d, 0), "кот|хищник; животное; зверь");
  d.AddLine(U("кот / зверь; кошка"));
  EXPECT_EQ(Entry(d, 0), "кот|зверь; кошка; хищник; животное");
}

TEST(TextDictionary, LinesWithoutWordOrDefinitions) {
  TDictionary d;
  d.AddLine(U("/ ничего"));
  d.AddLine("   ");
  EXPECT_EQ(d.WordCount(), 0);
  d.AddLine(U("  слон  "));
  ASSERT_EQ(d.WordCount(), 1);
  EXPECT_EQ(Entry(d, 0), "слон|");
}

TEST(TextDictionary, OrderByLengthThenBytes) {
  TDictionary d;
  for (const char* l : {"кошка", "аз", "ёж", "я", "bb", "ab"}) d.AddLine(U(l));
  std::vector<std::string> got;
  for (int i = 0; i < d.WordCount(); ++i) got.push_back(Utf(d.GetWord(i)));
  EXPECT_EQ(got, (std::vector<std::string>{"я", "ab", "bb", "ёж", "аз", "кошка"}));
  int idx;
  EXPECT_TRUE(d.FindWord(U("аз"), idx));
  EXPECT_EQ(idx, 4);
  EXPECT_FALSE(d.FindWord(U("бб"), idx));
  EXPECT_EQ(idx, 5);
  EXPECT_EQ(d.GetWordLength(5), 5);
  EXPECT_EQ(d.GetItem(0), std::string("\x01\0\0\0", 4) + U("я"));
}

TEST(TextDictionary, ChangeLetters) {
  TDictionary d;
  d.ChangeLetters = true;
  d.FromLetters = U("ёа");
  d.ToLetters = U("еб");
  d.AddLine(U("Ёжа / зверь"));
  EXPECT_EQ(Entry(d, 0), "ежб|зверь");
}

TEST(TextDictionary, SaveLoadRoundTrip) {
  TestFolder dir;
  TDictionary d;
  d.AddLine(U("кот / зверь; хищник"));
  d.AddLine(U("слон"));
  ASSERT_TRUE(d.Save(dir.File("a.dic")));
  EXPECT_EQ(ReadBytes(dir.File("a.dic")), U("кот / зверь; хищник\r\nслон / \r\n"));
  TDictionary back;
  ASSERT_TRUE(back.Load(dir.File("a.dic")));
  ASSERT_EQ(back.WordCount(), 2);
  EXPECT_EQ(Entry(back, 0), "кот|зверь; хищник");
  EXPECT_EQ(Entry(back, 1), "слон|");
  // LF-only and CR-only line ends read the same.
  WriteBytes(dir.File("b.dic"), U("кот / зверь\nслон / гигант\rёж"));
  ASSERT_TRUE(back.Load(dir.File("b.dic")));
  EXPECT_EQ(back.WordCount(), 3);
  TakeMessages();
  EXPECT_FALSE(back.Load(dir.File("missing.dic")));
  EXPECT_EQ(back.WordCount(), 0);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Файл ") + dir.File("missing.dic") + U(" не найден!")});
  EXPECT_FALSE(d.Save(dir.File("no/such/folder/x.dic")));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка записи в файл ") + dir.File("no/such/folder/x.dic")});
}

TEST(TextDictionary, OprHelpers) {
  TOpredelenia l;
  AddOprs(l, U("а; б; ; А;  в"));
  EXPECT_EQ(l, (TOpredelenia{U("а"), U("б"), U(" в")}));
  EXPECT_EQ(JoinOprs(l), U("а; б;  в"));
  EXPECT_EQ(JoinOprs({}), "");
  std::string w, o;
  SplitDicLine(U(" кот  / зверь "), w, o);
  EXPECT_EQ(w, U("кот"));
  EXPECT_EQ(o, U("зверь "));
}

struct ClueCase {
  const char* text;
  int start;
  int pos;
  const char* label;
};

TEST(TextDictionary, FindClueNumberTable) {
  const ClueCase cases[] = {
      {"1. a 2. b", 1, 1, "1."},  {"1. a 2. b", 2, 6, "2."}, {"x 112. y 12. z", 1, 3, "112."},
      {"x 112. y 12. z", 4, 10, "12."},  // the tail of 112 is no label
      {"12 3", 1, -1, ""},         {"", 1, -1, ""},        {"a7.", 1, 2, "7."},
  };
  for (const ClueCase& c : cases) {
    std::string label;
    EXPECT_EQ(FindClueNumber(c.text, c.start, label), c.pos) << c.text << " from " << c.start;
    EXPECT_EQ(label, c.label) << c.text;
  }
}

TEST(TextDictionary, ImportText) {
  TestFolder dir;
  WriteBytes(dir.File("t.txt"),
             U("1. Домашнее животное. 2. Река в Африке\r\n2. Нил. 1. Кошка.\r\n"
               "12. Птица 3. Нет ответа\r\n112. Лишнее! 12. Сова.\r\n"
               "5. Пусто\r\n5. ...\r\n"
               "7. Последний"));
  TakeMessages();
  TDictionary d;
  d.AddLine(U("нил / старое"));
  ASSERT_TRUE(d.ImportText(dir.File("t.txt")));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Успешно импортировано 3 слов.")});
  ASSERT_EQ(d.WordCount(), 3);
  EXPECT_EQ(Entry(d, 0), "нил|Река в Африке; старое");
  EXPECT_EQ(Entry(d, 1), "сова|Птица");
  EXPECT_EQ(Entry(d, 2), "кошка|Домашнее животное.");

  EXPECT_FALSE(d.ImportText(dir.File("none.txt")));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка импорта! Импортировано 0 слов.")});
}

TEST(TextDictionary, ImportCountsOnlyWordsAdded) {
  // An answer that is only "/ " and text gives the line an empty word: nothing is added or counted.
  TestFolder dir;
  WriteBytes(dir.File("t.txt"), U("1. Знак 2. Зверь\r\n1. / косая 2. Ёж\r\n"));
  TakeMessages();
  TDictionary d;
  ASSERT_TRUE(d.ImportText(dir.File("t.txt")));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Успешно импортировано 1 слов.")});
  ASSERT_EQ(d.WordCount(), 1);
  EXPECT_EQ(Entry(d, 0), "ёж|Зверь");
}

TEST(TextDictionary, AnagramSet) {
  TDictionary d;
  for (const char* w : {"кот", "ток", "кит", "кто", "сон", "нос", "ab"}) d.AddLine(U(w));
  std::vector<std::string> set;
  d.BuildAnagramSet(set);
  std::vector<std::string> got;
  for (auto& s : set) got.push_back(Utf(s));
  EXPECT_EQ(got, (std::vector<std::string>{"кот", "кто", "нос", "сон", "ток"}));
}

TEST(TextDictionary, ManyLinesStayOrderedAndUnique) {
  TDictionary d;
  for (int i = 0; i < 2000; ++i) d.AddLine('w' + std::to_string(i % 700) + " / d" + std::to_string(i));
  ASSERT_EQ(d.WordCount(), 700);
  for (int i = 1; i < d.WordCount(); ++i) {
    const std::string &a = d.GetWord(i - 1), &b = d.GetWord(i);
    EXPECT_TRUE(a.size() < b.size() || (a.size() == b.size() && a < b));
  }
  int idx;
  ASSERT_TRUE(d.FindWord("w5", idx));
  EXPECT_EQ(d.GetOpr(idx), "d1405; d705; d5");  // the newest first
}

}  // namespace
