#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "export/ui/ExportSetup.h"
#include "settings/ui/ColorPanel.h"
#include "templates/ShablonFactory.h"

namespace {

void Type(QLineEdit* e, const char* text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}

TEST(ExportSetupDialog, MillimetreFieldsAndRoundTrip) {
  auto s = CreateShablon(5, 5, 0);
  s->CellSize = 85;
  s->PenWidth = 5;
  s->Scale = 2;
  s->CharKletka.BrushColor = ColorFromCmyk(0, 0, 0, 26);
  s->WideAbris.Show = true;
  s->WideAbris.Width = 30;
  TfmExportSetup dlg;
  dlg.SetShablonMain(*s);
  dlg.SetWideAbris(s->WideAbris);
  dlg.SetDigits(s->Digits);
  dlg.SetStenki(s->StenkaColor, 2.0f);
  dlg.show();
  dlg.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  EXPECT_EQ(dlg.edRAZ->text(), "8.5");
  EXPECT_EQ(PanelCaption(dlg.pnBrushColor1), "C");
  EXPECT_FALSE(dlg.cbUnite->isEnabled());  // classic templates do not unite cells

  // Leaving a field clamps it; a comma is no decimal point.
  Type(dlg.edRAZ, "45");
  dlg.edPenWidth->setFocus();
  EXPECT_EQ(dlg.edRAZ->text(), "40.0");
  TakeMessages();
  Type(dlg.edPenWidth, "3,5");
  dlg.edRAZ->setFocus();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Неверный формат числа!")});
  EXPECT_EQ(dlg.edPenWidth->text(), "3,5");
  // OK reads every field again: the unreadable one keeps the dialog open.
  QTest::mouseClick(dlg.btOk, Qt::LeftButton);
  EXPECT_EQ(dlg.result(), 0);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Неверный формат числа!")});
  Type(dlg.edPenWidth, "0.25");
  Type(dlg.edStenkaWidth, "5");
  Type(dlg.edWideAbrisWidth, "0.04");
  dlg.spScale->setValue(3);
  dlg.cbFill1->click();
  EXPECT_FALSE(dlg.pnBrushColor1->isEnabled());
  dlg.pcMain->setCurrentWidget(dlg.tsShablonMain);
  SaveWindowPicture(&dlg, "fmExportSetup");
  QTest::mouseClick(dlg.btOk, Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.edStenkaWidth->text(), "4.0");
  EXPECT_EQ(dlg.edWideAbrisWidth->text(), "0.3");
  dlg.GetShablonMain(*s);
  EXPECT_EQ(s->CellSize, 400);
  EXPECT_EQ(s->PenWidth, 2);
  EXPECT_EQ(s->Scale, 3);
  EXPECT_TRUE(s->CharKletka.NoFill);
  EXPECT_EQ(s->CharKletka.BrushColor, ColorFromCmyk(0, 0, 0, 26));
  EXPECT_EQ(dlg.GetWideAbris().Width, 3);
  TColorRec c;
  float f = 0;
  dlg.GetStenki(c, f);
  EXPECT_FLOAT_EQ(f, 4.0f);
  dlg.pcMain->setCurrentWidget(dlg.tsShablonDigits);
  SaveWindowPicture(&dlg, "fmExportSetup_digits");
}

TEST(ExportSetupDialog, TemplateStyleThroughTheEditor) {
  auto s = CreateShablon(5, 5, 0);
  s->HasWallStyle = false;
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TfmExportSetup*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->pcMain->isTabVisible(d->pcMain->indexOf(d->tsShablonStenki)));
    d->edRAZ->setText("12");
    d->accept();
  });
  EXPECT_TRUE(EditShablonStyle(nullptr, *s, true));
  EXPECT_EQ(s->CellSize, 120);
}

TEST(ExportSetupDialog, ArrowLengthsFollowEachOther) {
  TfmExportSetup dlg;
  TStrelkaGraphics g = DefaultStrelka();
  g.Len1 = 40;
  g.Len2 = 30;
  g.Len3 = 15;
  dlg.SetStrelka(g);
  dlg.show();
  dlg.spStrelkaLen1->setValue(25);
  EXPECT_EQ(dlg.spStrelkaLen2->value(), 25);  // lowered to the first
  dlg.spStrelkaLen2->setValue(12);
  EXPECT_EQ(dlg.spStrelkaLen3->value(), 12);
  EXPECT_EQ(dlg.spStrelkaLen3->maximum(), 12);
  dlg.cbStrelkiFileName->click();
  EXPECT_FALSE(dlg.spAngle->isEnabled());
  EXPECT_TRUE(dlg.edStrelkiFileName->isEnabled());
  dlg.edStrelkiFileName->setText("a.wst");
  const TStrelkaGraphics back = dlg.GetStrelka();
  EXPECT_EQ(back.Len1, 25);
  EXPECT_EQ(back.Len2, 12);
  EXPECT_EQ(back.Len3, 12);
  EXPECT_EQ(back.FileName, "a.wst");
  dlg.cbStrelkiFileName->click();
  EXPECT_TRUE(dlg.GetStrelka().FileName.empty());
  dlg.pcMain->setCurrentWidget(dlg.tsShablonStrelka);
  SaveWindowPicture(&dlg, "fmExportSetup_arrows");
}

}  // namespace
