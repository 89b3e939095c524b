#include <gtest/gtest.h>

#include "platform/Codepage.h"
#include "templates/Syllables.h"

namespace {

std::string W(const char* utf8) { return Utf8ToCp1251(utf8); }

TEST(SplitSyllables, Table) {
  struct Case {
    const char* word;
    const char* split;
  } cases[] = {
      {"молоко", "мо~ло~ко"}, {"письмо", "пись~мо"}, {"семья", "се~мья"}, {"кошка", "кош~ка"},
      {"страна", "стра~на"}, {"окно", "окно"},       {"оно", "оно"},       {"да", "да"},
      {"я", "я"},            {"к", "к"},             {"", ""},             {"поэт", "по~эт"},
      {"МОЛОКО", "МО~ЛО~КО"}, {"подъезд", "по~дъезд"}, {"объём", "объём"},   {"кот", "кот"},
      {"барабан", "ба~ра~бан"}, {"сосна", "сос~на"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1251ToUtf8(SplitSyllables(W(c.word))), c.split) << c.word;
}

TEST(HyphenateText, SplitsCyrillicRunsOnly) {
  struct Case {
    const char* text;
    const char* out;
  } cases[] = {
      {"ёлка", "ёлка"},  // ё ends a run: only лка reaches the splitter
      {"молоко и масло", "мо~ло~ко и мас~ло"},
      {"сине-зелёный", "си~не-зелёный"},
      {"мо~локо", "мо~ло~ко"},  // an existing mark stays and cuts the run
      {"abc молоко123", "abc мо~ло~ко123"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1251ToUtf8(HyphenateText(W(c.text))), c.out) << c.text;
}

}  // namespace
