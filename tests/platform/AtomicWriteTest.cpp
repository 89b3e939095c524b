#include "platform/AtomicWrite.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "common/TestKit.h"

namespace {

size_t EntryCount(const std::filesystem::path& dir) {
  size_t n = 0;
  for (auto it = std::filesystem::directory_iterator(dir); it != std::filesystem::directory_iterator(); ++it) ++n;
  return n;
}

}  // namespace

TEST(AtomicWrite, CreatesAndReplacesWithExactBytes) {
  TestFolder t;
  auto f = t.path() / "a.bin";
  std::string bytes("one\0two\r\n\xff", 10);
  ASSERT_TRUE(AtomicWriteFile(f, bytes));
  EXPECT_EQ(ReadBytes(f), bytes);
  ASSERT_TRUE(AtomicWriteFile(f, "short"));
  EXPECT_EQ(ReadBytes(f), "short");
  ASSERT_TRUE(AtomicWriteFile(f, ""));
  EXPECT_EQ(ReadBytes(f), "");
  EXPECT_EQ(EntryCount(t.path()), 1u) << "no temporary file may stay behind";
}

TEST(AtomicWrite, KeepsThePermissionsOfTheOldFile) {
  TestFolder t;
  auto f = t.path() / "p.txt";
  ASSERT_TRUE(AtomicWriteFile(f, "x"));
  ::chmod(f.c_str(), 0640);
  ASSERT_TRUE(AtomicWriteFile(f, "y"));
  struct stat st;
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicWrite, FailureLeavesTheOldFile) {
  TestFolder t;
  auto f = t.path() / "keep.txt";
  ASSERT_TRUE(AtomicWriteFile(f, "old content"));
  // A file-size limit makes the write of the new bytes fail half way (root included).
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool ok = AtomicWriteFile(f, std::string(100000, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadBytes(f), "old content");
  EXPECT_EQ(EntryCount(t.path()), 1u) << "the temporary file must be removed";
}

TEST(AtomicWrite, FailsOnImpossibleTargets) {
  TestFolder t;
  EXPECT_FALSE(AtomicWriteFile(t.path() / "no" / "such" / "folder.txt", "x"));
  EXPECT_FALSE(AtomicWriteFile(t.path(), "x"));  // a folder
  EXPECT_FALSE(AtomicWriteFile("", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(t.path()));
}

TEST(AtomicWrite, ReplacesTheFileBehindALink) {
  TestFolder t;
  auto real = t.path() / "real.txt";
  auto link = t.path() / "link.txt";
  ASSERT_TRUE(AtomicWriteFile(real, "a"));
  std::filesystem::create_symlink(real, link);
  ASSERT_TRUE(AtomicWriteFile(link, "b"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "b");
}

TEST(AtomicWrite, NamesAtTheFileSystemLimit) {
  TestFolder t;
  // 255 bytes is the longest name the folder takes; Cyrillic names reach it at 127 letters.
  for (size_t len : {size_t{200}, size_t{240}, size_t{255}}) {
    auto f = t.path() / std::string(len, 'n');
    ASSERT_TRUE(AtomicWriteFile(f, "first")) << len;
    ASSERT_TRUE(AtomicWriteFile(f, "second")) << len;
    EXPECT_EQ(ReadBytes(f), "second") << len;
    std::filesystem::remove(f);
  }
  EXPECT_EQ(EntryCount(t.path()), 0u);
}

TEST(AtomicWrite, ModelNamesInWindowsForm) {
  TestFolder t;
  std::filesystem::create_directories(t.path() / "Out");
  std::string name = t.path().string() + "\\out\\r.txt";
  ASSERT_TRUE(AtomicWriteNamedFile(name, "z"));
  EXPECT_EQ(ReadBytes(t.path() / "Out" / "r.txt"), "z");
}

TEST(ReadWholeFile, BytesOfEveryBlockAndTheFailures) {
  TestFolder t;
  std::string big(200000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
  ASSERT_TRUE(AtomicWriteFile(t.path() / "big.bin", big));
  std::string bytes = "old";
  ASSERT_TRUE(ReadWholeFile(t.path() / "big.bin", bytes));
  EXPECT_EQ(bytes, big);
  ASSERT_TRUE(AtomicWriteFile(t.path() / "empty.bin", ""));
  EXPECT_TRUE(ReadWholeFile(t.path() / "empty.bin", bytes));
  EXPECT_TRUE(bytes.empty());

  bytes = "old";
  EXPECT_FALSE(ReadWholeFile(t.path() / "missing.bin", bytes));
  EXPECT_TRUE(bytes.empty());
  bytes = "old";
  EXPECT_FALSE(ReadWholeFile(t.path(), bytes));  // a folder
  EXPECT_TRUE(bytes.empty());
}
