// The definition placement window's rules: the walk, storing, listed definitions, format tags,
// the limit field and the file of new definitions.
#include <gtest/gtest.h>

#include <fstream>

#include "crossword_editor/SetOpr.h"
#include "crosswords/CrosswordFixture.h"
#include "crosswords/Opr.h"

namespace {

// A 3 x 3 classic: six words, all placed.
std::unique_ptr<TCrossword> Placed() {
  auto c = MakeClassic({"...", "...", "..."});
  WordsFromCells(*c);
  for (int i = 0; i < c->Words.Count(); ++i) c->Words.SetHasWord(i, true);
  return c;
}

TEST(OprWalk, SkipsDefinedWordsAndStopsAtSmallFonts) {
  auto c = Placed();
  ASSERT_EQ(c->Words.Count(), 6);
  // 0 and 1 have definitions, 2 has none, 3 holds no word, 4 has one that renders small, 5 last.
  c->Words.SetOpr(0, "x");
  c->Words.SetOpr(1, "y");
  c->Words.SetHasWord(3, false);
  c->Words.SetOpr(4, "small");
  c->Words.SetOpr(5, "z");
  auto size = [&](int i) { return c->Words.GetOpr(i) == "small" ? 7.0f : 10.0f; };
  struct Case {
    int from;
    bool forward, skip, limit;
    int to;
  } cases[] = {
      {0, true, true, false, 2},   // 1 is defined: skipped
      {0, true, false, false, 1},  // without skipping: the next one
      {2, true, true, false, 5},   // 3 holds no word, 4 is defined: the last record
      {2, true, true, true, 4},    // 4 renders below 7.9
      {5, false, true, false, 2},
      {5, false, true, true, 4},
      {1, false, true, false, 0},  // record 0 ends the walk
      {4, true, true, false, 5},
  };
  for (const Case& k : cases) {
    TOprWalk w{k.skip, k.limit, 7.9f, size};
    EXPECT_EQ(WalkOprWords(*c, k.from, k.forward, w), k.to) << k.from << k.forward << k.skip << k.limit;
  }
}

TEST(OprWalk, StoreClearsTheFlagForAnEmptyText) {
  auto c = Placed();
  c->Words.SetOpr(2, "old");
  StoreOpr(*c, 2, "");
  EXPECT_FALSE(c->Words.HasOpr(2));
  StoreOpr(*c, 2, "new");
  EXPECT_EQ(c->Words.GetOpr(2), "new");
  c->Words.SetHasWord(3, false);
  StoreOpr(*c, 3, "text");  // a slot without a word takes no definition
  EXPECT_FALSE(c->Words.HasOpr(3));
}

TEST(ListedOpr, FinalPointAndAnagramHead) {
  struct Case {
    const char* line;
    bool removePoint;
    const char* taken;
  } cases[] = {
      {"abc.", true, "abc"},    {"abc..", true, "abc.."}, {"abc.", false, "abc."},
      {"a.", true, "a."},       {"тон##~звук.", true, "звук"}, {"тон##~звук", false, "звук"},
  };
  for (const Case& k : cases) EXPECT_EQ(TakeListedOpr(U(k.line), k.removePoint), U(k.taken)) << k.line;
}

TEST(FormatTags, ButtonsKeepLayoutTagsAndClamp) {
  auto c = Placed();
  c->OprFormat = DefaultFormatParameters;
  c->OprFormat.Interline = 100;
  c->OprFormat.SymbolWidth = 100;
  c->OprFormat.MaxSymbols = 20;
  auto interlineUp = [](TFormatParameters& f) { f.Interline = StepPercent(f.Interline, true); };
  // Interline + at 200 stays 200, and the other tags stay.
  EXPECT_EQ(ChangeOprFormat(*c, "&FB+&L200text", interlineUp), "&FB+&L200text");
  EXPECT_EQ(StepPercent(10, false), 10);
  EXPECT_EQ(StepPercent(100, false), 99);
  // &S, &H and &Z survive every button; the reset drops only the format tags.
  const std::string layout = "&S012&H-&Z&FI+text";
  for (auto change : std::vector<std::function<void(TFormatParameters&)>>{
           interlineUp, [](TFormatParameters& f) { f.SymbolWidth = StepPercent(f.SymbolWidth, false); },
           [](TFormatParameters& f) { f.TextCase = NextTextCase(f.TextCase); },
           [](TFormatParameters& f) { f.FontName = "Courier New"; }}) {
    const std::string out = ChangeOprFormat(*c, layout, change);
    EXPECT_NE(out.find("&S012&H-&Ztext"), std::string::npos) << out;
    EXPECT_EQ(out.rfind("&FI+", 0), 0u) << out;
  }
  EXPECT_EQ(ResetFormatTags(*c, layout), "&S012&H-&Ztext");
  EXPECT_EQ(ResetFormatTags(*c, "&FB+&Ipic.wmf"), "&Ipic.wmf");
  EXPECT_EQ(ChangeOprFormat(*c, "&Ipic.wmf", interlineUp), "&Ipic.wmf");
  EXPECT_EQ(NextTextCase(2), 0);

  // A format differing in everything: the order of the tags.
  TFormatParameters f = c->OprFormat;
  f.SymbolWidth = 90;
  f.Interline = 110;
  f.TextCase = 1;
  f.FontName = "Courier New";
  f.Size = 12;
  f.Color.Model = kColorModelCmyk;
  f.Color.Color = 255;
  f.Style = static_cast<uint8_t>(f.Style ^ 3);
  const std::string bold = (f.Style & 1) ? "&FB+" : "&FB-", italic = (f.Style & 2) ? "&FI+" : "&FI-";
  const std::string all = AddFormatTags(*c, "t", f);
  EXPECT_EQ(all, italic + bold + "&FC\"C255\"&FS012&FN\"Courier New\"&RU&L110&W090t");
  // The parser reads every value back.
  TOprTags t;
  c->FormatOprText(all, t);
  EXPECT_EQ(t.Text, "t");
  EXPECT_EQ(t.Format.FontName, "Courier New");
  EXPECT_EQ(t.Format.Size, 12);
  EXPECT_EQ(t.Format.Interline, 110);
  EXPECT_EQ(t.Format.SymbolWidth, 90);
  EXPECT_EQ(t.Format.TextCase, 1);
  EXPECT_EQ(t.Format.Style, f.Style);
  EXPECT_EQ(t.Format.Color.Color, 255);
}

TEST(FormatTags, ChosenPictureKeepsItsLink) {
  auto c = Placed();
  EXPECT_EQ(PictureOprText(*c, "&CC002003&CO\"a\"&CP\"b\"&CA1&Iold.wmf", "new.wmf"),
            "&CC002003&CO\"a\"&CP\"b\"&CA1&Inew.wmf");
  EXPECT_EQ(PictureOprText(*c, "some text", "new.wmf"), "&Inew.wmf");
}

TEST(FontButton, RecentFontsKeepTenNamesOtherThanTheClueFont) {
  std::vector<std::string> recent;
  for (const char* name : {"Arial Cyr", "", "Serif", "Mono", "Serif"}) RememberRecentFont(recent, name, "Arial Cyr");
  EXPECT_EQ(recent, (std::vector<std::string>{"Serif", "Mono"}));
  for (int i = 0; i < 9; ++i) RememberRecentFont(recent, 'F' + std::to_string(i), "Arial Cyr");
  ASSERT_EQ(recent.size(), 10u);
  EXPECT_EQ(recent.front(), "Mono");  // the oldest went
  EXPECT_EQ(recent.back(), "F8");
}

TEST(FontLimit, RoundedClampedAndRejected) {
  struct Case {
    const char* in;
    bool ok;
    const char* out;
  } cases[] = {{"2.5", true, "3.0"}, {"55", true, "40.0"}, {"6.27", true, "6.3"}, {"6.25", true, "6.2"},
               {"7,9", true, "7.9"}, {"abc", false, ""},   {"", false, ""}};
  for (const Case& k : cases) {
    std::string out;
    EXPECT_EQ(NormalizeFontLimit(k.in, out), k.ok) << k.in;
    if (k.ok) {
      EXPECT_EQ(out, k.out) << k.in;
    }
  }
  EXPECT_EQ(FontSizeGauge(9.9f, 10), 0);
  EXPECT_EQ(FontSizeGauge(7.5f, 10), 25);
  EXPECT_EQ(FontSizeGauge(0, 10), 0);
}

TEST(NewOprFile, AppendsNewDefinitionsOnce) {
  TestFolder dir;
  TDetailedParameters p;
  p.NewOprSave = true;
  p.NewOprTagsIgnore = true;
  p.NewOprFileName = dir.File("new.txt");
  TNewOprFile f(p);
  f.Save("кот", U("животное"), {U("животное")});  // listed: nothing
  f.Save("кот", U("&FB+животное"), {U("животное")});  // listed without its tags
  EXPECT_FALSE(std::filesystem::exists(p.NewOprFileName));
  f.Save("кот", U("домашний\r\nзверь"), {U("животное")});
  f.Save("кот", "   ", {});
  std::ifstream in(p.NewOprFileName, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "кот / " + U("домашний  зверь") + "\r\n");

  // A file that cannot be written switches saving off after one message.
  DefaultMessages()->Clear();
  p.NewOprFileName = dir.File("no/such/folder/new.txt");
  f.Save("x", "y", {});
  f.Save("x", "z", {});
  EXPECT_FALSE(p.NewOprSave);
  ASSERT_EQ(DefaultMessages()->Texts().size(), 1u);
  EXPECT_EQ(DefaultMessages()->Texts()[0].rfind(U("Ошибка записи в файл ") + p.NewOprFileName, 0), 0u);
}

TEST(OprList, DictionaryDefinitionsSplitWithoutRepeats) {
  auto c = Placed();
  c->Dictionary->InsertEntry("abc", 0, 0, 0);
  c->Dictionary->BuildLengthIndex();
  // Without definitions in the dictionary the list is empty, and the language follows its type.
  EXPECT_TRUE(CollectOprList(*c, "abc", false).empty());
  EXPECT_EQ(OprSpellLanguage(*c), 1049);
  c->Dictionary->DictType = 1;
  EXPECT_EQ(OprSpellLanguage(*c), 2057);
}

}  // namespace
