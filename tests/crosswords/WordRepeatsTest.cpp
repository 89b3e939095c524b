// Used-word lists: writing, rewriting and excluding the words of a crossword.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "CrosswordFixture.h"
#include "crosswords/WordRepeats.h"
#include "dictionaries/WorkDictionary.h"

namespace {

std::unique_ptr<TCrossword> TwoWords() {
  auto c = ClassicWithWords({"...", "###", "..."}, {U("кот"), U("дом"), U("лес")});
  EXPECT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
  EXPECT_EQ(c->SetWord(1, U("дом"), false, false, false), kPlaceOk);
  return c;
}

TEST(WordRepeats, SaveTwiceThenRemove) {
  TestFolder dir;
  auto c = TwoWords();
  const std::string file = dir.File("used.isk");
  ASSERT_TRUE(SaveWordRepeats(*c, file));
  ASSERT_TRUE(SaveWordRepeats(*c, file));
  EXPECT_EQ(ReadBytes(file), U("кот\r\nдом\r\nкот\r\nдом\r\n"));
  // a synonym file's definition lines stay
  TWorkDictionary syn;
  ASSERT_TRUE(SaveWordsWithOprs(*c, *c->Dictionary, file));
  WriteBytes(file, ReadBytes(file) + U("зверь / #кот\r\nлес\r\n"));
  ASSERT_TRUE(RemoveWordRepeats(*c, file));
  EXPECT_EQ(ReadBytes(file), U("зверь / #кот\r\nлес\r\n"));
  // a missing file: success, nothing created
  const std::string none = dir.File("none.isk");
  EXPECT_TRUE(RemoveWordRepeats(*c, none));
  EXPECT_FALSE(std::filesystem::exists(none));
}

TEST(WordRepeats, FailedRewriteKeepsTheOldFile) {
  TestFolder dir;
  auto c = TwoWords();
  const std::string file = dir.File("used.isk");
  WriteBytes(file, U("кот\r\nлес\r\nдуб\r\n"));
  // a file-size limit stops the rewrite after two bytes, whoever runs the test (root included)
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit tiny = old;
  tiny.rlim_cur = 2;
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  TakeMessages();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool ok = RemoveWordRepeats(*c, file);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadBytes(file), U("кот\r\nлес\r\nдуб\r\n"));
  EXPECT_EQ(TakeMessages().size(), 1u);
  // no temporary file is left beside it
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
  // and without the limit the same rewrite goes through
  EXPECT_TRUE(RemoveWordRepeats(*c, file));
  EXPECT_EQ(ReadBytes(file), U("лес\r\nдуб\r\n"));
}

TEST(WordRepeats, ExclusionModes) {
  TestFolder dir;
  struct Case {
    int flag;
    bool remove;
    int lesFlag;   // a listed dictionary word
    int newFlag;   // a listed word the dictionary lacks (-1: absent)
  } cases[] = {{2, true, -1, -1}, {2, false, 2, 2}, {1, false, 1, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flag * 10 + k.remove);
    auto c = ClassicWithWords({"..."}, {U("кот"), U("лес")});
    const std::string file =
        dir.Write("x.isk", U("лес / 12.03.2024\r\nдуб\r\nя\r\nабвгдеёжзийклмнопрстуфхцч\r\n\r\n"));
    ASSERT_TRUE(ExcludeRepeatsFile(*c, file, k.flag, k.remove));
    EXPECT_EQ(UseFlagOf(*c->Dictionary, U("лес")), k.lesFlag);
    EXPECT_EQ(UseFlagOf(*c->Dictionary, U("дуб")), k.newFlag);
    EXPECT_EQ(UseFlagOf(*c->Dictionary, U("я")), -1);
    EXPECT_EQ(UseFlagOf(*c->Dictionary, U("кот")), 0);
  }
  // a marked word the dictionary lacked is refused as a placement
  auto c = ClassicWithWords({"..."}, {U("кот")});
  ASSERT_TRUE(ExcludeWords(*c, {U("дуб")}, 2, false));
  EXPECT_EQ(c->SetWord(0, U("дуб"), false, false, false), kPlaceUsed);
  // a missing file fails with its message
  TakeMessages();
  EXPECT_FALSE(ExcludeRepeatsFile(*c, dir.File("gone.isk"), 2, true));
  EXPECT_EQ(TakeMessages().size(), 1u);
}

TEST(WordRepeats, MarkingAPlacedWordSurvivesItsRemoval) {
  auto c = ClassicWithWords({"..."}, {U("кот")});
  ASSERT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
  ASSERT_TRUE(ExcludeWords(*c, {U("кот")}, 2, false));
  c->ClearWord(0);
  EXPECT_EQ(UseFlagOf(*c->Dictionary, U("кот")), 2);
}

TEST(WordRepeats, FragmentWordsWithoutTilde) {
  TestFolder dir;
  auto c = ClassicWithWords({"..."}, {});
  c->Dictionary->SetType(3);
  EXPECT_EQ(RepeatForm(*c, U("ко~т")), U("кот"));
  c->Dictionary->SetType(0);
  EXPECT_EQ(RepeatForm(*c, U("ко~т")), U("ко~т"));
}

}  // namespace
