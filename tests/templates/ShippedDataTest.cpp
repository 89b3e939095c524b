// What the program folder ships: the sample templates and the default style load as the program
// reads them, and the templates hold word slots.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "templates/Shablon.h"
#include "templates/ShablonFactory.h"
#include "templates/ShablonFiles.h"

namespace {
const std::filesystem::path kData = std::filesystem::path(TV_SOURCE_DIR) / "data";
}

TEST(ShippedData, SampleTemplatesLoadWithNumberedSlots) {
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(kData / "Template")) {
    ++files;
    const std::string name = FromFsPath(e.path());
    int kind = -1, w = 0, h = 0;
    ASSERT_TRUE(CheckShablonFile(name, kind, w, h)) << name;
    auto s = CreateShablon(w, h, kind);
    ASSERT_TRUE(s) << name;
    s->FileName = name;
    ASSERT_TRUE(s->LoadFromFile()) << name;
    EXPECT_EQ(s->Width(), w);
    s->Renumber();
    int numbered = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) numbered += s->GetCellNumber(x, y) > 0;
    EXPECT_GT(numbered, 0) << name;
  }
  EXPECT_GT(files, 0);
}

TEST(ShippedData, DefaultStylesAreNamedAndRead) {
  const IniFile ini(FromFsPath(kData / "cross.ini"));
  const std::string classic = ini.ReadString("DEFAULT_STYLES", "CLASSIC", "");
  ASSERT_FALSE(classic.empty());
  auto s = CreateShablon(3, 3, 0);
  EXPECT_TRUE(s->ReadStyle(FromFsPath(kData / "Styles" / classic)));
}
