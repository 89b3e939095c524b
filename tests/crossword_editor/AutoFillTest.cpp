// The auto-fill command and the rules of its parameters dialog.
#include <gtest/gtest.h>

#include <functional>

#include "crossword_editor/AutoFill.h"
#include "crossword_editor/AutoSave.h"
#include "crossword_editor/CrosswordUndo.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "crosswords/CrosswordFixture.h"
#include "crosswords/CrosswordKinds.h"
#include "CountingKit.h"
#include "PumpingCrossword.h"

namespace {

// Rows 0, 2 and 4 and columns 0, 2 and 4 are open, which gives six slots of five letters; the
// counts 6 and 4 expected below come from this layout.
const std::vector<std::string> kGrid = {".....", ".#.#.", ".....", ".#.#.", "....."};

TEST(AutoFillParameters, RequiredWordsAreTrimmedCutAtABlankLowerCasedAndUnique) {
  TWorkDictionary d;
  // " ДОМ " becomes "дом" once trimmed and lower-cased, so the second entry is a duplicate; "кот
  // ищет" keeps only what stands before the blank, and the single letter "я" gives no word at all.
  EXPECT_EQ(ParseNeedWords({U(" ДОМ "), U("дом"), U("кот ищет"), U("я")}, &d),
            (std::vector<std::string>{U("дом"), U("кот")}));
  std::vector<std::string> many;
  for (int i = 0; i < 130; ++i) many.push_back('w' + std::to_string(i));
  // The two blank entries must yield nothing, and "w5" goes in front so that its later copy from
  // the loop is the one dropped: the result runs w5, w0, w1 and on.
  many.insert(many.begin(), {"", "\t", "w5"});
  const auto words = ParseNeedWords(many, nullptr);
  // 130 different words remain after blanks and the duplicate are gone, so the list is cut at 100
  // rather than merely running out.
  ASSERT_EQ(words.size(), 100u);
  EXPECT_EQ(words[0], "w5");
  EXPECT_EQ(words[1], "w0");
}

TEST(AutoFillParameters, TimeLimitsShowTheirBucketAndSaveItsSeconds) {
  struct Case { int32_t seconds; bool total; int item; int32_t saved; };
  // The pairs 20/21, 150/151 and 1500/1501 sit on both sides of a bucket's edge: 20 seconds still
  // shows the 15-second item, 21 already the 30-second one. Values past the last edge, and
  // negative ones, land on the last item, which is 8 for the shorter list and 10 when total is
  // set.
  for (const Case& k : {Case{0, false, 0, 0}, Case{1, false, 1, 15}, Case{20, false, 1, 15}, Case{21, false, 2, 30},
                        Case{45, false, 3, 60}, Case{150, false, 4, 120}, Case{151, false, 5, 300},
                        Case{1500, false, 7, 1200}, Case{1501, false, 8, 1800}, Case{-3, false, 8, 1800},
                        Case{2700, true, 8, 1800}, Case{2701, true, 9, 3600}, Case{10000, true, 10, 7200},
                        Case{-1, true, 10, 7200}}) {
    // The stored value goes to an item and back, so a limit that matches no item changes when
    // saved: 45 seconds selects item 3 and returns as 60.
    const int item = TimeLimitItem(k.seconds, k.total);
    EXPECT_EQ(item, k.item) << k.seconds;
    EXPECT_EQ(TimeLimitSeconds(item, k.total), k.saved) << k.seconds;
  }
  EXPECT_STREQ(TimeLimitItems(false)[TimeLimitItem(45, false)], "1 минута");
  EXPECT_STREQ(TimeLimitItems(true)[TimeLimitItem(10000, true)], "2 часа");
}

TEST(AutoFillParameters, TheMethodsOfferedFollowTheKind) {
  struct Case { int kind; std::vector<std::string> items; };
  const std::string c = "Классический метод", r = "Случайный перебор", f = "Ускоренный перебор",
                    n = "С обязательными словами";
  // Each expected list is a leading part of the longest one, so an item's position means the same
  // method for every kind and can be stored as the method's number.
  for (const Case& k : {Case{0, {c, r, f, n}}, Case{3, {c, r, f}}, Case{4, {c, r, f}}, Case{5, {c}}, Case{12, {c}},
                        Case{14, {c, r}}, Case{17, {c, r, f, n}}}) {
    std::vector<std::string> got;
    for (const char* s : FillMethodItems(k.kind)) got.push_back(s);
    EXPECT_EQ(got, k.items) << k.kind;
  }
  // Kind 12: a stored method 2 shows as the first item and is saved back as 0.
  const int item = FillMethodItemFor(2, static_cast<int>(FillMethodItems(12).size()));
  EXPECT_EQ(item, 0);
  EXPECT_EQ(FillMethodFromItem(item), 0);
  // With nothing selected in the list the method falls back to 2.
  EXPECT_EQ(FillMethodFromItem(-1), 2);
  EXPECT_EQ(FillMethodFromItem(3), 3);
}

TEST(AutoFillMessages, EachCodeHasItsMessage) {
  auto c = ClassicWithWords(kGrid, {});
  c->NeedWords = {U("дом"), U("кот")};
  struct Case { int method; int32_t code; const char* text; };
  // Codes from 0 up name a slot: 1 exists among the six and shows its mask of five blanks, 99 does
  // not and falls to the unknown error. A required-word code carries an index into NeedWords, so
  // base + 1 is "кот" and base + 2 is past the end.
  for (const Case& k : {Case{2, kFillStopped, ""},
                        Case{2, kFillTimeLimit, "Заполнить кроссворд за отведенное время не удалось"},
                        Case{2, kFillKindFailed, "Заполнить кроссворд не удалось!"},
                        Case{2, kFillAllTried, "Были проверены все варианты, но заполнить кроссворд не удалось!"},
                        Case{2, -7, "Неопознанная ошибка при автозаполнении!"},
                        Case{2, 1, "Не могу подобрать слово (маска      )"},
                        Case{2, 99, "Неопознанная ошибка при автозаполнении!"},
                        Case{3, kFillNeedWordBase + 1,
                             "Необходимое слово <кот> поместить в кроссворд нельзя!\r\nИсправьте список необходимых слов"},
                        Case{3, kFillNeedWordBase + 2, "Неопознанная ошибка при автозаполнении!"},
                        Case{2, kFillNeedWordBase + 1, "Неопознанная ошибка при автозаполнении!"}}) {
    // The method is set before the text is asked for, because a required-word code is understood
    // with method 3 and is unknown with method 2.
    c->FillMethod = static_cast<uint8_t>(k.method);
    EXPECT_EQ(AutoFillFailureText(k.code, *c), U(k.text)) << k.code;
  }
}

// ---- the command ----

struct THost : TAutoFillHost {
  // The host only records its calls, in order, so a test can check both that a call came and that
  // none did.
  std::vector<bool> running;
  std::vector<std::pair<int, bool>> sounds;
  std::vector<int> refreshed, selected;
  void RunningChanged(bool r) override { running.push_back(r); }
  void Refresh(int tag) override { refreshed.push_back(tag); }
  // Tag and word share one number, which stays unambiguous while word indexes are below 1000.
  void SelectWord(int tag, int word) override { selected.push_back(tag * 1000 + word); }
  void PlayFillSound(int tag, bool luck) override { sounds.push_back({tag, luck}); }
};

struct AutoFillCommand : ::testing::Test {
  ServicesGuard services;
  TCrosswordWorkArea area;
  THost host;
  // Messages left from before are drained here, so TakeMessages in a test returns just what that
  // test caused.
  AutoFillCommand() { TakeMessages(); }
  // Fills the grid and dictionary while c still owns the crossword, then hands it to the editor.
  // The window opened last becomes the active one.
  TCrosswordEditState* Open(std::unique_ptr<TCrossword> c) {
    const int tag = area.AddEditor();
    TCrosswordEditState* e = area.EditorByTag(tag);
    SetGrid(*c, kGrid);
    AddWords(*c->Dictionary, Words243());
    e->Crossword = std::move(c);
    area.ActiveTag = tag;
    return e;
  }
  // The context is built anew on each call, so asking from inside a running fill shows the state
  // of that moment.
  bool Enabled(int cmd) { return CrosswordCommandState(cmd, area.CommandContext(false)).enabled; }
};

TEST_F(AutoFillCommand, AFilledGridIsReportedAndUndoneInOneStep) {
  TCrosswordEditState* e = Open(std::make_unique<TClassicCrossword>());
  // Both are switched on first, so that finding them on afterwards proves they were restored.
  e->SetVariantsCounting(true);
  SetAutoSave(*e, true);
  AutoFillClick(area, host);
  EXPECT_EQ(e->Crossword->GetFilledCount(), 6);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Кроссворд заполнен полностью!")});
  EXPECT_EQ(host.sounds, (std::vector<std::pair<int, bool>>{{e->Tag, true}}));
  EXPECT_EQ(host.running, (std::vector<bool>{true, false}));
  EXPECT_TRUE(e->Counting && e->AutoSave);  // back as they were
  EXPECT_FALSE(area.AutoFillRunning);
  // Six placed words make a single undo record, and one undo empties the grid.
  ASSERT_EQ(e->Otkat.Count(), 1);
  ASSERT_TRUE(ApplyUndo(*e));
  EXPECT_EQ(e->Crossword->GetFilledCount(), 0);
}

TEST_F(AutoFillCommand, AZoneFilledWithOtherSlotsEmptyIsAFragment) {
  TCrosswordEditState* e = Open(std::make_unique<TClassicCrossword>());
  e->ZoneSelected = true;
  // The zone is dragged from right to left; its corners need not come in order.
  e->ZoneStart = {4, 0};
  e->ZoneEnd = {0, 0};
  AutoFillClick(area, host);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Фрагмент заполнен полностью!")});
  EXPECT_EQ(e->Crossword->GetFilledCount(), 4);  // the row and the three columns starting in it
}

// The corner letter opens both row 0 and column 0, and each then needs an unused word starting
// with "в", of which none is left. Only the start of the message is compared, since the mask
// depends on the slot that fails.
TEST_F(AutoFillCommand, ASlotNoWordFitsIsSelectedAndItsMaskShown) {
  TCrosswordEditState* e = Open(std::make_unique<TClassicCrossword>());
  // Every word starting with "в" is used: the columns under a row starting with "в" get nothing.
  for (const std::string& w : Words243())
    if (w[0] == U("в")[0] || w[4] == U("в")[0]) e->Crossword->Dictionary->SetWordUseFlag(w, 2);
  e->Crossword->FillMethod = 0;
  e->Crossword->SetLetter(0, 0, U("в"));
  AutoFillClick(area, host);
  const auto shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind(U("Не могу подобрать слово (маска "), 0), 0u) << Cp1251ToUtf8(shown[0]);
  ASSERT_EQ(host.selected.size(), 1u);
  EXPECT_TRUE(host.sounds.empty());
}

TEST_F(AutoFillCommand, TheSecondPressStopsTheFillSilentlyAndOffersTheBestVariant) {
  TCrosswordEditState* e = Open(std::make_unique<TPumpingCrossword>());
  e->SetVariantsCounting(true);
  int pumps = 0;
  bool commandsDuringFill = false, countingDuringFill = false, closeDuringFill = false;
  // This handler runs inside the fill, so the click at the third pump is a nested call while the
  // first AutoFillClick has not returned. The flags are gathered with |=, so one wrong moment in
  // any pump is enough to fail the test.
  SetProcessMessages([&] {
    ++pumps;
    commandsDuringFill |= Enabled(ccNew) || Enabled(ccCloseCrossword) || Enabled(ccExit) || Enabled(ccOtkat);
    countingDuringFill |= e->Counting || e->AutoSave;
    closeDuringFill |= !area.AutoFillRunning;
    if (pumps == 3) AutoFillClick(area, host);  // the same command again
  });
  // Answers the question about the best variant, the one message a stopped fill shows.
  DefaultMessages()->Script(MsgAnswer::Cancel);
  AutoFillClick(area, host);
  EXPECT_EQ(pumps, 3);  // the fill returned at its next test
  EXPECT_FALSE(commandsDuringFill);
  EXPECT_FALSE(countingDuringFill);
  EXPECT_FALSE(closeDuringFill);  // the state that refuses every close held until the fill returned
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Показать лучший вариант?")});
  EXPECT_EQ(host.running, (std::vector<bool>{true, false}));
  EXPECT_TRUE(e->Counting);
  EXPECT_TRUE(Enabled(ccNew));
}

TEST_F(AutoFillCommand, APressWhileAnotherWindowIsActiveStopsTheFillingOne) {
  TCrosswordEditState* filling = Open(std::make_unique<TPumpingCrossword>());
  TCrosswordEditState* other = Open(std::make_unique<TClassicCrossword>());
  // Opening the second window made it active, so the first must be activated again before the fill
  // starts.
  area.ActiveTag = filling->Tag;
  int pumps = 0;
  std::vector<int> refreshedDuring;
  SetProcessMessages([&] {
    if (++pumps == 2) {
      area.ActiveTag = other->Tag;  // the user clicks into another crossword window
      // 7 is a marker: the press must leave the active window's field as it was, because the stop
      // belongs to the window that is filling.
      other->Crossword->ContinueFill = 7;
      AutoFillClick(area, host);
      EXPECT_EQ(other->Crossword->ContinueFill, 7);
      // The press only asks for the stop; the running state and its tag hold until the outer call
      // returns, and then the tag becomes -1.
      EXPECT_TRUE(area.AutoFillRunning);
      EXPECT_EQ(area.AutoFillTag, filling->Tag);
    }
  });
  DefaultMessages()->Script(MsgAnswer::Ok);
  AutoFillClick(area, host);
  EXPECT_EQ(pumps, 2);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Показать лучший вариант?")});
  EXPECT_EQ(host.refreshed.back(), filling->Tag);
  EXPECT_EQ(area.AutoFillTag, -1);
  EXPECT_EQ(other->Crossword->GetFilledCount(), 0);
}

// No message handler presses the command here, so the fill ends by its time limit. The failure
// text comes first and the question second, unlike a stop by the user, which gives neither text
// nor sound.
TEST_F(AutoFillCommand, ATimeOutPlaysTheNotLuckSoundReportsAndOffersTheBestVariant) {
  TCrosswordEditState* e = Open(std::make_unique<TPumpingCrossword>());
  DefaultMessages()->Script(MsgAnswer::Ok);
  AutoFillClick(area, host);
  EXPECT_EQ(host.sounds, (std::vector<std::pair<int, bool>>{{e->Tag, false}}));
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("Заполнить кроссворд за отведенное время не удалось"),
                                                      U("Показать лучший вариант?")}));
}

}  // namespace
