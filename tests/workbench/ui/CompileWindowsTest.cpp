#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "common/FileDialogKit.h"
#include "common/TestKit.h"
#include "common/WidgetKit.h"
#include "common/WindowPicture.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/ui/FileListBox.h"
#include "workbench/ui/DictionaryCompile.h"
#include "workbench/ui/DictionaryCompileSetup.h"

namespace {

class CompileWindows : public ::testing::Test {
 protected:
  void SetUp() override { TakeMessages(); }
  void TearDown() override {
    WorkDictionary = nullptr;
    GlobalOption.WorkDictionaryFileName.clear();
  }
  TestFolder dir;
};

TEST_F(CompileWindows, CompileDialogChecksCompilesAndKeepsItsSettings) {
  TWorkDictionary work;
  WorkDictionary = &work;
  GlobalOption.WorkDictionaryFileName = dir.File("default.wdi");
  const std::string a = dir.Write("animals.dic", U("кот\r\nёж\r\nлиса\r\n"));
  const std::string b = dir.Write("Birds.dic", U("сова\r\n"));

  TfmDictionaryCompile d;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(Child<QLineEdit>(&d, "edLegalLetters")->text(), Q("абвгдеёжзийклмнопрстуфхчцшщъыьэюя"));

  // No sources: the message and the focus on "Add".
  QTest::mouseClick(Child<QPushButton>(&d, "btDo"), Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Выберите словари для компиляции!")});
  EXPECT_TRUE(Child<QPushButton>(&d, "btAdd")->hasFocus());

  d.ChooseFiles = [&](const QString& title, const QString&, bool save, bool multi) -> QStringList {
    EXPECT_EQ(title, Q("Выбор файла"));
    EXPECT_FALSE(save);
    EXPECT_TRUE(multi);
    return {FromCp1251(b), FromCp1251(a), FromCp1251(a)};
  };
  QTest::mouseClick(Child<QPushButton>(&d, "btAdd"), Qt::LeftButton);
  auto* list = Child<TFileListBox>(&d, "lbDictionaries");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), Q("animals.dic"));
  Child<QCheckBox>(&d, "cbFullName")->setChecked(true);
  EXPECT_EQ(list->item(0)->text(), FromCp1251(a));

  QTest::mouseClick(Child<QPushButton>(&d, "btDo"), Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Введите имя файла!")});
  EXPECT_TRUE(Child<QLineEdit>(&d, "edNewFileName")->hasFocus());

  Child<QLineEdit>(&d, "edNewFileName")->setText(FromCp1251(dir.File("new.wdi")));
  QTest::mouseClick(Child<QPushButton>(&d, "btDo"), Qt::LeftButton);
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{U("Компиляция успешно завершена!\r\nСловарь содержит 4 слов!")});
  EXPECT_EQ(work.WordCount(), 4);
  EXPECT_TRUE(Child<QPushButton>(&d, "btCancel")->hasFocus());
  SaveWindowPicture(&d, "fmDictionaryCompile");

  // Settings file round trip through the dialog.
  Child<QComboBox>(&d, "cbLegalLettersType")->setCurrentIndex(1);
  EXPECT_EQ(Child<QLineEdit>(&d, "edLegalLetters")->text(), "abcdefghijklmnopqrstuwvxyz");
  d.SaveSettingsFile(dir.File("s.st1"));
  TfmDictionaryCompile other;
  other.LoadSettingsFile(dir.File("s.st1"));
  const TCompileSettings s = other.Settings();
  EXPECT_EQ(s.Dictionaries, (std::vector<std::string>{a, b}));
  EXPECT_TRUE(s.ShowFullName);
  EXPECT_EQ(s.TypeOfLegalLetters, 1);
  EXPECT_EQ(s.LegalLetters, "abcdefghijklmnopqrstuwvxyz");
  EXPECT_EQ(s.SaveFileName, dir.File("new.wdi"));
}

TEST_F(CompileWindows, SetupDialogFillsTheOptionsOnlyOnOk) {
  TfmDictionaryCompile d;
  Child<QComboBox>(&d, "cbTypeOfDictionary")->setCurrentIndex(3);
  bool pictured = false;
  d.RunSetup = [&](TfmCompileSetup& s) {
    auto* frag = Child<QLineEdit>(&s, "edFragment");
    QTest::mouseClick(Child<QPushButton>(&s, "btAdd"), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Введите фрагмент!")});
    frag->setText(Q(" ка "));
    QTest::mouseClick(Child<QPushButton>(&s, "btAdd"), Qt::LeftButton);
    QImage pic(20, 20, QImage::Format_RGB32);
    pic.fill(Qt::darkGreen);
    pic.save(QString::fromStdString(dir.File("pic.bmp")));
    s.FragmentPicture = dir.File("pic.bmp");
    QTest::mouseClick(Child<QPushButton>(&s, "btAdd"), Qt::LeftButton);
    frag->setText(Q("ро"));
    QTest::mouseClick(Child<QPushButton>(&s, "btAdd"), Qt::LeftButton);
    EXPECT_EQ(Child<QListWidget>(&s, "lbFragments")->count(), 2);

    Child<QCheckBox>(&s, "cbChangeLetters")->setChecked(true);
    Child<QLineEdit>(&s, "edChange1")->setText(Q("ё"));
    QTest::mouseClick(Child<QPushButton>(&s, "btChangeAdd"), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Задайте букву для замены!")});
    Child<QLineEdit>(&s, "edChange2")->setText(Q("ё"));
    QTest::mouseClick(Child<QPushButton>(&s, "btChangeAdd"), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Задавать одинаковые буквы бессмысленно!")});
    Child<QLineEdit>(&s, "edChange2")->setText(Q("е"));
    QTest::mouseClick(Child<QPushButton>(&s, "btChangeAdd"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&s, "btChangeAdd"), Qt::LeftButton);
    EXPECT_EQ(Child<QListWidget>(&s, "lbChanges")->count(), 1);

    auto* spMin = Child<QSpinBox>(&s, "spMin");
    spMin->setValue(7);
    emit spMin->editingFinished();
    auto* spMax = Child<QSpinBox>(&s, "spMax");
    spMax->setValue(3);
    EXPECT_EQ(spMax->value(), 7);
    s.show();
    pictured = SaveWindowPicture(&s, "fmCompileSetup");
    auto* pages = s.findChild<QTabWidget*>();
    EXPECT_TRUE(pages->isTabVisible(1));
    pages->setCurrentIndex(1);
    EXPECT_EQ(Child<QListWidget>(&s, "lbFragments")->visualItemRect(Child<QListWidget>(&s, "lbFragments")->item(0)).height(), 32);
    SaveWindowPicture(&s, "fmCompileSetup-fragments");
    pages->setCurrentIndex(2);
    SaveWindowPicture(&s, "fmCompileSetup-more");
    return true;
  };
  d.OpenSetup();
  EXPECT_TRUE(pictured);
  TCompileSettings s = d.Settings();
  EXPECT_EQ(s.Setup.Fragments, U("ка;*") + dir.File("pic.bmp") + ";*" + U("ро;*") + dir.File("pic.bmp") + ";*");
  EXPECT_EQ(s.Filter.ChangeLetters, U("ёе"));
  EXPECT_TRUE(s.Filter.NeedChangeLetters);
  EXPECT_EQ(s.Filter.MinSize, 7);

  // Cancel keeps everything; the letter set "free" offers only " ".
  Child<QComboBox>(&d, "cbLegalLettersType")->setCurrentIndex(3);
  d.RunSetup = [&](TfmCompileSetup& setup) {
    EXPECT_EQ(setup.findChild<QComboBox*>("cbFirstLetter")->count(), 1);
    EXPECT_EQ(setup.findChild<QComboBox*>("cbGlassLetter")->count(), 1);
    QTest::mouseClick(setup.findChild<QPushButton*>("btReset"), Qt::LeftButton);
    return false;
  };
  d.OpenSetup();
  EXPECT_EQ(d.Settings().Setup.Fragments, s.Setup.Fragments);
  EXPECT_EQ(d.Settings().Filter.MinSize, 7);
}

TEST_F(CompileWindows, FragmentPictureComesFromTheProgramFolderWithAPreview) {
  const std::string exeDir = GlobalOption.ExeDir, dictionaryDir = GlobalOption.DictionaryDir;
  TestFolder other;
  GlobalOption.ExeDir = dir.Name();
  GlobalOption.DictionaryDir = other.Name();
  const QString green = QString::fromStdString(dir.File("green.bmp"));
  ASSERT_TRUE(WritePicture(green, 30, 60, Qt::darkGreen));
  TfmCompileSetup s;
  s.ShowFragmentsPage(true);
  s.show();
  s.findChild<QTabWidget*>()->setCurrentIndex(1);
  bool previewed = false;
  OnNextFileDialog([&](QFileDialog& f) {
    EXPECT_EQ(f.windowTitle(), Q("Выбор картинки"));
    EXPECT_EQ(f.directory().absolutePath(), QDir(QString::fromStdString(dir.path().string())).absolutePath());
    EXPECT_EQ(f.nameFilters().size(), 4);
    auto* filters = f.findChild<QComboBox*>("fileTypeCombo");
    EXPECT_TRUE(filters && filters->currentIndex() == 3);  // the last filter, every file
    previewed = ChoosePreviewed(f, green, Qt::darkGreen, "fmCompileSetup-picture");
  });
  QTest::mouseClick(Child<QWidget>(&s, "pbImage"), Qt::LeftButton);
  EXPECT_TRUE(previewed);
  EXPECT_EQ(s.FragmentPicture, ToCp1251(green));
  GlobalOption.ExeDir = exeDir;
  GlobalOption.DictionaryDir = dictionaryDir;
}

}  // namespace
