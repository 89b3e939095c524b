#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "CrosswordWindowTest.h"
#include "crossword_editor/ui/WordEntryWindows.h"
#include "common/WindowPicture.h"
#include "crosswords/CrosswordFile.h"
#include "platform/IniFile.h"
#include "settings/ui/CommandRegistry.h"
#include "settings/ui/SpaceOpenDialog.h"
#include "template_editor/ui/ShablonEdit.h"
#include "templates/Shablon.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

class CrosswordWindows : public CrosswordWindowTest {
 protected:
  bool Enabled(TfmCrosswordMain& m, int cmd) { return m.Commands().Action(cmd)->isEnabled(); }
  // Every slot of the crossword holds a word.
  static bool Full(const TCrossword& c) { return c.Words.Count() > 0 && c.GetFilledCount() == c.Words.Count(); }
};

TEST_F(CrosswordWindows, EnablingFollowsTheNumberOfWindows) {
  TfmCrosswordMain m;
  m.show();
  EXPECT_EQ(m.windowTitle(), Q("Кроссворды"));
  EXPECT_TRUE(m.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_GE(m.width(), m.menuBar()->sizeHint().width());
  // No window: the file and work-area commands only.
  for (int cmd : {ccNew, ccOpen, ccOpenLast, ccExit, ccAutoCrossCreate, ccMultiExport, ccStayOnTop, ccSaveParameters})
    EXPECT_TRUE(Enabled(m, cmd)) << cmd;
  for (int cmd : {ccSave, ccSaveAs, ccCloseCrossword, ccAutoFill, ccExport, ccCopy, cc100, ccScalePlus, ccInfo})
    EXPECT_FALSE(Enabled(m, cmd)) << cmd;
  EXPECT_FALSE(m.btSave->isEnabled());
  EXPECT_FALSE(m.btAutoFill->isEnabled());
  EXPECT_TRUE(SaveWindowPicture(&m, "crossword-main"));

  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(m.EditorCount(), 1);
  for (int cmd : {ccSave, ccSaveAs, ccCloseCrossword, ccAutoFill, ccExport, cc100, ccScalePlus, ccNew})
    EXPECT_TRUE(Enabled(m, cmd)) << cmd;
  EXPECT_FALSE(Enabled(m, ccCopy));  // no zone
  EXPECT_TRUE(m.btAutoFill->isEnabled());

  for (int i = 1; i < 5; ++i) ASSERT_NE(NewSmall(m), nullptr);
  EXPECT_EQ(m.EditorCount(), 5);
  for (int cmd : {ccNew, ccOpen, ccOpenLast}) EXPECT_FALSE(Enabled(m, cmd)) << cmd;
  EXPECT_FALSE(m.btNew->isEnabled());
  // Tags stay with their windows when one in the middle closes; the first left becomes active.
  const int tags[] = {m.Area().Editors[0]->Tag, m.Area().Editors[1]->Tag, m.Area().Editors[2]->Tag};
  DefaultMessages()->Script(MsgAnswer::No);
  m.EditorByTag(tags[1])->close();
  EXPECT_EQ(m.EditorCount(), 4);
  EXPECT_EQ(m.EditorByTag(tags[1]), nullptr);
  EXPECT_NE(m.EditorByTag(tags[2]), nullptr);
  EXPECT_EQ(m.Area().ActiveTag, tags[0]);
  EXPECT_TRUE(Enabled(m, ccNew));
  while (m.EditorCount() > 0) {
    DefaultMessages()->Script(MsgAnswer::No);
    m.ActiveEditor()->close();
  }
  EXPECT_FALSE(Enabled(m, ccSave));
}

TEST_F(CrosswordWindows, NewCrosswordIsFilledSavedAndReadBack) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  EXPECT_EQ(e->windowTitle(), Q("Новый кроссворд"));  // until it is saved under a name of its own
  EXPECT_EQ(e->StatusPanels[0]->text(), Q("Классический"));
  EXPECT_EQ(e->StatusPanels[1]->text(), "100%");
  EXPECT_EQ(e->StatusPanels[3]->text(), "0/4");
  EXPECT_EQ(c.Dictionary->WordCount(), 7);  // autoloaded
  EXPECT_TRUE(DefaultMessages()->Texts().empty());
  ASSERT_EQ(e->lbWordsList->count(), 4);
  EXPECT_EQ(e->SelectedWord(), 0);  // the first word is selected and lit
  EXPECT_EQ(e->HighlightWords, std::vector<int>{0});
  EXPECT_TRUE(e->State().Modified);
  // The grid is drawn: a letter cell white, the black centre not.
  const QImage& img = e->pbShow->ViewBitmap;
  EXPECT_NE(img.pixelColor(e->CellCentre(1, 1)), img.pixelColor(e->CellCentre(2, 2)));

  m.Run(ccAutoFill);
  EXPECT_TRUE(Full(c));
  EXPECT_EQ(DefaultMessages()->Texts(), std::vector<std::string>{U("Кроссворд заполнен полностью!")});
  DefaultMessages()->Clear();
  EXPECT_EQ(e->StatusPanels[3]->text(), Q("4/4. Кроссворд заполнен!"));
  EXPECT_FALSE(m.Area().AutoFillRunning);
  EXPECT_TRUE(Enabled(m, ccCloseCrossword));
  EXPECT_TRUE(SaveWindowPicture(e, "crossword-edit"));

  const std::string file = dir.File("small.crw");
  AnswerSaves(m, file);
  e->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);  // the work area's shortcut in the editing window
  EXPECT_EQ(asked, 1);  // no name yet: the dialog
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(c.FileName, file);
  EXPECT_FALSE(e->State().Modified);
  EXPECT_EQ(e->windowTitle(), "small.crw");
  EXPECT_FALSE(Enabled(m, ccSave));
  ASSERT_FALSE(m.Area().RecentFiles.empty());
  EXPECT_EQ(m.Area().RecentFiles.front(), file);
  EXPECT_TRUE(m.RecentItems[0]->isVisible());
  e->close();  // saved: no question
  EXPECT_TRUE(DefaultMessages()->Texts().empty());
  EXPECT_EQ(m.EditorCount(), 0);

  // Back from the recent files: the same words, nothing modified.
  m.RecentItems[0]->trigger();
  TfmCrosswordEdit* r = m.ActiveEditor();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->windowTitle(), QString::fromStdString(file));
  EXPECT_TRUE(Full(*r->Crossword()));
  EXPECT_FALSE(r->State().Modified);
  EXPECT_EQ(r->lbWordsList->count(), 4);
  r->close();
  EXPECT_EQ(m.EditorCount(), 0);
}

TEST_F(CrosswordWindows, CancelledSavesWriteNothingAndPicturesLeaveTheFileName) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  TCrossword& c = *e->Crossword();
  AnswerSaves(m, "");
  EXPECT_FALSE(m.SaveActiveCrossword(false, false));  // no name, dialog cancelled
  EXPECT_TRUE(c.FileName.empty());
  EXPECT_TRUE(e->State().Modified);

  const std::string crw = dir.File("x.crw");
  AnswerSaves(m, crw);
  ASSERT_TRUE(m.SaveActiveCrossword(false, false));
  const std::string before = ReadBytes(crw);
  m.Run(ccAutoFill);
  ASSERT_TRUE(Full(c));
  AnswerSaves(m, "");
  EXPECT_FALSE(m.SaveActiveCrossword(true, false));   // save as, cancelled
  EXPECT_FALSE(m.SaveActiveCrossword(true, true));    // with pictures, cancelled
  EXPECT_EQ(ReadBytes(crw), before);
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.crg")));
  EXPECT_EQ(c.FileName, crw);
  EXPECT_TRUE(e->State().Modified);

  const std::string crg = dir.File("x.crg");
  AnswerSaves(m, crg);
  m.Run(ccSaveWithPicture);
  EXPECT_EQ(preset, crg);  // proposed beside the crossword, not over it
  EXPECT_TRUE(std::filesystem::exists(crg));
  EXPECT_EQ(c.FileName, crw);  // the *.crg is a copy
  EXPECT_EQ(ReadBytes(crw), before);
  EXPECT_EQ(m.Area().RecentFiles.front(), crg);
  EXPECT_FALSE(Enabled(m, ccSave));  // the copy counts as saved
  AnswerSaves(m, "");
  ASSERT_TRUE(m.SaveActiveCrossword(false, false));  // a plain save writes the *.crw again, without asking
  EXPECT_EQ(asked, 0);
  EXPECT_NE(ReadBytes(crw), before);
}

TEST_F(CrosswordWindows, CrosswordThatFailedToLoadKeepsNoFileName) {
  // A readable header over a body that is not a crossword.
  std::string bytes = ReadBytes(TV_SOURCE_DIR "/fuzz/corpus/crw/classic.crw");
  ASSERT_GT(bytes.size(), kCrosswordHeaderSize);
  bytes.resize(kCrosswordHeaderSize + 3);
  const std::string broken = dir.Write("broken.crw", bytes);
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = m.OpenCrosswordFile(broken);
  ASSERT_NE(e, nullptr);  // the window opens: the load reported its own error
  EXPECT_FALSE(DefaultMessages()->Texts().empty());
  EXPECT_TRUE(e->Crossword()->FileName.empty());
  e->sbHor->setValue(0);
  e->RefreshView();  // a scroll marks it modified
  AnswerSaves(m, "");
  DefaultMessages()->Script(MsgAnswer::Yes);  // "save the changes?": the name is asked, and cancelled
  EXPECT_FALSE(e->close());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ReadBytes(broken), bytes);
  DefaultMessages()->Script(MsgAnswer::No);
  EXPECT_TRUE(e->close());
}

TEST_F(CrosswordWindows, SettingsOfTheWorkAreaAreReadAndWrittenBack) {
  const std::string a = dir.File("a.crw"), b = dir.File("b.crw"), c = dir.File("c.crw");
  struct Case { int redraw; int redrawItem; int autosave; int autosaveItem; };
  const Case cases[] = {{4, ccTime5, 3, ccAutoSave1}, {23, ccTime30, 8, ccAutoSave10},
                        {0, ccTimeNone, 30, ccAutoSave30}, {-1, ccTimeNone, 5, ccAutoSave5}};
  for (const Case& k : cases) {
    {
      IniFile ini(GlobalOption.IniFileName);
      ini.WriteInteger("CROSSWORD_MAIN", "TIME_REDRAWN", k.redraw);
      ini.WriteInteger("CROSSWORD_MAIN", "AUTOSAVE_INTERVAL", k.autosave);
      ini.WriteString("CROSSWORD_MAIN", "LAST_OPEN_FILES", a + "|" + b + "|" + c + "|");
      ini.UpdateFile();
    }
    auto* m = new TfmCrosswordMain;
    EXPECT_TRUE(m->Commands().Action(k.redrawItem)->isChecked()) << k.redraw;
    EXPECT_TRUE(m->Commands().Action(k.autosaveItem)->isChecked()) << k.autosave;
    EXPECT_FALSE(m->Timer()->isActive());  // it runs only during a fill
    EXPECT_TRUE(m->RecentItems[0]->text().contains("c.crw"));
    EXPECT_TRUE(m->RecentItems[2]->text().contains("a.crw"));
    EXPECT_FALSE(m->RecentItems[3]->isVisible());
    EXPECT_TRUE(m->close());
    EXPECT_EQ(IniFile(GlobalOption.IniFileName).ReadString("CROSSWORD_MAIN", "LAST_OPEN_FILES", ""),
              a + "|" + b + "|" + c + "|");
  }
  // The editing window's own settings: the zoom clamped, the sounds found or dropped.
  {
    IniFile ini(GlobalOption.IniFileName);
    ini.WriteInteger("CROSSWORD_EDIT", "SCALE", 1000);
    ini.WriteString("CROSSWORD_EDIT", "AUTOFILL_SOUND_LUCK", dir.File("small.fsh"));
    ini.WriteString("CROSSWORD_EDIT", "AUTOFILL_SOUND_NOTLUCK", "no-such.wav");
    ini.WriteInteger("CROSSWORD_EDIT", "WIDTH2", 220);
    ini.WriteString("CROSSWORD_EDIT", "CHECK_SETWORD_CHARS", Utf8ToCp1251("ъ"));
    ini.WriteBool("CROSSWORD_EDIT", "PAINT_WORD", false);
    ini.UpdateFile();
    TfmCrosswordMain w;
    TfmCrosswordEdit* e = NewSmall(w);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->State().Scale, 400);
    EXPECT_EQ(e->SoundLuck, dir.File("small.fsh"));
    EXPECT_EQ(e->SoundNotLuck, "");
    EXPECT_EQ(e->splitter->sizes().back(), 220);
    EXPECT_FALSE(e->State().PaintWord);
    EXPECT_EQ(e->Crossword()->CheckSetWordChars, Utf8ToCp1251("ъ"));  // the input check takes the letters
    DefaultMessages()->Script(MsgAnswer::No);
    e->close();
    IniFile clean(GlobalOption.IniFileName);
    clean.WriteInteger("CROSSWORD_EDIT", "SCALE", 100);
    clean.WriteBool("CROSSWORD_EDIT", "PAINT_WORD", true);
    clean.UpdateFile();
  }
  // F10 writes the checked items' values.
  auto* m = new TfmCrosswordMain;
  m->Run(ccTime10);
  ASSERT_NE(NewSmall(*m), nullptr);
  EXPECT_EQ(m->ActiveEditor()->State().AutoSaveInterval, 1);  // a new window starts at one minute
  m->Run(ccAutoSave5);  // and takes an interval chosen while it is open
  m->ActiveEditor()->SetScale(130);
  m->Run(ccSaveParameters);
  IniFile ini(GlobalOption.IniFileName);
  EXPECT_EQ(ini.ReadInteger("CROSSWORD_MAIN", "TIME_REDRAWN", 0), 10);
  EXPECT_EQ(ini.ReadInteger("CROSSWORD_MAIN", "AUTOSAVE_INTERVAL", 0), 5);
  EXPECT_EQ(ini.ReadInteger("CROSSWORD_EDIT", "SCALE", 0), 130);
  EXPECT_EQ(ini.ReadInteger("CROSSWORD_EDIT", "AUTOFILL_METHOD", 0), 3);
  EXPECT_EQ(m->ActiveEditor()->State().AutoSaveInterval, 5);
  DefaultMessages()->Script(MsgAnswer::No);
  EXPECT_TRUE(m->close());
}

TEST_F(CrosswordWindows, ClosingTheWorkAreaAsksForEveryModifiedCrossword) {
  auto* m = new TfmCrosswordMain;
  m->show();
  ASSERT_NE(NewSmall(*m), nullptr);
  ASSERT_NE(NewSmall(*m), nullptr);
  DefaultMessages()->Script(MsgAnswer::No);
  DefaultMessages()->Script(MsgAnswer::Cancel);
  EXPECT_FALSE(m->close());
  EXPECT_EQ(DefaultMessages()->Log().size(), 2u);
  EXPECT_EQ(DefaultMessages()->Log()[0].kind, MsgKind::YesNoCancel);
  EXPECT_EQ(Cp1251ToUtf8(DefaultMessages()->Log()[0].text),
            "Изменения в кроссворде  не сохранены!\r\nЗаписать изменения?");
  EXPECT_EQ(m->EditorCount(), 1);  // the first closed, the second kept
  EXPECT_TRUE(m->isVisible());
  DefaultMessages()->Script(MsgAnswer::No);
  EXPECT_TRUE(m->close());
}

TEST_F(CrosswordWindows, GridMouseZoneHighlightAndZoom) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  TCrosswordEditState& s = e->State();
  // Moving over a cell lights the words through it and names the cell.
  QTest::mouseMove(e->pbShow, e->CellCentre(0, 2));
  EXPECT_EQ(e->StatusPanels[2]->text(), "X=0, Y=2");
  std::vector<int> lit = e->HighlightWords;
  std::sort(lit.begin(), lit.end());
  EXPECT_EQ(lit.size(), 2u);  // the bottom row and the left column
  // Shift+left starts a zone; dragging moves its corner; a plain click drops it first.
  QTest::mousePress(e->pbShow, Qt::LeftButton, Qt::ShiftModifier, e->CellCentre(0, 0));
  QTest::mouseMove(e->pbShow, e->CellCentre(1, 1));
  QTest::mouseRelease(e->pbShow, Qt::LeftButton, Qt::ShiftModifier, e->CellCentre(1, 1));
  EXPECT_TRUE(s.ZoneSelected);
  EXPECT_FALSE(s.ZoneDragging);
  EXPECT_EQ(std::pair(e->GetZoneBottomRight().x, e->GetZoneBottomRight().y), std::pair(1, 1));
  EXPECT_TRUE(Enabled(m, ccCopy));
  EXPECT_TRUE(Enabled(m, ccClearSelection));
  m.Run(ccClearSelection);
  EXPECT_FALSE(s.ZoneSelected);
  QTest::mousePress(e->pbShow, Qt::LeftButton, Qt::ShiftModifier, e->CellCentre(2, 2));
  QTest::mouseRelease(e->pbShow, Qt::LeftButton, Qt::ShiftModifier, e->CellCentre(2, 2));
  EXPECT_TRUE(s.ZoneSelected);
  // The click offers the two words through the corner; the menu is dismissed.
  int popups = 0;
  e->EntryWindows().ChoosePopup = [&](QMenu&) {
    ++popups;
    return std::string();
  };
  QTest::mouseClick(e->pbShow, Qt::LeftButton, {}, e->CellCentre(0, 0));
  EXPECT_EQ(popups, 1);
  EXPECT_FALSE(s.ZoneSelected);
  EXPECT_FALSE(Enabled(m, ccCopy));

  // Zoom: F7 and F8 in steps of ten within 25..400; the view follows.
  e->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  QTest::keyClick(e, Qt::Key_F7);
  EXPECT_EQ(s.Scale, 110);
  EXPECT_EQ(e->StatusPanels[1]->text(), "110%");
  for (int i = 0; i < 40; ++i) m.Run(ccScalePlus);
  EXPECT_EQ(s.Scale, 400);
  EXPECT_FALSE(Enabled(m, ccScalePlus));
  m.Run(ccScaleMinus);
  EXPECT_EQ(s.Scale, 390);
  m.Run(cc100);
  EXPECT_EQ(s.Scale, 100);
  for (int i = 0; i < 10; ++i) m.Run(ccScaleMinus);
  EXPECT_EQ(s.Scale, 25);
  EXPECT_FALSE(Enabled(m, ccScaleMinus));
  m.Run(cc100);

  // The word list: a click lights its word; with highlighting off nothing is lit.
  QListWidget* list = e->lbWordsList;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(e->SelectedWord(), 2);
  EXPECT_EQ(e->HighlightWords, std::vector<int>{2});
  m.Commands().Action(ccPaintWordSelect)->trigger();
  EXPECT_FALSE(s.PaintWord);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_FALSE(e->GetViewParameters().HighlightOn);
  // The splitter keeps the list at least 150 wide.
  EXPECT_GE(e->pnWordList->width(), 150);
  DefaultMessages()->Script(MsgAnswer::No);
  e->close();
}

TEST_F(CrosswordWindows, LargerGridScrollsAndScrollingMarksItModified) {
  TfmCrosswordMain m;
  m.show();
  m.AskTemplateFile = [](std::string& name) {
    name = TV_SOURCE_DIR "/data/Template/classic_9x9.fsh";
    return true;
  };
  m.Run(ccNew);
  TfmCrosswordEdit* e = m.ActiveEditor();
  ASSERT_NE(e, nullptr);
  e->resize(600, 400);
  QApplication::processEvents();
  int visibleColumns = 0, visibleRows = 0;
  e->Crossword()->Shablon->GetVisibleCells(e->pbShow->width(), e->pbShow->height(), e->GetViewParameters(),
                                           visibleColumns, visibleRows);
  ASSERT_LT(visibleRows, 9);
  EXPECT_EQ(e->sbHor->isEnabled(), visibleColumns <= 9);
  EXPECT_TRUE(e->sbVer->isEnabled());
  EXPECT_EQ(e->sbVer->maximum(), 9 - visibleRows + 1);
  e->State().Modified = false;
  e->sbVer->setValue(2);
  EXPECT_EQ(e->GetViewParameters().FirstRow, 2);
  EXPECT_TRUE(e->State().Modified);
  // The cell under the pointer counts from the first row shown.
  EXPECT_EQ(e->PointToCell(QPoint(24, 24)).y, 2);
  EXPECT_TRUE(SaveWindowPicture(e, "crossword-edit-scrolled"));
  DefaultMessages()->Script(MsgAnswer::No);
  e->close();
}

TEST_F(CrosswordWindows, EveryKindOpensDrawsAndHighlights) {
  TfmCrosswordMain m;
  m.show();
  for (int kind = 0; kind < 18; ++kind) {
    char name[32];
    std::snprintf(name, sizeof name, "/fuzz/corpus/crw/kind%02d.crw", kind);
    DefaultMessages()->Clear();
    TfmCrosswordEdit* e = m.OpenCrosswordFile(TV_SOURCE_DIR + std::string(name));
    ASSERT_NE(e, nullptr) << kind;
    ASSERT_NE(e->Crossword(), nullptr);
    EXPECT_EQ(e->Crossword()->Kind(), kind);
    EXPECT_EQ(e->StatusPanels[0]->text(), FromCp1251(CrosswordKindNames[static_cast<size_t>(kind)]));
    // The pointer over every visible cell, then a zone over all of them.
    for (int y = 0; y < e->Crossword()->Height(); ++y)
      for (int x = 0; x < e->Crossword()->Width(); ++x) QTest::mouseMove(e->pbShow, e->CellCentre(x, y));
    QTest::mousePress(e->pbShow, Qt::LeftButton, Qt::ShiftModifier, e->CellCentre(0, 0));
    QTest::mouseRelease(e->pbShow, Qt::LeftButton, Qt::ShiftModifier, e->CellCentre(0, 0));
    for (int w = 0; w < e->lbWordsList->count(); ++w) e->SelectWordInList(w);
    m.Run(ccScalePlus);
    DefaultMessages()->Script(MsgAnswer::No);
    e->close();
    EXPECT_EQ(m.EditorCount(), 0) << kind;
  }
}

TEST_F(CrosswordWindows, WordListMarksFixedWordsAndTheRightButtonFixes) {
  TfmCrosswordMain m;
  m.show();
  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  m.Run(ccAutoFill);
  TCrossword& c = *e->Crossword();
  QListWidget* list = e->lbWordsList;
  const QPoint at = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::ControlModifier, at);
  EXPECT_EQ(e->SelectedWord(), 1);
  EXPECT_TRUE(c.Words.IsFixed(1));
  QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::AltModifier, at);
  EXPECT_FALSE(c.Words.IsFixed(1));
  QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::ControlModifier, at);
  // Shift+right on lettered cells makes them the key word's cells in turn; on a key cell it cuts the
  // key word before it.
  const TShablon& t = *c.Shablon;
  QTest::mouseClick(e->pbShow, Qt::RightButton, Qt::ShiftModifier, e->CellCentre(0, 0));
  QTest::mouseClick(e->pbShow, Qt::RightButton, Qt::ShiftModifier, e->CellCentre(2, 2));
  EXPECT_EQ(t.GetKeyWordLength(), 2);
  EXPECT_EQ(t.GetKeyWordIndex(2, 2), t.BeginNumber + 1);
  QTest::mouseClick(e->pbShow, Qt::RightButton, Qt::ShiftModifier, e->CellCentre(2, 2));
  EXPECT_EQ(t.GetKeyWordLength(), 1);
  QTest::mouseClick(e->pbShow, Qt::RightButton, Qt::ShiftModifier, e->CellCentre(1, 1));  // the black centre
  EXPECT_EQ(t.GetKeyWordLength(), 1);
  // The fixed mark: a red square at the line's top-left corner.
  QApplication::processEvents();
  const QImage pic = list->viewport()->grab().toImage();
  const QPoint corner = list->visualItemRect(list->item(1)).topLeft() + QPoint(2, 2);
  EXPECT_EQ(pic.pixelColor(corner * pic.devicePixelRatio()), QColor(Qt::red));
  EXPECT_TRUE(SaveWindowPicture(e, "crossword-edit-fixed"));
  DefaultMessages()->Script(MsgAnswer::No);
  e->close();
}

TEST_F(CrosswordWindows, OpenDialogsPreviewTemplatesAndCrosswords) {
  TfmCrosswordMain m;
  TfmCrosswordEdit* e = NewSmall(m);
  ASSERT_NE(e, nullptr);
  m.Run(ccAutoFill);
  DefaultMessages()->Clear();  // "Кроссворд заполнен полностью!"
  AnswerSaves(m, dir.File("p.crw"));
  ASSERT_TRUE(m.SaveActiveCrossword(false, false));

  TSpaceOpenDialog d;
  d.show();
  QApplication::processEvents();
  TfmCrosswordMain::PaintCrosswordPreview(d, dir.File("p.crw"));
  EXPECT_EQ(d.lbPictureLabel->text(), Q("Классический 3x3"));
  // Something was drawn into the preview.
  const QImage& pic = d.pbPaintBox->Picture();
  bool drawn = false;
  for (int y = 0; y < pic.height() && !drawn; y += 2)
    for (int x = 0; x < pic.width() && !drawn; x += 2) drawn = pic.pixelColor(x, y) != pic.pixelColor(0, 0);
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(SaveWindowPicture(&d, "crossword-open-preview"));
  TfmCrosswordMain::PaintCrosswordPreview(d, dir.File("small.fsh"));
  EXPECT_EQ(d.lbPictureLabel->text(), Q("не файл кроссворда"));
  TfmCrosswordMain::PaintTemplatePreview(d, dir.File("small.fsh"));
  EXPECT_EQ(d.lbPictureLabel->text(), Q("3x3  Классический"));
  TfmCrosswordMain::PaintTemplatePreview(d, dir.Name());
  EXPECT_EQ(d.lbPictureLabel->text(), Q("не файл шаблона"));
  EXPECT_TRUE(DefaultMessages()->Texts().empty());  // previews report nothing
}

}  // namespace
