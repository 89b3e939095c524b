/*
 * Drives the window that creates a series of crosswords, together with the dialogs it opens for
 * adding rows and for fill parameters. Some tests run the window's own documents over a real
 * template and dictionary; the stop and block test installs a factory whose documents do no
 * filling but keep the message loop turning. Inside that loop a condition supplied by the test
 * clicks the window's buttons, so user actions arrive while the fill is still on the call stack.
 * Dialogs are answered through the window's ExecDialog hook, which has to be set before the button
 * is clicked. Documents, factory and test share the test's local variables by reference or
 * pointer, so these must outlive the run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "CrosswordWindowTest.h"
#include "common/WindowPicture.h"
#include "crossword_editor/ui/AddRecord.h"
#include "crossword_editor/ui/AutoFillParam.h"
#include <QComboBox>
#include <QSpinBox>
#include "crossword_editor/ui/CrosswordAutoCreate.h"
#include "platform/Paths.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// A crossword whose fill pumps the real message loop until the test's condition holds.
class TPumpingDocument : public TAutoCreateDocument {
 public:
  // The stopped flag is a plain pointer to the test's variable; it is not owned and may be null.
  explicit TPumpingDocument(std::function<bool()> until, bool* stopped) : until_(std::move(until)), stopped_(stopped) {}
  bool ImportShablon(const std::string&) override { return true; }
  bool SetWorkDictionary(const std::string&) override { return true; }
  void UseAnalogDictionary(const std::string&) override {}
  bool ExcludeWords(const std::vector<std::string>&) override { return true; }
  bool ExcludeRepeatsFile(const std::string&) override { return true; }
  void SetFill(const TAutoCreateFill&) override {}
  // Three things end the loop: StopFill clearing go_, the condition returning true, or five
  // seconds passing, which keeps a broken test from hanging. The condition is called before the
  // events of each turn, and it may itself click a button that leads to StopFill. In that case go_
  // is false at the next turn and the result is kFillStopped with false; the other two endings
  // report code 0 and true.
  bool AutoFill(int32_t& code) override {
    // Set again at each start, so a stop from an earlier fill does not end this one at once.
    go_ = true;
    QElapsedTimer t;
    t.start();
    while (go_ && !until_() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    code = go_ ? 0 : kFillStopped;
    return go_;
  }
  // Called from within AutoFill's own loop on the same thread, so plain bools are enough.
  void StopFill() override {
    go_ = false;
    if (stopped_) *stopped_ = true;
  }
  std::string SlotMask(int) const override { return {}; }
  void SetFileName(const std::string&) override {}
  bool AutoSetOprFast() override { return true; }
  bool SaveWordRepeats(const std::string&) override { return true; }
  void CollectWords(std::vector<std::string>&) override {}
  bool SaveWordsWithOprs(const std::string&) override { return true; }
  bool Save() override { return true; }

 private:
  std::function<bool()> until_;
  bool* stopped_;
  bool go_ = true;
};

class TPumpingFactory : public TAutoCreateFactory {
 public:
  TPumpingFactory(std::function<bool()> until, bool* stopped) : until_(std::move(until)), stopped_(stopped) {}
  bool CheckShablonFile(const std::string&, int& kind) override {
    kind = 0;
    return true;
  }
  std::unique_ptr<TAutoCreateDocument> Create(int) override {
    // Each document gets a copy of the condition, but a lambda that captures by reference still
    // works on the same test variables, and they share one stopped flag.
    return std::make_unique<TPumpingDocument>(until_, stopped_);
  }
  bool LoadSinonims(const std::string&) override { return true; }
  void FreeSinonims() override {}

 private:
  std::function<bool()> until_;
  bool* stopped_;
};

class AutoCreateWindow : public CrosswordWindowTest {
 protected:
  // Fills the fields a run checks first and adds rows straight to the run's data. Since that
  // bypasses the window, RefreshTable has to follow before a table cell can be made current.
  void Prepare(TfmCrosswordAutoCreate& w, int rows) {
    w.edWorkDictionary->setText(FromCp1251(GlobalOption.WorkDictionaryFileName));
    w.edSaveDir->setText(FromCp1251(dir.Name()));
    for (int i = 0; i < rows; ++i) {
      TAutoCreateRecord r;
      r.Template = dir.File("small.fsh");
      w.Run().Add(r);
    }
    w.RefreshTable();
    w.sgTable->setCurrentCell(0, 1);
  }
};

TEST_F(AutoCreateWindow, RowsAreAddedAndASeriesIsFilledAndSaved) {
  TfmCrosswordAutoCreate w;
  w.show();
  EXPECT_EQ(w.windowTitle(), Q("Автоматизация создания серии кроссвордов"));
  EXPECT_FALSE(w.btEdit->isEnabled());
  EXPECT_FALSE(w.btBlock->isEnabled());
  // "Добавить" with one template and two required words typed into the memo.
  int shown = 0;
  // One hook serves both "Добавить" and "Править"; the counter tells the first call from the
  // second. It returns the code that a modal exec would have returned.
  w.ExecDialog = [&](QDialog& d) {
    auto* a = dynamic_cast<TfmAddRecord*>(&d);
    EXPECT_NE(a, nullptr);
    // A failed EXPECT does not leave the lambda, so the null case needs its own return.
    if (!a) return 0;
    shown++;
    if (shown == 1) {
      EXPECT_EQ(a->windowTitle(), Q("Добавление/редактирование записи"));
      EXPECT_EQ(a->pcPages->count(), 2);
      a->show();
      // Takes the place of the file dialog, which would otherwise block the click.
      a->AskTemplate = [this](std::string& f) {
        f = dir.File("small.fsh");
        return true;
      };
      QTest::mouseClick(a->btTemplate, Qt::LeftButton);
      a->mmNeedWords->setPlainText(Q("кот\n\n  пёс "));
      EXPECT_TRUE(SaveWindowPicture(a, "crossword-add-record"));
    } else {
      // "Править": the page of many templates is hidden, the row's words are in the memo.
      EXPECT_EQ(a->pcPages->count(), 1);
      EXPECT_EQ(a->mmNeedWords->toPlainText(), Q("кот\nпёс"));
      a->mmNeedWords->clear();
    }
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(w.btAdd, Qt::LeftButton);
  ASSERT_EQ(w.Run().Rows.size(), 1u);
  EXPECT_EQ(w.Run().Rows[0].Template, dir.File("small.fsh"));
  // The blank line is dropped, the blanks around "пёс" are trimmed, and each word is closed by a
  // bar, the last one too. "Править" turns the bars back into lines.
  EXPECT_EQ(w.Run().Rows[0].NeedWords, U("кот|пёс|"));
  w.sgTable->setCurrentCell(0, 0);
  EXPECT_TRUE(w.btEdit->isEnabled());
  QTest::mouseClick(w.btEdit, Qt::LeftButton);
  EXPECT_EQ(w.Run().Rows[0].NeedWords, "");

  // The run over the real template and dictionary: "1.crw" in the folder.
  w.edWorkDictionary->setText(FromCp1251(GlobalOption.WorkDictionaryFileName));
  w.edSaveDir->setText(FromCp1251(dir.Name()));
  w.Run().Rows[0].AutoOpr = false;
  // The click returns only when the whole run is over, so the status and the file can be checked
  // right after it.
  QTest::mouseClick(w.btDo, Qt::LeftButton);
  EXPECT_EQ(w.Run().Rows[0].Status, acOk) << FromCp1251(w.Run().Rows[0].Note).toStdString();
  EXPECT_TRUE(FileExists(dir.File("1.crw")));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Автосоздание кроссвордов закончено!")});
  EXPECT_EQ(w.btDo->text(), Q("Начать"));
  EXPECT_TRUE(w.btClose->isEnabled());
  w.RefreshTable();
  EXPECT_TRUE(SaveWindowPicture(&w, "crossword-auto-create"));
}

TEST_F(AutoCreateWindow, SeriesFillParametersAreEditedInTheirDialog) {
  TfmCrosswordAutoCreate w;
  w.show();
  ASSERT_TRUE(w.btMethod->isEnabled());
  w.Settings().Fill.RepeatCount = 2;
  w.ExecDialog = [&](QDialog& d) {
    auto* p = dynamic_cast<TfmAutoFillParam*>(&d);
    EXPECT_NE(p, nullptr);
    if (!p) return 0;
    EXPECT_EQ(p->spRepeatCount->value(), 2);
    EXPECT_EQ(p->cbMethod->count(), 4);  // every method
    p->spRepeatCount->setValue(5);
    p->mmNeedWords->setPlainText(Q("кот"));
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(w.btMethod, Qt::LeftButton);
  EXPECT_EQ(w.Settings().Fill.RepeatCount, 5);
  EXPECT_EQ(w.Settings().Fill.NeedWords, std::vector<std::string>{U("кот")});
  // The same edit with Rejected: the 9 set in the dialog must not reach the settings, which stay
  // at 5.
  w.ExecDialog = [&](QDialog& d) {
    auto* p = dynamic_cast<TfmAutoFillParam*>(&d);
    if (p) p->spRepeatCount->setValue(9);
    return static_cast<int>(QDialog::Rejected);
  };
  QTest::mouseClick(w.btMethod, Qt::LeftButton);
  EXPECT_EQ(w.Settings().Fill.RepeatCount, 5);
}

TEST_F(AutoCreateWindow, ChecksPutTheFocusOnTheirField) {
  TfmCrosswordAutoCreate w;
  w.show();
  // hasFocus is true only for a widget in the active window.
  QApplication::setActiveWindow(&w);
  QTest::mouseClick(w.btDo, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Не задан рабочий словарь!")});
  EXPECT_TRUE(w.edWorkDictionary->hasFocus());
  // The dictionary is checked before the templates, so a name is needed to reach the second
  // message. The file need not exist at this stage, and the trimmed name is written back to the
  // field.
  w.edWorkDictionary->setText("  x.wdi ");
  QTest::mouseClick(w.btDo, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Шаблоны не заданы!")});
  EXPECT_TRUE(w.sgTable->hasFocus());
  EXPECT_EQ(w.edWorkDictionary->text(), "x.wdi");
}

TEST_F(AutoCreateWindow, StopBlockCloseAndTimerDuringTheFill) {
  TfmCrosswordAutoCreate w;
  w.show();
  bool stopped = false;
  // 1: "Остановить" mid-fill; the row goes back to be tried again. Closing is refused meanwhile.
  int phase = 1;
  bool closeRefused = false;
  // Returns false throughout, so a fill ends only by being stopped or by the time limit. Setting
  // phase to 0 after each action makes sure it is done once.
  auto until = [&]() -> bool {
    if (phase == 1 && w.btDo->text() == Q("Остановить") && !w.btClose->isEnabled()) {
      EXPECT_FALSE(w.btAdd->isEnabled());
      EXPECT_FALSE(w.edSaveDir->isEnabled());
      EXPECT_EQ(w.Run().Rows[0].Status, acFilling);
      // The event is built by hand so that its accepted flag can be read afterwards; reject() then
      // tries the other way of leaving a dialog.
      QCloseEvent e;
      QApplication::sendEvent(&w, &e);
      closeRefused = !e.isAccepted() && w.isVisible();
      w.reject();
      QTest::mouseClick(w.btDo, Qt::LeftButton);
      phase = 0;
    }
    // Needs about a second of real time, well inside the five-second limit of the fill.
    if (phase == 2 && w.pnStatus1->text().endsWith("00:00:01")) {
      // The timer ran while the fill pumped; now the block button stops the row being filled.
      w.sgTable->setCurrentCell(0, 0);
      EXPECT_EQ(w.btBlock->text(), Q("Вкл. блок"));
      EXPECT_TRUE(w.btBlock->isEnabled());
      QTest::mouseClick(w.btBlock, Qt::LeftButton);
      phase = 0;
    }
    return false;
  };
  w.SetFactory(std::make_unique<TPumpingFactory>(until, &stopped));
  Prepare(w, 1);
  QTest::mouseClick(w.btDo, Qt::LeftButton);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(closeRefused);
  EXPECT_TRUE(w.isVisible());
  // Stopping the run and blocking the row both reach StopFill but leave different marks: here
  // acSkipped, so that the row can be tried again, and acBlocked further down.
  EXPECT_EQ(w.Run().Rows[0].Status, acSkipped);
  EXPECT_TRUE(TakeMessages().empty());  // a stopped run ends without its message

  stopped = false;
  phase = 2;
  // Text left by the first run must not satisfy the phase 2 condition before the new timer has
  // ticked.
  w.pnStatus1->clear();
  QTest::mouseClick(w.btDo, Qt::LeftButton);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(w.pnStatus1->text(), Q("Прошло времени: 00:00:01"));
  EXPECT_EQ(w.Run().Rows[0].Status, acBlocked);
  EXPECT_EQ(w.btBlock->text(), Q("Выкл. блок"));
  // Blocking gives up only the row; the run itself goes on to its normal end and says so, unlike
  // the stopped run above.
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Автосоздание кроссвордов закончено!")});
  EXPECT_TRUE(SaveWindowPicture(&w, "crossword-auto-create-blocked"));
  // Idle again: the window closes.
  w.close();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(AutoCreateWindow, ManyTemplatesPage) {
  TfmAddRecord a;
  a.show();
  a.pcPages->setCurrentWidget(a.tsMany);
  a.AskTemplates = [this](std::vector<std::string>& f) {
    // The second name is an existing file that is no template; it still becomes a row, marked
    // acError, and is not dropped.
    f = {dir.File("small.fsh"), dir.File("cross.ini")};
    return true;
  };
  QTest::mouseClick(a.btAddTemplates, Qt::LeftButton);
  ASSERT_EQ(a.liTemplates->count(), 2);
  EXPECT_EQ(a.liTemplates->item(0)->text(), "small.fsh");
  // Ticking the box rewrites the items already listed, not just those added later.
  a.cbFullName->setChecked(true);
  EXPECT_EQ(a.liTemplates->item(0)->text(), FromCp1251(dir.File("small.fsh")));
  EXPECT_TRUE(a.ManyPageActive());
  std::vector<TAutoCreateRecord> rows;
  a.AddManyRecords(rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Status, acNew);
  EXPECT_EQ(rows[1].Status, acError);  // no template
  // Removal works on the current row, so one has to be selected first.
  a.liTemplates->setCurrentRow(1);
  EXPECT_TRUE(SaveWindowPicture(&a, "crossword-add-record-many"));
  QTest::mouseClick(a.btRemoveTemplate, Qt::LeftButton);
  EXPECT_EQ(a.liTemplates->count(), 1);
  QTest::mouseClick(a.btClearTemplates, Qt::LeftButton);
  EXPECT_EQ(a.liTemplates->count(), 0);
}

}  // namespace
