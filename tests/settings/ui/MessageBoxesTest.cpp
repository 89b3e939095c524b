#include "settings/ui/MessageBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/Codepage.h"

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

}  // namespace
