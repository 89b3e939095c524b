#include "dictionaries/WorkDictionary.h"

#include <cstdio>

#include "DictTestUtil.h"
#include "dictionaries/Dictionary.h"

namespace {

std::string FormatError(const std::string& file) { return U("Ошибка формата файла ") + file; }
const std::string kReadError = Utf8ToCp1251("Ошибка чтения словаря!");

void ExpectEmptyAndUsable(TWorkDictionary& d) {
  EXPECT_EQ(d.WordCount(), 0);
  int idx = -1;
  EXPECT_FALSE(d.FindWord("abc", idx));
  EXPECT_EQ(idx, 0);
  for (int k = 2; k <= 26; ++k) EXPECT_EQ(d.LengthStart[k], 0);
  EXPECT_EQ(d.CountMatches(TMask(d.DictType, "a  "), false), 0);
  EXPECT_EQ(d.RandomIndex(3), -1);
  d.SetType(0);
  ASSERT_TRUE(d.InsertEntry("abc", 0, 0, 0));
  d.BuildLengthIndex();
  EXPECT_EQ(d.CountMatches(TMask(0, "a  "), false), 1);
}

TEST(WorkDictionaryFile, GoldenBytesOfTwoWords) {
  TestFolder dir;
  WriteBytes(dir.File("two.dic"), U("кот / зверь; хищник\r\nёж / колючий\r\n"));
  TWorkDictionary d;
  d.FileName = dir.File("two.wdi");
  ASSERT_TRUE(d.Compile({dir.File("two.dic")}, DefaultFilterOption, DefaultDictionaryOption()));

  std::string h(256, '\0');
  h.replace(0, 8, "WorkDict");
  h.replace(10, 4, Le32(33));
  h.replace(14, 4, Le32(35));
  h[22] = '0';
  std::string want = h + U("абвгдеёжзийклмнопрстуфхчцшщъыьэюя") +
                     Le32(11) + '\0' + Le32(0) + Le32(7) + U("ёж") + "\r\n" +
                     Le32(12) + '\0' + Le32(9) + Le32(13) + U("кот") + "\r\n" +
                     U("колючий\r\nзверь; хищник\r\n");
  EXPECT_EQ(ReadBytes(d.FileName), want);

  TWorkDictionary r;
  r.FileName = d.FileName;
  ASSERT_TRUE(r.Load());
  ASSERT_EQ(r.WordCount(), 2);
  EXPECT_EQ(r.OprStart, 33 + 35);
  EXPECT_EQ(r.GetWord(0), U("ёж"));
  EXPECT_EQ(r.GetCellCount(1), 3);
  EXPECT_EQ(r.GetOpr(1), U("зверь; хищник"));
  EXPECT_EQ(r.GetOpr(0), U("колючий"));
  EXPECT_EQ(r.GetItem(1), std::string("030") + Le32(9) + Le32(13) + U("кот"));
  EXPECT_EQ(r.LengthStart[2], 0);
  EXPECT_EQ(r.LengthStart[3], 1);
  EXPECT_EQ(r.LengthStart[4], 2);
  r.SetOprsInMemory(true);
  EXPECT_EQ(r.GetOpr(1), U("зверь; хищник"));
}

struct BadCase {
  const char* name;
  std::string bytes;
  bool formatError;  // else only the read error
  bool alsoFormat;   // format error followed by the read error
};

TEST(WorkDictionaryFile, MalformedFilesLeaveAnEmptyDictionary) {
  WdiImage ok;
  ok.recs = {{"ab", 0, "x"}, {"abc", 1, "yy"}, {"abd", 0, ""}};
  const std::string good = ok.Bytes();
  const size_t entStart = 256 + 3, oprStart = entStart + 17 + 18 + 18;

  WdiImage dup = ok;
  dup.type = 1;
  dup.recs = {{"abcd", 0, ""}, {"ab", 0, ""}, {"abcd", 0, ""}};
  WdiImage oddWide = ok;  // two letters a cell, one word of five
  oddWide.type = 1;
  oddWide.recs = {{"abcd", 0, ""}, {"abcde", 0, ""}};
  WdiImage unordered = ok;
  unordered.recs = {{"abc", 0, ""}, {"ab", 0, ""}};
  WdiImage use3 = ok;
  use3.recs[1].use = 3;
  WdiImage emptyWord = ok;
  emptyWord.recs = {{"", 0, ""}};
  std::string wrongCase = good;
  wrongCase[0] = 'w';
  std::string bigEntries = good;
  bigEntries.replace(14, 4, Le32(0x7FFFFFF0));
  std::string shortRecord = good;
  shortRecord.replace(entStart, 4, Le32(5));
  std::string hugeRecord = good;
  hugeRecord.replace(entStart, 4, Le32(0xFFFFFFF0));
  std::string farOpr = good;
  farOpr.replace(entStart + 5, 4, Le32(0x7FFFFFFF));
  std::string badType = good;
  badType[8] = 5;

  const BadCase cases[] = {
      {"cut in header", good.substr(0, 100), true, false},
      {"cut in entries", good.substr(0, entStart + 20), true, false},
      {"cut in definitions", good.substr(0, oprStart + 2), true, false},
      {"signature case", wrongCase, true, false},
      {"entries longer than file", bigEntries, true, false},
      {"record shorter than its fields", shortRecord, true, false},
      {"record beyond its section", hugeRecord, true, false},
      {"definition offset outside", farOpr, true, false},
      {"type byte 5", badType, true, false},
      {"use byte 3", use3.Bytes(), true, false},
      {"type 1 word of odd length", oddWide.Bytes(), true, false},
      {"type 0 not ascending", unordered.Bytes(), false, false},
      {"type 1 duplicate", dup.Bytes(), false, true},
      {"empty word", emptyWord.Bytes(), false, false},
  };
  TestFolder dir;
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TWorkDictionary d;
    d.FileName = dir.File("bad.wdi");
    WriteBytes(d.FileName, c.bytes);
    TakeMessages();
    EXPECT_FALSE(d.Load());
    std::vector<std::string> want;
    if (c.formatError) want = {FormatError(d.FileName)};
    else if (c.alsoFormat) want = {FormatError(d.FileName), kReadError};
    else want = {kReadError};
    EXPECT_EQ(TakeMessages(), want);
    ExpectEmptyAndUsable(d);
  }
  // The untouched image loads.
  TWorkDictionary d;
  d.FileName = dir.File("good.wdi");
  WriteBytes(d.FileName, good);
  ASSERT_TRUE(d.Load());
  EXPECT_EQ(d.WordCount(), 3);
  EXPECT_EQ(d.GetUseFlag(1), 1);
  EXPECT_EQ(d.GetOpr(1), "yy");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  d.Clear();
  ExpectEmptyAndUsable(d);
  d.FileName = dir.File("none.wdi");
  EXPECT_FALSE(d.Load());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Файл ") + d.FileName + U(" не найден!")});
}

TEST(WorkDictionaryFile, LenientPartsOfTheFormat) {
  TestFolder dir;
  // Type 2 entries in any order come out ordered by cell count.
  WdiImage t2;
  t2.type = 2;
  t2.alphabet = "";
  t2.recs = {{"ab~cd~e", 0, "three"}, {"x~y", 1, "two"}, {"q~r~s~t", 0, ""}, {"a~b", 0, "ab"}};
  TWorkDictionary d;
  d.FileName = dir.File("t2.wdi");
  WriteBytes(d.FileName, t2.Bytes());
  ASSERT_TRUE(d.Load());
  ASSERT_EQ(d.WordCount(), 4);
  EXPECT_EQ(d.GetWord(0), "a~b");
  EXPECT_EQ(d.GetWord(1), "x~y");
  EXPECT_EQ(d.GetWord(2), "ab~cd~e");
  EXPECT_EQ(d.GetOpr(1), "two");
  EXPECT_EQ(d.GetOpr(2), "three");
  EXPECT_EQ(d.LengthStart[3], 2);

  // With "0" at offset 22 the case-table lengths are ignored; the last empty definition sits at
  // the very end of the file.
  WdiImage z;
  z.recs = {{"ab", 0, "d"}, {"abc", 0, ""}};
  std::string bytes = z.Bytes();
  bytes.replace(23, 4, Le32(1000));
  bytes.replace(27, 4, Le32(7));
  bytes.resize(bytes.size() - 2);  // the final CR LF of the empty definition
  std::string wdi = dir.File("z.wdi");
  WriteBytes(wdi, bytes);
  TWorkDictionary e;
  e.FileName = wdi;
  TakeMessages();
  ASSERT_TRUE(e.Load());
  EXPECT_EQ(e.GetOpr(1), "");
  EXPECT_EQ(e.GetOpr(0), "d");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});

  // Case tables are read and used.
  WdiImage c;
  c.caseTables = true;
  c.lower = "ab";
  c.upper = "X";
  c.recs = {{"ab", 0, ""}};
  TWorkDictionary f;
  f.FileName = dir.File("c.wdi");
  WriteBytes(f.FileName, c.Bytes());
  ASSERT_TRUE(f.Load());
  EXPECT_TRUE(f.SpecialCase);
  EXPECT_EQ(f.ToUpperChar('a'), 'X');
  EXPECT_EQ(f.ToUpperChar('b'), 'B');   // no capital at that place: the program's table
  EXPECT_EQ(f.ToLowerChar('X'), 'a');
  f.UpperLetters = "XY";
  f.LowerLetters = "a";
  EXPECT_EQ(f.ToLowerChar('Y'), 'y');  // beyond the small letters: the program's table
  EXPECT_EQ(f.ToUpperText("abc"), "XBC");
  f.SpecialCase = false;
  EXPECT_EQ(f.ToUpperText(U("ёж")), U("ЁЖ"));
}

TEST(WorkDictionaryFile, DefinitionsComeFromTheLoadedFile) {
  TestFolder dir;
  WdiImage a;
  a.recs = {{"ab", 0, "first"}, {"cd", 0, "second"}};
  std::string file = dir.File("w.wdi");
  WriteBytes(file, a.Bytes());
  TWorkDictionary d;
  d.FileName = file;
  ASSERT_TRUE(d.Load());

  // Replaced by a rename (how every rewrite here goes): the loaded file still answers.
  WdiImage b;
  b.recs = {{"ab", 0, "XXXXXXXX"}, {"cd", 0, "YY"}};
  WriteBytes(file + ".tmp", b.Bytes());
  std::rename((file + ".tmp").c_str(), file.c_str());
  EXPECT_EQ(d.GetOpr(1), "second");

  TWorkDictionary copy;
  copy.CopyFrom(d);
  EXPECT_EQ(copy.WordCount(), 2);
  EXPECT_EQ(copy.GetOpr(0), "first");
  EXPECT_EQ(copy.CountMatches(TMask(0, "c "), false), 1);

  // Rewritten in place: refused with the read message instead of wrong text.
  TWorkDictionary e;
  e.FileName = file;
  ASSERT_TRUE(e.Load());
  WriteBytes(file, a.Bytes() + "tail");
  TakeMessages();
  EXPECT_EQ(e.GetOpr(0), "");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка чтения файла ") + file +
                                                     U("!\r\nСоздайте файл заново!")});
}

TEST(WorkDictionary, CopyFromCarriesMemoryDefinitionsAndCaseTables) {
  TestFolder dir;
  WdiImage a;
  a.recs = {{"ab", 0, "first"}};
  TWorkDictionary d;
  d.FileName = dir.File("m.wdi");
  WriteBytes(d.FileName, a.Bytes());
  d.SetOprsInMemory(true);
  ASSERT_TRUE(d.Load());
  std::filesystem::remove(d.FileName);
  d.SpecialCase = true;
  d.LowerLetters = "a";
  d.UpperLetters = "Q";
  TWorkDictionary c;
  c.CopyFrom(d);
  EXPECT_EQ(c.GetOpr(0), "first");
  EXPECT_EQ(c.ToUpperChar('a'), 'Q');
  EXPECT_EQ(c.FileName, d.FileName);
}

TEST(WorkDictionary, EntriesKeepTheirOrder) {
  TWorkDictionary d;
  EXPECT_TRUE(d.InsertEntry("bca", 0, 0, 0));
  EXPECT_TRUE(d.InsertEntry("zz", 1, 0, 0));
  EXPECT_TRUE(d.InsertEntry("abc", 0, 5, 6));
  EXPECT_FALSE(d.InsertEntry("", 0, 0, 0));
  TakeMessages();
  EXPECT_FALSE(d.InsertEntry("abc", 0, 0, 0));
  EXPECT_EQ(TakeMessages().size(), 1u);
  EXPECT_FALSE(d.AppendEntry("abb", 0, 0, 0));
  EXPECT_TRUE(d.AppendEntry("abcd", 0, 0, 0));
  d.BuildLengthIndex();
  EXPECT_EQ(d.GetWord(0), "zz");
  EXPECT_EQ(d.GetWord(1), "abc");
  EXPECT_EQ(d.GetOprOffset(1), 5);
  EXPECT_EQ(d.GetOprLength(1), 6);
  int idx;
  EXPECT_FALSE(d.FindWord("abz", idx));
  EXPECT_EQ(idx, 2);
  d.SetWordUseFlag("bca", 2);
  EXPECT_EQ(d.GetUseFlag(2), 2);
  d.Delete(0);
  d.BuildLengthIndex();
  EXPECT_EQ(d.LengthStart[3], 0);
  EXPECT_EQ(d.LengthStart[4], 2);
  d.LetterType = 1;
  EXPECT_EQ(d.FontCharset(), 0);
  d.LetterType = 3;
  EXPECT_EQ(d.FontCharset(), 1);
}

}  // namespace
