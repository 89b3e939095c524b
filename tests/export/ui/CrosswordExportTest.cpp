#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "export/ExportFixture.h"
#include "crosswords/Crossword.h"
#include "export/ui/AddExportSetup.h"
#include "export/ui/ExportSetup.h"
#include "export/ui/CrosswordExportDialog.h"
#include "export/ui/ExportFileDialogs.h"
#include "platform/Metafile.h"
#include "templates/Shablon.h"

namespace {

struct ChooserGuard {
  ~ChooserGuard() { SetFileChooser(nullptr); }
};

TEST(CrosswordExportDialog, GraphicAndTextTabs) {
  ChooserGuard guard;
  TestFolder dir;
  std::unique_ptr<TCrossword> c = SmallCrossword();
  c->FileName = dir.Name() + "/mar.crw";
  TfmCrosswordExport dlg;
  dlg.SetCrossword(c.get());
  dlg.show();
  EXPECT_EQ(dlg.cbTypeOfGraphicExport->currentIndex(), 2);
  EXPECT_EQ(dlg.cbVersion->currentText(), "11");
  TFileAnswer next{QString::fromStdString(dir.File("t.emf")), 2};
  std::vector<TFileAsk> asked;
  SetFileChooser([&](const TFileAsk& a) {
    asked.push_back(a);
    return next;
  });
  dlg.cbTypeOfGraphicExport->setCurrentIndex(0);
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].name, "mar");
  TMetafile mf;
  EXPECT_TRUE(mf.LoadFromFile(dir.path() / "t.emf"));
  SaveWindowPicture(&dlg, "fmCrosswordExport");

  // Text tab: kind 4 disables the format and most boxes and saves as a dictionary.
  dlg.pcMain->setCurrentWidget(dlg.tsText);
  EXPECT_TRUE(dlg.cbFormatOfTextExport->isEnabled());
  dlg.cbTypeOfTextExport->setCurrentIndex(4);
  EXPECT_FALSE(dlg.cbFormatOfTextExport->isEnabled());
  EXPECT_FALSE(dlg.cbShowDigits->isEnabled());
  TTextExportOptions o;
  EXPECT_EQ(dlg.GetTextOptions(o), 4);
  EXPECT_EQ(o.Bytes[1], 0);
  EXPECT_EQ(o.Bytes[2], 0);
  next = {QString::fromStdString(dir.File("w.dic")), 1};
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  EXPECT_EQ(asked.back().defaultSuffix, "dic");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "w.dic"));
  // Definitions and answers as RTF.
  dlg.cbTypeOfTextExport->setCurrentIndex(2);
  dlg.cbFormatOfTextExport->setCurrentIndex(1);
  next = {QString::fromStdString(dir.File("t.rtf")), 2};
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  EXPECT_EQ(asked.back().defaultSuffix, "rtf");
  EXPECT_EQ(ReadBytes(dir.path() / "t.rtf").rfind("{\\rtf1", 0), 0u);
  EXPECT_FALSE(dlg.reView->toPlainText().isEmpty());
  // Its settings: the two RTF fonts alone.
  dlg.SetupExec = [](TfmExportSetup& d) {
    d.show();
    EXPECT_TRUE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsRTFParameters)));
    EXPECT_FALSE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsShablonMain)));
    d.cbRTFFontSize[0]->setCurrentText("14");
    d.cbRTFBold[1]->setChecked(true);
    SaveWindowPicture(&d, "fmExportSetup_rtf");
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(dlg.btSetup, Qt::LeftButton);
  EXPECT_EQ(c->RTFFont1.Size, 14);
  EXPECT_EQ(c->RTFFont2.Style & 1, 1);
  SaveWindowPicture(&dlg, "fmCrosswordExport_text");
}

}  // namespace

namespace {

TEST(AddExportSetupDialog, FragmentsAndKeywordFromTheExportDialog) {
  std::unique_ptr<TCrossword> c = SmallCrossword();
  c->LetterCodes.Add(U("А"), 2, 0);
  c->LetterCodes.Add(U("Б"), 1, 0);
  TfmCrosswordExport dlg;
  dlg.SetCrossword(c.get());
  dlg.show();
  EXPECT_FALSE(dlg.btAddExportSetup->isEnabled());  // choice 2
  dlg.cbTypeOfGraphicExport->setCurrentIndex(6);   // fragments
  ASSERT_TRUE(dlg.btAddExportSetup->isEnabled());
  dlg.AddSetupExec = [](TfmAddExportSetup& d) {
    EXPECT_TRUE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsCut)));
    EXPECT_FALSE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsKeyword)));
    d.spCutHor->setValue(5);
    d.show();
    SaveWindowPicture(&d, "fmAddExportSetup_cut");
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(dlg.btAddExportSetup, Qt::LeftButton);
  EXPECT_EQ(c->Shablon->FragmentWidth, 5);
  // Keyword codes: moving the first row down exchanges the two letters' numbers.
  dlg.cbTypeOfGraphicExport->setCurrentIndex(3);
  dlg.AddSetupExec = [](TfmAddExportSetup& d) {
    d.show();
    EXPECT_EQ(d.liKeyword->count(), 2);
    d.liKeyword->setCurrentRow(0);
    QTest::mouseClick(d.btUp, Qt::LeftButton);  // the first row cannot go up
    QTest::mouseClick(d.BtDown, Qt::LeftButton);
    d.cbKeywordRandom->setChecked(true);
    d.show();
    SaveWindowPicture(&d, "fmAddExportSetup_keyword");
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(dlg.btAddExportSetup, Qt::LeftButton);
  int i = 0;
  ASSERT_TRUE(c->LetterCodes.Find(U("Б"), i));
  EXPECT_EQ(c->LetterCodes.GetCount(i), 2);
  EXPECT_EQ(c->ShuffleCodes, 1);
  // Cancel stores nothing.
  dlg.AddSetupExec = [](TfmAddExportSetup& d) {
    d.show();
    d.liKeyword->setCurrentRow(0);
    QTest::mouseClick(d.BtDown, Qt::LeftButton);
    return static_cast<int>(QDialog::Rejected);
  };
  QTest::mouseClick(dlg.btAddExportSetup, Qt::LeftButton);
  ASSERT_TRUE(c->LetterCodes.Find(U("Б"), i));
  EXPECT_EQ(c->LetterCodes.GetCount(i), 2);
}

}  // namespace
