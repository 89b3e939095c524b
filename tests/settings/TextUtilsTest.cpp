#include "settings/TextUtils.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "common/TestKit.h"
#include "platform/Codepage.h"
#include "settings/Services.h"

namespace {

std::string W(const char* utf8) { return Utf8ToCp1251(utf8); }

// Expected mappings written from cp1251's layout: А-Я 0xC0-0xDF, а-я 0xE0-0xFF, Ё 0xA8, ё 0xB8.
unsigned char ExpectedLower(int c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 32);
  if (c == 0xA8) return 0xB8;
  return static_cast<unsigned char>(c);
}

unsigned char ExpectedUpper(int c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFF) return static_cast<unsigned char>(c - 32);
  if (c == 0xB8) return 0xA8;
  switch (c) {
    case '<': return ',';
    case '`': return '~';
    case ':': return ';';
    case '{': return '[';
    case '}': return ']';
    case '>': return '.';
    case '"': return '\'';
    default: return static_cast<unsigned char>(c);
  }
}

TEST(TextUtilsCase, EveryByteMapsAsTheTablesSay) {
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    EXPECT_EQ(static_cast<unsigned char>(RusLowerChar(ch)), ExpectedLower(c)) << "byte " << c;
    EXPECT_EQ(static_cast<unsigned char>(RusUpperChar(ch)), ExpectedUpper(c)) << "byte " << c;
  }
}

TEST(TextUtilsCase, StringsAndWorkedValues) {
  struct Case {
    const char* in;
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {
      {"ЁЛКА Tree", "ёлка tree", "ЁЛКА TREE"},
      {"ёлка", "ёлка", "ЁЛКА"},
      {"f<", "f<", "F,"},
      {"Ч Ц Э ч ц э", "ч ц э ч ц э", "Ч Ц Э Ч Ц Э"},
      {"0123456789 АБВ", "0123456789 абв", "0123456789 АБВ"},
      {"a:b{c}d>e\"f`", "a:b{c}d>e\"f`", "A;B[C]D.E'F~"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RusLowerCase(W(c.in)), W(c.lower)) << c.in;
    EXPECT_EQ(RusUpperCase(W(c.in)), W(c.upper)) << c.in;
  }
  // Bytes outside both tables (Ukrainian letters, the NUL) pass through untouched.
  const std::string other("\xB2\xB3\xAF\xBF\x00\x98", 6);
  EXPECT_EQ(RusLowerCase(other), other);
  EXPECT_EQ(RusUpperCase(other), other);
}

TEST(TextUtilsNumbers, PackInt32RoundTripsAndByteOrder) {
  const int32_t values[] = {0, 1, -1, -2, 258, 0x7FFFFFFF, INT32_MIN, -123456789, 0x01020304};
  for (int32_t v : values) {
    const std::string p = PackInt32(v);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(UnpackInt32(p), v) << v;
  }
  EXPECT_EQ(PackInt32(258), std::string("\x02\x01\x00\x00", 4));
  EXPECT_EQ(PackInt32(-2), std::string("\xFE\xFF\xFF\xFF", 4));
}

TEST(TextUtilsNumbers, UnpackInt32ReadsTheLastFourCharacters) {
  struct Case {
    std::string in;
    int32_t out;
  };
  const Case cases[] = {
      {std::string("", 0), 0},
      {std::string("\x01", 1), 0x01000000},
      {std::string("\x01\x02", 2), 0x02010000},
      {std::string("\x01\x02\x03", 3), 0x03020100},
      {std::string("\xAA\x04\x03\x02\x01", 5), 0x01020304},
      {std::string("word") + PackInt32(-7), -7},
  };
  for (const auto& c : cases) EXPECT_EQ(UnpackInt32(c.in), c.out) << c.in.size();
}

TEST(TextUtilsNumbers, IntToZeroStr) {
  struct Case {
    int n, count;
    const char* out;
  };
  const Case cases[] = {{7, 3, "007"}, {7, 5, "0007"}, {5, 2, "05"},   {123, 2, "23"},
                        {123, 6, "000123"}, {123, 9, "000123"}, {0, 1, "0"}, {255, 3, "255"},
                        {9, 0, ""},    {9, -1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(IntToZeroStr(static_cast<uint8_t>(c.n), c.count), c.out) << c.n << "," << c.count;
}

TEST(TextUtilsStrings, TrimRightChars) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"слово?!.", "слово"},      {"слово ", "слово "},    {"слово. ", "слово. "},
      {"!\"%()+,-./:;?", ""},     {"", ""},                {"a-b-", "a-b"},
      {"x*", "x*"},               {"(скобки)", "(скобки"}, {"ok&", "ok&"},
  };
  for (const auto& c : cases) {
    std::string s = W(c.in);
    TrimRightChars(s);
    EXPECT_EQ(s, W(c.out)) << c.in;
  }
}

TEST(TextUtilsStrings, CollapseSpaces) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"  a   b ", " a b "}, {"", ""}, {"     ", " "}, {"ab", "ab"}, {"a\t\tb", "a\t\tb"}};
  for (const auto& c : cases) {
    std::string s = c.in;
    CollapseSpaces(s);
    EXPECT_EQ(s, c.out) << '"' << c.in << '"';
  }
}

TEST(TextUtilsStrings, CharacterEdits) {
  struct Case {
    const char* in;
    const char* noMarks;   // DeleteHyphenMarks
    int tildes;            // CountChar(s, '~')
    const char* blanks;    // ReplaceChar(s, '~', ' ')
    const char* noVowels;  // RemoveChars(s, "аоё~")
  };
  const Case cases[] = {
      {"ко~ло~бок", "колобок", 2, "ко ло бок", "клбк"},
      {"~~", "", 2, "  ", ""},
      {"", "", 0, "", ""},
      {"ёж", "ёж", 0, "ёж", "ж"},
      {"Ёлка", "Ёлка", 0, "Ёлка", "Ёлк"},  // the set is compared byte for byte, case kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const std::string in = W(c.in);
    std::string s = in;
    DeleteHyphenMarks(s);
    EXPECT_EQ(s, W(c.noMarks));
    EXPECT_EQ(CountChar(in, '~'), c.tildes);
    s = in;
    ReplaceChar(s, '~', ' ');
    EXPECT_EQ(s, W(c.blanks));
    s = in;
    RemoveChars(s, W("аоё~"));
    EXPECT_EQ(s, W(c.noVowels));
  }
  EXPECT_EQ(CountChar(W("ёЁё"), W("ё")[0]), 2);  // a byte above 127 counts as itself
  std::string s = "abc";
  RemoveChars(s, "");
  EXPECT_EQ(s, "abc");
}

TEST(TextUtilsStrings, ShuffleStringDrawsFromTheCharactersLeft) {
  EXPECT_EQ(ShuffleString(""), "");
  // Each step draws a position among the characters not yet taken and appends that character.
  const std::string text = W("абвгде");
  SeedRandom(7);
  std::vector<int> draws;
  for (int n = static_cast<int>(text.size()); n > 0; --n) draws.push_back(RandomInt(n));
  std::string rest = text, want;
  for (int k : draws) {
    want += rest[static_cast<size_t>(k)];
    rest.erase(static_cast<size_t>(k), 1);
  }
  SeedRandom(7);
  EXPECT_EQ(ShuffleString(text), want);
  // Every distinct order of the letters turns up.
  std::set<std::string> seen;
  for (int k = 0; k < 200; ++k) {
    const std::string p = ShuffleString("aabc");
    std::string sorted = p;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "aabc");
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 12u);
}

TEST(TextUtilsStrings, NextWord) {
  struct Case {
    const char* text;
    int start;
    const char* word;
    int wordStart;
  };
  const Case cases[] = {
      {"  кот, пёс", 1, "кот", 3},
      {"  кот, пёс", 7, "пёс", 8},
      {"  кот, пёс", 4, "от", 4},
      {"  кот, пёс", 0, "кот", 3},
      {"(а+б)=в", 1, "а", 2},
      {"a_b^c&d", 2, "b", 3},
      {"...!!!", 1, "", 7},
      {"", 1, "", 1},
      {"кот", 10, "", 10},
      // a one-letter word at the very end is found as well
      {"кот и я", 6, "я", 7},
      {"я", 1, "я", 1},
  };
  for (const auto& c : cases) {
    int ws = -5, len = -5;
    std::string word = "junk";
    NextWord(W(c.text), c.start, ws, word, len);
    EXPECT_EQ(word, W(c.word)) << c.text << " from " << c.start;
    EXPECT_EQ(len, static_cast<int>(W(c.word).size())) << c.text << " from " << c.start;
    if (*c.word) {
      EXPECT_EQ(ws, c.wordStart) << c.text << " from " << c.start;
    }
  }
}

TEST(TextUtilsStrings, NextWordWalksAPhrase) {
  const std::string text = W("Кто: \"Ёж\" (или ёжик)-да?");
  std::vector<std::string> words;
  int pos = 1, ws = 0, len = 0;
  std::string w;
  for (;;) {
    NextWord(text, pos, ws, w, len);
    if (w.empty()) break;
    words.push_back(Cp1251ToUtf8(w));
    pos = ws + len;
  }
  EXPECT_EQ(words, (std::vector<std::string>{"Кто", "Ёж", "или", "ёжик", "да"}));
}

class TextUtilsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tv_textutils_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    InstallMessages(nullptr);
    DefaultMessages()->Clear();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Name(const std::string& leaf) const { return (dir_ / leaf).string(); }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
  }
  static std::string Get(const std::string& path) { return ReadBytes(path); }
  std::vector<std::string> Messages() const { return DefaultMessages()->Texts(); }
  std::filesystem::path dir_;
};

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return s;
}

TEST_F(TextUtilsFiles, ReadFileToStringLimits) {
  const std::string data = Pattern(10000);
  Put(Name("big.bin"), data);
  struct Case {
    int limit;
    size_t got;
  };
  const Case cases[] = {{0, 10000}, {-3, 10000}, {256, 4096}, {4096, 4096},
                        {4097, 8192}, {9000, 10000}, {20000, 10000}};
  for (const auto& c : cases) {
    std::string text = "old";
    ASSERT_TRUE(ReadFileToString(Name("big.bin"), text, c.limit)) << c.limit;
    EXPECT_EQ(text, data.substr(0, c.got)) << c.limit;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TextUtilsFiles, ReadFileToStringsGivesBlocks) {
  const std::string data = Pattern(9000);
  Put(Name("b.bin"), data);
  std::vector<std::string> list = {"stale"};
  ASSERT_TRUE(ReadFileToStrings(Name("b.bin"), list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].size(), 4096u);
  EXPECT_EQ(list[1].size(), 4096u);
  EXPECT_EQ(list[0] + list[1] + list[2], data);

  Put(Name("empty.bin"), "");
  ASSERT_TRUE(ReadFileToStrings(Name("empty.bin"), list));
  EXPECT_TRUE(list.empty());
}

TEST_F(TextUtilsFiles, MissingFileIsFalseWithoutMessage) {
  std::string text = "old";
  EXPECT_FALSE(ReadFileToString(Name("nope.txt"), text));
  EXPECT_TRUE(text.empty());
  std::vector<std::string> list = {"old"};
  EXPECT_FALSE(ReadFileToStrings(Name("no/such/dir.txt"), list));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TextUtilsFiles, ReadErrorShowsTheMessage) {
  // A folder opens but cannot be read as a file.
  const std::string name = Name("folder");
  std::filesystem::create_directory(name);
  std::string text = "old";
  EXPECT_FALSE(ReadFileToString(name, text));
  EXPECT_TRUE(text.empty());
  std::vector<std::string> list = {"old"};
  EXPECT_FALSE(ReadFileToStrings(name, list));
  EXPECT_TRUE(list.empty());
  const std::string expected = W("Ошибка чтения файла ") + name;
  EXPECT_EQ(Messages(), (std::vector<std::string>{expected, expected}));
}

TEST_F(TextUtilsFiles, CyrillicFileNamesAreCp1251) {
  const std::string name = Name(W("словарь.txt"));
  ASSERT_TRUE(WriteStringToFile(name, W("ёж")));
  EXPECT_TRUE(std::filesystem::exists(dir_ / std::filesystem::u8path("словарь.txt")));
  std::string text;
  ASSERT_TRUE(ReadFileToString(name, text));
  EXPECT_EQ(text, W("ёж"));
}

TEST_F(TextUtilsFiles, WindowsNamesFindTheFileWhateverTheCase) {
  std::filesystem::create_directory(dir_ / "Dic");
  Put((dir_ / "Dic" / "Work.txt").string(), "data");
  std::string text;
  ASSERT_TRUE(ReadFileToString(dir_.string() + "\\DIC\\work.TXT", text));
  EXPECT_EQ(text, "data");
}

TEST_F(TextUtilsFiles, WriteAndReadBack) {
  const std::string data = Pattern(4096 * 2 + 17);
  ASSERT_TRUE(WriteStringToFile(Name("w.bin"), data));
  EXPECT_EQ(Get(Name("w.bin")), data);
  // Rewriting replaces the whole content, also with a shorter one.
  ASSERT_TRUE(WriteStringToFile(Name("w.bin"), "abc"));
  EXPECT_EQ(Get(Name("w.bin")), "abc");
  ASSERT_TRUE(WriteStringToFile(Name("empty.bin"), ""));
  EXPECT_TRUE(std::filesystem::exists(Name("empty.bin")));
  EXPECT_EQ(std::filesystem::file_size(Name("empty.bin")), 0u);
  EXPECT_TRUE(Messages().empty());
  // Only the written files are left: no temporary files.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);
}

TEST_F(TextUtilsFiles, WriteStringsToFileLineEnds) {
  const std::vector<std::string> list = {"one", "", W("три")};
  ASSERT_TRUE(WriteStringsToFile(Name("l.txt"), list, true, true));
  EXPECT_EQ(Get(Name("l.txt")), "one\r\n\r\n" + W("три") + "\r\n");
  ASSERT_TRUE(WriteStringsToFile(Name("l.txt"), list, false, true));
  EXPECT_EQ(Get(Name("l.txt")), "one" + W("три"));
  ASSERT_TRUE(WriteStringsToFile(Name("l.txt"), {}, true, true));
  EXPECT_EQ(Get(Name("l.txt")), "");
}

TEST_F(TextUtilsFiles, FailedWriteKeepsTheOldFileAndReports) {
  const std::string name = Name("keep.txt");
  Put(name, "precious");
  // A file-size limit makes every write of more than one block fail half way (root included).
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string big(20000, 'n');
  const bool a = WriteStringToFile(name, big);
  const bool b = WriteStringsToFile(name, {big}, true, false);
  const bool c = WriteStringsToFile(name, {big}, false, true);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  EXPECT_EQ(Get(name), "precious");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file left";
  const std::string expected = W("Ошибка записи в файл ") + name;
  EXPECT_EQ(Messages(), (std::vector<std::string>{expected, expected}));
}

TEST_F(TextUtilsFiles, WriteIntoMissingFolderFails) {
  const std::string name = Name("no/such/folder/x.txt");
  EXPECT_FALSE(WriteStringToFile(name, "x"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{W("Ошибка записи в файл ") + name}));
}

}  // namespace
