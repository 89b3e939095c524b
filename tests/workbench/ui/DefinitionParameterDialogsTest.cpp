// The dialogs that edit how definition texts look: the view parameters, the font of one
// definition and the scanword clue format.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "crosswords/Crossword.h"
#include "export/ui/ColorPanelClick.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "templates/Shablon.h"
#include "workbench/DefinitionParameters.h"
#include "workbench/ui/CrosswordFontSelect.h"
#include "workbench/ui/CrosswordOprViewParameters.h"
#include "workbench/ui/CrosswordSkanParameters.h"

namespace {

// The window has to be exposed before its picture is taken. A timeout ends this helper only, and
// the calling test carries on with a failure recorded.
void Show(QDialog& d, const char* picture) {
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  SaveWindowPicture(&d, picture);
}

// The settings file name points into a folder of the test, so saving defaults from a dialog does
// not reach a real cross.ini.
class ParameterDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeMessages();
    GlobalOption.IniFileName = dir.File("cross.ini");
  }
  // The colour chooser is a global hook. Removing it keeps a colour scripted by one test out of
  // the next.
  void TearDown() override {
    SetColorChooser(nullptr);
    GlobalOption.IniFileName.clear();
    TakeMessages();
  }
  TestFolder dir;
};

TEST_F(ParameterDialogs, ViewParametersShowAndReadEveryField) {
  TDetailedParameters p;
  p.BlockDetailedShow = false;
  // A font is given as name, size, colour and style. The style is a sum of bits: 1 bold, 2 italic,
  // 4 underline. So 3 is bold italic, and the 6 of the tag font is italic underline.
  p.DefaultFont = {"Courier New", 12, 0x112233, 3};
  p.ShowTags = false;
  p.TagFont = {"Arial", 9, 0x00FF00, 6};
  p.SpellCheck = false;
  p.SpellFont = {"Times New Roman", 14, 0x0000FF, 3};
  p.NewOprSave = true;
  p.NewOprFileName = U("/d/новые.txt");
  p.NewOprTagsIgnore = false;
  TfmCrosswordViewParameters d;
  d.SetParameters(p);
  Show(d, "fmCrosswordViewParameters");
  // The font boxes follow their check boxes: tags and spelling are off in the record, so their
  // controls are disabled, while saving new definitions is on and its file name can be edited.
  EXPECT_FALSE(d.fbTags.name->isEnabled());
  EXPECT_FALSE(d.fbSpell.underline->isEnabled());
  EXPECT_TRUE(d.edFileName->isEnabled());
  // The second page is opened only to have its picture taken.
  d.pcMain->setCurrentIndex(1);
  SaveWindowPicture(&d, "fmCrosswordViewParameters-text");

  // Spelling on, bold off, underline on: underline alone, whatever the record held.
  d.cbSpellCheck->setChecked(true);
  EXPECT_TRUE(d.fbSpell.underline->isEnabled());
  // The spelling font came in as 3, bold and italic. Clearing both and setting underline must give
  // exactly 4, with no bit of the old value left behind.
  d.fbSpell.bold->setChecked(false);
  d.fbSpell.italic->setChecked(false);
  d.fbSpell.underline->setChecked(true);
  // The colour panels give plain screen colours.
  SetColorChooser([](const TColorRec&, bool cmyk) -> std::optional<TColorRec> {
    EXPECT_FALSE(cmyk);
    return TColorRec{0x445566, kColorModelRgb};
  });
  // Ctrl asks for a CMYK colour on other panels. Here the chooser must still be called with cmyk
  // false, as these colours are for the screen.
  QTest::mouseClick(d.fbDefault.color, Qt::LeftButton, Qt::ControlModifier);
  // Switching every highlight off disables the pages, and the record still comes back whole.
  d.cbBlockShow->setChecked(true);
  EXPECT_FALSE(d.pcMain->isEnabled());
  // The values are read from the controls even while the pages are disabled. Skipping disabled
  // ones would lose the fonts whenever highlighting is switched off.
  const TDetailedParameters r = d.Parameters();
  EXPECT_TRUE(r.BlockDetailedShow);
  EXPECT_EQ(r.DefaultFont.FontName, "Courier New");
  EXPECT_EQ(r.DefaultFont.Size, 12);
  // The colour picked on the panel has replaced 0x112233, while the name, size and style of the
  // same font are as they were set.
  EXPECT_EQ(r.DefaultFont.Color, 0x445566);
  EXPECT_EQ(r.DefaultFont.Style, 3);  // no underline box for the text font
  EXPECT_FALSE(r.ShowTags);
  EXPECT_EQ(r.TagFont.Size, 9);
  EXPECT_EQ(r.TagFont.Color, 0x00FF00);
  EXPECT_EQ(r.TagFont.Style, 6);
  EXPECT_TRUE(r.SpellCheck);
  EXPECT_EQ(r.SpellFont.FontName, "Times New Roman");
  EXPECT_EQ(r.SpellFont.Style, 4);
  EXPECT_TRUE(r.NewOprSave);
  EXPECT_EQ(r.NewOprFileName, U("/d/новые.txt"));
  EXPECT_FALSE(r.NewOprTagsIgnore);
  // Both the file name and the tag option belong to saving new definitions, so one check box
  // switches them off together.
  d.cbSaveNewOpr->setChecked(false);
  EXPECT_FALSE(d.edFileName->isEnabled());
  EXPECT_FALSE(d.cbTagsIgnore->isEnabled());

  // "Сохранить" keeps the defaults in cross.ini, "Считать" brings them back; neither closes.
  QTest::mouseClick(d.btSave, Qt::LeftButton);
  // Read straight from the file with false as the fallback, so a key that was not written fails
  // the check.
  EXPECT_TRUE(IniFile(GlobalOption.IniFileName).ReadBool("DETAILEDVIEW", "SPELLCHECK", false));
  // The controls are put back to the defaults first. Otherwise the values checked after "Считать"
  // could simply be those still standing in the dialog.
  d.SetParameters(DefaultDetailedParameters);
  EXPECT_FALSE(d.cbSpellCheck->isChecked());
  QTest::mouseClick(d.btLoad, Qt::LeftButton);
  EXPECT_TRUE(d.cbSpellCheck->isChecked());
  EXPECT_EQ(d.Parameters().SpellFont.Style, 4);
  EXPECT_EQ(d.Parameters().DefaultFont.Color, 0x445566);
  EXPECT_TRUE(d.isVisible());
}

TEST_F(ParameterDialogs, FontSelectListsRecentFontsAndKeepsTheNameOnTheSeparator) {
  TfmCrosswordFontSelect d;
  std::vector<std::string> recent;
  // Twelve names, two more than the list takes, to show where it is cut.
  for (int i = 1; i <= 12; ++i) recent.push_back("Font" + std::to_string(i));
  d.AddRecentFonts("Arial", recent);
  // The current font, ten recent ones and the separator make twelve rows. What follows depends on
  // the fonts installed, so only the minimum is checked.
  ASSERT_GE(d.cbFontName->count(), 12);
  EXPECT_EQ(d.cbFontName->itemText(0), "Arial");
  // The first ten names are taken and stand in reverse: Font10 in row 1 down to Font1 in row 10.
  // Font11 and Font12 are left out.
  EXPECT_EQ(d.cbFontName->itemText(1), "Font10");
  EXPECT_EQ(d.cbFontName->itemText(10), "Font1");
  EXPECT_EQ(d.cbFontName->itemText(11), QString(25, '-'));
  EXPECT_EQ(d.cbFontName->currentIndex(), 0);

  TFormatParameters f = DefaultFormatParameters;
  f.FontName = "Font3";
  f.Size = 14;
  // The 0x10 bit has no check box in this dialog. It is set to see that it comes through an edit
  // unharmed.
  f.Style = 0x10 | 1;
  d.SetFormat(f);
  EXPECT_EQ(d.cbFontName->currentText(), "Font3");
  EXPECT_TRUE(d.cbBold->isChecked());
  // Ctrl with the click: a CMYK colour.
  SetColorChooser([](const TColorRec&, bool cmyk) -> std::optional<TColorRec> {
    return cmyk ? TColorRec{0x0A141E28, kColorModelCmyk} : TColorRec{0xFF, kColorModelRgb};
  });
  QTest::mouseClick(d.pnFontColor, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(PanelCaption(d.pnFontColor), "C");
  d.cbBold->setChecked(false);
  d.cbItalic->setChecked(true);
  d.spFontSize->setValue(9);
  // The row of dashes can be picked like any other, but it is no font name, so Font3 has to stay.
  d.cbFontName->setCurrentIndex(11);  // the separator
  Show(d, "fmCrosswordFontSelect");
  // GetFormat works on a filled record and changes what the dialog edits. With bold off and italic
  // on, 0x11 becomes 0x12: the 0x10 bit stays and only the low bits change.
  TFormatParameters out = f;
  d.GetFormat(out);
  EXPECT_EQ(out.FontName, "Font3");
  EXPECT_EQ(out.Size, 9);
  EXPECT_EQ(out.Style, 0x10 | 2);
  EXPECT_EQ(out.Color, (TColorRec{0x0A141E28, kColorModelCmyk}));
  // A click without Ctrl goes back to an RGB colour, so both the value and the colour model must
  // be replaced.
  QTest::mouseClick(d.pnFontColor, Qt::LeftButton);
  d.cbFontName->setCurrentIndex(1);
  d.GetFormat(out);
  EXPECT_EQ(out.FontName, "Font10");
  EXPECT_EQ(out.Color, (TColorRec{0xFF, kColorModelRgb}));
}

TEST_F(ParameterDialogs, ScanwordParametersClampSizesAndIndents) {
  std::unique_ptr<TCrossword> sk, classic;
  // Kind 2 is the scanword and kind 0 the classic crossword. Only the scanword lets cbUnite be
  // used.
  ASSERT_TRUE(CreateCrossword(2, false, sk));
  ASSERT_TRUE(CreateCrossword(0, false, classic));
  TfmCrosswordSkanParameters d;
  d.SetParameters(*classic);
  EXPECT_FALSE(d.cbUnite->isEnabled());
  // The same dialog is filled again, so SetParameters must also switch back on what the classic
  // crossword had switched off.
  d.SetParameters(*sk);
  EXPECT_TRUE(d.cbUnite->isEnabled());
  EXPECT_EQ(d.cbFontSize->currentText(), QString::number(sk->OprFormat.Size));
  EXPECT_FALSE(d.edSpaceMM->isEnabled());
  // The indent in figures applies to the second space type only. Its field and label are enabled
  // together.
  d.cbSpaceType->setCurrentIndex(1);
  EXPECT_TRUE(d.edSpaceMM->isEnabled());
  EXPECT_TRUE(d.lbSpaceMM->isEnabled());
  Show(d, "fmCrosswordSkanParameters");

  // The indent is kept in tenths: "12.34" is shown as 12.3 and stored as 123. Values are held
  // between 0 and 40, a comma works as the decimal point, and 12.25 goes down to 12.2. Text that
  // is no number is left in the field for correcting and stores 10, not the 122 of the row before.
  struct Case {
    const char* typed;
    bool ok;
    const char* shown;
    int stored;
  } cases[] = {{"12.34", true, "12.3", 123}, {"50", true, "40.0", 400}, {"-3", true, "0.0", 0}, {"2,5", true, "2.5", 25},
               {"12.25", true, "12.2", 122}, {"abc", false, "abc", 10}};
  for (const Case& c : cases) {
    d.edSpaceMM->setText(c.typed);
    EXPECT_EQ(d.CheckIndent(), c.ok) << c.typed;
    EXPECT_EQ(d.edSpaceMM->text(), c.shown) << c.typed;
    EXPECT_EQ(TakeMessages(), c.ok ? std::vector<std::string>{} : std::vector<std::string>{U("Неверный формат числа!")});
    // Called after a failed check as well: even then the record must receive a usable indent.
    d.GetParameters(*sk);
    EXPECT_EQ(sk->OprFormat.SpaceSize, c.stored) << c.typed;
  }
  // OK reads the fields again: a bad indent keeps the dialog open.
  d.accept();
  // The field still holds "abc" from the last row of the table, and that is what the dialog trips
  // over.
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Неверный формат числа!")});
  EXPECT_NE(d.result(), QDialog::Accepted);

  // A size that is no number is 7; 0 is no size a clue can be drawn in.
  for (auto [typed, size] : {std::pair{"abc", 7}, std::pair{"0", 1}, std::pair{"14", 14}}) {
    // The size box is editable, so values outside its list can be typed and have to be brought
    // into range when they are read.
    d.cbFontSize->setEditText(typed);
    d.GetParameters(*sk);
    EXPECT_EQ(sk->OprFormat.Size, size) << typed;
  }
  // A size of 0 does not keep the dialog open as a bad indent does. It is raised to 1, and the box
  // shows the corrected value after OK.
  d.cbFontSize->setEditText("0");
  d.edSpaceMM->setText("1.5");
  d.cbBold->setChecked(true);
  d.cbFontReg->setCurrentIndex(2);
  d.spInterLine->setValue(120);
  d.cbUnite->setChecked(false);
  d.accept();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.cbFontSize->currentText(), "1");
  d.GetParameters(*sk);
  EXPECT_EQ(sk->OprFormat.SpaceType, 1);
  EXPECT_EQ(sk->OprFormat.SpaceSize, 15);
  // Style 1 is bold alone.
  EXPECT_EQ(sk->OprFormat.Style, 1);
  EXPECT_EQ(sk->OprFormat.TextCase, 2);
  EXPECT_EQ(sk->OprFormat.Interline, 120);
  // This option is stored with the crossword's template, not in OprFormat like the rest.
  EXPECT_FALSE(sk->Shablon->Addishen.CanUnite);
  // And back into a fresh dialog.
  TfmCrosswordSkanParameters again;
  again.SetParameters(*sk);
  // The stored 15 has to be shown as 1.5 again, so the conversion to tenths is undone on the way
  // in.
  EXPECT_EQ(again.edSpaceMM->text(), "1.5");
  EXPECT_EQ(again.cbFontReg->currentIndex(), 2);
  EXPECT_FALSE(again.cbUnite->isChecked());
}

}  // namespace
