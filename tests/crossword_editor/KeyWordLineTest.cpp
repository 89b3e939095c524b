/*
 * Runs the text rules behind the key word and proverb windows, and one hard puzzle, on small
 * crosswords built in memory. Typed text is filtered against an alphabet and its length becomes a
 * counter or a warning; after that the tests let the crossword itself pick the dialog and take the
 * accepted text. Messages gather in a shared recorder that TakeMessages reads and empties, so the
 * key word test drains it before the steps whose messages it compares.
 */
#include "crossword_editor/KeyWordLine.h"

#include <gtest/gtest.h>

#include "crossword_editor/TrioPuzzle.h"
#include "crosswords/CrosswordFixture.h"
#include "crosswords/CrosswordKinds.h"
#include "templates/KnightFill.h"
#include "templates/KnightShablon.h"

namespace {

// Filtering is case-sensitive: "аБ в" loses both Б and the space and keeps "ав". Empty text counts
// as nothing dropped.
TEST(ProverbLine, ForeignCharactersAreDroppedAndLengthsWarned) {
  const std::string allowed = U("абвгд");
  struct Case {
    const char* typed;
    const char* kept;
    bool dropped;
  } cases[] = {{"абв", "абв", false}, {"аБ в", "ав", true}, {"xyz", "", true}, {"", "", false}};
  for (const Case& c : cases) {
    std::string t = U(c.typed);
    EXPECT_EQ(DropDisallowed(t, allowed), c.dropped) << c.typed;
    EXPECT_EQ(t, U(c.kept));
  }
  EXPECT_EQ(DisallowedMessage(allowed), U("Используйте только допустимые символы!\r\nабвгд"));
  EXPECT_EQ(ProverbCounter(20, 18), "20/18");
  EXPECT_EQ(ProverbLengthWarning(20, 18, true),
            U("Символов в пословице больше необходимого! Лишние в кроссворд не попадут.\r\nВернуться к вводу?"));
  EXPECT_EQ(ProverbLengthWarning(5, 18, true), U("Символов в пословице меньше чем необходимо.\r\nВернуться к вводу?"));
  EXPECT_EQ(ProverbLengthWarning(18, 18, true), "");
  EXPECT_EQ(ProverbLengthWarning(20, 18, false), "");
}

TEST(KeyWord, OddWordForTwoLetterCellsIsRefusedBeforeAnyChange) {
  auto c = MakeClassic({"......", "......"});
  // Row 0 is only а and row 1 holds б to ж once each, so the grid has exactly one б.
  const std::string rows[] = {U("аааааа"), U("бвгдеж")};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) c->SetCellText(x, y, rows[y].substr(static_cast<size_t>(x), 1));
  TakeMessages();
  c->Shablon->BeginNumber = 1;
  c->Dictionary->DictType = 1;
  // With type 1 three letters are odd, so code 1 comes back before the start number 5 replaces the
  // 1.
  EXPECT_EQ(SetKeyWordFromDialog(*c, U("абв"), true, true, 5), 1);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Слово должно иметь четное число букв!")});
  EXPECT_EQ(c->Shablon->BeginNumber, 1);
  EXPECT_EQ(c->GetKeyWord(), "");

  c->Dictionary->DictType = 0;
  EXPECT_EQ(SetKeyWordFromDialog(*c, U("баж"), true, true, 5), 0);
  EXPECT_EQ(c->GetKeyWord(), U("баж"));
  EXPECT_EQ(KeyWordBeginNumber(*c), 5);
  EXPECT_TRUE(TakeMessages().empty());
  // Two б are needed and the grid has one, hence code 2.
  EXPECT_EQ(SetKeyWordFromDialog(*c, U("ббв"), false, false, 5), 2);
  const auto m = TakeMessages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), U("Не удалось установить ключевое слово!\r\nНе хватает соответствующих букв!"));
  ClearKeyWord(*c);
  EXPECT_EQ(c->GetKeyWord(), "");
  EXPECT_EQ(KeyWordDialogFor(*c), TKeyWordDialog::KeyWord);
}

TEST(KeyWord, ProverbDialogsOfChildrensAndKnightCrosswords) {
  std::unique_ptr<TCrossword> k;
  ASSERT_TRUE(CreateCrossword(12, false, k));
  EXPECT_EQ(KeyWordDialogFor(*k), TKeyWordDialog::Proverb);
  const TProverbSetup p = ProverbSetupFor(*k);
  EXPECT_TRUE(p.CheckLength);
  EXPECT_EQ(p.Allowed, k->Dictionary->Alphabet);
  EXPECT_EQ(p.LetterCount, k->Shablon->GetKeyWordLength());

  std::unique_ptr<TCrossword> n;
  ASSERT_TRUE(CreateCrossword(15, false, n));
  n->SetWidth(3);
  n->SetHeight(3);
  EXPECT_EQ(KeyWordDialogFor(*n), TKeyWordDialog::KeyWord);  // a knight puzzle not in proverb format
  auto& s = static_cast<TKnightShablon&>(*n->Shablon);
  s.SetPuzzleFormat(true);
  ASSERT_EQ(KeyWordDialogFor(*n), TKeyWordDialog::KnightProverb);
  static_cast<TKnightCrossword&>(*n).TourText = "abc";
  const TProverbSetup q = ProverbSetupFor(*n);
  EXPECT_FALSE(q.CheckLength);  // no length warning for a knight proverb
  EXPECT_EQ(q.Text, "abc");
  EXPECT_EQ(q.LetterCount, s.TourFill->FreeCellCount());
  ApplyProverb(*n, "xyz");
  EXPECT_EQ(static_cast<TKnightCrossword&>(*n).TourText, "xyz");
}

TEST(TrioPuzzle, RealCrosswordGetsItsNearWords) {
  // кит and ком share two letters in place with кот, дом and сок only one, so the first two are
  // the near words.
  SeedRandom(3);
  auto c = ClassicWithWords({"..."}, {U("кот"), U("кит"), U("ком"), U("дом"), U("сок")});
  ASSERT_EQ(c->Words.Count(), 1);
  ASSERT_EQ(c->SetWord(0, U("кот"), true, true, false), kPlaceOk);
  MakeTrioPuzzle(*MakeCrosswordTrioSource(*c), TTrioOptions{3, true, false});
  EXPECT_EQ(c->Words.GetOpr(0), U("Кит. Ком. Кот."));
}

}  // namespace
