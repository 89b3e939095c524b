#include <QStandardPaths>
#include <gtest/gtest.h>

#include "common/RtfReader.h"
#include "crosswords/CrosswordFixture.h"
#include "export/CrosswordAutoExport.h"
#include "export/ExportGraphic.h"
#include "export/TextExportOptions.h"
#include "platform/Metafile.h"
#include "templates/CircleShablon.h"
#include "templates/Shablon.h"

#include <set>

namespace {

TEST(CrosswordBatchExport, FirstRowWritesTextAndPicture) {
  TestFolder dir;
  auto c = MakeClassic({"...", ".#.", "..."});
  c->FileName = dir.Name() + "/mar.crw";
  ASSERT_TRUE(c->Save(false));
  std::unique_ptr<TCrossword> settings;
  ASSERT_TRUE(CreateCrossword(0, false, settings));
  // The row's text takes the settings crossword's two fonts, not those of its own file.
  settings->RTFFont1.FontName = "Courier New";
  settings->RTFFont2.FontName = "Times New Roman";

  TCrosswordAutoExportSource source(*settings, DefaultTextExportOptions(), 0, 11, gfWmf);
  TAutoExportRun run;
  ASSERT_TRUE(run.AddFile(source, c->FileName));
  EXPECT_FALSE(run.AddFile(source, dir.Write("junk.crw", "not a crossword")));
  TAutoExportSettings s;
  s.Folder = dir.Name() + "/";
  s.TextExport = s.GraphExport = true;
  TakeMessages();
  EXPECT_TRUE(run.Run(source, s));
  EXPECT_EQ(run.Rows[0].Status, asDone) << run.Rows[0].Note;
  const std::string rtf = ReadBytes(dir.path() / "1.rtf");
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("Courier New"), std::string::npos);
  EXPECT_NE(rtf.find("Times New Roman"), std::string::npos);
  EXPECT_EQ(rtf.find("Arial Cyr"), std::string::npos);
  if (QStandardPaths::findExecutable("unrtf").size()) {
    // Read back by an independent reader: the headings of the clue list in Russian.
    const std::string text = UnrtfText(dir.File("1.rtf"));
    EXPECT_NE(text.find("По горизонтали"), std::string::npos) << text;
  }
  TMetafile mf;
  EXPECT_TRUE(mf.LoadFromFile(dir.path() / "1.wmf"));
  // A file that no longer loads ends as an error.
  WriteBytes(dir.path() / "mar.crw", ReadBytes(dir.path() / "mar.crw").substr(0, 40));
  run.ClearStatus();
  run.Run(source, s);
  EXPECT_NE(run.Rows[0].Status, asDone);
}

// The numbers drawn as texts in a CorelScript file, in file order (the style samples at 10000, 10000 that
// define text styles are no drawing).
std::vector<int> ScriptNumbers(const std::filesystem::path& file) {
  const std::string text = ReadBytes(file);
  std::vector<int> out;
  const std::string head = ".CreateArtisticText \"";
  // The digits (after an optional '-' where `sign`) at p, moved past; empty when there are none.
  auto digits = [&](size_t& p, bool sign) {
    const size_t from = p;
    if (sign && p < text.size() && text[p] == '-') ++p;
    const size_t first = p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
    return p == first ? std::string() : text.substr(from, p - from);
  };
  auto skip = [&](size_t& p, const char* s) {
    const size_t n = std::char_traits<char>::length(s);
    if (text.compare(p, n, s) != 0) return false;
    p += n;
    return true;
  };
  for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
    size_t p = at + head.size();
    const std::string n = digits(p, false);
    if (n.empty() || !skip(p, "\", ")) continue;
    const std::string x = digits(p, true);
    if (x.empty() || !skip(p, ", ")) continue;
    const std::string y = digits(p, true);
    if (y.empty()) continue;
    if (x != "10000" || y != "10000") out.push_back(std::stoi(n));
  }
  return out;
}

// Key words of 5, 6 and 4 letters in three crossword files, numbered on from one file to the next.
TEST(CrosswordBatchExport, ContinuousKeyWordNumbersOnRealFiles) {
  TestFolder dir;
  std::unique_ptr<TCrossword> settings;
  ASSERT_TRUE(CreateCrossword(0, false, settings));
  // Key-word cells and their numbers drawn, the grid's own numbers not: every number in the files is a
  // key-word number.
  settings->Shablon->KeyWordKletka.NoPaint = false;
  settings->Shablon->KeyWordDigits.Hidden = 0;
  settings->Shablon->Digits.Hidden = 1;
  settings->Shablon->BeginNumber = 1;
  TCrosswordAutoExportSource source(*settings, DefaultTextExportOptions(), 2, 11, gfCorelScript);
  TAutoExportRun run;
  for (int length : {5, 6, 4}) {
    auto c = MakeClassic({std::string(static_cast<size_t>(length), '.'), std::string(static_cast<size_t>(length), '#')});
    for (int x = 0; x < length; ++x) c->Shablon->SetKeyWordCell(x, 0, x + 1);
    ASSERT_EQ(c->Shablon->GetKeyWordLength(), length);
    c->FileName = dir.Name() + "/k" + std::to_string(length) + ".crw";
    ASSERT_TRUE(c->Save(false));
    ASSERT_TRUE(run.AddFile(source, c->FileName));
  }
  TAutoExportSettings s;
  s.Folder = dir.Name() + "/";
  s.GraphExport = true;
  s.Format = gfCorelScript - 1;
  s.KeywordNumeration = true;
  s.FirstKeyWordNumber = settings->Shablon->BeginNumber;
  TakeMessages();
  ASSERT_TRUE(run.Run(source, s));
  const std::vector<int> first = {1, 2, 3, 4, 5}, second = {6, 7, 8, 9, 10, 11}, third = {12, 13, 14, 15};
  auto sorted = [](std::vector<int> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  };
  EXPECT_EQ(sorted(ScriptNumbers(dir.path() / "1.csc")), first);
  EXPECT_EQ(sorted(ScriptNumbers(dir.path() / "2.csc")), second);
  EXPECT_EQ(sorted(ScriptNumbers(dir.path() / "3.csc")), third);
  // Without continuous numbering each file keeps its own first number.
  run.ClearStatus();
  s.KeywordNumeration = false;
  ASSERT_TRUE(run.Run(source, s));
  EXPECT_EQ(sorted(ScriptNumbers(dir.path() / "3.csc")), (std::vector<int>{1, 2, 3, 4}));
}

// The circle, strike-out and honeycomb values the batch window holds reach the rows of their kinds and
// come back from a crossword of the kind.
TEST(CrosswordBatchExport, KindParametersGoWhereTheKindHasThem) {
  TAutoExportKindParameters p;
  p.BaseRadius = 2400;
  p.AutoDecreaseChars = 0;
  p.StrikeOut.Mode = 1;
  p.StrikeOut.Width = 9;
  p.Honey.Len = 44;
  struct Case {
    int kind;
    bool circle, strike, honey;
  };
  for (const Case k : {Case{10, true, false, false}, Case{5, false, true, false}, Case{15, false, true, false},
                       Case{8, false, false, true}, Case{0, false, false, false}}) {
    std::unique_ptr<TCrossword> c;
    ASSERT_TRUE(CreateCrossword(k.kind, false, c));
    TAutoExportKindParameters held = p;
    ExchangeKindParameters(*c, held, true);
    auto* circle = dynamic_cast<TCircleShablon*>(c->Shablon.get());
    auto* honey = dynamic_cast<TBaseHoneyShablon*>(c->Shablon.get());
    EXPECT_EQ(circle != nullptr, k.circle) << k.kind;
    EXPECT_EQ(StrikeOutOf(*c) != nullptr, k.strike) << k.kind;
    EXPECT_EQ(honey != nullptr, k.honey) << k.kind;
    if (circle) {
      EXPECT_EQ(circle->BaseRadius, 2400);
      EXPECT_EQ(circle->AutoDecreaseChars, 0);
      circle->BaseRadius = 3000;
    }
    if (TStrikeOut* so = StrikeOutOf(*c)) {
      EXPECT_EQ(so->Mode, 1);
      EXPECT_EQ(so->Width, 9);
      so->Width = 11;
    }
    if (honey) {
      EXPECT_EQ(honey->HoneyStrelka.Len, 44);
      honey->HoneyStrelka.Len = 50;
    }
    ExchangeKindParameters(*c, held, false);
    EXPECT_EQ(held.BaseRadius, k.circle ? 3000 : 2400);
    EXPECT_EQ(held.StrikeOut.Width, k.strike ? 11 : 9);
    EXPECT_EQ(held.Honey.Len, k.honey ? 50 : 44);
  }
  // The batch defaults: a 150 mm ring, no strike-out line 0.4 mm wide in blue, honeycomb arrows 0.7 mm, 30 %.
  const TAutoExportKindParameters d;
  EXPECT_EQ(d.BaseRadius, 1500);
  EXPECT_EQ((std::vector<int>{d.SpeedOfChangeRadius, d.NotUseCurve, d.CombineBegin, d.AutoDecreaseChars}),
            (std::vector<int>{10, 1, 0, 1}));
  EXPECT_EQ(d.StrikeOut.Mode, 0);
  EXPECT_EQ(d.StrikeOut.Width, 4);
  EXPECT_EQ(d.StrikeOut.Color.Color, 0xFF0000);
  EXPECT_TRUE(d.Honey.Show);
  EXPECT_EQ(d.Honey.Width, 7);
  EXPECT_EQ(d.Honey.Len, 30);
}

}  // namespace
