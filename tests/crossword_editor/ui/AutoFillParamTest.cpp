// "Параметры автозаполнения" driven as a user would: the crossword's parameters shown, edited and read
// back on OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "crossword_editor/ui/AutoFillParam.h"
#include "crosswords/Crossword.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Keys as a Russian layout sends them: QTest types only ASCII.
void Type(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &key);
  }
}

// A failed creation is only recorded here, not fatal, so callers that dereference the result count
// on CreateCrossword having filled the pointer.
std::unique_ptr<TCrossword> Crossword(int kind) {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(kind, false, c));
  return c;
}

TEST(AutoFillParamWindow, ShowsTheParametersAndReadsTheEditedOnesBack) {
  auto c = Crossword(0);
  c->FillMethod = 3;
  // Neither limit matches a list item: 45 seconds is shown as one minute and 10000 seconds as two
  // hours. The box then decides what is read back, so 10000 returns as 7200 although nobody
  // touched that list.
  c->FillTimeLimit = 45;
  c->FillFullTimeLimit = 10000;
  c->FillRepeatCount = 4;
  c->NeedWords = {U("река"), U("мост")};
  c->CheckAllVariants = true;
  TfmAutoFillParam d;
  d.SetParameters(*c);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.windowTitle(), Q("Параметры автозаполнения"));
  EXPECT_EQ(d.cbMethod->count(), 4);
  EXPECT_EQ(d.cbMethod->currentText(), Q("С обязательными словами"));
  EXPECT_TRUE(d.pgMain->isTabVisible(1) && d.pgMain->isTabVisible(2));
  EXPECT_EQ(d.cbTimeLimit->currentText(), Q("1 минута"));
  EXPECT_EQ(d.cbFullTimeLimit->currentText(), Q("2 часа"));
  EXPECT_EQ(d.spRepeatCount->value(), 4);
  EXPECT_TRUE(d.spRepeatCount->isEnabled());
  EXPECT_EQ(d.lbWordCount->text(), "2");
  EXPECT_TRUE(d.cbNeedWords->isChecked());
  d.pgMain->setCurrentWidget(d.tsNeedWords);
  SaveWindowPicture(&d, "autofill_param_words");

  // The user types the required words anew.
  d.mmNeedWords->clear();
  d.mmNeedWords->setFocus();
  const char* lines[] = {" ДОМ ", "дом", "кот ищет", "я"};
  for (const char* line : lines) {
    // Return goes before each line but the first, so the memo ends with exactly four lines and no
    // empty one that would upset the count.
    if (line != lines[0]) QTest::keyClick(d.mmNeedWords, Qt::Key_Return);
    Type(d.mmNeedWords, Q(line));
  }
  EXPECT_EQ(d.lbWordCount->text(), "4");
  d.pgMain->setCurrentWidget(d.tsMain);
  // Index 0 stands for no limit and reads back as 0. Without a limit a repeat count has no use, so
  // the spin box and its label go grey.
  d.cbTimeLimit->setCurrentIndex(0);
  EXPECT_FALSE(d.spRepeatCount->isEnabled());
  EXPECT_FALSE(d.lbRepeatCount->isEnabled());
  SaveWindowPicture(&d, "autofill_param_main");
  QTest::mouseClick(d.btOk, Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  d.GetParameters(*c);
  EXPECT_EQ(c->FillMethod, 3);
  EXPECT_EQ(c->FillTimeLimit, 0);
  EXPECT_EQ(c->FillFullTimeLimit, 7200);
  // The label counted four raw lines, but reading back tidies them: " ДОМ " is trimmed and
  // lowered, the second "дом" is a duplicate, "кот ищет" is cut at the space, and the single
  // letter "я" is dropped.
  EXPECT_EQ(c->NeedWords, (std::vector<std::string>{U("дом"), U("кот")}));
  EXPECT_TRUE(c->CheckAllVariants);

  // Another method hides the pages of the required words.
  d.cbMethod->setCurrentIndex(1);
  EXPECT_FALSE(d.pgMain->isTabVisible(1) || d.pgMain->isTabVisible(2));
  d.GetParameters(*c);
  EXPECT_EQ(c->FillMethod, 1);
}

TEST(AutoFillParamWindow, AProverbCrosswordOffersOnlyTheClassicMethod) {
  auto c = Crossword(12);
  // Method 2 is not offered for this kind, so the selection falls on the only entry.
  c->FillMethod = 2;
  TfmAutoFillParam d;
  d.SetParameters(*c);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  ASSERT_EQ(d.cbMethod->count(), 1);
  EXPECT_EQ(d.cbMethod->currentText(), Q("Классический метод"));
  EXPECT_FALSE(d.pgMain->isTabVisible(1));
  EXPECT_FALSE(d.spRepeatCount->isEnabled());  // no time limit: one attempt
  SaveWindowPicture(&d, "autofill_param_kind12");
  QTest::mouseClick(d.btCancel, Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  // GetParameters reads the controls whatever the dialog's result was. Even after Cancel it writes
  // index 0 over the stored 2, so a caller has to look at result() first.
  d.GetParameters(*c);
  EXPECT_EQ(c->FillMethod, 0);
}

}  // namespace
