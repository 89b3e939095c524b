#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "export/ui/FileNameFormDialog.h"

namespace {

TEST(FileNameFormDialog, ExampleRuleAndRefusal) {
  TfmFileNameForm dlg;
  dlg.show();
  EXPECT_EQ(dlg.lbInfo->text(), "1");
  QTest::keyClicks(dlg.edPrefics, "cw-");
  dlg.cbOriginalName->click();
  dlg.spBeginNumber->setValue(5);
  EXPECT_EQ(dlg.lbInfo->text(), QString::fromUtf8("cw-имя файла_5"));
  const TFileNameForm r = dlg.GetRule();
  EXPECT_EQ(r.Prefix, "cw-");
  EXPECT_EQ(r.FirstNumber, 5);
  EXPECT_TRUE(r.OriginalName);
  SaveWindowPicture(&dlg, "fmFileNameForm");
  // Only a prefix: refused, the dialog stays open.
  dlg.cbOriginalName->click();
  dlg.cbNumber->click();
  EXPECT_FALSE(dlg.spBeginNumber->isEnabled());
  TakeMessages();
  QTest::mouseClick(dlg.btOk, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Неверные параметры для формирования имени файла.")});
  EXPECT_EQ(dlg.result(), 0);
  EXPECT_TRUE(dlg.isVisible());
  dlg.cbNumber->click();
  QTest::mouseClick(dlg.btOk, Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

}  // namespace
