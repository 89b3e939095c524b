// The path kinds: chainword, cross-chainword, line scanword, fill-word, English, football, proverb
// and knight crosswords, with their hand placement and their own fills.
#include <set>

#include "CrosswordFixture.h"
#include "crosswords/CrosswordKinds.h"
#include "crosswords/KindFill.h"
#include "templates/ChainwordShablon.h"
#include "templates/FillWordShablon.h"
#include "templates/HoneyShablon.h"
#include "templates/KinderShablon.h"
#include "templates/KnightShablon.h"
#include "templates/ShablonFactory.h"
#include "templates/SkanwordShablon.h"

namespace {

// Kind() gives this alphabet to each dictionary, and the tests' words keep to it, so one cell
// holds one byte of a word.
const char kLatin[] = "abcdefghijklmnopqrstuvwxyz";

// Step digits lie as on a number pad: 6 right, 2 down, 4 left, 3 and 1 down the diagonals. A
// string of n steps covers n + 1 cells, so "666" from (0, 0) is four cells, and no steps at all
// means just the start cell, the form the queries take.
TCoord Path(const TCrossword& c, int x, int y, const std::string& steps = "") {
  return TCoord(x, y, steps, c.Width(), c.Height());
}

// A start cell and a second cell that gives the direction. The two need not touch: the English
// test passes (0, 0) with (2, 2) to see that no path comes back.
TCoord Two(const TCrossword& c, int x, int y, int x2, int y2) {
  TCoord t(c.Width(), c.Height());
  t.AddCell(x, y);
  t.AddCell(x2, y2);
  return t;
}

// Every placed word is a distinct dictionary word standing along its path.
void ExpectValidWords(const TCrossword& c) {
  // Collects the words seen so far; insert() reports false for a repeat, which is how a word
  // placed twice is caught.
  std::set<std::string> words;
  for (int i = 0; i < c.Words.Count(); ++i) {
    // An ASSERT leaves this helper only, not the test that called it, so the caller's later checks
    // still run after a failure here.
    ASSERT_TRUE(c.Words.HasWord(i)) << i;
    const std::string w = c.Words.GetWord(i);
    int index;
    EXPECT_TRUE(c.Dictionary->FindWord(w, index)) << w;
    const auto& path = c.SlotPath(i);
    // Must come before the letter loop: substr() throws once k is greater than the word's length,
    // so a path that is too long would end in an exception instead of a readable failure.
    ASSERT_EQ(path.size(), w.size()) << w;
    for (size_t k = 0; k < path.size(); ++k) EXPECT_EQ(c.GetLetter(path[k].x, path[k].y), w.substr(k, 1)) << w;
    EXPECT_TRUE(words.insert(w).second) << "twice: " << w;
  }
}

// Every word of two and three letters over the letters.
std::vector<std::string> AllWords(const std::string& letters, int longest = 3) {
  // n letters give n * n words of two and n * n * n of three, so "ab" makes 4 + 8 = 12 and "abc" 9
  // + 27 = 36. Since every pair of first and last letters occurs, a fill can go on from whatever
  // letter the previous word ended on.
  std::vector<std::string> out;
  for (char a : letters)
    for (char b : letters) {
      out.push_back(std::string{a, b});
      if (longest >= 3)
        for (char c : letters) out.push_back(std::string{a, b, c});
    }
  return out;
}

// Makes an empty crossword of the kind and size with the Latin alphabet. Its template has no
// layout yet for kinds other than 5 and 6, so callers lay the chain, line, arrows or letter cells
// themselves and then rebuild the words where the kind needs it.
std::unique_ptr<TCrossword> Kind(int kind, int w, int h) {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(kind, false, c));
  c->SetWidth(w);
  c->SetHeight(h);
  c->Dictionary->Alphabet = kLatin;
  // These two kinds run their words freely over the board, so every cell starts as a letter cell;
  // a test that wants blocks switches single cells off afterwards.
  if (kind == 5 || kind == 6)
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) c->Shablon->SetLetterCell(x, y, true);
  return c;
}

// The crossword saved into the file and loaded into a new crossword of its kind; null on failure.
std::unique_ptr<TCrossword> Reloaded(TCrossword& c, const std::string& file) {
  // The caller's crossword keeps this file name afterwards. The result is a separate object that
  // has seen nothing but the file, so whatever a test finds in it was really saved and loaded.
  c.FileName = file;
  std::unique_ptr<TCrossword> d;
  if (!c.Save(false) || !CreateCrossword(c.Kind(), false, d)) return nullptr;
  d->FileName = file;
  d->ShowMessages = false;
  if (!d->Load(false, false)) return nullptr;
  return d;
}

// Returns the placement code, so a test can ask for a particular refusal as well as for kPlaceOk.
// The record's index is dropped; tests look the word up again when they need it.
int Place(TCrossword& c, const TCoord& path, const std::string& word) {
  int index;
  return c.PlaceWordAt(path, word, false, false, false, index);
}

// ---- chainword ----

// A snake through 4 x 2: right along the top row, down, left along the bottom row and out.
std::unique_ptr<TCrossword> Snake(int overlap, bool freeForm) {
  // The whole chain is "6662444" from (0, 0), which is eight cells. The steps, the start and the
  // overlap have to be set before Renumber() and RebuildWords(), since the words are derived from
  // them.
  auto c = Kind(3, 4, 2);
  auto& s = static_cast<TChainwordShablon&>(*c->Shablon);
  for (int x = 0; x < 3; ++x) s.SetChainStepRaw(x, 0, kChainRight);
  s.SetChainStepRaw(3, 0, kChainDown);
  // The step at (0, 1) points out of the grid, and that is what ends the chain.
  for (int x = 0; x < 4; ++x) s.SetChainStepRaw(x, 1, kChainLeft);
  s.StartX = s.StartY = 0;
  // The number of cells two neighbouring words share: with 1 a word after "abcd" begins on its d,
  // with 2 on its c.
  s.Overlap = static_cast<uint8_t>(overlap);
  c->FreeForm = freeForm;
  s.Renumber();
  c->RebuildWords();
  return c;
}

// Without free form the words come from the marks. The mark at (3, 0) cuts the snake into "666"
// and "2444", and both words hold the marked cell because the overlap is 1. A 1 x 1 template has
// no step to take and so no word.
TEST(Chainword, FixedWordsFollowTheChainAndATinyTemplateHasNone) {
  auto tiny = Kind(3, 1, 1);
  tiny->RebuildWords();
  EXPECT_EQ(tiny->Words.Count(), 0);

  auto c = Snake(1, false);
  auto& s = static_cast<TChainwordShablon&>(*c->Shablon);
  s.SetMarkedCell(3, 0, true);
  // Snake() has already built its words without the mark, so both calls are repeated to make the
  // list follow it.
  s.Renumber();
  c->RebuildWords();
  ASSERT_EQ(c->Words.Count(), 2);
  EXPECT_EQ(c->Words.EntrySteps(0), "666");
  EXPECT_EQ(c->Words.EntryX(1), 3);
  EXPECT_EQ(c->Words.EntrySteps(1), "2444");
}

TEST(Chainword, HandPlacementAlongTheChain) {
  struct Case {
    int overlap;
    int markX;
    std::string steps;  // from the chain start
    int least;
  };
  // The path runs from the start to the next mark and then on by overlap - 1 cells. With the mark
  // at column 2, overlap 1 gives "66" (three cells) and overlap 2 gives "666" (four). Without a
  // mark it takes all seven steps, eight cells. The shortest word is one cell longer than the
  // overlap: 2, 3 and 2.
  for (const Case& k : {Case{1, 2, "66", 2}, Case{2, 2, "666", 3}, Case{1, -1, "6662444", 2}}) {
    auto c = Snake(k.overlap, true);
    if (k.markX >= 0) c->Shablon->SetMarkedCell(k.markX, 0, true);
    EXPECT_EQ(c->GetPathAt(Path(*c, 0, 0)), k.steps) << k.overlap;
    int least, greatest;
    std::string mask;
    EXPECT_TRUE(c->GetHandSetInfo(Path(*c, 0, 0), least, mask, greatest));
    EXPECT_EQ(greatest, static_cast<int>(k.steps.size()) + 1);
    EXPECT_EQ(least, k.least);
  }
}

// The first word fills the top row and leaves the bottom row empty, so the chain is complete only
// after the second word, which has to begin inside the first one.
TEST(Chainword, FreeFormCompletenessAndNoSecondStart) {
  for (int overlap : {1, 2}) {
    auto c = Snake(overlap, true);
    AddWords(*c->Dictionary, {"abcd", "cdefgh", "defgh"});
    ASSERT_EQ(Place(*c, Path(*c, 0, 0, "666"), "abcd"), kPlaceOk);
    int least, greatest;
    std::string mask;
    EXPECT_FALSE(c->GetHandSetInfo(Path(*c, 0, 0), least, mask, greatest)) << "a word starts there";
    EXPECT_TRUE(c->Shablon->IsMarkedCell(0, 0));
    EXPECT_FALSE(c->IsComplete());
    // With overlap 1 the second word begins on the d at (3, 0) and takes "2444" for the five
    // letters of "defgh". With overlap 2 it begins on the c at (2, 0) and takes "62444" for the
    // six of "cdefgh". Both end at (0, 1), the chain's last cell.
    const int sx = overlap == 1 ? 3 : 2;
    EXPECT_TRUE(c->GetHandSetInfo(Path(*c, sx, 0), least, mask, greatest)) << overlap;
    const std::string rest = overlap == 1 ? "defgh" : "cdefgh";
    ASSERT_EQ(Place(*c, Path(*c, sx, 0, overlap == 1 ? "2444" : "62444"), rest), kPlaceOk);
    EXPECT_TRUE(c->IsComplete()) << overlap;
  }
}

// Every step leads to another cell of the loop, so a walk that waits for the chain's end would go
// round forever. The test is first of all that BuildWords() and IsComplete() return; four cells
// then bound the number of words.
TEST(Chainword, ClosedLoopWithoutWallEnds) {
  auto c = Kind(3, 2, 2);
  auto& s = static_cast<TChainwordShablon&>(*c->Shablon);
  s.SetChainStepRaw(0, 0, kChainRight);
  s.SetChainStepRaw(1, 0, kChainDown);
  s.SetChainStepRaw(1, 1, kChainLeft);
  s.SetChainStepRaw(0, 1, kChainUp);
  c->FreeForm = false;
  c->BuildWords();  // walls not derived: the loop has none
  EXPECT_LE(c->Words.Count(), 4);
  c->FreeForm = true;
  EXPECT_FALSE(c->IsComplete());
}

TEST(ChainwordFill, FillsTheChainAndEndsOnAStartLetterTrap) {
  ServicesGuard guard;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SeedRandom(seed);
    auto c = Snake(1, true);
    AddWords(*c->Dictionary, AllWords("abc"));
    c->FillTimeLimit = 20;
    // A value preset by the test, so that a failure message tells a code written by the fill from
    // one that was not touched.
    int32_t code = 99;
    TFillResult best;
    ASSERT_TRUE(c->AutoFill(0, 0, 3, 1, false, code, best)) << code;
    ExpectValidWords(*c);
    EXPECT_TRUE(c->IsComplete());
  }
  // A hand word at the chain's end starts with a letter no word may end on: every try is refused
  // with code 3 and the fill runs out of words instead of spinning.
  auto c = Snake(1, true);
  // "xyzzy" takes (3, 0) and the whole bottom row, which leaves the fill only the three cells
  // before it. The run has to fail there and still leave the hand word in the list.
  AddWords(*c->Dictionary, {"xyzzy", "ab", "abc", "abcd", "bcda"});
  c->FillTimeLimit = 20;
  ASSERT_EQ(Place(*c, Path(*c, 3, 0, "2444"), "xyzzy"), kPlaceOk);
  c->CheckSetWordChars = "x";
  int32_t code = 99;
  TFillResult best;
  EXPECT_FALSE(c->AutoFill(0, 0, 3, 1, false, code, best));
  EXPECT_EQ(code, kFillAllTried);
  // Going back never removes a word the run did not place.
  ASSERT_EQ(c->Words.Count(), 1);
  EXPECT_EQ(c->Words.GetWord(0), "xyzzy");
}

// The only step, left from (0, 0), leaves the grid at once, so the chain is a single cell with no
// room for a word. The fill counts that as success with nothing placed.
TEST(ChainwordFill, AChainEndingAtOnceIsDone) {
  auto c = Kind(3, 2, 1);
  auto& s = static_cast<TChainwordShablon&>(*c->Shablon);
  s.SetChainStepRaw(0, 0, kChainLeft);
  c->FreeForm = true;
  AddWords(*c->Dictionary, {"ab"});
  int32_t code = 99;
  TFillResult best;
  EXPECT_TRUE(c->AutoFill(0, 0, 1, 0, false, code, best));
  EXPECT_EQ(c->Words.Count(), 0);
}

// ---- cross-chainword ----

std::unique_ptr<TCrossChainword> Figure() {
  auto c = Kind(14, 3, 3);
  LayCrossChainFigure(static_cast<TCrossChainwordShablon&>(*c->Shablon));
  c->FreeForm = true;
  // Kind 14 creates a TCrossChainword, so the cast follows from the kind. Ownership passes from
  // one pointer to the other by way of release(). SyncChain() comes after the figure is laid,
  // because the chain path is taken from the template.
  auto* cc = static_cast<TCrossChainword*>(c.release());
  std::unique_ptr<TCrossChainword> out(cc);
  out->SyncChain();
  return out;
}

TEST(CrossChainword, PlacementCodesAndNumbers) {
  auto c = Figure();
  // Seven places on the chain but six different cells, as (1, 1) is passed twice. The three words
  // placed below add up to the same: 2 + 4 + 3 letters less the 2 shared at the joins.
  ASSERT_EQ(c->ChainPath.Count(), 7);
  AddWords(*c->Dictionary, {"abcdeb", "abcdex", "ab", "bcde", "ebx", "exy", "bcdef"});
  // One word through the crossing twice: the same letter there, or code 6.
  EXPECT_EQ(Place(*c, Path(*c, 0, 1, c->GetPathAt(Two(*c, 0, 1, 1, 1)).substr(0, 5)), "abcdex"), kPlaceLoopConflict);
  // In the "abcdex" try above, the second letter b and the sixth letter x both fall on (1, 1),
  // hence the loop conflict. "ab" now puts b into the crossing for the words that follow.
  EXPECT_EQ(Place(*c, Path(*c, 0, 1, "6"), "ab"), kPlaceOk);
  // The next word from (1, 1) to the right.
  TCoord next(3, 3);
  c->GetNextCells(Path(*c, 1, 1), next);
  EXPECT_EQ(next.Count(), 2) << "the crossing offers both chain directions";
  EXPECT_EQ(Place(*c, Path(*c, 1, 1, "689"), "bcde"), kPlaceOk);
  // Through the crossing from above, a different letter there: refused by the mask.
  EXPECT_EQ(Place(*c, Path(*c, 1, 0, "22"), "exy"), kPlaceNoMatch);
  // "ebx" begins on the last letter of "bcde" and has b at the crossing, where "exy" wanted x. It
  // reaches the chain's end, so the crossword becomes complete.
  EXPECT_EQ(Place(*c, Path(*c, 1, 0, "22"), "ebx"), kPlaceOk);
  EXPECT_TRUE(c->IsComplete());
  c->ClearWordAt(Path(*c, 1, 0, "22"));
  EXPECT_FALSE(c->Shablon->IsNumbered(1, 0)) << "a removed word takes its number";
  EXPECT_FALSE(c->IsComplete());
}

// "ab" and "bq" agree on the b at (1, 1), so the letters are no reason to refuse. The chain goes
// on from "ab" to the right, though, while the word starting there goes down, and this break in
// the order is what the code reports.
TEST(CrossChainword, WordFollowedByOneLeavingTheChainIsCode7) {
  auto c = Figure();
  AddWords(*c->Dictionary, {"ab", "bcde", "bq", "bcd"});
  ASSERT_EQ(Place(*c, Path(*c, 1, 1, "2"), "bq"), kPlaceOk);  // leaves the crossing downwards
  c->Shablon->SetNumber(1, 1, 2);
  EXPECT_EQ(Place(*c, Path(*c, 0, 1, "6"), "ab"), kPlaceChainBreak);
}

TEST(CrossChainwordFill, FillsTheWholeChain) {
  ServicesGuard guard;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SeedRandom(seed);
    auto c = Figure();
    AddWords(*c->Dictionary, AllWords("abc"));
    c->FillMethod = 2;
    c->FillTimeLimit = 20;
    int32_t code = 99;
    TFillResult best;
    ASSERT_TRUE(c->AutoFill(0, 0, 2, 2, false, code, best)) << code;
    ExpectValidWords(*c);
    EXPECT_TRUE(c->IsComplete());
  }
}

// ---- line scanword ----

TEST(LineSkanword, BothRowsAndPathsStoppingAtAWord) {
  // The two rows stand for one line of letters: a letter set at (1, 0) is read back at (1, 1), and
  // a word in row 1 has to fit what row 0 holds.
  auto c = Kind(4, 6, 2);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 2; ++y) c->Shablon->SetLetterCell(x, y, true);
  c->FreeForm = true;
  AddWords(*c->Dictionary, {"abc", "xbz", "xyz", "cd"});
  c->SetLetter(1, 0, "b");
  EXPECT_EQ(c->GetLetter(1, 0), "b");
  EXPECT_EQ(c->GetLetter(1, 1), "b");
  ASSERT_EQ(Place(*c, Path(*c, 3, 0, "6"), "cd"), kPlaceOk);
  EXPECT_EQ(c->GetPathAt(Path(*c, 0, 0)), "66") << "stops before the word";
  // A word already starts at column 3, so no new path is offered from there.
  EXPECT_EQ(c->GetPathAt(Path(*c, 3, 0)), "");
  // Row 1 reads its mask from row 0.
  EXPECT_EQ(Place(*c, Path(*c, 0, 1, "66"), "xyz"), kPlaceNoMatch);
  EXPECT_EQ(Place(*c, Path(*c, 0, 1, "66"), "xbz"), kPlaceOk);
  // "xbz" covers columns 0 to 2 and "cd" columns 3 and 4, so column 5 is still empty.
  EXPECT_FALSE(c->IsComplete());
  c->ClearWordAt(Path(*c, 0, 1, "66"));
  // Clearing the word takes away its own x and z but not the b, which was set by hand before the
  // word came.
  EXPECT_EQ(c->GetLetter(0, 1), " ");
  EXPECT_EQ(c->GetLetter(1, 1), "b") << "the hand letter stays";
}

TEST(LineSkanwordFill, FillsTheStripAndAFullZoneIsDone) {
  ServicesGuard guard;
  SeedRandom(3);
  auto c = Kind(4, 6, 2);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 2; ++y) c->Shablon->SetLetterCell(x, y, true);
  c->FreeForm = true;
  AddWords(*c->Dictionary, AllWords("ab"));
  c->FillTimeLimit = 20;
  int32_t code = 99;
  TFillResult best;
  ASSERT_TRUE(c->AutoFill(0, 0, 5, 1, false, code, best)) << code;
  ExpectValidWords(*c);
  // The longest word has three letters and the strip six columns, so a full strip needs at least
  // two words. The second fill finds nothing left to do and must return true without adding a
  // record.
  EXPECT_GE(c->Words.Count(), 2);
  const int words = c->Words.Count();
  EXPECT_TRUE(c->AutoFill(0, 0, 5, 1, false, code, best));
  EXPECT_EQ(c->Words.Count(), words);
}

// ---- fill-word ----

TEST(FillWord, ExistingWordAndTheLongestPath) {
  // On an empty 2 x 2 board one path can visit all four cells, hence a longest word of 4 and a
  // mask of four blanks. For a cell inside a placed word the query answers with that word's own
  // length, so least and greatest are both 2. From (0, 1) only (1, 1) is left, as "ab" holds the
  // top row.
  auto c = Kind(5, 2, 2);
  AddWords(*c->Dictionary, {"ab"});
  int least, greatest;
  std::string mask;
  ASSERT_TRUE(c->GetHandSetInfo(Path(*c, 0, 0), least, mask, greatest));
  EXPECT_EQ(greatest, 4);
  EXPECT_EQ(mask, "    ");
  ASSERT_EQ(Place(*c, Path(*c, 0, 0, "6"), "ab"), kPlaceOk);
  ASSERT_TRUE(c->GetHandSetInfo(Path(*c, 1, 0), least, mask, greatest));
  EXPECT_EQ(least, 2);
  EXPECT_EQ(greatest, 2);
  TCoord next(2, 2);
  c->GetNextCells(Path(*c, 0, 1), next);
  ASSERT_EQ(next.Count(), 1);
  EXPECT_EQ(next.GetX(0), 1);
  EXPECT_FALSE(c->IsComplete());
}

TEST(FillWordFill, FillsEveryCellAndAStuckCellEnds) {
  ServicesGuard guard;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SeedRandom(seed);
    auto c = Kind(5, 3, 3);
    AddWords(*c->Dictionary, AllWords("abcd"));
    c->FillTimeLimit = 20;
    int32_t code = 99;
    TFillResult best;
    ASSERT_TRUE(c->AutoFill(0, 0, 2, 2, true, code, best)) << code;
    ExpectValidWords(*c);
    EXPECT_TRUE(c->IsComplete());
  }
  // A single letter cell between blocks: no word starts there, nothing around may go.
  auto c = Kind(5, 3, 1);
  c->Shablon->SetLetterCell(0, 0, false);
  c->Shablon->SetLetterCell(2, 0, false);
  AddWords(*c->Dictionary, {"ab"});
  c->FillTimeLimit = 20;
  int32_t code = 99;
  TFillResult best;
  EXPECT_FALSE(c->AutoFill(0, 0, 2, 0, true, code, best));
  // The code for a kind's own failure, not kFillAllTried: the fill is stuck on a cell where no
  // word can start, and there is no neighbouring word to take back.
  EXPECT_EQ(code, kFillKindFailed);
}

// ---- English and football ----

TEST(English, StraightPathsAndARepeatedWordShortened) {
  auto c = Kind(6, 4, 4);
  AddWords(*c->Dictionary, {"abcd"});
  // The second cell fixes the direction and the path runs straight to the edge, three steps on a 4
  // x 4 board. (2, 2) does not touch (0, 0), so it gives no direction and an empty path.
  EXPECT_EQ(c->GetPathAt(Two(*c, 0, 0, 1, 1)), "333");
  EXPECT_EQ(c->GetPathAt(Two(*c, 3, 0, 2, 1)), "111");
  EXPECT_EQ(c->GetPathAt(Two(*c, 0, 0, 2, 2)), "");
  TCoord next(4, 4);
  c->GetNextCells(Path(*c, 0, 0), next);
  // Right, down and the diagonal: the corner's three neighbours.
  EXPECT_EQ(next.Count(), 3);
  ASSERT_EQ(Place(*c, Path(*c, 0, 0, "333"), "abcd"), kPlaceOk);
  int least, greatest;
  std::string mask;
  ASSERT_TRUE(c->GetHandSetInfo(Two(*c, 0, 0, 1, 1), least, mask, greatest));
  // "abcd" already lies along the whole diagonal. A second word on the same four cells would
  // repeat it, so the longest offer is one cell shorter and its mask is cut to "abc".
  EXPECT_EQ(greatest, 3);
  EXPECT_EQ(mask, "abc");
  EXPECT_FALSE(c->IsComplete());
}

TEST(EnglishFill, FillsEveryCellAndShufflesSafely) {
  ServicesGuard guard;
  SeedRandom(5);
  auto c = Kind(6, 3, 3);
  AddWords(*c->Dictionary, AllWords("abcde"));
  c->FillTimeLimit = 20;
  int32_t code = 99;
  TFillResult best;
  ASSERT_TRUE(c->AutoFill(0, 0, 2, 2, true, code, best)) << code;
  ExpectValidWords(*c);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_FALSE(c->IsEmptyCell(x, y));
  auto one = Kind(6, 2, 1);
  static_cast<TEnglishCrossword&>(*one).ShuffleWords();  // an empty list: nothing to swap
  EXPECT_EQ(one->Words.Count(), 0);
}

TEST(FootballFill, PlacesChainsOfWordsUnderTheTimeLimit) {
  ServicesGuard guard;
  SeedRandom(2);
  auto c = Kind(7, 7, 5);
  static_cast<TFootBallShablon&>(*c->Shablon).LayoutPitch();
  static_cast<TFootBallShablon&>(*c->Shablon).TeamWordCount = 2;
  AddWords(*c->Dictionary, AllWords("abcdefgh"));
  c->FillTimeLimit = 1;
  int64_t now = 0;
  // Each reading moves the time on by 50, so the limit is reached after a number of readings
  // rather than after real time, and the result does not depend on the machine's speed. Either
  // outcome is accepted below, but the words placed so far must be valid in both.
  SetClock([&now] { return now += 50; });
  int32_t code = 99;
  TFillResult best;
  const bool ok = c->AutoFill(0, 0, 6, 4, true, code, best);
  if (ok) {
    EXPECT_TRUE(c->IsComplete());
  } else {
    EXPECT_TRUE(code == kFillTimeLimit || code == kFillKindFailed) << code;
  }
  ExpectValidWords(*c);
}

// ---- stops and limits of every kind fill ----

TEST(KindFills, StopFromThePumpAndTheTimeLimitEndEveryFill) {
  ServicesGuard guard;
  for (int kind : {3, 4, 5, 6, 7, 12, 14, 15}) {
    for (bool stop : {true, false}) {
      auto c = Kind(kind, 5, 5);
      for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) c->Shablon->SetLetterCell(x, y, true);
      c->FreeForm = true;
      // No word fits anything: every fill keeps searching until it is told to end.
      AddWords(*c->Dictionary, {"zz"});
      // With stop set there is no time limit and the callback ends the run by clearing
      // ContinueFill; otherwise the advancing clock ends it. Each fill therefore has to call the
      // message pump and also look at the time while it searches.
      c->FillTimeLimit = stop ? 0 : 1;
      int64_t now = 0;
      SetClock([&now] { return now += 10; });
      if (stop) SetProcessMessages([&c] { c->ContinueFill = 0; });
      int32_t code = 99;
      TFillResult best;
      c->AutoFill(0, 0, 4, 4, true, code, best);
      // A fill that returned without setting its code would leave the preset 99.
      EXPECT_NE(code, 99) << kind;
      // The callback holds a reference to c, which is destroyed at the end of this pass, so it has
      // to be taken out before the next crossword is made.
      SetProcessMessages(nullptr);
    }
  }
}

// ---- proverb crossword ----

std::unique_ptr<TCrossword> Proverb() {
  // Row 1 is the proverb's line, and words go down the columns across it. The proverb itself is
  // left to the caller. SetLine() comes before Renumber(), so the numbering sees the line.
  auto c = Kind(12, 3, 3);
  auto& s = static_cast<TKinderShablon&>(*c->Shablon);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) s.SetLetterCell(x, y, true);
  s.SetLine(0, 1, true);
  s.Renumber();
  c->FreeForm = true;
  return c;
}

TEST(ProverbCrossword, LettersOfTheLineMasksAndNumbers) {
  auto c = Proverb();
  AddWords(*c->Dictionary, {"xay", "xby", "xcy", "zbq", "qcz"});
  auto& k = static_cast<TKinder&>(*c);
  k.SetProverb("abc");
  EXPECT_EQ(c->GetLetter(0, 1), "a");
  // Row 1 gives the column's middle letter and the other two cells are open, so "xay" fits column
  // 0 and "xby" does not.
  EXPECT_EQ(c->GetMaskAt(Path(*c, 0, 0, "22")), " a ");
  EXPECT_EQ(Place(*c, Path(*c, 0, 0, "22"), "xby"), kPlaceNoMatch);
  EXPECT_FALSE(c->Shablon->IsNumbered(0, 0)) << "a refused word leaves no number";
  EXPECT_EQ(Place(*c, Path(*c, 0, 0, "22"), "xay"), kPlaceOk);
  EXPECT_TRUE(c->Shablon->IsNumbered(0, 0));
  EXPECT_EQ(c->GetPathAt(Path(*c, 0, 1)), "") << "one word a column";
  EXPECT_EQ(Place(*c, Path(*c, 1, 0, "22"), "xby"), kPlaceOk);
  EXPECT_EQ(Place(*c, Path(*c, 2, 0, "22"), "xcy"), kPlaceOk);
  EXPECT_TRUE(c->IsComplete());
  c->ClearWordAt(Path(*c, 1, 0, "22"));
  EXPECT_EQ(c->GetLetter(1, 1), "b") << "the proverb letter stays";
  EXPECT_FALSE(c->IsComplete());
  // A new proverb keeps the words that still fit.
  c->SetKeyWord("abz", false, false);
  // "xby" was cleared above, which leaves "xay" and "xcy". The new proverb turns the c of column 2
  // into z, so "xcy" no longer fits and "xay" alone remains.
  EXPECT_EQ(c->Words.Count(), 1);
  EXPECT_EQ(c->GetKeyWord(), "abz");
}

TEST(ProverbFill, OneWordAColumn) {
  ServicesGuard guard;
  SeedRandom(4);
  auto c = Proverb();
  static_cast<TKinder&>(*c).SetProverb("abc");
  // Any two cells of a column include row 1, so "zz" can fit nowhere. Column 0 can take "xay" or
  // "qaq", and the other two columns have one candidate each.
  AddWords(*c->Dictionary, {"xay", "xby", "xcy", "qaq", "zz"});
  c->FillTimeLimit = 20;
  int32_t code = 99;
  TFillResult best;
  ASSERT_TRUE(c->AutoFill(0, 0, 2, 2, true, code, best)) << code;
  ExpectValidWords(*c);
}

// ---- knight crossword ----

// A 5 x 5 board whose letter cells carry a found tour.
std::unique_ptr<TKnightCrossword> Knight() {
  // The tour has one step record for each of the 25 cells. The check from (0, 0) makes sure that
  // it is a real tour over letter cells before a test relies on its positions.
  auto c = Kind(15, 5, 5);
  LayKnightTour(*c);
  auto& s = static_cast<TKnightShablon&>(*c->Shablon);
  std::vector<TKnightStep> steps(s.TourFill->Steps, s.TourFill->Steps + 25);
  EXPECT_TRUE(s.IsTourOfLetters(0, 0, steps.data(), 25));
  return std::unique_ptr<TKnightCrossword>(static_cast<TKnightCrossword*>(c.release()));
}

TEST(KnightCrossword, TourPlacementAndText) {
  auto c = Knight();
  ASSERT_EQ(c->TourLength(), 25);
  // TourCells() takes a tour position and a number of cells. Five from position 23 are cut to
  // positions 23 and 24, the last two, and position 25 gives none.
  EXPECT_EQ(c->TourCells(23, 5).Count(), 2) << "never past the tour";
  EXPECT_EQ(c->TourCells(25, 1).Count(), 0);
  AddWords(*c->Dictionary, {"abcd", "efgh"});
  const TCoord four = c->TourCells(0, 4);
  ASSERT_EQ(Place(*c, four, "abcd"), kPlaceOk);
  EXPECT_TRUE(c->Shablon->IsMarkedCell(four.GetX(0), four.GetY(0)));
  const TCoord after = c->TourCells(4, 1);
  int least, greatest;
  std::string mask;
  EXPECT_TRUE(c->GetHandSetInfo(after, least, mask, greatest));
  // "abcd" takes positions 0 to 3, so a word from position 4 can use the remaining 25 - 4 = 21
  // cells. Position 3 lies inside the word and is refused.
  EXPECT_EQ(greatest, 21);
  EXPECT_FALSE(c->GetHandSetInfo(c->TourCells(3, 1), least, mask, greatest));
  EXPECT_FALSE(c->IsComplete());
  static_cast<TKnightShablon&>(*c->Shablon).SetPuzzleFormat(true);
  EXPECT_FALSE(c->GetHandSetInfo(after, least, mask, greatest));
  static_cast<TKnightShablon&>(*c->Shablon).SetPuzzleFormat(false);
  c->ClearWordAt(four);
  c->SetTourText("abcdefghijklmnop");
  // A count of 0 asks for the whole tour. The text has 16 letters, so position 11 holds "l" and
  // position 16 is the first blank.
  const TCoord all = c->TourCells(0, 0);
  EXPECT_EQ(c->GetLetter(all.GetX(11), all.GetY(11)), "l");
  EXPECT_EQ(c->GetLetter(all.GetX(16), all.GetY(16)), " ") << "the text ends there";
  // Without a tour nothing is placed or written.
  static_cast<TKnightShablon&>(*c->Shablon).NoTour = true;
  EXPECT_EQ(c->TourCells(0, 0).Count(), 0);
  EXPECT_FALSE(c->GetHandSetInfo(after, least, mask, greatest));
}

TEST(KnightCrossword, PositionsFrom208OnSurviveTheCopy) {
  auto c = Knight();
  TCrosswordWords list;
  for (int p : {10, 208, 300}) {
    // The list keeps a tour position in place of a cell, the high part in x and the low part in y:
    // 300 is 1 * 256 + 44. Adding 256 before the remainder makes the reading right whether a low
    // part of 208 comes back as 208 or as -48.
    const int k = list.AddEntry(p / 256, p % 256, "", 2);
    list.SetWord(k, "ab");
    const int hi = (list.EntryX(k) + 256) % 256, lo = (list.EntryY(k) + 256) % 256;
    EXPECT_EQ(hi * 256 + lo, p);
  }
  AddWords(*c->Dictionary, {"ab", "cd"});
  ASSERT_EQ(Place(*c, c->TourCells(9, 2), "cd"), kPlaceOk);
  c->CopyWordsTo(list);
  // The three entries added above are gone: CopyWordsTo() replaces the list's content instead of
  // adding to it.
  ASSERT_EQ(list.Count(), 1);
  c->ClearWordAt(c->TourCells(9, 2));
  c->PlaceWordsFrom(list);
  ASSERT_EQ(c->Words.Count(), 1);
  const TCoord tenth = c->TourCells(9, 1);
  EXPECT_EQ(c->Words.EntryX(0), tenth.GetX(0));
  EXPECT_EQ(c->Words.EntryY(0), tenth.GetY(0));
}

TEST(KnightFill, FillsTheTour) {
  ServicesGuard guard;
  SeedRandom(7);
  auto c = Knight();
  // Words of two to seven letters: the random word's length varies, so the tour's end is met.
  std::vector<std::string> words;
  // A small generator with a fixed start gives the same 240 words of the letters a to g on every
  // run, apart from SeedRandom(). The product wraps modulo 2 to the 32nd, which is well defined
  // for an unsigned type.
  uint32_t r = 1;
  for (int n = 2; n <= 7; ++n)
    for (int k = 0; k < 40; ++k) {
      std::string w;
      for (int j = 0; j < n; ++j) w.push_back(static_cast<char>('a' + (r = r * 1103515245u + 12345u) % 7));
      words.push_back(w);
    }
  AddWords(*c->Dictionary, words);
  c->FillTimeLimit = 20;
  int32_t code = 99;
  TFillResult best;
  ASSERT_TRUE(c->AutoFill(0, 0, 4, 4, true, code, best)) << code;
  ExpectValidWords(*c);
  EXPECT_TRUE(c->IsComplete());
}

// ---- scanword with turns and honeycombs ----

// A six-neighbour honeycomb of 3 x 3 with one clue cell in the middle, its arrow in `direction`.
std::unique_ptr<TCrossword> Honey(int wordForm, int direction = 0) {
  // The arrow and the word form have to be in place before the words are rebuilt, because they
  // decide which cells the clue's word runs through and how many it has.
  auto c = Kind(8, 3, 3);
  auto& s = static_cast<TBaseHoneyShablon&>(*c->Shablon);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) s.SetLetterCell(x, y, true);
  s.SetLetterCell(1, 1, false);
  s.SetStrelkaCell(1, 1, direction);
  s.WordForm = static_cast<uint8_t>(wordForm);
  s.Renumber();
  c->RebuildWords();
  return c;
}

TEST(Honeycomb, RingWordsAndRingModeThree) {
  auto c = Honey(3);
  EXPECT_EQ(c->AllCellsLetters, 1);
  ASSERT_EQ(c->Words.Count(), 1);
  // Form 3 gives a word of eight letters whose first and last must be equal, so "abcdefga" is
  // taken and "abcdefgh" refused with a code of its own. Form 0 gives six letters and no such
  // rule.
  EXPECT_EQ(c->Words.EntryLength(0), 8);
  AddWords(*c->Dictionary, {"abcdefga", "abcdefgh"});
  EXPECT_EQ(c->SetWord(0, "abcdefgh", false, false, false), kPlaceRingEnds);
  EXPECT_EQ(c->SetWord(0, "abcdefga", false, false, false), kPlaceOk);
  auto plain = Honey(0);
  EXPECT_EQ(plain->AllCellsLetters, 0);
  ASSERT_EQ(plain->Words.Count(), 1);
  AddWords(*plain->Dictionary, {"abcdef"});
  EXPECT_EQ(plain->SetWord(0, "abcdef", false, false, false), kPlaceOk);
  // A clue cell without arrow defines no word.
  auto none = Honey(0, kNoHoneyStrelka);
  EXPECT_EQ(none->Words.Count(), 0);
}

TEST(HoneycombFill, RingFilterOnlyForTheFill) {
  ServicesGuard guard;
  for (bool withEqualEnds : {true, false}) {
    auto c = Honey(3);
    AddWords(*c->Dictionary, withEqualEnds ? std::vector<std::string>{"abcdefgh", "abcdefga"}
                                           : std::vector<std::string>{"abcdefgh"});
    c->FillMethod = 2;
    c->FillTimeLimit = 20;
    int32_t code = 99;
    TFillResult best;
    // Success depends only on whether the dictionary has a word with equal ends. The fill has to
    // leave out "abcdefgh" while it runs and put it back whether it succeeds or fails.
    EXPECT_EQ(c->AutoFill(0, 0, 2, 2, false, code, best), withEqualEnds);
    // The entries with different ends come back after the fill.
    EXPECT_EQ(UseFlagOf(*c->Dictionary, "abcdefgh"), 0);
    if (withEqualEnds) {
      EXPECT_EQ(c->Words.GetWord(0), "abcdefga");
      EXPECT_EQ(UseFlagOf(*c->Dictionary, "abcdefga"), 2);
    }
  }
}

// The clue cell's ring, in the order of the arrow direction d.
std::vector<TCellPos> RingOf(TCrossword& c, int d) {
  // Turns the clue cell's arrow as a side effect and leaves it turned, which is why the search
  // below works on a crossword of its own.
  auto& s = static_cast<TBaseHoneyShablon&>(*c.Shablon);
  s.SetStrelkaCell(1, 1, d);
  std::vector<TCellPos> ring;
  s.GetRing(1, 1, ring);
  return ring;
}

TEST(HoneycombFill, MethodZeroTurnsArrowsWhileRunsRunOutOfWords) {
  ServicesGuard guard;
  // A hand letter "q" on the ring cell where direction 0 starts; the word with "q" second is used.
  auto probe = Honey(0);
  const TCellPos h = RingOf(*probe, 0)[0];
  // Looks for the direction whose ring has the "q" cell in second place. Starting from that arrow
  // "qabcde" cannot fit, as it needs q first, so the fill has to turn the arrow to 0 to place it.
  int second = -1;
  for (int d = 0; d < 6 && second < 0; ++d) {
    const auto ring = RingOf(*probe, d);
    if (ring.size() == 6 && ring[1] == h) second = d;
  }
  ASSERT_GE(second, 0);
  for (bool solvable : {true, false}) {
    SeedRandom(solvable ? 3 : 4);
    auto c = Honey(0, second);
    c->SetLetter(h.x, h.y, "q");
    AddWords(*c->Dictionary, solvable ? std::vector<std::string>{"qabcde", "zqzzzz"} : std::vector<std::string>{"zqzzzz"});
    // "zqzzzz" would fit the starting arrow. Counting it as used keeps it from the fill, so in the
    // second case no direction has a word at all.
    c->UsedWords.Insert("zqzzzz");
    c->FillMethod = 0;
    c->FillTimeLimit = 1;
    int64_t now = 0;
    int readings = 0;
    // Time enough for a few hundred runs, then the limit ends the one running.
    SetClock([&] { return now += ++readings > 400 ? 5000 : 1; });
    int32_t code = 99;
    TFillResult best;
    const bool ok = c->AutoFill(0, 0, 2, 2, false, code, best);
    auto& s = static_cast<TBaseHoneyShablon&>(*c->Shablon);
    if (solvable) {
      ASSERT_TRUE(ok) << code;
      EXPECT_EQ(s.GetHoneyStrelka(1, 1), 0);
      EXPECT_EQ(c->Words.GetWord(0), "qabcde");
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(code, kFillTimeLimit);
      EXPECT_EQ(s.GetHoneyStrelka(1, 1), second) << "the best run's arrow";
      // Empties the message store first, so the check after ApplyFillResult() sees only what that
      // call reports.
      TakeMessages();
      EXPECT_TRUE(c->ApplyFillResult(best));
      EXPECT_TRUE(TakeMessages().empty());
    }
  }
}

// ---- a scanword with incoming arrows takes a plain scanword template ----

TEST(Skanword2, ImportsAPlainScanwordTemplateAndFills) {
  ServicesGuard guard;
  TestFolder dir;
  auto t = CreateShablon(4, 3, 2);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) t->SetLetterCell(x, y, x > 0);
  t->FileName = dir.File("plain.fsh");
  ASSERT_TRUE(t->SaveToFile());
  auto c = Kind(13, 1, 1);
  c->ShowMessages = false;
  ASSERT_TRUE(c->ImportShablon(t->FileName));
  EXPECT_EQ(c->Width(), 3) << "trimmed to the used cells";
  // Column 0 has no letter cells and is trimmed away. The remaining 3 x 3 block has three words
  // across and three down.
  ASSERT_EQ(c->Words.Count(), 6);
  AddWords(*c->Dictionary, AllWords("abc"));
  c->FillTimeLimit = 20;
  int32_t code = 99;
  TFillResult best;
  ASSERT_TRUE(c->AutoFill(0, 0, 2, 2, false, code, best)) << code;
  EXPECT_TRUE(c->IsComplete());
}

// ---- shared pieces of the kind fills ----

TEST(KindFills, EveryOneOfManyCandidatesCanBeDrawn) {
  ServicesGuard guard;
  auto c = Kind(3, 1, 1);
  std::vector<std::string> words;
  // 300 is less than 26 * 26, so the first two letters differ for each k: 0 gives "aax" and 299
  // gives "lnx". More than 256 candidates are needed, as an index kept in one byte could not reach
  // them all.
  for (int k = 0; k < 300; ++k) words.push_back(std::string{static_cast<char>('a' + k / 26 % 26), static_cast<char>('a' + k % 26), 'x'});
  AddWords(*c->Dictionary, words);
  AddWords(*c->Dictionary, {"zzz"}, 1);
  TFind find;
  c->Dictionary->FindMatches(TMask(0, "   "), find, true);
  ASSERT_EQ(find.GetUseCount(0), 300);
  std::set<std::string> drawn;
  std::string w;
  for (int k = 0; k < 300; ++k) {
    ASSERT_TRUE(kindfill::PickCandidate(find, w));
    drawn.insert(w);
  }
  // 300 draws gave 300 different words, so each draw takes its word out of the set. "zzz", added
  // with use class 1, comes only once class 0 is empty, and the draw after it fails.
  EXPECT_EQ(drawn.size(), 300u);
  ASSERT_TRUE(kindfill::PickCandidate(find, w));
  EXPECT_EQ(w, "zzz") << "class 1 after class 0";
  EXPECT_FALSE(kindfill::PickCandidate(find, w));
}

TEST(Skanword3, TurningWordWantsOneLetterInACellVisitedTwice) {
  auto c = Kind(16, 2, 2);
  auto& s = static_cast<TSkanwordShablon3&>(*c->Shablon);
  s.TurnWords.Clear();
  // The steps right and back left visit (0, 0), (1, 0) and (0, 0) again, so the first and third
  // letters share a cell: "aba" fits and "abc" does not. The flags mark this word as looping and
  // the straight one as not.
  AddWordEntry(s.TurnWords, 0, 0, 3, "64");
  AddWordEntry(s.TurnWords, 0, 1, 2, "6");
  c->BuildWords();
  auto& k = static_cast<TSkanword3&>(*c);
  EXPECT_EQ(k.LoopFlags, (std::vector<std::string>{"1", "0"}));
  AddWords(*c->Dictionary, {"aba", "abc"});
  EXPECT_EQ(c->SetWord(0, "abc", false, false, false), kPlaceLoopConflict);
  EXPECT_EQ(c->SetWord(0, "aba", false, false, false), kPlaceOk);
}

TEST(KnightCrossword, SavedAndLoadedWithItsTourText) {
  ServicesGuard guard;
  TestFolder dir;
  auto c = Knight();
  c->SetTourText("abc");
  std::unique_ptr<TCrossword> d = Reloaded(*c, dir.File("k.crw"));
  ASSERT_TRUE(d);
  auto& k = static_cast<TKnightCrossword&>(*d);
  EXPECT_EQ(k.TourText, "abc");
  const TCoord tour = k.TourCells(0, 3);
  ASSERT_EQ(tour.Count(), 3) << "the tour comes with the template";
  EXPECT_EQ(d->GetLetter(tour.GetX(2), tour.GetY(2)), "c");
}

TEST(ProverbCrossword, SavedAndLoadedWithItsProverb) {
  ServicesGuard guard;
  TestFolder dir;
  auto c = Proverb();
  AddWords(*c->Dictionary, {"xay"});
  static_cast<TKinder&>(*c).SetProverb("abc");
  ASSERT_EQ(Place(*c, Path(*c, 0, 0, "22"), "xay"), kPlaceOk);
  std::unique_ptr<TCrossword> d = Reloaded(*c, dir.File("p.crw"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->GetKeyWord(), "abc");
  EXPECT_EQ(d->GetLetter(2, 1), "c");
  EXPECT_EQ(d->Words.Count(), 1);
}

TEST(CrossChainword, LoadTakesTheChainAndNumbersTheRecords) {
  ServicesGuard guard;
  TestFolder dir;
  auto c = Figure();
  AddWords(*c->Dictionary, {"ab", "bcde"});
  ASSERT_EQ(Place(*c, Path(*c, 0, 1, "6"), "ab"), kPlaceOk);
  ASSERT_EQ(Place(*c, Path(*c, 1, 1, "689"), "bcde"), kPlaceOk);
  std::unique_ptr<TCrossword> d = Reloaded(*c, dir.File("x.crw"));
  ASSERT_TRUE(d);
  auto& k = static_cast<TCrossChainword&>(*d);
  EXPECT_EQ(k.ChainPath.Count(), 7);
  EXPECT_TRUE(d->Shablon->IsNumbered(1, 1)) << "the second word's start";
  // The new crossword was not given the figure, so its chain, the number at the crossing and both
  // word starts have to come from loading.
  EXPECT_EQ(static_cast<TCrossChainwordShablon&>(*d->Shablon).WordStarts.Count(), 2);
}

TEST(Football, CompleteWithTwiceTheTeamsWords) {
  auto c = Kind(7, 7, 5);
  auto& s = static_cast<TFootBallShablon&>(*c->Shablon);
  s.LayoutPitch();
  // One word for each team makes two in all, so the first word leaves the crossword incomplete and
  // the second completes it.
  s.TeamWordCount = 1;
  AddWords(*c->Dictionary, {"ab", "cd"});
  // Chains start around the centre spot.
  ASSERT_EQ(Place(*c, Path(*c, 2, 1, "6"), "ab"), kPlaceOk);
  EXPECT_FALSE(c->IsComplete());
  ASSERT_EQ(Place(*c, Path(*c, 4, 3, "6"), "cd"), kPlaceOk);
  EXPECT_TRUE(c->IsComplete());
}

TEST(FillWord, LongestPathSearchKeepsToItsBudget) {
  // 24 open cells: the longest path is never 25, so the search would try every path.
  auto c = Kind(5, 6, 4);
  auto& f = static_cast<TFillWordCrossword&>(*c);
  // The search for the longest path grows very fast with the number of open cells. The budget cuts
  // it off, so the result is a length between 2 and 24 that need not be the true longest.
  f.PathSearchBudget = 5000;
  int least, greatest;
  std::string mask;
  const int64_t start = NowMsCoarse();
  ASSERT_TRUE(c->GetHandSetInfo(Path(*c, 0, 0), least, mask, greatest));
  EXPECT_GE(greatest, 2);
  EXPECT_LE(greatest, 24);
  EXPECT_LT(NowMsCoarse() - start, 2000);
  TCoord path = Path(*c, 0, 0);
  f.BuildRandomPath(path, 24);
  // A path of the asked length is either found whole or given up, leaving just the start cell; a
  // partly built path would be wrong.
  EXPECT_TRUE(path.Count() == 1 || path.Count() == 24);
}

TEST(KnightCrossword, PositionsPast207KeptAcrossANewTour) {
  ServicesGuard guard;
  auto c = Kind(15, 15, 15);
  auto& s = static_cast<TKnightShablon&>(*c->Shablon);
  for (int x = 0; x < 15; ++x)
    for (int y = 0; y < 15; ++y) s.SetLetterCell(x, y, true);
  s.Renumber();
  // Searches for a tour from the given corner and accepts it only if it covers all 15 * 15 = 225
  // cells. NoTour is cleared after that success, since a crossword without a tour offers no cells
  // to place on.
  auto findTour = [&](int sx, int sy) {
    s.TourFill->StartX = static_cast<uint8_t>(sx);
    s.TourFill->StartY = static_cast<uint8_t>(sy);
    if (s.TourFill->FindTour(10000) != 225) return false;
    s.NoTour = false;
    return true;
  };
  ASSERT_TRUE(findTour(0, 0));
  auto& k = static_cast<TKnightCrossword&>(*c);
  AddWords(*c->Dictionary, {"abc", "xyz"});
  ASSERT_EQ(Place(*c, k.TourCells(9, 3), "abc"), kPlaceOk);
  ASSERT_EQ(Place(*c, k.TourCells(210, 3), "xyz"), kPlaceOk);
  TCrosswordWords list;
  k.CopyWordsTo(list);
  // The words are saved by position first, then removed from the board. The loop clears any that
  // are still in the list, so those found after the second tour can only come from
  // PlaceWordsFrom().
  c->ClearZone(0, 0, 14, 14, true);
  while (c->Words.Count() > 0) c->ClearWordAt(kindfill::RecordPath(*c, 0));
  ASSERT_TRUE(findTour(14, 14));
  k.PlaceWordsFrom(list);
  ASSERT_EQ(c->Words.Count(), 2);
  for (auto [pos, word] : {std::pair{9, "abc"}, {210, "xyz"}}) {
    // The second tour starts in the opposite corner, so positions 9 and 210 have to be looked up
    // again. The word must stand at its position in the new tour, not on its old cells.
    const TCoord cell = k.TourCells(pos, 1);
    TShablonWords at;
    c->GetWordsAt(cell.GetX(0), cell.GetY(0), at);
    ASSERT_EQ(at.Count(), 1) << pos;
    const int i = c->Words.FindEntry(WordEntryX(at[0]), WordEntryY(at[0]), WordEntryStepsView(at[0]));
    ASSERT_GE(i, 0);
    EXPECT_EQ(c->Words.GetWord(i), word);
    EXPECT_EQ(c->Words.EntryX(i), cell.GetX(0)) << "the word begins at the same tour position";
  }
}

}  // namespace
