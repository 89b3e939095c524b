#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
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
#include "crossword_editor/ui/CrosswordEdit.h"
#include "crossword_editor/ui/CrosswordMain.h"
#include "crossword_editor/ui/PumpingCrossword.h"
#include "settings/Services.h"
#include "settings/ui/CommandRegistry.h"
#include "template_editor/ui/ShablonEdit.h"
#include "template_editor/ui/ShablonMain.h"
#include "templates/ShablonFactory.h"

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

// The screen as the user sees it: every shown window's picture at its place, the first listed on top.
void SaveScreenPicture(const std::vector<QWidget*>& windows, const std::string& name) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QImage img(screen.size(), QImage::Format_RGB32);
  img.fill(QColor(0, 96, 128));
  QPainter p(&img);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    p.drawPixmap((*it)->geometry().topLeft() - screen.topLeft(), (*it)->grab());
    p.setPen(Qt::yellow);
    p.drawRect((*it)->frameGeometry().adjusted(0, 0, -1, -1));
  }
  p.end();
  QDir().mkpath("test-output/windows");
  img.save(QString::fromStdString("test-output/windows/" + name + ".png"));
}

TEST(Launcher, WindowsOpenBesideTheOnesAlreadyOpen) {
  LoadKindNames();
  GlobalOption.AutoloadWorkDictionary = false;
  GlobalOption.AutoloadOprDictionary = false;
  DefaultMessages()->Clear();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  TfmGridwright l;
  l.show();
  QApplication::processEvents();
  QTest::mouseClick(l.btShablons, Qt::LeftButton);
  QTest::mouseClick(l.btCrosswords, Qt::LeftButton);
  QTest::mouseClick(l.btDictionaries, Qt::LeftButton);
  TfmShablonMain* s = l.ShablonMain();
  TfmCrosswordMain* c = l.CrosswordMain();
  TfmDictionaryMain* d = l.DictionaryMain();
  ASSERT_TRUE(s && c && d);
  const std::vector<std::pair<const char*, QWidget*>> areas{{"launcher", &l}, {"templates", s}, {"crosswords", c},
                                                            {"dictionaries", d}};
  for (size_t i = 0; i < areas.size(); ++i) {
    EXPECT_TRUE(screen.contains(areas[i].second->frameGeometry())) << areas[i].first;
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(areas[i].second->frameGeometry().intersects(areas[j].second->frameGeometry()))
          << areas[i].first << " over " << areas[j].first;
  }

  // A new 9 x 9 template: the whole grid at 100 %, below the menus, not over them.
  ASSERT_GE(s->NewTemplate(0, 9, 9, TShablonKindParams{}), 0);
  TfmShablonEdit* te = s->ActiveEditor();
  ASSERT_NE(te, nullptr);
  EXPECT_EQ(te->StatusPanels[1]->text(), "100%");
  EXPECT_FALSE(te->sbHor->isEnabled());
  EXPECT_FALSE(te->sbVer->isEnabled());
  EXPECT_TRUE(screen.contains(te->frameGeometry()));
  for (auto [name, w] : areas) EXPECT_FALSE(te->frameGeometry().intersects(w->frameGeometry())) << name;

  // A new crossword of a 9 x 9 template: titled as a new crossword, its whole grid at 100 %.
  const QString folder = QDir::tempPath() + QString("/tv_places_%1").arg(QCoreApplication::applicationPid());
  QDir().mkpath(folder);
  const std::string templateFile = (folder + "/nine.fsh").toStdString();
  {
    auto t = CreateShablon(9, 9, 0);
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) t->SetLetterCell(x, y, (x + 2 * y) % 5 != 0);
    t->FileName = templateFile;
    ASSERT_TRUE(t->SaveToFile());
  }
  c->AskTemplateFile = [&](std::string& name) {
    name = templateFile;
    return true;
  };
  c->AskDictionaryFile = [](std::string&) { return false; };
  c->Run(ccNew);
  TfmCrosswordEdit* ce = c->ActiveEditor();
  ASSERT_NE(ce, nullptr);
  EXPECT_EQ(ce->windowTitle(), U("Новый кроссворд"));
  EXPECT_EQ(ce->StatusPanels[1]->text(), "100%");
  EXPECT_FALSE(ce->sbHor->isEnabled());
  EXPECT_FALSE(ce->sbVer->isEnabled());
  EXPECT_TRUE(screen.contains(ce->frameGeometry()));
  // Its work area's menu and buttons and the launcher stay uncovered.
  for (QWidget* w : {static_cast<QWidget*>(c), static_cast<QWidget*>(&l)})
    EXPECT_FALSE(ce->frameGeometry().intersects(w->frameGeometry())) << w->windowTitle().toStdString();
  EXPECT_TRUE(SaveWindowPicture(te, "shablon-edit-new-9x9"));
  EXPECT_TRUE(SaveWindowPicture(ce, "crossword-edit-new-9x9"));
  SaveScreenPicture({ce, te, &l, s, c, d}, "window-places");

  DefaultMessages()->Clear();
  DefaultMessages()->Script(MsgAnswer::No);
  DefaultMessages()->Script(MsgAnswer::No);
  EXPECT_TRUE(s->close());
  EXPECT_TRUE(c->close());
  EXPECT_TRUE(d->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(l.close());
  DefaultMessages()->Clear();
  QDir(folder).removeRecursively();
}

TEST(Launcher, SoundIsSilentWithoutAFileOrADevice) {
  TQtSound sound;
  sound.Play("");
  sound.Play("no-such-sound.wav");
  sound.Play(TV_SOURCE_DIR "/README.md");  // not a sound: the player reports it to nobody
  SUCCEED();
}

}  // namespace
