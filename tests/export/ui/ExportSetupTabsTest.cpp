#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "crosswords/Crossword.h"
#include "crosswords/CrosswordKinds.h"
#include "dictionaries/WorkDictionary.h"
#include "export/ui/ExportSetup.h"
#include "export/ui/ShablonSelectColor.h"
#include "settings/ui/ColorPanel.h"
#include "templates/CircleShablon.h"
#include "templates/HoneyShablon.h"
#include "templates/JaponishShablon.h"
#include "templates/ShablonFactory.h"

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

void Type(QLineEdit* e, const char* text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}

// Leaves a field the way a user does: the focus moves on.
void Leave(QLineEdit* e, QWidget* next) {
  (void)e;
  next->setFocus();
}

std::set<std::string> ShownTabs(const TfmExportSetup& d) {
  std::set<std::string> out;
  for (int i = 0; i < d.pcMain->count(); ++i)
    if (d.pcMain->isTabVisible(i)) out.insert(d.pcMain->widget(i)->objectName().toStdString());
  return out;
}

// A picture of every shown tab, named after the tab.
void SaveTabs(TfmExportSetup& d, const std::string& prefix) {
  QWidget* was = d.pcMain->currentWidget();
  for (int i = 0; i < d.pcMain->count(); ++i) {
    if (!d.pcMain->isTabVisible(i)) continue;
    d.pcMain->setCurrentIndex(i);
    SaveWindowPicture(&d, prefix + "_" + d.pcMain->widget(i)->objectName().toStdString());
  }
  d.pcMain->setCurrentWidget(was);
}

std::unique_ptr<TCrossword> Crossword(int kind) {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(kind, false, c));
  return c;
}

// The tabs the crossword export's graphic settings show, by crossword kind and picture choice.
TEST(ExportSetupCrossword, TabsByKindAndChoice) {
  struct Case {
    int kind, choice;
    std::set<std::string> tabs;
  };
  const std::set<std::string> base = {"tsShablonMain", "tsWideAbris", "tsCrossword"};
  auto with = [&](std::initializer_list<const char*> more) {
    std::set<std::string> s = base;
    for (const char* m : more) s.insert(m);
    return s;
  };
  const Case cases[] = {
      {0, 2, with({"tsKeyWord", "tsShablonDigits"})},
      {0, 7, with({"tsKeyWord", "tsShablonDigits", "tsSapper"})},
      {2, 2, with({"tsKeyWord", "tsShablonStrelka", "tsSkanwordOpr"})},
      {5, 2, with({"tsFillWord"})},
      {15, 2, with({"tsKeyWord", "tsShablonDigits", "tsFillWord"})},
      {8, 2, with({"tsKeyWord", "tsShablonDigits", "tsHoney", "tsSkanwordOpr"})},
      {10, 2, with({"tsKeyWord", "tsShablonDigits", "tsCircle"})},
      {11, 2, with({"tsKeyWord", "tsShablonStenki", "tsSkanwordOpr"})},
  };
  for (const Case& k : cases) {
    auto c = Crossword(k.kind);
    ASSERT_TRUE(c);
    bool ran = false;
    EditCrosswordStyle(nullptr, *c, k.choice, [&](TfmExportSetup& d) {
      ran = true;
      EXPECT_EQ(ShownTabs(d), k.tabs) << "kind " << k.kind;
      EXPECT_EQ(d.pcMain->currentWidget(), d.tsCrossword);
      const QString fillWordCaption = d.pcMain->tabText(d.pcMain->indexOf(d.tsFillWord));
      if (k.kind == 10) {
        EXPECT_TRUE(d.cbAutoDecreaseChars->isVisibleTo(d.tsCircle));
      }
      if (k.kind == 15) {
        EXPECT_EQ(fillWordCaption, U8("Выделение слов"));
      }
      if (k.kind == 5) {
        EXPECT_EQ(fillWordCaption, U8("Филворд"));
      }
      return QDialog::Rejected;
    });
    EXPECT_TRUE(ran);
  }
}

// Every crossword tab edited as a user does and stored back into the crossword.
TEST(ExportSetupCrossword, EditedTabsAreStored) {
  struct Case {
    int kind, choice;
  };
  // A scanword (clue cells, arrows), a fill-word, a honeycomb and a circle crossword; the classic one
  // with the minesweeper picture.
  for (const Case k : {Case{2, 2}, Case{5, 2}, Case{8, 2}, Case{10, 2}, Case{0, 7}}) {
    auto c = Crossword(k.kind);
    ASSERT_TRUE(c);
    const TCrosswordChars before = c->CrosswordChars;
    TakeMessages();
    const bool ok = EditCrosswordStyle(nullptr, *c, k.choice, [&](TfmExportSetup& d) {
      d.show();
      d.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
      // Letters: centring disables the offsets; an offset beyond its range is clamped on leaving.
      d.cbCenter2->setChecked(false);
      EXPECT_TRUE(d.edFontPoX2->isEnabled());
      Type(d.edFontPoX2, "12");
      Leave(d.edFontPoX2, d.edFontPoY2);
      EXPECT_EQ(d.edFontPoX2->text(), "10.0");
      d.cbFontSize2->setCurrentText("20");
      d.cbItalic2->setChecked(true);
      EXPECT_FALSE(d.cbShowFragments->isVisibleTo(d.tsCrossword));  // no fragment dictionary
      if (d.TabShown(d.tsSkanwordOpr)) {
        d.pcMain->setCurrentWidget(d.tsSkanwordOpr);
        d.cbSkanOprTypeShow->setCurrentIndex(0);
        EXPECT_FALSE(d.edLettersOut->isEnabled());
        d.cbSkanOprTypeShow->setCurrentIndex(4);
        EXPECT_TRUE(d.edLettersOut->isEnabled());
        d.edLettersOut->setText(U8("аоу"));
        d.cbOprCenter->setChecked(true);
        d.cbOprFontName->setCurrentText("Courier New");
        d.cbEmptyOpr->setChecked(false);
        EXPECT_FALSE(d.btEmptyOprFileName->isEnabled());
        d.cbOprPaint->setChecked(false);
        EXPECT_FALSE(d.cbSkanOprTypeShow->isEnabled());
        EXPECT_FALSE(d.cbOprFontName->isEnabled());
        d.cbOprPaint->setChecked(true);
      }
      if (d.TabShown(d.tsFillWord)) {
        d.pcMain->setCurrentWidget(d.tsFillWord);
        d.cbFillWordStrikeOutShow->setChecked(true);
        Type(d.edFillWordStrikeOutWidth, "0.04");
        Leave(d.edFillWordStrikeOutWidth, d.cbFillWordStrikeOutShow);
        EXPECT_EQ(d.edFillWordStrikeOutWidth->text(), "0.3");
      }
      if (d.TabShown(d.tsHoney)) {
        d.pcMain->setCurrentWidget(d.tsHoney);
        d.cbHoneyShow->setChecked(false);
        EXPECT_FALSE(d.spHoneyLen->isEnabled());
        d.cbHoneyShow->setChecked(true);
        d.spHoneyLen->setValue(40);
        Type(d.edHoneyWidth, "1.25");
      }
      if (d.TabShown(d.tsCircle)) {
        d.pcMain->setCurrentWidget(d.tsCircle);
        Type(d.edBaseRadius, "600");
        Leave(d.edBaseRadius, d.spSpeedOfChangeRadius);
        EXPECT_EQ(d.edBaseRadius->text(), "500.0");
        d.spSpeedOfChangeRadius->setValue(20);
        d.cbAutoDecreaseChars->setChecked(false);
      }
      if (d.TabShown(d.tsSapper)) {
        d.pcMain->setCurrentWidget(d.tsSapper);
        EXPECT_FALSE(d.edSapperPicture->isEnabled());
        d.cbSapperPicture->setChecked(true);
        EXPECT_TRUE(d.btSapperPicture->isEnabled());
        d.edSapperPicture->setText("mine.wmf");
        d.cbSapperCenter->setChecked(false);
        d.cbSapperBold->setChecked(true);
      }
      if (d.TabShown(d.tsKeyWord)) {
        d.pcMain->setCurrentWidget(d.tsKeyWord);
        d.spKeyWordBeginNumber->setValue(7);
        d.cbKeyWordShowTable->setChecked(false);
      }
      SaveTabs(d, "fmExportSetup_kind" + std::to_string(k.kind));
      // A font size that is no number keeps the dialog open.
      d.cbFontSize2->setCurrentText("x");
      d.accept();
      EXPECT_EQ(d.result(), 0);
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Неверный формат числа!")});
      EXPECT_EQ(d.pcMain->currentWidget(), d.tsCrossword);
      d.cbFontSize2->setCurrentText("20");
      d.accept();
      return d.result();
    });
    ASSERT_TRUE(ok) << k.kind;
    EXPECT_FALSE(c->CrosswordChars.Center);
    EXPECT_EQ(c->CrosswordChars.DX, 100);
    EXPECT_EQ(c->CrosswordChars.Size, 20);
    EXPECT_EQ(c->CrosswordChars.Style, before.Style | 2);
    EXPECT_EQ(c->CrosswordChars.Capitals, before.Capitals);  // not on the tab: kept
    if (c->HasOprCells) {
      EXPECT_EQ(c->OprText.OprShowType, 4);
      EXPECT_EQ(c->OprText.LettersOut, U("аоу"));
      EXPECT_EQ(c->OprFormat.Alignment, 2);
      EXPECT_EQ(c->OprFormat.FontName, "Courier New");
      EXPECT_FALSE(c->OprText.EmptyOpr);
      EXPECT_FALSE(c->OprText.NoPaint);
    }
    if (TStrikeOut* s = StrikeOutOf(*c)) {
      EXPECT_EQ(s->Mode, 1);
      EXPECT_EQ(s->Width, 3);
    }
    if (auto* h = dynamic_cast<TBaseHoneyShablon*>(c->Shablon.get())) {
      EXPECT_EQ(h->HoneyStrelka.Len, 40);
      EXPECT_EQ(h->HoneyStrelka.Width, 12);  // round half to even
    }
    if (auto* r = dynamic_cast<TCircleShablon*>(c->Shablon.get())) {
      EXPECT_EQ(r->BaseRadius, 5000);
      EXPECT_EQ(r->SpeedOfChangeRadius, 20);
      EXPECT_EQ(r->AutoDecreaseChars, 0);
    }
    if (k.choice == 7) {
      EXPECT_EQ(c->AddishenSapper.Value, 1);
      EXPECT_EQ(c->AddishenSapper.Text, "mine.wmf");
      EXPECT_EQ(c->SapperFormat.Alignment, 0);
      EXPECT_EQ(c->SapperFormat.Style & 1, 1);
    }
    if (c->Shablon->KeyWordAllowed) {
      EXPECT_EQ(c->Shablon->BeginNumber, 7);
      EXPECT_FALSE(c->Shablon->ShowKeyWordTable);
    }
  }
}

TEST(ExportSetupCrossword, FragmentsOnlyWithAFragmentDictionary) {
  auto c = Crossword(0);
  c->Dictionary->DictType = 3;
  c->CrosswordChars.ShowFragments = true;
  c->CrosswordChars.FragmentsTypeShow = 0;
  EditCrosswordStyle(nullptr, *c, 2, [&](TfmExportSetup& d) {
    EXPECT_TRUE(d.cbShowFragments->isVisibleTo(d.tsCrossword));
    EXPECT_TRUE(d.rgFragmentsShowType->isEnabled());
    d.rbFragmentsText->setChecked(true);
    d.cbShowFragments->setChecked(false);
    EXPECT_FALSE(d.rgFragmentsShowType->isEnabled());
    return QDialog::Accepted;
  });
  EXPECT_FALSE(c->CrosswordChars.ShowFragments);
  EXPECT_EQ(c->CrosswordChars.FragmentsTypeShow, 1);
  // Cancel stores nothing.
  EditCrosswordStyle(nullptr, *c, 2, [&](TfmExportSetup& d) {
    d.cbShowFragments->setChecked(true);
    return QDialog::Rejected;
  });
  EXPECT_FALSE(c->CrosswordChars.ShowFragments);
}

// The template export and print dialogs' editor: the tabs of the template's kind.
TEST(ExportSetupTemplate, KindTabs) {
  struct Case {
    int kind;
    bool withKeyWord;
    std::set<std::string> tabs;
  };
  const Case cases[] = {
      {4, true, {"tsShablonDigits", "tsShablonJaponish1", "tsShablonJaponish2"}},
      {9, true, {"tsShablonMain", "tsWideAbris", "tsShablonDigits", "tsHoney"}},
      {11, false, {"tsShablonMain", "tsWideAbris", "tsShablonDigits", "tsCircle"}},
      {13, true, {"tsShablonMain", "tsWideAbris", "tsShablonDigits", "tsKeyWord"}},
      {13, false, {"tsShablonMain", "tsWideAbris", "tsShablonDigits"}},  // printing: never the key word
  };
  for (const Case& k : cases) {
    auto s = CreateShablon(5, 5, k.kind);
    ASSERT_TRUE(s) << k.kind;
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<TfmExportSetup*>(QApplication::activeModalWidget());
      ASSERT_TRUE(d);
      ran = true;
      EXPECT_EQ(ShownTabs(*d), k.tabs) << k.kind;
      EXPECT_FALSE(d->cbAutoDecreaseChars->isVisibleTo(d->tsCircle));
      d->reject();
    });
    EXPECT_FALSE(EditShablonStyle(nullptr, *s, k.withKeyWord));
    EXPECT_TRUE(ran);
  }
}

TEST(ExportSetupTemplate, JapaneseTabsAndPalette) {
  auto base = CreateShablon(6, 6, 4);
  auto* s = dynamic_cast<TJaponishShablon*>(base.get());
  ASSERT_TRUE(s);
  s->Palette.ColorCount = 16;
  s->BackColorIndex = 0;
  TfmExportSetup d;
  d.HideAll();
  d.ShowTab(d.tsShablonJaponish1, true);
  d.ShowTab(d.tsShablonJaponish2, true);
  d.SetShablonMain(*s);
  d.SetJaponish(*s);
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  // The cell size field clamps like the main tab's.
  TakeMessages();
  Type(d.edJaponishRaz, "45");
  Leave(d.edJaponishRaz, d.edJaponishPenWidth);
  EXPECT_EQ(d.edJaponishRaz->text(), "40.0");
  // Enabling: the task fill needs both boxes; the grid controls follow their box.
  d.cbJaponishZadania->setChecked(true);
  d.cbJaponishZadaniaPaint->setChecked(false);
  EXPECT_FALSE(d.pnJaponishColor1->isEnabled());
  d.cbJaponishZadaniaPaint->setChecked(true);
  EXPECT_TRUE(d.pnJaponishColor1->isEnabled());
  d.cbJaponishZadania->setChecked(false);
  EXPECT_FALSE(d.cbJaponishZadaniaPaint->isEnabled());
  EXPECT_FALSE(d.pnJaponishColor1->isEnabled());
  d.cbJaponishShowInner->setChecked(false);
  EXPECT_FALSE(d.cbJaponishPaintInner->isEnabled());
  d.cbJaponishShowInner->setChecked(true);
  EXPECT_TRUE(d.cbJaponishPaintInner->isEnabled());
  d.cbJaponishSetka->setChecked(false);
  EXPECT_FALSE(d.spJaponishStepSetka->isEnabled());
  d.cbJaponishSetka->setChecked(true);
  d.spJaponishStepSetka->setValue(4);
  Type(d.edJaponishSetkaWidth, "5");
  Leave(d.edJaponishSetkaWidth, d.spJaponishStepSetka);
  EXPECT_EQ(d.edJaponishSetkaWidth->text(), "4.0");
  // The palette: Cancel changes nothing, OK takes colours, count, background flag and second index.
  d.PaletteExec = [](TJaponishPalette& p, int& second) {
    p.Colors[3] = TColorRec{0x00FF00, kColorModelRgb};
    second = 3;
    return false;
  };
  QTest::mouseClick(d.btJaponishSetColor, Qt::LeftButton);
  d.PaletteExec = [](TJaponishPalette& p, int& second) {
    p.Colors[3] = TColorRec{0x00FF00, kColorModelRgb};
    p.ColorCount = 2;
    p.ShowBackColor = 1;
    p.Zadania = 1;  // not the palette dialog's to change
    second = 5;
    return true;
  };
  d.pcMain->setCurrentWidget(d.tsShablonJaponish1);
  SaveWindowPicture(&d, "fmExportSetup_tsShablonJaponish1");
  d.pcMain->setCurrentWidget(d.tsShablonJaponish2);
  SaveWindowPicture(&d, "fmExportSetup_tsShablonJaponish2");
  QTest::mouseClick(d.btJaponishSetColor, Qt::LeftButton);
  d.accept();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  d.GetShablonMain(*s);
  d.GetJaponish(*s);  // after the main tab: its sizes win
  EXPECT_EQ(s->CellSize, 400);
  EXPECT_EQ(s->Palette.Colors[3].Color, 0x00FF00);
  EXPECT_EQ(s->Palette.ColorCount, 2);
  EXPECT_EQ(s->Palette.ShowBackColor, 1);
  EXPECT_EQ(s->Palette.Zadania, 0);
  EXPECT_EQ(s->BackColorIndex, 5);
  EXPECT_EQ(s->Palette.SetkaStep, 4);
  EXPECT_FLOAT_EQ(s->Palette.SetkaWidth, 4.0f);
  EXPECT_EQ(s->Palette.QuestionsRezim, 1);

  // The real palette dialog: opened on the kept palette with the second colour marked; its answer taken.
  d.PaletteExec = nullptr;
  bool opened = false;
  QTimer::singleShot(0, [&] {
    auto* p = qobject_cast<TfmShablonSelectColor*>(QApplication::activeModalWidget());
    ASSERT_TRUE(p);
    opened = true;
    EXPECT_EQ(p->SecondColorIndex(), 5);
    EXPECT_TRUE(p->cbMonochrome->isChecked());  // count 2 from the first answer
    p->cbMonochrome->click();
    p->SetSecondColorIndex(7);
    p->accept();
  });
  QTest::mouseClick(d.btJaponishSetColor, Qt::LeftButton);
  EXPECT_TRUE(opened);
  d.GetJaponish(*s);
  EXPECT_EQ(s->Palette.ColorCount, 16);
  EXPECT_EQ(s->BackColorIndex, 7);
}

TEST(ExportSetupTemplate, KeyWordTab) {
  auto s = CreateShablon(5, 5, 13);
  s->KeyWordDigits.Hidden = 0;
  s->BeginNumber = 3;
  TfmExportSetup d;
  d.ShowOnly(d.tsKeyWord);
  d.SetKeyWord(*s);
  d.show();
  EXPECT_EQ(d.spKeyWordBeginNumber->value(), 3);
  // The digit controls need both boxes; the cell controls the first.
  d.cbKeyWordDigitShow->setChecked(false);
  EXPECT_FALSE(d.cbKeyWordFontName->isEnabled());
  EXPECT_FALSE(d.edKeyWordFX->isEnabled());
  d.cbKeyWordDigitShow->setChecked(true);
  EXPECT_TRUE(d.cbKeyWordFontName->isEnabled());
  d.cbKeyWordShow->setChecked(false);
  EXPECT_FALSE(d.cbKeyWordFontName->isEnabled());
  EXPECT_FALSE(d.btKeyWordForm->isEnabled());
  EXPECT_FALSE(d.spKeyWordBeginNumber->isEnabled());
  d.cbKeyWordShow->setChecked(true);
  d.cbKeyWordFill->setChecked(false);
  EXPECT_FALSE(d.pnKeyWordBrushColor->isEnabled());
  Type(d.edKeyWordFX, "2.5");
  d.cbKeyWordAlignX->setCurrentIndex(2);
  d.spKeyWordBeginNumber->setValue(12);
  SaveWindowPicture(&d, "fmExportSetup_tsKeyWord");
  d.accept();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  d.GetKeyWord(*s);
  EXPECT_TRUE(s->KeyWordKletka.NoFill);
  EXPECT_FALSE(s->KeyWordKletka.NoPaint);
  EXPECT_EQ(s->KeyWordDigits.DX, 25);
  EXPECT_EQ(s->KeyWordDigits.AlignX, 2);
  EXPECT_EQ(s->BeginNumber, 12);
}

}  // namespace
