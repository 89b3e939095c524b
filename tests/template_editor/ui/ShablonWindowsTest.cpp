#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <unistd.h>

#include "common/WindowPicture.h"
#include "ShablonWindowTest.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "settings/Services.h"
#include "settings/ui/CommandRegistry.h"
#include "settings/TextUtils.h"
#include "settings/ui/ShablonInfo.h"
#include "settings/ui/SpaceOpenDialog.h"
#include "template_editor/ui/ShablonCheckParameters.h"
#include "template_editor/ui/ShablonEdit.h"
#include "template_editor/ui/ShablonMain.h"
#include "template_editor/ui/ShablonNew.h"
#include "template_editor/ui/ShablonSymetrixSet.h"
#include "templates/ShablonFactory.h"
#include "templates/ShablonFiles.h"

namespace fs = std::filesystem;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class ShablonWindows : public ShablonWindowTest {
 protected:
  ShablonWindows() : ShablonWindowTest("shablon_windows") {}
  // A new template through the dialog, answered as a user would fill it.
  TfmShablonEdit* NewFromDialog(TfmShablonMain& m, int kind, int w, int h) {
    m.ExecDialog = [&](QDialog& d) {
      auto& n = static_cast<TfmShablonNew&>(d);
      n.cbShablonType->setCurrentText(FromCp1251(TemplateKindNames[static_cast<size_t>(kind)]));
      n.spHor->setValue(w);
      n.spVer->setValue(h);
      return static_cast<int>(QDialog::Accepted);
    };
    m.Run(cmNew);
    m.ExecDialog = nullptr;
    return m.ActiveEditor();
  }
};

TEST_F(ShablonWindows, MainWindowCarriesTheMenuAndEnablesByState) {
  TfmShablonMain m;
  m.show();
  EXPECT_EQ(m.windowTitle(), U("Шаблоны кроссворда"));
  EXPECT_TRUE(m.windowFlags() & Qt::WindowStaysOnTopHint);
  QAction* n = m.Commands().Action(cmNew);
  EXPECT_EQ(n->objectName(), "miNew");
  EXPECT_EQ(n->shortcut(), QKeySequence("Ctrl+N"));
  EXPECT_EQ(n->shortcutContext(), Qt::WindowShortcut);
  EXPECT_EQ(m.Commands().Action(cmSaveAs)->shortcut(), QKeySequence("Ctrl+Alt+S"));
  EXPECT_TRUE(n->isEnabled());
  EXPECT_TRUE(m.btNew->isEnabled());
  for (int cmd : {cmSave, cmCopy, cmPaste, cmOtkat, cmInfo, cmDo, cmScalePlus})
    EXPECT_FALSE(m.Commands().Action(cmd)->isEnabled()) << cmd;
  EXPECT_FALSE(m.btSave->isEnabled());
  EXPECT_GE(m.width(), m.menuBar()->sizeHint().width());  // the whole menu bar fits
  EXPECT_TRUE(SaveWindowPicture(&m, "shablon-main"));
  m.Run(cmShowButtons);
  EXPECT_TRUE(m.ButtonsHidden);
  EXPECT_EQ(m.Commands().Action(cmShowButtons)->text(), U("П&оказать кнопки"));
  EXPECT_TRUE(SaveWindowPicture(&m, "shablon-main-no-buttons"));
}

TEST_F(ShablonWindows, NewClassicTemplateIsDrawnAndEditedWithTheMouse) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = NewFromDialog(m, 0, 7, 5);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->windowTitle(), U("Новый шаблон"));
  EXPECT_EQ(e->StatusPanels[0]->text(), U("Классический"));
  EXPECT_EQ(e->StatusPanels[1]->text(), "100%");
  TShablon& t = *e->State().Template;
  EXPECT_EQ(std::tuple(t.Kind(), t.Width(), t.Height()), std::tuple(0, 7, 5));
  QTest::mouseClick(e->pbShow, Qt::LeftButton, {}, CellCentre(e, 1, 1));
  QTest::mouseClick(e->pbShow, Qt::LeftButton, {}, CellCentre(e, 2, 1));
  QTest::mouseClick(e->pbShow, Qt::LeftButton, Qt::ControlModifier, CellCentre(e, 3, 1));
  QTest::mouseClick(e->pbShow, Qt::LeftButton, Qt::AltModifier, CellCentre(e, 2, 1));
  EXPECT_TRUE(t.IsLetterCell(1, 1));
  EXPECT_FALSE(t.IsLetterCell(2, 1));
  EXPECT_TRUE(t.IsLetterCell(3, 1));
  EXPECT_TRUE(m.Commands().Action(cmOtkat)->isEnabled());
  EXPECT_TRUE(m.Commands().Action(cmSave)->isEnabled());
  // The view shows the cells it was told: a letter cell is drawn white, a black one is not.
  const QImage& img = e->pbShow->ViewBitmap;
  const QPoint letter = CellCentre(e, 1, 1), black = CellCentre(e, 2, 1);
  EXPECT_EQ(img.pixelColor(letter), QColor(Qt::white));
  EXPECT_NE(img.pixelColor(black), QColor(Qt::white));
  EXPECT_TRUE(SaveWindowPicture(e, "shablon-edit"));
  m.Run(cmOtkat);
  m.Run(cmOtkat);
  EXPECT_TRUE(t.IsLetterCell(2, 1));
  EXPECT_FALSE(t.IsLetterCell(3, 1));
}

TEST_F(ShablonWindows, EditingWindowCarriesTheShortcuts) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = NewFromDialog(m, 0, 5, 5);
  ASSERT_NE(e, nullptr);
  e->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  QTest::mouseClick(e->pbShow, Qt::LeftButton, {}, CellCentre(e, 0, 0));
  ASSERT_TRUE(e->State().Template->IsLetterCell(0, 0));
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(e->State().Template->IsLetterCell(0, 0));
  QTest::keyClick(e, Qt::Key_F7);
  EXPECT_EQ(e->State().Scale, 110);
  QTest::keyClick(e, Qt::Key_F6);
  EXPECT_EQ(e->State().Scale, 100);
  const QList<QAction*> actions = e->actions();
  for (QAction* a : actions) EXPECT_NE(a->shortcutContext(), Qt::ApplicationShortcut);
}

TEST_F(ShablonWindows, ZoneCopyAndPasteThroughTheClipboard) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = NewFromDialog(m, 0, 6, 4);
  ASSERT_NE(e, nullptr);
  TShablon& t = *e->State().Template;
  t.SetLetterCell(0, 0, true);
  t.SetLetterCell(1, 1, true);
  QTest::mousePress(e->pbShow, Qt::LeftButton, Qt::ShiftModifier, CellCentre(e, 0, 0));
  QMouseEvent move(QEvent::MouseMove, CellCentre(e, 1, 1), e->pbShow->mapToGlobal(CellCentre(e, 1, 1)),
                   Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(e->pbShow, &move);
  QTest::mouseRelease(e->pbShow, Qt::LeftButton, Qt::ShiftModifier, CellCentre(e, 1, 1));
  ASSERT_TRUE(e->State().ZoneSelected);
  EXPECT_TRUE(m.Commands().Action(cmCopy)->isEnabled());
  EXPECT_TRUE(SaveWindowPicture(e, "shablon-edit-zone"));
  m.Run(cmCopy);
  EXPECT_TRUE(m.Commands().Action(cmPaste)->isEnabled());
  e->State().ZoneSelected = false;
  e->State().CurrentCell = {4, 2};
  m.Run(cmPaste);
  EXPECT_TRUE(t.IsLetterCell(4, 2));
  EXPECT_TRUE(t.IsLetterCell(5, 3));
  EXPECT_FALSE(t.IsLetterCell(5, 2));
  m.Run(cmOtkat);
  EXPECT_FALSE(t.IsLetterCell(4, 2));
}

TEST_F(ShablonWindows, SaveCloseAndReopenFromTheRecentFiles) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = NewFromDialog(m, 0, 3, 2);
  ASSERT_NE(e, nullptr);
  e->State().Template->SetLetterCell(1, 0, true);
  const std::string file = (dir / "one.fsh").string();
  m.AskSaveFileName = [&](std::string& n) { n = file; return true; };
  m.Run(cmSave);
  EXPECT_EQ(e->windowTitle(), "one.fsh");
  EXPECT_FALSE(m.Commands().Action(cmSave)->isEnabled());
  EXPECT_TRUE(m.RecentItems[0]->isVisible());
  EXPECT_EQ(m.RecentItems[0]->text(), "one.fsh");
  m.Run(cmCloseShablon);
  QApplication::processEvents();
  EXPECT_EQ(m.Area().EditorCount(), 0);
  EXPECT_TRUE(DefaultMessages()->Texts().empty());  // saved: no question
  m.RecentItems[0]->trigger();
  ASSERT_EQ(m.Area().EditorCount(), 1);
  EXPECT_TRUE(m.ActiveEditor()->State().Template->IsLetterCell(1, 0));
  EXPECT_EQ(m.ActiveEditor()->windowTitle(), QString::fromStdString(file));
}

TEST_F(ShablonWindows, FiveWindowsDisableNewAndAClosedMainAsksPerModifiedWindow) {
  TfmShablonMain m;
  m.show();
  for (int i = 0; i < 5; ++i) ASSERT_NE(NewFromDialog(m, 0, 3, 3), nullptr);
  EXPECT_FALSE(m.btNew->isEnabled());
  EXPECT_FALSE(m.Commands().Action(cmOpen)->isEnabled());
  // Cancel at the second question keeps the main window and the windows not yet closed.
  DefaultMessages()->Script(MsgAnswer::No);
  DefaultMessages()->Script(MsgAnswer::Cancel);
  EXPECT_FALSE(m.close());
  EXPECT_EQ(DefaultMessages()->Log().size(), 2u);
  EXPECT_EQ(m.Area().EditorCount(), 4);
  EXPECT_TRUE(m.btNew->isEnabled());
  for (int i = 0; i < 4; ++i) DefaultMessages()->Script(MsgAnswer::No);
  bool closed = false;
  m.OnClosed = [&] { closed = true; };
  m.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_TRUE(m.close());
  EXPECT_TRUE(closed);
  IniFile ini(GlobalOption.IniFileName);
  EXPECT_TRUE(ini.ValueExists("SHABLON_MAIN", "LAST_OPEN_FILES"));
}

TEST_F(ShablonWindows, NewTemplateDialogPagesByKind) {
  TfmShablonNew d;
  EXPECT_EQ(d.cbShablonType->currentText(), U("Сканворд"));
  EXPECT_EQ(d.spHor->minimum(), 1);  // no kind change yet
  EXPECT_EQ(d.cbShablonType->count(), 19);
  d.show();
  EXPECT_TRUE(SaveWindowPicture(&d, "shablon-new"));
  d.SelectKind(10);
  d.cbShablonTypeChange();
  EXPECT_TRUE(d.pgKind->isVisible());
  EXPECT_EQ(d.pgKind->currentWidget()->objectName(), "tsHoney");
  EXPECT_EQ(d.rbWordLen[2]->text(), U("9 букв (9-я в \"клетке-матке\")"));
  EXPECT_TRUE(SaveWindowPicture(&d, "shablon-new-honey"));
  d.SelectKind(5);
  d.cbShablonTypeChange();
  EXPECT_FALSE(d.spVer->isEnabled());
  EXPECT_EQ(d.spVer->value(), 2);
  EXPECT_FALSE(d.pgKind->isVisible());
  d.cbShablonType->setCurrentText(U("Классический"));  // through the list's own change
  EXPECT_TRUE(d.spVer->isEnabled());
  EXPECT_EQ(d.spHor->minimum(), 2);
  EXPECT_EQ(d.spHor->maximum(), 200);
  d.SelectKind(11);
  d.cbShablonTypeChange();
  EXPECT_EQ(d.lbHor->text(), U("Кол-во слов:"));
  EXPECT_EQ(d.spHor->value(), 30);
  EXPECT_LT(d.height(), 300);  // the honeycomb page no longer takes room
  EXPECT_TRUE(SaveWindowPicture(&d, "shablon-new-circle"));
  EXPECT_EQ(d.Kind(), 11);
}

TEST_F(ShablonWindows, SymmetryDialogStartsFromTheTemplateAndRecordsTheOldAxes) {
  auto t = CreateShablon(15, 9, 0);
  TfmShablonSymetrixSet d;
  d.SetTemplate(*t);
  EXPECT_EQ(d.spXCoord->value(), 7);
  EXPECT_EQ(d.spYCoord->value(), 4);
  EXPECT_EQ(d.spXCoord->maximum(), 14);
  EXPECT_FALSE(d.spXCoord->isEnabled());
  EXPECT_FALSE(d.cbIsYOddSymetrix->isEnabled());
  d.show();
  EXPECT_TRUE(SaveWindowPicture(&d, "shablon-symmetry"));
  d.cbIsXSymetrix->click();
  EXPECT_TRUE(d.spXCoord->isEnabled());
  EXPECT_FALSE(d.spYCoord->isEnabled());

  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = NewFromDialog(m, 0, 15, 9);
  ASSERT_NE(e, nullptr);
  m.ExecDialog = [](QDialog& dlg) {
    static_cast<TfmShablonSymetrixSet&>(dlg).cbIsXSymetrix->setChecked(true);
    return static_cast<int>(QDialog::Accepted);
  };
  m.Run(cmSymetrixSet);
  EXPECT_TRUE(e->State().Template->SymmetryX.Enabled);
  EXPECT_EQ(e->State().Template->SymmetryX.Centre, 7);
  // Symmetric editing now sets the mirrored cell too.
  QTest::mouseClick(e->pbShow, Qt::LeftButton, {}, CellCentre(e, 1, 2));
  EXPECT_TRUE(e->State().Template->IsLetterCell(13, 2));
  EXPECT_TRUE(SaveWindowPicture(e, "shablon-edit-symmetry"));
  m.Run(cmOtkat);
  m.Run(cmOtkat);
  EXPECT_FALSE(e->State().Template->HasSymmetry());
}

TEST_F(ShablonWindows, CheckParametersDialogReadsWritesAndStoresDefaults) {
  auto t = CreateShablon(5, 5, 0);
  t->CheckMask = static_cast<int16_t>(0xFFFF & ~0x8);
  t->MinWordLength = 4;
  TfmShablonCheckParameters d;
  d.SetParameters(*t);
  EXPECT_FALSE(d.Boxes.at(0x8)->isChecked());
  EXPECT_TRUE(d.Boxes.at(0x1)->isChecked());
  EXPECT_EQ(d.spMinLen->value(), 4);
  d.show();
  EXPECT_TRUE(SaveWindowPicture(&d, "shablon-check-parameters"));
  for (auto [bit, cb] : d.Boxes) cb->setChecked(false);
  d.GetParameters(*t);
  EXPECT_EQ(static_cast<uint16_t>(t->CheckMask), 0xF600);
  d.Boxes.at(0x1)->setChecked(true);
  d.btSetAsDefault->click();
  IniFile ini(GlobalOption.IniFileName);
  EXPECT_EQ(ini.ReadString("CHECK_PARAMETERS", "ALONE_CHAR_POLE", ""), "1");
  EXPECT_EQ(ini.ReadString("CHECK_PARAMETERS", "FEW_LINK", ""), "0");
  EXPECT_EQ(ini.ReadString("CHECK_PARAMETERS", "MIN_LEN", ""), "4");
  // A window opened later reads the defaults.
  TfmShablonMain m;
  TfmShablonEdit* e = NewFromDialog(m, 0, 3, 3);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(static_cast<uint16_t>(e->State().Template->CheckMask) & 0x1FF, 0x1);
}

TEST_F(ShablonWindows, CheckingModeShowsMarksAndHints) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = NewFromDialog(m, 0, 5, 5);
  ASSERT_NE(e, nullptr);
  e->State().Template->SetLetterCell(2, 2, true);  // a lone letter cell
  m.Commands().Action(cmCheckingRezim)->trigger();
  EXPECT_TRUE(e->State().IsChecking);
  EXPECT_TRUE(m.Commands().Action(cmCheckingRezim)->isChecked());
  QTest::mouseMove(e->pbShow, CellCentre(e, 0, 0));
  QTest::mouseMove(e->pbShow, CellCentre(e, 2, 2));
  EXPECT_FALSE(e->pbShow->toolTip().isEmpty());
  EXPECT_EQ(e->StatusPanels[2]->text(), "X=2, Y=2");
  EXPECT_TRUE(SaveWindowPicture(e, "shablon-edit-checking"));
}

TEST_F(ShablonWindows, NewSizeAutoSizeAndInformation) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = NewFromDialog(m, 0, 8, 6);
  ASSERT_NE(e, nullptr);
  TShablon& t = *e->State().Template;
  t.SetLetterCell(2, 1, true);
  t.SetLetterCell(3, 1, true);
  t.SetLetterCell(3, 2, true);
  e->State().Otkat.Push(1, 0, 0, "x");
  QString newSizeCaption;
  bool kindLocked = false;
  m.ExecDialog = [&](QDialog& d) {
    auto& n = static_cast<TfmShablonNew&>(d);
    newSizeCaption = n.windowTitle();
    kindLocked = !n.cbShablonType->isEnabled() && n.Kind() == 0 && n.spHor->value() == 8;
    n.spHor->setValue(10);
    return static_cast<int>(QDialog::Accepted);
  };
  m.Run(cmNewRazmer);
  EXPECT_EQ(newSizeCaption, U("Новые размеры"));
  EXPECT_TRUE(kindLocked);
  EXPECT_EQ(t.Width(), 10);
  EXPECT_FALSE(e->State().Otkat.CanUndo());  // a new size clears the history
  DefaultMessages()->Script(MsgAnswer::Ok);
  m.Run(cmAutoRazmer);
  EXPECT_EQ(Cp1251ToUtf8(DefaultMessages()->Texts().back()), "Обрезать шаблон по форме кроссворда?");
  EXPECT_EQ(std::tuple(t.Width(), t.Height()), std::tuple(2, 2));
  QStringList info;
  m.ExecDialog = [&](QDialog& d) {
    auto& box = static_cast<TfmShablonInfo&>(d);
    info = box.mmInfo->toPlainText().split('\n');
    box.show();
    SaveWindowPicture(&box, "shablon-info");
    return static_cast<int>(QDialog::Accepted);
  };
  m.Run(cmInfo);
  EXPECT_FALSE(info.isEmpty());
}

TEST_F(ShablonWindows, OpenDialogPreviewsTemplateFiles) {
  auto t = CreateShablon(3, 2, 0);
  t->SetLetterCell(0, 0, true);
  t->SetLetterCell(1, 0, true);
  t->FileName = (dir / "preview.fsh").string();
  ASSERT_TRUE(t->SaveToFile());
  ASSERT_TRUE(WriteStringToFile((dir / "other.fsh").string(), "not a template"));
  TSpaceOpenDialog d;
  d.show();
  // Neither a file that is no template nor a folder (as a typed "/" gives) reports anything.
  for (const fs::path& p : {dir / "other.fsh", dir, fs::path("/")}) {
    TfmShablonMain::PaintPreview(d, p.string());
    EXPECT_EQ(d.lbPictureLabel->text(), U("не файл шаблона"));
  }
  EXPECT_TRUE(DefaultMessages()->Texts().empty());
  TfmShablonMain::PaintPreview(d, t->FileName);
  EXPECT_EQ(d.lbPictureLabel->text(), U("Классический 3x2"));
  const QImage& pic = d.pbPaintBox->Picture();
  int dark = 0;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) dark += qGray(pic.pixel(x, y)) < 100;
  EXPECT_GT(dark, 20);  // the grid's lines are drawn
  EXPECT_TRUE(SaveWindowPicture(&d, "shablon-open"));
}

TEST_F(ShablonWindows, SettingsAreReadAndSaved) {
  {
    IniFile ini(GlobalOption.IniFileName);
    ini.WriteBool("SHABLON_MAIN", "STAY_ON_TOP", false);
    ini.WriteBool("SHABLON_MAIN", "SHOW_BUTTONS", false);
    ini.WriteString("SHABLON_MAIN", "LAST_OPEN_FILES", "a.fsh|b.fsh|");
    ini.WriteInteger("SHABLON_EDIT", "SCALE", 0);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TfmShablonMain m;
  EXPECT_FALSE(m.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(m.Commands().Action(cmStayOnTop)->isChecked());
  EXPECT_TRUE(m.ButtonsHidden);
  EXPECT_EQ(m.RecentItems[0]->text(), "b.fsh");
  EXPECT_TRUE(m.RecentItems[1]->isVisible());
  EXPECT_FALSE(m.RecentItems[2]->isVisible());
  TfmShablonEdit* e = NewFromDialog(m, 0, 4, 4);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->State().Scale, 20);  // a zero scale would show no cell
  m.Run(cmScalePlus);
  m.Run(cmSaveParameters);
  IniFile ini(GlobalOption.IniFileName);
  EXPECT_EQ(ini.ReadInteger("SHABLON_EDIT", "SCALE", 0), 30);
  EXPECT_EQ(ini.ReadString("SHABLON_MAIN", "SHOW_BUTTONS", ""), "0");
  EXPECT_EQ(ini.ReadString("SHABLON_MAIN", "STAY_ON_TOP", ""), "0");
  EXPECT_FALSE(ini.ValueExists("SHABLON_MAIN", "CENTER"));
}

TEST_F(ShablonWindows, CellPopupOfACrossChainword) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = NewFromDialog(m, 15, 5, 5);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->State().ChainDirection, 1);
  QStringList items;
  QTimer::singleShot(0, [&] {
    QMenu* popup = e->CellPopup;
    for (QAction* a : popup->actions()) items << (a->isSeparator() ? QString("-") : a->text());
    SaveWindowPicture(popup, "shablon-cell-popup");
    for (QAction* a : popup->actions())
      if (a->text() == U("Поворот против часовой")) {
        EXPECT_EQ(a->data().toByteArray(), QByteArray("622"));
        popup->setActiveAction(a);
      }
    QTest::keyClick(popup, Qt::Key_Return);
  });
  QTest::mouseClick(e->pbShow, Qt::RightButton, {}, CellCentre(e, 2, 2));
  EXPECT_EQ(items, (QStringList{U("Выбор направляющей стрелки"), U("Поворот по часовой"), U("Поворот против часовой"),
                               "-", U("Очистить поле от направляющих"), U("Установить начало чайнворда")}));
  EXPECT_EQ(e->State().ChainDirection, 3);
  EXPECT_EQ(e->State().Otkat.Count(), 2);
  EXPECT_TRUE(e->CellPopup->actions().front()->isEnabled());  // opens the cross-chain dialog
  // Right clicks on a classic template do nothing.
  TfmShablonEdit* c = NewFromDialog(m, 0, 3, 3);
  QTest::mouseClick(c->pbShow, Qt::RightButton, {}, CellCentre(c, 1, 1));
  EXPECT_FALSE(c->State().Otkat.CanUndo());
}

TEST_F(ShablonWindows, OtherKindsInTheEditingWindow) {
  TfmShablonMain m;
  m.show();
  struct Case { int kind; const char* picture; };
  for (Case c : {Case{9, "shablon-edit-honey6"}, Case{10, "shablon-edit-honey8"}, Case{3, "shablon-edit-chainword"},
                 Case{2, "shablon-edit-scanword"}}) {
    TfmShablonEdit* e = NewFromDialog(m, c.kind, 7, 7);
    ASSERT_NE(e, nullptr) << c.kind;
    TShablonEditState& s = e->State();
    if (c.kind == 9 || c.kind == 10) {
      ExecuteCellPopupCode(s, 'C', {3, 3});
    } else if (c.kind == 3) {
      ExecuteCellPopupCode(s, '1', {0, 1});  // the start, then a chain to the right and down
      for (int x = 0; x < 4; ++x) s.ApplyCellClick({x, 1}, kLeftButton);
      s.ChainDirection = 2;
      for (int y = 1; y < 4; ++y) s.ApplyCellClick({4, y}, kLeftButton);
    } else {
      for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) s.Template->SetLetterCell(x, y, x != 3 && y != 3);
    }
    e->RefreshView();
    // Something of the grid is drawn into the view.
    const QImage& img = e->pbShow->ViewBitmap;
    int white = 0;
    for (int y = 0; y < img.height(); y += 2)
      for (int x = 0; x < img.width(); x += 2) white += img.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 50) << c.kind;
    EXPECT_TRUE(SaveWindowPicture(e, c.picture));
    e->State().Modified = false;
    e->close();
  }
}

TEST_F(ShablonWindows, ShiftWithCtrlStepsOnlyTheIncomingArrow) {
  TfmShablonMain m;
  m.show();
  // One horizontal word (0, 0)-(3, 0) over a row of clue cells: its first cell offers outgoing arrows
  // (clue cells below), its last one incoming arrows (below, right).
  auto build = [&](int kind) {
    TfmShablonEdit* e = NewFromDialog(m, kind, 5, 2);
    TShablon& t = *e->State().Template;
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 2; ++y) t.SetLetterCell(x, y, y == 0 && x < 4);
    e->RefreshView();
    return e;
  };
  auto rightClick = [&](TfmShablonEdit* e, int x, Qt::KeyboardModifiers mods) {
    QTest::mouseClick(e->pbShow, Qt::RightButton, mods, CellCentre(e, x, 0));
    return e->State().Template->GetStrelka(x, 0);
  };
  const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  TfmShablonEdit* in = build(14);
  ASSERT_NE(in, nullptr);
  // The last cell: the first incoming kind (below) with the incoming flag of bits 3-5.
  EXPECT_EQ(rightClick(in, 3, ctrlShift), 8 | 0x80);
  EXPECT_EQ(rightClick(in, 3, ctrlShift), 16 | 0x80);
  // The first cell has no incoming arrow to step to: its arrow stays; plain Ctrl steps the outgoing one.
  EXPECT_EQ(rightClick(in, 0, ctrlShift), 0);
  EXPECT_EQ(in->State().Otkat.Count(), 3);
  EXPECT_EQ(rightClick(in, 0, Qt::ControlModifier), 5 * 8);
  EXPECT_EQ(rightClick(in, 0, ctrlShift), 5 * 8);
  in->RefreshView();
  EXPECT_TRUE(SaveWindowPicture(in, "shablon-edit-incoming-arrows"));
  in->State().Modified = false;
  in->close();
  // The plain scanword has no incoming arrows: Shift changes nothing there, its bytes stay clear.
  TfmShablonEdit* out = build(2);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(rightClick(out, 0, ctrlShift), 5 * 8);
  EXPECT_EQ(rightClick(out, 3, ctrlShift), 0);
  out->State().Modified = false;
  out->close();
}

TEST_F(ShablonWindows, NewTemplateWindowsMakeRoomForTheGridBelowTheMenu) {
  TfmShablonMain m;
  m.show();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case { int w, h; bool scrolls; };
  for (Case c : {Case{9, 9, false}, Case{5, 12, false}, Case{40, 40, true}}) {
    TfmShablonEdit* e = NewFromDialog(m, 0, c.w, c.h);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->StatusPanels[1]->text(), "100%");
    EXPECT_EQ(e->sbHor->isEnabled(), c.scrolls) << c.w;
    EXPECT_EQ(e->sbVer->isEnabled(), c.scrolls) << c.h;
    EXPECT_TRUE(screen.contains(e->frameGeometry())) << c.w;
    EXPECT_FALSE(e->frameGeometry().intersects(m.frameGeometry())) << c.w;
    if (c.w == 9) {
      EXPECT_TRUE(SaveWindowPicture(e, "shablon-edit-9x9-whole"));
    }
    e->State().Modified = false;
    e->close();
  }
}

TEST_F(ShablonWindows, LargestGridAtTheSmallestScale) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = NewFromDialog(m, 0, 200, 200);
  ASSERT_NE(e, nullptr);
  for (int i = 0; i < 8; ++i) m.Run(cmScaleMinus);
  EXPECT_EQ(e->State().Scale, 20);
  EXPECT_FALSE(m.Commands().Action(cmScaleMinus)->isEnabled());
  QElapsedTimer timer;
  timer.start();
  for (int x = 0; x < 20; ++x) QTest::mouseClick(e->pbShow, Qt::LeftButton, {}, CellCentre(e, x, x));
  const qint64 ms = timer.elapsed();
  for (int x = 0; x < 20; ++x) EXPECT_TRUE(e->State().Template->IsLetterCell(x, x));
  EXPECT_TRUE(e->sbHor->isEnabled());
  EXPECT_GT(e->sbHor->maximum(), 100);
  std::printf("20 clicks with a full redraw each on a 200 x 200 grid at 20%%: %lld ms\n", static_cast<long long>(ms));
  EXPECT_TRUE(SaveWindowPicture(e, "shablon-edit-200"));
}

}  // namespace
