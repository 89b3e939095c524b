// The work area's crossword commands run from its menu on a filled crossword, with counting on.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "CrosswordWindowTest.h"
#include "common/FileDialogKit.h"
#include "common/WidgetKit.h"
#include "common/WindowPicture.h"
#include "crossword_editor/ui/CrosswordSetOpr.h"
#include "crosswords/Opr.h"
#include "settings/ui/CommandRegistry.h"
#include "settings/ui/ShablonInfo.h"
#include "templates/Shablon.h"
#include "workbench/ui/RunView.h"

namespace {

class CrosswordCommandsWindow : public CrosswordWindowTest {};

TEST_F(CrosswordCommandsWindow, DefinitionsAreGivenNumberedAndCleared) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = Filled(m);
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  // The commands below need words in the grid; a partly filled one would make the later checks
  // meaningless.
  ASSERT_EQ(c.GetFilledCount(), c.Words.Count());
  // The definitions window through its menu item: a definition typed for the first word, then next.
  int shown = 0;
  // Rejected is returned even after definitions were typed: "next" stores each one as it goes, so
  // the closing code of the window loses nothing.
  m.ExecDialog = [&](QDialog& d) {
    auto* w = dynamic_cast<TfmCrosswordSetOpr*>(&d);
    if (!w) return static_cast<int>(QDialog::Rejected);
    ++shown;
    EXPECT_FALSE(w->cbPoint->isChecked());  // a classic crossword keeps final points
    EXPECT_EQ(w->CurrentWord, 0);
    w->SetOprText("first one");
    // Stores the text for word 0 and moves to word 1, which is why the second text lands there
    // without choosing a word.
    w->btNext->click();
    w->SetOprText("second one");
    w->btNext->click();
    EXPECT_TRUE(SaveWindowPicture(w, "crossword-set-opr-classic"));
    return static_cast<int>(QDialog::Rejected);
  };
  m.Run(ccSetOpr);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(c.Words.GetOpr(0), "first one");
  EXPECT_EQ(c.Words.GetOpr(1), "second one");
  EXPECT_TRUE(e->State().Counting);

  // Numbering twice gives the same texts.
  m.Run(ccAutoSetWordNumber);
  std::vector<std::string> once;
  // Words without a definition are kept as empty strings, so the second pass also shows that
  // numbering gives them no text.
  for (int i = 0; i < c.Words.Count(); ++i) once.push_back(c.Words.HasOpr(i) ? c.Words.GetOpr(i) : "");
  m.Run(ccAutoSetWordNumber);
  for (int i = 0; i < c.Words.Count(); ++i) EXPECT_EQ(c.Words.GetOpr(i), once[static_cast<size_t>(i)]);
  // The number and a point stand before the text. A second run must replace that prefix; adding to
  // it would give a doubled number and fail the comparison above.
  EXPECT_NE(c.Words.GetOpr(0).find(". first one"), std::string::npos);

  // The information box ends with the picture files the definitions need.
  c.HasOprCells = true;
  c.Words.SetOpr(2, "&Inowhere.wmf");
  std::vector<std::string> info;
  m.ExecDialog = [&](QDialog& d) {
    if (auto* box = dynamic_cast<TfmShablonInfo*>(&d)) {
      const QStringList lines = box->mmInfo->toPlainText().split('\n');
      // Converted to the one-byte encoding that U() and the crossword's strings use, so the lines
      // can be compared directly.
      for (const QString& l : lines) info.push_back(ToCp1251(l));
      EXPECT_TRUE(SaveWindowPicture(box, "crossword-info"));
    }
    return static_cast<int>(QDialog::Rejected);
  };
  m.Run(ccInfo);
  // Guards the index size() - 2 below, which would wrap around on an empty list.
  ASSERT_GE(info.size(), 2u);
  EXPECT_EQ(info[info.size() - 2], U("Необходимые графические файлы:"));
  EXPECT_EQ(info.back(), "? nowhere.wmf");
  c.HasOprCells = false;

  // "&все определения" without a zone clears them all; undo brings them back.
  m.Run(ccClearOpr);
  for (int i = 0; i < c.Words.Count(); ++i) EXPECT_FALSE(c.Words.HasOpr(i));
  // One undo step brings back what the clearing took from all words.
  m.Run(ccOtkat);
  EXPECT_TRUE(c.Words.HasOpr(0));

  // Clearing the crossword leaves no word; the counts start again.
  m.Run(ccClearCrossword);
  EXPECT_EQ(c.GetFilledCount(), 0);
  EXPECT_TRUE(e->State().Counting);
  // Counting is still on after the commands; it is switched off before the window goes out of
  // scope.
  e->State().SetVariantsCounting(false);
}

TEST_F(CrosswordCommandsWindow, TemplateParametersOfAClassicKeepTheWords) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = Filled(m);
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  m.ExecDialog = [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Параметры шаблона"));
    EXPECT_TRUE(SaveWindowPicture(&d, "crossword-template-parameters"));
    // Accepted with nothing changed: applying the same parameters must neither empty the grid nor
    // leave the word list out of step with it.
    return static_cast<int>(QDialog::Accepted);
  };
  m.Run(ccShablonParameters);
  EXPECT_EQ(c.GetFilledCount(), c.Words.Count());
  EXPECT_EQ(e->lbWordsList->count(), c.Words.Count());
  e->State().SetVariantsCounting(false);
}

}  // namespace

namespace {

TEST_F(CrosswordCommandsWindow, TheWordListOpensTheDefinitionsAtItsWord) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = Filled(m);
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  int current = -1;
  m.ExecDialog = [&](QDialog& d) {
    auto* w = dynamic_cast<TfmCrosswordSetOpr*>(&d);
    if (!w) return static_cast<int>(QDialog::Rejected);
    current = w->CurrentWord;
    w->SetOprText("third");
    w->btNext->click();
    return static_cast<int>(QDialog::Rejected);
  };
  // Taken before the window opens, so the difference afterwards is what the session added.
  const int undo = e->State().Otkat.Count();
  e->OpenSetOpr(2);
  EXPECT_EQ(current, 2);
  EXPECT_EQ(c.Words.GetOpr(2), "third");
  EXPECT_EQ(e->State().Otkat.Count(), undo + 1);  // one step undoes the whole session
  m.Run(ccOtkat);
  EXPECT_FALSE(c.Words.HasOpr(2));
  e->State().SetVariantsCounting(false);
}

TEST_F(CrosswordCommandsWindow, RepeatFilesAreWrittenAndFreedThroughTheSaveDialogAndExcludedThroughTheOpenOne) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = Filled(m);
  ASSERT_NE(e, nullptr);
  const std::string dictionaryDir = GlobalOption.DictionaryDir;
  // The file dialogs open in this folder. The setting is global, so it is put back at the end of
  // the test; the code between uses only EXPECT, which does not return early.
  GlobalOption.DictionaryDir = dir.Name();
  const QString isk = QString::fromStdString(dir.File("used.isk"));
  // Both write their file through svAddWordRepeats; a name typed without extension gets ".isk", and
  // an existing file is asked about first.
  struct Case {
    int command;
    const char* typed;
    const char* picture;
    const char* message;
  } cases[] = {{ccAddWordRepeats, "used", "crossword-svAddWordRepeats", "Слова кроссворда успешно сохранены в файле\r\n%s"},
               {ccRepeatsFree, "used.isk", nullptr, "Слова кроссворда успешно удалены из файла\r\n%s"}};
  // The order matters: the first round creates used.isk, the second finds it there and takes the
  // words out. Only the second round therefore meets the question about an existing file.
  for (const Case& k : cases) {
    // Cleared for each round, so that exactly one message is expected from each command.
    DefaultMessages()->Clear();
    bool asked = false;
    // Set up before the command runs, because the dialog is modal and Run does not return until it
    // has closed.
    OnNextFileDialog([&](QFileDialog& f) {
      EXPECT_EQ(f.windowTitle(), Q("Запись слов-повторов"));
      EXPECT_EQ(f.acceptMode(), QFileDialog::AcceptSave);
      EXPECT_EQ(f.directory().absolutePath(), QDir(QString::fromStdString(dir.path().string())).absolutePath());
      if (auto* name = f.findChild<QLineEdit*>("fileNameEdit")) name->setText(Q(k.typed));
      if (k.picture) SaveWindowPicture(&f, k.picture);
      // The answer is prepared only when the question is sure to come; otherwise it would stay
      // waiting and catch some later message box. It has to be ready before accept(), which blocks
      // while the box is open.
      if (QFile::exists(isk))
        OnNextModal<QMessageBox>([&](QMessageBox& box) {
          asked = true;
          box.button(QMessageBox::Yes) ? box.button(QMessageBox::Yes)->click() : box.accept();
        });
      // QFileDialog declares accept() protected, so it is called through the base class; being
      // virtual, it still runs the file dialog's own version.
      static_cast<QDialog&>(f).accept();
      // If the name was not taken the dialog is still open; closing it lets the test fail on its
      // checks and not hang.
      if (f.isVisible()) f.reject();
    });
    m.Run(k.command);
    EXPECT_EQ(asked, k.command == ccRepeatsFree) << k.command;
    // The expected text comes from the pattern, with the two characters "%s" replaced by the full
    // path.
    std::string message = U(k.message);
    message.replace(message.find("%s"), 2, ToCp1251(isk));
    EXPECT_EQ(DefaultMessages()->Texts(), std::vector<std::string>{message}) << k.command;
    // Freeing keeps the file and leaves at most line breaks in it.
    EXPECT_TRUE(QFile::exists(isk));
    // Freeing takes the crossword's words out again.
    EXPECT_EQ(ReadBytes(dir.File("used.isk")).find_first_not_of("\r\n") == std::string::npos, k.command == ccRepeatsFree)
        << k.command;
  }

  // Excluding takes existing files, several at once, under the open dialog's own title.
  OnNextFileDialog([&](QFileDialog& f) {
    EXPECT_EQ(f.windowTitle(), Q("Исключение повторов"));
    EXPECT_EQ(f.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(f.fileMode(), QFileDialog::ExistingFiles);
    SaveWindowPicture(&f, "crossword-RepeatsDeleteDialog");
    // Only the dialog's setup is looked at; nothing is excluded.
    f.reject();
  });
  m.Run(ccDeleteWordRepeats);
  GlobalOption.DictionaryDir = dictionaryDir;
}

}  // namespace
