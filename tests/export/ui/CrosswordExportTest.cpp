#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "common/WindowPicture.h"
#include "crosswords/CrosswordFixture.h"
#include <QImage>
#include "export/ExportFixture.h"
#include "crosswords/Crossword.h"
#include "export/ui/AddExportSetup.h"
#include "export/ui/ExportSetup.h"
#include "export/ui/CrosswordExportDialog.h"
#include "export/ui/ExportFileDialogs.h"
#include "platform/Metafile.h"
#include "settings/ui/PaintBox.h"
#include "settings/ui/ScaledPreview.h"
#include "templates/Shablon.h"

namespace {

struct ChooserGuard {
  ~ChooserGuard() { SetFileChooser(nullptr); }
};

TEST(CrosswordExportDialog, GraphicAndTextTabs) {
  ChooserGuard guard;
  TestFolder dir;
  std::unique_ptr<TCrossword> c = SmallCrossword();
  c->FileName = dir.Name() + "/mar.crw";
  TfmCrosswordExport dlg;
  dlg.SetCrossword(c.get());
  dlg.show();
  EXPECT_EQ(dlg.cbTypeOfGraphicExport->currentIndex(), 2);
  EXPECT_EQ(dlg.cbVersion->currentText(), "11");
  TFileAnswer next{QString::fromStdString(dir.File("t.emf")), 2};
  std::vector<TFileAsk> asked;
  SetFileChooser([&](const TFileAsk& a) {
    asked.push_back(a);
    return next;
  });
  dlg.cbTypeOfGraphicExport->setCurrentIndex(0);
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].name, "mar");
  TMetafile mf;
  EXPECT_TRUE(mf.LoadFromFile(dir.path() / "t.emf"));
  SaveWindowPicture(&dlg, "fmCrosswordExport");

  // Text tab: kind 4 disables the format and most boxes and saves as a dictionary.
  dlg.pcMain->setCurrentWidget(dlg.tsText);
  EXPECT_TRUE(dlg.cbFormatOfTextExport->isEnabled());
  dlg.cbTypeOfTextExport->setCurrentIndex(4);
  EXPECT_FALSE(dlg.cbFormatOfTextExport->isEnabled());
  EXPECT_FALSE(dlg.cbShowDigits->isEnabled());
  TTextExportOptions o;
  EXPECT_EQ(dlg.GetTextOptions(o), 4);
  EXPECT_EQ(o.Bytes[1], 0);
  EXPECT_EQ(o.Bytes[2], 0);
  next = {QString::fromStdString(dir.File("w.dic")), 1};
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  EXPECT_EQ(asked.back().defaultSuffix, "dic");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "w.dic"));
  // Definitions and answers as RTF.
  dlg.cbTypeOfTextExport->setCurrentIndex(2);
  dlg.cbFormatOfTextExport->setCurrentIndex(1);
  next = {QString::fromStdString(dir.File("t.rtf")), 2};
  QTest::mouseClick(dlg.btSave, Qt::LeftButton);
  EXPECT_EQ(asked.back().defaultSuffix, "rtf");
  EXPECT_EQ(ReadBytes(dir.path() / "t.rtf").rfind("{\\rtf1", 0), 0u);
  EXPECT_FALSE(dlg.reView->toPlainText().isEmpty());
  // Its settings: the two RTF fonts alone.
  dlg.SetupExec = [](TfmExportSetup& d) {
    d.show();
    EXPECT_TRUE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsRTFParameters)));
    EXPECT_FALSE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsShablonMain)));
    d.cbRTFFontSize[0]->setCurrentText("14");
    d.cbRTFBold[1]->setChecked(true);
    SaveWindowPicture(&d, "fmExportSetup_rtf");
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(dlg.btSetup, Qt::LeftButton);
  EXPECT_EQ(c->RTFFont1.Size, 14);
  EXPECT_EQ(c->RTFFont2.Style & 1, 1);
  SaveWindowPicture(&dlg, "fmCrosswordExport_text");
}

}  // namespace

namespace {

TEST(CrosswordExportDialog, PreviewRefitsToTheResizedDialogAndSetupFollowsTheTextKind) {
  std::unique_ptr<TCrossword> c = SmallCrossword();
  AddWords(*c->Dictionary, {U("кот")});
  ASSERT_EQ(c->SetWord(0, U("кот"), true, false, false), kPlaceOk);  // a word for the text previews
  c->Words.SetOpr(0, U("Домашнее животное"));
  c->Words.SetHasOpr(0, true);
  TfmCrosswordExport dlg;
  dlg.SetCrossword(c.get());
  dlg.resize(640, 480);
  QSize built;
  const auto build = dlg.preview->Build;
  dlg.preview->Build = [&](TMetafile& mf, int w, int h) {
    built = QSize(w, h);
    build(mf, w, h);
  };
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  dlg.grab();
  const QSize small = dlg.preview->pbShow->size();
  EXPECT_EQ(built, small);
  const int smallWidth = dlg.preview->Picture().Width();
  dlg.resize(1000, 760);
  dlg.grab();
  ASSERT_NE(dlg.preview->pbShow->size(), small);
  EXPECT_EQ(built, dlg.preview->pbShow->size());
  EXPECT_GT(dlg.preview->Picture().Width(), smallWidth);
  SaveWindowPicture(&dlg, "fmCrosswordExport_resized");

  // The settings button: the graphic tab always, the text tab except for kind 4 (the dictionary text).
  EXPECT_TRUE(dlg.btSetup->isEnabled());
  dlg.pcMain->setCurrentWidget(dlg.tsText);
  for (int kind = 0; kind < 9; ++kind) {
    dlg.cbTypeOfTextExport->setCurrentIndex(kind);
    EXPECT_EQ(dlg.btSetup->isEnabled(), kind != 4) << kind;
    EXPECT_EQ(dlg.cbEndPoint->isEnabled(), kind != 4) << kind;
    EXPECT_EQ(dlg.cbBreakLine->isEnabled(), kind != 4) << kind;
  }
  dlg.cbTypeOfTextExport->setCurrentIndex(4);
  EXPECT_EQ(dlg.reView->toPlainText(), QString::fromUtf8("кот / Домашнее животное\n"));
  SaveWindowPicture(&dlg, "fmCrosswordExport_text4");
  dlg.pcMain->setCurrentWidget(dlg.tsGraphic);
  EXPECT_TRUE(dlg.btSetup->isEnabled());
}

TEST(AddExportSetupDialog, FragmentsAndKeywordFromTheExportDialog) {
  std::unique_ptr<TCrossword> c = SmallCrossword();
  c->LetterCodes.Add(U("А"), 2, 0);
  c->LetterCodes.Add(U("Б"), 1, 0);
  TfmCrosswordExport dlg;
  dlg.SetCrossword(c.get());
  dlg.show();
  EXPECT_FALSE(dlg.btAddExportSetup->isEnabled());  // choice 2
  dlg.cbTypeOfGraphicExport->setCurrentIndex(6);   // fragments
  ASSERT_TRUE(dlg.btAddExportSetup->isEnabled());
  dlg.AddSetupExec = [](TfmAddExportSetup& d) {
    EXPECT_TRUE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsCut)));
    EXPECT_FALSE(d.pcMain->isTabVisible(d.pcMain->indexOf(d.tsKeyword)));
    d.spCutHor->setValue(5);
    d.show();
    SaveWindowPicture(&d, "fmAddExportSetup_cut");
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(dlg.btAddExportSetup, Qt::LeftButton);
  EXPECT_EQ(c->Shablon->FragmentWidth, 5);
  // Keyword codes: moving the first row down exchanges the two letters' numbers.
  dlg.cbTypeOfGraphicExport->setCurrentIndex(3);
  dlg.AddSetupExec = [](TfmAddExportSetup& d) {
    d.show();
    EXPECT_EQ(d.liKeyword->count(), 2);
    d.liKeyword->setCurrentRow(0);
    QTest::mouseClick(d.btUp, Qt::LeftButton);  // the first row cannot go up
    QTest::mouseClick(d.BtDown, Qt::LeftButton);
    d.cbKeywordRandom->setChecked(true);
    d.show();
    SaveWindowPicture(&d, "fmAddExportSetup_keyword");
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(dlg.btAddExportSetup, Qt::LeftButton);
  int i = 0;
  ASSERT_TRUE(c->LetterCodes.Find(U("Б"), i));
  EXPECT_EQ(c->LetterCodes.GetCount(i), 2);
  EXPECT_EQ(c->ShuffleCodes, 1);
  // Cancel stores nothing.
  dlg.AddSetupExec = [](TfmAddExportSetup& d) {
    d.show();
    d.liKeyword->setCurrentRow(0);
    QTest::mouseClick(d.BtDown, Qt::LeftButton);
    return static_cast<int>(QDialog::Rejected);
  };
  QTest::mouseClick(dlg.btAddExportSetup, Qt::LeftButton);
  ASSERT_TRUE(c->LetterCodes.Find(U("Б"), i));
  EXPECT_EQ(c->LetterCodes.GetCount(i), 2);
}

// How many pixels of a row's image are near the colour, in the columns from..to.
int PixelsLike(const QImage& img, const QRect& row, int from, int to, QColor color) {
  int n = 0;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.left() + from; x < std::min(row.left() + to, img.width()); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
          std::abs(c.blue() - color.blue()) < 40)
        ++n;
    }
  return n;
}

QImage ListImage(QListWidget* l) {
  l->viewport()->update();
  return l->viewport()->grab().toImage();
}

TEST(AddExportSetupDialog, OwnerDrawnRows) {
  std::unique_ptr<TCrossword> c = SmallCrossword();
  AddWords(*c->Dictionary, {U("кот")});
  ASSERT_EQ(c->SetWord(0, U("кот"), true, false, false), kPlaceOk);
  TCharsCount counted;
  c->CountLetters(counted);
  ASSERT_EQ(counted.Count(), 3);
  const std::string kept = counted.GetKey(1);
  c->HintLetters.Add(kept);
  c->HintLetters.Add(U("я"));  // in no placed word: dropped after OK
  TfmAddExportSetup d;
  d.SetCrossword(c.get());
  d.ShowOnly(d.tsPodskazki);
  d.SetHintLetters();
  d.SetHintWords();
  d.show();
  ASSERT_EQ(d.LiPodskazka1->count(), 3);
  const QImage hints = ListImage(d.LiPodskazka1);
  for (int i = 0; i < 3; ++i) {
    const QRect r = d.LiPodskazka1->visualItemRect(d.LiPodskazka1->item(i));
    const bool selected = d.LiPodskazka1->item(i)->isSelected();
    EXPECT_EQ(selected, i == 1);
    // Blue behind the selected row, white behind the others; the count in silver left of 50 pixels,
    // the letter in black (or over blue) beyond.
    EXPECT_GT(PixelsLike(hints, r, r.width() - 20, r.width(), selected ? QColor(Qt::blue) : QColor(Qt::white)), 20) << i;
    EXPECT_GT(PixelsLike(hints, r, 0, 45, QColor(192, 192, 192)), 3) << i;
    EXPECT_GT(PixelsLike(hints, r, 50, 70, Qt::black), 3) << i;
  }
  SaveWindowPicture(&d, "fmAddExportSetup_hints");
  d.accept();
  d.GetHintLetters();
  EXPECT_EQ(c->HintLetters.Count(), 1);
  EXPECT_TRUE(c->HintLetters.Contains(kept));

  TfmAddExportSetup k;
  k.SetCrossword(c.get());
  k.ShowOnly(k.tsKeyword);
  k.Codes.Add(U("А"), 2, 1);  // number 2, revealed
  k.Codes.Add(U("Б"), 1, 0);
  k.ShowKeywordList();
  k.show();
  ASSERT_EQ(k.liKeyword->count(), 2);
  QImage rows = ListImage(k.liKeyword);
  const QRect first = k.liKeyword->visualItemRect(k.liKeyword->item(0));
  const QRect second = k.liKeyword->visualItemRect(k.liKeyword->item(1));
  // In number order: Б (1) first, А (2) second with its yellow circle at the left edge.
  EXPECT_EQ(PixelsLike(rows, first, 0, 18, Qt::yellow), 0);
  EXPECT_GT(PixelsLike(rows, second, 0, 18, Qt::yellow), 10);
  for (const QRect& r : {first, second}) {
    EXPECT_GT(PixelsLike(rows, r, 20, 65, Qt::red), 3);
    EXPECT_GT(PixelsLike(rows, r, 70, 90, Qt::black), 3);
  }
  SaveWindowPicture(&k, "fmAddExportSetup_keywordRows");
  // A letter the table no longer holds reads "Ошибка!!!": no number in red.
  int i = 0;
  ASSERT_TRUE(k.Codes.Find(U("А"), i));
  k.Codes.Delete(i);
  rows = ListImage(k.liKeyword);
  EXPECT_EQ(PixelsLike(rows, second, 0, second.width(), Qt::red), 0);
  EXPECT_GT(PixelsLike(rows, second, 0, 60, Qt::black), 3);
  EXPECT_GT(PixelsLike(rows, first, 20, 65, Qt::red), 3);
}

}  // namespace
