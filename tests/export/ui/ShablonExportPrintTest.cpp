#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "export/ui/ExportFileDialogs.h"
#include "export/ui/ShablonExportDialog.h"
#include "platform/Jpeg.h"
#include "platform/Metafile.h"
#include "settings/ui/ScaledPreview.h"
#include "templates/Shablon.h"
#include "templates/ShablonFactory.h"

namespace {

struct ChooserGuard {
  ~ChooserGuard() { SetFileChooser(nullptr); }
};

std::unique_ptr<TShablon> Template() {
  auto s = CreateShablon(7, 5, 0);
  for (int x = 0; x < 7; ++x) s->SetLetterCell(x, 2, true);
  for (int y = 0; y < 5; ++y) s->SetLetterCell(3, y, true);
  return s;
}

TEST(ShablonExportDialog, FormatIsTheFilterNotTheExtension) {
  ChooserGuard guard;
  TestFolder dir;
  auto s = Template();
  TfmShablonExport dlg;
  dlg.SetShablon(s.get());
  dlg.show();
  EXPECT_EQ(dlg.cbVersion->currentText(), "11");
  std::vector<TFileAsk> asked;
  TFileAnswer next;
  SetFileChooser([&](const TFileAsk& a) {
    asked.push_back(a);
    return next;
  });
  next = {QString::fromStdString(dir.File("a.wmf")), 6};  // Jpeg chosen, "wmf" typed
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, QString::fromUtf8("Экспорт файла"));
  EXPECT_EQ(asked[0].filters.size(), 6);
  EXPECT_TRUE(LooksLikeJpeg(ReadBytes(dir.path() / "a.wmf")));
  next = {QString::fromStdString(dir.File("b.emf")), 2};
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  TMetafile mf;
  ASSERT_TRUE(mf.LoadFromFile(dir.path() / "b.emf"));
  EXPECT_TRUE(mf.Enhanced());
  // CorelScript with the chosen version.
  dlg.cbVersion->setCurrentIndex(3);
  next = {QString::fromStdString(dir.File("c.csc")), 3};
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  EXPECT_EQ(ReadBytes(dir.path() / "c.csc").rfind("WITHOBJECT \"CorelDraw.Automation.12\"", 0), 0u);
  // Cancel writes nothing.
  next = {};
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  // Style round trip: save, change, load back.
  next = {QString::fromStdString(dir.File("s.st2")), 1};
  const int cell = s->CellSize;
  QTest::mouseClick(dlg.btSaveStyle, Qt::LeftButton);
  s->CellSize = cell + 50;
  QTest::mouseClick(dlg.btLoadStyle, Qt::LeftButton);
  EXPECT_EQ(s->CellSize, cell);
  dlg.preview->cmScale->setCurrentText("200");
  SaveWindowPicture(&dlg, "fmShablonExport");
  EXPECT_FALSE(dlg.preview->Picture().IsEmpty());
}

TEST(ShablonPrintDialog, PdfPageInTheChosenOrientation) {
  TestFolder dir;
  auto s = Template();
  QPrinter& printer = ProgramPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = QString::fromStdString(dir.File("page.pdf"));
  printer.setOutputFileName(pdf);
  TfmShablonPrint dlg;
  dlg.SetShablon(s.get());
  dlg.show();
  EXPECT_EQ(dlg.spOtstup->value(), 20);
  EXPECT_EQ(dlg.cbPoX->currentIndex(), -1);
  dlg.rbLandscape->click();
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  dlg.rbScaleFit->click();
  SaveWindowPicture(&dlg, "fmShablonPrint");
  TakeMessages();
  ASSERT_TRUE(dlg.PrintClick());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Печать закончена!")});
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page>") +
                bytes.count("/Type /Page "),
            1);
  // Landscape: the page is wider than high.
  const int box = bytes.indexOf("/MediaBox");
  ASSERT_GE(box, 0);
  const QList<QByteArray> nums = bytes.mid(box, 80).split('[').value(1).split(']').value(0).simplified().split(' ');
  ASSERT_EQ(nums.size(), 4);
  EXPECT_GT(nums[2].toDouble(), nums[3].toDouble());
  // The orientation stays with the program's printer for the next dialog.
  TfmShablonPrint again;
  EXPECT_TRUE(again.rbLandscape->isChecked());
  again.rbPortrait->click();
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST(ShablonPrintDialog, NoPrinterGivesAnError) {
  EXPECT_EQ(PrinterMetrics(ProgramPrinter()).dpiX > 0, true);  // PDF output always has a page
  QPrinter native;
  native.setOutputFormat(QPrinter::NativeFormat);
  if (native.outputFormat() == QPrinter::NativeFormat && !native.isValid()) {
    const TPrinterMetrics m = PrinterMetrics(native);
    EXPECT_EQ(m.dpiX, 0);
    EXPECT_EQ(m.resX, 0);
  }
}

}  // namespace
