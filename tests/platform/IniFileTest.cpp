#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "common/TestKit.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"

namespace {

// A hand-kept file with the quirks the reader must take as Windows takes them.
const std::string kHandWritten =
    "; settings\r\n"
    "stray=before any section\r\n"
    "[Main]\r\n"
    "  Width = 120  \r\n"
    "width=999\r\n"
    "Name=Arial Cyr\r\n"
    "Empty=\r\n"
    "List=a;b; c\r\n"
    "Hex=0x1F\r\n"
    "Dollar=$10\r\n"
    "Bad=12abc\r\n"
    "Neg=-5\r\n"
    "Float=2.75\r\n"
    "Comma=2,75\r\n"
    "Quoted= \"Times New Roman\" \r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "just some text\r\n"
    "; key=commented out\r\n"
    "\r\n"
    "[ Other ]\r\n"
    "k=first other\r\n"
    "[MAIN]\r\n"
    "Width=7\r\n"
    "Late=only in the duplicate\r\n"
    "[Unix]\n"
    "lf=yes\n"
    "[Tail]\r\n"
    "last=no newline";

}  // namespace

TEST(IniFile, ReadsHandWrittenTextAsWindowsDoes) {
  IniFile ini = IniFile::FromText(kHandWritten);
  struct Case { const char* sec; const char* key; const char* want; } cases[] = {
      {"Main", "Width", "120"},              // spaces around '=' and the value trimmed
      {"main", "WIDTH", "120"},              // case-insensitive, first key wins over "width=999"
      {"MAIN", "Name", "Arial Cyr"},
      {"Main", "Empty", ""},                 // present but empty: empty, not the default
      {"Main", "List", "a;b; c"},            // ';' inside a value is part of it
      {"Main", "Quoted", "Times New Roman"}, // one pair of quotes dropped
      {"Main", "Single", "x"},
      {"Main", "Half", "\"open"},
      {"Main", "Late", "<def>"},             // the first [Main] wins; the duplicate is not read
      {"Main", "key", "<def>"},              // a comment is no key
      {"Main", "just some text", "<def>"},
      {"Other", "k", "first other"},         // "[ Other ]" trimmed
      {"Unix", "lf", "yes"},                 // LF-only lines
      {"Tail", "last", "no newline"},        // no final line end
      {"Missing", "x", "<def>"},
      {"", "stray", "<def>"},                // keys before the first section belong to none
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.ReadString(c.sec, c.key, "<def>"), c.want) << c.sec << "/" << c.key;
}

TEST(IniFile, NumbersAndBooleansWithDefaults) {
  IniFile ini = IniFile::FromText(kHandWritten);
  struct IntCase { const char* key; int32_t want; } ints[] = {
      {"Width", 120}, {"Hex", 31}, {"Dollar", 16}, {"Bad", -1}, {"Neg", -5}, {"Empty", -1},
      {"Name", -1},   {"Nothing", -1}, {"Float", -1},
  };
  for (const auto& c : ints) EXPECT_EQ(ini.ReadInteger("Main", c.key, -1), c.want) << c.key;

  struct BoolCase { const char* key; bool def; bool want; } bools[] = {
      {"Neg", false, true},   {"Width", false, true}, {"Bad", true, true},   {"Bad", false, false},
      {"Nothing", true, true}, {"Empty", false, false},
  };
  for (const auto& c : bools) EXPECT_EQ(ini.ReadBool("Main", c.key, c.def), c.want) << c.key;

  IniFile zero = IniFile::FromText("[s]\r\nz=0\r\n");
  EXPECT_FALSE(zero.ReadBool("s", "z", true));

  EXPECT_DOUBLE_EQ(ini.ReadFloat("Main", "Float", 0), 2.75);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Main", "Comma", 1.25), 1.25);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Main", "Width", 0), 120);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Main", "Empty", 3.5), 3.5);
}

TEST(IniFile, SectionsAndKeysAreListedOnce) {
  IniFile ini = IniFile::FromText(kHandWritten);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Main", "Other", "Unix", "Tail"}));
  EXPECT_EQ(ini.ReadSection("MAIN"), (std::vector<std::string>{"Width", "Name", "Empty", "List", "Hex",
                                                              "Dollar", "Bad", "Neg", "Float", "Comma",
                                                              "Quoted", "Single", "Half"}));
  EXPECT_TRUE(ini.SectionExists("other"));
  EXPECT_FALSE(ini.SectionExists("nope"));
  EXPECT_TRUE(ini.ValueExists("Main", "empty"));
  EXPECT_FALSE(ini.ValueExists("Main", "Late"));
  EXPECT_TRUE(ini.ReadSection("nope").empty());
}

TEST(IniFile, Cp1251NamesAndValues) {
  std::string text = Utf8ToCp1251("[Раздел]\r\nКлюч=Значение Ё\r\n");
  IniFile ini = IniFile::FromText(text);
  EXPECT_EQ(ini.ReadString(Utf8ToCp1251("РАЗДЕЛ"), Utf8ToCp1251("ключ"), ""), Utf8ToCp1251("Значение Ё"));
  ini.WriteString(Utf8ToCp1251("раздел"), Utf8ToCp1251("Новый"), Utf8ToCp1251("ёж"));
  EXPECT_EQ(ini.Text(), Utf8ToCp1251("[Раздел]\r\nКлюч=Значение Ё\r\nНовый=ёж\r\n"));
}

TEST(IniFile, WritesKeepEveryUnrelatedLine) {
  IniFile ini = IniFile::FromText(kHandWritten);
  ini.WriteString("main", "WIDTH", "130");       // replaces the first key, keeps its spelling
  ini.WriteInteger("Other", "n", 5);             // new key after the section's last entry
  ini.WriteBool("New", "On", true);               // new section at the end
  ini.WriteFloat("New", "F", 0.5);
  std::string want = kHandWritten;
  want.replace(want.find("  Width = 120  "), 15, "Width=130");
  want.replace(want.find("k=first other\r\n"), 15, "k=first other\r\nn=5\r\n");
  // Every line now ends in CRLF, the unterminated one too.
  size_t p;
  while ((p = want.find("yes\n[")) != std::string::npos) want.replace(p, 5, "yes\r\n[");
  want.replace(want.find("[Unix]\n"), 7, "[Unix]\r\n");
  want += "\r\n\r\n[New]\r\nOn=1\r\nF=0.5\r\n";
  EXPECT_EQ(ini.Text(), want);
  EXPECT_EQ(ini.ReadString("Main", "Width", ""), "130");
  EXPECT_EQ(ini.ReadString("Main", "width", ""), "130");
}

TEST(IniFile, WrittenValuesCannotBreakTheStructure) {
  IniFile ini;
  ini.WriteString("S", "k", "line1\r\n[Evil]\r\nx=1");
  ini.WriteString("S]x", "a=b", "v");
  EXPECT_FALSE(ini.SectionExists("Evil"));
  EXPECT_EQ(ini.ReadString("S", "k", ""), "line1  [Evil]  x=1");
  EXPECT_EQ(ini.ReadString("S x", "a b", ""), "v");
  EXPECT_EQ(ini.Text(), "[S]\r\nk=line1  [Evil]  x=1\r\n\r\n[S x]\r\na b=v\r\n");
}

TEST(IniFile, EraseAndDelete) {
  IniFile ini = IniFile::FromText(kHandWritten);
  ini.EraseSection("main");  // both [Main] sections
  EXPECT_FALSE(ini.SectionExists("Main"));
  EXPECT_EQ(ini.ReadString("Main", "Late", "gone"), "gone");
  EXPECT_EQ(ini.ReadString("Other", "k", ""), "first other");
  EXPECT_EQ(ini.Text().find("Width"), std::string::npos);

  IniFile d = IniFile::FromText("[a]\r\nx=1\r\nX=2\r\ny=3\r\n[b]\r\nx=4\r\n");
  d.DeleteKey("A", "x");
  EXPECT_FALSE(d.ValueExists("a", "x"));  // the duplicate does not surface
  EXPECT_EQ(d.ReadString("b", "x", ""), "4");
  EXPECT_EQ(d.Text(), "[a]\r\ny=3\r\n[b]\r\nx=4\r\n");
  d.DeleteKey("missing", "x");
  d.EraseSection("missing");
  EXPECT_EQ(d.Text(), "[a]\r\ny=3\r\n[b]\r\nx=4\r\n");

  // An emptied section still exists and takes new keys in place.
  d.DeleteKey("a", "y");
  EXPECT_TRUE(d.SectionExists("a"));
  d.WriteString("a", "z", "9");
  EXPECT_EQ(d.Text(), "[a]\r\nz=9\r\n[b]\r\nx=4\r\n");
}

TEST(IniFile, NewKeysGoBeforeTrailingBlankLines) {
  IniFile ini = IniFile::FromText("[a]\r\nx=1\r\n\r\n[b]\r\n");
  ini.WriteString("a", "y", "2");
  EXPECT_EQ(ini.Text(), "[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\n");
}

TEST(IniFile, MissingFileReadsAsEmptyAndIsCreatedOnWrite) {
  TestFolder t;
  std::string name = FromFsPath(t.path() / "cross.ini");
  {
    IniFile ini(name);
    EXPECT_EQ(ini.ReadString("MAIN", "X", "d"), "d");
    EXPECT_TRUE(ini.ReadSections().empty());
    EXPECT_TRUE(ini.UpdateFile());  // nothing pending
  }
  EXPECT_FALSE(std::filesystem::exists(t.path() / "cross.ini")) << "reading must not create the file";
  {
    IniFile ini(name);
    ini.WriteInteger("MAIN", "JPEG_QUALITY", 75);
    EXPECT_TRUE(ini.Modified());
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(ini.Modified());
  }
  EXPECT_EQ(ReadBytes(t.path() / "cross.ini"), "[MAIN]\r\nJPEG_QUALITY=75\r\n");
}

TEST(IniFile, FileRoundTripKeepsUnrelatedBytes) {
  TestFolder t;
  std::string name = t.Write("style.st2", kHandWritten);
  {
    IniFile ini(name);
    EXPECT_EQ(ini.ReadInteger("Main", "Width", 0), 120);
    ini.WriteString("Tail", "last", "changed");
  }  // pending changes are written when the object goes
  std::string want = kHandWritten;
  want.replace(want.find("[Unix]\n"), 7, "[Unix]\r\n");
  want.replace(want.find("lf=yes\n"), 7, "lf=yes\r\n");
  want.replace(want.find("last=no newline"), 15, "last=changed\r\n");
  EXPECT_EQ(ReadBytes(t.path() / "style.st2"), want);

  // The name is looked up case-insensitively and in Windows form.
  IniFile again(FromFsPath(t.path()) + "\\STYLE.ST2");
  EXPECT_EQ(again.ReadString("tail", "LAST", ""), "changed");
}

TEST(IniFile, UnreadableTargetIsNeverOverwritten) {
  TestFolder t;
  std::filesystem::create_directories(t.path() / "dir.ini");
  IniFile ini(FromFsPath(t.path() / "dir.ini"));
  ini.WriteString("a", "b", "c");
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_TRUE(std::filesystem::is_directory(t.path() / "dir.ini"));

  IniFile mem;
  mem.WriteString("a", "b", "c");
  EXPECT_FALSE(mem.UpdateFile()) << "a document without a file cannot be saved";
}

TEST(IniFile, QuotedValuesReadBackWhole) {
  IniFile ini;
  for (const char* v : {"\"Война и мир\"", " 'a' ", "\"", "\"a' ", "''"}) {
    ini.WriteString("s", "k", Utf8ToCp1251(v));
    std::string want = Utf8ToCp1251(v);
    while (!want.empty() && want.back() == ' ') want.pop_back();
    while (!want.empty() && want.front() == ' ') want.erase(0, 1);
    EXPECT_EQ(ini.ReadString("s", "k", ""), want) << v;
  }
  EXPECT_EQ(ini.Text(), "[s]\r\nk=''''\r\n");
}

TEST(IniFile, FloatsAreWrittenWithAPoint) {
  IniFile ini;
  ini.WriteFloat("s", "a", 3.58);
  ini.WriteFloat("s", "b", -0.125);
  EXPECT_EQ(ini.ReadString("s", "a", ""), "3.58");
  EXPECT_EQ(ini.ReadString("s", "b", ""), "-0.125");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "a", 0), 3.58);
}

TEST(IniFile, TwoWritersOfOneFileKeepEachOthersKeys) {
  TestFolder t;
  std::string name = t.Write("cross.ini", "[MAIN]\r\nLANGUAGE=0\r\n[A]\r\nold=1\r\n[B]\r\nx=1\r\n");
  IniFile a(name), b(name);
  a.WriteString("A", "left", "10");
  a.DeleteKey("A", "old");
  b.WriteString("B", "top", "20");
  b.EraseSection("MAIN");
  ASSERT_TRUE(b.UpdateFile());
  ASSERT_TRUE(a.UpdateFile());  // sees b's file and applies its own changes to it
  EXPECT_EQ(ReadBytes(t.path() / "cross.ini"), "[A]\r\nleft=10\r\n[B]\r\nx=1\r\ntop=20\r\n");
  EXPECT_EQ(a.ReadString("B", "top", ""), "20");

  // Unchanged on disk: the text is written as it stands.
  a.WriteString("A", "left", "11");
  ASSERT_TRUE(a.UpdateFile());
  EXPECT_EQ(ReadBytes(t.path() / "cross.ini"), "[A]\r\nleft=11\r\n[B]\r\nx=1\r\ntop=20\r\n");
}
