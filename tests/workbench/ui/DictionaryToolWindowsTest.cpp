/*
 * Drives the dictionary tools the way a user does: from the menu of the dictionaries window, then
 * by filling fields and pressing buttons in each dialog. A test writes its source dictionaries
 * into its own folder, types their names, clicks, and compares the messages, the focused control
 * and the exact bytes of the result. The message store, the settings file name and the file
 * chooser are global, so the fixture sets or clears them around the tests. Reading the messages
 * empties them, which is why they are taken after each click. A dialog must be shown before focus
 * is checked, since an unshown window has no focused control.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <map>

#include "common/TestKit.h"
#include "common/WidgetKit.h"
#include "common/WindowPicture.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/GlobalOption.h"
#include "workbench/ToolFiles.h"
#include "workbench/ui/DictionaryCheck.h"
#include "workbench/ui/DictionaryCombine.h"
#include "workbench/ui/DictionaryDeleteTag.h"
#include "workbench/ui/DictionaryImport.h"
#include "workbench/ui/DictionaryMain.h"
#include "workbench/ui/DictionaryMask.h"
#include "workbench/ui/DictionaryObjedinenie.h"
#include "workbench/ui/DictionaryPhrase.h"
#include "workbench/ui/DictionaryRecompile.h"

namespace {

// Sends a real mouse click, so a disabled button does not react to it. The tests of blocked
// controls rely on that.
void Click(QWidget* w, const char* name) { QTest::mouseClick(Child<QPushButton>(w, name), Qt::LeftButton); }
// Replaces the whole text of the field at once; no keys are simulated. The text comes in CP1251,
// as the file names and messages are in these tests.
void Type(QWidget* w, const char* field, const std::string& cp1251) {
  Child<QLineEdit>(w, field)->setText(FromCp1251(cp1251));
}
// hasFocus is true only in the active window, so this has meaning after the dialog has been shown.
bool Focused(QWidget* w, const char* name) { return Child<QWidget>(w, name)->hasFocus(); }

// Gives each test its own folder and keeps the settings file inside it.
class DictionaryToolWindows : public ::testing::Test {
 protected:
  // Messages are cleared at the start and not at the end, so a test may leave some behind without
  // disturbing the next one.
  void SetUp() override {
    TakeMessages();
    GlobalOption.IniFileName = dir.File("cross.ini");
  }
  void TearDown() override {
    GlobalOption.IniFileName.clear();
    SetToolFileChooser(nullptr);
  }
  // Shows the dialog as the dictionaries window does and waits until it is on the screen.
  static void Show(QDialog& d) {
    d.show();
    // The assertion leaves only this function. Callers wrap the call in ASSERT_NO_FATAL_FAILURE so
    // that the test stops as well.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  }
  TestFolder dir;
};

TEST_F(DictionaryToolWindows, ToolsMenuHoldsEveryToolInOrderAndOpensItsDialog) {
  TfmDictionaryMain w;
  QMenu* menu = w.ToolsMenu();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->menuAction()->isVisible());
  std::vector<std::string> names;
  // A separator is noted as an empty string, so its place in the order is checked along with the
  // tools.
  for (QAction* a : menu->actions()) names.push_back(a->isSeparator() ? "" : a->objectName().toStdString());
  // The two splitting tools come from their own file; without them one separator stands after packing.
  std::vector<std::string> want = {"miObjedinenie", "miDictionaryCombine", "miPackDictionary", "",
                                   "miImport", "miPhraseCompile", "miDeCompilation", "miMask", "miDeleteTags"};
  std::vector<std::string> mine;
  // The two splitting tools are optional in the menu and are filtered out, which leaves one
  // expected list for both cases.
  for (const std::string& n : names)
    if (n != "miRazbivka" && n != "miSkanOpr") mine.push_back(n);
  // With the splitting tools present, taking them out leaves two separators side by side, at
  // positions 3 and 4, and the second is removed. Without them position 4 holds miImport and
  // nothing is erased. The size check keeps the index inside the list.
  if (mine.size() > 4 && mine[4].empty()) mine.erase(mine.begin() + 4);  // the separator after them
  EXPECT_EQ(mine, want);

  struct Item { const char* name; const char* caption; const char* shortcut; const char* dialog; const char* title; };
  // Captions are compared with their "&" marks, so a changed access key shows up as a failure too.
  const Item items[] = {
      {"miObjedinenie", "О&бъединение словарей", "", "fmObjedinenie", "Объединение словарей"},
      {"miDictionaryCombine", "Сло&жное объединение", "", "fmDictionaryCombine", "Сложное объедиение словарей"},
      {"miPackDictionary", "У&паковка словаря", "", "fmCheckDictionary", "Упаковка словаря"},
      {"miImport", "И&мпорт слов", "Ctrl+I", "fmDictionaryImport", "Импорт словаря из кроссвордов"},
      {"miPhraseCompile", "С&ловарь из фраз", "", "fmDictionaryPhrase", "Создание словаря из списка фраз"},
      {"miDeCompilation", "Д&екомпиляция словаря", "", "fmDictionaryRecompile", "Декомпиляция словаря"},
      {"miMask", "&Маскирование", "", "fmDictionaryMask", "Маскирование словаря"},
      {"miDeleteTags", "У&даление тегов", "", "fmDictionaryDeleteTag", "Удаление тегов"},
  };
  std::vector<std::string> opened;
  // Stands in for the modal run of the dialog, which would otherwise block the test. It notes the
  // name and the title and returns 0, as a cancelled dialog does.
  w.ExecDialog = [&](QDialog& d) {
    opened.push_back(d.objectName().toStdString() + "|" + d.windowTitle().toStdString());
    return 0;
  };
  for (const Item& it : items) {
    SCOPED_TRACE(it.name);
    QAction* a = nullptr;
    for (QAction* m : menu->actions())
      if (m->objectName() == it.name) a = m;
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), Q(it.caption));
    EXPECT_EQ(a->shortcut().toString(), QString(it.shortcut));
    a->trigger();
    // Protects the back() below: an action that opens nothing would leave the list empty on the
    // first round.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), std::string(it.dialog) + "|" + it.title);
  }
  // The import's shortcut works from the window.
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Shortcuts are delivered in the active window, so showing it is not enough.
  w.activateWindow();
  // Forgets the dialogs opened from the menu, so that the one entry compared below can come only
  // from the shortcut.
  opened.clear();
  QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(opened, std::vector<std::string>{std::string("fmDictionaryImport|") + "Импорт словаря из кроссвордов"});
  SaveWindowPicture(&w, "fmDictionaryMain-tools");
  // popup returns at once, whereas exec would wait for a choice.
  menu->popup(w.mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  SaveWindowPicture(menu, "fmDictionaryMain-toolsMenu");
  menu->hide();
}

TEST_F(DictionaryToolWindows, FileButtonsAskWithTheirTitlesAndFill) {
  // One row per file button: the dialog to make, the button, the field it fills and what the file
  // chooser must be asked for. The factory builds a new dialog for every row, so no row sees
  // fields filled by another.
  struct Case {
    std::function<TToolDialog*()> make;
    const char *button, *field, *title;
    bool save, multi;
    const char* firstFilter;
    // Asking before overwriting is the rule. The row for the additions dictionary turns it off:
    // that file is chosen with a save dialog although it is an existing one, which the complex
    // merge reads and rewrites.
    bool confirmOverwrite = true;
  };
  const Case cases[] = {
      {[] { return new TfmCheckDictionary; }, "btFileName", "edFileName1", "Выбор файла", false, false, "Словари (*.dic)"},
      {[] { return new TfmCheckDictionary; }, "btFileSelect", "edFileName2", "Запись файла", true, false, "Словари (*.dic)"},
      {[] { return new TfmObjedinenie; }, "btFileName", "edNewFileName", "Запись файла", true, false, "Словари (*.dic)"},
      {[] { return new TfmDictionaryCombine; }, "btFile2", "edDictionary2", "Выбор словаря", true, false, "Текстовые словари (*.dic)", false},
      {[] { return new TfmDictionaryImport; }, "btFileName1", "edFileName1", "Выбор файла", false, false, "Текстовые файлы (*.txt)"},
      {[] { return new TfmDictionaryRecompile; }, "btFileName1", "edFileName1", "Выбор словаря", false, false, "Скомпилированные словари (*.wdi)"},
      {[] { return new TfmDictionaryMask; }, "btFileName2", "edFileName2", "Выбор файла", false, false, "Словари (*.dic)"},
      {[] { return new TfmDictionaryMask; }, "btFileResult", "edFileResult", "Запись словаря", true, false, "Словари (*.dic)"},
      {[] { return new TfmDictionaryDeleteTag; }, "btDictionary1", "edDictionary1", "Выбор исходного словаря", false, false, "Текстовые словари (*.dic)"},
      {[] { return new TfmDictionaryPhrase; }, "btFile2", "edDictionary2", "Создаваемый словарь", true, false, "Текстовые словари (*.dic)"},
      {[] { return new TfmDictionaryPhrase; }, "btFile3", "edDictionary3", "Выбор списка фраз", false, false, "Текстовые словари (*.dic)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::unique_ptr<TToolDialog> d(c.make());
    SCOPED_TRACE(d->objectName().toStdString());
    // In the packing dialog the second file button is disabled until copying is switched on, and a
    // click on it would ask nothing. Other dialogs have no such box and are left alone.
    if (auto* copy = d->findChild<QCheckBox*>("cbCopy")) copy->setChecked(true);
    int asked = 0;
    SetToolFileChooser([&](const TToolFileAsk& ask) -> QStringList {
      // Counts the calls, because the checks in here would pass unnoticed if the button did not
      // ask at all.
      ++asked;
      EXPECT_EQ(ask.title, Q(c.title));
      EXPECT_EQ(ask.save, c.save);
      EXPECT_EQ(ask.multi, c.multi);
      // The filter string lists its entries with ";;" between them. The first is the one the file
      // dialog opens with.
      EXPECT_EQ(ask.filter.split(";;").front(), Q(c.firstFilter));
      EXPECT_EQ(ask.folder, GlobalOption.DictionaryDir);
      EXPECT_EQ(ask.confirmOverwrite, c.confirmOverwrite);
      EXPECT_FALSE(ask.defaultSuffix.isEmpty());
      return {"/x/chosen.dic"};
    });
    Click(d.get(), c.button);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Child<QLineEdit>(d.get(), c.field)->text(), "/x/chosen.dic");
    // Cancelling the file dialog leaves the field as it was.
    SetToolFileChooser([](const TToolFileAsk&) { return QStringList(); });
    // An empty list is how a cancelled choice arrives. Taking it as a name would wipe the field.
    Click(d.get(), c.button);
    EXPECT_EQ(Child<QLineEdit>(d.get(), c.field)->text(), "/x/chosen.dic");
  }
  TakeMessages();
}

TEST_F(DictionaryToolWindows, PackingSwitchesModesPacksAndCopies) {
  // One entry with a capital letter, a definition repeated in another case and an empty
  // definition, so that a single run shows all three being cleaned up.
  const std::string src = dir.Write("a.dic", Crlf({"Кот / животное; Животное; ; зверь"}));
  TfmCheckDictionary d;
  ASSERT_NO_FATAL_FAILURE(Show(d));
  auto* copy = Child<QCheckBox>(&d, "cbCopy");
  // Packing works on one file in place, so the controls for the second file are off until copying
  // is chosen.
  EXPECT_FALSE(Child<QLineEdit>(&d, "edFileName2")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(&d, "btFileSelect")->isEnabled());
  EXPECT_EQ(Child<QPushButton>(&d, "btDo")->text(), Q("У&паковать"));

  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Введите имя файла!")});
  EXPECT_TRUE(Focused(&d, "edFileName1"));

  // The blanks around the name are removed, and the field shows the trimmed name afterwards.
  Type(&d, "edFileName1", "  " + src + " ");
  Click(&d, "btDo");
  EXPECT_EQ(Child<QLineEdit>(&d, "edFileName1")->text(), FromCp1251(src));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Упаковка произведена!")});
  // The word is in lower case, "Животное" has gone as a repeat of "животное", and the empty
  // definition has been dropped.
  EXPECT_EQ(ReadBytes(dir.File("a.dic")), Crlf({"кот / животное; зверь"}));
  // After a run the focus goes to the closing button, and the dialog stays open for another file.
  EXPECT_TRUE(Focused(&d, "btCancel"));
  EXPECT_TRUE(d.isVisible());
  SaveWindowPicture(&d, "fmCheckDictionary");

  // Copying changes the button text, its hint and the window title together. Switching it off at
  // the end of the test must bring the packing texts back.
  copy->setChecked(true);
  EXPECT_TRUE(Child<QLineEdit>(&d, "edFileName2")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(&d, "btFileSelect")->isEnabled());
  EXPECT_EQ(Child<QPushButton>(&d, "btDo")->text(), Q("К&опировать"));
  EXPECT_EQ(Child<QPushButton>(&d, "btDo")->toolTip(), Q("Копировать словарь"));
  EXPECT_EQ(d.windowTitle(), Q("Копирование словаря"));
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Введите имя файла!")});
  EXPECT_TRUE(Focused(&d, "edFileName2"));
  // The source under another spelling is refused and not touched.
  std::filesystem::create_symlink(dir.path() / "a.dic", dir.path() / "link.dic");
  // The name goes through "/./" and a symbolic link, and still leads to the source. Only a
  // comparison of the files themselves, not of their names, notices it.
  Type(&d, "edFileName2", dir.Name() + "/./link.dic");
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Совпадение словарей недопустимо!")});
  EXPECT_TRUE(Focused(&d, "edFileName2"));
  Type(&d, "edFileName2", dir.Name() + "/b.dic");
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Копирование закончено!")});
  // The source was packed earlier in this test, so the copy has the packed contents.
  EXPECT_EQ(ReadBytes(dir.File("b.dic")), Crlf({"кот / животное; зверь"}));
  SaveWindowPicture(&d, "fmCheckDictionary-copy");

  copy->setChecked(false);
  EXPECT_EQ(d.windowTitle(), Q("Упаковка словаря"));
  EXPECT_EQ(Child<QPushButton>(&d, "btDo")->toolTip(), Q("Упаковать словарь"));
}

TEST_F(DictionaryToolWindows, MergingAsksAboutAnUnreadableSource) {
  const std::string a = dir.Write("a.dic", Crlf({"кот / зверь"}));
  const std::string b = dir.Write("b.dic", Crlf({"кот / животное", "пёс / друг"}));
  // This file has to exist while it is being added. It is deleted later to become the source that
  // cannot be read.
  const std::string gone = dir.Write("c.dic", Crlf({"лис / хитрец"}));
  TfmObjedinenie d;
  ASSERT_NO_FATAL_FAILURE(Show(d));
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Выберите словари для объединения!")});
  EXPECT_TRUE(Focused(&d, "btAdd"));

  SetToolFileChooser([&](const TToolFileAsk& ask) -> QStringList {
    EXPECT_EQ(ask.title, Q("Выбор файла"));
    EXPECT_TRUE(ask.multi);
    EXPECT_FALSE(ask.save);
    // The names come unsorted and a.dic comes twice. The list takes it once, which gives three
    // rows.
    return {FromCp1251(b), FromCp1251(gone), FromCp1251(a), FromCp1251(a)};
  });
  Click(&d, "btAdd");
  auto* list = Child<QListWidget>(&d, "lbDictionaries");
  ASSERT_EQ(list->count(), 3);
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Задайте имя объединенного файла!")});
  EXPECT_TRUE(Focused(&d, "edNewFileName"));
  // Differs from a.dic in the list only by case and is refused, so the comparison ignores case
  // even where the file system would see two files.
  Type(&d, "edNewFileName", dir.Name() + "/A.DIC");
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{U("Имя объединенного файла присутствует в списке объединяемых словарей!")});

  // Removed after the checks on the fields, so the next merge finds its name in the list but no
  // file behind it.
  std::filesystem::remove(dir.path() / "c.dic");
  // The merge asks what to do about the unreadable source. Ok goes on with the other two files and
  // writes the result, Cancel gives up and leaves no file.
  struct Case { MsgAnswer answer; const char* out; bool written; } cases[] = {
      {MsgAnswer::Ok, "ok.dic", true},
      {MsgAnswer::Cancel, "cancel.dic", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    Type(&d, "edNewFileName", dir.Name() + "/" + c.out);
    // The answer has to be set before the click, since the question comes up while the click is
    // still being handled.
    DefaultMessages()->Script(c.answer);
    Click(&d, "btDo");
    EXPECT_EQ(std::filesystem::exists(dir.path() / c.out), c.written);
    const auto texts = TakeMessages();
    ASSERT_FALSE(texts.empty());
    // Only the last message is compared, as the question about the source comes before it. The 2
    // words are "кот" and "пёс"; "лис" was in the removed file.
    EXPECT_EQ(texts.back(), c.written ? U("Объединение успешно проведено!\r\nСловарь содержит 2 слов.")
                                      : U("Ошибка объединения. Попытаться объединить другие словари?"));
    EXPECT_TRUE(Focused(&d, "btCancel"));
  }
  // Sorted list: a.dic before b.dic, the later definitions first.
  EXPECT_EQ(ReadBytes(dir.File("ok.dic")), Crlf({"кот / животное; зверь", "пёс / друг"}));

  // Removing the focused row leaves the other two; clearing empties the list.
  list->setCurrentRow(0);
  Click(&d, "btDelete");
  EXPECT_EQ(list->count(), 2);
  SaveWindowPicture(&d, "fmObjedinenie");
  // Clearing works on the whole list, whichever row is current.
  Click(&d, "btClear");
  EXPECT_EQ(list->count(), 0);
}

TEST_F(DictionaryToolWindows, ComplexMergeRewritesBothAndRefusesOneFileTwice) {
  const std::string mainName = dir.Write("main.dic", Crlf({"кот / зверь", "пёс / друг"}));
  const std::string adds = dir.Write("adds.dic", Crlf({"кот / хищник", "пёс / сторож"}));
  TfmDictionaryCombine d;
  ASSERT_NO_FATAL_FAILURE(Show(d));
  // The fields are checked from the top: the first empty one gives the message and gets the focus,
  // and the second is not mentioned until the first is filled.
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Задайте словарь для объединения.")});
  EXPECT_TRUE(Focused(&d, "edDictionary1"));
  Type(&d, "edDictionary1", mainName);
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Задайте словарь c дополнениями.")});
  EXPECT_TRUE(Focused(&d, "edDictionary2"));

  // The relative name has to mean the same file as the absolute one, so the working folder is
  // moved for a single click. It belongs to the whole process and is put back before anything is
  // checked.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  Type(&d, "edDictionary2", "./main.dic");
  Click(&d, "btDo");
  std::filesystem::current_path(cwd);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Совпадение словарей недопустимо!")});
  EXPECT_TRUE(Focused(&d, "edDictionary2"));
  // The refusal comes before any writing: main.dic is byte for byte as it was.
  EXPECT_EQ(ReadBytes(dir.File("main.dic")), Crlf({"кот / зверь", "пёс / друг"}));

  Type(&d, "edDictionary2", adds);
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Операция успешно завершена!")});
  // The definitions from the additions stand before the old ones: "хищник" before "зверь",
  // "сторож" before "друг".
  EXPECT_EQ(ReadBytes(dir.File("main.dic")), Crlf({"кот / хищник; зверь", "пёс / сторож; друг"}));
  // Both entries have gone over to main.dic, and the additions file is left in place but empty.
  EXPECT_EQ(ReadBytes(dir.File("adds.dic")), "");
  EXPECT_TRUE(Focused(&d, "btCancel"));
  SaveWindowPicture(&d, "fmDictionaryCombine");
}

TEST_F(DictionaryToolWindows, ImportAddsCluesToTheDictionary) {
  // Clues and answers are tied by their numbers, and the answers are out of order on purpose: 2
  // comes before 1. Pairing them by position would give the wrong words.
  const std::string txt = dir.Write("in.txt", Crlf({"1. Домашнее животное. 2. Река в Африке", "2. Нил 1. Кошка."}));
  TfmDictionaryImport d;
  ASSERT_NO_FATAL_FAILURE(Show(d));
  // Shows the order of the checks: a source name, a source that exists, then a dictionary name.
  // Only the last row passes them all, and its two messages come from one run.
  struct Step { std::string text, dic; std::vector<std::string> messages; const char* focus; } steps[] = {
      {"", "", {U("Введите имя файла!")}, "edFileName1"},
      {dir.Name() + "/none.txt", "", {U("Файл ") + dir.Name() + U("/none.txt не существует!\r\nВыберите существующий файл.")}, "edFileName1"},
      {txt, "", {U("Введите имя файла!")}, "edFileName2"},
      {txt, dir.Name() + "/out.dic", {U("Успешно импортировано 2 слов."), U("Импорт произведен!")}, "btCancel"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.focus);
    // Both fields are filled again on every step, so no step depends on what the one before it
    // left.
    Type(&d, "edFileName1", s.text);
    Type(&d, "edFileName2", s.dic);
    Click(&d, "btDo");
    EXPECT_EQ(TakeMessages(), s.messages);
    EXPECT_TRUE(Focused(&d, s.focus));
  }
  // Answer 2, "Нил", gets clue 2, and answer 1, "Кошка.", gets clue 1. The entries follow the
  // order of the answers, the words are in lower case, and the point after "Кошка" is gone while
  // the one ending its clue stays.
  EXPECT_EQ(ReadBytes(dir.File("out.dic")), Crlf({"нил / Река в Африке", "кошка / Домашнее животное."}));
  SaveWindowPicture(&d, "fmDictionaryImport");
}

TEST_F(DictionaryToolWindows, BackConversionWritesTheTextDictionary) {
  dir.Write("src.dic", Crlf({"кот / зверь; хищник", "ёж / колючий"}));
  TWorkDictionary w;
  // The dictionary is compiled only as input for the dialog, so its own progress display is
  // switched off.
  w.ShowProgress = false;
  w.FileName = dir.File("w.wdi");
  ASSERT_TRUE(w.Compile({dir.File("src.dic")}, DefaultFilterOption, DefaultDictionaryOption()));
  TfmDictionaryRecompile d;
  ASSERT_NO_FATAL_FAILURE(Show(d));
  // Blanks alone count as an empty field.
  Type(&d, "edFileName1", "   ");
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Заполните поле <Скомпилированный словарь>")});
  EXPECT_TRUE(Focused(&d, "edFileName1"));
  Type(&d, "edFileName1", dir.Name() + "/w.wdi");
  Click(&d, "btDo");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Заполните поле <Текстовый словарь>")});
  EXPECT_TRUE(Focused(&d, "edFileName2"));
  Type(&d, "edFileName2", dir.Name() + "/back.dic");
  Click(&d, "btDo");
  // Only the last message matters here; others may come before it during the run.
  EXPECT_EQ(TakeMessages().back(), U("Декомпиляция успешно завершена!"));
  // "ёж" now stands before "кот", although the source had them the other way round, so the text
  // comes back in another order with its definitions intact.
  EXPECT_EQ(ReadBytes(dir.File("back.dic")), Crlf({"ёж / колючий", "кот / зверь; хищник"}));
  SaveWindowPicture(&d, "fmDictionaryRecompile");
}

TEST_F(DictionaryToolWindows, MaskKeepsTheListedWords) {
  const std::string src = dir.Write("s.dic", Crlf({"кот / зверь", "пёс / друг", "слон / великан"}));
  // The first line has a number after the word, and the second begins with a capital letter. Both
  // affect what counts as a match.
  const std::string mask = dir.Write("m.dic", Crlf({"кот 5", "Слон"}));
  TfmDictionaryMask d;
  ASSERT_NO_FATAL_FAILURE(Show(d));
  // The result name is asked for before the mask, so the messages do not follow the numbering of
  // the fields. The clash is looked for once all three names are given.
  struct Step { std::string source, mask, result; const char* message; const char* focus; } steps[] = {
      {"", "", "", "Введите имя исходного словаря!", "edFileName1"},
      {src, "", "", "Введите имя словаря-результата!", "edFileResult"},
      {src, "", dir.Name() + "/r.dic", "Введите имя файла!", "edFileName2"},
      {src, mask, src, "Совпадение словарей недопустимо!", "edFileResult"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.message);
    Type(&d, "edFileName1", s.source);
    Type(&d, "edFileName2", s.mask);
    Type(&d, "edFileResult", s.result);
    Click(&d, "btDo");
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{U(s.message)});
    EXPECT_TRUE(Focused(&d, s.focus));
  }
  // Only the result name is replaced. The source and the mask are still those of the last refused
  // step.
  Type(&d, "edFileResult", dir.Name() + "/r.dic");
  Click(&d, "btDo");
  // Success gives no message in this tool; only the focus moving to btCancel shows that the run is
  // over.
  EXPECT_TRUE(TakeMessages().empty());
  // "кот 5" keeps "кот", so what follows the word is ignored. "Слон" does not keep "слон", because
  // the case differs, and "пёс" is not listed.
  EXPECT_EQ(ReadBytes(dir.File("r.dic")), Crlf({"кот / зверь"}));
  EXPECT_EQ(ReadBytes(dir.File("s.dic")), Crlf({"кот / зверь", "пёс / друг", "слон / великан"}));
  EXPECT_TRUE(Focused(&d, "btCancel"));
  SaveWindowPicture(&d, "fmDictionaryMask");
}

TEST_F(DictionaryToolWindows, TagRemovalFollowsItsCheckBoxes) {
  // The first definition is a picture tag after a formatting tag, the second ends in one point and
  // the third in two. The second word has no definitions at all.
  const std::string src = dir.Write("s.dic", Crlf({"кот / &FB+&Iкот.wmf; текст.; ещё..", "пёс / "}));
  TfmDictionaryDeleteTag d;
  ASSERT_NO_FATAL_FAILURE(Show(d));
  auto* all = Child<QCheckBox>(&d, "cbAllTagsDelete");
  auto* graph = Child<QCheckBox>(&d, "cbExceptGraphTag");
  // A doubled "&" is how Qt shows a plain ampersand in a caption, so the user reads "&I".
  EXPECT_EQ(graph->text(), Q("Кроме тега &&I"));
  // The exception is ticked from the start but has an effect only when all tags are removed, so it
  // stays disabled until then.
  EXPECT_FALSE(graph->isEnabled());
  EXPECT_TRUE(graph->isChecked());
  all->setChecked(true);
  EXPECT_TRUE(graph->isEnabled());
  Child<QCheckBox>(&d, "cbFinalPointDelete")->setChecked(true);

  // Both names are the same file, which is refused before anything is written. The two runs that
  // follow depend on the source being intact.
  Type(&d, "edDictionary1", src);
  Type(&d, "edDictionary2", src);
  Click(&d, "btOk");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Исходный словарь и словарь результат не должны совпадать!")});
  EXPECT_TRUE(Focused(&d, "edDictionary2"));

  // With the exception on, "&FB+" goes and "&Iкот.wmf" stays. With it off, the picture is dropped
  // and so is its emptied definition. In both runs "текст." loses its point, "ещё.." keeps both of
  // its points, and "пёс", having no definitions, is not written.
  struct Case { bool keepPicture; const char* out; std::string want; } cases[] = {
      {true, "r1.dic", Crlf({"кот / &Iкот.wmf; текст; ещё.."})},
      {false, "r2.dic", Crlf({"кот / текст; ещё.."})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    graph->setChecked(c.keepPicture);
    Type(&d, "edDictionary2", dir.Name() + "/" + c.out);
    Click(&d, "btOk");
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Операция успешно завершена!")});
    EXPECT_EQ(ReadBytes(dir.File(c.out)), c.want);
  }
  SaveWindowPicture(&d, "fmDictionaryDeleteTag");
}

TEST_F(DictionaryToolWindows, PhrasesBecomeEntries) {
  const std::string phrases = dir.Write("p.txt", Crlf({"мама мыла раму"}));
  TfmDictionaryPhrase d;
  ASSERT_NO_FATAL_FAILURE(Show(d));
  Click(&d, "btCreate");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Задайте исходный список фраз!")});
  EXPECT_TRUE(Focused(&d, "edDictionary1"));
  Type(&d, "edDictionary1", phrases);
  Click(&d, "btCreate");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Задайте создаваемый словарь!")});
  EXPECT_TRUE(Focused(&d, "edDictionary2"));
  Type(&d, "edDictionary2", dir.Name() + "/out.dic");
  // The third name is a list the tool reads, so it may not be the file being created. The message
  // puts the focus on the result name.
  Type(&d, "edDictionary3", dir.Name() + "/out.dic");
  Click(&d, "btCreate");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Совпадение словарей недопустимо!")});
  EXPECT_TRUE(Focused(&d, "edDictionary2"));
  // The refused run must not have created the result, not even as an empty file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.dic"));

  // While the run pumps messages, neither closing nor a second click gets through.
  ServicesGuard guard;
  int pumps = 0;
  // Runs inside the work started by btCreate and tries the ways to disturb it: Escape-like
  // rejection, closing the window and a second start.
  SetProcessMessages([&] {
    ++pumps;
    d.reject();
    d.close();
    Click(&d, "btCreate");
  });
  // The third list may be left empty. Clearing it removes the clash and lets the run start.
  Type(&d, "edDictionary3", "");
  Click(&d, "btCreate");
  // The callback refers to locals of this test and would click again on any later pumping, so it
  // is taken off straight after the run.
  SetProcessMessages(nullptr);
  // Without a single pump the attempts above would not have been made, and the checks below would
  // prove nothing.
  EXPECT_GT(pumps, 0);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(Child<QPushButton>(&d, "btCreate")->isEnabled());
  // Exactly one message, so the clicks made during the run did not start another one.
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{U("Создание словаря из фраз успешно завершено\r\nОн содержит 3 слов(а)")});
  // Each word of the phrase becomes an entry, and its definition is the phrase with that word
  // replaced by "...". Three words give the three entries counted in the message.
  EXPECT_EQ(ReadBytes(dir.File("out.dic")),
            Crlf({"мама / ... мыла раму", "мыла / мама ... раму", "раму / мама мыла ..."}));
  SaveWindowPicture(&d, "fmDictionaryPhrase");
}

}  // namespace
