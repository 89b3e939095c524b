// The word dialogs the crossword editor opens: finding a word, adding definitions to dictionaries,
// repeats across crosswords, analogs, extended repeat exclusion and synonyms into a repeats file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/WindowPicture.h"
#include "crosswords/CrosswordFixture.h"
#include "settings/GlobalOption.h"
#include "settings/ui/FileListBox.h"
#include "workbench/ToolFiles.h"
#include "workbench/ui/CrosswordAddToDictionaries.h"
#include "workbench/ui/CrosswordAddishenRepeats.h"
#include "workbench/ui/CrosswordCheckOnRepeats.h"
#include "workbench/ui/CrosswordDynaWords.h"
#include "workbench/ui/CrosswordFindWord.h"
#include "workbench/ui/CrosswordSinonim.h"
#include "workbench/ui/ToolDialogParts.h"

namespace {

// Turns a UTF-8 literal into the QString that widget texts are compared with. File names and
// message texts go through std::string instead, so those sides use U or FromCp1251.
QString Q(const char* s) { return QString::fromUtf8(s); }

// A crossword of two separate across words.
std::unique_ptr<TCrossword> TwoWords(const std::string& a, const std::string& b) {
  // The middle row keeps the two words apart, so any two three-letter words fit without having to
  // share a letter.
  auto c = ClassicWithWords({"...", "###", "..."}, {a, b});
  c->SetWord(0, a, false, false, false);
  c->SetWord(1, b, false, false, false);  // a word placed twice is refused: a.crw holds one
  return c;
}

// Gives the full name back, ready for a file list. Save takes no name, so FileName has to be set
// first. A failed save is recorded by EXPECT_TRUE but does not stop the test, and the name is
// returned all the same.
std::string SaveTwoWords(const TestFolder& dir, const std::string& name, const std::string& a, const std::string& b) {
  auto c = TwoWords(a, b);
  c->FileName = dir.File(name);
  EXPECT_TRUE(c->Save(false));
  return c->FileName;
}

// Waits until the window is on the screen, so the picture is taken of a painted dialog.
// ASSERT_TRUE leaves only this helper: the test fails, yet goes on with the lines after the call.
void Show(QDialog& d, const char* picture) {
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  SaveWindowPicture(&d, picture);
}

// Each test gets its own folder, and the global dictionary folder points at it while the test
// runs.
class WordDialogs : public ::testing::Test {
 protected:
  // Reading the messages also empties them, so a text left by an earlier test cannot end up in the
  // first comparison here.
  void SetUp() override {
    TakeMessages();
    GlobalOption.DictionaryDir = dir.Name();
  }
  // The choosers set in these tests capture locals by reference, so the hook must not outlive the
  // test that set it.
  void TearDown() override {
    SetToolFileChooser(nullptr);
    GlobalOption.DictionaryDir.clear();
    TakeMessages();
  }
  TestFolder dir;
};

TEST_F(WordDialogs, FindWordSearchesPlacedWordsExactlyOrOnlyTakesTheText) {
  auto c = TwoWords(U("кот"), U("дом"));
  TfmCrosswordFindWord d;
  d.SetCrossword(c.get());
  Show(d, "fmCrosswordFindWord");
  EXPECT_EQ(d.windowTitle(), Q("Поиск слова"));
  // "дом" is the second word of the grid, hence index 1. An index of 0 would not tell a hit from a
  // default as clearly.
  d.edWord->setText(Q("дом"));
  QTest::mouseClick(d.btFind, Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.FoundIndex, 1);

  // The accepted search closed the dialog. It is shown again and its result reset by hand, because
  // the Accepted left from the first search would hide a wrong close in the second one.
  d.show();
  d.setResult(QDialog::Rejected);
  // The search minds the case: the grid holds "дом", so "ДОМ" is not found. The index falls back
  // to -1 instead of keeping the earlier 1, and the message quotes the word as typed.
  d.edWord->setText(Q("ДОМ"));
  QTest::mouseClick(d.btFind, Qt::LeftButton);
  EXPECT_EQ(d.FoundIndex, -1);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Слово ДОМ не найдено!")});

  // Input only: OK whatever was typed, an empty field too.
  TfmCrosswordFindWord input;
  // No crossword is given to this dialog, so in this mode OK has to work without looking anything
  // up.
  input.InputOnly = true;
  input.show();
  QTest::mouseClick(input.btFind, Qt::LeftButton);
  EXPECT_EQ(input.result(), QDialog::Accepted);
  EXPECT_EQ(input.Word(), "");
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(WordDialogs, AddToDictionariesWritesEverySelectedFileAndReportsTheMissingOne) {
  // One target is empty and the other already holds an entry, which shows that saving appends and
  // does not overwrite.
  const std::string a = dir.Write("a.dic", ""), b = dir.Write("b.dic", U("дом / жильё\r\n"));
  // Only the name is made here. The file is not created, so writing to it must fail.
  const std::string missing = dir.File("missing.dic");
  TfmCrosswordAddToDictionaries d;
  SetToolFileChooser([&](const TToolFileAsk& ask) {
    EXPECT_EQ(ask.title, Q("Выбор файла"));
    EXPECT_TRUE(ask.multi);
    return QStringList{FromCp1251(missing), FromCp1251(b), FromCp1251(a)};
  });
  QTest::mouseClick(d.findChild<QPushButton*>("btAdd"), Qt::LeftButton);
  ASSERT_EQ(d.lbDictionaries->count(), 3);
  d.SetWord(U("кот"), U("зверь; домашнее\r\nживотное"));
  // Drops any selection that adding the files may have left, so that the first save meets a list
  // with rows but none chosen.
  d.lbDictionaries->clearSelection();
  Show(d, "fmCrosswordAddToDictionaries");
  QTest::mouseClick(d.btSave, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Не выделен ни один словарь! Сохранение невозможно.")});
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.focusWidget(), d.lbDictionaries);

  // The file that cannot be written is selected together with the two good ones, to show that its
  // failure does not keep the others from being written.
  for (int r = 0; r < 3; ++r) d.lbDictionaries->item(r)->setSelected(true);
  QTest::mouseClick(d.btSave, Qt::LeftButton);
  // The line break of the memo does not split the entry: it becomes a blank.
  EXPECT_EQ(ReadBytes(a), U("кот / зверь; домашнее животное\r\n"));
  EXPECT_EQ(ReadBytes(b), U("дом / жильё\r\nкот / зверь; домашнее животное\r\n"));
  // One message names the file that failed. The dialog still closes as accepted, since a partial
  // failure is reported and not treated as a refusal.
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка записи в файл ") + missing});
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Saving adds to existing dictionaries and does not create one.
  EXPECT_FALSE(FileExists(missing));
}

TEST_F(WordDialogs, CheckOnRepeatsListsSharedWordsAndFindsAWord) {
  // The second "кот" is refused by the grid, so this file contributes the word once. The three
  // files then hold: a.crw "кот", c.crw "кот" and "сом", b.crw "тон" and "сом".
  const std::string a = SaveTwoWords(dir, "a.crw", U("кот"), U("кот"));
  const std::string a2 = SaveTwoWords(dir, "c.crw", U("кот"), U("сом"));
  const std::string b = SaveTwoWords(dir, "b.crw", U("тон"), U("сом"));
  TfmCheckOnRepeats d;
  // A fresh dialog is in comparing mode: no files means nothing to do, and the word field is
  // hidden. isVisibleTo is asked because the dialog is not shown yet, and isVisible would be false
  // for every child.
  EXPECT_FALSE(d.btDo->isEnabled());
  EXPECT_FALSE(d.edFindWord->isVisibleTo(&d));
  SetToolFileChooser([&](const TToolFileAsk& ask) {
    EXPECT_EQ(ask.title, Q("Выбор кроссвордов"));
    return QStringList{FromCp1251(b), FromCp1251(a)};
  });
  QTest::mouseClick(d.findChild<QPushButton*>("btAdd"), Qt::LeftButton);
  // Not sorted: the order of adding.
  EXPECT_EQ(d.lbCrosswords->Files(), (std::vector<std::string>{b, a}));
  EXPECT_TRUE(d.btDo->isEnabled());
  QTest::mouseClick(d.btDo, Qt::LeftButton);
  // "кот" repeats inside one file only.
  EXPECT_EQ(d.mmResult->toPlainText(), Q("Повторов слов нет."));
  EXPECT_EQ(d.lbResultCount->text(), "0");
  // With c.crw added, "кот" is shared by a.crw and c.crw, and "сом" by b.crw and c.crw, so the
  // count is 2. "тон" stands in b.crw alone and is not listed.
  d.lbCrosswords->AddFile(a2);
  QTest::mouseClick(d.btDo, Qt::LeftButton);
  EXPECT_EQ(d.lbResultCount->text(), "2");
  // Inside a block the files follow the order of the list (b, a, c), which is why b.crw comes
  // before c.crw under "сом".
  EXPECT_EQ(d.mmResult->toPlainText(), FromCp1251(U("---- кот ---- повторяется в кроссвордах:\n    ") + a + "\n    " + a2 +
                                                  U("\n---- сом ---- повторяется в кроссвордах:\n    ") + b + "\n    " + a2));
  Show(d, "fmCheckOnRepeats");
  // Down to one crossword: nothing to compare.
  d.lbCrosswords->setCurrentRow(0);
  QTest::mouseClick(d.findChild<QPushButton*>("btDelete"), Qt::LeftButton);
  // Three files less one leaves two, still enough to compare. The next removal leaves one and
  // switches the button off.
  EXPECT_TRUE(d.btDo->isEnabled());
  d.lbCrosswords->setCurrentRow(0);
  QTest::mouseClick(d.findChild<QPushButton*>("btDelete"), Qt::LeftButton);
  EXPECT_EQ(d.lbCrosswords->count(), 1);
  EXPECT_FALSE(d.btDo->isEnabled());

  TfmCheckOnRepeats f;
  // Mode 1 turns the same dialog into a search for one word: the button, its hint and the result
  // label change, and the word field appears.
  f.SetMode(1);
  EXPECT_EQ(f.btDo->text(), Q("Найти!"));
  EXPECT_EQ(f.btDo->toolTip(), Q("Найти слово"));
  EXPECT_EQ(f.lbInfo->text(), Q("Результаты поиска"));
  EXPECT_TRUE(f.edFindWord->isVisibleTo(&f));
  f.lbCrosswords->AddFile(a);
  f.lbCrosswords->AddFile(a2);
  // Files alone are not enough in this mode. The button also needs a word, and blanks do not count
  // as one.
  EXPECT_FALSE(f.btDo->isEnabled());
  f.edFindWord->setText("  ");
  EXPECT_FALSE(f.btDo->isEnabled());
  // The blanks around the word are dropped before the search, and the word is found in both files.
  // The upper-case spelling below finds nothing, so case matters here too.
  f.edFindWord->setText(Q(" кот "));
  ASSERT_TRUE(f.btDo->isEnabled());
  QTest::mouseClick(f.btDo, Qt::LeftButton);
  EXPECT_EQ(f.lbResultCount->text(), "2");
  f.edFindWord->setText(Q("КОТ"));
  QTest::mouseClick(f.btDo, Qt::LeftButton);
  EXPECT_EQ(f.lbResultCount->text(), "0");
  EXPECT_EQ(f.mmResult->toPlainText(), Q("Слово КОТ не найдено"));
  Show(f, "fmCheckOnRepeats-find");
  // Clearing the list switches the button off although a word is still typed in.
  QTest::mouseClick(f.findChild<QPushButton*>("btClear"), Qt::LeftButton);
  EXPECT_FALSE(f.btDo->isEnabled());
}

TEST_F(WordDialogs, AnalogAndExtendedRepeatDialogsGiveTheirChoiceBack) {
  TfmCrosswordDynaWords dyna;
  // The name is set with blanks around it and must come back without them.
  dyna.SetDictionaryName(U(" analogs.wdi "));
  dyna.SetFullBlock(true);
  Show(dyna, "fmCrosswordDynaWords");
  EXPECT_EQ(dyna.DictionaryName(), U("analogs.wdi"));
  EXPECT_TRUE(dyna.FullBlock());
  QTest::mouseClick(dyna.btUnload, Qt::LeftButton);
  EXPECT_EQ(dyna.result(), TfmCrosswordDynaWords::ResultNo);
  // The click on btUnload has closed the dialog, so it is shown again before the other button is
  // tried.
  dyna.show();
  QTest::mouseClick(dyna.btLoad, Qt::LeftButton);
  EXPECT_EQ(dyna.result(), QDialog::Accepted);

  TfmAddishenRepeats ext;
  // The program's default record is all off and empty.
  ext.SetParam(AddishenRepeatsParam);
  EXPECT_FALSE(ext.edAnalogi->isEnabled());
  EXPECT_FALSE(ext.edSinonimRepeats->isEnabled());
  EXPECT_FALSE(ext.lbSinonimRepeats->isEnabled());
  // A check box switches on just its own group: the synonym fields open while the analog button
  // stays off.
  ext.cbSinonim->setChecked(true);
  EXPECT_TRUE(ext.edSinonim->isEnabled());
  EXPECT_TRUE(ext.btSinonimRepeats->isEnabled());
  EXPECT_FALSE(ext.btAnalogi->isEnabled());
  ext.edSinonim->setText(" syn.wdi  ");
  SetToolFileChooser([&](const TToolFileAsk& ask) {
    EXPECT_EQ(ask.title, Q("Исключение повторов"));
    // The trailing blank is deliberate: the chosen name must come out of GetParam trimmed, as the
    // typed dictionary name does.
    return QStringList{"/r/rep.isk "};
  });
  QTest::mouseClick(ext.btSinonimRepeats, Qt::LeftButton);
  Show(ext, "fmAddishenRepeats");
  const TAddishenRepeatsParam p = ext.GetParam();
  EXPECT_FALSE(p.ExcludeAnalogs);
  EXPECT_TRUE(p.ExcludeSynonyms);
  EXPECT_EQ(p.SynonymDictionary, "syn.wdi");
  EXPECT_EQ(p.SynonymRepeatsFile, "/r/rep.isk");
  // A second dialog filled from the returned record shows that the record carries everything
  // needed to rebuild the state, the enabled fields included.
  TfmAddishenRepeats again;
  again.SetParam(p);
  EXPECT_TRUE(again.edSinonim->isEnabled());
  EXPECT_EQ(again.GetParam().SynonymRepeatsFile, "/r/rep.isk");
}

TEST_F(WordDialogs, SynonymsGoIntoTheRepeatsFile) {
  // "Зверь" repeats "зверь" in another case, and "лес" is not in the crossword. Neither may reach
  // the repeats file.
  dir.Write("syn.dic", Crlf({"кот / зверь; животное; Зверь", "лес / бор"}));
  TWorkDictionary compiled;
  // Compile takes only the text sources and the options, so the name of the compiled file has to
  // be set beforehand.
  compiled.FileName = dir.File("syn.wdi");
  ASSERT_TRUE(compiled.Compile({dir.File("syn.dic")}, DefaultFilterOption, DefaultDictionaryOption()));
  auto c = TwoWords(U("кот"), U("дом"));
  TfmCrosswordSinonim d;
  // The dialog gets a plain pointer while the test keeps ownership. Declaring the crossword before
  // the dialog makes it outlive the dialog.
  d.Crossword = c.get();
  Show(d, "fmCrosswordSinonim");
  struct Case {
    std::string dictionary, repeats, message;
    QLineEdit* focus;
  } refused[] = {
      {"  ", "r.isk", U("Задайте файл синонимов!"), d.edDictionary},
      {compiled.FileName, " ", U("Задайте файл для записи синонимов-повторов!"), d.edRepeats},
      // The synonym dictionary itself would take the text lines.
      {compiled.FileName, dir.Name() + "/./syn.wdi", U("Совпадение словарей недопустимо!"), d.edRepeats},
  };
  // Each refusal gives one message, puts the focus on the field to correct and leaves the dialog
  // open. In the last row "/./" spells the same file differently, so comparing the two texts would
  // not catch it.
  for (const Case& k : refused) {
    d.edDictionary->setText(FromCp1251(k.dictionary));
    d.edRepeats->setText(FromCp1251(k.repeats));
    QTest::mouseClick(d.btSave, Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{k.message}) << k.repeats;
    EXPECT_EQ(d.focusWidget(), k.focus) << k.repeats;
    EXPECT_TRUE(d.isVisible());
  }
  // A dictionary that does not load writes nothing.
  const std::string isk = dir.File("rep.isk");
  // The file exists but its contents are no compiled dictionary, so this gets past the field
  // checks and fails at loading.
  d.edDictionary->setText(FromCp1251(dir.Write("bad.wdi", "not a dictionary")));
  d.edRepeats->setText(FromCp1251(isk));
  QTest::mouseClick(d.btSave, Qt::LeftButton);
  EXPECT_EQ(TakeMessages().size(), 1u);
  EXPECT_FALSE(FileExists(isk));
  EXPECT_TRUE(d.isVisible());

  // The blanks around the name must not matter, and the dialog puts the trimmed name back into the
  // field.
  d.edDictionary->setText(FromCp1251(" " + compiled.FileName + " "));
  QTest::mouseClick(d.btSave, Qt::LeftButton);
  EXPECT_EQ(d.edDictionary->text(), FromCp1251(compiled.FileName));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Повторы-синонимы успешно сохранены в файле ") + isk});
  // Both crossword words get a line of their own. The synonyms of "кот" follow it with "#кот" as a
  // pointer back, the second "Зверь" is dropped as a repeat, and "дом", which has no synonyms,
  // stands alone.
  EXPECT_EQ(ReadBytes(isk), Crlf({"кот", "зверь / #кот", "животное / #кот", "дом"}));
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

}  // namespace
