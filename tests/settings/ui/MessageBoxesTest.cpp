#include "settings/ui/MessageBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/Codepage.h"
#include "settings/WindowPlacement.h"

namespace {

// Answers the next message box with the button of that caption, keeping its picture.
void ClickLater(const QString& caption, QStringList* buttons, QString* title, const char* picture = nullptr) {
  QTimer::singleShot(0, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      *title = box->windowTitle();
      for (QAbstractButton* b : box->buttons()) *buttons << b->text();
      if (picture) {
        QDir().mkpath("test-output/windows");
        box->grab().save(QString("test-output/windows/") + picture + ".png");
      }
      for (QAbstractButton* b : box->buttons())
        if (b->text() == caption) b->click();
    }
  });
}

TEST(MessageBoxes, CaptionsButtonsAndAnswers) {
  TMessageBoxes boxes;
  struct Case { MsgKind kind; const char* click; MsgAnswer answer; const char* title; int buttons; };
  const Case cases[] = {
      {MsgKind::YesNoCancel, "&Нет", MsgAnswer::No, "Предупреждение", 3},
      {MsgKind::YesNoCancel, "Отмена", MsgAnswer::Cancel, "Предупреждение", 3},
      {MsgKind::YesNo, "&Да", MsgAnswer::Yes, "Подтверждение", 2},
      {MsgKind::OkCancel, "OK", MsgAnswer::Ok, "Предупреждение", 2},
      {MsgKind::Error, "OK", MsgAnswer::Ok, "Ошибка", 1},
      {MsgKind::Information, "OK", MsgAnswer::Ok, "Информация", 1},
  };
  bool first = true;
  for (const Case& c : cases) {
    QStringList buttons;
    QString title;
    ClickLater(QString::fromUtf8(c.click), &buttons, &title, first ? "message-box" : nullptr);
    first = false;
    const std::string text = Utf8ToCp1251("Изменения в шаблоне a.fsh не сохранены!\r\nЗаписать изменения?");
    EXPECT_EQ(boxes.Show(c.kind, text, "", MsgAnswer::Cancel), c.answer) << c.click;
    EXPECT_EQ(title, QString::fromUtf8(c.title));
    EXPECT_EQ(buttons.size(), c.buttons);
  }
}

TEST(MessageBoxes, OpenOverTheWindowThatAskedAfterAProgressWindowCloses) {
  TMessageBoxes boxes;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget owner;
  owner.setWindowTitle("owner");
  auto* label = new QLabel(QString::fromUtf8("Окно, которое спрашивает"), &owner);
  label->move(10, 10);
  owner.setGeometry(screen.left() + 10, screen.top() + 20, 320, 200);
  owner.show();
  owner.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
  // A long operation's window took the focus and is gone when the result is told.
  QDialog progress;
  progress.setGeometry(screen.center().x() - 100, screen.center().y() - 40, 200, 80);
  progress.show();
  progress.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&progress));
  progress.hide();
  QApplication::processEvents();
  QRect box;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
        box = m->frameGeometry();
        // The screen as the user sees it: the asker and the box over it.
        QImage shot(screen.size(), QImage::Format_RGB32);
        shot.fill(QColor(0, 96, 128));
        QPainter p(&shot);
        p.drawPixmap(owner.geometry().topLeft() - screen.topLeft(), owner.grab());
        p.drawPixmap(m->geometry().topLeft() - screen.topLeft(), m->grab());
        p.end();
        QDir().mkpath("test-output/windows");
        shot.save("test-output/windows/message-box-over-its-window.png");
        m->buttons().front()->click();
      }
  });
  boxes.Show(MsgKind::Information, Utf8ToCp1251("Словарь скомпилирован."), "", MsgAnswer::Ok);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_EQ(box, PlaceOver(box.size(), owner.frameGeometry(), screen))
      << box.x() << "," << box.y() << " owner " << owner.frameGeometry().x() << "," << owner.frameGeometry().y();
  EXPECT_TRUE(box.intersects(owner.frameGeometry()));
}

}  // namespace
