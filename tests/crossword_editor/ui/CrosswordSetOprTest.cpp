// The definition placement window and the picture link dialog, driven as a user would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "common/WindowPicture.h"
#include "crossword_editor/ui/CrosswordOprLink.h"
#include "crossword_editor/ui/CrosswordSetOpr.h"
#include "crossword_editor/OprFixture.h"
#include "export/ui/ColorPanelClick.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/PaintBox.h"
#include "workbench/ui/CrosswordFontSelect.h"
#include "workbench/ui/RunView.h"

namespace {

// The small scanword with a dictionary that holds definitions for its first word.
std::unique_ptr<TCrossword> Scanword() {
  auto c = OprScanword();
  TWorkDictionary& d = *c->Dictionary;
  // The definitions are then read from the OprText string and not from a file.
  d.SetOprsInMemory(true);
  // One entry holding two definitions split by a semicolon. The first ends in one point and the
  // second in two, which is what the final-point option is tried on.
  d.OprText = U("домашний зверь.; животное..");
  c->Words.SetWord(0, U("кошк"));
  // The last argument is the length of the whole text, so OprText has to be set before this line.
  d.InsertEntry(U("кошк"), 0, 0, static_cast<int32_t>(d.OprText.size()));
  // The index has to be rebuilt after an insertion for the new entry to be found by its length.
  d.BuildLengthIndex();
  return c;
}

// Points the settings at a file in a temporary folder, so windows read no user settings and write
// none. This happens in SetUp because windows load their settings when they are built.
class SetOprWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultMessages()->Clear();
    GlobalOption.IniFileName = dir.File("cross.ini");
  }
  void TearDown() override {
    GlobalOption.IniFileName.clear();
    DefaultMessages()->Clear();
  }
  TestFolder dir;
};

TEST_F(SetOprWindow, WordsAreDefinedOneAfterAnother) {
  auto c = Scanword();
  TfmCrosswordSetOpr w;
  w.SetCrossword(c.get());
  // With this box ticked, a single final point is taken off a definition picked from the list.
  w.cbPoint->setChecked(true);
  w.GoToFirstWord();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.cbWord->count(), c->Words.Count());
  EXPECT_TRUE(w.pnPreview->isVisible());
  // The listed definitions: a final point goes, a double one stays.
  ASSERT_EQ(w.lbOpredelenia->count(), 2);
  w.lbOpredelenia->setCurrentRow(0);
  // Selecting a row from code sends no click, so the handler is called directly.
  w.ListClick();
  EXPECT_EQ(w.GetOprText(), U("домашний зверь"));
  w.lbOpredelenia->setCurrentRow(1);
  w.ListClick();
  EXPECT_EQ(w.GetOprText(), U("животное.."));
  // A typed definition is stored by "next"; the word after it has none and the editor is empty.
  w.SetOprText("");
  // Typed as keys, not set as text, so the editor's own key handling is covered too.
  w.reOpr->setFocus();
  QTest::keyClicks(w.reOpr, "purring");
  EXPECT_EQ(w.GetOprText(), "purring");
  EXPECT_TRUE(w.btAddToDictionary->isEnabled());
  std::pair<std::string, std::string> added;
  // Catches what would go to the dictionaries. The word comes along with the definition, and the
  // blank typed at the end must be trimmed away: "purring " arrives as "purring".
  w.AddToDictionaries = [&](const std::string& word, const std::string& opr) { added = {word, opr}; };
  QTest::keyClicks(w.reOpr, " ");
  ASSERT_TRUE(w.btAddToDictionary->isEnabled());
  QTest::mouseClick(w.btAddToDictionary, Qt::LeftButton);
  EXPECT_EQ(added, std::make_pair(U("кошк"), std::string("purring")));
  QTest::keyClick(w.reOpr, Qt::Key_Backspace);
  // The panel shows the length: "purring" has seven letters once the blank is deleted.
  EXPECT_TRUE(w.StatusPanels[0]->text().contains("7"));
  EXPECT_TRUE(w.StatusPanels[1]->text().startsWith(QString::fromUtf8("Размер шрифта: ")));
  EXPECT_TRUE(SaveWindowPicture(&w, "crossword-set-opr"));
  QTest::mouseClick(w.btNext, Qt::LeftButton);
  EXPECT_EQ(c->Words.GetOpr(0), "purring");
  EXPECT_EQ(w.CurrentWord, 1);
  EXPECT_EQ(w.GetOprText(), "");
  // Interline + at 200 stays 200 and keeps the other tags.
  w.SetOprText("&FB+&L200text");
  QTest::mouseClick(w.udInterLine->btUp, Qt::LeftButton);
  // 200 is the upper limit, so the up button changes nothing. The down button then rewrites only
  // the number in the &L tag, leaving &FB+ and the text alone.
  EXPECT_EQ(w.GetOprText(), "&FB+&L200text");
  EXPECT_EQ(w.udInterLine->Position(), 200);
  QTest::mouseClick(w.udInterLine->btDown, Qt::LeftButton);
  EXPECT_EQ(w.GetOprText(), "&FB+&L199text");
  // The tags show in their own style.
  ASSERT_GT(w.reOpr->Runs().Count(), 1);
  EXPECT_EQ(w.reOpr->Runs().GetRunStyle(0), 1);
  // "Last", then "next" on the last record stores it and disables next and last.
  QTest::mouseClick(w.btLast, Qt::LeftButton);
  EXPECT_EQ(w.CurrentWord, c->Words.Count() - 1);
  w.SetOprText("x");
  QTest::mouseClick(w.btNext, Qt::LeftButton);
  // There is no word to move to, yet the text is stored before the buttons go grey.
  EXPECT_EQ(c->Words.GetOpr(c->Words.Count() - 1), "x");
  EXPECT_FALSE(w.btNext->isEnabled());
  EXPECT_FALSE(w.btLast->isEnabled());
  EXPECT_TRUE(w.btPrevious->isEnabled());
  // Ticking the final-point box shows the word again from what is stored.
  w.SetOprText("unstored");
  w.cbPoint->click();
  EXPECT_EQ(w.GetOprText(), "x");
}

TEST_F(SetOprWindow, PlainViewTakesNoLineBreaksAndTheLimitIsNormalised) {
  auto c = Scanword();
  TfmCrosswordSetOpr w;
  // A copy of the current settings with one flag changed, since they are applied as a whole.
  TDetailedParameters p = w.DetailedParameters;
  p.BlockDetailedShow = true;
  w.ApplyDetailedParameters(p);
  w.SetCrossword(c.get());
  w.GoToFirstWord();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_TRUE(w.mmOpr->isVisible());
  EXPECT_FALSE(w.reOpr->isVisible());
  // A definition is a single line, so the break becomes a blank and the words do not run together.
  w.mmOpr->setPlainText("a\nb");
  EXPECT_EQ(w.GetOprText(), "a b");
  // The limit field.
  EXPECT_TRUE(w.cbLimitFontSize->isEnabled());
  w.cbLimitFontSize->setChecked(true);
  w.edLimitFontSize->setText("55");
  // Calls the handler for leaving the field directly; 55 is brought down to the limit of 40.0.
  w.LimitFontSizeExit();
  EXPECT_EQ(w.edLimitFontSize->text(), "40.0");
  w.edLimitFontSize->setText("x");
  w.LimitFontSizeExit();
  EXPECT_EQ(DefaultMessages()->Texts().back(), U("Неверный формат числа!"));
  EXPECT_TRUE(SaveWindowPicture(&w, "crossword-set-opr-plain"));
}

TEST_F(SetOprWindow, PictureAndLinkButtons) {
  auto c = Scanword();
  TfmCrosswordSetOpr w;
  w.SetCrossword(c.get());
  w.GoToWord(5);
  w.AskPictureFile = [](std::string& f) {
    f = "cat.wmf";
    return true;
  };
  EXPECT_TRUE(w.btLink->isVisibleTo(&w));
  w.SetOprText("&CC002002&CO\"a\"&CP\"b\"&CA1&Iold.wmf");
  w.PictureClick();
  EXPECT_EQ(w.GetOprText(), "&CC002002&CO\"a\"&CP\"b\"&CA1&Icat.wmf");
  // The link dialog: its composed text becomes the editor text on OK.
  w.SetOprText("&Idog.wmf");
  // The cast is to a reference, so any other dialog throws and the test fails at once.
  w.ExecDialog = [](QDialog& d) {
    auto& link = dynamic_cast<TfmCrosswordOprLink&>(d);
    // No word uses the place yet, so the dialog selects it by itself. In the miniature test below
    // word 0 already holds it, and the selection starts at -1.
    EXPECT_EQ(link.Model.SelectedPlace, 0);
    EXPECT_EQ(link.edPicture->text(), "dog.wmf");
    link.edLinkPicture1->setText("l1.wmf");
    link.edLinkPicture2->setText("l2.wmf");
    link.OkClick();
    return link.result();
  };
  w.LinkClick();
  // The text is composed afresh: the chosen place, both link pictures in quotes, the alignment
  // index 3, and last the picture the definition began with.
  EXPECT_EQ(w.GetOprText(), "&CC002002&CO\"l1.wmf\"&CP\"l2.wmf\"&CA3&Idog.wmf");
}

TEST_F(SetOprWindow, LinkDialogChoosesAPlaceOnTheMiniature) {
  auto c = Scanword();
  // Gives word 0 the only place that word 5 could take.
  c->Words.SetOpr(0, "&CC002002&CO\"x\"&CP\"y\"&CA1&Iold.wmf");
  TfmCrosswordOprLink d;
  d.SetCrossword(c.get());
  d.SetWord(5);
  d.SetOprText("&Inew.wmf");
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.cbAlignPicture->currentIndex(), 3);
  EXPECT_EQ(d.Model.SelectedPlace, -1);
  EXPECT_TRUE(SaveWindowPicture(&d, "crossword-opr-link-used"));
  // The place is used by word 0: the question, then its definition keeps only the picture.
  DefaultMessages()->Script(MsgAnswer::Ok);
  // Cells are 16 pixels wide, so 16 * 3 + 5 = 53 falls into column and row 3, counted from zero.
  // The blue sample below is taken from cell 2,2, so the place is selected from a cell other than
  // that one.
  QTest::mouseClick(d.pbCrossShow, Qt::LeftButton, {}, QPoint(16 * 3 + 5, 16 * 3 + 5));
  EXPECT_EQ(d.Model.SelectedPlace, 0);
  EXPECT_EQ(c->Words.GetOpr(0), "&Iold.wmf");
  const QImage grid = d.pbCrossShow->DrawGrid();
  EXPECT_EQ(grid.pixelColor(16 * 2 + 8, 16 * 2 + 8), QColor(Qt::blue));
  // Column 1 of the top row lies outside the place and must stay uncoloured.
  EXPECT_EQ(grid.pixelColor(16 * 1 + 8, 8), QColor(Qt::white));
  // The first link picture chosen by its box fills the empty second one.
  d.AskPictureFile = [](std::string& f) {
    f = "link.wmf";
    return true;
  };
  QTest::mouseClick(d.pbLinkPicture1, Qt::LeftButton);
  EXPECT_EQ(d.edLinkPicture1->text(), "link.wmf");
  // The second field is filled only because it was empty; the one picture then serves for both
  // ends of the link.
  EXPECT_EQ(d.edLinkPicture2->text(), "link.wmf");
  EXPECT_TRUE(SaveWindowPicture(&d, "crossword-opr-link"));
  QTest::mouseClick(d.btOk, Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.GetOprText(), "&CC002002&CO\"link.wmf\"&CP\"link.wmf\"&CA3&Inew.wmf");
}

}  // namespace

namespace {

TEST_F(SetOprWindow, SpellingMarksMisspelledWordsAndTheWordLight) {
  auto c = Scanword();
  TfmCrosswordSetOpr w;
  TDetailedParameters p = w.DetailedParameters;
  // Switched on before the crossword is given, so that the checker has opened its dictionary when
  // the first word is shown.
  p.SpellCheck = true;
  w.ApplyDetailedParameters(p);
  w.SetCrossword(c.get());
  ASSERT_EQ(w.SpellChecker.Language(), 1049);
  ASSERT_TRUE(w.SpellChecker.IsOpen()) << "hunspell-ru is installed by scripts/deps";
  // The fixture's "кошк" is no real word, so it is replaced before GoToWord, which is expected to
  // turn the light green.
  c->Words.SetWord(0, U("кошка"));
  w.GoToWord(0);
  EXPECT_EQ(w.pnError->palette().color(QPalette::Window), QColor(Qt::green));
  // One good word, one with letters added at its end, and a tag. The tag must not be checked as
  // text, so exactly one run is marked misspelled.
  w.SetOprText(U("&FB+домашняя кошкаыы"));
  const TSpecialRTFList& runs = w.reOpr->Runs();
  int misspelled = 0, tags = 0;
  for (int i = 0; i < runs.Count(); ++i) {
    // A comparison adds 1 when true; style 2 marks misspelled text and style 1 marks tags.
    misspelled += runs.GetRunStyle(i) == 2;
    tags += runs.GetRunStyle(i) == 1;
  }
  EXPECT_EQ(misspelled, 1);
  EXPECT_EQ(tags, 1);
  // Two letters a cell: the English dictionary.
  c->Dictionary->DictType = 1;
  // The language is chosen when a crossword is set, so the changed dictionary type takes effect
  // only after setting it again.
  w.SetCrossword(c.get());
  EXPECT_EQ(w.SpellChecker.Language(), 2057);
  EXPECT_TRUE(SaveWindowPicture(&w, "crossword-set-opr-spelling"));
}

}  // namespace

namespace {

// Restores the global dictionary pointer on leaving the scope, also after a failed ASSERT. The
// test points it at a local object, and a pointer left behind would dangle.
struct OprDictionaryGuard {
  TWorkDictionary* saved = OprDictionary;
  ~OprDictionaryGuard() { OprDictionary = saved; }
};

TEST_F(SetOprWindow, SettingsFontsAndTheAdditionalDictionary) {
  {
    // The inner block closes the file before the window is built, because the constructor reads
    // these values.
    IniFile ini(GlobalOption.IniFileName);
    ini.WriteInteger("SET_OPR", "WIDTH", 700);
    ini.WriteInteger("SET_OPR", "HEIGHT", 480);
    ini.WriteString("SET_OPR", "PICTURE_DIR", "pictures");
    ini.UpdateFile();
  }
  auto c = Scanword();
  TfmCrosswordSetOpr w;
  EXPECT_EQ(w.size(), QSize(700, 480));
  EXPECT_EQ(w.PictureDir, "pictures");
  w.SetCrossword(c.get());
  w.GoToWord(5);

  // The font button: a font other than the clue font joins the recent ones, at most ten.
  int asked = 0;
  w.AskFont = [&](TFormatParameters& f, const std::vector<std::string>&) {
    // The counter grows with each call, so every click brings a font not seen before: Font0 up to
    // Font10.
    f.FontName = "Font" + std::to_string(asked++);
    return true;
  };
  w.SetOprText("&S012&Ztext");
  for (int i = 0; i < 11; ++i) w.FontClick();
  EXPECT_EQ(w.RecentFonts.size(), 10u);
  // New fonts join at the back. Eleven clicks give eleven names, and the cap of ten pushes out the
  // oldest, Font0.
  EXPECT_EQ(w.RecentFonts.front(), "Font1");
  // Each choice replaces the font tag of the one before, so one remains and not eleven; the other
  // tags keep their order behind it.
  EXPECT_EQ(w.GetOprText(), "&FN\"Font10\"&S012&Ztext");

  // The additional dictionary holds no word: the question, then the box goes grey.
  OprDictionaryGuard guard;
  TWorkDictionary empty;
  OprDictionary = &empty;
  GlobalOption.OprDictionaryFileName = "opr.wdi";
  DefaultMessages()->Clear();
  // Declines the offer to load the dictionary, which leads to the second message.
  DefaultMessages()->Script(MsgAnswer::Cancel);
  w.SetOprText("unstored");
  w.cbUseOprDictionary->click();
  EXPECT_EQ(DefaultMessages()->Texts(),
            (std::vector<std::string>{U("Не загружен доп. словарь opr.wdi. Загрузить?"),
                                      U("Дополнительный словарь не загружен!")}));
  EXPECT_FALSE(w.cbUseOprDictionary->isChecked());
  EXPECT_FALSE(w.cbUseOprDictionary->isEnabled());
  EXPECT_EQ(w.GetOprText(), "");  // the word is shown again from what is stored
  // The fixture resets only the settings file name, so this global is cleared by the test.
  GlobalOption.OprDictionaryFileName.clear();
}

TEST_F(SetOprWindow, TheFontButtonOpensTheDefinitionFontDialog) {
  auto c = Scanword();
  c->OprFormat.FontName = "Arial Cyr";
  TfmCrosswordSetOpr w;
  w.SetCrossword(c.get());
  w.GoToWord(5);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Kept oldest first, while the dialog lists them newest first.
  w.RecentFonts = {"Liberation Serif", "Liberation Mono"};
  w.SetOprText("&S012&FB+text");
  // Whatever other dialog opened is closed, so that a wrong one fails the test instead of hanging it.
  QTimer::singleShot(5000, &w, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  // Answers the colour panel without a dialog. Ctrl asks for the CMYK colour, here 0x00FF0000,
  // which is 16711680 in decimal and appears in the definition behind the letter C.
  SetColorChooser([](const TColorRec&, bool cmyk) -> std::optional<TColorRec> {
    return cmyk ? TColorRec{0x00FF0000, kColorModelCmyk} : TColorRec{0x0000FF, kColorModelRgb};
  });
  int opened = 0;
  w.ExecDialog = [&](QDialog& d) {
    auto* f = qobject_cast<TfmCrosswordFontSelect*>(&d);
    // The braces make an int of the enum value, so all returns of the lambda have the same type.
    if (!f) return int{QDialog::Rejected};
    ++opened;
    // The clue font, then the recent ones newest first, then the separator above the screen's fonts.
    EXPECT_EQ(f->cbFontName->itemText(0), "Arial Cyr");
    EXPECT_EQ(f->cbFontName->itemText(1), "Liberation Mono");
    EXPECT_EQ(f->cbFontName->itemText(2), "Liberation Serif");
    EXPECT_EQ(f->cbFontName->itemText(3), QString(25, '-'));
    EXPECT_TRUE(f->cbBold->isChecked());  // the definition's own format
    EXPECT_EQ(f->spFontSize->value(), c->OprFormat.Size);
    f->show();
    QTest::mouseClick(f->pnFontColor, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(PanelCaption(f->pnFontColor), "C");
    // Item 2 is "Liberation Serif", already among the recent fonts.
    f->cbFontName->setCurrentIndex(2);
    f->cbItalic->setChecked(true);
    f->spFontSize->setValue(9);
    EXPECT_TRUE(SaveWindowPicture(f, "crossword-font-select"));
    return int{QDialog::Accepted};
  };
  QTest::mouseClick(w.btFont, Qt::LeftButton);
  // The chooser is global and would otherwise answer for later tests too.
  SetColorChooser(nullptr);
  EXPECT_EQ(opened, 1);
  // The changed settings become tags before the text, the size padded to three digits as &FS009.
  // Bold was already set and stays, and the &S012 tag, which the dialog does not cover, is kept.
  EXPECT_EQ(w.GetOprText(), "&FI+&FB+&FC\"C16711680\"&FS009&FN\"Liberation Serif\"&S012text");
  // A font that is already recent is neither added twice nor moved, so the list is as it was
  // before.
  EXPECT_EQ(w.RecentFonts, (std::vector<std::string>{"Liberation Serif", "Liberation Mono"}));
}

TEST_F(SetOprWindow, TheMiniatureScrollsOverALargeGrid) {
  // A grid of 40 by 40 cells, more than the miniature can show at once, with the first column
  // marked differently.
  std::vector<std::string> rows(40, std::string(40, '.'));
  for (int y = 0; y < 40; ++y) rows[static_cast<size_t>(y)][0] = '#';
  auto c = MakeCrossword(2, rows);
  TfmCrosswordOprLink d;
  d.SetCrossword(c.get());
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_TRUE(d.sbHor->isEnabled());
  EXPECT_TRUE(d.sbVer->isEnabled());
  // The last position still fills the view: 40 columns less the whole 16-pixel cells that fit. A
  // box 320 pixels wide would show 20 of them and scroll up to 20.
  EXPECT_EQ(d.sbHor->maximum(), 40 - d.pbCrossShow->width() / 16);
  d.sbHor->setValue(d.sbHor->maximum());
  EXPECT_EQ(d.pbCrossShow->FirstColumn, d.sbHor->maximum());
  EXPECT_TRUE(SaveWindowPicture(&d, "crossword-opr-link-large"));
}

}  // namespace
