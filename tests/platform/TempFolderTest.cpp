#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

TEST(TempFolder, FreshFoldersGoWithTheirFilesEvenWhenReadOnly) {
  std::filesystem::path kept;
  {
    TempFolder a("tv_t_"), b("tv_t_");
    ASSERT_FALSE(a.path().empty());
    EXPECT_NE(a.path(), b.path());
    EXPECT_TRUE(std::filesystem::is_directory(a.path()));
    std::filesystem::create_directories(a / "sub");
    std::ofstream(a / "sub" / "f.txt") << "x";
    std::filesystem::permissions(a.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    kept = a.path();
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(TempFolder, TheProcessTemporaryFolderIsPutBack) {
  const std::filesystem::path before = std::filesystem::temp_directory_path();
  {
    TempFolder run("tv_t_");
    run.UseForProcess();
    EXPECT_EQ(std::filesystem::temp_directory_path(), run.path());
    TempFolder inner("tv_t_");
    EXPECT_EQ(inner.path().parent_path(), run.path());
  }
  EXPECT_EQ(std::filesystem::temp_directory_path(), before);
}
