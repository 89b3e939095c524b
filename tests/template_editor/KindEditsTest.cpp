// The edits of the kinds with their own operations: chainword start, proverb line, honeycomb clue
// cells and arrows, scanword arrows and the new template dialog's kind parameters.
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "template_editor/CellPopup.h"
#include "template_editor/ShablonEditState.h"
#include "template_editor/ShablonKindOps.h"
#include "templates/ChainwordShablon.h"
#include "templates/CircleShablon.h"
#include "templates/HoneyShablon.h"
#include "templates/KinderShablon.h"
#include "templates/KnightShablon.h"
#include "templates/SkanwordShablon.h"
#include "templates/ShablonTestUtil.h"

namespace {

struct Editor : TShablonEditState {
  Editor(int w, int h, int kind) {
    IniFile none;
    AttachTemplate(CreateShablon(w, h, kind), none);
  }
  template <typename T>
  T& As() { return dynamic_cast<T&>(*Template); }
};

class KindEdits : public MessagesTest {};

TEST_F(KindEdits, ChainwordStartFromThePopupCode) {
  Editor e(6, 4, 3);
  const TPopupPlan plan = BuildCellPopup(3, 21, PopupCellState(*e.Template, 3, 2));
  ASSERT_EQ(plan.runCode, '1');
  EXPECT_TRUE(ExecuteCellPopupCode(e, plan.runCode, {3, 2}));
  EXPECT_EQ(std::tuple(e.As<TChainwordShablon>().StartX, e.As<TChainwordShablon>().StartY), std::tuple(3, 2));
  EXPECT_EQ(e.Otkat.Count(), 1);
  EXPECT_FALSE(ExecuteCellPopupCode(e, '2', {3, 2}));  // the chain link dialog's code
  // Ctrl and Alt right clicks set and clear the chainword mark.
  EXPECT_TRUE(e.ApplyRightClick(RightClickFor(3, kRightButton | kCtrlKey, false, false), {1, 1}, 0));
  EXPECT_TRUE(e.Template->IsMarkedCell(1, 1));
  EXPECT_TRUE(e.ApplyRightClick(RightClickFor(3, kRightButton | kAltKey, false, false), {1, 1}, 0));
  EXPECT_FALSE(e.Template->IsMarkedCell(1, 1));
}

TEST_F(KindEdits, ProverbLineOfAVerticalTemplate) {
  Editor e(4, 3, 13);
  auto& k = e.As<TKinderShablon>();
  k.LineOrientation = 1;
  for (int y = 0; y < 3; ++y) k.SetLetterCell(2, y, y != 1);
  k.SetLetterCell(1, 0, true);
  EXPECT_TRUE(ExecuteCellPopupCode(e, '9', {2, 0}));  // "Установить линию"
  EXPECT_TRUE(k.IsLineCell(2, 0));
  EXPECT_TRUE(k.IsLineCell(2, 2));
  EXPECT_FALSE(k.IsLineCell(2, 1));
  EXPECT_FALSE(k.IsLineCell(1, 0));
  // The popup offers the clearing toggle on a line cell, the setting one elsewhere.
  EXPECT_EQ(BuildCellPopup(13, 16, PopupCellState(k, 2, 0)).items.front(), 'B');
  EXPECT_EQ(BuildCellPopup(13, 16, PopupCellState(k, 1, 0)).items.front(), '8');
  EXPECT_TRUE(ExecuteCellPopupCode(e, 'B', {2, 0}));
  EXPECT_FALSE(k.IsLineCell(2, 0));
  EXPECT_TRUE(ExecuteCellPopupCode(e, 'A', {2, 2}));
  EXPECT_FALSE(k.IsLineCell(2, 2));
  EXPECT_EQ(e.Otkat.Count(), 3);
}

TEST_F(KindEdits, HoneycombClueCellsAndArrows) {
  for (int kind : {9, 10}) {
    Editor e(7, 7, kind);
    auto& h = e.As<TBaseHoneyShablon>();
    EXPECT_TRUE(ExecuteCellPopupCode(e, 'C', {3, 3}));
    h.Renumber();  // as every redraw of the window does
    EXPECT_EQ(h.GetHoneyStrelka(3, 3), kind == 9 ? 0 : 4) << kind;
    EXPECT_FALSE(h.IsLetterCell(3, 3));
    std::vector<TCellPos> ring;
    ASSERT_EQ(h.GetRing(3, 3, ring), kind == 9 ? 6 : 8);
    for (const TCellPos& c : ring) EXPECT_TRUE(h.IsLetterCell(c.x, c.y));
    const int before = h.GetHoneyStrelka(3, 3);
    EXPECT_TRUE(ExecuteCellPopupCode(e, 'F', {3, 3}));
    h.Renumber();
    EXPECT_EQ(h.GetHoneyStrelka(3, 3), h.NextDirection(before, true));
    EXPECT_TRUE(ExecuteCellPopupCode(e, 'G', {3, 3}));
    h.Renumber();
    EXPECT_EQ(h.GetHoneyStrelka(3, 3), before);
    // An edge ring and a cell without an arrow: recorded, unchanged.
    const std::string grid = h.SerializeRegion(0, 0, 6, 6);
    const int records = e.Otkat.Count();
    EXPECT_TRUE(ExecuteCellPopupCode(e, 'C', {0, 0}));
    EXPECT_TRUE(ExecuteCellPopupCode(e, 'F', {5, 5}));
    EXPECT_EQ(h.SerializeRegion(0, 0, 6, 6), grid);
    EXPECT_EQ(e.Otkat.Count(), records + 2);
    // Numbers: "Поставить цифру" makes a marked non-letter cell, the popup then offers to remove it.
    h.SetLetterCell(1, 5, true);
    EXPECT_TRUE(ExecuteCellPopupCode(e, 'D', {1, 5}));
    EXPECT_TRUE(h.IsMarkedCell(1, 5));
    EXPECT_FALSE(h.IsLetterCell(1, 5));
    EXPECT_EQ(BuildCellPopup(kind, 16, PopupCellState(h, 1, 5)).items[1], 'E');
  }
}

TEST_F(KindEdits, ScanwordArrowsStepWithCtrlAndAlt) {
  Editor e(5, 5, 2);
  TShablon& t = *e.Template;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) t.SetLetterCell(x, y, x != 2 && y != 2);
  t.Renumber();
  // A cell from which an arrow of the vertical-picture field can start.
  TGridCell cell{-1, -1};
  for (int x = 0; x < 5 && cell.x < 0; ++x)
    for (int y = 0; y < 5 && cell.x < 0; ++y)
      if (ArrowPossible(t, x, y) && dynamic_cast<TSkanwordShablon&>(t).GetPossibleStrelkiV(x, y)) cell = {x, y};
  ASSERT_GE(cell.x, 0);
  const int before = t.GetStrelka(cell.x, cell.y);
  EXPECT_TRUE(e.ApplyRightClick(RightClickFor(2, kRightButton | kCtrlKey, true, true), cell, 0));
  EXPECT_NE(t.GetStrelka(cell.x, cell.y), before);
  EXPECT_EQ(e.Otkat.Count(), 1);
  e.Undo();
  EXPECT_EQ(t.GetStrelka(cell.x, cell.y), before);
  // Other kinds have no arrows to step.
  Editor c(3, 3, 0);
  EXPECT_FALSE(c.ApplyRightClick(RightClickAction::NextArrowV, {1, 1}, 0));
}

TEST_F(KindEdits, NewTemplateKindParameters) {
  struct Case { int kind; int w, h; };
  TShablonKindParams p;
  p.chainDepth = 3;
  p.periodLength = 12;
  p.rotation = 1;
  p.wordLengthMode = 2;
  p.combinedStart = true;
  p.kinderOrientation = 1;
  p.knightProverb = true;
  for (Case c : {Case{3, 6, 6}, Case{8, 9, 7}, Case{9, 7, 7}, Case{10, 7, 7}, Case{11, 30, 7}, Case{13, 6, 6},
                 Case{16, 5, 5}}) {
    auto t = CreateShablon(c.w, c.h, c.kind);
    ApplyKindParams(*t, p);
    const TShablonKindParams back = ReadKindParams(*t);
    switch (c.kind) {
      case 3: EXPECT_EQ(back.chainDepth, 3); break;
      case 8: EXPECT_EQ(back.periodLength, 12); break;
      case 9: case 10: EXPECT_EQ(std::tuple(back.rotation, back.wordLengthMode), std::tuple(1, 2)); break;
      case 11: EXPECT_TRUE(back.combinedStart); break;
      case 13: EXPECT_EQ(back.kinderOrientation, 1); break;
      case 16: EXPECT_TRUE(back.knightProverb); break;
    }
  }
  // Other kinds keep their defaults.
  auto classic = CreateShablon(3, 3, 0);
  ApplyKindParams(*classic, p);
  EXPECT_EQ(ReadKindParams(*classic).chainDepth, 1);
}

}  // namespace
