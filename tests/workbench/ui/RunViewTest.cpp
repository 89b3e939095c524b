#include <gtest/gtest.h>

#include <QTest>
#include <QTextCursor>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "platform/SpellChecker.h"
#include "workbench/ui/RunView.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

TEST(RunView, MarksOnlyMisspelledWordsAndKeepsCaretAndUndo) {
  TSpellChecker checker;
  checker.Open();
  TRunView v;
  v.SetSpellChecker(&checker);
  v.resize(320, 120);
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  v.setPlainText(Q("молоко\nхлеб"));
  EXPECT_EQ(v.ModelText(), U("молоко\r\nхлеб"));
  for (int i = 0; i < v.Runs().Count(); ++i) EXPECT_NE(v.Runs().GetRunStyle(i), TRunView::Misspelled) << i;

  QTextCursor c = v.textCursor();
  c.movePosition(QTextCursor::End);
  v.setTextCursor(c);
  QTest::keyClicks(&v, " xyzzyq");
  // "xyzzyq" is not Russian: it is marked, the other words are not.
  int marked = 0;
  for (int i = 0; i < v.Runs().Count(); ++i)
    if (v.Runs().GetRunStyle(i) == TRunView::Misspelled) {
      ++marked;
      EXPECT_EQ(v.Runs().GetRunText(i), "xyzzyq");
    }
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(v.textCursor().position(), v.toPlainText().size());
  EXPECT_TRUE(v.document()->isUndoAvailable());
  v.undo();
  EXPECT_EQ(v.toPlainText(), Q("молоко\nхлеб"));
  EXPECT_EQ(v.StyleAt().size(), static_cast<size_t>(v.toPlainText().size()));
  QTest::keyClicks(&v, " xyzzyq");
  SaveWindowPicture(&v, "runView");

  // The runs give the RTF of what is shown.
  EXPECT_NE(v.Runs().GetRTF().find("\\par "), std::string::npos);
}

TEST(RunView, WithoutAnOpenCheckerNothingIsMarked) {
  TestFolder dir;
  TSpellChecker checker;
  checker.SetDictionaryFolder(dir.File("none"));
  TakeMessages();
  EXPECT_FALSE(TRunView::OpenSpellChecker(checker));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка инициализации модуля проверки орфографии")});
  TRunView v;
  v.SetSpellChecker(&checker);
  v.SetModelText(U("малако\r\nxyzzyq"));
  EXPECT_EQ(v.toPlainText(), Q("малако\nxyzzyq"));
  for (int i = 0; i < v.Runs().Count(); ++i) EXPECT_EQ(v.Runs().GetRunStyle(i), TRunView::Normal);
}

}  // namespace
