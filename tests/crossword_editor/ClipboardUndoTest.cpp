// The clipboard block of placed words and the undo history of a crossword editing window.
#include <gtest/gtest.h>

#include "crossword_editor/CrosswordClipboard.h"
#include "crossword_editor/CrosswordUndo.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "crosswords/CrosswordFixture.h"
#include "settings/TextUtils.h"
#include "templates/Shablon.h"

namespace {

const std::vector<std::string> kGrid = {".....", ".#.#.", ".....", ".#.#.", "....."};
const std::vector<std::string> kOpen = {".....", ".....", ".....", ".....", "....."};

std::vector<std::string> Words() {
  return {U("кобра"), U("катер"), U("астра"), U("барон"), U("океан"), U("радар"), U("минор"), U("рокот")};
}

// An editing state with a classic crossword of the grid; its words by placing.
struct Window {
  TCrosswordEditState e;
  explicit Window(const std::vector<std::string>& grid = kGrid) {
    e.Crossword = ClassicWithWords(grid, Words());
    e.Crossword->ShowMessages = true;
  }
  TCrossword& C() { return *e.Crossword; }
  int SlotAt(int x, int y, bool across) {
    // Steps "6" run right, "2" down.
    for (int i : C().SlotsAt(x, y))
      if ((C().Words.EntryStepsView(i)[0] == '6') == across) return i;
    return -1;
  }
  void Zone(int x1, int y1, int x2, int y2) {
    e.ZoneSelected = true;
    e.ZoneStart = {x2, y2};  // dragged from the bottom right: the corners are ordered
    e.ZoneEnd = {x1, y1};
  }
  std::vector<std::string> Records() {
    std::vector<std::string> r;
    for (int i = 0; i < C().Words.Count(); ++i) r.push_back(C().Words.Strings(i));
    return r;
  }
};

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

struct ClipboardUndo : ::testing::Test {
  ServicesGuard services;
  ClipboardUndo() { TakeMessages(); }
};

TEST(CrosswordBlock, DecodeChecksEveryCountAgainstTheBytesLeft) {
  struct Case { std::string block; bool ok; size_t items; };
  const std::string rec = PackInt32(3) + "abc";
  for (const Case& k : {Case{"", false, 0}, Case{Bytes({0, 0, 0}), false, 0}, Case{Bytes({0, 0, 0, 0}), true, 0},
                        Case{Bytes({0, 0, 0, 0, 9, 9}), true, 0},         // trailing bytes of a rounded block
                        Case{PackInt32(1) + rec, true, 1}, Case{PackInt32(2) + rec + rec + "xy", true, 2},
                        Case{PackInt32(2) + rec, false, 0},               // the second record is missing
                        Case{PackInt32(1) + PackInt32(4) + "abc", false, 0},  // L runs beyond the block
                        Case{PackInt32(1) + Bytes({0xFF, 0xFF, 0xFF, 0xFF}), false, 0},
                        Case{Bytes({0xFF, 0xFF, 0xFF, 0x7F}) + rec, false, 0},  // N far beyond the bytes
                        Case{PackInt32(-1), false, 0}}) {
    std::vector<std::string> items{"stale"};
    EXPECT_EQ(DecodeCrosswordBlock(k.block, items), k.ok) << k.block.size();
    EXPECT_EQ(items.size(), k.items);
  }
  std::vector<std::string> items;
  ASSERT_TRUE(DecodeCrosswordBlock(PackInt32(1) + rec, items));
  EXPECT_EQ(items[0], rec);  // each item keeps its length bytes
  EXPECT_EQ(EncodeCrosswordBlock({rec, rec}), PackInt32(2) + rec + rec);
}

TEST_F(ClipboardUndo, AnEmptyZoneCopiesToFourZeroBytesAndItsPasteStillAddsOneRecord) {
  Window w;
  w.C().SetWord(w.SlotAt(0, 0, true), U("кобра"), false, false, false);
  w.Zone(1, 1, 3, 3);
  const std::string block = CopyZoneBlock(w.e);
  EXPECT_EQ(block, Bytes({0, 0, 0, 0}));
  const auto before = w.Records();
  EXPECT_TRUE(PasteBlock(w.e, &block));
  EXPECT_EQ(w.e.Otkat.Count(), 1);
  EXPECT_EQ(w.Records(), before);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ClipboardUndo, AWordLeavingTheZoneIsCopiedWholeAndPastedAtTheSameOffsetInAnotherCrossword) {
  Window a;
  const int down2 = a.SlotAt(2, 1, false);
  a.C().SetWord(down2, U("барон"), false, false, false);
  a.C().Words.SetFixed(down2, true);
  a.Zone(1, 0, 3, 1);
  const std::string block = CopyZoneBlock(a.e);
  std::vector<std::string> items;
  ASSERT_TRUE(DecodeCrosswordBlock(block, items));
  ASSERT_EQ(items.size(), 1u);
  const std::string r = items[0].substr(4);
  EXPECT_EQ(r[1], static_cast<char>(48 + 1));  // column 2 of the zone starting at column 1
  EXPECT_EQ(r[2], static_cast<char>(48 + 0));
  EXPECT_NE(r.find(U("барон")), std::string::npos);

  Window b(kOpen);
  b.Zone(2, 0, 4, 2);
  ASSERT_TRUE(PasteBlock(b.e, &block));
  const int down3 = b.SlotAt(3, 1, false);
  EXPECT_EQ(b.C().Words.GetWord(down3), U("барон"));
  EXPECT_TRUE(b.C().Words.IsFixed(down3));
  // Without a zone: the same offset from the grid's corner.
  Window c(kOpen);
  ASSERT_TRUE(PasteBlock(c.e, &block));
  EXPECT_EQ(c.C().Words.GetWord(c.SlotAt(1, 1, false)), U("барон"));
}

TEST_F(ClipboardUndo, CutAndUndoRestoreWordsFixedFlagsAndDefinitionsExactly) {
  Window w;
  const int row0 = w.SlotAt(1, 0, true), col0 = w.SlotAt(0, 1, false);
  w.C().SetWord(row0, U("кобра"), false, false, false);
  w.C().SetWord(col0, U("катер"), false, false, false);
  w.C().Words.SetFixed(col0, true);
  w.C().Words.SetOpr(col0, U("судно"));
  w.C().Words.SetHasOpr(col0, true);
  const auto before = w.Records();
  w.Zone(0, 0, 1, 1);
  const std::string block = CutZone(w.e);
  std::vector<std::string> items;
  ASSERT_TRUE(DecodeCrosswordBlock(block, items));
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(w.C().GetFilledCount(), 0);  // the fixed word went too
  ASSERT_TRUE(ApplyUndo(w.e));
  EXPECT_EQ(w.Records(), before);
  EXPECT_FALSE(w.e.Otkat.CanUndo());
}

TEST_F(ClipboardUndo, PasteAndUndoGiveBackEveryRecordAlsoOfSlotsWithoutAWord) {
  // The block's first word has letters outside the alphabet: it fails and leaves its slot empty. The
  // second goes into the crossing slot, which held a definition without a word.
  Window w;
  const int row0 = w.SlotAt(1, 0, true), col0 = w.SlotAt(0, 1, false);
  w.C().SetWord(row0, U("кобра"), false, false, false);
  w.C().Words.SetOpr(col0, U("судно"));
  const auto before = w.Records();
  Window a, b;
  a.C().SetWord(a.SlotAt(1, 0, true), "abcde", false, false, false);
  b.C().SetWord(b.SlotAt(0, 1, false), U("катер"), false, false, false);
  a.Zone(0, 0, 0, 0);
  b.Zone(0, 0, 0, 0);
  std::vector<std::string> items, more;
  ASSERT_TRUE(DecodeCrosswordBlock(CopyZoneBlock(a.e), items));
  ASSERT_TRUE(DecodeCrosswordBlock(CopyZoneBlock(b.e), more));
  items.insert(items.end(), more.begin(), more.end());
  ASSERT_EQ(items.size(), 2u);
  const std::string block = EncodeCrosswordBlock(items);
  DefaultMessages()->Script(MsgAnswer::Ok);
  ASSERT_TRUE(PasteBlock(w.e, &block));
  EXPECT_EQ(TakeMessages().size(), 1u);  // the question about the word that does not fit
  ASSERT_FALSE(w.C().Words.HasWord(row0));
  ASSERT_EQ(w.C().Words.GetWord(col0), U("катер"));
  ASSERT_TRUE(ApplyUndo(w.e));
  EXPECT_EQ(w.Records(), before);
  EXPECT_TRUE(w.C().Words.HasOpr(col0));
  EXPECT_EQ(w.C().Words.GetOpr(col0), U("судно"));
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ClipboardUndo, AMalformedBlockChangesNothingAndAStartOutsideTheGridIsRefused) {
  Window w;
  const std::string bad = PackInt32(5) + PackInt32(1) + "x";
  EXPECT_FALSE(PasteBlock(w.e, &bad));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка вставки слов!")});
  EXPECT_EQ(w.e.Otkat.Count(), 0);

  // A record of the grid's corner pasted at the bottom-right cell starts outside the grid.
  Window a;
  a.C().SetWord(a.SlotAt(1, 2, true), U("астра"), false, false, false);
  a.Zone(0, 2, 4, 2);
  const std::string block = CopyZoneBlock(a.e);
  Window b;
  b.Zone(4, 4, 4, 4);
  DefaultMessages()->Script(MsgAnswer::Ok);
  ASSERT_TRUE(PasteBlock(b.e, &block));
  const auto asked = TakeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find(U("астра")), std::string::npos);
  EXPECT_EQ(b.C().GetFilledCount(), 0);
}

TEST_F(ClipboardUndo, TheTwentyFirstRecordDropsTheFirst) {
  Window w(kOpen);
  const int row0 = w.SlotAt(1, 0, true);
  std::vector<std::vector<std::string>> states;
  const std::vector<std::string> words = Words();
  for (int k = 0; k < 21; ++k) {
    states.push_back(w.Records());
    PushGridUndo(w.e);
    w.C().SetWord(row0, words[static_cast<size_t>(k) % words.size()], false, false, false);
  }
  EXPECT_EQ(w.e.Otkat.Count(), 20);
  int undone = 0;
  while (w.e.Otkat.CanUndo()) undone += ApplyUndo(w.e) ? 1 : 0;
  EXPECT_EQ(undone, 20);
  EXPECT_EQ(w.Records(), states[1]);  // the state before the first change is gone
  EXPECT_NE(w.Records(), states[0]);
}

TEST_F(ClipboardUndo, EachKindUndoesItsChangeAndABadRecordReportsAnError) {
  Window w;
  TCrossword& c = w.C();
  const int row0 = w.SlotAt(1, 0, true);
  // Kind 2: the slot was empty.
  PushSlotUndo(w.e, row0);
  c.SetWord(row0, U("кобра"), false, false, false);
  // Kind 1: another word replaces it.
  PushSlotUndo(w.e, row0);
  c.SetWord(row0, U("катер"), false, false, false);
  // Kind 5: a cell's letter.
  PushLetterUndo(w.e, 0, 2);
  c.SetLetter(0, 2, U("ж"));
  ASSERT_TRUE(ApplyUndo(w.e));
  EXPECT_TRUE(c.IsEmptyCell(0, 2));
  EXPECT_LT(c.HandLetters.IndexOfCell(0, 2), 0) << "no blank hand letter is left behind";
  ASSERT_TRUE(ApplyUndo(w.e));
  EXPECT_EQ(c.Words.GetWord(row0), U("кобра"));
  ASSERT_TRUE(ApplyUndo(w.e));
  EXPECT_FALSE(c.Words.HasWord(row0));
  EXPECT_TRUE(TakeMessages().empty());
  for (auto [kind, data] : {std::pair<uint8_t, std::string>{kUndoEmptySlot, "x1"}, {kUndoEmptySlot, "999"},
                            {kUndoWordRecord, "?"}, {kUndoGrid, PackInt32(90)}, {kUndoTemplate, "junk"}, {9, ""}}) {
    w.e.Otkat.Push(kind, 0, 0, data);
    EXPECT_FALSE(ApplyUndo(w.e)) << int(kind);
    const auto shown = TakeMessages();  // the template's reader may report first
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), U("Ошибка отката!")) << int(kind);
    EXPECT_FALSE(w.e.Otkat.CanUndo());  // consumed all the same
  }
}

TEST_F(ClipboardUndo, UndoOfATemplateChangeAlsoUndoesTheWordBelowItWithCountingOffAround) {
  Window w;
  TCrossword& c = w.C();
  const int row0 = w.SlotAt(1, 0, true);
  c.SetWord(row0, U("кобра"), false, false, false);
  w.e.SetVariantsCounting(true);
  ASSERT_TRUE(w.e.Counting);
  const auto records = w.Records();
  const int slotCount = c.Words.Count();
  // A change of the template's cells recorded as the honeycomb turn records it: word, then cells.
  PushSlotUndo(w.e, row0);
  PushTemplateUndo(w.e);
  {
    // The words are taken off the grid and put back on the new slots, then the turned word placed.
    TCountingPause pause(w.e.Counter);
    const std::string words = c.GetZoneText(0, 0, 4, 4);
    c.ClearZone(0, 0, 4, 4, true);
    c.Shablon->SetLetterCell(1, 1, true);
    c.Shablon->Renumber();
    c.RebuildWords();
    ASSERT_TRUE(c.PutZoneText(0, 0, words));
    ASSERT_EQ(c.SetWord(w.SlotAt(1, 0, true), U("катер"), false, false, false), kPlaceOk);
  }
  ASSERT_NE(c.Words.Count(), slotCount);
  ASSERT_TRUE(ApplyUndo(w.e));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_FALSE(w.e.Otkat.CanUndo());  // both records in one step
  EXPECT_FALSE(c.Shablon->IsLetterCell(1, 1));
  EXPECT_EQ(w.Records(), records);
  EXPECT_TRUE(w.e.Counter.CountThread);
  EXPECT_EQ(w.e.Counter.Variants->ItemCount(), c.Words.Count());
}

}  // namespace
