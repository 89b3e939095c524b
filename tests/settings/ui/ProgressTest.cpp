#include "settings/ui/Progress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "platform/Codepage.h"

namespace {

class ProgressWindow : public ::testing::Test {
 protected:
  void TearDown() override { SetProcessMessages(nullptr); }
};

TEST_F(ProgressWindow, FormAsDesigned) {
  TfmProgress f;
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Выполнено..."));
  EXPECT_EQ(f.objectName(), "fmProgress");
  ASSERT_NE(f.findChild<QLabel*>("lbProgress"), nullptr);
  ASSERT_NE(f.findChild<QProgressBar*>("ProgressBar"), nullptr);
  EXPECT_EQ(f.size(), QSize(238, 54));
  EXPECT_EQ(f.lbProgress->geometry(), QRect(8, 8, 221, 14));
  EXPECT_EQ(f.ProgressBar->geometry(), QRect(4, 32, 229, 16));
  EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(ProgressWindow, StepDoublesTheMaximumAtMostOncePerStep) {
  struct Case {
    int max;
    std::vector<int> steps;
    int position, maximum, bar, barMax;
  };
  const Case cases[] = {
      {100, {25, 25, 25, 25}, 100, 100, 100, 100},
      {100, {25, 25, 25, 25, 25}, 125, 200, 125, 200},
      {1, {25}, 25, 2, 2, 2},  // the bar shows full until a new phase starts
      {10, {3, 3, 3, 3, 3, 3, 3}, 21, 40, 21, 40},
      {0, {1}, 1, 0, 1, 1},
  };
  for (const auto& c : cases) {
    TfmProgress f;
    f.Start(Utf8ToCp1251("Чтение словаря..."), c.max);
    for (int s : c.steps) f.Step(s);
    EXPECT_EQ(f.Position(), c.position) << c.max;
    EXPECT_EQ(f.Maximum(), c.maximum) << c.max;
    EXPECT_EQ(f.ProgressBar->value(), c.bar) << c.max;
    EXPECT_EQ(f.ProgressBar->maximum(), c.barMax) << c.max;
  }
}

TEST_F(ProgressWindow, StartBeginsANewPhase) {
  TfmProgress f;
  f.Start(Utf8ToCp1251("Экспорт в формате CDR. Шаблон..."), 1);
  EXPECT_TRUE(f.isVisible());
  f.Step(25);
  f.Start(Utf8ToCp1251("Запись словаря..."), 300);
  EXPECT_EQ(f.lbProgress->text(), QString::fromUtf8("Запись словаря..."));
  EXPECT_EQ(f.Position(), 0);
  EXPECT_EQ(f.Maximum(), 300);
  EXPECT_EQ(f.ProgressBar->value(), 0);
  EXPECT_EQ(f.ProgressBar->maximum(), 300);
}

TEST_F(ProgressWindow, HugeMaximumDoesNotOverflow) {
  TfmProgress f;
  f.Start("x", 0x60000000);
  f.Step(0x70000000);
  EXPECT_EQ(f.Maximum(), INT32_MAX);
  EXPECT_EQ(f.Position(), 0x70000000);
}

TEST_F(ProgressWindow, TheUserCannotCloseIt) {
  TfmProgress f;
  f.Start("x", 10);
  ASSERT_TRUE(f.isVisible());
  EXPECT_FALSE(f.close());
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
  f.Finish();
  EXPECT_FALSE(f.isVisible());
}

TEST_F(ProgressWindow, StepPumpsOnceAndNotFromInsideItsOwnPump) {
  TfmProgress f;
  f.Start("x", 100);
  int pumps = 0;
  SetProcessMessages([&] {
    ++pumps;
    f.Step(1);  // an event handler reaching the window again
  });
  f.Step(5);
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(f.Position(), 6);
  f.Step(1);
  EXPECT_EQ(pumps, 2);
}

TEST_F(ProgressWindow, OtherWindowsTakeNoInputWhileItIsShown) {
  QWidget main;
  auto* button = new QPushButton("go", &main);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, button->mapTo(&main, button->rect().center()));
  QCoreApplication::processEvents();
  ASSERT_EQ(clicks, 1);

  TProgressService service;
  service.Start("x", 10);
  EXPECT_EQ(QApplication::activeModalWidget(), service.Window());
  // A click as the window system delivers it, while the operation pumps.
  const QPoint at = button->mapTo(&main, button->rect().center());
  SetProcessMessages([&] {
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  });
  service.Step(1);
  EXPECT_EQ(clicks, 1);
  SetProcessMessages(nullptr);
  service.Finish();
  QCoreApplication::processEvents();
  QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ProgressWindow, ServiceCreatesOnStartAndFreesOnFinish) {
  TProgressService service;
  EXPECT_EQ(service.Window(), nullptr);
  service.Step(3);  // nothing started: nothing happens
  service.Start(Utf8ToCp1251("Обработка..."), 4);
  QPointer<TfmProgress> w = service.Window();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->lbProgress->text(), QString::fromUtf8("Обработка..."));
  service.Step(3);
  service.SetPosition(2);
  EXPECT_EQ(w->Position(), 2);
  service.SetLabel(Utf8ToCp1251("Рамка"));
  EXPECT_EQ(w->lbProgress->text(), QString::fromUtf8("Рамка"));
  service.Finish();
  EXPECT_TRUE(w.isNull());
  service.Finish();
  service.Start("again", 1);
  EXPECT_TRUE(service.Window() != nullptr);
}

TEST_F(ProgressWindow, FinishFromInsideThePumpIsSafe) {
  TProgressService service;
  service.Start("x", 10);
  QPointer<TfmProgress> w = service.Window();
  SetProcessMessages([&] { service.Finish(); });
  service.Step(1);
  SetProcessMessages(nullptr);
  ASSERT_FALSE(w.isNull());  // freed once the pump has returned
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(service.Window(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST_F(ProgressWindow, InstalledAsTheProgressService) {
  auto owned = std::make_unique<TProgressService>();
  TProgressService* service = owned.get();
  InstallProgress(std::move(owned));
  GetProgress().Start("x", 5);
  ASSERT_NE(service->Window(), nullptr);
  GetProgress().Step(2);
  EXPECT_EQ(service->Window()->Position(), 2);
  GetProgress().Finish();
  EXPECT_EQ(service->Window(), nullptr);
  InstallProgress(nullptr);
}

}  // namespace
