#include <gtest/gtest.h>

#include <tuple>

#include "platform/IniFile.h"
#include "settings/TextUtils.h"
#include "template_editor/CellPopup.h"
#include "template_editor/ShablonCheckFlags.h"
#include "template_editor/ShablonEditState.h"
#include "templates/ShablonTestUtil.h"

namespace {

// An editing state over a grid drawn as text; the view is 10 x 10 cells at 100 %.
struct Editor : TShablonEditState {
  explicit Editor(const std::vector<std::string>& rows, int kind = 0) {
    IniFile none;
    AttachTemplate(MakeGrid(rows, kind), none);
  }
  TShablon& T() { return *Template; }
};

class EditState : public MessagesTest {};

TEST_F(EditState, HintsListTheShownMarksOnlyWithCheckingOn) {
  EXPECT_EQ(Cp1251ToUtf8(CheckHintText(0x1 | 0x8, 0xFFFF, true)), "Одинокая клетка\r\nМало пересечений");
  EXPECT_EQ(CheckHintText(0x1 | 0x8, 0xFFFF, false), "");
  EXPECT_EQ(Cp1251ToUtf8(CheckHintText(0x1 | 0x8, 0xFFF7, true)), "Одинокая клетка");
  EXPECT_EQ(CheckHintText(0x8, 0xFFF7, true), "");
}

TEST_F(EditState, CrossChainDirectionsTurnAndAdvance) {
  const std::pair<int, int> turns[] = {{2, 64}, {12, 64}, {3, 16}, {8, 16}, {32, 1}, {192, 1}, {48, 4},
                                       {128, 4}, {1, 1}, {4, 4}, {16, 16}, {64, 64}};
  for (auto [from, to] : turns) EXPECT_EQ(TurnCrossChainDirection(from), to) << from;
  for (int unit : {1, 4, 16, 64}) {
    EXPECT_EQ(AdvanceCrossChainDirection(unit), 2 * unit);
    EXPECT_EQ(AdvanceCrossChainDirection(2 * unit), 3 * unit);
    EXPECT_EQ(AdvanceCrossChainDirection(3 * unit), unit);
    EXPECT_EQ(CrossChainGroupMask(2 * unit), 3 * unit);
  }
}

TEST_F(EditState, CrossChainClickWritesTheTurnedDirectionEachTime) {
  Editor e({"###", "###"}, 15);
  EXPECT_EQ(e.ChainDirection, 1);  // a cross-chainword starts with side 0
  e.ChainDirection = 2;
  std::vector<int> directions;
  for (int i = 0; i < 2; ++i) {
    e.ApplyCellClick({1, 1}, 8);
    directions.push_back(e.ChainDirection);
  }
  EXPECT_EQ(directions, (std::vector<int>{64, 64}));
  EXPECT_EQ(e.Otkat.Count(), 2);  // whole-grid records for every kind but 0, 3 and 4
}

TEST_F(EditState, ScrollBarsFollowTheGridAgainstTheView) {
  TScrollState bar;
  bar.Position = 7;
  ApplyScrollRule(9, 10, bar);
  EXPECT_FALSE(bar.Enabled);
  EXPECT_EQ(bar.Position, 0);
  ApplyScrollRule(11, 10, bar);
  EXPECT_TRUE(bar.Enabled);
  EXPECT_EQ(bar.Maximum, 2);
  bar.Position = 9;
  ApplyScrollRule(11, 10, bar);
  EXPECT_EQ(bar.Position, 2);

  Editor e({std::string(11, '.'), "..........."});
  const int cell = FastCellSize(100);
  e.Refresh(10 * cell, 10 * cell);
  EXPECT_TRUE(e.Modified);
  EXPECT_TRUE(e.HorBar.Enabled);
  EXPECT_EQ(e.HorBar.Maximum, 2);
  EXPECT_FALSE(e.VerBar.Enabled);
}

TEST_F(EditState, ViewParametersFollowTheWindow) {
  Editor e({"....", "....", "...."}, 9);
  e.Scale = 90;
  e.ZoneSelected = true;
  e.ZoneStart = {3, 2};
  e.ZoneEnd = {1, 0};
  e.T().SymmetryX = {true, 1, true};
  e.HorBar.Position = 2;
  const TFastDrawParameters p = e.GetViewParameters();
  EXPECT_EQ(p.Zoom, 30);  // honeycombs and circles are drawn at a third
  EXPECT_EQ(std::tuple(p.SelLeft, p.SelTop, p.SelRight, p.SelBottom), std::tuple(1, 0, 3, 2));
  EXPECT_TRUE(p.ColMarker && p.ColMarkerAfter && !p.RowMarker);
  EXPECT_EQ(p.MarkerCol, 1);
  EXPECT_EQ(p.FirstCol, 2);
  EXPECT_TRUE(p.Detailed);
  EXPECT_FALSE(p.ShowMarks);
}

TEST_F(EditState, PlainClickRecordsOneCellOnClassicAndTheGridOnEstonian) {
  for (int kind : {0, 1}) {
    Editor e({"....", "...."}, kind);
    e.ApplyCellClick({2, 1}, 8);
    EXPECT_TRUE(e.T().IsLetterCell(2, 1));
    ASSERT_EQ(e.Otkat.Count(), 1);
    const std::string& rec = e.Otkat.Item(0);
    const std::string region = kind == 0 ? e.T().SerializeRegion(2, 1, 2, 1) : e.T().SerializeRegion(0, 0, 3, 1);
    EXPECT_EQ(rec.size(), 3 + region.size()) << kind;
    EXPECT_EQ(rec[1], kind == 0 ? 2 : 0);
    e.Undo();
    EXPECT_FALSE(e.T().IsLetterCell(2, 1));
  }
}

TEST_F(EditState, DragsEditEachCellEnteredOnce) {
  struct Case { uint8_t mods; const char* row; };
  const Case cases[] = {{0, "#.#."}, {kCtrlKey, "####"}, {kAltKey, "...."}};
  for (const Case& c : cases) {
    Editor e({".#.#"});
    const uint8_t shift = kLeftButton | c.mods;
    e.MouseDown({0, 0}, shift);
    // Moving inside a cell changes nothing; each new cell is edited once.
    for (int x : {0, 1, 1, 2, 3, 3}) e.MouseMove({x, 0}, shift);
    e.MouseUp(shift);
    EXPECT_EQ(Picture(e.T())[0], c.row) << int(c.mods);
    EXPECT_FALSE(e.MouseDrawing);
  }
}

TEST_F(EditState, ShiftClickSelectsAZoneAndReleaseRecordsIt) {
  Editor e({"....", "....", "...."});
  e.ZoneSelected = true;
  e.MouseDown({3, 2}, kLeftButton | kShiftKey);
  e.MouseMove({1, 0}, kLeftButton | kShiftKey);
  e.MouseUp(kLeftButton);
  TGridCell a, b;
  e.GetZoneRect(a, b);
  EXPECT_EQ(a, (TGridCell{1, 0}));
  EXPECT_EQ(b, (TGridCell{3, 2}));
  ASSERT_EQ(e.Otkat.Count(), 1);
  EXPECT_EQ(e.Otkat.Item(0), Bytes({2, 1, 0, 3, 2}));
  // A right click drops the zone; undo of the zone record brings it back with the current cell at its
  // bottom-right corner.
  e.MouseDown({0, 0}, kRightButton);
  EXPECT_FALSE(e.ZoneSelected);
  e.Undo();
  EXPECT_TRUE(e.ZoneSelected);
  EXPECT_EQ(e.CurrentCell, (TGridCell{3, 2}));
}

TEST_F(EditState, PastedZoneLandsAtTheCurrentCellAndUndoes) {
  Editor e({"##....", "#.....", "......", "......"});
  e.ZoneSelected = true;
  e.ZoneStart = {0, 0};
  e.ZoneEnd = {2, 1};  // 3 x 2
  const std::string block = e.CopyBlock();
  e.ZoneSelected = false;
  e.CurrentCell = {3, 2};
  const auto before = Picture(e.T());
  e.PasteBlock(block);
  EXPECT_EQ(Picture(e.T()), (std::vector<std::string>{"##....", "#.....", "...##.", "...#.."}));
  e.Undo();
  EXPECT_EQ(Picture(e.T()), before);
  EXPECT_TRUE(DefaultMessages()->Texts().empty());
}

TEST_F(EditState, DamagedOrForeignBlocksLeaveTheGrid) {
  Editor e({"#.", ".#"});
  const auto before = Picture(e.T());
  std::string good = EncodeShablonBlock(e.T().SerializeRegion(0, 0, 1, 1));
  std::string longer = PackInt32(1000) + good.substr(4);
  std::string negative = PackInt32(-1) + good.substr(4);
  std::string japanese = EncodeShablonBlock(MakeGrid({"#."}, 4)->SerializeRegion(0, 0, 1, 0));
  struct Case { std::string block; const char* message; };
  const Case cases[] = {{"", "Неверный формат шаблона!"}, {"\3\0\0", "Неверный формат шаблона!"},
                        {longer, "Неверный формат шаблона!"}, {negative, "Неверный формат шаблона!"},
                        {japanese, "Несовместимый тип шаблона!"}};
  for (const Case& c : cases) {
    DefaultMessages()->Clear();
    e.PasteBlock(c.block);
    EXPECT_EQ(Picture(e.T()), before);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
  }
  // A block may be longer than its string: the rest is ignored.
  std::string text;
  EXPECT_TRUE(DecodeShablonBlock(good + "junk", text));
  EXPECT_EQ(text, e.T().SerializeRegion(0, 0, 1, 1));
}

TEST_F(EditState, TheEleventhRecordDropsTheOldest) {
  Editor e({"............"});
  for (int x = 0; x < 11; ++x) e.ApplyCellClick({x, 0}, 8);
  EXPECT_EQ(e.Otkat.Count(), 10);
  while (e.Otkat.CanUndo()) e.Undo();
  EXPECT_EQ(Picture(e.T())[0], "#...........");  // the first click can no longer be undone
}

TEST_F(EditState, ZoneCommandsRecordTheZoneOrTheGrid) {
  Editor e({"#...", "....", "...."});
  e.Shift(1, 0);  // no zone: the whole grid moves
  EXPECT_EQ(Picture(e.T())[0], ".#..");
  e.ZoneSelected = true;
  e.ZoneStart = {0, 1};
  e.ZoneEnd = {1, 2};
  e.ClearZone(true);
  EXPECT_EQ(Picture(e.T()), (std::vector<std::string>{".#..", "##..", "##.."}));
  e.Undo();
  e.Undo();
  EXPECT_EQ(Picture(e.T()), (std::vector<std::string>{"#...", "....", "...."}));
  EXPECT_FALSE(e.ZoneSelected);
}

TEST_F(EditState, SymmetryUndoRestoresTheAxes) {
  Editor e({".....", "....."});
  e.SetSymmetry({true, 2, false}, {false, 0, false});
  EXPECT_EQ(e.Otkat.Item(0).substr(3), "000000");
  e.SetSymmetry({true, 1, true}, {true, 0, true});
  EXPECT_EQ(e.Otkat.Item(1).substr(3), std::string("1") + char(2) + "0000");
  e.Undo();
  EXPECT_TRUE(e.T().SymmetryX.Enabled);
  EXPECT_EQ(e.T().SymmetryX.Centre, 2);
  EXPECT_FALSE(e.T().SymmetryY.Enabled);
  e.Undo();  // "000000" switches both axes off
  EXPECT_FALSE(e.T().HasSymmetry());
}

TEST_F(EditState, ChainDirectionRecordsComeBack) {
  Editor e({"###"}, 3);
  EXPECT_EQ(e.ChainDirection, 4);
  e.Otkat.Push(kOtkatChainDirection, 0, 0, std::string(1, char(8)));
  e.Undo();
  EXPECT_EQ(e.ChainDirection, 8);
}

TEST_F(EditState, RightClicksByKindAndKeys) {
  struct Case { int kind; uint8_t shift; bool letter; bool arrow; RightClickAction a; };
  using A = RightClickAction;
  const Case cases[] = {
      {0, 16, true, false, A::None},         {1, 16, true, false, A::WallsDialog},
      {12, 16, false, false, A::None},       {2, 20, true, false, A::NextArrowV},
      {14, 18, true, false, A::NextArrowH},  {2, 16, true, false, A::None},
      {2, 16, true, true, A::ArrowDialog},   {3, 20, true, false, A::MarkOn},
      {3, 18, true, false, A::MarkOff},      {3, 21, true, false, A::Popup},
      {4, 16, false, false, A::Palette},     {9, 16, false, false, A::Popup},
      {17, 16, false, false, A::None},       {17, 16, true, false, A::Popup},
      {17, 22, true, false, A::NextArrowV},  {16, 16, true, false, A::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RightClickFor(c.kind, c.shift, c.letter, c.arrow), c.a) << c.kind << " " << int(c.shift);
}

TEST_F(EditState, DialogsAtThePointerKeepOnTheScreen) {
  EXPECT_EQ(PlaceAtPointer(100, 200, 1000), 125);
  EXPECT_EQ(PlaceAtPointer(800, 200, 1000), 825 - 225);
}

TEST_F(EditState, CellPopupsByKindAndKeys) {
  TPopupCellState plain, marked;
  marked.marked = true;
  EXPECT_EQ(BuildCellPopup(3, 16, plain).items, (std::vector<char>{'2', '1'}));
  EXPECT_EQ(BuildCellPopup(3, 21, plain).runCode, '1');
  EXPECT_EQ(BuildCellPopup(3, 17, plain).runCode, '2');
  EXPECT_EQ(BuildCellPopup(15, 16, plain).items, (std::vector<char>{'4', '5', '6', '-', '7', '3'}));
  EXPECT_EQ(BuildCellPopup(9, 16, marked).items, (std::vector<char>{'C', 'E', '-', 'F', 'G'}));
  EXPECT_EQ(BuildCellPopup(10, 16, plain).items[1], 'D');
  EXPECT_EQ(Cp1251ToUtf8(PopupCodeText('E')), "Удалить цифру");
  TPopupCellState line;
  line.lineCell = true;
  EXPECT_EQ(BuildCellPopup(13, 17, line).runCode, 'B');
  EXPECT_EQ(BuildCellPopup(13, 16, plain).items, (std::vector<char>{'8', '-', '9', 'A'}));
  EXPECT_EQ(BuildCellPopup(17, 16, plain).items, (std::vector<char>{'I'}));
  TPopupCellState arrow;
  arrow.arrowPossible = true;
  EXPECT_EQ(BuildCellPopup(17, 16, arrow).items, (std::vector<char>{'H', 'I'}));

  // Code "2" at (3, 4) with its dialog position: bytes that hold NUL, read back whole.
  const std::string data = PopupItemData('2', 3, 4, 300, 70000);
  EXPECT_EQ(data, std::string("234") + Bytes({44, 1, 0, 0, 0x70, 0x11, 1, 0}));
  char code = 0;
  int x = 0, y = 0, left = 0, top = 0;
  ASSERT_TRUE(ParsePopupItemData(data, code, x, y, left, top));
  EXPECT_EQ(std::tuple(code, x, y, left, top), std::tuple('2', 3, 4, 300, 70000));
  EXPECT_FALSE(ParsePopupItemData("234", code, x, y, left, top));
  EXPECT_EQ(PopupItemData('5', 3, 4, 1, 1), "534");
}

TEST_F(EditState, CounterClockwiseOnACrossChainCellStepsBack) {
  Editor e({"###"}, 15);
  ASSERT_EQ(e.ChainDirection, 1);
  EXPECT_TRUE(ExecuteCellPopupCode(e, '6', {1, 0}));
  EXPECT_EQ(e.ChainDirection, 3);
  EXPECT_EQ(e.Otkat.Count(), 2);
}

TEST_F(EditState, CheckParametersFromBoxesAndSettings) {
  EXPECT_EQ(CheckFlagsFromBoxes(0), 0xF600);
  EXPECT_EQ(CheckFlagsFromBoxes(0xFFFF), 0xFFFF);
  IniFile ini;
  WriteCheckParameters(ini, static_cast<uint16_t>(0xFFFF & ~0x8 & ~0x800), 4, 20);
  EXPECT_EQ(ini.ReadString("CHECK_PARAMETERS", "FEW_LINK", ""), "0");
  EXPECT_FALSE(ini.ValueExists("CHECK_PARAMETERS", "TWO_ARROWS"));
  auto t = MakeGrid({"#"});
  t->CheckMask = static_cast<int16_t>(0x0800);  // the unkeyed bits keep their value
  ReadCheckParameters(ini, *t);
  EXPECT_EQ(static_cast<uint16_t>(t->CheckMask), 0x0800 | (0x1FF & ~0x8));
  EXPECT_EQ(t->MinWordLength, 4);
  EXPECT_EQ(t->MaxWordLength, 20);
}

}  // namespace
