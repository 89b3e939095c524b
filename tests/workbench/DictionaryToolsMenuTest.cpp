#include <gtest/gtest.h>

#include "workbench/DictionaryToolsMenu.h"

namespace {

TEST(DictionaryToolsMenu, KeepsOneOrderWhateverArrivesFirst) {
  struct Case { std::vector<std::string> present, want; } cases[] = {
      {{"miImport", "miObjedinenie"}, {"miObjedinenie", "", "miImport"}},
      {{"miSkanOpr", "miRazbivka"}, {"miRazbivka", "miSkanOpr"}},
      {{"miDeleteTags", "miSkanOpr", "miPackDictionary", "miOther"},
       {"miPackDictionary", "", "miSkanOpr", "", "miDeleteTags", "", "miOther"}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ArrangeToolsMenu(c.present), c.want);
}

}  // namespace
