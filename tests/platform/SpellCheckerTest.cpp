#include "platform/SpellChecker.h"

#include "common/TestKit.h"
#include "platform/Exception.h"

namespace {

TEST(SpellChecker, ChecksCp1251WordsAgainstTheSystemDictionaries) {
  TSpellChecker ru;
  EXPECT_TRUE(ru.Check(U("кракозябра"))) << "not open: every word passes";
  ru.Open();
  ASSERT_TRUE(ru.IsOpen());
  struct Case { const char* word; bool right; } cases[] = {
      {"молоко", true}, {"малако", false}, {"ёлка", true},
      {"МАЛАКО", true},  // capitals are ignored
      {"XIV", true}, {"XIVq", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ru.Check(U(c.word)), c.right) << c.word;

  ru.SetIgnoreUpperCase(false);
  ru.SetIgnoreRomanNumerals(false);
  EXPECT_FALSE(ru.Check(U("МАЛАКО")));
  EXPECT_FALSE(ru.Check("XIV"));
  ru.Close();
  EXPECT_TRUE(ru.Check(U("малако")));

  TSpellChecker en;
  en.SetLanguage(2057);
  en.Open();
  EXPECT_TRUE(en.Check("colour"));
  EXPECT_FALSE(en.Check("colourr"));
}

TEST(SpellChecker, MissingDictionaryIsRaised) {
  TestFolder dir;
  TSpellChecker sc;
  sc.SetDictionaryFolder(dir.File("none"));
  EXPECT_THROW(sc.Open(), TvException);
  EXPECT_FALSE(sc.IsOpen());
  EXPECT_TRUE(sc.Check("anything"));
  TSpellChecker other;
  other.SetLanguage(1033);
  EXPECT_THROW(other.Open(), TvException);
}

TEST(SpellChecker, CapitalsAndRomanNumerals) {
  EXPECT_TRUE(IsUpperCaseWord(U("ЁЖ-1")));
  EXPECT_FALSE(IsUpperCaseWord(U("Ёж")));
  EXPECT_FALSE(IsUpperCaseWord("123"));
  EXPECT_TRUE(IsRomanNumeral("MCMXC"));
  EXPECT_FALSE(IsRomanNumeral("XIVa"));
  EXPECT_FALSE(IsRomanNumeral(""));
}

}  // namespace
