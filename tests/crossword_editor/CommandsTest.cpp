#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crossword_editor/CrosswordCommands.h"
#include "settings/RecentFiles.h"

namespace {

bool On(int cmd, const TCrosswordCommandContext& c) { return CrosswordCommandState(cmd, c).enabled; }

TCrosswordCommandContext OneWindow() {
  TCrosswordCommandContext c;
  c.editorCount = 1;
  return c;
}

TEST(CrosswordCommands, TableIsIndexedByCommandAndNamesAreUnique) {
  const auto& t = CrosswordCommandTable();
  ASSERT_EQ(t.size(), static_cast<size_t>(ccCrosswordCount));
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].id, static_cast<int>(i)) << t[i].name;
    for (size_t j = 0; j < i; ++j) EXPECT_STRNE(t[i].name, t[j].name);
  }
  EXPECT_EQ(CrosswordCommandMenu(ccExit), 0);
  EXPECT_EQ(CrosswordCommandMenu(ccNotFixedWordInZone), 1);
  EXPECT_EQ(CrosswordCommandMenu(ccFindWordInCrosswords), 2);
  EXPECT_EQ(CrosswordCommandMenu(ccScaleMinus), 3);
  EXPECT_EQ(CrosswordCommandMenu(ccSaveParameters), 4);
}

TEST(CrosswordCommands, WithNoWindowOnlyTheWorkAreaCommandsAreUsable) {
  const std::vector<int> usable = {ccNew, ccOpen, ccOpenLast, ccAutoCrossCreate, ccMultiExport, ccExit,
                                   ccStayOnTop, ccShowButtons, ccAutoSaveInterval, ccAutoSave1, ccAutoSave5,
                                   ccAutoSave10, ccAutoSave30, ccSaveParameters, ccCheckOnRepeats,
                                   ccFindWordInCrosswords, ccTimeNone, ccTime1, ccTime5, ccTime10, ccTime30};
  TCrosswordCommandContext c;
  // Window state left over from a closed window must not leak into the enabling.
  c.zoneSelected = c.modified = c.canUndo = c.hasOprCells = c.clipboardHasCrossword = true;
  c.knightTemplate = c.keyWordAllowed = true;
  c.dictionaryWordCount = 10;
  for (int cmd = 0; cmd < ccCrosswordCount; ++cmd) {
    const bool expected = std::find(usable.begin(), usable.end(), cmd) != usable.end();
    EXPECT_EQ(On(cmd, c), expected) << CrosswordCommandTable()[static_cast<size_t>(cmd)].name;
  }
  EXPECT_FALSE(CrosswordCommandState(ccFindWay, c).visible);
  EXPECT_FALSE(CrosswordCommandState(ccPaintWordSelect, c).checked);
}

TEST(CrosswordCommands, EnablingByWindowCount) {
  struct Case { int cmd; bool at0, at1, at5; };
  const Case cases[] = {
      {ccNew, true, true, false}, {ccOpen, true, true, false}, {ccOpenLast, true, true, false},
      {ccCloseCrossword, false, true, true}, {ccAutoFill, false, true, true}, {ccSaveAs, false, true, true},
      {cc100, false, true, true}, {ccExit, true, true, true}, {ccSave, false, false, false},
  };
  for (const Case& k : cases) {
    TCrosswordCommandContext c;
    const bool got[3] = {On(k.cmd, c), (c.editorCount = 1, On(k.cmd, c)), (c.editorCount = 5, On(k.cmd, c))};
    EXPECT_EQ(got[0], k.at0) << k.cmd;
    EXPECT_EQ(got[1], k.at1) << k.cmd;
    EXPECT_EQ(got[2], k.at5) << k.cmd;
  }
}

TEST(CrosswordCommands, RunningFillLeavesOnlyTheStopAndTheViewCommands) {
  TCrosswordCommandContext c = OneWindow();
  c.modified = c.zoneSelected = c.canUndo = c.clipboardHasCrossword = c.hasOprCells = true;
  c.autoFillRunning = true;
  for (int cmd : {ccAutoFill, ccRedraw, ccPaintWordSelect, ccFixedWord, ccShowAddishenElement, ccCheckSetWord,
                  cc100, ccScalePlus, ccScaleMinus, ccSkanParameters, ccVariantsCount})
    EXPECT_TRUE(On(cmd, c)) << cmd;
  for (int cmd : {ccNew, ccOpen, ccOpenLast, ccExit, ccCloseCrossword, ccSave, ccSaveAs, ccCopy, ccCut, ccPaste,
                  ccOtkat, ccClearZone, ccAutoCrossCreate, ccMultiExport, ccSaveShablon, ccAutoSave, ccFindWord})
    EXPECT_FALSE(On(cmd, c)) << cmd;
}

TEST(CrosswordCommands, WindowStateRules) {
  TCrosswordCommandContext c = OneWindow();
  EXPECT_FALSE(On(ccSave, c));
  c.modified = true;
  EXPECT_TRUE(On(ccSave, c));
  EXPECT_FALSE(On(ccCopy, c));
  c.zoneSelected = true;
  EXPECT_TRUE(On(ccCopy, c) && On(ccFixedWordInZone, c) && On(ccClearSelection, c));
  EXPECT_FALSE(On(ccPaste, c) || On(ccOtkat, c) || On(ccSkanParameters, c));
  c.clipboardHasCrossword = c.canUndo = c.hasOprCells = true;
  EXPECT_TRUE(On(ccPaste, c) && On(ccOtkat, c) && On(ccSkanParameters, c));
  c.scale = 400;
  EXPECT_FALSE(On(ccScalePlus, c));
  c.scale = 25;
  EXPECT_FALSE(On(ccScaleMinus, c));
  EXPECT_TRUE(On(ccScalePlus, c));
  EXPECT_TRUE(On(ccVariantsCount, c));
  c.freeForm = true;
  EXPECT_FALSE(On(ccVariantsCount, c));
  // Remove repeats and limit words need a word in the work dictionary, the other repeat items do not.
  EXPECT_FALSE(On(ccDeleteWordRepeats, c) || On(ccWordsRepeats1, c));
  EXPECT_TRUE(On(ccAddWordRepeats, c));
  c.dictionaryWordCount = 1;
  EXPECT_TRUE(On(ccDeleteWordRepeats, c) && On(ccWordsRepeats1, c));
  EXPECT_FALSE(CrosswordCommandState(ccFindWay, c).visible);
  c.knightTemplate = true;
  EXPECT_TRUE(CrosswordCommandState(ccFindWay, c).visible);
}

TEST(CrosswordCommands, KeyWordByDictionaryTypeAndCaptionByKind) {
  TCrosswordCommandContext c = OneWindow();
  c.keyWordAllowed = true;
  for (int type = 0; type < 6; ++type) {
    c.dictionaryType = type;
    EXPECT_EQ(On(ccKeyWordSet, c), type == 0 || type == 1 || type == 4) << type;
  }
  c.dictionaryType = 0;
  c.keyWordAllowed = false;
  EXPECT_FALSE(On(ccKeyWordSet, c));
  struct Case { int kind; bool proverb; const char* caption; };
  for (const Case& k : {Case{0, false, "Ключевое слово..."}, Case{12, false, "Пословица..."},
                        Case{15, true, "Пословица..."}, Case{15, false, "Ключевое слово..."}}) {
    c.kind = k.kind;
    c.proverbFormat = k.proverb;
    EXPECT_STREQ(CrosswordCommandState(ccKeyWordSet, c).caption, k.caption) << k.kind;
  }
}

TEST(CrosswordCommands, ChecksFollowTheWindowAndTheRadioItems) {
  TCrosswordCommandContext c = OneWindow();
  c.paintWord = false;
  c.counting = true;
  c.redrawSeconds = 10;
  c.autoSaveMinutes = 30;
  EXPECT_FALSE(CrosswordCommandState(ccPaintWordSelect, c).checked);
  EXPECT_TRUE(CrosswordCommandState(ccFixedWord, c).checked);
  EXPECT_TRUE(CrosswordCommandState(ccVariantsCount, c).checked);
  for (int cmd : {ccTimeNone, ccTime1, ccTime5, ccTime10, ccTime30})
    EXPECT_EQ(CrosswordCommandState(cmd, c).checked, cmd == ccTime10);
  for (int cmd : {ccAutoSave1, ccAutoSave5, ccAutoSave10, ccAutoSave30})
    EXPECT_EQ(CrosswordCommandState(cmd, c).checked, cmd == ccAutoSave30);
  c.buttonsShown = false;
  EXPECT_STREQ(CrosswordCommandState(ccShowButtons, c).caption, "П&оказать кнопки");
}

TEST(CrosswordCommands, RedrawAndAutoSaveBuckets) {
  const std::pair<int, int> redraw[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 1}, {4, 5}, {7, 5}, {8, 10}, {22, 10}, {23, 30}};
  for (auto [in, out] : redraw) EXPECT_EQ(RedrawSecondsBucket(in), out) << in;
  const std::pair<int, int> autosave[] = {{-5, 1}, {3, 1}, {4, 5}, {7, 5}, {8, 10}, {22, 10}, {23, 30}};
  for (auto [in, out] : autosave) EXPECT_EQ(AutoSaveMinutesBucket(in), out) << in;
}

TEST(CrosswordRecentFiles, SettingShowsTheLastFirstAndWritesBackTheSame) {
  TRecentFileList list;
  list.ReadRecentFiles("a|b|c|");
  EXPECT_EQ(list.RecentFiles, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(FormatRecentFiles(list.RecentFiles), "a|b|c|");
  list.AddRecentFile("B");  // names compare without case
  EXPECT_EQ(list.RecentFiles, (std::vector<std::string>{"B", "c", "a"}));
}

}  // namespace
