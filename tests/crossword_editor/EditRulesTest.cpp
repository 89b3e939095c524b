#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <unistd.h>

#include "crossword_editor/CrosswordEditRules.h"
#include "platform/Codepage.h"

namespace fs = std::filesystem;

namespace {

using A = TGridAction;
constexpr auto L = TMouseButton::Left;
constexpr auto R = TMouseButton::Right;
constexpr auto M = TMouseButton::Middle;
const TModifiers kNone{}, kShift{true, false, false}, kCtrl{false, true, false}, kAlt{false, false, true},
    kShiftCtrl{true, true, false};

// One row of the dispatch: the click, the cell facts, and what the window must do.
struct Row {
  const char* what;
  int handMode;
  TModifiers mods;
  TMouseButton button;
  bool freeForm;
  int kind;
  bool inNext, keyWord, keyCell, letter, letterCell, mayStart;
  A action;
  bool refresh;
};

TEST(GridClick, DispatchTable) {
  const Row rows[] = {
      {"hand word goes on in a next cell", 1, kNone, L, false, 0, true, 0, 0, 0, 1, 0, A::ContinueHandWord, false},
      {"hand word ignores other cells", 1, kNone, L, false, 0, false, 0, 0, 0, 1, 0, A::None, false},
      {"hand mode wins over Shift", 1, kShift, R, false, 0, true, 1, 0, 1, 1, 0, A::ContinueHandWord, false},
      {"second click on a next cell inserts", 2, kNone, R, true, 6, true, 0, 0, 0, 1, 0, A::InsertWordAtCell, true},
      {"second click elsewhere abandons", 2, kNone, L, false, 0, false, 0, 0, 0, 1, 0, A::EndHandMode, true},
      {"Shift+right on a letter adds a key cell", 0, kShift, R, false, 0, 0, 1, 0, 1, 1, 0, A::AddKeyCell, true},
      {"Shift+right on a key cell cuts the key word", 0, kShift, R, false, 0, 0, 1, 1, 1, 1, 0, A::CutKeyWord, true},
      {"Shift+right on an empty cell does nothing", 0, kShift, R, false, 0, 0, 1, 0, 0, 1, 0, A::None, false},
      {"Shift+right on kind 12 is a right click", 0, kShift, R, false, 12, 0, 1, 0, 1, 1, 0, A::CellPopup, false},
      {"Shift+right without a key word is a right click", 0, kShift, R, false, 0, 0, 0, 0, 1, 1, 0, A::CellPopup, false},
      {"Shift+Ctrl+right is a right click", 0, kShiftCtrl, R, false, 0, 0, 1, 0, 1, 1, 0, A::CellPopup, false},
      {"Shift+left starts a zone", 0, kShift, L, true, 6, 0, 0, 0, 0, 0, 0, A::StartZone, false},
      {"Shift+Ctrl+left is a left click", 0, kShiftCtrl, L, false, 0, 0, 0, 0, 0, 1, 0, A::WordChoicePopup, false},
      {"left on a fixed grid chooses a word", 0, kNone, L, false, 0, 0, 0, 0, 0, 0, 0, A::WordChoicePopup, false},
      {"right on a fixed grid opens the cell popup", 0, kNone, R, false, 0, 0, 0, 0, 0, 0, 0, A::CellPopup, false},
      {"Ctrl+right goes to the cell popup", 0, kCtrl, R, false, 0, 0, 0, 0, 1, 1, 0, A::CellPopup, false},
      {"middle button does nothing", 0, kNone, M, false, 0, 0, 0, 0, 1, 1, 0, A::None, false},
      {"free form right on a letter cell", 0, kNone, R, true, 3, 0, 0, 0, 0, 1, 0, A::CellPopup, false},
      {"free form right elsewhere", 0, kNone, R, true, 3, 0, 0, 0, 0, 0, 0, A::None, false},
      {"free form kind 6 left adds", 0, kNone, L, true, 6, 0, 0, 0, 0, 1, 0, A::WordChoicePopupWithAdd, false},
      {"free form kind 7 left adds", 0, kNone, L, true, 7, 0, 0, 0, 0, 1, 0, A::WordChoicePopupWithAdd, false},
      {"free form kind 14 left adds", 0, kNone, L, true, 14, 0, 0, 0, 0, 1, 0, A::WordChoicePopupWithAdd, false},
      {"free form kind 6 off a letter cell", 0, kNone, L, true, 6, 0, 0, 0, 0, 0, 0, A::None, false},
      {"free form other kind where a word may start", 0, kNone, L, true, 3, 0, 0, 0, 0, 1, 1, A::WordChoicePopupWithAdd, false},
      {"free form other kind where none may start", 0, kNone, L, true, 3, 0, 0, 0, 0, 1, 0, A::None, false},
  };
  for (const Row& w : rows) {
    TGridClick c;
    c.handMode = w.handMode;
    c.mods = w.mods;
    c.button = w.button;
    c.freeForm = w.freeForm;
    c.kind = w.kind;
    c.insideGrid = true;
    c.inNextCells = w.inNext;
    c.keyWordAllowed = w.keyWord;
    c.isKeyCell = w.keyCell;
    c.hasLetter = w.letter;
    c.isLetterCell = w.letterCell;
    c.wordMayStart = w.mayStart;
    const TGridClickResult r = DispatchGridClick(c);
    EXPECT_TRUE(r.dropZone) << w.what;  // every click drops the zone first
    EXPECT_EQ(r.action, w.action) << w.what;
    EXPECT_EQ(r.refresh, w.refresh) << w.what;
  }
}

TEST(GridClick, OutsideTheGridOnlyDropsTheZoneAndAFillIgnoresEverything) {
  TGridClick c;
  c.mods = kShift;
  c.handMode = 2;
  TGridClickResult r = DispatchGridClick(c);
  EXPECT_TRUE(r.dropZone);
  EXPECT_EQ(r.action, A::None);  // hand mode stays: the second click has not landed
  c.insideGrid = true;
  c.autoFillRunning = true;
  r = DispatchGridClick(c);
  EXPECT_FALSE(r.dropZone);
  EXPECT_EQ(r.action, A::None);
}

TEST(WordList, RightClickAndWhenClicksCount) {
  using LA = TListRightAction;
  EXPECT_EQ(ListRightClickAction(kCtrl, true), LA::FixWord);
  EXPECT_EQ(ListRightClickAction(kAlt, true), LA::UnfixWord);
  EXPECT_EQ(ListRightClickAction(kNone, true), LA::OpenDefinitions);
  EXPECT_EQ(ListRightClickAction(kShiftCtrl, true), LA::None);
  EXPECT_EQ(ListRightClickAction(kNone, false), LA::None);
  EXPECT_TRUE(WordListAcceptsClicks(false, 0));
  EXPECT_FALSE(WordListAcceptsClicks(true, 0));
  EXPECT_FALSE(WordListAcceptsClicks(false, 2));

  // Counting marks: not counted yet, none, few, many.
  const std::tuple<int, int, const char*, TMarkColor> marks[] = {
      {1, 40, "*", TMarkColor::Navy}, {3, 0, "0", TMarkColor::Red}, {3, 1, "1", TMarkColor::Fuchsia},
      {3, 5, "5", TMarkColor::Fuchsia}, {3, 6, "6", TMarkColor::Black}};
  for (auto [state, count, text, color] : marks) {
    const TVariantMark m = VariantMark(state, count);
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.color, color) << text;
  }
  EXPECT_EQ(KeptSelection(4, 5), 4);
  EXPECT_EQ(KeptSelection(5, 5), -1);
  EXPECT_EQ(KeptSelection(-1, 5), -1);
}

TEST(Zoom, ScaleIsClampedAndStepsStayInside) {
  const std::pair<int, int> clamp[] = {{-5, 25}, {0, 25}, {24, 25}, {25, 25}, {100, 100}, {400, 400}, {401, 400}, {100000, 400}};
  for (auto [in, out] : clamp) EXPECT_EQ(ClampCrosswordScale(in), out) << in;
  EXPECT_EQ(StepCrosswordScale(100, +1), 110);
  EXPECT_EQ(StepCrosswordScale(30, -1), 25);
  EXPECT_EQ(StepCrosswordScale(395, +1), 400);
  EXPECT_EQ(StepCrosswordScale(1000, -1), 390);
  EXPECT_EQ(ViewZoom(8, 100), 33);
  EXPECT_EQ(ViewZoom(10, 200), 66);
  EXPECT_EQ(ViewZoom(9, 100), 100);
  EXPECT_EQ(ViewZoom(0, 120), 120);
}

TEST(View, ZoneScrollBarsAndStatusTexts) {
  TCellPair tl, br;
  OrderZone({5, 1}, {2, 7}, tl, br);
  EXPECT_EQ(std::make_pair(tl.x, tl.y), std::make_pair(2, 1));
  EXPECT_EQ(std::make_pair(br.x, br.y), std::make_pair(5, 7));

  struct Bar { int size, visible, pos; bool enabled; int max, position; };
  for (const Bar& b : {Bar{5, 8, 3, false, 0, 0}, Bar{8, 8, 0, true, 1, 0}, Bar{20, 8, 30, true, 13, 13},
                       Bar{20, 8, 4, true, 13, 4}}) {
    const TScrollBarState s = ScrollBarFor(b.size, b.visible, b.pos);
    EXPECT_EQ(s.enabled, b.enabled) << b.size;
    EXPECT_EQ(s.max, b.max) << b.size;
    EXPECT_EQ(s.position, b.position) << b.size;
  }

  EXPECT_EQ(ScaleStatusText(150), "150%");
  EXPECT_EQ(CellStatusText(3, -1), "X=3, Y=-1");
  const std::string full = Utf8ToCp1251(". Кроссворд заполнен!");
  EXPECT_EQ(FillStatusText(false, 3, 10, false), "3/10");
  EXPECT_EQ(FillStatusText(false, 10, 10, false), "10/10" + full);
  EXPECT_EQ(FillStatusText(true, 4, 9, false), "4/...");
  EXPECT_EQ(FillStatusText(true, 4, 9, true), "4/4" + full);
}

TEST(Settings, FillMethodAndSoundFiles) {
  const std::pair<int, int> methods[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {0, 2}, {7, 2}};
  for (auto [in, out] : methods) EXPECT_EQ(FillMethodFromSetting(in), out) << in;

  const fs::path dir = fs::path(testing::TempDir()) / ("cw_sounds_" + std::to_string(::getpid()));
  fs::create_directories(dir / "exe");
  std::ofstream(dir / "here.wav") << "x";
  std::ofstream(dir / "exe" / "luck.wav") << "x";
  const std::string exe = (dir / "exe").string();
  EXPECT_EQ(ResolveSoundFile((dir / "here.wav").string(), exe), (dir / "here.wav").string());
  EXPECT_EQ(ResolveSoundFile("luck.wav", exe), (dir / "exe" / "luck.wav").string());
  EXPECT_EQ(ResolveSoundFile("missing.wav", exe), "");
  EXPECT_EQ(ResolveSoundFile("", exe), "");
  fs::remove_all(dir);
}

}  // namespace
