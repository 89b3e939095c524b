// The template tools driven from the template work area: the cell dialogs from right clicks and the
// popup, the automatic layouts, the bitmap import, the knight path and the identical templates finder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <unistd.h>

#include "common/WindowPicture.h"
#include "ShablonWindowTest.h"
#include "platform/Bitmap.h"
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "settings/Services.h"
#include "settings/ui/CommandRegistry.h"
#include "settings/ui/SpaceOpenDialog.h"
#include "export/ui/ShablonSelectColor.h"
#include "template_editor/ShablonCellEdits.h"
#include "template_editor/ShablonTools.h"
#include "template_editor/ui/CrosswordKnightFill.h"
#include "template_editor/ui/JaponishImport.h"
#include "template_editor/ui/ShablonAutoDialogs.h"
#include "template_editor/ui/ShablonCellDialogs.h"
#include "template_editor/ui/ShablonCheckEqual.h"
#include "template_editor/ui/ShablonEdit.h"
#include "template_editor/ui/ShablonMain.h"
#include "templates/ChainwordShablon.h"
#include "templates/JaponishShablon.h"
#include "templates/KnightShablon.h"
#include "templates/ShablonFactory.h"
#include "templates/SkanwordShablon.h"

namespace fs = std::filesystem;

namespace {

// Decodes a UTF-8 literal, so the Russian captions below can be compared with the QString values
// that widgets return.
QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture shared by the tests. A test puts a lambda into the main window's ExecDialog; the lambda
// receives the dialog, presses its controls as a user would and returns the result code, so no
// modal loop has to be driven from outside.
class ToolWindows : public ShablonWindowTest {
 protected:
  ToolWindows() : ShablonWindowTest("tool_windows") {}
  // A template of the kind in a new editing window; letter(x, y) decides its cells.
  TfmShablonEdit* Open(TfmShablonMain& m, int kind, int w, int h, const std::function<bool(int, int)>& letter = {}) {
    // The tag returned for the new template is the key to its editing window. If no window is
    // found, the null pointer goes back to the caller, so callers check it before use.
    const int tag = m.NewTemplate(kind, w, h, {});
    TfmShablonEdit* e = m.EditorByTag(tag);
    if (e && letter) {
      // The cells are written straight into the template, not through the editor's commands. This
      // leaves the undo list empty, which is why the tests can expect a count of 1 after a single
      // edit.
      TShablon& t = *e->State().Template;
      for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) t.SetLetterCell(x, y, letter(x, y));
      // The editor had no part in the writes above, so its view has to be refreshed before a test
      // clicks on the cells.
      e->RefreshView();
    }
    return e;
  }
  // Returns a converted copy of the messages recorded so far, turned from code page 1251 into
  // UTF-8 to match the literals in this file. The copy does not grow, so call it again after each
  // action that may add a message.
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const std::string& s : DefaultMessages()->Texts()) t.push_back(Cp1251ToUtf8(s));
    return t;
  }
};

TEST_F(ToolWindows, WallsDialogFromTheRightClick) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = Open(m, 1, 4, 4, [](int, int) { return true; });
  ASSERT_NE(e, nullptr);
  int shown = 0;
  m.ExecDialog = [&](QDialog& d) {
    // Casting to a reference also checks the type: if another dialog were opened, dynamic_cast
    // would throw std::bad_cast and the test would fail.
    auto& w = dynamic_cast<TfmStenkaSet&>(d);
    ++shown;
    EXPECT_EQ(w.windowTitle(), U("Установка стенки"));
    // The sides are toggles. Two presses on the upper one cancel out, and one press each on the
    // left and lower ones leaves exactly those two walls.
    QTest::mouseClick(w.pnUp, Qt::LeftButton);
    QTest::mouseClick(w.pnUp, Qt::LeftButton);
    QTest::mouseClick(w.pnLeft, Qt::LeftButton);
    QTest::mouseClick(w.pnDown, Qt::LeftButton);
    EXPECT_EQ(w.Walls, kWallLeft | kWallBottom);
    w.show();
    SaveWindowPicture(&w, "template-walls");
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(e->pbShow, Qt::RightButton, {}, CellCentre(e, 1, 1));
  EXPECT_EQ(shown, 1);
  // The mask keeps the low four bits, so anything else GetWalls may return in higher bits does not
  // affect the comparison.
  EXPECT_EQ(e->State().Template->GetWalls(1, 1) & 0x0F, kWallLeft | kWallBottom);
  // Four presses inside the dialog still make one undo step, because the template is changed once,
  // on acceptance.
  EXPECT_EQ(e->State().Otkat.Count(), 1);
  // Cancel writes nothing.
  m.ExecDialog = [&](QDialog&) { return static_cast<int>(QDialog::Rejected); };
  QTest::mouseClick(e->pbShow, Qt::RightButton, {}, CellCentre(e, 2, 2));
  EXPECT_EQ(e->State().Otkat.Count(), 1);
}

TEST_F(ToolWindows, ArrowDialogAndTheChoiceWithoutIt) {
  TfmShablonMain m;
  m.show();
  // Clue cells along the top row and the left column.
  TfmShablonEdit* e = Open(m, 2, 6, 6, [](int x, int y) { return x > 0 && y > 0; });
  ASSERT_NE(e, nullptr);
  TShablon& t = *e->State().Template;
  uint8_t v = 0, h = 0;
  StrelkaMasks(t, 1, 1, v, h);
  // Both masks have to be non-zero here. With one of them zero the arrow is set without asking, as
  // the second part of this test shows, and the handler below would not run.
  ASSERT_TRUE(v != 0 && h != 0);
  int shown = 0;
  m.ExecDialog = [&](QDialog& d) {
    auto& s = dynamic_cast<TfmShablonStrelkaSet&>(d);
    ++shown;
    s.show();
    // Five clue cells touch (1, 1): (0, 0), (1, 0), (2, 0), (0, 1) and (0, 2).
    for (int i : {0, 1, 2, 3, 5}) EXPECT_TRUE(s.Panels[static_cast<size_t>(i)]->isVisible()) << i;
    QTest::mouseClick(s.Panels[1], Qt::LeftButton);  // up: the vertical word's clue above
    EXPECT_NE(s.Arrow, 0);
    SaveWindowPicture(&s, "template-arrow");
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(e->pbShow, Qt::RightButton, {}, CellCentre(e, 1, 1));
  EXPECT_EQ(shown, 1);
  // The low byte of the value is what is tested for the arrow; zero there would mean that none was
  // set.
  EXPECT_NE(t.GetStrelka(1, 1) & 0xFF, 0);
  EXPECT_EQ(e->State().Otkat.Count(), 1);

  // One clue neighbour, above, and one mask 0: set at once, no dialog.
  TfmShablonEdit* f = Open(m, 2, 5, 5, [](int x, int y) { return !(x == 2 && y == 0); });
  TShablon& u = *f->State().Template;
  StrelkaMasks(u, 2, 1, v, h);
  ASSERT_TRUE((v == 0) != (h == 0));
  // The handler above stays installed and would count a dialog, so the counter restarts from zero
  // to prove that none was opened.
  shown = 0;
  QTest::mouseClick(f->pbShow, Qt::RightButton, {}, CellCentre(f, 2, 1));
  EXPECT_EQ(shown, 0);
  EXPECT_NE(u.GetStrelka(2, 1) & 0xFF, 0);
  // Each editor has its own undo list: the arrow set in the first window is not counted here.
  EXPECT_EQ(f->State().Otkat.Count(), 1);

  // Kind 17: Shift with the right click runs "Установить стрелку" at once.
  TfmShablonEdit* g = Open(m, 17, 6, 6, [](int x, int y) { return x > 0 && y > 0; });
  shown = 0;
  // The first handler serves this window too. The letter layout is the same as in the first
  // template, so its checks of the five panels hold again, and the count of 1 shows that this path
  // does open the dialog.
  QTest::mouseClick(g->pbShow, Qt::RightButton, Qt::ShiftModifier, CellCentre(g, 1, 1));
  EXPECT_EQ(shown, 1);
  EXPECT_NE(g->State().Template->GetStrelka(1, 1) & 0xFF, 0);

  // The top row hides the three upper panels.
  TfmShablonStrelkaSet d;
  d.Template = &u;
  d.SetCell(1, 0);
  d.show();
  for (int i : {0, 1, 2}) EXPECT_FALSE(d.Panels[static_cast<size_t>(i)]->isVisible());
  EXPECT_TRUE(d.Panels[6]->isVisible());
  // The window was declared before the locals that the handler captures by reference, so it is
  // destroyed after them. Dropping the handler here keeps it from outliving what it refers to.
  m.ExecDialog = nullptr;
}

TEST_F(ToolWindows, ChainCrossChainAndTurnDialogsFromThePopup) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* c = Open(m, 3, 5, 5);
  ASSERT_NE(c, nullptr);
  m.ExecDialog = [&](QDialog& d) {
    auto& s = dynamic_cast<TfmShablonChainSet&>(d);
    // The step starts at 4, and one press on the picture moves it to 2. On acceptance that value
    // becomes the editor's ChainDirection.
    EXPECT_EQ(s.Step, 4);
    QTest::mouseClick(s.pbShow, Qt::LeftButton);
    EXPECT_EQ(s.Step, 2);
    s.show();
    SaveWindowPicture(&s, "template-chain-step");
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(c->pbShow, Qt::RightButton, Qt::ShiftModifier, CellCentre(c, 1, 1));
  EXPECT_EQ(c->State().ChainDirection, 2);
  // Accepting this dialog leaves two undo steps, unlike the walls and arrow dialogs, which leave
  // one.
  EXPECT_EQ(c->State().Otkat.Count(), 2);

  TfmShablonEdit* x = Open(m, 15, 5, 5);
  m.ExecDialog = [&](QDialog& d) {
    auto& s = dynamic_cast<TfmShablonCrossChainwordSet&>(d);
    QTest::mouseClick(s.pnTop, Qt::LeftButton);
    QTest::mouseClick(s.pnLeft, Qt::LeftButton);
    EXPECT_EQ(s.Value, 0x41 | (x->State().Template->GetChainStep(2, 2) & 0));
    s.show();
    SaveWindowPicture(&s, "template-cross-chain");
    return static_cast<int>(QDialog::Accepted);
  };
  // The step is cleared before the click so that the dialog starts from a known value, and the two
  // presses alone account for 0x41, that is 0x40 and 0x01 together.
  x->State().Template->SetChainStep(2, 2, 0);
  QTest::mouseClick(x->pbShow, Qt::RightButton, Qt::ShiftModifier, CellCentre(x, 2, 2));
  EXPECT_EQ(x->State().Template->GetChainStep(2, 2), 0x41);
  EXPECT_EQ(x->State().ChainDirection, 1);

  // Kind 17: "Установить поворот" from the popup; a side without a letter neighbour is disabled.
  TfmShablonEdit* k = Open(m, 17, 5, 5, [](int xx, int yy) { return yy == 2 || (xx == 2 && yy > 2); });
  bool sides[4] = {};
  TurnSides(*k->State().Template, 2, 2, sides[0], sides[1], sides[2], sides[3]);
  m.ExecDialog = [&](QDialog& d) {
    auto& s = dynamic_cast<TfmShablonSetTurn&>(d);
    EXPECT_FALSE(s.pnTop->isEnabled());
    EXPECT_TRUE(s.pnBottom->isEnabled());
    // The starting flags are read rather than assumed; the expected result after the press is then
    // computed from them with NextTurnFlags.
    const int before = s.Flags;
    QTest::mouseClick(s.pnTop, Qt::LeftButton);  // disabled: nothing
    EXPECT_EQ(s.Flags, before);
    QTest::mouseClick(s.pnBottom, Qt::LeftButton);
    EXPECT_EQ(s.Flags, NextTurnFlags(before, 4));
    s.show();
    SaveWindowPicture(&s, "template-turn");
    return static_cast<int>(QDialog::Accepted);
  };
  // The timer is queued before the right click because the click does not return while the popup
  // is open. It fires inside the menu's own event loop, makes the wanted action active and presses
  // Return, which closes the menu and runs the action.
  QTimer::singleShot(0, [&] {
    for (QAction* a : k->CellPopup->actions())
      if (a->text() == U("Установить поворот")) k->CellPopup->setActiveAction(a);
    QTest::keyClick(k->CellPopup, Qt::Key_Return);
  });
  QTest::mouseClick(k->pbShow, Qt::RightButton, {}, CellCentre(k, 2, 2));
  EXPECT_FALSE(sides[0]);
  EXPECT_TRUE(sides[2]);
  EXPECT_EQ(k->State().Otkat.Count(), 1);
  m.ExecDialog = nullptr;
}

TEST_F(ToolWindows, ChainwordAutoCreate) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = Open(m, 3, 5, 4);
  ASSERT_NE(e, nullptr);
  QAction* a = m.Commands().Action(cmAutoCreateShablon);
  EXPECT_TRUE(a->isEnabled());
  EXPECT_EQ(a->shortcut(), QKeySequence("Ctrl+D"));
  m.ExecDialog = [&](QDialog& d) {
    auto& c = dynamic_cast<TfmShablonChainwordAuto&>(d);
    EXPECT_EQ(c.Direction, 0);
    c.cbTypeOfChainword->setCurrentIndex(1);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // sent by hand to make the dialog react.
    emit c.cbTypeOfChainword->activated(1);
    EXPECT_EQ(c.Direction, 2);
    EXPECT_EQ(c.cbNapr->itemText(1), U("Против часовой стрелки"));
    // The corner buttons act as a group: pressing one releases the others, and pressing it again
    // must not leave the group without a choice.
    QTest::mouseClick(c.btRightDown, Qt::LeftButton);
    QTest::mouseClick(c.btRightDown, Qt::LeftButton);  // already down: stays
    EXPECT_TRUE(c.btRightDown->isChecked());
    EXPECT_FALSE(c.btLeftTop->isChecked());
    EXPECT_EQ(c.StartCorner, 3);
    c.show();
    SaveWindowPicture(&c, "template-chainword-auto");
    return static_cast<int>(QDialog::Accepted);
  };
  // The region is given by its first and last cells, both included, so (0, 0) to (4, 3) covers the
  // whole 5 by 4 template. Comparing the strings compares all of it at once.
  const std::string before = e->State().Template->SerializeRegion(0, 0, 4, 3);
  m.Run(cmAutoCreateShablon);
  EXPECT_NE(e->State().Template->SerializeRegion(0, 0, 4, 3), before);
  // A single undo has to bring back the state before the layout, however many cells the layout
  // touched.
  m.Run(cmOtkat);
  EXPECT_EQ(e->State().Template->SerializeRegion(0, 0, 4, 3), before);
  m.ExecDialog = nullptr;
  // The new template of kind 0 becomes the active one, and the same action object follows it and
  // turns disabled.
  Open(m, 0, 3, 3);
  EXPECT_FALSE(a->isEnabled());
}

TEST_F(ToolWindows, ScanwordAutoCreateStopsOnTheSecondPressAndRefusesEveryWayOut) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = Open(m, 2, 8, 8, [](int x, int y) { return x > 0 && y > 0; });
  ASSERT_NE(e, nullptr);
  auto& t = dynamic_cast<TSkanwordShablon&>(*e->State().Template);
  const std::string before = t.SerializeRegion(0, 0, 7, 7);
  // Set by the ExecDialog handler and read by the message callback. It is null until the dialog
  // opens, hence the check in the callback.
  TfmShablonAutoSkanword* dialog = nullptr;
  int pumps = 0;
  // The layout calls this while it runs, so everything inside happens while the first press of
  // btDo is still being handled. That is how the test reaches the dialog in its running state.
  SetProcessMessages([&] {
    // Calls are counted, but only the first one acts. The later check for exactly one call shows
    // that the layout ends after the stop without coming back here.
    if (++pumps != 1 || !dialog) return;
    TfmShablonAutoSkanword& d = *dialog;
    EXPECT_TRUE(d.Running);
    EXPECT_EQ(d.btDo->text(), U("Ост&ановить!"));
    EXPECT_FALSE(d.spMin->isEnabled());
    EXPECT_FALSE(d.btCancel->isEnabled());
    SaveWindowPicture(&d, "template-scanword-auto-running");
    EXPECT_FALSE(d.close());  // the close button
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(e->close());  // the editing window waits for the layout
    // A value is planted by hand, so a gauge showing 37 can only have taken it from this field.
    // The wait that follows is long enough for the timer to fire.
    t.AutoLayoutProgress = 37;
    QTest::qWait(1200);  // the gauge's timer
    EXPECT_EQ(d.ProgressBar->value(), 37);
    // The refused close, Escape and the refused closing of the editing window must not have
    // stopped the layout; the second press of the button is what does.
    EXPECT_TRUE(t.AutoLayoutRunning);
    QTest::mouseClick(d.btDo, Qt::LeftButton);  // the second press
    EXPECT_FALSE(t.AutoLayoutRunning);
  });
  m.ExecDialog = [&](QDialog& d) {
    dialog = &dynamic_cast<TfmShablonAutoSkanword&>(d);
    EXPECT_EQ(dialog->btDo->text(), U("З&апуск!"));
    dialog->spMin->setValue(2);
    dialog->spMax->setValue(10);
    dialog->cbBlackBlank->setChecked(true);
    d.show();
    SaveWindowPicture(&d, "template-scanword-auto");
    // This press returns only after the layout has ended, so the next two checks see the button
    // and the flag back in their idle state.
    QTest::mouseClick(dialog->btDo, Qt::LeftButton);
    EXPECT_FALSE(dialog->Running);
    EXPECT_EQ(dialog->btDo->text(), U("З&апуск!"));
    return static_cast<int>(QDialog::Rejected);
  };
  m.Run(cmAutoCreateShablon);
  EXPECT_EQ(pumps, 1);
  const auto texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Автосоздание прервано пользователем!");
  // Whatever the interrupted run had already placed, one undo must leave the template as it was at
  // the start.
  m.Run(cmOtkat);
  EXPECT_EQ(t.SerializeRegion(0, 0, 7, 7), before);
  m.ExecDialog = nullptr;
}

TEST_F(ToolWindows, JaponishPaletteFromTheRightClick) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = Open(m, 4, 5, 5);
  ASSERT_NE(e, nullptr);
  auto& j = dynamic_cast<TJaponishShablon&>(*e->State().Template);
  const TColorRec before = j.Palette.Colors[3];
  m.ExecDialog = [&](QDialog& d) {
    auto& c = dynamic_cast<TfmShablonSelectColor&>(d);
    EXPECT_EQ(c.MainColorIndex(), j.MainColorIndex);
    // The click flips the box from whichever state it opened in, so the expected count is read
    // from the box afterwards: 2 colours when checked, 16 when not.
    c.cbMonochrome->click();
    EXPECT_EQ(c.GetPalette().ColorCount, c.cbMonochrome->isChecked() ? 2 : 16);
    QTest::mouseClick(c.pn[3], Qt::RightButton);
    QTest::mouseClick(c.pn[0], Qt::RightButton, Qt::ControlModifier);
    c.show();
    SaveWindowPicture(&c, "template-japanese-palette");
    return static_cast<int>(QDialog::Accepted);
  };
  const int count = j.Palette.ColorCount;
  QTest::mouseClick(e->pbShow, Qt::RightButton, {}, CellCentre(e, 1, 1));
  EXPECT_NE(j.Palette.ColorCount, count);
  EXPECT_EQ(e->State().Otkat.Count(), 1);
  m.Run(cmOtkat);
  EXPECT_EQ(j.Palette.ColorCount, count);
  EXPECT_EQ(j.Palette.Colors[3], before);
  // Cancel: nothing changes, nothing recorded.
  m.ExecDialog = [&](QDialog&) { return static_cast<int>(QDialog::Rejected); };
  QTest::mouseClick(e->pbShow, Qt::RightButton, {}, CellCentre(e, 1, 1));
  // The undo above removed the one recorded step and the cancelled dialog added none, which gives
  // 0.
  EXPECT_EQ(e->State().Otkat.Count(), 0);
  m.ExecDialog = nullptr;
}

TEST_F(ToolWindows, JaponishImportDialog) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = Open(m, 4, 5, 5);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(m.Commands().Action(cmImport)->isEnabled());
  std::vector<TColor> pal(256);
  // The entries are all different: the largest is 255 * 37 = 9435, far below the mask, so nothing
  // wraps.
  for (int i = 0; i < 256; ++i) pal[static_cast<size_t>(i)] = (i * 37) & 0xFFFFFF;
  TBitmap b8(100, 50, 8, pal);
  // Squares of 10 by 10 pixels take the index x / 10 + y / 10, which runs from 0 to 9 + 4 = 13.
  // The picture has 256 palette entries but uses 14 of them, so it fits into 16 colours.
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 50; ++y) b8.SetPixelIndex(x, y, (x / 10 + y / 10) % 16);
  const fs::path p8 = dir / "pic8.bmp";
  ASSERT_TRUE(b8.SaveToFile(p8));
  std::string chosen = p8.string();
  // The handler reads the variable at call time, so assigning another path to it later is enough
  // to import a different file.
  m.AskImportFileName = [&](std::string& f) {
    f = chosen;
    return true;
  };
  m.ExecDialog = [&](QDialog& d) {
    auto& j = dynamic_cast<TfmJaponishImport&>(d);
    // The sizes are whole-number quotients of 100 by 50: 100 / 3 = 33 and 50 / 3 = 16. Dividing by
    // 81 gives 1 by 0, and a picture without height cannot be imported, so that item is disabled
    // while 3 by 1 is still allowed.
    EXPECT_EQ(j.SizeItems[1]->text(), "33x16 (/3)");
    EXPECT_EQ(j.SizeItems[2]->text(), "11x5 (/9)");
    EXPECT_EQ(j.SizeItems[3]->text(), "3x1 (/27)");
    EXPECT_EQ(j.SizeItems[4]->text(), "1x0 (/81)");
    EXPECT_FALSE(j.SizeItems[4]->isEnabled());
    EXPECT_TRUE(j.SizeItems[3]->isEnabled());
    EXPECT_TRUE(j.cb256to16->isEnabled());
    // The reduction to 16 colours is on at the start, so the preview has 4 bits per pixel. One
    // press goes back to 8 bits, and the second restores the reduction before the import.
    EXPECT_EQ(j.Preview.BitCount(), 4);
    QTest::mouseClick(j.cb256to16, Qt::LeftButton);
    EXPECT_EQ(j.Preview.BitCount(), 8);
    QTest::mouseClick(j.cb256to16, Qt::LeftButton);
    j.show();
    SaveWindowPicture(&j, "template-japanese-import");
    return static_cast<int>(QDialog::Accepted);
  };
  m.Run(cmImport);
  // No reduced size was chosen in the dialog, so the 5 by 5 template grows to the picture's full
  // 100 by 50.
  EXPECT_EQ(e->State().Template->Width(), 100);
  EXPECT_EQ(e->State().Template->Height(), 50);
  EXPECT_TRUE(e->State().Modified);

  // A damaged file: the message, no import.
  const fs::path bad = dir / "bad.bmp";
  { std::FILE* f = std::fopen(bad.string().c_str(), "wb"); std::fputs("BMbroken", f); std::fclose(f); }
  chosen = bad.string();
  // The log is emptied so that the first message found afterwards belongs to the damaged file.
  DefaultMessages()->Clear();
  m.ExecDialog = [&](QDialog& d) {
    EXPECT_FALSE(dynamic_cast<TfmJaponishImport&>(d).btImport->isEnabled());
    return static_cast<int>(QDialog::Rejected);
  };
  m.Run(cmImport);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().front(), "Ошибка открытия файла " + bad.string());

  // The open dialog's label for a 24-bit picture, and a small picture drawn centred at its size.
  TBitmap b24(20, 10, 24);
  const fs::path p24 = dir / "pic24.bmp";
  ASSERT_TRUE(b24.SaveToFile(p24));
  TfmJaponishImport j;
  j.LoadPicture(p24.string());
  EXPECT_FALSE(j.cb256to16->isEnabled());
  TSpaceOpenDialog od;
  PaintImportPreview(od, p24.string());
  EXPECT_EQ(od.lbPictureLabel->text(), U("Более 16 цветов! Импорт невозможен."));
  TBitmap b4(20, 10, 4, {clBlack, clRed});
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 10; ++y) b4.SetPixelIndex(x, y, 1);
  const fs::path p4 = dir / "pic4.bmp";
  ASSERT_TRUE(b4.SaveToFile(p4));
  j.LoadPicture(p4.string());
  j.show();
  QImage shot = j.PaintBox->grab().toImage();
  const QRgb red = qRgb(255, 0, 0);
  // Centred near (46, 46), a 20 by 10 picture covers roughly x from 36 to 55 and y from 41 to 50.
  // So (37, 42) lies just inside its upper left corner and (30, 46) outside it; a picture
  // stretched over the box would colour that point too.
  EXPECT_EQ(shot.pixel(46, 46), red);
  EXPECT_NE(shot.pixel(30, 46), red);
  EXPECT_EQ(shot.pixel(37, 42), red);
  m.AskImportFileName = nullptr;
  m.ExecDialog = nullptr;
}

TEST_F(ToolWindows, KnightPathDialog) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = Open(m, 16, 5, 5, [](int, int) { return true; });
  ASSERT_NE(e, nullptr);
  QAction* a = m.Commands().Action(cmFindWay);
  EXPECT_TRUE(a->isVisible());
  auto& t = dynamic_cast<TKnightShablon&>(*e->State().Template);
  // A fixed seed makes the random choices repeatable, so the search takes the same course on each
  // run.
  SeedRandom(7);
  m.ExecDialog = [&](QDialog& d) {
    auto& k = dynamic_cast<TfmCrosswordKnightFill&>(d);
    EXPECT_EQ(k.spBegX->maximum(), 4);
    // 13 even cells, 12 odd: only even starts.
    EXPECT_EQ((k.spBegX->value() + k.spBegY->value()) % 2, 0);
    // The sum 1 + 0 is odd. A knight changes colour with every move, so a path over 25 cells must
    // begin and end on the colour that has 13, and this start is refused.
    k.spBegX->setValue(1);
    k.spBegY->setValue(0);
    QTest::mouseClick(k.btDo, Qt::LeftButton);
    EXPECT_EQ(Texts().back(),
              "В качестве начальной точки может быть выбрана только четная клетка!\r\nСмените точку начала.");
    k.spBegX->setValue(0);
    QTest::mouseClick(k.btDo, Qt::LeftButton);
    EXPECT_EQ(Texts().back(), "Подбор пути закончен удачно!");
    EXPECT_EQ(k.Progress->value(), 100);
    EXPECT_FALSE(t.NoTour);
    k.show();
    SaveWindowPicture(&k, "template-knight-path");
    return static_cast<int>(QDialog::Rejected);
  };
  m.Run(cmFindWay);
  // The dialog was left with Rejected, yet the path remains: the search writes to the template
  // itself, not on acceptance. The reopened dialog therefore shows the start (0, 0) and a full
  // gauge.
  EXPECT_FALSE(t.NoTour);
  m.ExecDialog = [&](QDialog& d) {
    auto& k = dynamic_cast<TfmCrosswordKnightFill&>(d);
    EXPECT_EQ(k.spBegX->value(), 0);
    EXPECT_EQ(k.spBegY->value(), 0);
    EXPECT_EQ(k.Progress->value(), 100);
    // The cell (0, 2) is even and so a valid start, but the path found began elsewhere. Moving the
    // start discards that path at once, before any new search.
    k.spBegY->setValue(2);
    EXPECT_EQ(k.Progress->value(), 0);
    EXPECT_TRUE(t.NoTour);
    return static_cast<int>(QDialog::Rejected);
  };
  m.Run(cmFindWay);

  // Free cells of one colour outnumbering the other by more than one: refused, the spins stay.
  TfmShablonEdit* f = Open(m, 16, 3, 3, [](int x, int y) { return (x + y) % 2 == 0; });
  m.ExecDialog = [&](QDialog& d) {
    auto& k = dynamic_cast<TfmCrosswordKnightFill&>(d);
    EXPECT_EQ(k.spBegX->value(), 0);
    EXPECT_EQ(k.spBegY->value(), 0);
    QTest::mouseClick(k.btRandom, Qt::LeftButton);
    EXPECT_EQ(k.spBegX->value(), 0);
    QTest::mouseClick(k.btDo, Qt::LeftButton);
    // The length counts bytes, and a Cyrillic letter takes two in UTF-8. The 40 bytes end after
    // the first letter of the seventh-from-last stretch "не", which is enough to tell this message
    // from the others.
    EXPECT_EQ(Texts().back().substr(0, 40), std::string("Путь по данной доске не может существовать").substr(0, 40));
    return static_cast<int>(QDialog::Rejected);
  };
  m.Run(cmFindWay);
  (void)f;
  Open(m, 0, 3, 3);
  EXPECT_FALSE(a->isVisible());
  m.ExecDialog = nullptr;
}

TEST_F(ToolWindows, KnightSearchIsStoppedNotClosed) {
  // Three corners with one way in each: no tour (it has two ends), yet the board is too large for an
  // exhaustive search to say so, so the search runs until it is stopped.
  auto owned = CreateShablon(10, 10, 16);
  auto& t = dynamic_cast<TKnightShablon&>(*owned);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) t.SetLetterCell(x, y, true);
  // Each removed cell is one of the two knight's moves out of a corner: (2, 1) for (0, 0), (7, 1)
  // for (9, 0) and (2, 8) for (0, 9).
  for (auto [x, y] : {std::pair{2, 1}, {7, 1}, {2, 8}}) t.SetLetterCell(x, y, false);
  TfmCrosswordKnightFill k;
  k.SetShablon(&t);
  // Removing one odd and two even cells leaves 49 odd and 48 even ones. The colours still allow a
  // path, but it has to start on an odd cell such as (1, 0); an even start would be refused before
  // any search.
  k.spBegX->setValue(1);
  k.spBegY->setValue(0);
  k.show();
  int pumps = 0;
  SetProcessMessages([&] {
    ++pumps;
    if (pumps == 1) {
      EXPECT_FALSE(k.btDo->isEnabled());
      EXPECT_FALSE(k.close());  // the close button stops the search, the dialog stays
      EXPECT_TRUE(t.TourFill->Stop);
      // The flag is cleared after each attempt so that the next one has to set it again by itself.
      // After the last attempt it stays set, and the search ends.
      t.TourFill->Stop = false;
      QTest::keyClick(&k, Qt::Key_Escape);
      EXPECT_TRUE(t.TourFill->Stop);
      EXPECT_TRUE(k.isVisible());
      t.TourFill->Stop = false;
      QTest::mouseClick(k.btCancel, Qt::LeftButton);  // "Завершить"
      EXPECT_TRUE(t.TourFill->Stop);
    }
  });
  QTest::mouseClick(k.btDo, Qt::LeftButton);
  EXPECT_EQ(pumps, 1);
  EXPECT_TRUE(k.isVisible());
  EXPECT_TRUE(k.btDo->isEnabled());
  // A stopped search reports the same failure as one that found nothing, and the template stays
  // without a path.
  EXPECT_EQ(Texts().back(), "Подобрать путь не удалось!");
  EXPECT_TRUE(t.NoTour);
  QTest::mouseClick(k.btCancel, Qt::LeftButton);  // idle: closes
  EXPECT_FALSE(k.isVisible());
}

TEST_F(ToolWindows, IdenticalTemplatesFinder) {
  TfmShablonMain m;
  m.show();
  std::vector<std::string> files;
  // The three files hold equal templates: the same size, the same kind and one letter cell at (1,
  // 1). The name is set first because SaveToFile takes no path.
  for (const char* n : {"one.fsh", "two.fsh", "three.fsh"}) {
    auto t = CreateShablon(4, 4, 0);
    t->SetLetterCell(1, 1, true);
    t->FileName = (dir / n).string();
    ASSERT_TRUE(t->SaveToFile());
    files.push_back(t->FileName);
  }
  EXPECT_TRUE(m.Commands().Action(cmCheckEqual)->isEnabled());  // no template needed
  m.ExecDialog = [&](QDialog& d) {
    auto& c = dynamic_cast<TfmShablonCheckEqual&>(d);
    // With an empty list the search still runs to its end: one closing message and no result
    // lines.
    QTest::mouseClick(c.btFind, Qt::LeftButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Проверка закончена."});
    EXPECT_TRUE(c.mmResult->toPlainText().isEmpty());
    // Stands in for the file chooser, so the Add button receives the three paths without opening a
    // window.
    c.AskFiles = [&] { return files; };
    QTest::mouseClick(c.btAdd, Qt::LeftButton);
    EXPECT_EQ(c.lbShablons->count(), 3);
    // A path already in the list is not added twice; its existing row becomes current and selected
    // instead.
    c.AddFile(files[0]);
    EXPECT_EQ(c.lbShablons->count(), 3);
    EXPECT_EQ(c.lbShablons->currentRow(), 0);
    EXPECT_TRUE(c.lbShablons->item(0)->isSelected());
    QTest::mouseClick(c.btFind, Qt::LeftButton);
    const QStringList lines = c.mmResult->toPlainText().split('\n');
    // Three equal files form three pairs, (1, 2), (1, 3) and (2, 3), with one line each in that
    // order.
    EXPECT_EQ(lines.size(), 3);
    // A fatal gtest assertion cannot be used in a lambda that returns a value, so a plain return
    // guards the indexing below.
    if (lines.size() != 3) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(lines[0], U("Шаблоны \"%1\" и \"%2\" одинаковы!").arg(QString::fromStdString(files[0]),
                                                                   QString::fromStdString(files[1])));
    EXPECT_TRUE(lines[2].contains(QString::fromStdString(files[1])) && lines[2].contains(QString::fromStdString(files[2])));
    EXPECT_EQ(c.ProgressBar->value(), 3);
    c.show();
    SaveWindowPicture(&c, "template-check-equal");
    // The first and the third selected, the focus on the third: both go.
    c.lbShablons->clearSelection();
    c.lbShablons->item(0)->setSelected(true);
    // The Select flag adds row 2 to the selection and moves the focus there without clearing row
    // 0, which a plain setCurrentRow would do.
    c.lbShablons->setCurrentRow(2, QItemSelectionModel::Select);
    QTest::mouseClick(c.btDelete, Qt::LeftButton);
    EXPECT_EQ(c.lbShablons->count(), 1);
    return static_cast<int>(QDialog::Rejected);
  };
  m.Run(cmCheckEqual);
  m.ExecDialog = nullptr;
}

}  // namespace
