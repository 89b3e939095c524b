#include "platform/AtomicWrite.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace {

struct TempDir {
  std::filesystem::path dir;
  TempDir() {
    dir = std::filesystem::temp_directory_path() /
          ("tv_atomic_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }
};

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t EntryCount(const std::filesystem::path& dir) {
  size_t n = 0;
  for (auto it = std::filesystem::directory_iterator(dir); it != std::filesystem::directory_iterator(); ++it) ++n;
  return n;
}

}  // namespace

TEST(AtomicWrite, CreatesAndReplacesWithExactBytes) {
  TempDir t;
  auto f = t.dir / "a.bin";
  std::string bytes("one\0two\r\n\xff", 10);
  ASSERT_TRUE(AtomicWriteFile(f, bytes));
  EXPECT_EQ(Slurp(f), bytes);
  ASSERT_TRUE(AtomicWriteFile(f, "short"));
  EXPECT_EQ(Slurp(f), "short");
  ASSERT_TRUE(AtomicWriteFile(f, ""));
  EXPECT_EQ(Slurp(f), "");
  EXPECT_EQ(EntryCount(t.dir), 1u) << "no temporary file may stay behind";
}

TEST(AtomicWrite, KeepsThePermissionsOfTheOldFile) {
  TempDir t;
  auto f = t.dir / "p.txt";
  ASSERT_TRUE(AtomicWriteFile(f, "x"));
  ::chmod(f.c_str(), 0640);
  ASSERT_TRUE(AtomicWriteFile(f, "y"));
  struct stat st;
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicWrite, FailureLeavesTheOldFile) {
  TempDir t;
  auto f = t.dir / "keep.txt";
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
  EXPECT_EQ(Slurp(f), "old content");
  EXPECT_EQ(EntryCount(t.dir), 1u) << "the temporary file must be removed";
}

TEST(AtomicWrite, FailsOnImpossibleTargets) {
  TempDir t;
  EXPECT_FALSE(AtomicWriteFile(t.dir / "no" / "such" / "folder.txt", "x"));
  EXPECT_FALSE(AtomicWriteFile(t.dir, "x"));  // a folder
  EXPECT_FALSE(AtomicWriteFile("", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(t.dir));
}

TEST(AtomicWrite, ReplacesTheFileBehindALink) {
  TempDir t;
  auto real = t.dir / "real.txt";
  auto link = t.dir / "link.txt";
  ASSERT_TRUE(AtomicWriteFile(real, "a"));
  std::filesystem::create_symlink(real, link);
  ASSERT_TRUE(AtomicWriteFile(link, "b"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Slurp(real), "b");
}

TEST(AtomicWrite, NamesAtTheFileSystemLimit) {
  TempDir t;
  // 255 bytes is the longest name the folder takes; Cyrillic names reach it at 127 letters.
  for (size_t len : {size_t{200}, size_t{240}, size_t{255}}) {
    auto f = t.dir / std::string(len, 'n');
    ASSERT_TRUE(AtomicWriteFile(f, "first")) << len;
    ASSERT_TRUE(AtomicWriteFile(f, "second")) << len;
    EXPECT_EQ(Slurp(f), "second") << len;
    std::filesystem::remove(f);
  }
  EXPECT_EQ(EntryCount(t.dir), 0u);
}

TEST(AtomicWrite, ModelNamesInWindowsForm) {
  TempDir t;
  std::filesystem::create_directories(t.dir / "Out");
  std::string name = t.dir.string() + "\\out\\r.txt";
  ASSERT_TRUE(AtomicWriteNamedFile(name, "z"));
  EXPECT_EQ(Slurp(t.dir / "Out" / "r.txt"), "z");
}
