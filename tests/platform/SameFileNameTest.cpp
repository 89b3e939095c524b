#include <filesystem>

#include "common/TestKit.h"
#include "platform/Paths.h"

namespace {

TEST(SameFileName, NamesOfOneFile) {
  TestFolder dir;
  dir.Write("a.dic", "x");
  dir.Write("b.dic", "x");
  std::filesystem::create_symlink(dir.path() / "a.dic", dir.path() / "l.dic");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::string abs = dir.Name() + "/a.dic";
  struct Case { std::string other; bool same; } cases[] = {
      {abs, true}, {"a.dic", true}, {"./a.dic", true}, {"A.DIC", true}, {"l.dic", true},
      {dir.Name() + "/sub/../a.dic", true}, {"b.dic", false}, {"", false},
      // Not there yet: the same place by its canonical form.
      {"new.dic", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameFileName(abs, c.other), c.same) << c.other;
  EXPECT_TRUE(SameFileName("new.dic", dir.Name() + "/./new.dic"));
  EXPECT_FALSE(SameFileName("new.dic", "New2.dic"));
  std::filesystem::current_path(cwd);
}

}  // namespace
