#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "export/ui/KletkaFormDialog.h"
#include "platform/IniFile.h"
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

}  // namespace
