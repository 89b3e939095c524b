// The work area's commands that open a dictionary tool's dialog, run from the menu on a filled
// crossword with counting on, and the same dialogs from the definitions and batch windows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QSpinBox>
#include <QTest>

#include "CrosswordWindowTest.h"
#include "common/WindowPicture.h"
#include "crossword_editor/ui/CrosswordAutoCreate.h"
#include "crossword_editor/ui/CrosswordSetOpr.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/ui/CommandRegistry.h"
#include "settings/ui/FileListBox.h"
#include "workbench/ui/CrosswordAddToDictionaries.h"
#include "workbench/ui/CrosswordAddishenRepeats.h"
#include "workbench/ui/CrosswordCheckOnRepeats.h"
#include "workbench/ui/CrosswordDynaWords.h"
#include "workbench/ui/CrosswordFindWord.h"
#include "workbench/ui/CrosswordOprViewParameters.h"
#include "workbench/ui/CrosswordSinonim.h"
#include "workbench/ui/CrosswordSkanParameters.h"
#include "workbench/ui/RunView.h"
#include "workbench/ui/ToolDialogParts.h"

namespace {

// Each test replaces a window's ExecDialog with a handler that stands in for the user. Running a
// command or clicking a button hands the opened dialog to that handler, which casts it to the
// expected type, works its controls and returns the answer. The test then checks what reached the
// crossword, the settings, the message list or a file on disk. Handlers capture test locals by
// reference, so they are valid only while those locals live. The crossword tests switch variants
// counting off at their end, while the window still exists.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Adds dictionary making to the window fixture. Compile writes the lines to name.dic in the test
// directory, builds name.wdi from it and returns the path of the .wdi. For example, the name
// "analogs" gives analogs.dic and the returned path ends in analogs.wdi. A failed build fails the
// test but does not stop it, so the path comes back either way.
class DictionaryToolCommands : public CrosswordWindowTest {
 protected:
  // A work dictionary compiled from text lines (cp1251).
  std::string Compile(const char* name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    const std::string dic = dir.Write(std::string(name) + ".dic", text);
    TWorkDictionary d;
    d.FileName = dir.File(std::string(name) + ".wdi");
    EXPECT_TRUE(d.Compile({dic}, DefaultFilterOption, DefaultDictionaryOption()));
    return d.FileName;
  }
};

TEST_F(DictionaryToolCommands, FindWordSelectsTheSlotAndClueParametersAreStored) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = Filled(m);
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  // The test takes the word of slot 2 as its target, so the slots have to be filled first.
  ASSERT_EQ(c.GetFilledCount(), c.Words.Count());
  const std::string wanted = c.Words.GetWord(2);
  // Starting on row 0 tells the two cases apart: a miss must leave the selection there, a hit must
  // move it to row 2.
  e->SelectWordInList(0);

  // A miss keeps the dialog open with its message; the user then cancels.
  struct Case {
    std::string typed;
    // The list row expected after the command; the value 2 also marks the case whose window is
    // saved as a picture.
    int row;
  } cases[] = {{U("ыыы"), 0}, {wanted, 2}};
  for (const Case& k : cases) {
    int shown = 0;
    // The handler refers to the loop's own variables, so every pass installs a new one before
    // running the command.
    m.ExecDialog = [&](QDialog& d) {
      auto* f = dynamic_cast<TfmCrosswordFindWord*>(&d);
      if (!f) return static_cast<int>(QDialog::Rejected);
      ++shown;
      f->edWord->setText(FromCp1251(k.typed));
      QTest::mouseClick(f->btFind, Qt::LeftButton);
      if (k.row == 2) {
        EXPECT_TRUE(SaveWindowPicture(f, "crossword-find-word"));
      }
      // A found word accepts the dialog by itself. After a miss the result is still not Accepted,
      // and returning Rejected plays the user's cancel.
      return f->result() == QDialog::Accepted ? static_cast<int>(QDialog::Accepted)
                                               : static_cast<int>(QDialog::Rejected);
    };
    m.Run(ccFindWord);
    // Without this count, a handler that never met the find dialog would skip its checks
    // unnoticed.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(e->lbWordsList->currentRow(), k.row) << k.typed;
  }
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Слово ыыы не найдено!")});

  // F5 is there only for crosswords with clue cells; the dialog's format goes into the crossword.
  EXPECT_FALSE(m.Commands().Action(ccSkanParameters)->isEnabled());
  // The flag is set behind the window's back, so the commands must be updated before the action's
  // state is read.
  c.HasOprCells = true;
  m.UpdateCommands();
  ASSERT_TRUE(m.Commands().Action(ccSkanParameters)->isEnabled());
  const int before = c.OprFormat.SymbolWidth;
  // The refusal comes first: the second pass checks that the dialog opens with the old width,
  // which would fail if the cancelled 150 had reached the crossword.
  for (int answer : {static_cast<int>(QDialog::Rejected), static_cast<int>(QDialog::Accepted)}) {
    m.ExecDialog = [&](QDialog& d) {
      auto* p = dynamic_cast<TfmCrosswordSkanParameters*>(&d);
      EXPECT_NE(p, nullptr);
      if (!p) return static_cast<int>(QDialog::Rejected);
      EXPECT_EQ(p->spSymbolWidth->value(), before);
      EXPECT_FALSE(p->cbUnite->isEnabled());  // a classic crossword joins no cells
      p->spSymbolWidth->setValue(150);
      return answer;
    };
    m.Run(ccSkanParameters);
    EXPECT_EQ(c.OprFormat.SymbolWidth, answer == QDialog::Accepted ? 150 : before);
  }
  EXPECT_TRUE(e->State().Modified);
  c.HasOprCells = false;
  EXPECT_TRUE(e->State().Counting);
  e->State().SetVariantsCounting(false);
}

TEST_F(DictionaryToolCommands, AnalogWordsAreLoadedOfferedForRemovalAndUnloaded) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = Filled(m);
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  // These are copies, because the word in slot 1 is later removed from the grid and still has to
  // be compared.
  const std::string first = c.Words.GetWord(0), second = c.Words.GetWord(1);
  // The first placed word has the second for its analog.
  const std::string analogs = Compile("analogs", {first + " / " + second});

  // The scripted reply for the next opening of the dialog. The handler below is installed once and
  // reads it by reference, so changing it between runs is enough.
  struct Answer {
    int result;
    std::string file;
    bool fullBlock;
  } answer{QDialog::Accepted, analogs, true};
  std::string shownFile;
  // Starts as the opposite of the first expected value, so a false afterwards must have been read
  // from the dialog.
  bool shownBlock = true;
  m.ExecDialog = [&](QDialog& d) {
    auto* w = dynamic_cast<TfmCrosswordDynaWords*>(&d);
    EXPECT_NE(w, nullptr);
    if (!w) return static_cast<int>(QDialog::Rejected);
    // What the dialog shows is read before the reply overwrites it.
    shownFile = w->DictionaryName();
    shownBlock = w->FullBlock();
    w->SetDictionaryName(answer.file);
    w->SetFullBlock(answer.fullBlock);
    return answer.result;
  };
  // Loading: the analog of a placed word is counted and, asked, removed from the grid.
  DefaultMessages()->Script(MsgAnswer::Ok);
  m.Run(ccDynaDictionary);
  EXPECT_EQ(shownFile, "");
  EXPECT_FALSE(shownBlock);
  EXPECT_TRUE(c.UseAnalogs);
  EXPECT_TRUE(c.CheckAnalogs);
  EXPECT_TRUE(c.AnalogWords.Contains(second));
  // Only the analog goes; the word it belongs to keeps its slot.
  EXPECT_TRUE(c.Words.HasWord(0));
  EXPECT_FALSE(c.Words.HasWord(1));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Удалить все слова-аналоги из кроссворда?")});
  // The system button changes nothing; the dialog shows what is loaded.
  answer = {QDialog::Rejected, "", false};
  m.Run(ccDynaDictionary);
  EXPECT_EQ(shownFile, analogs);
  EXPECT_TRUE(shownBlock);
  EXPECT_TRUE(c.UseAnalogs);

  // "В&ыгрузить" switches the check off.
  answer = {TfmCrosswordDynaWords::ResultNo, analogs, false};
  m.Run(ccDynaDictionary);
  EXPECT_FALSE(c.UseAnalogs);
  EXPECT_FALSE(c.CheckAnalogs);
  EXPECT_FALSE(c.AnalogWords.Contains(second));
  // Unblocked, the removed word comes back with one undo of the load.
  m.Run(ccOtkat);
  EXPECT_EQ(c.Words.GetWord(1), second);

  // A file that does not load reports itself and leaves the check off.
  answer = {QDialog::Accepted, dir.Write("bad.wdi", "not a dictionary"), true};
  m.Run(ccDynaDictionary);
  const std::vector<std::string> said = TakeMessages();
  // back() on an empty list is undefined, hence the stop here. Only the last message is compared,
  // as others may come before it.
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), U("Ошибка загрузки словаря исключения слов-аналогов. Данная функция работь не будет."));
  EXPECT_FALSE(c.UseAnalogs);
  EXPECT_TRUE(c.Words.HasWord(1));
  EXPECT_TRUE(e->State().Counting);
  e->State().SetVariantsCounting(false);
}

TEST_F(DictionaryToolCommands, SynonymsAndTheRepeatChecksOpenTheirDialogs) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = Filled(m);
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  std::vector<std::string> lines;
  // Every slot's word gets the same synonym, so the dictionary has an entry for each word in the
  // grid.
  for (int i = 0; i < c.Words.Count(); ++i) lines.push_back(c.Words.GetWord(i) + U(" / синоним"));
  const std::string synonyms = Compile("syn", lines);
  // Only a path so far; the file's existence at the check below shows that the save wrote it.
  const std::string isk = dir.File("syn.isk");
  m.ExecDialog = [&](QDialog& d) {
    auto* s = dynamic_cast<TfmCrosswordSinonim*>(&d);
    EXPECT_NE(s, nullptr);
    if (!s) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(s->Crossword, &c);
    s->edDictionary->setText(FromCp1251(synonyms));
    s->edRepeats->setText(FromCp1251(isk));
    QTest::mouseClick(s->btSave, Qt::LeftButton);
    return s->result();
  };
  m.Run(ccAddSinonim);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Повторы-синонимы успешно сохранены в файле ") + isk});
  EXPECT_TRUE(FileExists(isk));

  // The repeat check and the word search in files: one dialog in its two modes.
  struct Case {
    int cmd, mode;
    const char* picture;
  } cases[] = {{ccCheckOnRepeats, 0, "crossword-check-on-repeats"},
               {ccFindWordInCrosswords, 1, "crossword-find-word-in-crosswords"}};
  for (const Case& k : cases) {
    // Neither case uses -1, so a dialog that never opened fails the mode check.
    int mode = -1;
    m.ExecDialog = [&](QDialog& d) {
      auto* r = dynamic_cast<TfmCheckOnRepeats*>(&d);
      EXPECT_NE(r, nullptr);
      if (!r) return static_cast<int>(QDialog::Rejected);
      mode = r->Mode();
      // isHidden tells whether the field itself was hidden, even if the dialog is not on screen,
      // where isVisible would be false in both modes.
      EXPECT_EQ(r->edFindWord->isHidden(), k.mode == 0);
      EXPECT_TRUE(SaveWindowPicture(r, k.picture));
      return static_cast<int>(QDialog::Rejected);
    };
    m.Run(k.cmd);
    EXPECT_EQ(mode, k.mode) << k.picture;
  }
  EXPECT_TRUE(e->State().Counting);
  e->State().SetVariantsCounting(false);
}

TEST_F(DictionaryToolCommands, DefinitionsWindowOpensViewParametersAndAddsToDictionaries) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = Filled(m);
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  // The file starts empty, so its final content is exactly what the dialog added.
  const std::string target = dir.Write("target.dic", "");
  // The chooser refers to the local target path, so it has to be reset before the test returns.
  SetToolFileChooser([&](const TToolFileAsk&) { return QStringList{FromCp1251(target)}; });
  int views = 0;
  std::vector<TfmCrosswordAddToDictionaries*> adds;
  m.ExecDialog = [&](QDialog& d) {
    auto* w = dynamic_cast<TfmCrosswordSetOpr*>(&d);
    if (!w) return static_cast<int>(QDialog::Rejected);
    // A second handler nested in the first: the definitions window opens its own dialogs through
    // its own ExecDialog, while the outer call is still running.
    w->ExecDialog = [&](QDialog& inner) {
      if (auto* v = dynamic_cast<TfmCrosswordViewParameters*>(&inner)) {
        ++views;
        EXPECT_FALSE(v->cbBlockShow->isChecked());
        v->cbBlockShow->setChecked(true);
        EXPECT_TRUE(SaveWindowPicture(v, "crossword-set-opr-view-parameters"));
        return static_cast<int>(QDialog::Accepted);
      }
      auto* a = dynamic_cast<TfmCrosswordAddToDictionaries*>(&inner);
      EXPECT_NE(a, nullptr);
      if (!a) return static_cast<int>(QDialog::Rejected);
      adds.push_back(a);
      EXPECT_EQ(a->Word(), c.Words.GetWord(0));
      // The text set below is "tame " with a trailing blank; it reaches the dialog trimmed.
      EXPECT_EQ(a->Definitions(), "tame");
      // The list is empty only at the first use, where btAdd brings in the target through the
      // chooser. The second use must find it already there.
      if (a->lbDictionaries->count() == 0) QTest::mouseClick(a->findChild<QPushButton*>("btAdd"), Qt::LeftButton);
      EXPECT_EQ(a->lbDictionaries->count(), 1);  // kept from the first use
      a->lbDictionaries->item(0)->setSelected(true);
      QTest::mouseClick(a->btSave, Qt::LeftButton);
      return a->result();
    };
    EXPECT_TRUE(w->btCheck->isEnabled());
    QTest::mouseClick(w->btCheck, Qt::LeftButton);
    EXPECT_FALSE(w->mmOpr->isHidden());  // the plain view now
    EXPECT_TRUE(w->reOpr->isHidden());
    w->SetOprText("tame ");
    EXPECT_TRUE(w->btAddToDictionary->isEnabled());
    QTest::mouseClick(w->btAddToDictionary, Qt::LeftButton);
    QTest::mouseClick(w->btAddToDictionary, Qt::LeftButton);
    // The definitions window is refused, yet the added lines stay in the file: they were written
    // by btSave, not by this answer.
    return static_cast<int>(QDialog::Rejected);
  };
  m.Run(ccSetOpr);
  SetToolFileChooser(nullptr);
  EXPECT_EQ(views, 1);
  // Stops here on a wrong count, because the next check indexes both entries.
  ASSERT_EQ(adds.size(), 2u);
  EXPECT_EQ(adds[0], adds[1]);
  const std::string line = c.Words.GetWord(0) + " / tame\r\n";
  // Adding the same word and definition twice gives two equal lines; the repeat is not filtered
  // out.
  EXPECT_EQ(ReadBytes(target), line + line);
  e->State().SetVariantsCounting(false);
}

TEST_F(DictionaryToolCommands, BatchCreationEditsItsExtendedRepeatExclusion) {
  TfmCrosswordAutoCreate w;
  w.show();
  ASSERT_TRUE(w.btAddishenRepeats->isEnabled());
  EXPECT_FALSE(w.Settings().Addishen.ExcludeAnalogs);
  // Refusal first again: in the second pass the analog box must still open unchecked, which proves
  // that the cancelled edits were dropped.
  for (int answer : {static_cast<int>(QDialog::Rejected), static_cast<int>(QDialog::Accepted)}) {
    w.ExecDialog = [&](QDialog& d) {
      auto* a = dynamic_cast<TfmAddishenRepeats*>(&d);
      EXPECT_NE(a, nullptr);
      if (!a) return static_cast<int>(QDialog::Rejected);
      EXPECT_FALSE(a->cbAnalogi->isChecked());
      a->cbAnalogi->setChecked(true);
      // The blanks around the name are deliberate: the settings must receive "analogs.wdi" without
      // them.
      a->edAnalogi->setText(Q(" analogs.wdi "));
      a->cbSinonim->setChecked(true);
      a->edSinonim->setText(Q("syn.wdi"));
      a->edSinonimRepeats->setText(Q("syn.isk"));
      if (answer == QDialog::Accepted) {
        EXPECT_TRUE(SaveWindowPicture(a, "crossword-auto-create-addishen"));
      }
      return answer;
    };
    QTest::mouseClick(w.btAddishenRepeats, Qt::LeftButton);
  }
  const TAutoCreateAddishen& p = w.Settings().Addishen;
  EXPECT_TRUE(p.ExcludeAnalogs);
  EXPECT_EQ(p.AnalogDictionary, "analogs.wdi");
  EXPECT_TRUE(p.ExcludeSynonyms);
  EXPECT_EQ(p.SynonymDictionary, "syn.wdi");
  EXPECT_EQ(p.SynonymRepeatsFile, "syn.isk");
}

}  // namespace
