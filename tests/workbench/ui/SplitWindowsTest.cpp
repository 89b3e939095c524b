// The splitting window and the scanword definition editor, driven as a user would.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/GlobalOption.h"
#include "settings/ui/FileListBox.h"
#include "settings/ui/PaintBox.h"
#include "workbench/ToolFiles.h"
#include "workbench/ui/CrosswordFindWord.h"
#include "platform/SpellChecker.h"
#include "export/ui/AddExportSetup.h"
#include "export/ui/ExportSetup.h"
#include "templates/Shablon.h"
#include "workbench/ui/CrosswordOprViewParameters.h"
#include "workbench/ui/CrosswordSkanParameters.h"
#include "workbench/ui/DefinitionEditor.h"
#include "workbench/ui/DictionaryMain.h"
#include "workbench/ui/DictionaryRazbivka.h"
#include "workbench/ui/DictionarySkanWindow.h"
#include "workbench/ui/RunView.h"
#include "workbench/ui/ToolDialogParts.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

void Script(MsgAnswer a) { DefaultMessages()->Script(a); }

class SplitWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeMessages();
    GlobalOption.IniFileName = dir.File("cross.ini");
    GlobalOption.DictionaryDir = dir.Name();
  }
  void TearDown() override {
    SetToolDialogRunner(nullptr);
    SetToolFileChooser(nullptr);
    GlobalOption.IniFileName.clear();
    GlobalOption.DictionaryDir.clear();
    TakeMessages();
  }
  // A compiled work dictionary of the lines.
  void CompileWork(std::initializer_list<const char*> lines) {
    dir.Write("work.dic", Crlf(lines));
    work.FileName = dir.File("work.wdi");
    ASSERT_TRUE(work.Compile({dir.File("work.dic")}, DefaultFilterOption, DefaultDictionaryOption()));
    ASSERT_TRUE(work.Load());
  }
  TestFolder dir;
  TWorkDictionary work;
};

void SelectAll(TFileListBox* l) {
  for (int r = 0; r < l->count(); ++r) l->item(r)->setSelected(true);
}

TEST_F(SplitWindows, SplittingAppendsToEveryTargetAndReportsTheMissingOne) {
  CompileWork({"кот / зверь; животное", "ёж / колючий"});
  const std::string split = dir.Write("split.dic", Crlf({"кот / животное; Животное", "дом / жильё", "", "ёж / ночной"}));
  const std::string a = dir.Write("a.dic", "");
  const std::string missing = dir.File("missing.dic");
  TfmDictionaryRazbivka w;
  w.SetDictionary(&work);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.OpenSplitFile(split);
  EXPECT_EQ(w.Word(), U("кот"));
  // The file's definitions first, then the work dictionary's, no repeats whatever the case.
  EXPECT_EQ(w.GetDefinitionText(), U("животное; зверь"));
  EXPECT_EQ(w.pnInfo->palette().color(QPalette::Window), QColor(Qt::green));

  w.lbDictionaries->AddFile(a);
  w.lbDictionaries->AddFile(missing);
  SelectAll(w.lbDictionaries);
  // A line break typed into the definitions does not split the entry in the target: CR and LF
  // become blanks.
  w.SetDefinitionText(U("животное\r\nзверь"));
  QTest::mouseClick(w.btAddNext, Qt::LeftButton);
  EXPECT_EQ(ReadBytes(dir.File("a.dic")), U("кот / животное  зверь\r\n"));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка записи в файл ") + missing});
  EXPECT_EQ(w.Word(), U("дом"));
  SaveWindowPicture(&w, "fmDictionaryRazbivka");

  // A word typed freely shows only the work dictionary's definitions; an unknown one turns the panel red.
  w.edWord->setText(Q("ёж"));
  EXPECT_EQ(w.GetDefinitionText(), U("колючий"));
  w.cbAddOprFromWorkDictionary->setChecked(false);
  EXPECT_EQ(w.GetDefinitionText(), "");
  w.cbAddOprFromWorkDictionary->setChecked(true);
  w.edWord->setText(Q("тигр"));
  EXPECT_EQ(w.pnInfo->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_EQ(w.GetDefinitionText(), "");
  // An empty word writes nothing.
  w.edWord->clear();
  QTest::mouseClick(w.btAdd, Qt::LeftButton);
  EXPECT_EQ(ReadBytes(dir.File("a.dic")), U("кот / животное  зверь\r\n"));
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SplitWindows, SplittingAsksAtTheEndAndGoesToAWordThroughTheFindDialog) {
  const std::string split = dir.Write("split.dic", Crlf({"кот / животное", "дом / жильё"}));
  TfmDictionaryRazbivka w;
  w.OpenSplitFile(split);
  QTest::mouseClick(w.btNextWord, Qt::LeftButton);
  EXPECT_EQ(w.Word(), U("дом"));
  // Cancel at the end keeps the file open, and the next read asks again.
  Script(MsgAnswer::Cancel);
  QTest::mouseClick(w.btNextWord, Qt::LeftButton);
  EXPECT_TRUE(w.SplitFile().IsOpen());
  EXPECT_EQ(w.Word(), "");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Файл разбивки выбран полностью. Закрыть?")});
  QTest::mouseClick(w.btNextWord, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Файл разбивки выбран полностью. Закрыть?")});
  EXPECT_FALSE(w.SplitFile().IsOpen());

  // "Перейти на слово": the find dialog only takes the word; the file is read again from its start.
  w.OpenSplitFile(split);
  std::vector<QString> asked;
  QString answer = Q("кот");
  SetToolDialogRunner([&](QDialog& d) {
    auto* f = qobject_cast<TfmCrosswordFindWord*>(&d);
    EXPECT_TRUE(f);
    if (!f) return int(QDialog::Rejected);
    EXPECT_TRUE(f->InputOnly);
    asked.push_back(f->windowTitle());
    f->edWord->setText(answer);
    QTest::mouseClick(f->btFind, Qt::LeftButton);
    return f->result();
  });
  QTest::mouseClick(w.btNextWord, Qt::LeftButton);
  EXPECT_EQ(w.Word(), U("дом"));
  QTest::mouseClick(w.btFind, Qt::LeftButton);
  EXPECT_EQ(w.Word(), U("кот"));
  EXPECT_EQ(w.GetDefinitionText(), U("животное"));
  answer = Q("кит");
  QTest::mouseClick(w.btFind, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Слово кит не найдено!")});
  EXPECT_FALSE(w.SplitFile().IsOpen());
  EXPECT_EQ(w.Word(), "");
  EXPECT_EQ(asked, (std::vector<QString>{Q("Поиск слова"), Q("Поиск слова")}));

  // "Сменить файл": a file that cannot be opened leaves no word of the old one.
  w.OpenSplitFile(split);
  const std::string none = dir.File("none.dic");
  SetToolFileChooser([&](const TToolFileAsk& a) {
    EXPECT_EQ(a.title, Q("Выбор файла для разбивки"));
    return QStringList{FromCp1251(none)};
  });
  QTest::mouseClick(w.btChangeFile, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка открытия файла ") + none});
  EXPECT_FALSE(w.SplitFile().IsOpen());
  EXPECT_EQ(w.Word(), "");
  EXPECT_EQ(w.GetDefinitionText(), "");
}

TEST_F(SplitWindows, SplittingSwitchesBetweenTheRunViewAndThePlainMemo) {
  TfmDictionaryRazbivka w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.SetDefinitionText(U("кошка; ксошка"));
  SetToolDialogRunner([](QDialog& d) {
    auto* p = qobject_cast<TfmCrosswordViewParameters*>(&d);
    EXPECT_TRUE(p);
    if (!p) return int(QDialog::Rejected);
    p->cbBlockShow->setChecked(!p->cbBlockShow->isChecked());
    p->cbSpellCheck->setChecked(true);
    return int(QDialog::Accepted);
  });
  QTest::mouseClick(w.btCheck, Qt::LeftButton);
  EXPECT_TRUE(w.ViewParameters().BlockDetailedShow);
  EXPECT_EQ(w.stOpr->currentWidget(), w.mmOpr);
  EXPECT_EQ(w.mmOpr->toPlainText(), Q("кошка; ксошка"));
  // Back to the run view: the misspelled word in the spelling style.
  QTest::mouseClick(w.btCheck, Qt::LeftButton);
  EXPECT_EQ(w.stOpr->currentWidget(), w.reOpr);
  EXPECT_EQ(w.GetDefinitionText(), U("кошка; ксошка"));
  ASSERT_TRUE(w.SpellChecker().IsOpen());
  std::vector<int> styles;
  for (int i = 0; i < w.reOpr->Runs().Count(); ++i)
    if (w.reOpr->Runs().IsWordRun(i)) styles.push_back(w.reOpr->Runs().GetRunStyle(i));
  EXPECT_EQ(styles, (std::vector<int>{TRunView::Normal, TRunView::Misspelled}));
  SaveWindowPicture(&w, "fmDictionaryRazbivka_spelling");
  // The word field turns red for a misspelled word.
  w.edWord->setText(Q("ксошка"));
  EXPECT_EQ(w.edWord->palette().color(QPalette::Text), QColor(Qt::red));
}

// ---- the scanword definition editor ----

TEST_F(SplitWindows, ScanwordEditorWalksWordsAndDefinitions) {
  const std::string src = dir.Write(
      "src.dic", Crlf({"кот / животное.; зверь", "кот / хищник", "кот / ток##~мурлыка", "ёж / ..", "ёж / Ё.", "дом / жильё"}));
  TfmDictionarySkan w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.OpenSource(src);
  EXPECT_EQ(w.Word(), U("кот"));
  // One word on three lines: every definition of the three, the first shown without its full stop.
  ASSERT_EQ(w.lbOpredelenia->count(), 4);
  EXPECT_EQ(w.GetDefinitionText(), U("животное"));
  EXPECT_EQ(w.stStatus[2]->text(), "1/6");
  QTest::mouseClick(w.btNextOpr, Qt::LeftButton);
  QTest::mouseClick(w.btNextOpr, Qt::LeftButton);
  QTest::mouseClick(w.btNextOpr, Qt::LeftButton);
  EXPECT_EQ(w.GetDefinitionText(), U("мурлыка"));  // the anagram head is not shown
  // Past the last definition: the next word, past all three lines.
  QTest::mouseClick(w.btNextOpr, Qt::LeftButton);
  EXPECT_EQ(w.Word(), U("ёж"));
  EXPECT_EQ(w.stStatus[2]->text(), "4/6");
  EXPECT_EQ(w.GetDefinitionText(), "..");
  w.lbOpredelenia->setCurrentRow(1);
  EXPECT_EQ(w.GetDefinitionText(), U("Ё."));  // two characters keep their stop
  QTest::mouseClick(w.btPrevWord, Qt::LeftButton);
  EXPECT_EQ(w.Word(), U("кот"));
  QTest::mouseClick(w.btNextWord, Qt::LeftButton);
  QTest::mouseClick(w.btNextWord, Qt::LeftButton);
  EXPECT_EQ(w.Word(), U("дом"));

  // "Перейти!" searches on from the current word, then from the start when asked.
  w.edWord->setText(Q("ёж"));
  Script(MsgAnswer::Ok);
  QTest::mouseClick(w.btFind, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Слово ёж не найдено. Начать поиск сначала?")});
  EXPECT_EQ(w.Word(), U("ёж"));
  w.edWord->setText(Q("кит"));
  Script(MsgAnswer::Ok);
  QTest::mouseClick(w.btFind, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(),
            (std::vector<std::string>{U("Слово кит не найдено. Начать поиск сначала?"), U("Слово кит не найдено")}));

  // Past the end of the source.
  w.ShowEntry(5);
  QTest::mouseClick(w.btNextWord, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Файл разбивки выбран полностью.")});
  EXPECT_EQ(w.SourceFile(), "");
  EXPECT_EQ(w.Word(), "");
  EXPECT_EQ(w.lbOpredelenia->count(), 0);
}

TEST_F(SplitWindows, ScanwordEditorArrowsWriteTagsAgainstTheClueFormat) {
  TfmDictionarySkan w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  TFormatParameters& clue = w.PreviewScanword().OprFormat;
  ASSERT_EQ(clue.Interline, 100);
  ASSERT_FALSE(clue.Style & 1);
  struct Case {
    const char* text;
    TUpDown* arrows;
    bool up;
    const char* result;
    int shown;
  } cases[] = {
      {"текст", w.udInterLine, true, "&L101текст", 101},
      {"&L101текст", w.udInterLine, false, "текст", 100},
      {"&FB+текст", w.udSymbolWidth, true, "&FB+&W101текст", 101},
      {"&W200текст", w.udSymbolWidth, true, "&W200текст", 200},
      {"&W010текст", w.udSymbolWidth, false, "&W010текст", 10},
      {"&S020&H-текст", w.udInterLine, false, "&L099&S020&H-текст", 99},
      {"&Iкот.wmf", w.udInterLine, true, "&Iкот.wmf", 100},
  };
  for (const Case& c : cases) {
    w.SetDefinitionText(U(c.text));
    QTest::mouseClick(c.up ? c.arrows->btUp : c.arrows->btDown, Qt::LeftButton);
    EXPECT_EQ(w.GetDefinitionText(), U(c.result)) << c.text;
    EXPECT_EQ(c.arrows->Position(), c.shown) << c.text;
  }
  // "Параметры" edits the clue format the tags are written against.
  SetToolDialogRunner([](QDialog& d) {
    auto* p = qobject_cast<TfmCrosswordSkanParameters*>(&d);
    EXPECT_TRUE(p);
    if (!p) return int(QDialog::Rejected);
    EXPECT_EQ(p->spInterLine->value(), 100);
    p->cbBold->setChecked(true);
    p->accept();
    return p->result();
  });
  QTest::mouseClick(w.btParameters, Qt::LeftButton);
  EXPECT_TRUE(w.PreviewScanword().OprFormat.Style & 1);
  w.SetDefinitionText(U("текст"));
  QTest::mouseClick(w.udSymbolWidth->btUp, Qt::LeftButton);
  EXPECT_EQ(w.GetDefinitionText(), U("&W101текст"));
  w.SetDefinitionText(U("&FB-текст"));
  QTest::mouseClick(w.udSymbolWidth->btUp, Qt::LeftButton);
  EXPECT_EQ(w.GetDefinitionText(), U("&FB-&W101текст"));
  // "Размеры ячейки": the sizes page alone, on the preview scanword's template.
  SetToolDialogRunner([](QDialog& d) {
    auto* a = qobject_cast<TfmAddExportSetup*>(&d);
    EXPECT_TRUE(a);
    if (!a) return int(QDialog::Rejected);
    EXPECT_EQ(a->pcMain->count() > 0 && a->pcMain->isTabVisible(a->pcMain->indexOf(a->tsSize)), true);
    EXPECT_FALSE(a->pcMain->isTabVisible(a->pcMain->indexOf(a->tsKeyword)));
    a->edRAZ->SetTenths(200);
    return int(QDialog::Accepted);
  });
  QTest::mouseClick(w.btCellSizes, Qt::LeftButton);
  EXPECT_EQ(w.PreviewScanword().Shablon->CellSize, 200);
  SetToolDialogRunner(nullptr);

  // "Сброс" keeps only the line tags.
  w.SetDefinitionText(U("&FB+&L120&S020текст"));
  EXPECT_EQ(w.udInterLine->Position(), 120);
  QTest::mouseClick(w.btReset, Qt::LeftButton);
  EXPECT_EQ(w.GetDefinitionText(), U("&S020текст"));
  // The tags stand in their own run, shown in the tag style.
  ASSERT_GE(w.reOpr->Runs().Count(), 2);
  EXPECT_EQ(w.reOpr->Runs().GetRunText(0), "&S020");
  EXPECT_EQ(w.reOpr->Runs().GetRunStyle(0), TRunView::Tag);
}

TEST_F(SplitWindows, ScanwordEditorSavesToItsTargetAndDrawsThePreview) {
  const std::string src = dir.Write("src.dic", Crlf({"кот / животное"}));
  TfmDictionarySkan w;
  w.resize(760, 520);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.OpenSource(src);
  QTest::mouseClick(w.btSave, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Не выбран файл сохранения!")});
  EXPECT_EQ(w.focusWidget(), w.edDict2);

  // The source as target, under any name of the same file, is refused and nothing is written.
  std::filesystem::create_symlink(dir.path() / "src.dic", dir.path() / "link.dic");
  const std::string bytes = ReadBytes(src);
  const std::string names[] = {src, dir.Name() + "/./src.dic",
                               FromFsPath(std::filesystem::relative(dir.path() / "src.dic")),
                               dir.Name() + "/link.dic"};
  for (const std::string& same : names) {
    w.SetTarget(same);
    EXPECT_EQ(TakeMessages(),
              std::vector<std::string>{U("Совпадение имен словаря разбивки и словаря сохранения недопустимо!")})
        << same;
    EXPECT_EQ(w.TargetFile(), "") << same;
    EXPECT_EQ(w.edDict2->text(), "") << same;
  }
  EXPECT_EQ(ReadBytes(src), bytes);
  // The other way round: the target's file is refused as source.
  {
    TfmDictionarySkan other;
    other.SetTarget(dir.Name() + "/link.dic");
    EXPECT_EQ(other.TargetFile(), dir.Name() + "/link.dic");
    other.OpenSource(src);
    EXPECT_EQ(TakeMessages(),
              std::vector<std::string>{U("Совпадение имен словаря разбивки и словаря сохранения недопустимо!")});
    EXPECT_EQ(other.SourceFile(), "");
    EXPECT_TRUE(other.Source().Lines.empty());
  }
  // A new target is created at once.
  const std::string target = dir.File("out.dic");
  w.edDict2->setText(FromCp1251(target));
  emit w.edDict2->editingFinished();
  EXPECT_EQ(w.TargetFile(), target);
  EXPECT_TRUE(FileExists(target));
  w.SetDefinitionText(U("домашнее\r\nживотное "));
  QTest::mouseClick(w.btSaveNextWord, Qt::LeftButton);
  EXPECT_EQ(ReadBytes(target), U("кот / домашнее  животное\r\n"));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Файл разбивки выбран полностью.")});
  w.edWord->setText(" ");
  QTest::mouseClick(w.btSave, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Не задано слово!")});

  // The preview: the count of characters, the size the clue cell needed and the gauge.
  w.edWord->setText(Q("кот"));
  w.SetDefinitionText(U("кот"));
  EXPECT_EQ(w.stStatus[0]->text(), Q("Кол. символов: 3"));
  EXPECT_GT(w.PreviewFontSize(), 0);
  EXPECT_TRUE(w.stStatus[1]->text().startsWith(Q("Размер шрифта: ")));
  EXPECT_EQ(w.GaugePercent(), 0);
  w.SetDefinitionText(U("очень длинное определение, которое никак не войдёт в одну маленькую клетку сканворда"));
  const float shrunk = w.PreviewFontSize();
  EXPECT_LT(shrunk, w.PreviewScanword().OprFormat.Size - 0.2f);
  EXPECT_GT(w.GaugePercent(), 0);
  SaveWindowPicture(&w, "fmDictionarySkan");
  // A clue size of 0 leaves the gauge at 0 instead of dividing by it.
  w.PreviewScanword().OprFormat.Size = 0;
  w.RenderPreview();
  EXPECT_EQ(w.GaugePercent(), 0);

  // A click on the preview makes the definition a picture.
  SetToolFileChooser([&](const TToolFileAsk& a) {
    EXPECT_EQ(a.title, Q("Выбор файла"));
    return QStringList{Q("/pics/кот.wmf")};
  });
  QTest::mouseClick(w.pbShow, Qt::LeftButton);
  EXPECT_EQ(w.GetDefinitionText(), U("&I/pics/кот.wmf"));
  EXPECT_EQ(w.PreviewFontSize(), -1);
}

// ---- the menu items ----

std::vector<std::string> ToolNames(TfmDictionaryMain& w) {
  std::vector<std::string> names;
  for (QAction* a : w.ToolsMenu()->actions()) names.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
  return names;
}

TEST_F(SplitWindows, TheDictionaryWindowOpensBothSplittingToolsFromItsMenu) {
  WorkDictionary = &work;
  TfmDictionaryMain w;
  // The other tools' groups, where they are not in the menu yet: the splitting pair stands between
  // two separators whichever tool came first.
  for (const char* other : {"miImport", "miObjedinenie"}) {
    const std::vector<std::string> names = ToolNames(w);
    if (std::find(names.begin(), names.end(), other) != names.end()) continue;
    auto* a = new QAction(other, &w);
    a->setObjectName(other);
    w.AddTool(a);
  }
  const std::vector<std::string> names = ToolNames(w);
  const auto at = std::find(names.begin(), names.end(), "miRazbivka");
  ASSERT_TRUE(at != names.end());
  ASSERT_TRUE(at > names.begin() && at + 2 < names.end());
  EXPECT_EQ(*(at - 1), "-");
  EXPECT_EQ(*(at + 1), "miSkanOpr");
  EXPECT_EQ(*(at + 2), "-");
  EXPECT_EQ(names.front(), "miObjedinenie");
  EXPECT_EQ(std::count(names.begin(), names.end(), "-"), 2);

  QAction* razbivka = w.findChild<QAction*>("miRazbivka");
  QAction* skan = w.findChild<QAction*>("miSkanOpr");
  ASSERT_TRUE(razbivka && skan);
  EXPECT_EQ(razbivka->text(), Q("Р&азбивка словаря"));
  EXPECT_EQ(razbivka->shortcut(), QKeySequence("Ctrl+R"));
  EXPECT_EQ(skan->text(), Q("Разбивка для &сканворда"));
  EXPECT_EQ(skan->shortcut(), QKeySequence("Ctrl+D"));

  std::vector<QString> opened;
  w.ExecDialog = [&](QDialog& d) {
    opened.push_back(d.objectName());
    if (auto* r = qobject_cast<TfmDictionaryRazbivka*>(&d)) {
      // Bound to the program's work dictionary.
      CompileWork({"кот / зверь"});
      r->edWord->setText(Q("кот"));
      EXPECT_EQ(r->GetDefinitionText(), U("зверь"));
    }
    return int(QDialog::Rejected);
  };
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.activateWindow();
  QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
  skan->trigger();
  EXPECT_EQ(opened, (std::vector<QString>{"fmDictionaryRazbivka", "fmDictionarySkan"}));
  WorkDictionary = nullptr;
}

}  // namespace
