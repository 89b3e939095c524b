// The automatic definitions and "Трио" dialogs, the key word and proverb dialogs, and their commands
// in the work area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "CrosswordWindowTest.h"
#include "common/WindowPicture.h"
#include "crossword_editor/ui/CrosswordAutoSetOpr.h"
#include "crossword_editor/ui/CrosswordKeyWordSet.h"
#include "crossword_editor/ui/CrosswordSetKinderLine.h"
#include "crossword_editor/ui/CrosswordTrioParameters.h"
#include "crosswords/Crossword.h"
#include "platform/IniFile.h"
#include "settings/ui/CommandRegistry.h"
#include "templates/Shablon.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

class DefinitionDialogs : public CrosswordWindowTest {
 protected:
  // A new crossword of the small template, filled.
  TCrossword* Filled(TfmCrosswordMain& m) {
    TfmCrosswordEdit* e = NewSmall(m);
    EXPECT_NE(e, nullptr);
    if (!e) return nullptr;
    TCrossword& c = *e->Crossword();
    int32_t code = 0;
    TFillResult best;
    // Twenty seconds at most, for the whole grid from corner to corner. The code is printed if the
    // fill fails, as it is the only hint at the reason.
    c.FillTimeLimit = 20;
    EXPECT_TRUE(c.AutoFill(0, 0, c.Width() - 1, c.Height() - 1, false, code, best)) << code;
    // The crossword belongs to the editor inside the main window, so the pointer is good only
    // while that window keeps it.
    return &c;
  }
};

TEST_F(DefinitionDialogs, AutoSetOprLimitsFontFieldAndDefaults) {
  TfmCrosswordAutoSetOpr d;
  d.show();
  // Leaving a field is part of what is tested, and focus moves properly only in an active window.
  QApplication::setActiveWindow(&d);
  EXPECT_EQ(d.windowTitle(), Q("Автоподбор определений"));
  // A doubled ampersand in a Qt caption is shown as a single one; a lone one would make "I" a
  // shortcut.
  EXPECT_EQ(d.cbImagePrefer->text(), Q("Предпочитать картинки (тег &&I)"));
  EXPECT_EQ(d.edMinFontSize->text(), "6.0");
  EXPECT_FALSE(d.spMaxLength->isEnabled());
  d.cbMaxLength->setChecked(true);
  EXPECT_TRUE(d.spMaxLength->isEnabled());
  // A crossword without clue cells: font and picture options off.
  TCrossword* none = nullptr;
  d.SetCrossword(none);
  EXPECT_FALSE(d.cbMinFontSize->isEnabled());
  EXPECT_FALSE(d.cbImagePrefer->isEnabled());
  EXPECT_FALSE(d.edMinFontSize->isEnabled());
  EXPECT_TRUE(d.cbAddDictionary->isEnabled());
  // A disabled box can still be ticked from code; the limits must ignore such a tick, as the
  // crossword has no clue cells to apply it to.
  d.cbMinFontSize->setChecked(true);
  EXPECT_FALSE(LimitsFromControls(d.Controls()).CheckMinFontSize);
  // With clue cells the font field is typed into and left.
  std::unique_ptr<TCrossword> c;
  ASSERT_TRUE(CreateCrossword(0, false, c));
  c->HasOprCells = true;
  d.SetCrossword(c.get());
  ASSERT_TRUE(d.edMinFontSize->isEnabled());
  // The field keeps one decimal between 3.0 and 40.0. So 2.5 is raised, 55 is lowered, and 6.27
  // rounds to 6.3. The value 6.25 is an exact tie at 62.5 tenths and goes to the even neighbour,
  // 6.2.
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"2.5", "3.0"}, {"55", "40.0"}, {"6.27", "6.3"}, {"6.25", "6.2"}};
  for (const Case& k : cases) {
    d.edMinFontSize->setFocus();
    d.edMinFontSize->setText(k.typed);
    d.spMaxLength->setFocus();  // leaves the field
    EXPECT_EQ(d.edMinFontSize->text(), k.shown) << k.typed;
  }
  d.edMinFontSize->setFocus();
  d.edMinFontSize->setText("abc");
  d.spMaxLength->setFocus();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Неверный формат числа!")});
  // The focus is checked only after pending events have run, so a return that is posted and not
  // immediate is also seen.
  QApplication::processEvents();
  EXPECT_TRUE(d.edMinFontSize->hasFocus());
  // "По умолчанию" keeps the boxes, and 30 tenths for a text that is no number.
  QTest::mouseClick(d.btSaveAsDefault, Qt::LeftButton);
  const IniFile ini(GlobalOption.IniFileName);
  EXPECT_TRUE(ini.ReadBool("AUTOSET_OPR", "CHECK_MAXLENGTH", false));
  EXPECT_TRUE(ini.ReadBool("AUTOSET_OPR", "CHECK_MINFONTSIZE", false));
  // The size is kept as a whole number of tenths. The field still holds "abc" here, so the lowest
  // allowed size, 3.0, is written as 30.
  EXPECT_EQ(ini.ReadInteger("AUTOSET_OPR", "MINFONTSIZE", 0), 30);
  // Set without leaving the field, so the button has to read the text itself; 7.5 is kept as 75
  // tenths.
  d.edMinFontSize->setText("7.5");
  EXPECT_TRUE(SaveWindowPicture(&d, "crossword-auto-set-opr"));
  // A new dialog starts from the kept limits.
  QTest::mouseClick(d.btSaveAsDefault, Qt::LeftButton);
  // The limits are read back while the dialog is built, before any crossword is given to it.
  TfmCrosswordAutoSetOpr again;
  EXPECT_EQ(again.edMinFontSize->text(), "7.5");
  EXPECT_TRUE(again.cbMaxLength->isChecked());
  TakeMessages();
}

TEST_F(DefinitionDialogs, MenuCommandsOpenTheDialogsOnTheActiveCrossword) {
  TfmCrosswordMain m;
  m.show();
  TCrossword* c = Filled(m);
  ASSERT_NE(c, nullptr);
  std::vector<QString> titles;
  // The return type is spelled out because some branches return an int and others the enum value,
  // which would not deduce to one type.
  m.ExecDialog = [&](QDialog& d) -> int {
    titles.push_back(d.windowTitle());
    // The hook replaces exec(), which would have shown the dialog, so it is shown here before
    // buttons and keys are sent.
    d.show();
    if (auto* t = dynamic_cast<TfmCrosswordTrioParameters*>(&d)) {
      EXPECT_EQ(t->spWordCount->value(), 3);
      EXPECT_TRUE(t->cbHard->isChecked());
      EXPECT_TRUE(SaveWindowPicture(t, "crossword-trio-parameters"));
      QTest::mouseClick(t->btDo, Qt::LeftButton);
      return t->result();
    }
    if (auto* a = dynamic_cast<TfmCrosswordAutoSetOpr*>(&d)) {
      QTest::mouseClick(a->btOk, Qt::LeftButton);
      // Rejected is returned although OK was clicked; the command is still expected to end with
      // one message.
      return QDialog::Rejected;
    }
    if (auto* k = dynamic_cast<TfmKeyWordSet*>(&d)) {
      EXPECT_TRUE(SaveWindowPicture(k, "crossword-key-word"));
      // "О&чистить" answers Escape and closes without OK.
      QTest::keyClick(k, Qt::Key_Escape);
      return k->result();
    }
    return QDialog::Rejected;
  };
  m.Run(ccAutoSetOprTrio);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], Q("Параметры головоломки \"Трио\""));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Головоломка \"Трио\" составлена!")});
  for (int i = 0; i < c->Words.Count(); ++i) {
    const std::string opr = c->Words.GetOpr(i);
    // Fatal on purpose: back() on an empty string is undefined.
    ASSERT_FALSE(opr.empty()) << i;
    EXPECT_EQ(opr.back(), '.');
  }
  EXPECT_TRUE(m.ActiveEditor()->State().Modified);

  m.Run(ccAutoSetOprParameters);
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[1], Q("Автоподбор определений"));
  EXPECT_EQ(TakeMessages().size(), 1u);

  // A letter taken from the grid itself is sure to be available as a key word. Without one set
  // beforehand, the empty key word at the end would prove nothing.
  c->SetKeyWord(c->GetLetter(0, 0), false, false);
  ASSERT_FALSE(c->GetKeyWord().empty());
  m.Run(ccKeyWordSet);
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[2], Q("Ключевое слово"));
  EXPECT_EQ(c->GetKeyWord(), "");
}

TEST_F(DefinitionDialogs, KeyWordIsSetWithItsStartNumber) {
  TfmCrosswordMain m;
  m.show();
  TCrossword* c = Filled(m);
  ASSERT_NE(c, nullptr);
  TfmKeyWordSet d;
  d.SetCrossword(c);
  d.show();
  EXPECT_EQ(d.spKeyWordBeginNumber->value(), c->Shablon->BeginNumber);
  // Both letters come from cells of the top row, so the grid has enough of them even if they are
  // the same letter.
  d.edKeyWord->setText(FromCp1251(c->GetLetter(0, 0) + c->GetLetter(1, 0)));
  // The number is stored in the template, not beside the key word, and only when the button is
  // pressed.
  d.spKeyWordBeginNumber->setValue(7);
  QTest::mouseClick(d.btSet, Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(c->GetKeyWord(), c->GetLetter(0, 0) + c->GetLetter(1, 0));
  EXPECT_EQ(c->Shablon->BeginNumber, 7);
  // Letters the grid lacks: the dialog stays open and shows what the crossword kept.
  TfmKeyWordSet e;
  e.SetCrossword(c);
  e.show();
  // The refused word must leave the earlier two-letter one in place, and that is what the edit
  // goes back to.
  e.edKeyWord->setText("qqq");
  QTest::mouseClick(e.btSet, Qt::LeftButton);
  EXPECT_TRUE(e.isVisible());
  EXPECT_EQ(TakeMessages().back(), U("Не удалось установить ключевое слово!\r\nНе хватает соответствующих букв!"));
  EXPECT_EQ(e.edKeyWord->text(), FromCp1251(c->GetKeyWord()));
}

TEST_F(DefinitionDialogs, ProverbLineFilterCounterAndLength) {
  TfmCrosswordSetKinderLine d;
  // The blank at the end is part of the allowed set; without it the space in the next text would
  // be dropped as well.
  d.Allowed = U("абвгдежз ");
  d.SetLetterCount(18);
  d.show();
  EXPECT_EQ(d.lbInfo->text(), "0/18");
  // One foreign character among many: dropped once, with one message.
  d.edKinderLine->setText(Q("абв Xгд"));
  EXPECT_EQ(d.edKinderLine->text(), Q("абв гд"));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Используйте только допустимые символы!\r\nабвгдежз ")});
  // Seven characters were given and one was dropped; the blank counts, which leaves six.
  EXPECT_EQ(d.lbInfo->text(), "6/18");
  // 20 letters for 18 cells: OK returns to the edit, Cancel takes the 20.
  d.edKinderLine->setText(Q("абвгдежзабвгдежзабвг"));
  EXPECT_EQ(d.lbInfo->text(), "20/18");
  // The question is asked inside the click, so its answer has to be scripted first. Ok means going
  // back to the edit, Cancel means going on.
  DefaultMessages()->Script(MsgAnswer::Ok);
  QTest::mouseClick(d.btOk, Qt::LeftButton);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{
                                U("Символов в пословице больше необходимого! Лишние в кроссворд не попадут.\r\nВернуться к вводу?")});
  EXPECT_TRUE(SaveWindowPicture(&d, "crossword-proverb-line"));
  DefaultMessages()->Script(MsgAnswer::Cancel);
  QTest::mouseClick(d.btOk, Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The surplus is not cut here: the dialog hands over all 20 characters although only 18 fit.
  EXPECT_EQ(d.edKinderLine->text().size(), 20);
  // Without the length check (a knight proverb) no warning.
  TfmCrosswordSetKinderLine k;
  k.Allowed = U("абв");
  k.SetLetterCount(18);
  // Two letters for 18 cells are then accepted at the first click.
  k.CheckLength = false;
  k.show();
  k.edKinderLine->setText(Q("аб"));
  QTest::mouseClick(k.btOk, Qt::LeftButton);
  EXPECT_EQ(k.result(), QDialog::Accepted);
  TakeMessages();
}

}  // namespace
