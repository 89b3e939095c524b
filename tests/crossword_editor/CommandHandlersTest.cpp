// The work area's crossword commands on an editing state: zones, numbering, definitions, the
// information lines, analog words, template parameters and the knight's path.
#include <gtest/gtest.h>

#include <fstream>

#include "crossword_editor/CrosswordCommandHandlers.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "crosswords/CrosswordFixture.h"
#include "crosswords/CrosswordKinds.h"
#include "templates/GraphCollection.h"
#include "templates/ChainwordShablon.h"
#include "templates/KnightShablon.h"

namespace {

// A 3 x 3 classic with every word placed and defined; counting on when asked.
struct Editing {
  TCrosswordEditState s;
  explicit Editing(bool counting = false) {
    s.Crossword = MakeClassic({"...", "...", "..."});
    TCrossword& c = *s.Crossword;
    // The words are the three rows and the three columns of the letters set below, so every slot
    // holds a dictionary word.
    AddWords(*c.Dictionary, {"abc", "def", "ghi", "adg", "beh", "cfi"});
    WordsFromCells(c);
    const char* rows[] = {"abc", "def", "ghi"};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) c.SetCellText(x, y, std::string(1, rows[y][x]));
    WordsFromCells(c);
    // Each slot gets its own definition, d0 to d5, none of which starts with a number.
    for (int i = 0; i < c.Words.Count(); ++i) c.Words.SetOpr(i, "d" + std::to_string(i));
    // Counting starts last, when the words and definitions are already in place.
    if (counting) s.SetVariantsCounting(true);
  }
  TCrossword& C() { return *s.Crossword; }
  void Zone(int x1, int y1, int x2, int y2) {
    s.ZoneSelected = true;
    s.ZoneStart = {x1, y1};
    s.ZoneEnd = {x2, y2};
  }
};

TEST(CommandHandlers, ZoneCommandsTouchOnlyTheZone) {
  // Each command must give the same result with the variants counter on and off, as it changes
  // words the counter works on.
  for (bool counting : {false, true}) {
    SCOPED_TRACE(counting);
    // Definitions: only the words starting in the zone (row 0 here: the across word and three downs).
    Editing a(counting);
    a.Zone(0, 0, 2, 0);
    ClearOprs(a.s);
    int cleared = 0;
    for (int i = 0; i < a.C().Words.Count(); ++i) {
      const bool inZone = a.C().Words.EntryY(i) == 0;
      EXPECT_EQ(a.C().Words.HasOpr(i), !inZone) << i;
      cleared += inZone;
    }
    EXPECT_EQ(cleared, 4);
    // Four definitions cleared by one command make one undo record.
    EXPECT_EQ(a.s.Otkat.Count(), 1);
    // Without a zone every definition goes.
    a.s.ZoneSelected = false;
    ClearOprs(a.s);
    for (int i = 0; i < a.C().Words.Count(); ++i) EXPECT_FALSE(a.C().Words.HasOpr(i));

    // Fixed words survive "clear unfixed", not "clear zone".
    Editing b(counting);
    // Rows 1 and 2 at full width; the down words start in row 0, above the zone.
    b.Zone(0, 1, 2, 2);
    SetZoneWordsFixed(b.s, true);
    // An entry is found by its first cell and its steps: "66" is two steps to the right, so a
    // three-letter across word.
    const int across1 = b.C().Words.FindEntry(0, 1, "66");
    ASSERT_GE(across1, 0);
    EXPECT_TRUE(b.C().Words.IsFixed(across1));
    // Row 2 is unfixed by hand, leaving one fixed and one unfixed word in the zone for the next
    // call to tell apart.
    b.C().Words.SetFixed(b.C().Words.FindEntry(0, 2, "66"), false);
    ClearZoneWords(b.s, false);
    EXPECT_TRUE(b.C().Words.HasWord(across1));
    EXPECT_FALSE(b.C().Words.HasWord(b.C().Words.FindEntry(0, 2, "66")));
    // With true the fixed words go as well, so row 1, spared by the call before, is now emptied.
    ClearZoneWords(b.s, true);
    EXPECT_FALSE(b.C().Words.HasWord(across1));
    SetZoneWordsFixed(b.s, false);
    EXPECT_FALSE(b.C().Words.IsFixed(across1));
    // The zone is still selected, yet this command must empty every slot, also those starting
    // outside it.
    ClearCrosswordWords(b.s);
    for (int i = 0; i < b.C().Words.Count(); ++i) EXPECT_FALSE(b.C().Words.HasWord(i));
  }
}

TEST(CommandHandlers, NumberingKeepsNumbersItFinds) {
  Editing a;
  TCrossword& c = a.C();
  c.Shablon->ShowsNumbers = false;
  const int first = c.Words.FindEntry(0, 0, "66");
  // This number differs from what plain counting would give the first of six words, so finding it
  // unchanged shows that it was kept and not written again.
  c.Words.SetOpr(first, "12. x");
  // An empty definition must receive a number too.
  c.Words.SetOpr(c.Words.FindEntry(0, 1, "66"), "");
  NumberWords(a.s);
  std::vector<std::string> once;
  for (int i = 0; i < c.Words.Count(); ++i) once.push_back(c.Words.GetOpr(i));
  EXPECT_EQ(c.Words.GetOpr(first), "12. x");
  int numbered = 0;
  for (const std::string& d : once) numbered += HasNumberPrefix(d);
  EXPECT_EQ(numbered, c.Words.Count());
  EXPECT_TRUE(HasNumberPrefix(c.Words.GetOpr(c.Words.FindEntry(0, 1, "66"))));
  // A second run must change nothing, or numbers would pile up in front of the definitions with
  // each use of the command.
  NumberWords(a.s);
  for (int i = 0; i < c.Words.Count(); ++i) EXPECT_EQ(c.Words.GetOpr(i), once[static_cast<size_t>(i)]);
  // A number prefix is digits, a point and a blank at the very start: "1.x" lacks the blank, ". x"
  // the digits, and "x 1. y" has them too late. "3. " counts although no text follows.
  struct Case {
    const char* d;
    bool numbered;
  } cases[] = {{"12. x", true}, {"1.x", false}, {". x", false}, {"3. ", true}, {"x 1. y", false}};
  for (const Case& k : cases) EXPECT_EQ(HasNumberPrefix(k.d), k.numbered) << k.d;
}

TEST(CommandHandlers, InformationLinesNameEveryPictureFile) {
  TestFolder dir;
  Editing a;
  TCrossword& c = a.C();
  // No lines at all, not even the heading, while the crossword has no definition cells.
  EXPECT_TRUE(PictureInfoLines(c).empty());
  c.HasOprCells = true;
  const std::string onDisk = dir.File("disk.wmf");
  // The temporary stream closes at the end of the statement, so all five bytes are on disk before
  // the size is read.
  std::ofstream(onDisk, std::ios::binary) << "12345";
  // A definition starting with "&I" names a picture file; the rest is the name, here with its full
  // path.
  c.Words.SetOpr(0, "&I" + onDisk);
  c.Words.SetOpr(1, "&Imissing.wmf");
  // One kept in the template's collection: its data size, the file does not matter.
  ASSERT_TRUE(c.Shablon->Pictures->AddBlank("kept.bmp", 1, 4, 4));
  c.Words.SetOpr(2, "&Ikept.bmp");
  const auto lines = PictureInfoLines(c);
  // The heading and one line for each of the three pictures; the plain definitions of the other
  // slots add none.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], U("Необходимые графические файлы:"));
  EXPECT_EQ(lines[1], onDisk + U(", 5 байт(а)"));
  // The mark in front tells where a picture was found: "?" for nowhere, ">" for the template's
  // collection, none for a file on disk.
  EXPECT_EQ(lines[2], "? missing.wmf");
  const int k = c.Shablon->Pictures->IndexOfName("kept.bmp");
  EXPECT_EQ(lines[3], "> kept.bmp, " + std::to_string(c.Shablon->Pictures->GetDataSize(k)) + U(" байт(а)"));
  // Keeps the comparison above from passing with an empty picture, whose size would be 0 on both
  // sides.
  EXPECT_GT(c.Shablon->Pictures->GetDataSize(k), 0);
}

TEST(CommandHandlers, AnalogWordsLoadAndUnload) {
  DefaultMessages()->Clear();
  Editing a;
  TCrossword& c = a.C();
  // Unloading switches the check off even when nothing was loaded.
  c.UseAnalogs = true;
  // UseAnalogs goes off here while CheckAnalogs ends up on; the two flags are separate.
  UnloadAnalogDictionary(a.s, true);
  EXPECT_FALSE(c.UseAnalogs);
  EXPECT_TRUE(c.CheckAnalogs);
  // A file that does not load: the message and the switch-off.
  c.UseAnalogs = true;
  EXPECT_FALSE(LoadAnalogDictionary(a.s, "no-such.wdi", false));
  EXPECT_FALSE(c.UseAnalogs);
  EXPECT_EQ(DefaultMessages()->Texts().back(),
            U("Ошибка загрузки словаря исключения слов-аналогов. Данная функция работь не будет."));
  // The count: each analog of a placed word once per word that names it.
  c.AnalogDictionary = std::make_unique<TWorkDictionary>();
  TWorkDictionary& d = *c.AnalogDictionary;
  d.SetOprsInMemory(true);
  // Both entries share this text by offset and length: "abc" takes all 8 characters and so names
  // xyz and qqq, "def" takes 3 from offset 5 and names qqq alone. That gives qqq a count of 2 and
  // xyz a count of 1.
  d.OprText = "xyz; qqq";
  d.InsertEntry("abc", 0, 0, 8);
  d.InsertEntry("def", 0, 5, 3);
  // The index is built after the last insertion and before the count looks the placed words up.
  d.BuildLengthIndex();
  CountAnalogWords(c);
  int i;
  ASSERT_TRUE(c.AnalogWords.FindWord("qqq", i));
  EXPECT_EQ(c.AnalogWords.GetUseCount(i), 2);
  ASSERT_TRUE(c.AnalogWords.FindWord("xyz", i));
  EXPECT_EQ(c.AnalogWords.GetUseCount(i), 1);
}

TEST(CommandHandlers, TemplateParametersRebuildOnlyKindsWithTheirOwnValue) {
  // A kind without its own control keeps its words.
  Editing a(true);
  ApplyTemplateParameters(a.s, TShablonKindParams{});
  for (int i = 0; i < a.C().Words.Count(); ++i) EXPECT_TRUE(a.C().Words.HasWord(i));
  // Applying the parameters marks the crossword as changed even when its words stay.
  EXPECT_TRUE(a.s.Modified);
  // A chainword loses every word, with counting on: a snake through 4 x 2 cut at (3, 0).
  TCrosswordEditState s;
  std::unique_ptr<TCrossword> chain;
  ASSERT_TRUE(CreateCrossword(3, false, chain));
  chain->SetWidth(4);
  chain->SetHeight(2);
  auto& t = static_cast<TChainwordShablon&>(*chain->Shablon);
  // The chain runs right along row 0, turns down at (3, 0) and comes back left along row 1,
  // passing all eight cells. The last step, at (0, 1), leads out of the grid and ends it.
  for (int x = 0; x < 3; ++x) t.SetChainStepRaw(x, 0, kChainRight);
  t.SetChainStepRaw(3, 0, kChainDown);
  for (int x = 0; x < 4; ++x) t.SetChainStepRaw(x, 1, kChainLeft);
  t.StartX = t.StartY = 0;
  t.Overlap = 1;
  t.SetMarkedCell(3, 0, true);
  // The template is renumbered first, because the word slots are rebuilt from it.
  t.Renumber();
  chain->RebuildWords();
  s.Crossword = std::move(chain);
  TCrossword& c = *s.Crossword;
  ASSERT_EQ(c.Words.Count(), 2);
  // The word is written straight into the list, so the flag that the slot holds a word has to be
  // set separately.
  c.Words.SetWord(0, "abcd");
  c.Words.SetHasWord(0, true);
  s.SetVariantsCounting(true);
  TShablonKindParams p;
  // The depth differs from the overlap of 1 set above, so the slots have to be cut anew and the
  // old word cannot stay.
  p.chainDepth = 2;
  ApplyTemplateParameters(s, p);
  for (int i = 0; i < c.Words.Count(); ++i) EXPECT_FALSE(c.Words.HasWord(i));
  EXPECT_TRUE(KindHasOwnParameter(3));
  EXPECT_FALSE(KindHasOwnParameter(0));
  s.SetVariantsCounting(false);
}

TEST(CommandHandlers, KnightPathAsksBeforeTheWordsGo) {
  // The checks inside return from this lambda only, so a failed setup does not stop the test
  // itself.
  auto make = [](TCrosswordEditState& s) {
    std::unique_ptr<TCrossword> c;
    ASSERT_TRUE(CreateCrossword(15, false, c));
    c->SetWidth(5);
    c->SetHeight(5);
    // The tour has to be laid before the word is placed, since TourCells(0, 4) takes the word's
    // cells from it.
    LayKnightTour(*c);
    auto& k = static_cast<TKnightCrossword&>(*c);
    AddWords(*c->Dictionary, {"abcd"});
    int index;
    ASSERT_EQ(c->PlaceWordAt(k.TourCells(0, 4), "abcd", false, false, false, index), kPlaceOk);
    s.Crossword = std::move(c);
    // The changed flag brings up the save question, and the caption is the name that appears in
    // it.
    s.Modified = true;
    s.Caption = "k.crw";
  };
  struct Case {
    std::vector<MsgAnswer> answers;  // the save question, then the path warnings
    bool newCrossword;
    bool pathFound;
    KnightPathResult result;
    bool wordKept;
    int saves;
  } cases[] = {
      {{MsgAnswer::Cancel}, false, true, KnightPathResult::Kept, true, 0},
      {{MsgAnswer::No}, false, true, KnightPathResult::Done, true, 0},
      {{MsgAnswer::Yes}, false, true, KnightPathResult::Done, true, 1},
      {{MsgAnswer::No, MsgAnswer::Cancel}, false, false, KnightPathResult::Close, false, 0},
      {{MsgAnswer::Cancel}, true, false, KnightPathResult::Close, false, 0},  // a new one is not asked
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.result));
    DefaultMessages()->Clear();
    // Answers are used up in the order queued: with No and Cancel, the first declines saving and
    // the second meets the warning about the path.
    for (MsgAnswer a : k.answers) DefaultMessages()->Script(a);
    TCrosswordEditState s;
    make(s);
    int saves = 0, paths = 0;
    auto& t = static_cast<TKnightShablon&>(*s.Crossword->Shablon);
    // The save callback counts its call and, through the comma operator, reports success.
    const auto r = FindKnightPath(
        s, k.newCrossword, [&] { return ++saves, true; },
        [&] {
          ++paths;
          // The search itself is replaced by its outcome: NoTour tells FindKnightPath whether a
          // path was found.
          t.NoTour = !k.pathFound;
        });
    EXPECT_EQ(r, k.result);
    EXPECT_EQ(saves, k.saves);
    bool has = false;
    for (int i = 0; i < s.Crossword->Words.Count(); ++i) has = has || s.Crossword->Words.HasWord(i);
    EXPECT_EQ(has, k.wordKept);
    // After Close the crossword no longer counts as changed, so closing the window has nothing
    // left to ask about.
    if (r == KnightPathResult::Close) {
      EXPECT_FALSE(s.Modified);
    }
    // The save question must come before any warning about the path; a new crossword skips it, so
    // its first message is not compared.
    if (!k.newCrossword) {
      EXPECT_EQ(DefaultMessages()->Texts().front(),
                U("Изменения в кроссворде k.crw не сохранены!\r\nЗаписать изменения?"));
    }
  }
}

}  // namespace
