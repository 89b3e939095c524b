// The letter dialog, the hand entry window and the popups of word entry, driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>
#include <QToolButton>
#include <filesystem>
#include <unistd.h>

#include "../ui/CrosswordWindowTest.h"
#include "template_editor/ui/ShablonEdit.h"
#include "common/WindowPicture.h"
#include "crosswords/CrosswordFixture.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "crossword_editor/ui/CrosswordPopupMenu.h"
#include "crossword_editor/ui/HandSetWord.h"
#include "crossword_editor/ui/LetterSet.h"
#include "crossword_editor/ui/WordEntryWindows.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "templates/ShablonFactory.h"
#include "workbench/ui/DictionaryFind.h"

namespace {

class WordEntryWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(testing::TempDir()) / ("entry_windows_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GlobalOption.IniFileName = (dir / "cross.ini").string();
    DefaultMessages()->Clear();
  }
  void TearDown() override {
    GlobalOption.IniFileName.clear();
    std::filesystem::remove_all(dir);
    DefaultMessages()->Clear();
  }
  std::filesystem::path dir;
};

TEST_F(WordEntryWindows, LetterDialogChecksTheLettersAndOffersDelete) {
  auto c = ClassicWithWords({"..."}, {U("кот")});
  TfmCrosswordLetterSet d;
  d.SetLetter("");
  d.SetCrossword(c.get());
  auto* del = d.findChild<QPushButton*>("btDelete");
  auto* set = d.findChild<QPushButton*>("btSet");
  ASSERT_TRUE(del && set);
  EXPECT_FALSE(del->isEnabled());
  EXPECT_EQ(d.LetterBox()->count(), 33) << "one letter a cell: the alphabet is offered";
  EXPECT_TRUE(set->isDefault());
  d.show();
  struct Case {
    const char* typed;
    const char* message;  // empty: accepted
  };
  for (const Case& k : {Case{"", "Неверное количество символов"}, Case{"q", "Недопустимый символ \"q\""},
                        Case{"  д ", ""}}) {
    d.setResult(-1);
    d.LetterBox()->setEditText(QString::fromUtf8(k.typed));
    QTest::mouseClick(set, Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), *k.message ? std::vector<std::string>{U(k.message)} : std::vector<std::string>{});
    EXPECT_EQ(d.result(), *k.message ? -1 : int(QDialog::Accepted)) << k.typed;
  }
  EXPECT_EQ(d.Letters(), U("д"));
  d.SetLetter(U("ж"));
  EXPECT_TRUE(del->isEnabled());
  EXPECT_EQ(d.LetterBox()->currentText(), QString::fromUtf8("ж"));
  d.show();
  SaveWindowPicture(&d, "fmCrosswordLetterSet");
  QTest::mouseClick(del, Qt::LeftButton);
  EXPECT_EQ(d.result(), TfmCrosswordLetterSet::kDeleteResult);

  // Two letters a cell: two are taken, one is not; the list stays empty.
  c->Dictionary->SetType(1);
  c->Dictionary->Alphabet = U("абвгд");
  TfmCrosswordLetterSet two;
  two.SetCrossword(c.get());
  EXPECT_EQ(two.LetterBox()->count(), 0);
  two.show();
  two.LetterBox()->setEditText(QString::fromUtf8("а"));
  two.SetClicked();
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("Неверное количество символов")}));
  two.LetterBox()->setEditText(QString::fromUtf8("аб"));
  two.SetClicked();
  EXPECT_EQ(two.result(), int(QDialog::Accepted));
}

TEST_F(WordEntryWindows, HandWindowStaysOnTopAndComesBackWhereItWasClosed) {
  {
    IniFile ini(GlobalOption.IniFileName);
    ini.WriteInteger("HAND_SETWORD", "LEFT", 100000);
    ini.WriteInteger("HAND_SETWORD", "TOP", 40);
    ini.WriteBool("HAND_SETWORD", "IS_AUTO_GO", false);
    ini.UpdateFile();
  }
  int backs = 0, cancels = 0, closes = 0;
  auto* w = new TfmCrosswordHandSetWord;
  w->OnBack = [&] { ++backs; };
  w->OnCancel = [&] { ++cancels; };
  w->OnUserClose = [&] { ++closes; };
  EXPECT_TRUE(w->windowFlags() & Qt::Tool);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(w->AutoGoForward());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(w->x(), screen.width() - w->width()) << "a position beyond the screen comes back to its edge";
  w->show();
  EXPECT_FALSE(w->isModal());
  w->SetWordText(U("ко~Т"));
  EXPECT_EQ(w->WordEdit()->text(), QString::fromUtf8("ко~Т"));
  EXPECT_EQ(w->WordEdit()->toolTip(), QString::fromUtf8("Устанавливаемое слово"));
  SaveWindowPicture(w, "fmCrosswordHandSetWord");
  QTest::mouseClick(w->BackButton(), Qt::LeftButton);
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(cancels, 1);
  w->AutoGoBox()->setChecked(true);
  w->move(60, 70);
  QPointer<TfmCrosswordHandSetWord> guard(w);
  w->close();  // the user's close
  EXPECT_EQ(closes, 1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull()) << "the window frees itself when closed";
  IniFile ini(GlobalOption.IniFileName);
  EXPECT_EQ(ini.ReadInteger("HAND_SETWORD", "LEFT", 0), 60);
  EXPECT_EQ(ini.ReadInteger("HAND_SETWORD", "TOP", 0), 70);
  EXPECT_TRUE(ini.ReadBool("HAND_SETWORD", "IS_AUTO_GO", false));
  // Closed by the program: no call back.
  auto* again = new TfmCrosswordHandSetWord;
  again->OnUserClose = [&] { ++closes; };
  EXPECT_EQ(again->pos(), QPoint(60, 70));
  again->show();
  again->CloseByProgram();
  EXPECT_EQ(closes, 1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WordEntryWindows, FillWordThroughTheRealFinderAndHandWindow) {
  const char latin[] = "abcdefghijklmnopqrstuvwxyz";
  std::unique_ptr<TCrossword> c;
  ASSERT_TRUE(CreateCrossword(5, false, c));
  c->SetWidth(2);
  c->SetHeight(2);
  c->Dictionary->Alphabet = latin;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) c->Shablon->SetLetterCell(x, y, true);
  c->FreeForm = true;
  AddWords(*c->Dictionary, {"ab", "abcd", "dcba"});
  TCrosswordEditState state;
  state.Crossword = std::move(c);
  QWidget owner;
  TWordEntryWindows host(&owner);
  TCrosswordWordEntry entry(state, host);
  host.Entry = &entry;
  int refreshes = 0;
  host.Refresh = [&] { ++refreshes; };
  // The finder opens on the cell's longest path, lengths 2 to 4 with the first chosen.
  host.ExecDialog = [&](QDialog& d) {
    auto* f = dynamic_cast<TfmDictionaryFind*>(&d);
    EXPECT_NE(f, nullptr);
    if (!f) return int(QDialog::Rejected);
    EXPECT_EQ(f->State().MinLength(), 2);
    EXPECT_EQ(f->State().MaxLength(), 4);
    EXPECT_EQ(f->State().CellCount(), 2);
    f->show();
    f->State().SetLength(4);
    f->Search();
    EXPECT_EQ(f->State().Found.Count(), 2);
    SaveWindowPicture(f, "fmDictionaryFind_crossword");
    f->SetChosenWord("abcd");
    return int(QDialog::Accepted);
  };
  // The word-choice popup of an empty cell runs the insertion at once.
  entry.WordChoicePopup(true, 0, 0, 0, 0);
  ASSERT_EQ(state.HandMode, 1);
  TfmCrosswordHandSetWord* hand = host.HandWindow();
  ASSERT_NE(hand, nullptr);
  hand->AutoGoBox()->setChecked(false);
  EXPECT_EQ(hand->WordEdit()->text(), "a~BCD");
  entry.ContinueHandWord(0, 1, true);
  EXPECT_EQ(hand->WordEdit()->text(), "ab~CD");
  SaveWindowPicture(hand, "fmCrosswordHandSetWord_laying");
  // "Откатка назад" steps back; auto-advance then lays the unambiguous rest.
  QTest::mouseClick(hand->BackButton(), Qt::LeftButton);
  EXPECT_EQ(hand->WordEdit()->text(), "a~BCD");
  hand->AutoGoBox()->setChecked(true);
  entry.ContinueHandWord(1, 0, true);
  EXPECT_EQ(state.HandMode, 0);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(host.HandWindow(), nullptr);
  ASSERT_EQ(state.Crossword->Words.Count(), 1);
  EXPECT_EQ(GridRows(*state.Crossword), (std::vector<std::string>{"ab", "dc"}));

  // The right click's popup: the codes ride in the actions' data, the word after a tab.
  std::vector<int> definitions;
  host.Definitions = [&](int w, bool) { definitions.push_back(w); };
  std::vector<std::string> shown;
  host.ChoosePopup = [&](QMenu& menu) {
    for (int i = 0; i < menu.actions().size(); ++i) shown.push_back(CrosswordPopupCode(menu, i));
    EXPECT_EQ(menu.actions()[2]->text(), QString::fromUtf8("&Определение для \tabcd"));
    menu.adjustSize();
    SaveWindowPicture(&menu, "CrosswordCellPopup");
    return CrosswordPopupCode(menu, 4);
  };
  entry.CellPopup(0, 0, {}, TMouseButton::Right, 10, 10);
  EXPECT_EQ(shown, (std::vector<std::string>{"1\x30\x30", "", "20", "", "30"}));
  EXPECT_FALSE(state.Crossword->Words.IsFixed(0)) << "the fixed word was unfixed through the menu";
  EXPECT_GT(refreshes, 0);

  // The items take hot keys of their own: "З" of "Зафикировать" chooses it from the keyboard.
  QMenu menu;
  FillCrosswordPopup(menu, *state.Crossword, {CellItem('1', 0, 0), "-", WordItem('3', 0)});
  QTimer::singleShot(50, &menu, [&] {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("з"));
    QApplication::sendEvent(&menu, &press);
  });
  // Should the key not reach the menu, it closes after a while and the test fails instead of hanging.
  QTimer::singleShot(3000, &menu, [&] { menu.close(); });
  EXPECT_EQ(ExecCrosswordPopup(menu, QPoint(20, 20)), WordItem('3', 0));
}

}  // namespace

namespace {

// Word entry through clicks in the real editing window of a 3 x 3 classic crossword.
class EditWindowEntry : public CrosswordWindowTest {};

TEST_F(EditWindowEntry, ClicksChooseWordsFixThemAndSetLetters) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  TWordEntryWindows& w = e->EntryWindows();
  std::vector<std::string> dialogs;
  std::string pick = U("кот");
  w.ExecDialog = [&](QDialog& d) {
    dialogs.push_back(d.objectName().toStdString());
    if (auto* f = dynamic_cast<TfmDictionaryFind*>(&d)) {
      f->SetChosenWord(pick);
      return int(QDialog::Accepted);
    }
    if (auto* l = dynamic_cast<TfmCrosswordLetterSet*>(&d)) {
      l->LetterBox()->setEditText(QString::fromUtf8("л"));
      l->SetClicked();
      return l->result();
    }
    return int(QDialog::Rejected);
  };
  // The top row's middle cell lies in one word: the finder opens at once.
  QTest::mouseClick(e->pbShow, Qt::LeftButton, {}, e->CellCentre(1, 0));
  ASSERT_EQ(dialogs, std::vector<std::string>{"fmDictionaryFind"});
  const std::vector<int>& top = SlotNumbersAt(c, 1, 0);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(c.Words.GetWord(top[0]), U("кот"));
  EXPECT_TRUE(c.Words.IsFixed(top[0])) << "words entered by hand are fixed";
  EXPECT_TRUE(e->State().Modified);
  // Ctrl+right on it unfixes it without a menu.
  int popups = 0;
  w.ChoosePopup = [&](QMenu& menu) {
    ++popups;
    SaveWindowPicture(&menu, "crossword-edit-cell-popup");
    // "Установить букву"
    return CrosswordPopupCode(menu, 0);
  };
  QTest::mouseClick(e->pbShow, Qt::RightButton, Qt::ControlModifier, e->CellCentre(1, 0));
  EXPECT_FALSE(c.Words.IsFixed(top[0]));
  EXPECT_EQ(popups, 0);
  // A plain right click on the corner: the menu, its letter item, the letter dialog.
  QTest::mouseClick(e->pbShow, Qt::RightButton, {}, e->CellCentre(0, 2));
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(dialogs.back(), "fmCrosswordLetterSet");
  EXPECT_EQ(c.GetLetter(0, 2), U("л"));
  EXPECT_EQ(e->State().Otkat.Count(), 3);  // the slot, then the grid and the letter
  // Enter on a selected list line chooses its word; the last word completes the crossword.
  e->SelectWordInList(top[0]);
  pick = U("ток");
  e->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(c.Words.GetWord(top[0]), U("ток"));
  EXPECT_TRUE(SaveWindowPicture(e, "crossword-edit-entry"));
  DefaultMessages()->Script(MsgAnswer::No);
  e->close();
}

// A fill-word crossword laid cell by cell with the mouse: the finder, the hand entry window and the
// offered cells drawn in the grid.
TEST_F(EditWindowEntry, FillWordLaidWithTheMouse) {
  auto t = CreateShablon(2, 2, 6);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) t->SetLetterCell(x, y, true);
  t->FileName = dir.File("fill.fsh");
  ASSERT_TRUE(t->SaveToFile());
  TfmCrosswordMain m;
  m.show();
  m.AskTemplateFile = [this](std::string& name) {
    name = dir.File("fill.fsh");
    return true;
  };
  m.Run(ccNew);
  TfmCrosswordEdit* e = m.ActiveEditor();
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  ASSERT_EQ(c.Kind(), 5);
  ASSERT_TRUE(e->State().FreeForm);
  e->EntryWindows().ExecDialog = [&](QDialog& d) {
    auto* f = dynamic_cast<TfmDictionaryFind*>(&d);
    if (!f) return int(QDialog::Rejected);
    f->SetChosenWord(U("домс"));
    return int(QDialog::Accepted);
  };
  QTest::mouseClick(e->pbShow, Qt::LeftButton, {}, e->CellCentre(0, 0));
  ASSERT_EQ(e->State().HandMode, 1);
  TfmCrosswordHandSetWord* hand = e->EntryWindows().HandWindow();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(e->State().NextCells.Count(), 2) << "from a corner of 2 x 2 two cells may follow";
  const TFastDrawParameters view = e->GetViewParameters();
  EXPECT_EQ(view.Path.Count(), 1);
  EXPECT_EQ(view.PathCells.Count(), 2);
  EXPECT_TRUE(SaveWindowPicture(e, "crossword-edit-hand-path"));
  // A click elsewhere than an offered cell does nothing; the offered cells go on.
  QTest::mouseClick(e->pbShow, Qt::LeftButton, {}, e->CellCentre(1, 1));
  EXPECT_EQ(e->State().HandPath.Count(), 1);
  hand->AutoGoBox()->setChecked(true);
  QTest::mouseClick(e->pbShow, Qt::LeftButton, {}, e->CellCentre(1, 0));
  EXPECT_EQ(e->State().HandMode, 0) << "the rest of the path had one way only";
  ASSERT_EQ(c.Words.Count(), 1);
  EXPECT_EQ(GridRows(c), (std::vector<std::string>{U("до"), U("см")}));
  DefaultMessages()->Script(MsgAnswer::No);
  e->close();
}

}  // namespace
