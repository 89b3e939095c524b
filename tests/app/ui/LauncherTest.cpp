#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "app/Gridwright.h"
#include "app/ui/Gridwright.h"
#include "app/ui/Logo.h"
#include "app/ui/QtSound.h"
#include "common/WindowPicture.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "crossword_editor/ui/CrosswordMain.h"
#include "crossword_editor/ui/PumpingCrossword.h"
#include "settings/Services.h"
#include "settings/ui/CommandRegistry.h"
#include "template_editor/ui/ShablonMain.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TEST(Launcher, CloseOrderBringsTheOpenAreasForward) {
  struct Case { bool shablons, dictionaries, crosswords; WorkArea target; };
  const Case cases[] = {{false, false, false, WorkArea::None},
                        {true, true, true, WorkArea::Shablons},
                        {false, true, true, WorkArea::Crosswords},
                        {false, true, false, WorkArea::Dictionaries}};
  for (const Case& c : cases) {
    TLauncherState s{c.shablons, c.dictionaries, c.crosswords};
    EXPECT_EQ(LauncherCloseTarget(s), c.target);
  }
}

TEST(Launcher, AboutBoxShowsTheVersion) {
  EXPECT_EQ(Cp1251ToUtf8(VersionText(7, 2, 0, 64)), "Версия 7.2.0.64");
  TfmLogo logo;
  EXPECT_TRUE(logo.lbVersion->text().startsWith(U("Версия ")));
  EXPECT_EQ(logo.windowTitle(), "Talvorine");
  logo.show();
  EXPECT_TRUE(SaveWindowPicture(&logo, "about"));
}

TEST(Launcher, OpensTheTemplateAreaOnceAndClosesOnlyWhenNoAreaIsOpen) {
  LoadKindNames();
  GlobalOption.AutoloadWorkDictionary = false;
  GlobalOption.AutoloadOprDictionary = false;
  {
    TfmGridwright l;
    l.show();
    EXPECT_EQ(l.windowTitle(), "Talvorine");
    EXPECT_EQ(l.btShablons->text(), U("Шаблоны"));
    // Every caption fits its button.
    for (QToolButton* b : {l.btShablons, l.btDictionaries, l.btCrosswords})
      EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
    ASSERT_NE(WorkDictionary, nullptr);  // the global dictionaries live as long as the launcher
    ASSERT_NE(OprDictionary, nullptr);
    EXPECT_TRUE(SaveWindowPicture(&l, "launcher"));

    QTest::mouseClick(l.btShablons, Qt::LeftButton);
    TfmShablonMain* m = l.ShablonMain();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(l.State.ShablonsOpened);
    QTest::mouseClick(l.btShablons, Qt::LeftButton);
    EXPECT_EQ(l.ShablonMain(), m);  // the same area comes forward
    EXPECT_FALSE(l.close());  // a work area is open
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->close());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(l.State.ShablonsOpened);
    EXPECT_EQ(l.ShablonMain(), nullptr);
    QTest::mouseClick(l.btShablons, Qt::LeftButton);
    EXPECT_NE(l.ShablonMain(), nullptr);  // created anew
    l.ShablonMain()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(l.close());
  }
  EXPECT_EQ(WorkDictionary, nullptr);
}

TEST(Launcher, OpensOneCrosswordAreaAndBringsItForward) {
  LoadKindNames();
  GlobalOption.AutoloadWorkDictionary = false;
  GlobalOption.AutoloadOprDictionary = false;
  TfmGridwright l;
  l.show();
  EXPECT_TRUE(l.btCrosswords->isEnabled());
  QTest::mouseClick(l.btCrosswords, Qt::LeftButton);
  TfmCrosswordMain* m = l.CrosswordMain();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->isVisible());
  EXPECT_TRUE(l.State.CrosswordsOpened);
  QTest::mouseClick(l.btCrosswords, Qt::LeftButton);
  EXPECT_EQ(l.CrosswordMain(), m);  // pressed again: the same window
  EXPECT_FALSE(l.close());
  EXPECT_TRUE(m->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(l.State.CrosswordsOpened);
  EXPECT_EQ(l.CrosswordMain(), nullptr);
  EXPECT_TRUE(l.close());
}

TEST(Launcher, RefusesToCloseWhileACrosswordIsBeingFilled) {
  LoadKindNames();
  GlobalOption.AutoloadWorkDictionary = false;
  DefaultMessages()->Clear();
  TfmGridwright l;
  l.show();
  QTest::mouseClick(l.btCrosswords, Qt::LeftButton);
  TfmCrosswordMain* m = l.CrosswordMain();
  ASSERT_NE(m, nullptr);
  m->AskTemplateFile = [](std::string& name) {
    name = TV_TEST_DATA_DIR "/crossword/small.fsh";
    return true;
  };
  m->AskDictionaryFile = [](std::string&) { return false; };
  m->Run(ccNew);
  TfmCrosswordEdit* e = m->ActiveEditor();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(MakePumping(e, TV_TEST_DATA_DIR "/crossword/small.fsh"));
  bool launcherClosed = true, areaClosed = true;
  int pumps = 0;
  SetProcessMessages([&] {
    QApplication::processEvents();
    if (++pumps != 2) return;
    launcherClosed = l.close();
    areaClosed = m->close();
    m->Run(ccAutoFill);  // the stop
  });
  DefaultMessages()->Clear();
  DefaultMessages()->Script(MsgAnswer::Cancel);
  m->Run(ccAutoFill);
  SetProcessMessages(nullptr);
  EXPECT_FALSE(launcherClosed);
  EXPECT_FALSE(areaClosed);
  EXPECT_TRUE(l.isVisible() && m->isVisible() && e->isVisible());
  // Afterwards the work area closes (its crossword unsaved: "No"), and then the launcher.
  DefaultMessages()->Script(MsgAnswer::No);
  EXPECT_TRUE(m->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(l.close());
  DefaultMessages()->Clear();
}

TEST(Launcher, SoundIsSilentWithoutAFileOrADevice) {
  TQtSound sound;
  sound.Play("");
  sound.Play("no-such-sound.wav");
  sound.Play(TV_SOURCE_DIR "/README.md");  // not a sound: the player reports it to nobody
  SUCCEED();
}

}  // namespace
