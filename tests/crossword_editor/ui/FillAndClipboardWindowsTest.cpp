// The auto-fill command, the clipboard, undo and counting driven through the crossword work area's
// windows: a fill that pumps messages keeps every window open and every other command off until it
// returns, and the stop reaches the filling window whichever window is active.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QComboBox>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "CrosswordWindowTest.h"
#include "PumpingCrossword.h"
#include "common/WindowPicture.h"
#include "crossword_editor/ui/AutoFillParam.h"
#include "settings/ui/CommandRegistry.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

class FillWindows : public CrosswordWindowTest {
 protected:
  bool Enabled(TfmCrosswordMain& m, int cmd) { return m.Commands().Action(cmd)->isEnabled(); }
  void MakePumping(TfmCrosswordEdit* e) { ASSERT_TRUE(::MakePumping(e, dir.File("small.fsh"))); }
  // Pumps with the test's action at the n-th pump.
  void PumpWith(int n, std::function<void()> action) {
    pumps = 0;
    SetProcessMessages([this, n, action] {
      QApplication::processEvents();
      if (++pumps == n) action();
    });
  }
  int pumps = 0;
};

TEST_F(FillWindows, TheSecondPressStopsTheFillAndNothingClosesBeforeItReturns) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  MakePumping(e);
  e->State().SetVariantsCounting(true);
  DefaultMessages()->Clear();
  QString caption, hint;
  bool othersOff = true;
  PumpWith(3, [&] {
    caption = m.Commands().Action(ccAutoFill)->text();
    hint = m.btAutoFill->toolTip();
    othersOff = !Enabled(m, ccNew) && !Enabled(m, ccCloseCrossword) && !Enabled(m, ccOtkat) && !Enabled(m, ccExit);
    EXPECT_FALSE(e->State().Counting);
    e->close();
    m.close();
    EXPECT_TRUE(e->isVisible());  // the filling window stays
    EXPECT_TRUE(m.isVisible());   // and so does the work area
    m.Run(ccAutoFill);            // the same command again: the stop
    EXPECT_TRUE(m.Area().AutoFillRunning);  // the fill has not returned yet
  });
  DefaultMessages()->Script(MsgAnswer::Cancel);
  m.Run(ccAutoFill);
  EXPECT_EQ(pumps, 3);
  EXPECT_EQ(caption, Q("О&становить автозаполнение"));
  EXPECT_EQ(hint, Q("Остановить автозаполнение"));
  EXPECT_TRUE(othersOff);
  EXPECT_EQ(DefaultMessages()->Texts(), std::vector<std::string>{U("Показать лучший вариант?")});
  EXPECT_EQ(m.Commands().Action(ccAutoFill)->text(), Q("А&втозаполнение"));
  EXPECT_TRUE(Enabled(m, ccCloseCrossword));
  EXPECT_TRUE(e->State().Counting);  // back as it was
  EXPECT_EQ(m.EditorCount(), 1);
  e->State().SetVariantsCounting(false);
}

TEST_F(FillWindows, APressFromAnotherWindowStopsTheFillingOne) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* second = NewSmall(m);
  TfmCrosswordEdit* filling = NewSmall(m);
  ASSERT_TRUE(second && filling && second != filling);
  MakePumping(filling);
  m.EditorActivated(filling);
  DefaultMessages()->Clear();
  bool fillingRedrawn = false, secondRedrawn = true;
  pumps = 0;
  SetProcessMessages([&] {
    QApplication::processEvents();
    ++pumps;
    if (pumps == 2) {
      m.EditorActivated(second);  // the user clicks into the other crossword
      second->close();
      EXPECT_TRUE(second->isVisible());  // no window closes during a fill
      filling->State().Modified = second->State().Modified = false;
      m.Timer()->setInterval(1);
      m.Timer()->start();
      // The redraw timer ticks (a loaded machine may take longer than a few milliseconds).
      (void)QTest::qWaitFor([&] { return filling->State().Modified; }, 2000);  // checked below
      fillingRedrawn = filling->State().Modified;
      secondRedrawn = second->State().Modified;
      m.Run(ccAutoFill);
    }
  });
  DefaultMessages()->Script(MsgAnswer::Ok);
  m.Run(ccAutoFill);
  EXPECT_EQ(pumps, 2);
  EXPECT_TRUE(fillingRedrawn);  // the redraw timer shows the filling window, not the active one
  EXPECT_FALSE(secondRedrawn);
  EXPECT_EQ(DefaultMessages()->Texts(), std::vector<std::string>{U("Показать лучший вариант?")});
  EXPECT_EQ(second->Crossword()->GetFilledCount(), 0);
  EXPECT_EQ(m.EditorCount(), 2);
}

TEST_F(FillWindows, ParametersDialogWritesTheCrosswordsFillParameters) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  m.ExecDialog = [](QDialog& d) {
    auto* p = dynamic_cast<TfmAutoFillParam*>(&d);
    if (!p) return int(QDialog::Rejected);
    p->cbMethod->setCurrentIndex(0);
    p->cbTimeLimit->setCurrentIndex(3);
    p->spRepeatCount->setValue(7);
    SaveWindowPicture(p, "crossword-autofill-parameters");
    return int(QDialog::Accepted);
  };
  m.Run(ccAutoFillParameters);
  const TCrossword& c = *e->Crossword();
  EXPECT_EQ(c.FillMethod, 0);
  EXPECT_EQ(c.FillTimeLimit, 60);
  EXPECT_EQ(c.FillRepeatCount, 7);
}

TEST_F(FillWindows, CopyCutPasteAndUndoThroughTheMenu) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* a = NewSmall(m);
  ASSERT_NE(a, nullptr);
  m.Run(ccAutoFill);
  DefaultMessages()->Clear();
  TCrossword& c = *a->Crossword();
  ASSERT_EQ(c.GetFilledCount(), 4);
  const std::string words = c.GetZoneText(0, 0, 2, 2);
  // The top row's cells: the across word and both columns start there.
  a->State().ZoneSelected = true;
  a->State().ZoneStart = {0, 0};
  a->State().ZoneEnd = {2, 0};
  m.UpdateCommands();
  ASSERT_TRUE(Enabled(m, ccCopy));
  m.Run(ccCopy);
  EXPECT_TRUE(Enabled(m, ccPaste));
  m.Run(ccCut);
  EXPECT_EQ(c.GetFilledCount(), 1);  // the bottom row stays
  m.Run(ccOtkat);
  EXPECT_EQ(c.GetZoneText(0, 0, 2, 2), words);

  TfmCrosswordEdit* b = NewSmall(m);
  ASSERT_NE(b, nullptr);
  m.EditorActivated(b);
  m.Run(ccPaste);
  EXPECT_EQ(b->Crossword()->GetFilledCount(), 3);
  EXPECT_TRUE(b->State().Otkat.CanUndo());
  m.Run(ccOtkat);
  EXPECT_EQ(b->Crossword()->GetFilledCount(), 0);
  EXPECT_TRUE(DefaultMessages()->Texts().empty());
}

TEST_F(FillWindows, CountingShowsTheCandidatesInTheListAndOnTheGrid) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  {
    auto lock = e->LockCrossword();
    e->Crossword()->SetWord(0, e->Crossword()->Dictionary->GetWord(0), false, false, false);
  }
  m.Run(ccVariantsCount);
  ASSERT_TRUE(e->State().Counting);
  EXPECT_TRUE(e->Timer->isActive());
  EXPECT_TRUE(m.Commands().Action(ccVariantsCount)->isChecked());
  int state = 0, count = 0;
  for (int k = 0; k < 100 && !(e->VariantOf(3, state, count) && state == 3); ++k) QTest::qWait(20);
  QTest::qWait(600);  // a tick takes the counts over
  EXPECT_EQ(state, 3);
  EXPECT_TRUE(SaveWindowPicture(e, "crossword-edit-counting"));
  m.Run(ccVariantsCount);
  EXPECT_FALSE(e->State().Counting);
  EXPECT_FALSE(e->Timer->isActive());
}

TEST_F(FillWindows, AWindowCountsFromTheStartWhenTheSettingsSaySo) {
  WriteBytes(dir.path() / "cross.ini", "[CROSSWORD_EDIT]\r\nIS_VARIANTS_COUNT=1\r\n");
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->State().Counting);
  EXPECT_TRUE(e->Timer->isActive());
  EXPECT_EQ(e->State().Counter.Variants->ItemCount(), e->Crossword()->Words.Count());
  EXPECT_TRUE(m.Commands().Action(ccVariantsCount)->isChecked());
}

}  // namespace
