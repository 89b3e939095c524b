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

}  // namespace
