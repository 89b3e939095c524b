#include "workbench/CrosswordRepeats.h"

#include "crosswords/CrosswordFixture.h"

namespace {

// A crossword of two separate across words saved under `name`.
std::string SaveTwoWords(const TestFolder& dir, const std::string& name, const std::string& a, const std::string& b) {
  auto c = ClassicWithWords({"...", "###", "..."}, {a, b});
  EXPECT_EQ(c->Words.Count(), 2);
  c->SetWord(0, a, false, false, false);
  c->SetWord(1, b, false, false, false);
  c->FileName = dir.File(name);
  EXPECT_TRUE(c->Save(false));
  return c->FileName;
}

TEST(CrosswordRepeats, ListsWordsSharedByTwoFilesOnly) {
  ServicesGuard guard;
  TestFolder dir;
  const std::string a = SaveTwoWords(dir, "A.crw", U("кот"), U("кот"));  // repeated inside one file
  const std::string b = SaveTwoWords(dir, "b; c.crw", U("кит"), U("тон"));
  const std::string c = SaveTwoWords(dir, "c.crw", U("тон"), U("сом"));
  TakeMessages();
  TRepeatReport r = CheckCrosswordRepeats({a, b, c});
  EXPECT_EQ(r.Count, 1);
  EXPECT_EQ(r.Lines, (std::vector<std::string>{U("---- тон ---- повторяется в кроссвордах:"), "    " + b, "    " + c}));

  r = CheckCrosswordRepeats({a, b});
  EXPECT_EQ(r.Count, 0);
  EXPECT_EQ(r.Lines, std::vector<std::string>{U("Повторов слов нет.")});

  r = FindWordInCrosswords({a, b, c}, U(" тон "));
  EXPECT_EQ(r.Count, 2);
  EXPECT_EQ(r.Lines, (std::vector<std::string>{b, c}));
  r = FindWordInCrosswords({a, b, c, dir.Name() + "/none.crw"}, U("ТОН"));
  EXPECT_EQ(r.Count, 0);
  EXPECT_EQ(r.Lines, std::vector<std::string>{U("Слово ТОН не найдено")});

  EXPECT_FALSE(CanCheckRepeats(1));
  EXPECT_TRUE(CanCheckRepeats(2));
  EXPECT_FALSE(CanFindWord(1, "  "));
  EXPECT_FALSE(CanFindWord(0, "x"));
  EXPECT_TRUE(CanFindWord(1, "x"));
}

}  // namespace
