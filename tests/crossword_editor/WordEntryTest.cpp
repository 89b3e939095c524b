// Word and letter entry of the editing window: the popups, choosing and inserting words, words laid
// out by hand, the two-click start, the honeycomb turn and the letter check.
#include <gtest/gtest.h>

#include <deque>

#include "../crosswords/CrosswordFixture.h"
#include "CountingKit.h"
#include "crossword_editor/CrosswordUndo.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "crossword_editor/WordEntry.h"
#include "crosswords/CrosswordKinds.h"
#include "templates/ChainwordShablon.h"
#include "templates/HoneyShablon.h"
#include "templates/KinderShablon.h"
#include "templates/KnightShablon.h"
#include "templates/KnightFill.h"

namespace {

const char kLatin[] = "abcdefghijklmnopqrstuvwxyz";

// Scripted dialogs and a record of what the window was asked to do.
struct FakeHost : TWordEntryHost {
  // Queued finder answers are used one per call in order; with none left a default answer is
  // returned, which the entry takes as Cancel.
  std::deque<TFinderAnswer> finder;
  std::vector<TFinderRequest> requests;
  TLetterAnswer letterAnswer = TLetterAnswer::Cancel;
  std::string letterText, letterShown;
  // Picks an item from a shown popup. Left unset, the popup returns an empty string and so nothing
  // is chosen.
  std::function<std::string(const std::vector<std::string>&)> choose;
  std::vector<std::vector<std::string>> popups;
  bool autoGo = true;
  bool handShown = false;
  int handCloses = 0, refreshes = 0, highlightClears = 0;
  std::vector<std::string> handTexts;
  std::vector<int> recounted, definitions;

  TFinderAnswer RunWordFinder(const TFinderRequest& r) override {
    requests.push_back(r);
    if (finder.empty()) return {};
    TFinderAnswer a = finder.front();
    finder.pop_front();
    return a;
  }
  // The text is filled in even for Cancel, so the entry has to go by the returned answer and not
  // by the text.
  TLetterAnswer RunLetterDialog(const TCrossword&, const std::string& letters, std::string& text) override {
    letterShown = letters;
    text = letterText;
    return letterAnswer;
  }
  std::string ShowPopup(const TCrossword&, const std::vector<std::string>& items, int, int) override {
    popups.push_back(items);
    return choose ? choose(items) : std::string();
  }
  void ShowHandWindow() override { handShown = true; }
  void CloseHandWindow() override {
    handShown = false;
    ++handCloses;
  }
  void SetHandWindowText(const std::string& t) override { handTexts.push_back(t); }
  // With true a hand-laid word moves on by itself while just one next cell is possible; with false
  // a test places the cells through ContinueHandWord.
  bool HandAutoGoForward() const override { return autoGo; }
  void OpenDefinitions(int w, bool) override { definitions.push_back(w); }
  void RefreshView() override { ++refreshes; }
  void RecountCrossings(int i) override { recounted.push_back(i); }
  void ClearHighlight() override { ++highlightClears; }
};

TFinderAnswer Ok(const std::string& word, const std::string& definition = "", int cells = 0) {
  return {true, word, definition, cells};
}

// A crossword with its word entry and scripted host. The entry keeps references to state and host,
// so both are declared before it; the crossword moves in only afterwards, so the entry has to
// reach it through the state. References into the crossword taken before the move stay valid,
// since only the pointer changes hands.
struct Editor {
  TCrosswordEditState state;
  FakeHost host;
  TCrosswordWordEntry entry{state, host};
  explicit Editor(std::unique_ptr<TCrossword> c) { state.Crossword = std::move(c); }
  TCrossword& C() { return *state.Crossword; }
  // The undo kinds pushed, oldest first.
  std::vector<int> UndoKinds() const {
    std::vector<int> k;
    // The first byte of a record is its kind; going through unsigned char keeps values above 127
    // from turning negative.
    for (int i = 0; i < state.Otkat.Count(); ++i) k.push_back(static_cast<unsigned char>(state.Otkat.Item(i)[0]));
    return k;
  }
};

// A 3 x 3 classic grid with an across and a down word through (0, 0).
std::unique_ptr<TCrossword> Corner() {
  // Slot 0 runs across and slot 1 down. Both кот and кит begin with к, so they can stand together,
  // while кот in one slot fixes the mask of the other to к and two blanks.
  return ClassicWithWords({"...", ".##", ".##"}, {U("кот"), U("кит"), U("дом"), U("ъяв"), U("яма")});
}

// The letter count depends on the dictionary type: one for 0, two for 1, while for 2 both none and
// three pass; 3 takes four letters here and 4 refuses two. Spaces around the text are cut first.
// The alphabet is checked before the count: "аД" with type 0 is two letters long, yet the message
// names Д.
TEST(LetterCheck, CountAndAlphabetByDictionaryType) {
  const std::string abc = U("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
  struct Case {
    const char* text;
    int type;
    const char* message;  // empty: accepted
  };
  const Case cases[] = {
      {"", 0, "Неверное количество символов"},  {"я", 0, ""},
      {" д ", 0, ""},                              {"дд", 0, "Неверное количество символов"},
      {"q", 0, "Недопустимый символ \"q\""},      {"аД", 0, "Недопустимый символ \"Д\""},
      {"аб", 1, ""},                               {"а", 1, "Неверное количество символов"},
      {"", 2, ""},                                 {"абв", 2, ""},
      {"а1", 2, "Недопустимый символ \"1\""},     {"аб", 4, "Неверное количество символов"},
      {"абвг", 3, ""},
  };
  for (const Case& k : cases) {
    const TLetterCheck r = ValidateLetters(U(k.text), abc, k.type);
    EXPECT_EQ(r.ok, *k.message == 0) << k.text << " type " << k.type;
    EXPECT_EQ(r.message, U(k.message)) << k.text << " type " << k.type;
  }
  EXPECT_EQ(TrimLetters(U(" аб \t")), U("аб"));
}

TEST(CrosswordPopups, CellPopupItemsAndTheFixedSwitch) {
  Editor e(Corner());
  TCrossword& c = e.C();
  ASSERT_EQ(c.Words.Count(), 2);
  ASSERT_EQ(c.SetWord(0, U("кот"), false, false, false), kPlaceOk);
  ASSERT_EQ(c.SetWord(1, U("кит"), false, false, false), kPlaceOk);
  // Only slot 1 is fixed, so the same item reads as fixing for word 0 and as unfixing for word 1:
  // the caption names what the click will do.
  c.Words.SetFixed(1, true);
  // Two slots through the corner: Ctrl+right shows the menu.
  TModifiers ctrl;
  ctrl.ctrl = true;
  // Code 1 opens the letter dialog, 4 and 5 add and cut key word cells, 2 opens definitions and 3
  // switches the fixed flag.
  const TCrosswordPopup two = BuildCellPopup(c, 0, 0, ctrl, TMouseButton::Right);
  EXPECT_TRUE(two.runNow.empty());
  const std::vector<std::string> want = {CellItem('1', 0, 0), CellItem('4', 0, 0), "-", WordItem('2', 0),
                                         WordItem('2', 1), "-", WordItem('3', 0), WordItem('3', 1)};
  EXPECT_EQ(two.items, want);
  EXPECT_EQ(PopupItemText(c, WordItem('3', 0)).fixed, U("Зафикировать "));
  EXPECT_EQ(PopupItemText(c, WordItem('3', 1)).fixed, U("Расфиксировать "));
  EXPECT_EQ(PopupItemText(c, WordItem('2', 1)).word, U("кит"));
  // Item "2" opens the definitions at its word after a record of the whole grid; without a
  // definition window the menu leaves it out.
  e.entry.ExecutePopupItem(WordItem('2', 1));
  EXPECT_EQ(e.host.definitions, (std::vector<int>{1}));
  EXPECT_EQ(e.UndoKinds(), (std::vector<int>{3}));
  // The two code 2 items go but both separators stay, so they end up side by side.
  const TCrosswordPopup bare = BuildCellPopup(c, 0, 0, ctrl, TMouseButton::Right, false);
  EXPECT_EQ(bare.items, (std::vector<std::string>{CellItem('1', 0, 0), CellItem('4', 0, 0), "-", "-", WordItem('3', 0),
                                                  WordItem('3', 1)}));
  // One slot: Ctrl+right or Alt+right switches its fixed flag at once, Ctrl+Shift does not.
  for (TModifiers m : {TModifiers{false, true, false}, TModifiers{false, false, true}}) {
    // The braces give Shift, Ctrl and Alt in that order. Cell (2, 0) lies in slot 0 alone, so
    // there is nothing to choose and the flag flips without a popup.
    const bool before = c.Words.IsFixed(0);
    e.entry.CellPopup(2, 0, m, TMouseButton::Right, 0, 0);
    EXPECT_NE(c.Words.IsFixed(0), before);
  }
  EXPECT_TRUE(e.host.popups.empty());
  e.entry.CellPopup(2, 0, TModifiers{true, true, false}, TMouseButton::Right, 0, 0);
  ASSERT_EQ(e.host.popups.size(), 1u);
  EXPECT_TRUE(BuildCellPopup(c, 0, 0, {}, TMouseButton::Left).items.empty());
  // A key cell offers its clearing; a black cell gives an empty menu.
  c.Shablon->SetKeyWordCell(0, 0, c.Shablon->BeginNumber);
  // Cell (0, 0) now carries the first key number, so item 1 changes from adding to clearing.
  EXPECT_EQ(BuildCellPopup(c, 0, 0, {}, TMouseButton::Right).items[1], CellItem('5', 0, 0));
  EXPECT_TRUE(BuildCellPopup(c, 1, 1, {}, TMouseButton::Right).items.empty());
  // With key words disallowed that item is left out and the separator moves up into its position.
  c.Shablon->KeyWordAllowed = false;
  EXPECT_EQ(BuildCellPopup(c, 0, 0, {}, TMouseButton::Right).items[1], "-");
}

// A slot without a word is named by its direction, and once a word is set by the word itself. When
// just one action remains, it is put in runNow instead of a menu: the black cell (1, 1) has no
// slot, so only the add item is left there.
TEST(CrosswordPopups, WordChoiceShowsDirectionsOrPositionsOfEmptySlots) {
  auto c = Corner();
  const TCrosswordPopup corner = BuildWordChoicePopup(*c, false, 0, 0);
  ASSERT_EQ(corner.items.size(), 2u);
  EXPECT_EQ(PopupItemText(*c, corner.items[0]).fixed + PopupItemText(*c, corner.items[0]).word,
            U("Редактировать слово <по горизонтали>"));
  EXPECT_EQ(PopupItemText(*c, corner.items[1]).word, U("<по вертикали>"));
  ASSERT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
  EXPECT_EQ(PopupItemText(*c, BuildWordChoicePopup(*c, false, 0, 0).items[0]).word, U("кот"));
  // One slot runs the choice at once; the add item comes first when allowed.
  EXPECT_EQ(BuildWordChoicePopup(*c, false, 2, 0).runNow, EditWordItem(0, ""));
  EXPECT_EQ(BuildWordChoicePopup(*c, true, 2, 0).items, (std::vector<std::string>{CellItem('6', 2, 0), "-", EditWordItem(0, U("кот"))}));
  EXPECT_EQ(BuildWordChoicePopup(*c, true, 1, 1).runNow, CellItem('6', 1, 1));

  // A chainword worked on its slots: the two words sharing a cell by their positions.
  std::unique_ptr<TCrossword> chain;
  ASSERT_TRUE(CreateCrossword(3, false, chain));
  chain->SetWidth(4);
  chain->SetHeight(2);
  auto& s = static_cast<TChainwordShablon&>(*chain->Shablon);
  // The chain snakes right along row 0, drops at (3, 0) and returns left along row 1. With an
  // overlap of one cell and the mark on (3, 0), the two words share that cell.
  for (int x = 0; x < 3; ++x) s.SetChainStepRaw(x, 0, kChainRight);
  s.SetChainStepRaw(3, 0, kChainDown);
  for (int x = 0; x < 4; ++x) s.SetChainStepRaw(x, 1, kChainLeft);
  s.StartX = s.StartY = 0;
  s.Overlap = 1;
  s.SetMarkedCell(3, 0, true);
  s.Renumber();
  chain->RebuildWords();
  const TCrosswordPopup shared = BuildWordChoicePopup(*chain, false, 3, 0);
  ASSERT_EQ(shared.items.size(), 2u);
  EXPECT_EQ(PopupItemText(*chain, shared.items[0]).word, U("<1-е слово>"));
  EXPECT_EQ(PopupItemText(*chain, shared.items[1]).word, U("<2-е слово>"));
}

// A caption carries its code, cell and word number and is the only thing passed from popup to
// action. The display text may hold a semicolon itself, as "a;b" shows.
TEST(CrosswordPopups, CaptionsParseBackAndMalformedOnesDoNothing) {
  TPopupItem it;
  ASSERT_TRUE(ParsePopupItem(TurnItem('9', 12, 3, 45), it));
  EXPECT_EQ(it.code, '9');
  EXPECT_EQ(it.x, 12);
  EXPECT_EQ(it.y, 3);
  EXPECT_EQ(it.word, 45);
  ASSERT_TRUE(ParsePopupItem(EditWordItem(7, "a;b"), it));
  EXPECT_EQ(it.word, 7);
  EXPECT_EQ(it.display, "a;b");
  Editor e(Corner());
  for (const std::string& bad : std::vector<std::string>{"", "-", "0", "1", "1 ", "3", "3x", "7;", "75", "8ab", "3999",
                                                       "2-1", "\xff"}) {
    // A bad caption may still parse as long as it does not name one of the two words at a cell
    // inside the grid. The fields are read only after a successful parse, so leftovers from an
    // earlier round do not count.
    EXPECT_FALSE(ParsePopupItem(bad, it) && it.word >= 0 && it.word < 2 && e.C().InGrid(it.x, it.y)) << bad;
    e.entry.ExecutePopupItem(bad);
  }
  EXPECT_EQ(e.state.Otkat.Count(), 0);
  EXPECT_TRUE(e.host.requests.empty());
}

TEST(ChooseWordForSlot, OkCancelAndOkWithoutAWord) {
  Editor e(Corner());
  TCrossword& c = e.C();
  e.state.FixedWord = true;
  // Cancel changes nothing.
  e.entry.ChooseWordForSlot(0);
  EXPECT_FALSE(c.Words.HasWord(0));
  EXPECT_EQ(e.state.Otkat.Count(), 0);
  ASSERT_EQ(e.host.requests.size(), 1u);
  // One space stands for an empty cell, and a slot of the grid has a set length, so the finder may
  // not change it.
  EXPECT_EQ(e.host.requests[0].mask, "   ");
  EXPECT_FALSE(e.host.requests[0].lengthEditable);
  // A word with the definition viewed in the finder.
  e.host.finder.push_back(Ok(U("кот"), U("зверь")));
  e.entry.ChooseWordForSlot(0);
  EXPECT_EQ(c.Words.GetWord(0), U("кот"));
  EXPECT_TRUE(c.Words.IsFixed(0));
  EXPECT_EQ(c.Words.GetOpr(0), U("зверь"));
  EXPECT_EQ(e.UndoKinds(), (std::vector<int>{2}));
  EXPECT_EQ(e.state.Otkat.Item(0).substr(3), "0");
  // The down slot starts with the corner's letter, and the finder shows the slot's word.
  e.host.finder.push_back(Ok(U("кит")));
  e.entry.ChooseWordForSlot(1);
  EXPECT_EQ(e.host.requests.back().mask, U("к  "));
  e.host.finder.push_back(Ok(""));
  e.entry.ChooseWordForSlot(0);
  EXPECT_EQ(e.host.requests.back().chosenWord, U("кот"));
  EXPECT_EQ(e.host.requests.back().chosenDefinition, U("зверь"));
  EXPECT_FALSE(c.Words.HasWord(0)) << "OK with no word empties the slot";
  // Kind 2 is pushed for putting a word in and kind 1 for emptying the slot.
  EXPECT_EQ(e.UndoKinds(), (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(e.host.recounted.back(), 0);
}

// Latin letters are outside the alphabet, five letters do not fit three cells, and a word already
// in slot 0 is refused in slot 1. Filling the last empty slot brings the full-crossword message
// after a placement that worked.
TEST(ChooseWordForSlot, MessagesByResultAndTheFullCrossword) {
  Editor e(Corner());
  TCrossword& c = e.C();
  RecordingMessages* m = DefaultMessages();
  ASSERT_NE(m, nullptr);
  m->Clear();
  struct Case {
    const char* word;
    const char* message;
  };
  for (const Case& k : {Case{"kot", "Ошибка вставки слова kot.\r\nСлово содержит недопустимые символы!"},
                        Case{"домик", "Ошибка вставки слова домик.\r\nСлово не подходит по маске!"}}) {
    e.host.finder.push_back(Ok(U(k.word)));
    e.entry.ChooseWordForSlot(0);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U(k.message)}));
    EXPECT_FALSE(c.Words.HasWord(0));
  }
  e.host.finder.push_back(Ok(U("кот")));
  e.entry.ChooseWordFromList(0);
  EXPECT_TRUE(TakeMessages().empty());
  e.host.finder.push_back(Ok(U("кот")));
  e.entry.ChooseWordFromList(1);
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("Ошибка вставки слова кот.\r\nСлово уже использовано!")}));
  e.host.finder.push_back(Ok(U("кит")));
  e.entry.ExecutePopupItem(EditWordItem(1, ""));
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("Кроссворд заполнен полностью!")}));
}

// Records the checks of every placement and answers the first with a code.
struct CheckedCrossword : TClassicCrossword {
  struct Call {
    bool letters, startLetters, analogs;
  };
  std::vector<Call> calls;
  int firstCode = kPlaceOk;
  int SetWord(int i, const std::string& word, bool checkLetters, bool checkStartLetters, bool checkAnalogs) override {
    calls.push_back({checkLetters, checkStartLetters, checkAnalogs});
    // The call is recorded before this test, so a size of one means the first attempt. The slot is
    // cleared on refusal, and a repeated call goes to the base version with the checks off, so the
    // word goes in and only the recorded flags matter.
    if (calls.size() == 1 && firstCode != kPlaceOk) {
      ClearWord(i);
      return firstCode;
    }
    return TCrossword::SetWord(i, word, false, false, false);
  }
};

// A start letter or analog warning is a question. Ok repeats the placement with that one check
// dropped: after kPlaceStartLetter the second call has startLetters false and analogs still true.
// Cancel makes no second call, so the last two flags of those rows are not looked at.
TEST(ChooseWordForSlot, EachWarningDropsOnlyItsOwnCheck) {
  struct Case {
    int code;
    MsgAnswer answer;
    bool placed;
    bool repeatStartLetters, repeatAnalogs;
  };
  const Case cases[] = {
      {kPlaceStartLetter, MsgAnswer::Ok, true, false, true},
      {kPlaceStartLetter, MsgAnswer::Cancel, false, false, false},
      {kPlaceAnalog, MsgAnswer::Ok, true, true, false},
      {kPlaceAnalog, MsgAnswer::Cancel, false, false, false},
  };
  for (const Case& k : cases) {
    auto owned = std::make_unique<CheckedCrossword>();
    CheckedCrossword* c = owned.get();
    SetGrid(*c, {"...", ".##", ".##"});
    AddWords(*c->Dictionary, {U("кот")});
    Editor e(std::move(owned));
    e.state.CheckSetWord = true;
    c->firstCode = k.code;
    DefaultMessages()->Clear();
    DefaultMessages()->Script(k.answer);
    e.host.finder.push_back(Ok(U("кот")));
    e.entry.ChooseWordForSlot(0);
    EXPECT_EQ(c->Words.HasWord(0), k.placed) << k.code;
    ASSERT_EQ(c->calls.size(), k.answer == MsgAnswer::Ok ? 2u : 1u) << k.code;
    EXPECT_TRUE(c->calls[0].letters && c->calls[0].startLetters && c->calls[0].analogs);
    if (c->calls.size() == 2) {
      EXPECT_TRUE(c->calls[1].letters) << "a repetition never places letters outside the alphabet";
      EXPECT_EQ(c->calls[1].startLetters, k.repeatStartLetters) << k.code;
      EXPECT_EQ(c->calls[1].analogs, k.repeatAnalogs) << k.code;
    }
    ASSERT_EQ(DefaultMessages()->Log().size(), 1u);
    EXPECT_EQ(DefaultMessages()->Log()[0].kind, MsgKind::OkCancel);
  }
  // A full analog block is only reported.
  auto c = Corner();
  c->UseAnalogs = c->CheckAnalogs = true;
  // The analog list holds кот itself, so the word is blocked by a plain message and no answer is
  // scripted for it.
  c->AnalogWords.AddWord(U("кот"));
  Editor e(std::move(c));
  DefaultMessages()->Clear();
  e.host.finder.push_back(Ok(U("кот")));
  e.entry.ChooseWordForSlot(0);
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("Слово кот заблокировано из-за уже поставленного слова-аналога.")}));
  EXPECT_FALSE(e.C().Words.HasWord(0));
}

// Setting and deleting leave the same pair, a record of kind 3 and one of kind 5. Cell (1, 0)
// belongs to slot 0 alone, so a single recount is asked for.
TEST(LetterDialog, SetAndDeleteEachPushTwoRecords) {
  Editor e(Corner());
  TCrossword& c = e.C();
  e.host.letterAnswer = TLetterAnswer::Cancel;
  e.entry.ExecutePopupItem(CellItem('1', 1, 0));
  EXPECT_EQ(e.state.Otkat.Count(), 0);
  e.host.letterAnswer = TLetterAnswer::Set;
  e.host.letterText = U("о");
  e.entry.ExecutePopupItem(CellItem('1', 1, 0));
  EXPECT_EQ(e.host.letterShown, "") << "not a hand letter yet";
  EXPECT_EQ(c.GetLetter(1, 0), U("о"));
  EXPECT_EQ(e.UndoKinds(), (std::vector<int>{3, 5}));
  EXPECT_EQ(e.host.recounted, (std::vector<int>{0}));
  e.host.letterAnswer = TLetterAnswer::Delete;
  e.entry.ExecutePopupItem(CellItem('1', 1, 0));
  EXPECT_EQ(e.host.letterShown, U("о"));
  EXPECT_TRUE(c.IsEmptyCell(1, 0));
  EXPECT_EQ(e.UndoKinds(), (std::vector<int>{3, 5, 3, 5}));
  const std::string& last = e.state.Otkat.Item(3);
  // Bytes 1 and 2 are the column and row. The length is given because the zero byte would
  // otherwise end the literal.
  EXPECT_EQ(last.substr(1, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(last.substr(3), U("о")) << "the letters the cell held before";
}

TEST(KeyWordItems, AddTheNextCellAndCutBeforeOne) {
  Editor e(Corner());
  TCrossword& c = e.C();
  ASSERT_EQ(c.SetWord(0, U("кот"), false, false, false), kPlaceOk);
  // Cells are appended in click order, so (2, 0) becomes the third and gets BeginNumber + 2.
  for (int x = 0; x < 3; ++x) e.entry.ExecutePopupItem(CellItem('4', x, 0));
  EXPECT_EQ(c.Shablon->GetKeyWordLength(), 3);
  EXPECT_EQ(c.Shablon->GetKeyWordIndex(2, 0), c.Shablon->BeginNumber + 2);
  e.entry.ExecutePopupItem(CellItem('5', 1, 0));
  // Clearing the second cell drops the third with it, so the length goes from 3 to 1.
  EXPECT_EQ(c.Shablon->GetKeyWordLength(), 1);
}

// ---- words laid along paths ----

// A grid of letter cells only, over the Latin alphabet.
std::unique_ptr<TCrossword> LatinGrid(int kind, int w, int h) {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(kind, false, c));
  c->SetWidth(w);
  c->SetHeight(h);
  c->Dictionary->Alphabet = kLatin;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) c->Shablon->SetLetterCell(x, y, true);
  return c;
}

// A free-form crossword that starts without word records, so a count of one later means the word
// just entered. FreeForm is set before RebuildWords, which works out the word list.
std::unique_ptr<TCrossword> Open(int kind, int w, int h, const std::vector<std::string>& words) {
  auto c = LatinGrid(kind, w, h);
  c->FreeForm = true;
  c->RebuildWords();
  AddWords(*c->Dictionary, words);
  return c;
}

TEST(HandWord, FillWordLaidCellByCellWithAutomaticAdvance) {
  // One row: every next cell is the only one, so the word lays itself out.
  Editor e(Open(5, 3, 1, {"abc"}));
  e.host.finder.push_back(Ok("abc", "def"));
  e.entry.ExecutePopupItem(CellItem('6', 0, 0));
  ASSERT_EQ(e.host.requests.size(), 1u);
  EXPECT_TRUE(e.host.requests[0].lengthEditable);
  EXPECT_EQ(e.host.requests[0].maxLength, 3);
  EXPECT_EQ(e.state.HandMode, 0);
  EXPECT_FALSE(e.host.handShown);
  ASSERT_EQ(e.C().Words.Count(), 1);
  EXPECT_EQ(e.C().Words.GetWord(0), "abc");
  EXPECT_EQ(e.C().Words.EntrySteps(0), "66");
  EXPECT_FALSE(e.C().Words.HasOpr(0)) << "a word laid by hand takes no definition";
  // Laid letters are small and the rest follow ~ in capitals. The third cell completes the word,
  // so no text is sent for it, and one undo record covers the whole word.
  EXPECT_EQ(e.host.handTexts, (std::vector<std::string>{"a~BC", "ab~C"}));
  EXPECT_EQ(e.UndoKinds(), (std::vector<int>{3}));
}

TEST(HandWord, StepsBackCancelAndClose) {
  // A 2 x 2 grid: from a corner two cells may follow, so nothing advances by itself.
  for (int ending = 0; ending < 3; ++ending) {
    Editor e(Open(5, 2, 2, {"abcd"}));
    e.host.autoGo = false;
    e.host.finder.push_back(Ok("abcd"));
    e.entry.InsertWordAtCell(0, 0);
    ASSERT_EQ(e.state.HandMode, 1);
    EXPECT_TRUE(e.host.handShown);
    EXPECT_EQ(e.state.HandPath.Count(), 1);
    EXPECT_EQ(e.state.NextCells.Count(), 2);
    e.entry.ContinueHandWord(1, 0, true);
    EXPECT_EQ(e.host.handTexts.back(), "ab~CD");
    if (ending == 0) {
      e.entry.HandBack();
      EXPECT_EQ(e.host.handTexts.back(), "a~BCD");
      EXPECT_EQ(e.state.HandMode, 1);
      e.entry.HandBack();  // past the first cell
    } else if (ending == 1) {
      e.entry.HandCancel();
    } else {
      e.entry.HandWindowClosed();
    }
    EXPECT_EQ(e.state.HandMode, 0) << ending;
    EXPECT_FALSE(e.host.handShown) << ending;
    EXPECT_EQ(e.state.HandPath.Count(), 0);
    EXPECT_EQ(e.C().Words.Count(), 0) << "nothing placed";
    EXPECT_TRUE(e.C().IsEmptyCell(1, 0));
  }
  // Laid to the end by hand, the word goes along the cells chosen.
  Editor e(Open(5, 2, 2, {"abcd"}));
  e.host.autoGo = false;
  e.host.finder.push_back(Ok("abcd"));
  e.entry.InsertWordAtCell(0, 0);
  // The path goes down, right and up from (0, 0), so b, c and d land on (0, 1), (1, 1) and (1, 0)
  // and the rows read ad and bc.
  for (auto [x, y] : {std::pair{0, 1}, {1, 1}, {1, 0}}) e.entry.ContinueHandWord(x, y, true);
  ASSERT_EQ(e.C().Words.Count(), 1);
  EXPECT_EQ(GridRows(e.C()), (std::vector<std::string>{"ad", "bc"}));
  EXPECT_EQ(e.state.HandMode, 0);
  EXPECT_EQ(e.host.handCloses, 1);
}

TEST(InsertWordAtCell, WordsFromACellInTheKindsLaidByHand) {
  struct Case {
    int kind;
    const char* word;
    const char* steps;
  };
  // The line scanword runs along its row; the English crossword and football from a second cell.
  for (const Case& k : {Case{4, "abc", "66"}, Case{6, "abcd", "333"}, Case{7, "abc", "22"}}) {
    Editor e(Open(k.kind, 4, 4, {k.word}));
    e.host.finder.push_back(Ok(k.word, "clue"));
    if (k.kind == 4) {
      e.entry.InsertWordAtCell(0, 0);
    } else {
      // A word grid needs a direction, so the first click starts the path and the second fixes the
      // step: (1, 1) gives 3, down and right, and (0, 1) gives 2, down. The word then runs on in
      // that direction, abcd as 333.
      e.entry.BeginWordAtCell(0, 0);
      e.entry.InsertWordAtCell(k.steps[0] == '3' ? 1 : 0, 1);
    }
    ASSERT_EQ(e.host.requests.size(), 1u);
    EXPECT_TRUE(e.host.requests[0].chooseFirstLength && e.host.requests[0].lengthEditable);
    ASSERT_EQ(e.C().Words.Count(), 1) << k.kind;
    EXPECT_EQ(e.C().Words.EntrySteps(0), k.steps) << k.kind;
    EXPECT_EQ(e.C().Words.GetWord(0), k.word);
    EXPECT_EQ(e.C().Words.GetOpr(0), "clue");
    EXPECT_TRUE(e.C().Words.IsFixed(0));
    // OK without a word takes the word off: from the start of a word grid's path, or through its item.
    e.host.finder.push_back(Ok("", "", static_cast<int>(std::string(k.word).size())));
    if (k.kind == 4) {
      e.entry.ExecutePopupItem(EditWordItem(0, k.word));
    } else {
      // Puts the start cell back by hand, as the first click would, so the second cell leads to
      // the word standing there.
      e.state.HandPath.AddKey(0, 0, "");
      e.entry.InsertWordAtCell(k.steps[0] == '3' ? 1 : 0, 1);
    }
    EXPECT_EQ(e.C().Words.Count(), 0) << k.kind;
    EXPECT_GT(e.host.highlightClears, 0);
  }
}

// Counts the neighbours the second click may use: the middle of a 3 x 3 grid has eight, diagonals
// included. HandMode 2 means that the second click is awaited, where 1 means a word being laid
// cell by cell.
TEST(InsertWordAtCell, TwoClickStartOffersNeighboursOrEnds) {
  Editor e(Open(6, 3, 3, {"abc"}));
  e.entry.BeginWordAtCell(1, 1);
  EXPECT_EQ(e.state.HandMode, 2);
  EXPECT_EQ(e.state.NextCells.Count(), 8);
  EXPECT_EQ(e.state.HandPath.Count(), 1);
  // A lone letter cell offers nothing: the start ends at once.
  Editor lone(Open(6, 1, 1, {"abc"}));
  lone.entry.BeginWordAtCell(0, 0);
  EXPECT_EQ(lone.state.HandMode, 0);
  EXPECT_EQ(lone.state.HandPath.Count(), 0);
}

TEST(HoneycombTurn, RingWordTurnsAndKeepsItsDefinition) {
  auto c = LatinGrid(8, 3, 3);
  auto& s = static_cast<TBaseHoneyShablon&>(*c->Shablon);
  // The middle cell becomes the clue and its six neighbours the ring the word runs round. Arrow 0
  // is the state the later checks compare with.
  s.SetLetterCell(1, 1, false);
  s.SetStrelkaCell(1, 1, 0);
  s.Renumber();
  c->RebuildWords();
  AddWords(*c->Dictionary, {"abcdef"});
  ASSERT_EQ(c->Words.Count(), 1);
  ASSERT_EQ(c->SetWord(0, "abcdef", false, false, false), kPlaceOk);
  c->Words.SetOpr(0, "clue");
  const std::string before = c->Words.EntrySteps(0);
  const int x0 = c->Words.EntryX(0), y0 = c->Words.EntryY(0);
  Editor e(std::move(c));
  // The clue cell's popup starts with the two turns; Ctrl+Shift turns at once.
  const TCrosswordPopup p = BuildCellPopup(e.C(), 1, 1, {}, TMouseButton::Right);
  ASSERT_GE(p.items.size(), 3u);
  EXPECT_EQ(p.items[0], TurnItem('8', 1, 1, 0));
  EXPECT_EQ(p.items[2], "-");
  e.entry.CellPopup(1, 1, TModifiers{true, true, false}, TMouseButton::Right, 0, 0);
  // One turn leaves two records, kind 1 and then kind 4, yet ApplyUndo below is called once and
  // brings back the word, its definition and the arrow.
  EXPECT_EQ(e.UndoKinds(), (std::vector<int>{1, 4}));
  EXPECT_NE(s.GetHoneyStrelka(1, 1), 0);
  EXPECT_TRUE(e.C().Words.EntryX(0) != x0 || e.C().Words.EntryY(0) != y0 || e.C().Words.EntrySteps(0) != before);
  EXPECT_EQ(e.C().Words.GetWord(0), "abcdef");
  EXPECT_EQ(e.C().Words.GetOpr(0), "clue");
  // And back the other way.
  e.entry.ExecutePopupItem(TurnItem('9', 1, 1, 0));
  EXPECT_EQ(s.GetHoneyStrelka(1, 1), 0);
  EXPECT_EQ(e.C().Words.EntrySteps(0), before);
  // One undo takes the last turn back, word and definition included, without a question.
  e.entry.ExecutePopupItem(TurnItem('8', 1, 1, 0));
  DefaultMessages()->Clear();
  EXPECT_TRUE(ApplyUndo(e.state));
  // Undo must be silent, so a message is a failure; it is converted to UTF-8 for the test log.
  for (const std::string& m : TakeMessages()) ADD_FAILURE() << Cp1251ToUtf8(m);
  EXPECT_EQ(s.GetHoneyStrelka(1, 1), 0);
  ASSERT_EQ(e.C().Words.Count(), 1);
  EXPECT_EQ(e.C().Words.EntrySteps(0), before);
  EXPECT_EQ(e.C().Words.GetWord(0), "abcdef");
  EXPECT_EQ(e.C().Words.GetOpr(0), "clue");
}

// The word has to end with the letter it starts with: abcdefgh fails on a and h and leaves the
// slot empty, abcdefga goes in. The form is set before Renumber and RebuildWords, which lay the
// slot out.
TEST(HoneycombTurn, ARingWhoseEndsDifferIsReportedWhenChosen) {
  auto c = LatinGrid(8, 3, 3);
  auto& s = static_cast<TBaseHoneyShablon&>(*c->Shablon);
  s.SetLetterCell(1, 1, false);
  s.SetStrelkaCell(1, 1, 0);
  s.WordForm = 3;  // clue + ring + clue: the ring closes on its first letter
  s.Renumber();
  c->RebuildWords();
  AddWords(*c->Dictionary, {"abcdefgh", "abcdefga"});
  Editor e(std::move(c));
  DefaultMessages()->Clear();
  e.host.finder.push_back(Ok("abcdefgh"));
  e.entry.ChooseWordForSlot(0);
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("В данном типе кроссворда первая и последняя буква должны совпадать!")}));
  EXPECT_FALSE(e.C().Words.HasWord(0));
  e.host.finder.push_back(Ok("abcdefga"));
  e.entry.ChooseWordForSlot(0);
  EXPECT_EQ(e.C().Words.GetWord(0), "abcdefga");
}

TEST(HoneycombTurn, MirrorWordsTurnWithItUnderSymmetricEditingAndOneUndoRestoresAll) {
  auto c = LatinGrid(8, 6, 3);
  auto& s = static_cast<TBaseHoneyShablon&>(*c->Shablon);
  s.SetLetterCell(1, 1, false);
  s.SetLetterCell(4, 1, false);
  // Columns mirror about the line between 2 and 3: the clue cells (1, 1) and (4, 1).
  s.SymmetryX.Enabled = true;
  // Centre 2 with Even pairs column x with 5 - x, so 1 goes with 4.
  s.SymmetryX.Centre = 2;
  s.SymmetryX.Even = true;
  s.SetStrelkaSym(1, 1, 0);
  s.Renumber();
  c->RebuildWords();
  AddWords(*c->Dictionary, {"abcdef", "ghijkl"});
  ASSERT_EQ(c->Words.Count(), 2);
  const int left = SlotNumbersAt(*c, 1, 1)[0], right = SlotNumbersAt(*c, 4, 1)[0];
  ASSERT_EQ(c->SetWord(left, "abcdef", false, false, false), kPlaceOk);
  ASSERT_EQ(c->SetWord(right, "ghijkl", false, false, false), kPlaceOk);
  c->Words.SetOpr(right, "mirror");
  const std::string before = c->GetZoneText(0, 0, 5, 2);
  const int arrowRight = s.GetHoneyStrelka(4, 1);
  Editor e(std::move(c));
  e.entry.ExecutePopupItem(TurnItem('8', 1, 1, left));
  EXPECT_NE(s.GetHoneyStrelka(4, 1), arrowRight) << "the mirror arrow turned too";
  // Each record follows its clue cell's ring and keeps its word and definition.
  for (auto [x, y, w, word] : {std::tuple{1, 1, left, "abcdef"}, {4, 1, right, "ghijkl"}}) {
    // The ring is read afresh from the template and compared with the record, so a record left on
    // the old steps would fail here.
    TShablonWords entries;
    s.GetWordsAt(x, y, entries);
    ASSERT_EQ(entries.Count(), 1);
    EXPECT_EQ(e.C().Words.EntrySteps(w), WordEntrySteps(entries, 0)) << x;
    EXPECT_EQ(e.C().Words.GetWord(w), word);
  }
  EXPECT_EQ(e.C().Words.GetOpr(right), "mirror");
  // Here the record before the arrow is kind 3, the whole grid, and not kind 1 as for a lone ring,
  // since two words change. One undo takes both records off the stack.
  EXPECT_EQ(e.UndoKinds(), (std::vector<int>{3, 4}));
  DefaultMessages()->Clear();
  EXPECT_TRUE(ApplyUndo(e.state));
  for (const std::string& m : TakeMessages()) ADD_FAILURE() << Cp1251ToUtf8(m);
  EXPECT_EQ(s.GetHoneyStrelka(4, 1), arrowRight);
  EXPECT_EQ(e.C().GetZoneText(0, 0, 5, 2), before);
  EXPECT_EQ(e.state.Otkat.Count(), 0);
}

// The question comes up once per call, so two texts are logged. Cancel leaves both words; Ok
// removes кит, which is in the analog list, and leaves кот, which is not.
TEST(RemoveAnalogWords, AskedFirstThenEveryAnalogGoes) {
  Editor e(Corner());
  TCrossword& c = e.C();
  ASSERT_EQ(c.SetWord(0, U("кот"), false, false, false), kPlaceOk);
  ASSERT_EQ(c.SetWord(1, U("кит"), false, false, false), kPlaceOk);
  c.AnalogWords.AddWord(U("кит"));
  DefaultMessages()->Clear();
  DefaultMessages()->Script(MsgAnswer::Cancel);
  e.entry.RemoveAnalogWords();
  EXPECT_TRUE(c.Words.HasWord(1));
  DefaultMessages()->Script(MsgAnswer::Ok);
  e.entry.RemoveAnalogWords();
  EXPECT_TRUE(c.Words.HasWord(0));
  EXPECT_FALSE(c.Words.HasWord(1));
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>(2, U("Удалить все слова-аналоги из кроссворда?"))));
}

}  // namespace

namespace {

// The kinds whose words start at a cell and follow the crossword's own path: a chainword worked
// free-form, the proverb crossword, the cross-chainword (from its second chain cell) and the knight
// crossword along its tour.
TEST(InsertWordAtCell, ChainProverbCrossChainAndKnightKinds) {
  auto latin = [](std::unique_ptr<TCrossword>& c, int kind, int w, int h) {
    ASSERT_TRUE(CreateCrossword(kind, false, c));
    c->SetWidth(w);
    c->SetHeight(h);
    c->Dictionary->Alphabet = kLatin;
  };
  struct Case {
    int kind;
    int x, y;
    const char* word;
  };
  for (const Case& k : {Case{3, 0, 0, "abcd"}, Case{12, 0, 0, "xay"}, Case{14, 0, 1, "ab"}, Case{15, 0, 0, "abcd"}}) {
    std::unique_ptr<TCrossword> c;
    latin(c, k.kind, k.kind == 15 ? 5 : k.kind == 3 ? 4 : 3, k.kind == 15 ? 5 : k.kind == 3 ? 2 : 3);
    TShablon& t = *c->Shablon;
    if (k.kind == 3) {
      auto& s = static_cast<TChainwordShablon&>(t);
      for (int x = 0; x < 3; ++x) s.SetChainStepRaw(x, 0, kChainRight);
      s.SetChainStepRaw(3, 0, kChainDown);
      for (int x = 0; x < 4; ++x) s.SetChainStepRaw(x, 1, kChainLeft);
      s.StartX = s.StartY = 0;
      s.Overlap = 1;
      s.Renumber();
    } else if (k.kind == 12) {
      auto& s = static_cast<TKinderShablon&>(t);
      for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) s.SetLetterCell(x, y, true);
      s.SetLine(0, 1, true);
      s.Renumber();
    } else if (k.kind == 14) {
      LayCrossChainFigure(static_cast<TCrossChainwordShablon&>(t));
    } else {
      LayKnightTour(*c);
    }
    c->FreeForm = true;
    c->RebuildWords();
    if (k.kind == 14) static_cast<TCrossChainword&>(*c).SyncChain();
    if (k.kind == 12) static_cast<TKinder&>(*c).SetProverb("abc");
    AddWords(*c->Dictionary, {k.word});
    // Read before the crossword moves into the editor: it is the path the entered word must
    // follow.
    const std::string steps = c->GetPathAt(TCoord(k.x, k.y, "", c->Width(), c->Height()));
    Editor e(std::move(c));
    e.host.finder.push_back(Ok(k.word));
    // The cross-chainword's first click offers the one next chain cell and goes on at once.
    e.entry.ExecutePopupItem(CellItem('6', k.x, k.y));
    EXPECT_EQ(e.state.HandMode, 0) << k.kind;
    ASSERT_EQ(e.C().Words.Count(), 1) << k.kind;
    EXPECT_EQ(e.C().Words.GetWord(0), k.word);
    EXPECT_EQ(e.C().Words.EntryX(0), k.x);
    EXPECT_EQ(e.C().Words.EntryY(0), k.y);
    // A word of n + 1 letters takes n steps, so abcd uses the first three of the path.
    const size_t n = std::string(k.word).size() - 1;
    if (k.kind != 14) {
      EXPECT_EQ(e.C().Words.EntrySteps(0), steps.substr(0, n)) << k.kind;
    }
    EXPECT_EQ(e.C().Words.EntryLength(0), static_cast<int>(n) + 1);
  }
}

}  // namespace

namespace {

// Word entry while the window counts: the entry reads and changes the crossword only under the
// counting lock (the ThreadSanitizer build runs this), and the counts follow what was entered.
TEST(CountingWordEntry, ChoicesLettersAndPopupsWhileTheWorkerCounts) {
  // Passes recounts on to the real counter as well as recording them; with recording alone the
  // counts would go stale as words change.
  struct CountingHost : FakeHost {
    TCrosswordEditState* state = nullptr;
    void RecountCrossings(int i) override {
      FakeHost::RecountCrossings(i);
      state->Counter.RecountCrossings(i);
    }
  };
  TCrosswordEditState state;
  state.Crossword = MakeClassic({".....", ".#.#.", ".....", ".#.#.", "....."});
  const std::vector<std::string> words = Words243();
  AddWords(*state.Crossword->Dictionary, words);
  CountingHost host;
  host.state = &state;
  TCrosswordWordEntry entry(state, host);
  state.SetVariantsCounting(true);
  ASSERT_TRUE(state.Counting);
  const int count = state.Crossword->Words.Count();
  // Sixty rounds go through the slots in turn. 37 and 243 share no factor, so round * 37 % 243
  // gives a different index in each round; words that do not fit are refused, which is part of the
  // load.
  for (int round = 0; round < 60; ++round) {
    const int slot = round % count;
    host.finder.push_back(Ok(words[static_cast<size_t>(round * 37 % 243)]));
    entry.ChooseWordForSlot(slot);
    entry.CellPopup(round % 5, 2, {}, TMouseButton::Right, 0, 0);
    entry.WordChoicePopup(false, 2, round % 5, 0, 0);
    host.letterAnswer = round % 3 == 0 ? TLetterAnswer::Set : TLetterAnswer::Delete;
    host.letterText = U("а");
    entry.ExecutePopupItem(CellItem('1', 2, 2));
    entry.ExecutePopupItem(WordItem('3', slot));
    // Emptying the next slot in every fourth round makes room for later words and adds removals to
    // the mix.
    if (round % 4 == 0) entry.ClearWordSlot((slot + 1) % count);
  }
  ExpectCurrentCounts(state.Counter, *state.Crossword);
  // Counting is switched off before state, host and entry go out of scope.
  state.SetVariantsCounting(false);
  // Refused words may have left messages in the recorder, which other tests share.
  DefaultMessages()->Clear();
}

}  // namespace
