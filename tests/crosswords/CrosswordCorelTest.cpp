// The crossword's pictures through the drawing server (recording stand-in) and as script lines.
#include <algorithm>

#include "CrosswordFixture.h"
#include "PictureKit.h"
#include "platform/Fonts.h"
#include "platform/RecordingCorelServer.h"
#include "templates/ComExport.h"

namespace {

std::string U8(const char* s) { return Utf8ToCp1251(s); }

// Writes each progress call as a line into a log that belongs to the test. The object keeps only a
// pointer, so the tests install nullptr before their log goes out of scope.
class RecordingProgress : public Progress {
 public:
  explicit RecordingProgress(Lines* log) : log_(log) {}
  void Start(const std::string&, int maximum) override { log_->push_back("Start " + std::to_string(maximum)); }
  void Step(int by) override { log_->push_back("Step " + std::to_string(by)); }
  void Finish() override { log_->push_back("Finish"); }

 private:
  Lines* log_;
};

std::unique_ptr<TCrossword> Filled() {
  auto c = MakeClassic({".....", ".#.#.", ".....", ".#.#.", "....."});
  const std::string abc = U8("абвгдежзик");
  // Equal letters lie on the diagonals: x + y runs from 0 to 8, so the tenth letter stands in no
  // cell, though it gets a code below.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if (c->Shablon->IsLetterCell(x, y)) c->SetCellText(x, y, std::string(1, abc[static_cast<size_t>((x + y) % 10)]));
  WordsFromCells(*c);
  // Codes 1 to 10 in alphabet order, with the flag set for every third letter (i = 0, 3, 6, 9), so
  // both states of it occur.
  for (int i = 0; i < 10; ++i) c->LetterCodes.Add(std::string(1, abc[static_cast<size_t>(i)]), i + 1, i % 3 == 0);
  c->HintLetters.Add(abc.substr(0, 1));
  c->ItalianParameters.HintCells = 3;
  return c;
}

TEST(CrosswordCorel, ScriptTextLines) {
  auto c = Filled();
  TFormatParameters f = DefaultFormatParameters;
  struct Case {
    std::string text;
    bool centred;
    int width;
    Lines want;
  };
  // The box is 30 x 40 with offsets 3 and 4. Uncentred text must fit what the offsets leave, 27 x
  // 36, and starts at the offset; centred text ignores them and uses the full box. Fitting divides
  // both sides by the larger ratio: a text of 54 x 36 in 27 x 36 has ratios 2 and 1 and becomes 27
  // x 18. A width other than 100 % is applied before the fitting. Quotes and line breaks become
  // chr() calls, so each statement stays on one line.
  const std::vector<Case> cases = {
      {"", true, 100, {}},
      {"a\"b", false, 100,
       {".CreateArtisticText \"a\"+chr(34)+\"b\", 10, 20", ".ApplyStyle \"S\"", ".GetSize hx&, hy&",
        "IF (hx&>27) or (hy&>36) THEN", "    IF (hx&/27)>(hy&/36) THEN", "      Scale=hx&/27", "    ELSE",
        "    Scale=hy&/36", "    ENDIF", "hX&=hX&/Scale", "hY&=hY&/Scale", ".SetSize hX&, hY&", "ENDIF",
        ".SetPosition 10+3, 20-4"}},
      {"x\r\ny", true, 80,
       {".CreateArtisticText \"x\"+chr(13)+\"\"+chr(10)+\"y\", 10, 20", ".ApplyStyle \"S\"", ".GetSize hx&, hy&",
        "hx&=hx&*80/100", ".SetSize hx&, hy&", "IF (hx&>30) or (hy&>40) THEN", "    IF (hx&/30)>(hy&/40) THEN",
        "      Scale=hx&/30", "    ELSE", "    Scale=hy&/40", "    ENDIF", "hX&=hX&/Scale", "hY&=hY&/Scale",
        ".SetSize hX&, hY&", "ENDIF", ".SetPosition 10+(30-hx&)/2, 20-(40-hy&)/2"}},
  };
  for (const Case& k : cases) {
    f.SymbolWidth = static_cast<uint8_t>(k.width);
    Lines lines;
    c->CscDrawText(lines, k.text, 10, 20, 30, 40, "S", k.centred, 3, 4, f, false);
    EXPECT_EQ(lines, k.want) << k.text;
  }
  // A box of no size writes no fitting block at all.
  Lines lines;
  // The loop left the width at 80, so it is put back to 100. With a box width of 0 the fitting
  // block would divide by zero in the script.
  f.SymbolWidth = 100;
  c->CscDrawText(lines, "q", 10, 20, 0, 40, "S", true, 0, 0, f, false);
  for (const auto& l : lines) EXPECT_EQ(l.find("Scale"), std::string::npos) << l;
}

TEST(CrosswordCorel, ScriptStylesAndTheSapperStylesOfTypeSix) {
  auto c = Filled();
  Lines base;
  c->Shablon->CscDefineStyles(base);
  Lines lines;
  c->WriteCorelScriptStyles(lines);
  ASSERT_GT(lines.size(), base.size());
  // The crossword's styles follow the template's, so cutting off as many lines as the template
  // writes alone leaves just the crossword's own. The assertion above keeps the cut inside the
  // list.
  const Lines own(lines.begin() + static_cast<long>(base.size()), lines.end());
  // Each style is saved from a sample object, which is deleted straight after so that it does not
  // stay in the drawing.
  EXPECT_EQ(own, (Lines{".CreateRectangle 10000, 10000, 10000, 10000", ".StoreColor 3, 255, 255, 0, 0",
                        ".ApplyUniformFillColor", ".SetOutlineWidth 7000", ".StoreColor 3, 0, 0, 0, 255",
                        ".SetOutlineColor", ".StoreColor 3, 0, 0, 0, 255", ".ApplyUniformFillColor",
                        ".SaveStyleProp \"ITALIAN_HINT\", -1, -1", ".DeleteObject", ".UnSelectAll",
                        ".CreateArtisticText \"1\", 10000, 10000",
                        ".SetCharacterAttributes 0, 0, \"Arial Cyr\", 13, 160, 0, 0, 0, 0, 0, 1000, 1000, 2",
                        ".ApplyNoFill", ".StoreColor 3, 255, 255, 0, 0", ".ApplyUniformFillColor",
                        ".SaveStyleProp \"CROSSWORD_CHARS\", -1, -1, 7", ".DeleteObject"}));
  Lines six;
  c->ExportCorelScript(six, 6);
  const auto sapper = std::find(six.begin(), six.end(), ".SaveStyleProp \"SAPPER_CHARS\", -1, -1, 7");
  const auto chars = std::find(six.begin(), six.end(), ".SaveStyleProp \"CROSSWORD_CHARS\", -1, -1, 7");
  // Guards the step to the following line below. The sapper style comes after the letters' style
  // and, like it, removes its sample object.
  ASSERT_NE(sapper, six.end());
  EXPECT_LT(chars, sapper);
  EXPECT_EQ(*(sapper + 1), ".DeleteObject");
  Lines zero;
  c->ExportCorelScript(zero, 0);
  // The line found in type 6 is looked up in the script of type 0, where it must be missing.
  EXPECT_EQ(std::find(zero.begin(), zero.end(), *sapper), zero.end());
}

TEST(CrosswordCorel, ServerTextsFitTheirBoxes) {
  auto c = Filled();
  FakeFontMetrics fake;
  TFormatParameters f = DefaultFormatParameters;
  {
    // An empty text makes no call at all, so the server needs no style for it.
    RecordingCorelServer s;
    c->CdrDrawText(s, "", 0, 0, 100, 100, "CROSSWORD_CHARS", true, 0, 0, f, false);
    EXPECT_TRUE(s.Log().empty());
  }
  {
    // A small text in a large box at width 100: measured and placed, never resized.
    RecordingCorelServer s;
    // CdrDrawText applies a style by name, so the server is given one first, saved from a plain
    // rectangle.
    s.Call("CreateRectangle", 0, 0, 0, 0);
    s.Call("SaveStyleProp", "CROSSWORD_CHARS", -1, -1);
    // Marks the end of the setup, so that the checks see only the calls made for the text.
    const size_t from = s.Log().size();
    c->CdrDrawText(s, "a", 0, 0, 10000000, 10000000, "CROSSWORD_CHARS", true, 0, 0, f, false);
    const Lines log(s.Log().begin() + static_cast<long>(from), s.Log().end());
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("SetSize", 0) == 0; }), 0);
    EXPECT_EQ(log.back().rfind("SetPosition", 0), 0u);
  }
  {
    // A box of no size: placed, never fitted.
    RecordingCorelServer s;
    s.Call("CreateRectangle", 0, 0, 0, 0);
    s.Call("SaveStyleProp", "CROSSWORD_CHARS", -1, -1);
    // Neither side of this box is positive, so there is no size to fit the text to; the placing
    // must still be the last call.
    c->CdrDrawText(s, "text", 0, 0, 0, -5, "CROSSWORD_CHARS", true, 0, 0, f, false);
    EXPECT_EQ(s.Log().back().rfind("SetPosition", 0), 0u);
    EXPECT_EQ(std::count_if(s.Log().begin(), s.Log().end(), [](const std::string& l) { return l.rfind("SetSize", 0) == 0; }), 0);
  }
  {
    // Too large: shrunk to the box, keeping its proportions, then centred.
    RecordingCorelServer s;
    s.Call("CreateRectangle", 0, 0, 0, 0);
    s.Call("SaveStyleProp", "CROSSWORD_CHARS", -1, -1);
    c->CdrDrawText(s, "wide text", 1000, 2000, 100, 100, "CROSSWORD_CHARS", true, 0, 0, f, false);
    const auto* o = s.Selection();
    ASSERT_NE(o, nullptr);
    EXPECT_LE(o->right - o->left, 100);
    EXPECT_LE(o->top - o->bottom, 100);
    // One factor shrinks both sides, so the tighter one must end at exactly 100. If neither did,
    // the text would have been made smaller than necessary.
    EXPECT_TRUE(o->right - o->left == 100 || o->top - o->bottom == 100);
  }
}

TEST(CrosswordCorel, CmykAdaptationProgressAndFailure) {
  auto c = Filled();
  FakeFontMetrics fake;
  // Without the adaptation the blue is stored as three components, 0, 0, 255. With it every colour
  // line must begin with 3, the form with four components, in which the styles above write blue as
  // 255, 255, 0, 0.
  c->Shablon->Addishen.CmykAdaptation = false;
  {
    RecordingCorelServer s;
    EXPECT_TRUE(c->ExportCorelDraw(s, 0));
    const Lines script = AsScript(s.Log());
    EXPECT_NE(std::find(script.begin(), script.end(), ".StoreColor 5, 0, 0, 255"), script.end());  // blue letters
  }
  c->Shablon->Addishen.CmykAdaptation = true;
  Lines progress;
  InstallProgress(std::make_unique<RecordingProgress>(&progress));
  {
    RecordingCorelServer s;
    TComExport list;
    c->BuildPictureExport(list, 0);
    EXPECT_TRUE(c->ExportCorelDraw(s, 0));
    for (const auto& l : AsScript(s.Log())) {
      if (l.rfind(".StoreColor", 0) == 0) {
        EXPECT_EQ(l.rfind(".StoreColor 3,", 0), 0u) << l;
      }
    }
    // Counted before the failing export below adds its own lines to the same log. A step is
    // reported per 25 full commands and the remainder gives none, so 60 commands make two steps.
    const int steps = static_cast<int>(std::count_if(progress.begin(), progress.end(),
                                                     [](const std::string& l) { return l == "Step 25"; }));
    EXPECT_EQ(steps, list.Count() / 25);
    EXPECT_EQ(progress.back(), "Finish");
  }
  {
    // A failure part way: the message, and the drawing reported incomplete.
    RecordingCorelServer s;
    // The server fails during the drawing. The export must return false, leave a message and still
    // close the progress.
    s.FailAt(60);
    // Drops messages left from earlier, so that the list read after the export holds only what the
    // failure produced.
    TakeMessages();
    EXPECT_FALSE(c->ExportCorelDraw(s, 0));
    const Lines m = TakeMessages();
    ASSERT_FALSE(m.empty());
    EXPECT_NE(m.back().find(U8("OLE-ошибка!")), std::string::npos);
    EXPECT_EQ(progress.back(), "Finish");
  }
  // Takes the progress out before the log it writes to is destroyed.
  InstallProgress(nullptr);
}

TEST(CrosswordCorel, SixtyCommandsStepTwice) {
  // 5 x 5 letter cells: 25 cells, 1 progress text and 25 letters + numbers = over 50 and under 75.
  auto c = MakeClassic({".....", ".....", ".....", ".....", "....."});
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) c->SetCellText(x, y, "a");
  TComExport list;
  c->BuildPictureExport(list, 0);
  // The two bounds hold the premise of the test: any count from 50 to 74 gives two steps. If the
  // picture's commands change, the test stops here and not at a puzzling step count.
  ASSERT_GE(list.Count(), 50);
  ASSERT_LT(list.Count(), 75);
  Lines progress;
  InstallProgress(std::make_unique<RecordingProgress>(&progress));
  RecordingCorelServer s;
  EXPECT_TRUE(c->ExportCorelDraw(s, 0));
  InstallProgress(nullptr);
  EXPECT_EQ(std::count(progress.begin(), progress.end(), "Step 25"), 2);
}

// A scanword with clue cells down column 0, (0, 0) holding two definitions, and a 2 x 2 block cut by
// the fragments picture.
std::unique_ptr<TCrossword> Scanword() {
  auto c = MakeCrossword(2, {"#...", "#...", "#...", "##..", "##.."});
  c->Shablon->SetStrelka(1, 0, 0x1B);
  c->Shablon->SetStrelka(1, 1, 0x18);
  c->Shablon->SetStrelka(1, 2, 0x18);
  c->Shablon->SetStrelka(2, 3, 0x18);
  // Fragments of 2 x 2 cells put a border between rows 3 and 4, through the middle of the block in
  // columns 0 and 1 of those rows. Across, the block fits one fragment, so it falls into two
  // pieces.
  c->Shablon->FragmentWidth = 2;
  c->Shablon->FragmentHeight = 2;
  // Numbers and words are built again after the last SetStrelka call, and the definitions below
  // are given to the rebuilt words.
  c->Shablon->Renumber();
  c->RebuildWords();
  for (int i = 0; i < c->Words.Count(); ++i) {
    // The quotes test the escaping in the script, and the index makes each definition different,
    // so a swapped clue would show.
    c->Words.SetOpr(i, U8("Определение \"в кавычках\" ") + std::to_string(i));
    c->Words.SetHasOpr(i, true);
  }
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 5; ++y)
      if (c->Shablon->IsLetterCell(x, y)) c->SetCellText(x, y, U8("ж"));
  c->OprText.EmptyOpr = true;
  c->OprText.EmptyOprFileName = "e0.bmp|e1.bmp";
  return c;
}

TEST(CrosswordCorel, ServerAndScriptDrawTheSameForEveryType) {
  FakeFontMetrics fake;
  std::vector<std::unique_ptr<TCrossword>> kinds;
  kinds.push_back(Filled());
  kinds.push_back(Scanword());
  for (auto& c : kinds)
  for (int type = 0; type <= 6; ++type) {
    RecordingCorelServer s;
    // Both outputs start from the same seed; otherwise random choices made while building the
    // picture could differ between them.
    SeedRandom(7);
    ASSERT_TRUE(c->ExportCorelDraw(s, type)) << type;
    Lines lines;
    SeedRandom(7);
    c->ExportCorelScript(lines, type);
    // No text can break a statement of the script.
    for (const auto& l : lines) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;
    // The server's log is first turned into script lines, then both sides are brought to a
    // comparable form; the flag tells which side is the real script.
    const Lines a = Comparable(AsScript(s.Log()), false), b = Comparable(lines, true);
    ExpectTwins(a, b, type);
    // The block cut by a fragment border: two pieces of the template's block cell, two of its text.
    if (c->Kind() == 2 && type == 5) {
      // Two pieces, each with the template's cell and its text: 2 x 2 = 4 placements.
      EXPECT_EQ(std::count_if(b.begin(), b.end(), [](const std::string& l) { return l.rfind(".PlaceInside", 0) == 0; }),
                4);
    }
    // Messages are drained for each type, so that one raised while drawing is reported with the
    // type that caused it.
    for (const auto& m : TakeMessages()) ADD_FAILURE() << Cp1251ToUtf8(m) << " type " << type;
    // Two empty outputs would also be equal, so a minimum length proves that something was drawn.
    EXPECT_GT(b.size(), 50u);
  }
}

}  // namespace
