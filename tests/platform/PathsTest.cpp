#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "common/TestKit.h"
#include "platform/Codepage.h"

namespace {

void Touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

}  // namespace

TEST(Paths, WindowsNamesBecomeLinuxNames) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"C:\\x\\y.dic", "/x/y.dic"},  {"DIC\\work.wdi", "DIC/work.wdi"}, {"d:rel.txt", "rel.txt"},
      {"/already/linux", "/already/linux"}, {"plain", "plain"},           {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowsToLinuxName(c.in), c.out) << c.in;
}

TEST(Paths, JoinNeverDoublesSeparators) {
  struct Case { const char* folder; const char* name; const char* out; } cases[] = {
      {"a", "b.txt", "a/b.txt"},        {"a/", "b.txt", "a/b.txt"},   {"a\\", "b.txt", "a/b.txt"},
      {"a//", "/b.txt", "a/b.txt"},     {"", "b.txt", "b.txt"},       {"a", "", "a"},
      {"/", "etc", "/etc"},             {"a", "\\b\\c", "a/b\\c"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.out) << c.folder << " + " << c.name;
}

TEST(Paths, NamePartsAsDelphiSplitsThem) {
  struct Case { const char* in; const char* name; const char* path; const char* ext; } cases[] = {
      {"C:\\pic\\a.wmf", "a.wmf", "C:\\pic\\", ".wmf"},
      {"dir/sub/file.tar.gz", "file.tar.gz", "dir/sub/", ".gz"},
      {"..\\..\\evil.bmp", "evil.bmp", "..\\..\\", ".bmp"},
      {"noext", "noext", "", ""},
      {"dir.d/noext", "noext", "dir.d/", ""},
      {"C:x.jpg", "x.jpg", "C:", ".jpg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameOnly(c.in), c.name) << c.in;
    EXPECT_EQ(ExtractFilePath(c.in), c.path) << c.in;
    EXPECT_EQ(ExtractFileExt(c.in), c.ext) << c.in;
  }
  EXPECT_EQ(ChangeFileExt("a/b.crw", ".crg"), "a/b.crg");
  EXPECT_EQ(ChangeFileExt("a.d/b", ".bak"), "a.d/b.bak");
  EXPECT_EQ(ChangeFileExt("b.fsh", ""), "b");
  EXPECT_EQ(IncludeTrailingSlash("a"), "a/");
  EXPECT_EQ(IncludeTrailingSlash("a\\"), "a/");
  EXPECT_EQ(IncludeTrailingSlash(""), "");
  EXPECT_TRUE(IsAbsoluteName("C:\\x"));
  EXPECT_TRUE(IsAbsoluteName("\\x"));
  EXPECT_FALSE(IsAbsoluteName("x\\y"));
}

TEST(Paths, CaseInsensitiveNamesCoverCyrillic) {
  EXPECT_TRUE(EqualNamesCi("Work.WDI", "work.wdi"));
  EXPECT_TRUE(EqualNamesCi(Utf8ToCp1251("Ёлка.DIC"), Utf8ToCp1251("ёЛКА.dic")));
  EXPECT_FALSE(EqualNamesCi(Utf8ToCp1251("е"), Utf8ToCp1251("ё")));
  EXPECT_FALSE(EqualNamesCi("ab", "abc"));
}

TEST(Paths, FindsExistingFilesWhateverTheCase) {
  TestFolder t;
  std::filesystem::create_directories(t.path() / "Styles");
  Touch(t.path() / "Styles" / "Default.ST2");
  std::string cyr = Cp1251ToUtf8(Utf8ToCp1251("Словарь.dic"));
  Touch(t.path() / std::filesystem::path(std::u8string(cyr.begin(), cyr.end())));

  auto found = FindExistingFile(t.Name() + "\\styles\\default.st2");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, t.path() / "Styles" / "Default.ST2");

  EXPECT_TRUE(FileExists(JoinPath(t.Name(), Utf8ToCp1251("СЛОВАРЬ.DIC"))));
  EXPECT_FALSE(FileExists(t.Name() + "/styles/missing.st2"));
  EXPECT_FALSE(FileExists(t.Name() + "/styles"));  // a folder is not a file
  EXPECT_TRUE(DirectoryExists(t.Name() + "/STYLES"));

  // A new file in an existing folder takes the folder's real spelling.
  EXPECT_EQ(ToFsPath(t.Name() + "/STYLES/New.st2"), t.path() / "Styles" / "New.st2");
}
