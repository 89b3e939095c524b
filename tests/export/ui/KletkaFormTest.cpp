#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "common/FileDialogKit.h"
#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "export/ui/KletkaFormDialog.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/ui/SpaceOpenDialog.h"
#include "settings/ui/PaintBox.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

TKletkaGraphics Style() {
  TKletkaGraphics g;
  g.BrushColor = ColorFromRgb(255, 255, 200);
  g.PenColor = ColorFromRgb(0, 0, 128);
  return g;
}

TEST(KletkaFormDialog, CircleDisablesParametersAndNoModeMeansFiles) {
  TfmKletkaForm dlg;
  dlg.SetPreview(100, 7, 1, Style());
  dlg.show();
  EXPECT_TRUE(dlg.cbBaseForm->isChecked());
  EXPECT_EQ(dlg.lbParam[0]->text(), Q("Скругление (левый верх)"));
  EXPECT_TRUE(dlg.spParam[0]->isEnabled());
  dlg.cbForm->setCurrentIndex(1);  // "Круг"
  EXPECT_EQ(dlg.cbForm->currentText(), Q("Круг"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dlg.lbParam[i]->text(), Q("Параметр ") + QString::number(i + 1));
    EXPECT_FALSE(dlg.spParam[i]->isEnabled());
  }
  dlg.cbForm->setCurrentIndex(9);
  EXPECT_EQ(dlg.lbParam[1]->text(), Q("Радиус откусанного куска"));
  EXPECT_FALSE(dlg.spParam[2]->isEnabled());
  SaveWindowPicture(&dlg, "fmKletkaForm_base");

  // Ticking the file box unticks the base box; unticking it leaves no mode: picture files.
  dlg.cbFileForm->click();
  EXPECT_FALSE(dlg.cbBaseForm->isChecked());
  EXPECT_TRUE(dlg.edFile1->isEnabled());
  EXPECT_FALSE(dlg.cbForm->isEnabled());
  QTest::keyClicks(dlg.edFile1, "a.wmf");
  dlg.cbFileForm->click();
  EXPECT_FALSE(dlg.cbFileForm->isChecked());
  const TKletkaForm f = dlg.GetShape();
  EXPECT_EQ(f.ImportType, 1);
  EXPECT_EQ(f.Shape, 9);
  EXPECT_EQ(f.File1, "a.wmf");
}

TEST(KletkaFormDialog, ScriptErrorsAndMissingFile) {
  TestFolder dir;
  TfmKletkaForm dlg;
  dlg.show();
  dlg.cbScriptForm->click();
  EXPECT_TRUE(dlg.edScript->isEnabled());
  EXPECT_FALSE(dlg.cbForm->isEnabled());
  const std::string missing = dir.Name() + "/none.txt";
  dlg.edScript->setText(FromCp1251(missing));
  EXPECT_TRUE(dlg.mmScriptError->toPlainText().startsWith(Q("Файл ") + FromCp1251(missing) + Q(" не найден!")));
  const std::string good = dir.Write("star.txt", "BEGIN 0, 0\r\nLINE 1000, 0\r\nLINE 500, 1000\r\nEND\r\n");
  dlg.edScript->setText(FromCp1251(good));
  EXPECT_FALSE(dlg.mmScriptError->toPlainText().contains(Q("не найден")));
  EXPECT_GE(dlg.ScriptPoints().size(), 3u);
  // "3х1": three cells side by side, the block the box wide and a third high.
  dlg.cbPreview->setCurrentIndex(4);
  int maxX = 0, maxY = 0;
  for (const auto& p : dlg.ScriptPoints()) {
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_LE(maxX, dlg.pbShow->width());
  EXPECT_LE(maxY, dlg.pbShow->width() / 3 + 1);
  EXPECT_EQ(dlg.GetShape().ImportType, 2);
  SaveWindowPicture(&dlg, "fmKletkaForm_script");
}

TEST(KletkaFormDialog, StyleFilesAndScript) {
  TestFolder dir;
  TfmKletkaForm dlg;
  QString next;
  dlg.ChooseFile = [&](const QString&, const QString&, const QString&, bool) { return next; };
  dlg.show();
  // A style file holding only IMPORTTYPE=2 loads as a script shape, the rest from the default.
  dlg.cbForm->setCurrentIndex(6);
  dlg.spParam[0]->setValue(40);
  next = FromCp1251(dir.Write("only.stv", "[MAIN]\r\nIMPORTTYPE=2\r\n"));
  QTest::mouseClick(dlg.btLoad, Qt::LeftButton);
  TKletkaForm f = dlg.GetShape();
  EXPECT_EQ(f.ImportType, 2);
  EXPECT_EQ(f.Shape, 0);
  EXPECT_EQ(f.Param1, 0);
  EXPECT_TRUE(dlg.cbScriptForm->isChecked());
  // Save and load round trip.
  dlg.cbBaseForm->click();
  dlg.cbForm->setCurrentIndex(10);
  dlg.spParam[0]->setValue(30);
  next = QString::fromStdString(dir.File("p.stv"));
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  IniFile ini(FromFsPath(dir.path() / "p.stv"));
  EXPECT_EQ(ini.ReadInteger("MAIN", "FORM", -1), 10);
  EXPECT_EQ(ini.ReadInteger("MAIN", "PARAM1", -1), 30);
  EXPECT_EQ(ini.ReadInteger("MAIN", "IMPORTTYPE", -1), 0);
  dlg.cbForm->setCurrentIndex(2);
  QTest::mouseClick(dlg.btLoad, Qt::LeftButton);
  EXPECT_EQ(dlg.GetShape().Shape, 10);
  EXPECT_EQ(dlg.GetShape().Param1, 30);
  // The built-in shape as a script, CR LF after each line.
  next = QString::fromStdString(dir.File("s.txt"));
  QTest::mouseClick(dlg.btMakeScript, Qt::LeftButton);
  const std::string text = ReadBytes(dir.path() / "s.txt");
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  SaveWindowPicture(&dlg, "fmKletkaForm");
}

TEST(KletkaFormDialog, PictureFilesAreChosenWithAPreviewInTheScriptsFolder) {
  TestFolder dir;
  const std::string scripts = GlobalOption.ScriptsDir;
  GlobalOption.ScriptsDir = dir.Name();
  const QString red = QString::fromStdString(dir.File("red.bmp"));
  ASSERT_TRUE(WritePicture(red, 40, 20, Qt::red));
  TfmKletkaForm dlg;
  dlg.show();
  dlg.cbFileForm->click();
  for (QLineEdit* edit : {dlg.edFile1, dlg.edFile2}) {
    bool previewed = false;
    OnNextFileDialog([&](QFileDialog& f) {
      EXPECT_EQ(f.windowTitle(), Q("Выбор файла"));
      EXPECT_EQ(f.directory().absolutePath(), QDir(QString::fromStdString(dir.path().string())).absolutePath());
      EXPECT_EQ(f.defaultSuffix(), "wmf");
      EXPECT_EQ(f.nameFilters().size(), 3);
      // A 2:1 picture fitted into the taller box: red across its middle, the button face above.
      previewed = ChoosePreviewed(f, red, Qt::red, "fmKletkaForm-OpenGraphFile");
      if (previewed) {
        const QImage& pic = qobject_cast<TSpaceOpenDialog*>(&f)->pbPaintBox->Picture();
        EXPECT_EQ(pic.pixelColor(pic.width() / 2, 1), f.palette().color(QPalette::Button));
      }
    });
    (edit == dlg.edFile1 ? dlg.btFile1 : dlg.btFile2)->click();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(edit->text(), red);
  }
  GlobalOption.ScriptsDir = scripts;
}

// The pure colour's pixels in the rectangle of the picture.
int Pixels(const QImage& img, const QRect& r, QColor c) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixelColor(x, y) == c) ++n;
  return n;
}

TEST(KletkaFormDialog, ShapeRowsAreSilverYellowOrBlack) {
  const QColor silver(192, 192, 192), yellow(255, 255, 0), black(0, 0, 0);
  TfmKletkaForm dlg;
  dlg.show();
  dlg.cbForm->setCurrentIndex(2);
  dlg.cbForm->showPopup();
  QAbstractItemView* view = dlg.cbForm->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  const QImage rows = view->viewport()->grab().toImage();
  SaveWindowPicture(view->window(), "fmKletkaForm-shapes");
  const QRect selected = view->visualRect(view->model()->index(2, 0));
  const QRect other = view->visualRect(view->model()->index(0, 0));
  EXPECT_EQ(selected.height(), 24);
  EXPECT_GT(Pixels(rows, selected, yellow), 0);
  EXPECT_EQ(Pixels(rows, selected, black), 0);
  EXPECT_GT(Pixels(rows, other, black), 0);
  EXPECT_EQ(Pixels(rows, other, yellow), 0);
  dlg.cbForm->hidePopup();

  // Closed, the list shows its shape black; disabled (another mode ticked), silver.
  dlg.btOk->setFocus();
  QImage closed = dlg.cbForm->grab().toImage();
  EXPECT_GT(Pixels(closed, closed.rect(), black), 0);
  EXPECT_EQ(Pixels(closed, closed.rect(), yellow), 0);
  dlg.cbScriptForm->click();
  ASSERT_FALSE(dlg.cbForm->isEnabled());
  closed = dlg.cbForm->grab().toImage();
  EXPECT_GT(Pixels(closed, closed.rect(), silver), 0);
  EXPECT_EQ(Pixels(closed, closed.rect(), black), 0);
  SaveWindowPicture(&dlg, "fmKletkaForm-script");
}

}  // namespace
