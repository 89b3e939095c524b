#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "common/WindowPicture.h"
#include "export/ui/ColorPanelClick.h"
#include "export/ui/ExportCMYKParameters.h"
#include "export/ui/ShablonSelectColor.h"
#include "settings/ui/ColorPanel.h"

namespace {

struct ChooserGuard {
  ~ChooserGuard() { SetColorChooser(nullptr); }
};

TEST(CMYKDialog, RgbComesBackAsCmykAndPercentagesRoundTrip) {
  TfmCMYKParameters dlg;
  dlg.show();
  // Pure red on screen: no cyan, full magenta and yellow.
  dlg.SetColor(ColorFromRgb(255, 0, 0));
  EXPECT_EQ(dlg.spCyan->value(), 0);
  EXPECT_EQ(dlg.spMagenta->value(), 100);
  EXPECT_EQ(dlg.spYellow->value(), 100);
  EXPECT_EQ(dlg.spBlack->value(), 0);
  EXPECT_EQ(dlg.GetColor(), ColorFromCmyk(0, 255, 255, 0));
  // Typing 50 % black gives 128, not 127.
  dlg.spBlack->selectAll();
  QTest::keyClicks(dlg.spBlack, "50");
  EXPECT_EQ(dlg.GetColor(), ColorFromCmyk(0, 255, 255, 128));
  EXPECT_EQ(ReadColorFromPanel(dlg.pnPreview), ColorFromTColor(ColorToTColor(dlg.GetColor())));
  // Over 100 is refused by the field.
  dlg.spCyan->selectAll();
  QTest::keyClicks(dlg.spCyan, "150");
  EXPECT_LE(dlg.spCyan->value(), 100);
  for (int p : {0, 1, 10, 30, 50, 70, 90, 100}) {
    dlg.SetColor(ColorFromCmyk(0, 0, 0, 0));
    dlg.spYellow->setValue(p);
    TColorRec r = dlg.GetColor();
    dlg.SetColor(r);
    EXPECT_EQ(dlg.spYellow->value(), p);
  }
  EXPECT_EQ(dlg.btOk->text(), "Ok");
  SaveWindowPicture(&dlg, "fmCMYKParameters");
}

TEST(ColorPanelClick, PlainClickRgbCtrlClickCmyk) {
  ChooserGuard guard;
  std::vector<bool> asked;
  SetColorChooser([&](const TColorRec&, bool cmyk) -> std::optional<TColorRec> {
    asked.push_back(cmyk);
    if (cmyk) return ColorFromCmyk(0, 0, 0, 255);
    return ColorFromRgb(1, 2, 3);
  });
  QLabel panel;
  MakeColorPanelClickable(&panel);
  panel.show();
  QTest::mouseClick(&panel, Qt::LeftButton);
  EXPECT_EQ(ReadColorFromPanel(&panel), ColorFromRgb(1, 2, 3));
  QTest::mouseClick(&panel, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(ReadColorFromPanel(&panel), ColorFromCmyk(0, 0, 0, 255));
  EXPECT_EQ(PanelCaption(&panel), "C");
  EXPECT_EQ(panel.palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  // Pure white in CMYK: the caption in black; an RGB colour has none.
  ShowColorOnPanel(ColorFromCmyk(0, 0, 0, 0), &panel);
  EXPECT_EQ(PanelCaption(&panel), "C");
  EXPECT_EQ(panel.palette().color(QPalette::WindowText), QColor(Qt::black));
  ShowColorOnPanel(ColorFromRgb(255, 255, 255), &panel);
  EXPECT_EQ(PanelCaption(&panel), "");
  ShowColorOnPanel(ColorFromCmyk(0, 0, 0, 255), &panel);
  // Cancel leaves the colour.
  SetColorChooser([](const TColorRec&, bool) { return std::optional<TColorRec>(); });
  QTest::mouseClick(&panel, Qt::LeftButton);
  EXPECT_EQ(ReadColorFromPanel(&panel), ColorFromCmyk(0, 0, 0, 255));
}

TEST(PaletteDialog, TwoColourRuleMarksAndPalette) {
  ChooserGuard guard;
  TfmShablonSelectColor dlg;
  dlg.show();
  TJaponishPalette pal = DefaultJaponishPalette();
  for (int i = 0; i < kJaponishColors; ++i) pal.Colors[i] = ColorFromRgb(i * 16, 255 - i * 16, 128);
  pal.ColorCount = 16;
  pal.ShowBackColor = 0;
  pal.SetkaStep = 7;
  dlg.SetPalette(pal);
  EXPECT_FALSE(dlg.cbMonochrome->isChecked());
  EXPECT_FALSE(dlg.cbShowBackGroundColor->isChecked());
  for (int i = 0; i < kJaponishColors; ++i) EXPECT_EQ(dlg.pn[i]->frameShadow(), QFrame::Raised) << i;

  // Right click marks the main colour, Ctrl + right click the second.
  QTest::mouseClick(dlg.pn[7], Qt::RightButton);
  QTest::mouseClick(dlg.pn[9], Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(dlg.MainColorIndex(), 7);
  EXPECT_EQ(dlg.SecondColorIndex(), 9);
  EXPECT_EQ(dlg.pn[7]->lineWidth(), 3);
  EXPECT_EQ(dlg.pn[9]->lineWidth(), 5);
  EXPECT_EQ(dlg.pn[0]->lineWidth(), 1);
  SaveWindowPicture(&dlg, "fmShablonSelectColor_16");

  // Ticking the two-colour box moves the main mark to 1 and flattens panels 2..15.
  dlg.cbMonochrome->click();
  ASSERT_TRUE(dlg.cbMonochrome->isChecked());
  EXPECT_EQ(dlg.MainColorIndex(), 1);
  EXPECT_EQ(dlg.pn[1]->lineWidth(), 3);
  EXPECT_EQ(dlg.pn[7]->lineWidth(), 1);
  for (int i = 2; i < kJaponishColors; ++i) EXPECT_EQ(dlg.pn[i]->frameShadow(), QFrame::Plain) << i;
  EXPECT_EQ(dlg.pn[1]->frameShadow(), QFrame::Raised);

  // Ctrl + left click edits a colour in CMYK.
  SetColorChooser([](const TColorRec&, bool cmyk) { return std::optional<TColorRec>(cmyk ? ColorFromCmyk(1, 2, 3, 4) : ColorFromRgb(9, 9, 9)); });
  QTest::mouseClick(dlg.pn[3], Qt::LeftButton, Qt::ControlModifier);
  QTest::mouseClick(dlg.pn[4], Qt::LeftButton);
  dlg.cbShowBackGroundColor->click();
  const TJaponishPalette back = dlg.GetPalette();
  EXPECT_EQ(back.Colors[3], ColorFromCmyk(1, 2, 3, 4));
  EXPECT_EQ(back.Colors[4], ColorFromRgb(9, 9, 9));
  EXPECT_EQ(back.Colors[5], pal.Colors[5]);
  EXPECT_EQ(back.ColorCount, 2);
  EXPECT_EQ(back.ShowBackColor, 1);
  EXPECT_EQ(back.SetkaStep, 7);  // not edited here, given back unchanged
  SaveWindowPicture(&dlg, "fmShablonSelectColor");
}

}  // namespace
