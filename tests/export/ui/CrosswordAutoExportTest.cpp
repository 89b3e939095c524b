#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "export/ExportFixture.h"
#include "crosswords/Crossword.h"
#include "export/ui/CrosswordAutoExportDialog.h"
#include "export/ui/CrosswordExportDialog.h"
#include "export/ui/ExportSetup.h"
#include <QTabWidget>
#include <QTest>
#include "templates/Shablon.h"

namespace {

std::string SavedCrossword(const TestFolder& dir, const std::string& name) {
  std::unique_ptr<TCrossword> c = SmallCrossword();
  c->FileName = dir.Name() + "/" + name;
  EXPECT_TRUE(c->Save(false));
  return c->FileName;
}

TEST(CrosswordAutoExportDialog, ChecksRunAndClosing) {
  TestFolder dir;
  const std::string out = dir.Name() + "/out";
  std::filesystem::create_directories(dir.path() / "out");
  TfmCrosswordAutoExport dlg;
  dlg.show();
  TakeMessages();
  EXPECT_FALSE(dlg.DoClick());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Список должен содержать хотя бы один кроссворд!")});
  dlg.AddFiles({SavedCrossword(dir, "a.crw"), SavedCrossword(dir, "b.crw"), dir.Write("x.crw", "junk")});
  EXPECT_EQ(dlg.sgTable->rowCount(), 2);
  EXPECT_EQ(dlg.sgTable->item(0, 1)->text(), "-");
  dlg.edSaveDir->setText(QString::fromStdString(out + "/missing"));
  EXPECT_FALSE(dlg.DoClick());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Папка для сохранения готовых кроссвордов не существует! Создайте ее.")});
  dlg.edSaveDir->setText(QString::fromStdString(out));
  EXPECT_FALSE(dlg.DoClick());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Не выбран ни один тип экспорта!")});
  EXPECT_TRUE(dlg.edSaveDir->text().endsWith('/'));
  dlg.cbGraphExport->click();
  EXPECT_TRUE(dlg.cbFormat->isEnabled());
  dlg.cbFormat->setCurrentIndex(1);
  // Closing is refused while the run goes on.
  bool closedDuringRun = true;
  ServicesGuard guard;
  SetProcessMessages([&] {
    QCloseEvent e;
    QCoreApplication::sendEvent(&dlg, &e);
    closedDuringRun = e.isAccepted();
    EXPECT_FALSE(dlg.btClose->isEnabled());
    EXPECT_EQ(dlg.btDo->text(), QString::fromUtf8("Остановить"));
  });
  EXPECT_TRUE(dlg.DoClick());
  EXPECT_FALSE(closedDuringRun);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Автоэкспорт кроссвордов завершен!")});
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "1.emf"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "2.emf"));
  EXPECT_EQ(dlg.sgTable->item(1, 1)->text(), "Ok");
  EXPECT_EQ(dlg.btDo->text(), QString::fromUtf8("Начать"));
  EXPECT_TRUE(dlg.btClose->isEnabled());
  SaveWindowPicture(&dlg, "fmCrosswordAutoExport");
}

// The two settings buttons open the crossword export dialog on the current row with one tab; what it
// sets there is what the run uses.
TEST(CrosswordAutoExportDialog, SettingsButtonsEditTheStoredSettings) {
  TestFolder dir;
  TfmCrosswordAutoExport dlg;
  dlg.show();
  EXPECT_FALSE(dlg.btGraphExport->isEnabled());
  EXPECT_FALSE(dlg.btTextExport->isEnabled());
  TakeMessages();
  dlg.SettingsClick(true);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Список должен содержать хотя бы один кроссворд!")});
  dlg.AddFiles({SavedCrossword(dir, "a.crw")});
  dlg.cbGraphExport->click();
  dlg.cbTextExport->click();
  EXPECT_TRUE(dlg.btGraphExport->isEnabled());
  EXPECT_TRUE(dlg.btTextExport->isEnabled());

  int opened = 0;
  dlg.ExportExec = [&](TfmCrosswordExport& d) {
    ++opened;
    EXPECT_TRUE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsGraphic)));
    EXPECT_FALSE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsText)));
    EXPECT_EQ(d.btSave->text(), "Ok");
    EXPECT_EQ(d.cbTypeOfGraphicExport->currentIndex(), 2);
    d.cbTypeOfGraphicExport->setCurrentIndex(7);
    // The graphic settings of that dialog: the minesweeper tab is there for choice 7.
    d.SetupExec = [](TfmExportSetup& s) {
      EXPECT_TRUE(s.TabShown(s.tsSapper));
      s.edRAZ->setText("12");
      s.cbSapperPicture->setChecked(true);
      s.edSapperPicture->setText("mine.wmf");
      s.accept();
      return s.result();
    };
    QTest::mouseClick(d.btSetup, Qt::LeftButton);
    d.show();
    SaveWindowPicture(&d, "fmCrosswordExport_batchGraphic");
    QTest::mouseClick(d.btSave, Qt::LeftButton);  // "Ok" confirms, it exports nothing
    return d.result();
  };
  QTest::mouseClick(dlg.btGraphExport, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(dlg.PictureChoice, 7);
  EXPECT_EQ(dlg.SettingsCrossword().Shablon->CellSize, 120);
  EXPECT_EQ(dlg.SettingsCrossword().AddishenSapper.Text, "mine.wmf");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.wmf"));

  dlg.ExportExec = [&](TfmCrosswordExport& d) {
    ++opened;
    EXPECT_TRUE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsText)));
    EXPECT_FALSE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsGraphic)));
    d.cbTypeOfTextExport->setCurrentIndex(1);
    d.cbFormatOfTextExport->setCurrentIndex(0);
    d.show();
    SaveWindowPicture(&d, "fmCrosswordExport_batchText");
    return int(QDialog::Rejected);
  };
  QTest::mouseClick(dlg.btTextExport, Qt::LeftButton);
  EXPECT_EQ(dlg.TextOptions.Bytes[0], DefaultTextExportOptions().Bytes[0]);  // Cancel keeps them
  dlg.ExportExec = [&](TfmCrosswordExport& d) {
    d.cbTypeOfTextExport->setCurrentIndex(1);
    d.cbFormatOfTextExport->setCurrentIndex(0);
    QTest::mouseClick(d.btSave, Qt::LeftButton);
    return d.result();
  };
  QTest::mouseClick(dlg.btTextExport, Qt::LeftButton);
  EXPECT_EQ(dlg.TextOptions.Bytes[0], 1);
  EXPECT_EQ(dlg.TextOptions.Bytes[1], 0);

  // The run writes what the settings say: plain text answers and the minesweeper picture.
  std::filesystem::create_directories(dir.path() / "out");
  dlg.edSaveDir->setText(QString::fromStdString(dir.Name() + "/out/"));
  EXPECT_TRUE(dlg.DoClick());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "1.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "1.wmf"));
  EXPECT_EQ(dlg.sgTable->item(0, 1)->text(), "Ok");

  // A row whose file went away: nothing opens.
  std::filesystem::remove(dir.path() / "a.crw");
  dlg.ExportExec = [&](TfmCrosswordExport&) {
    ADD_FAILURE() << "opened without a crossword";
    return 0;
  };
  QTest::mouseClick(dlg.btGraphExport, Qt::LeftButton);
}

}  // namespace
