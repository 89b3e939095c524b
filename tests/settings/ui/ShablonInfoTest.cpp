#include "settings/ui/ShablonInfo.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/Codepage.h"

namespace {

TEST(ShablonInfo, FormAsDesigned) {
  TfmShablonInfo f;
  EXPECT_EQ(f.objectName(), "fmShablonInfo");
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Информация о шаблоне"));
  EXPECT_EQ(f.size(), QSize(291, 206));
  ASSERT_EQ(f.findChild<QPlainTextEdit*>("mmInfo"), f.mmInfo);
  ASSERT_EQ(f.findChild<QPushButton*>("btOk"), f.btOk);
  EXPECT_EQ(f.btOk->text(), "Ok");
  EXPECT_EQ(f.mmInfo->geometry(), QRect(8, 8, 273, 157));
  EXPECT_EQ(f.btOk->geometry(), QRect(104, 176, 89, 25));
  EXPECT_TRUE(f.mmInfo->isReadOnly());
  EXPECT_TRUE(f.btOk->isDefault());
}

TEST(ShablonInfo, LinesAndCaption) {
  TfmShablonInfo f;
  f.SetCaption(Utf8ToCp1251("Информация о кроссворде"));
  f.AddLine(Utf8ToCp1251("Слов: 12"));
  f.AddLine(Utf8ToCp1251("Необходимые графические файлы:"));
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Информация о кроссворде"));
  EXPECT_EQ(f.mmInfo->toPlainText(), QString::fromUtf8("Слов: 12\nНеобходимые графические файлы:"));
}

TEST(ShablonInfo, OkEnterAndEscapeAllCloseWithOk) {
  const int keys[] = {0, Qt::Key_Return, Qt::Key_Escape};
  for (int key : keys) {
    TfmShablonInfo f;
    QTimer::singleShot(0, &f, [&] {
      if (key == 0)
        QTest::mouseClick(f.btOk, Qt::LeftButton);
      else
        QTest::keyClick(&f, static_cast<Qt::Key>(key));
    });
    EXPECT_EQ(f.exec(), QDialog::Accepted) << key;
  }
}

}  // namespace
