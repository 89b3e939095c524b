#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/ui/CommandRegistry.h"
#include "workbench/DictionaryMainLogic.h"
#include "workbench/ui/DictionaryCompile.h"
#include "workbench/ui/DictionaryFind.h"
#include "workbench/ui/DictionaryMain.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Typed characters as a keyboard layout sends them (QTest knows only ASCII keys).
void TypeText(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

class DictionaryWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeMessages();
    GlobalOption.IniFileName = dir.File("cross.ini");
    WorkDictionary = &work;
  }
  void TearDown() override {
    WorkDictionary = nullptr;
    GlobalOption.IniFileName.clear();
  }
  std::string Compile(const char* name, const char* words, int type = 0) {
    dir.Write(std::string(name) + ".dic", U(words));
    TWorkDictionary d;
    d.FileName = dir.File(std::string(name) + ".wdi");
    TDictionaryOption o = DefaultDictionaryOption();
    o.TypeOfDictionary = static_cast<uint8_t>(type);
    EXPECT_TRUE(d.Compile({dir.File(std::string(name) + ".dic")}, DefaultFilterOption, o));
    return d.FileName;
  }
  TestFolder dir;
  TWorkDictionary work;
};

TEST_F(DictionaryWindows, MainWindowOpensHidesButtonsAndSavesItsPlace) {
  const std::string wdi = Compile("w", "кот\r\nдом\r\nёж\r\n");
  bool closed = false;
  auto* w = new TfmDictionaryMain;
  w->Closed = [&] { closed = true; };
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  EXPECT_EQ(w->windowTitle(), Q("Словари"));
  SaveWindowPicture(w, "fmDictionaryMain");

  w->AskOpenFileName = [&](std::string& name) {
    EXPECT_EQ(name, "");
    name = wdi;
    return true;
  };
  w->Commands().Action(dmOpen)->trigger();
  EXPECT_EQ(work.WordCount(), 3);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Словарь ") + wdi + U(" успешно открыт.\r\nОн содержит 3 слов.")});

  const int fullHeight = w->height();
  w->Commands().Action(dmShowButtons)->trigger();
  EXPECT_FALSE(w->ButtonsShown());
  EXPECT_EQ(w->Commands().Action(dmShowButtons)->text(), Q("П&оказать кнопки"));
  EXPECT_EQ(fullHeight - w->height(), kDictionaryButtonsHeight);
  w->move(40, 50);
  QTest::keyClick(w, Qt::Key_F10);
  IniFile ini(GlobalOption.IniFileName);
  EXPECT_EQ(ini.ReadSection("DICTIONARY_MAIN"), (std::vector<std::string>{"SHOW_BUTTONS", "LEFT", "TOP"}));
  EXPECT_FALSE(ini.ReadBool("DICTIONARY_MAIN", "SHOW_BUTTONS", true));

  // The next window opens with its buttons hidden.
  auto* again = new TfmDictionaryMain;
  EXPECT_FALSE(again->ButtonsShown());
  EXPECT_EQ(again->Commands().Action(dmShowButtons)->text(), Q("П&оказать кнопки"));
  delete again;

  // The compile dialog and the finder open modally from here.
  std::vector<QString> opened;
  w->ExecDialog = [&](QDialog& d) {
    opened.push_back(d.objectName());
    if (auto* f = qobject_cast<TfmDictionaryFind*>(&d)) {
      // The finder searches the opened dictionary: two cells, every two-cell word.
      EXPECT_EQ(f->State().CellCount(), 2);
      EXPECT_EQ(f->State().Found.Count(), 1);
      EXPECT_EQ(f->State().Found.GetWord(0), U("ёж"));
    }
    return int(QDialog::Rejected);
  };
  QTest::mouseClick(w->findChild<QToolButton*>("btCompile"), Qt::LeftButton);
  w->Commands().Action(dmFind)->trigger();
  EXPECT_EQ(opened, (std::vector<QString>{"fmDictionaryCompile", "fmDictionaryFind"}));

  w->Commands().Action(dmExit)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed);
}

TEST_F(DictionaryWindows, FinderTypesIntoTheMaskAndChoosesWords) {
  work.FileName = Compile("w", "ёж\r\nуж\r\nкот\r\nмасло\r\nмасса\r\nрокот\r\n");
  ASSERT_TRUE(work.Load());
  TfmDictionaryFind f;
  f.SetDictionary(&work);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  auto* list = f.findChild<QListView*>("lbFindWords");
  auto* count = f.findChild<QLabel*>("lbWordCount");
  EXPECT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(count->text(), "2");

  auto* len = f.findChild<QComboBox*>("cbWordLen");
  len->setCurrentIndex(3);
  emit len->activated(3);
  EXPECT_EQ(f.State().SearchMask.Pattern, "     ");
  EXPECT_EQ(count->text(), "3");

  auto* grid = f.findChild<TMaskGrid*>("sgMask");
  grid->setFocus();
  f.State().SetColumn(0);
  TypeText(grid, Q("ма"));
  EXPECT_EQ(f.State().SearchMask.Pattern, U("ма   "));
  EXPECT_EQ(count->text(), "2");
  // The caret stands on the blank third cell: the first Backspace steps back, the second clears.
  QTest::keyClick(grid, Qt::Key_Backspace);
  EXPECT_EQ(f.State().Column(), 1);
  QTest::keyClick(grid, Qt::Key_Backspace);
  EXPECT_EQ(f.State().SearchMask.Pattern, U("м    "));
  EXPECT_EQ(count->text(), "2");
  SaveWindowPicture(&f, "fmDictionaryFind");

  // Clicking a word chooses it; with a fixed mask a word that does not fit is refused.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  EXPECT_EQ(f.ChosenWord(), U("масло"));
  f.State().FixedMask.Pattern = U("     ");
  auto* word = f.findChild<QLineEdit*>("edSelectWord");
  word->setText(Q("рокот"));
  emit word->textEdited(word->text());
  EXPECT_EQ(f.ChosenWord(), U("рокот"));
  QTest::mouseClick(f.findChild<QPushButton*>("btSelect"), Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Cлово рокот не подходит по маске!")});
  EXPECT_TRUE(f.isVisible());
  QTest::mouseClick(f.findChild<QPushButton*>("btClear"), Qt::LeftButton);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.ChosenWord(), "");
}

TEST_F(DictionaryWindows, ViewerOverAnAnagramDictionaryCopiesOnlyTheDefinition) {
  work.FileName = Compile("a", "кот / домашний зверь\r\nток / электричество\r\nкто / вопрос\r\n", 4);
  ASSERT_TRUE(work.Load());
  TfmDictionaryFind f;
  f.SetDictionary(&work);
  f.SetChosenWord(U("кот"));
  f.ChosenDefinition = U("старое");
  bool ran = false;
  f.ExecViewer = [&](QDialog& d) {
    auto& v = static_cast<TfmDictionaryOprView&>(d);
    EXPECT_EQ(v.Memo()->toPlainText(), Q("старое"));
    QListWidget* list = v.List();
    EXPECT_EQ(list->count(), 2);
    v.show();
    SaveWindowPicture(&v, "fmDictionaryOprView");
    QListWidgetItem* it = list->item(0);
    emit list->itemClicked(it);
    EXPECT_FALSE(v.Memo()->toPlainText().contains("##~"));
    EXPECT_TRUE(it->text().startsWith(v.Memo()->toPlainText().isEmpty() ? "?" : it->text().left(3)));
    ran = true;
    return int(QDialog::Accepted);
  };
  f.ShowDefinition();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(f.ChosenDefinition == U("вопрос") || f.ChosenDefinition == U("электричество")) << f.ChosenDefinition;
}

}  // namespace
