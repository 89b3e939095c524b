// The drawing-server player and its script twin.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "DrawingTestUtil.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/RecordingCorelServer.h"
#include "settings/Services.h"
#include "templates/ClassicShablon.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/GraphCollection.h"

namespace {

using Lines = std::vector<std::string>;

// A 3 x 3 classic template: a plus of letter cells, numbered.
std::unique_ptr<TClassicShablon> Plus() {
  auto t = std::make_unique<TClassicShablon>(3, 3);
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}) t->SetLetterCell(x, y, true);
  t->Renumber();
  return t;
}

// The server's log as script statements: Name(a, b) -> .Name a, b.
Lines AsScript(const std::vector<std::string>& log) {
  Lines out;
  for (const auto& l : log) {
    const auto open = l.find('(');
    std::string args = l.substr(open + 1, l.size() - open - 2);
    out.push_back('.' + l.substr(0, open) + (args.empty() ? "" : ' ' + args));
  }
  return out;
}

// Sizes read back differ by nature: the server answers numbers, the script names variables.
Lines WithoutSizeReads(Lines lines) {
  for (auto& l : lines)
    if (l.rfind(".GetSize", 0) == 0) l = ".GetSize";
  return lines;
}

const Lines kStyleBlockCmyk = {
    ".CreateRectangle 10000, 10000, 20000, 20000",
    ".SetOutlineWidth 7000",
    ".StoreColor 3, 0, 0, 0, 255",
    ".SetOutlineColor",
    ".StoreColor 3, 0, 0, 0, 0",
    ".ApplyUniformFillColor",
    ".SaveStyleProp \"CHAR_POLE\", -1, -1",
    ".SetOutlineWidth 7000",
    ".StoreColor 3, 0, 0, 0, 255",
    ".SetOutlineColor",
    ".StoreColor 3, 0, 0, 0, 255",
    ".ApplyUniformFillColor",
    ".SaveStyleProp \"NOT_CHAR_POLE\", -1, -1",
    ".SetOutlineWidth 7000",
    ".StoreColor 3, 0, 255, 255, 0",
    ".SetOutlineColor",
    ".StoreColor 3, 0, 0, 0, 0",
    ".ApplyUniformFillColor",
    ".SaveStyleProp \"KEY_WORD_POLE\", -1, -1",
    ".SaveStyleProp \"WIDE_ABRIS\", -1, -1",
    ".SetOutlineWidth 14000",
    ".StoreColor 3, 0, 0, 0, 255",
    ".SetOutlineColor",
    ".ApplyUniformFillColor",
    ".SetOutlineMiscProperties 0, 0, 2, 1, 1, 0, 0, 0",
    ".SaveStyleProp \"STENKA_GRAPHICS\", -1, -1",
    ".DeleteObject",
    ".CreateArtisticText \"1\", 10000, 10000",
    ".SetCharacterAttributes 0, 0, \"Arial Cyr\", 7, 140, 0, 0, 0, 0, 0, 1000, 1000, 1",
    ".StoreColor 3, 0, 255, 255, 0",
    ".ApplyUniformFillColor",
    ".SaveStyleProp \"DIGITS\", -1, -1, 7",
    ".DeleteObject",
    ".CreateArtisticText \"1\", 10000, 10000",
    ".SetCharacterAttributes 0, 0, \"Arial Cyr\", 7, 100, 0, 0, 0, 0, 0, 1000, 1000, 1",
    ".StoreColor 3, 0, 255, 255, 0",
    ".ApplyUniformFillColor",
    ".SaveStyleProp \"KEY_WORD_DIGITS\", -1, -1, 7",
    ".DeleteObject",
};

// A classic template whose drawing list the test writes.
class TListShablon : public TClassicShablon {
 public:
  std::function<void(TComExport&)> fill;
  TListShablon() : TClassicShablon(3, 3) {}
  void MakeExportList(TComExport& list) override { fill(list); }
};

// Every progress call as text.
class RecordingProgress : public Progress {
 public:
  explicit RecordingProgress(Lines* log) : log_(log) {}
  void Start(const std::string& label, int maximum) override {
    log_->push_back("Start " + label + " " + std::to_string(maximum));
  }
  void Step(int by) override { log_->push_back("Step " + std::to_string(by)); }
  void SetLabel(const std::string& label) override { log_->push_back("Label " + label); }
  void Finish() override { log_->push_back("Finish"); }

 private:
  Lines* log_;
};

// The calls of a server log from index `from` on.
Lines From(const RecordingCorelServer& s, size_t from) {
  return Lines(s.Log().begin() + static_cast<long>(from), s.Log().end());
}

// A rectangle of w x h in the server, as an object prepared by a kind; its static id.
int Prepared(RecordingCorelServer& s, int w, int h) {
  s.Call("CreateRectangle", 500000, 500000, 500000 - h, 500000 + w);
  return VariantToInt(s.Call("GetObjectsCDRStaticID"));
}

}  // namespace

TEST(CorelScript, StyleBlockOfTheDefaultStyleInCmykAndRgb) {
  auto t = Plus();
  Lines lines;
  t->CscDefineStyles(lines);
  EXPECT_EQ(lines, kStyleBlockCmyk);

  t->Addishen.CmykAdaptation = false;
  lines.clear();
  t->CscDefineStyles(lines);
  ASSERT_EQ(lines.size(), kStyleBlockCmyk.size());
  EXPECT_EQ(lines[2], ".StoreColor 5, 0, 0, 0");        // black pen
  EXPECT_EQ(lines[4], ".StoreColor 5, 255, 255, 255");  // white brush
  EXPECT_EQ(lines[14], ".StoreColor 5, 255, 0, 0");     // red pen of the key-word cells
  // A CMYK colour stays CMYK without the adaptation.
  t->CharKletka.PenColor = ColorFromCmyk(10, 20, 30, 40);
  lines.clear();
  t->CscDefineStyles(lines);
  EXPECT_EQ(lines[2], ".StoreColor 3, 10, 20, 30, 40");
}

TEST(CorelScript, TwoTemplatesInOneListRepeatTheStyleBlock) {
  auto t = Plus();
  Lines lines;
  t->ExportToCorelScript(lines);
  const size_t one = lines.size();
  t->ExportToCorelScript(lines);
  ASSERT_EQ(lines.size(), 2 * one);
  EXPECT_TRUE(std::equal(lines.begin(), lines.begin() + one, lines.begin() + one));
}

TEST(Corel, AutomationPlayerDefinesTheSameStyles) {
  auto t = Plus();
  RecordingCorelServer s;
  t->CdrDefineStyles(s);
  EXPECT_EQ(AsScript(s.Log()), kStyleBlockCmyk);
  for (const char* name : {"CHAR_POLE", "NOT_CHAR_POLE", "KEY_WORD_POLE", "WIDE_ABRIS", "STENKA_GRAPHICS",
                           "DIGITS", "KEY_WORD_DIGITS"})
    EXPECT_TRUE(s.HasStyle(name)) << name;
  // Walls are outlined in their own colour, hidden wide outlines save the key-word cell look.
  EXPECT_EQ(s.Style("STENKA_GRAPHICS")->outlineColor[4], 255);
  EXPECT_EQ(s.Style("WIDE_ABRIS")->outlineColor[2], 255);  // red pen: magenta 255
  EXPECT_TRUE(s.Objects().empty());
}

TEST(Corel, TwinPlayersWriteTheSameDrawing) {
  auto t = Plus();
  t->WideAbris.Show = true;
  RecordingCorelServer s;
  ASSERT_TRUE(t->ExportToCorel(s));
  Lines script;
  t->ExportToCorelScript(script);
  EXPECT_EQ(WithoutSizeReads(AsScript(s.Log())), WithoutSizeReads(script));
  // Five letter cells as rectangles of one cell, and the numbers of the two cells that start a slot.
  int rects = 0, texts = 0;
  for (const auto* o : s.Objects()) {
    rects += o->type == "rectangle" && o->right - o->left == 100000;
    texts += o->type == "text";
  }
  EXPECT_EQ(rects, 5);
  EXPECT_EQ(texts, 2);
}

TEST(Corel, FailingCallStopsTheDrawingAndIsReported) {
  auto t = Plus();
  RecordingCorelServer s;
  s.FailAt(45);
  auto* msgs = DefaultMessages();
  ASSERT_NE(msgs, nullptr);
  msgs->Clear();
  EXPECT_FALSE(t->ExportToCorel(s));
  EXPECT_EQ(s.Log().size(), 45u);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], Utf8ToCp1251("OLE-ошибка!"));
  msgs->Clear();
}

TEST(Corel, ContourOfASquareWalksItsCorners) {
  auto t = Plus();
  const std::string contour = std::string(1, '\x04') + "666222444888";
  RecordingCorelServer s;
  s.Call("CreateRectangle", 0, 0, -1, 1);
  s.Call("SaveStyleProp", "WIDE_ABRIS", -1, -1);
  t->CdrDrawContour(s, 0, 0, 0, 0, contour);
  const Lines expected = {"BeginDrawCurve(0, 0)",          "DrawCurveLineTo(0, 0)",
                          "DrawCurveLineTo(300000, 0)",    "DrawCurveLineTo(300000, -300000)",
                          "DrawCurveLineTo(0, -300000)",   "DrawCurveLineTo(0, 0)",
                          "DrawCurveClosePath()",          "EndDrawCurve()",
                          "ApplyStyle(\"WIDE_ABRIS\")"};
  EXPECT_EQ(Lines(s.Log().begin() + 2, s.Log().end()), expected);
  Lines lines;
  t->CscDrawContour(lines, 0, 0, 0, 0, contour);
  EXPECT_EQ(lines, WithoutSizeReads(AsScript(expected)));
}

TEST(Corel, WallsInTheOrderLeftRightTopBottom) {
  auto t = Plus();
  Lines lines;
  t->CscDrawWalls(lines, 0, 0, 15);
  const Lines expected = {
      ".CreateRectangle 7000, -7000, -107000, 7000",      ".SetCornerRoundness 1000, 1000, 1000, 1000",
      ".ApplyStyle \"STENKA_GRAPHICS\"",                  ".CreateRectangle 7000, 93000, -107000, 107000",
      ".SetCornerRoundness 1000, 1000, 1000, 1000",       ".ApplyStyle \"STENKA_GRAPHICS\"",
      ".CreateRectangle 7000, -7000, -7000, 107000",      ".SetCornerRoundness 1000, 1000, 1000, 1000",
      ".ApplyStyle \"STENKA_GRAPHICS\"",                  ".CreateRectangle -93000, -7000, -107000, 107000",
      ".SetCornerRoundness 1000, 1000, 1000, 1000",       ".ApplyStyle \"STENKA_GRAPHICS\""};
  EXPECT_EQ(lines, expected);
}

TEST(CorelScript, NumberPositionByAlignment) {
  auto t = Plus();
  struct Case {
    int ax, ay;
    const char* line;
  } cases[] = {
      {0, 0, ".SetPosition 10000, -10000"},
      {0, 1, ".SetPosition 10000, -90000+iy&"},
      {0, 2, ".SetPosition 10000, 0-(100000-iy&)/2"},
      {1, 0, ".SetPosition 90000-ix&, -10000"},
      {1, 1, ".SetPosition 90000-ix&, -90000+iy&"},
      {1, 2, ".SetPosition 90000-ix&, 0-(100000-iy&)/2"},
      {2, 0, ".SetPosition 0+(100000-ix&)/2, -10000"},
      {2, 1, ".SetPosition 0+(100000-ix&)/2, -90000+iy&"},
      {2, 2, ".SetPosition 0+(100000-ix&)/2, 0-(100000-iy&)/2"},
  };
  for (const auto& c : cases) {
    TDigitGraphics d = t->Digits;
    d.AlignX = static_cast<uint8_t>(c.ax);
    d.AlignY = static_cast<uint8_t>(c.ay);
    Lines lines;
    t->CscDrawDigitText(lines, 0, 0, 7, d, "DIGITS");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], ".CreateArtisticText \"7\", 10000, -10000");
    EXPECT_EQ(lines[2], ".GetSize ix&, iy&");
    EXPECT_EQ(lines[3], c.line) << c.ax << "," << c.ay;
  }
  TDigitGraphics d = t->Digits;
  d.AlignX = 5;
  Lines lines;
  t->CscDrawDigitText(lines, 0, 0, 7, d, "DIGITS");
  EXPECT_EQ(lines.size(), 3u);  // no position line for an alignment outside 0-2
  d.Hidden = 1;
  lines.clear();
  t->CscDrawDigitText(lines, 0, 0, 7, d, "DIGITS");
  EXPECT_TRUE(lines.empty());
}

TEST(Corel, NumberPositionFromTheMeasuredSize) {
  auto t = Plus();
  RecordingCorelServer s;
  t->CdrDefineStyles(s);
  TDigitGraphics d = t->Digits;
  d.AlignX = 1;
  d.AlignY = 2;
  t->CdrDrawDigitText(s, 0, 0, 7, d, "DIGITS");
  const auto* o = s.Selection();
  ASSERT_NE(o, nullptr);
  std::vector<OleVariant> wh{0, 0};
  s.Invoke("GetSize", wh);
  EXPECT_EQ(o->left, 100000 - VariantToInt(wh[0]) - 10000);
  EXPECT_EQ(o->top, -(100000 - VariantToInt(wh[1])) / 2);
}

TEST(Corel, CellVariantShapeSevenOnlyAppliesTheStyle) {
  auto t = Plus();
  t->CharKletka.Form.Shape = 7;
  Lines lines;
  t->CscDrawCellVariant(lines, 0, 0, 0, false);
  EXPECT_EQ(lines, Lines{".ApplyStyle \"CHAR_POLE\""});
  t->CharKletka.Form.Shape = 1;
  lines.clear();
  t->CscDrawCellVariant(lines, 0, 0, 0, false);
  // s = (50000 / sqrt 2) rounded = 35355
  EXPECT_EQ(lines, (Lines{".CreateEllipse -14645, 14645, -85355, 85355, 0, 0, 0", ".ApplyStyle \"CHAR_POLE\""}));
}

TEST(Corel, CellShapes) {
  auto t = Plus();
  Lines lines;
  t->CscDrawCell(lines, 0, 0, 0, false);
  EXPECT_EQ(lines, (Lines{".CreateRectangle 0, 0, -100000, 100000", ".SetCornerRoundness 0, 0, 0, 0",
                          ".ApplyStyle \"CHAR_POLE\""}));
  t->CharKletka.Form.Shape = 3;
  lines.clear();
  t->CscDrawCellBlock(lines, 0, 0, 2, 1, 0, false);
  EXPECT_EQ(lines, (Lines{".CreateSymPolygon 0, 0, -100000, 200000, 6, 1, 1, 0, 0, 0", ".SetSize 200000, 100000",
                          ".SetPosition 0, 0", ".ApplyStyle \"CHAR_POLE\""}));
  // Unequal corner parameters: a closed curve through the points of the shape script.
  t->CharKletka.Form.Shape = 0;
  t->CharKletka.Form.Param1 = 10;
  lines.clear();
  t->CscDrawCell(lines, 0, 0, 0, false);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines.front().rfind(".BeginDrawCurve", 0), 0u);
  EXPECT_EQ(lines[lines.size() - 3], ".DrawCurveClosePath");
  EXPECT_EQ(lines.back(), ".ApplyStyle \"CHAR_POLE\"");
  // A class whose cells are not painted draws nothing.
  lines.clear();
  t->CscDrawCell(lines, 0, 0, 1, false);
  EXPECT_TRUE(lines.empty());
}

TEST(Corel, KeyWordNumbers) {
  auto t = Plus();
  t->KeyWordKletka.NoPaint = false;
  t->SetKeyWordCell(1, 1, t->BeginNumber);
  Lines lines;
  t->CscDrawKeyWordNumber(lines, 0, 0, 0, 0);  // not in the key word
  EXPECT_TRUE(lines.empty());
  t->CscDrawKeyWordNumber(lines, 0, 0, 1, 1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[2], ".ApplyStyle \"KEY_WORD_POLE\"");
  EXPECT_EQ(lines[3], ".CreateArtisticText \"1\", 10000, -10000");
  t->KeyWordKletka.NoPaint = true;
  lines.clear();
  t->CscDrawKeyWordNumber(lines, 0, 0, 1, 1);
  EXPECT_TRUE(lines.empty());
}

TEST(Corel, ArrowsArePlacedFromTheirPreparedObjects) {
  auto t = Plus();
  t->Strelka.Show = 1;
  RecordingCorelServer s;
  // Arrow objects of 20000 x 10000 for the vertical kind 1 (index 1) and the horizontal kind 1 (index 8).
  for (int index : {1, 8}) {
    s.Call("CreateRectangle", 0, 0, -10000, 20000);
    t->CdrStrelkaIds[index] = VariantToInt(s.Call("GetObjectsCDRStaticID"));
  }
  const size_t before = s.Log().size();
  t->CdrDrawStrelki(s, 0, 0, 0x09);
  const Lines expected = {"SelectObjectOfCDRStaticID(1)", "DuplicateObject(0, 0)", "OrderToFront()",
                          "GetSize(0, 0)", "SetPosition(40000, 0)", "SelectObjectOfCDRStaticID(2)",
                          "DuplicateObject(0, 0)", "OrderToFront()", "GetSize(0, 0)", "SetPosition(40000, 0)"};
  EXPECT_EQ(Lines(s.Log().begin() + static_cast<long>(before), s.Log().end()), expected);

  Lines lines;
  t->CscDrawStrelki(lines, 0, 0, 0x49);  // vertical kind 1 incoming: object 15, In inset
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], ".SelectObjectOfCDRStaticID STRELKA15&");
  EXPECT_EQ(lines[4], "dX&=0+(100000-ix&)/2");
  EXPECT_EQ(lines[5], "IF iy&<100000 THEN");
  EXPECT_EQ(lines[6], "dY&=-96500+iy&");  // Y + e - s with e = scale x pen width x 500
  // An object index the kind did not prepare is an error of the drawing.
  EXPECT_THROW(t->CdrDrawStrelki(s, 0, 0, 0x49), TvException);
  t->Strelka.Show = 0;
  lines.clear();
  t->CscDrawStrelki(lines, 0, 0, 0x09);
  EXPECT_TRUE(lines.empty());
}

TEST(Corel, WideArrowInModeZeroIsCentredWithTheInset) {
  auto t = Plus();
  RecordingCorelServer s;
  s.Call("CreateRectangle", 0, 0, -10000, 140000);
  t->CdrPlaceStrelka(s, 0, 3, true, 2, 0, 0);
  // X + e + (s - w) / 2 = 3500 - 20000
  EXPECT_EQ(s.Selection()->left, -16500);
}

TEST(Corel, TurnMarksByPairs) {
  auto t = Plus();
  Lines lines;
  t->CscDrawTurnMarks(lines, 0, 0, 0x21);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], ".SelectObjectOfCDRStaticID TURN1&");
  EXPECT_EQ(lines[5], ".SelectObjectOfCDRStaticID TURN6&");
  EXPECT_EQ(lines[4], ".SetPosition 0+(100000-hx&)/2, 0-(100000-hy&)/2");
  lines.clear();
  t->CscDrawTurnMarks(lines, 0, 0, 0);
  EXPECT_TRUE(lines.empty());
}

TEST(Corel, PictureTwiceAsWideIsFittedToTheBoxWidth) {
  const auto file = std::filesystem::temp_directory_path() / "tv_corel_wide.png";
  QImage img(192, 48, QImage::Format_RGB32);  // 508000 x 127000 list units at 96 dpi
  img.fill(Qt::white);
  ASSERT_TRUE(img.save(QString::fromStdString(file.string())));
  auto t = Plus();
  RecordingCorelServer s;
  t->CdrDrawPicture(s, file.string(), 1000, -1000, 254000, 254000, true);
  const auto* o = s.Selection();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->right - o->left, 254000);
  EXPECT_EQ(o->top - o->bottom, 63500);
  EXPECT_EQ(o->left, 1000);
  EXPECT_EQ(o->top, -1000 - 95250);

  Lines lines;
  t->CscDrawPicture(lines, file.string(), 1000, -1000, 254000, 254000, true);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[3], "IF (hx&/254000)>(hy&/254000) THEN");
  EXPECT_EQ(lines[12], ".SetPosition 1000+(254000-hx&)/2, -1000-(254000-hy&)/2");
  // A missing file draws nothing.
  lines.clear();
  t->CscDrawPicture(lines, "/nonexistent/none.png", 0, 0, 10, 10, true);
  EXPECT_TRUE(lines.empty());
}

TEST(CorelScript, HostileNamesStayOneStatementPerLine) {
  auto t = Plus();
  t->Digits.FontName = "Ar\"ial\r\n.DeleteObject";
  Lines lines;
  t->ExportToCorelScript(lines);
  for (const auto& l : lines) {
    EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;
    EXPECT_EQ(std::count(l.begin(), l.end(), '"') % 2, 0) << l;
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      ".SetCharacterAttributes 0, 0, \"Ar\"+chr(34)+\"ial\"+chr(13)+\"\"+chr(10)+\".DeleteObject\", "
                      "7, 140, 0, 0, 0, 0, 0, 1000, 1000, 1"),
            lines.end());
  EXPECT_EQ(CscQuote("a\"b"), "\"a\"+chr(34)+\"b\"");
}

TEST(Corel, PictureBlockIsPlacedInsideItsFrame) {
  auto t = Plus();
  RecordingCorelServer s;
  t->CdrDefineStyles(s);
  const size_t before = s.Log().size();
  t->CdrDrawPictureBlock(s, 0, 0, 3, 2, TRect{1, 0, 2, 1}, 0);
  const Lines got(s.Log().begin() + static_cast<long>(before), s.Log().end());
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[0], "CreateRectangle(0, 0, -200000, 200000)");
  EXPECT_EQ(got.back(), "PlaceInside(" + std::to_string(s.Objects().front()->id) + ", -100000, 0, -1, 0)");
  Lines lines;
  t->CscDrawPictureBlock(lines, 0, 0, 3, 2, TRect{1, 0, 2, 1}, 0);
  EXPECT_EQ(lines[2], "NNN&=.GetObjectsCDRStaticID()");
  EXPECT_EQ(lines.back(), ".PlaceInside NNN&, -100000, 0, -1, 0");
}

TEST(Corel, TemplateWithoutPaintedCellsStillDefinesItsStyles) {
  TClassicShablon t(3, 3);  // only non-letter cells, not painted
  RecordingCorelServer s;
  ASSERT_TRUE(t.ExportToCorel(s));
  EXPECT_TRUE(s.HasStyle("CHAR_POLE") && s.HasStyle("KEY_WORD_DIGITS"));
  EXPECT_TRUE(s.Objects().empty());
}

TEST(Corel, ExportShowsItsProgressAndStepsByTwentyFive) {
  TListShablon t;
  t.fill = [](TComExport& list) {
    list.AddProgressText(Utf8ToCp1251("Клетки"));
    for (int i = 0; i < 60; ++i) list.AddWordEndMark(0, 0);  // skipped, but counted
  };
  Lines progress;
  InstallProgress(std::make_unique<RecordingProgress>(&progress));
  RecordingCorelServer s;
  const bool ok = t.ExportToCorel(s);
  const std::string label = Utf8ToCp1251("Экспорт в формате CDR. Шаблон...");
  EXPECT_TRUE(ok);
  EXPECT_EQ(progress, (Lines{"Start " + label + " 1", "Start " + label + " 61", "Label " + Utf8ToCp1251("Клетки"),
                             "Step 25", "Step 25", "Finish"}));
  EXPECT_EQ(AsScript(s.Log()), kStyleBlockCmyk);  // the skipped commands made no call

  // A failure in the style block: no list, no second start, the window still closes.
  progress.clear();
  RecordingCorelServer f;
  f.FailAt(3);
  DefaultMessages()->Clear();
  EXPECT_FALSE(t.ExportToCorel(f));
  InstallProgress(nullptr);
  EXPECT_EQ(progress, (Lines{"Start " + label + " 1", "Finish"}));
  EXPECT_EQ(DefaultMessages()->Texts(), Lines{Utf8ToCp1251("OLE-ошибка!")});
  DefaultMessages()->Clear();
}

TEST(Corel, CommandKindsThatThePlayersDrawAndSkip) {
  const std::set<int> played = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 21, 22, 26};
  auto t = Plus();
  for (int kind = 0; kind < 40; ++kind) {
    for (int high : {0, 0x80}) {  // the players read the kind without its top bit
      TComExport list;
      const int i = list.NewRecord();
      list.SetKind(i, static_cast<uint8_t>(kind | high));
      list.SetName(i, "CHAR_POLE");
      RecordingCorelServer s;
      t->CdrDefineStyles(s);
      const size_t before = s.Log().size();
      const bool drawn = t->CdrPlayCommand(s, list, i);
      Lines lines;
      EXPECT_EQ(t->CscPlayCommand(lines, list, i), drawn) << kind;
      EXPECT_EQ(drawn, played.count(kind) > 0) << kind;
      if (!drawn) {
        EXPECT_EQ(s.Log().size(), before) << kind;
        EXPECT_TRUE(lines.empty()) << kind;
      }
    }
  }
}

TEST(Corel, NumbersByAlignmentInBothPlayers) {
  auto t = Plus();
  t->Digits.DX = 10;  // dx 10000 and dy 20000 apart, so a swap shows
  t->Digits.DY = 20;
  const int X = 200000, Y = -300000;
  struct Case {
    int ax, ay;
    const char* line;
  } cases[] = {
      {0, 0, ".SetPosition 210000, -320000"},
      {0, 1, ".SetPosition 210000, -380000+iy&"},
      {0, 2, ".SetPosition 210000, -300000-(100000-iy&)/2"},
      {1, 0, ".SetPosition 290000-ix&, -320000"},
      {1, 1, ".SetPosition 290000-ix&, -380000+iy&"},
      {1, 2, ".SetPosition 290000-ix&, -300000-(100000-iy&)/2"},
      {2, 0, ".SetPosition 200000+(100000-ix&)/2, -320000"},
      {2, 1, ".SetPosition 200000+(100000-ix&)/2, -380000+iy&"},
      {2, 2, ".SetPosition 200000+(100000-ix&)/2, -300000-(100000-iy&)/2"},
  };
  for (const auto& c : cases) {
    t->Digits.AlignX = static_cast<uint8_t>(c.ax);
    t->Digits.AlignY = static_cast<uint8_t>(c.ay);
    Lines lines;
    t->CscDrawNumber(lines, X, Y, 5);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], ".CreateArtisticText \"5\", 210000, -320000");
    EXPECT_EQ(lines[3], c.line);

    RecordingCorelServer s;
    t->CdrDefineStyles(s);
    const size_t before = s.Log().size();
    t->CdrDrawNumber(s, X, Y, 5);
    const Lines got = From(s, before);
    std::vector<OleVariant> wh{0, 0};
    s.Invoke("GetSize", wh);
    const int w = VariantToInt(wh[0]), h = VariantToInt(wh[1]);
    ASSERT_GT(w, 0);
    const int x[] = {X + 10000, X + 100000 - w - 10000, X + (100000 - w) / 2};
    const int y[] = {Y - 20000, Y + h + 20000 - 100000, Y - (100000 - h) / 2};
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "CreateArtisticText(\"5\", 210000, -320000)");
    EXPECT_EQ(got[1], "ApplyStyle(\"DIGITS\")");
    EXPECT_EQ(got[3], "SetPosition(" + std::to_string(x[c.ax]) + ", " + std::to_string(y[c.ay]) + ")")
        << c.ax << "," << c.ay;
  }
  // An alignment outside 0-2 leaves the number where it was created, in both players.
  t->Digits.AlignY = 3;
  RecordingCorelServer s;
  t->CdrDefineStyles(s);
  t->CdrDrawNumber(s, X, Y, 5);
  EXPECT_EQ(s.Log().back().rfind("GetSize(", 0), 0u);
  Lines lines;
  t->CscDrawNumber(lines, X, Y, 5);
  EXPECT_EQ(lines.size(), 3u);
}

TEST(Corel, CellVariantFigures) {
  auto t = Plus();
  const int X = 100000, Y = -200000;
  struct Case {
    int shape;
    Lines figure;
  } cases[] = {
      {0, {".BeginDrawCurve 100000, -250000", ".DrawCurveLineTo 150000, -200000", ".DrawCurveLineTo 200000, -250000",
           ".DrawCurveLineTo 150000, -300000"}},
      // s = 50000 / sqrt 2 rounded: 35355
      {1, {".CreateEllipse -214645, 114645, -285355, 185355, 0, 0, 0"}},
      {2, {".BeginDrawCurve 125000, -275000", ".DrawCurveLineTo 150000, -200000", ".DrawCurveLineTo 200000, -250000"}},
      {3, {".BeginDrawCurve 125000, -225000", ".DrawCurveLineTo 162500, -212500", ".DrawCurveLineTo 187500, -237500",
           ".DrawCurveLineTo 175000, -275000", ".DrawCurveLineTo 137500, -287500", ".DrawCurveLineTo 112500, -262500"}},
      // r = 100000 / 7 truncated: 14285
      {4, {".BeginDrawCurve 114285, -235715", ".DrawCurveLineTo 135715, -214285", ".DrawCurveLineTo 164285, -214285",
           ".DrawCurveLineTo 185715, -235715", ".DrawCurveLineTo 185715, -264285", ".DrawCurveLineTo 164285, -285715",
           ".DrawCurveLineTo 135715, -285715", ".DrawCurveLineTo 114285, -264285"}},
      {7, {}},  // no figure, the style still goes to the selection
  };
  for (auto& c : cases) {
    t->NotCharKletka.NoPaint = false;
    t->NotCharKletka.Form.Shape = static_cast<uint8_t>(c.shape);
    t->NotCharKletka.Form.ImportType = 1;  // the variant takes the shape whatever the import type
    Lines want = c.figure;
    if (c.figure.size() > 1) want.insert(want.end(), {".DrawCurveClosePath", ".EndDrawCurve"});
    want.push_back(".ApplyStyle \"NOT_CHAR_POLE\"");
    Lines lines;
    t->CscDrawCellVariant(lines, X, Y, 1, false);
    EXPECT_EQ(lines, want) << c.shape;
    RecordingCorelServer s;
    t->CdrDefineStyles(s);
    const int current = Prepared(s, 10, 10);
    const size_t before = s.Log().size();
    t->CdrDrawCellVariant(s, X, Y, 1, false);
    EXPECT_EQ(AsScript(From(s, before)), want) << c.shape;
    if (c.figure.empty()) {
      EXPECT_EQ(s.Find(current)->look.style, "NOT_CHAR_POLE");
    }
  }
  // An unpainted class draws nothing, not even its style.
  t->NotCharKletka.NoPaint = true;
  Lines lines;
  t->CscDrawCellVariant(lines, X, Y, 1, false);
  EXPECT_TRUE(lines.empty());
}

TEST(Corel, ArrowObjectsByTheirCodes) {
  auto t = Plus();
  t->Strelka.Show = 1;
  t->Strelka.InsetOut = 0;
  t->Strelka.InsetIn = 1;  // e = 1 x 7 x 500
  t->CdrStrelkaOffsets[13] = {10, -20};
  const int X = 100000, Y = -100000;
  struct Place {
    int index, x, y;
  };
  struct Case {
    int arrowByte;
    std::vector<Place> places;  // vertical part first
  } cases[] = {
      // code 6: vertical right and centred, horizontal centred at the bottom (with its offset)
      {0x36, {{6, 180000, -145000}, {13, 150000, -170000}}},
      // code 19 (kind 5 incoming): vertical left at the top, horizontal centred at the top, In inset
      {0xED, {{19, 103500, -103500}, {26, 140000, -103500}}},
      // code 20 vertical (left, centred, In); code 6 horizontal (Out)
      {0x76, {{20, 103500, -145000}, {13, 150000, -170000}}},
      // only a horizontal part: code 20, left at the top
      {0xB0, {{27, 103500, -103500}}},
      // code 5 both ways: right at the bottom
      {0x2D, {{5, 180000, -190000}, {12, 180000, -190000}}},
  };
  for (const auto& c : cases) {
    RecordingCorelServer s;
    std::map<int, int> idOf;
    for (const auto& p : c.places) t->CdrStrelkaIds[p.index] = idOf[p.index] = Prepared(s, 20000, 10000);
    const size_t before = s.Log().size();
    t->CdrDrawStrelki(s, X, Y, c.arrowByte);
    Lines want;
    for (const auto& p : c.places)
      want.insert(want.end(), {"SelectObjectOfCDRStaticID(" + std::to_string(idOf[p.index]) + ")",
                               "DuplicateObject(0, 0)", "OrderToFront()", "GetSize(0, 0)",
                               "SetPosition(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"});
    EXPECT_EQ(From(s, before), want) << c.arrowByte;
    t->CdrStrelkaIds.fill(0);
  }
  // The script names the same objects and leaves the size to the script.
  Lines lines;
  t->CscDrawStrelki(lines, X, Y, 0x36);
  const Lines want = {".SelectObjectOfCDRStaticID STRELKA6&",
                      ".DuplicateObject 0, 0",
                      ".OrderToFront",
                      ".GetSize ix&, iy&",
                      "IF ix&<100000 THEN",
                      "dX&=200000-ix&",
                      "ELSE",
                      "dX&=200000-ix&-(100000-ix&)/2",
                      "ENDIF",
                      "dY&=-100000-(100000-iy&)/2",
                      ".SetPosition dX&+0, dY&-0",
                      ".SelectObjectOfCDRStaticID STRELKA13&",
                      ".DuplicateObject 0, 0",
                      ".OrderToFront",
                      ".GetSize ix&, iy&",
                      "dX&=100000+(100000-ix&)/2",
                      "IF iy&<100000 THEN",
                      "dY&=-200000+iy&",
                      "ELSE",
                      "dY&=-200000+iy&+(100000-iy&)/2",
                      "ENDIF",
                      ".SetPosition dX&+10000, dY&--20000"};
  EXPECT_EQ(lines, want);
}

TEST(Corel, ArrowPlacingModesForNarrowAndWideObjects) {
  auto t = Plus();
  // s = 100000, e = 3500; the odd wide size shows that halving truncates toward zero.
  struct Case {
    int size, hmode, vmode, x, y;
  } cases[] = {
      {20000, 0, 1, 3500, -40000},      {20000, 1, 3, 40000, -3500},      {20000, 2, 4, 76500, -76500},
      {140001, 0, 1, -16500, 20000},    {140001, 1, 3, -20000, 16500},    {140001, 2, 4, -23501, 23501},
  };
  for (const auto& c : cases) {
    RecordingCorelServer s;
    Prepared(s, c.size, c.size);
    t->CdrPlaceStrelka(s, c.hmode, c.vmode, true, 2, 0, 0);
    EXPECT_EQ(s.Log().back(), "SetPosition(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")")
        << c.size << " " << c.hmode << " " << c.vmode;
  }
  // Without the inset the left and top modes sit on the cell's edge.
  RecordingCorelServer s;
  Prepared(s, 20000, 20000);
  t->CdrPlaceStrelka(s, 0, 3, false, 2, 0, 0);
  EXPECT_EQ(s.Log().back(), "SetPosition(0, 0)");
}

TEST(Corel, TurnObjectsAreCentredCopies) {
  auto t = Plus();
  RecordingCorelServer s;
  t->CdrTurnIds[1] = Prepared(s, 30001, 20001);
  t->CdrTurnIds[6] = Prepared(s, 40000, 40000);
  const size_t before = s.Log().size();
  t->CdrDrawTurnMarks(s, 100000, -100000, 0x21);
  const Lines want = {"SelectObjectOfCDRStaticID(" + std::to_string(t->CdrTurnIds[1]) + ")",
                      "GetSize(0, 0)", "DuplicateObject(0, 0)", "OrderToFront()",
                      "SetPosition(134999, -139999)",
                      "SelectObjectOfCDRStaticID(" + std::to_string(t->CdrTurnIds[6]) + ")",
                      "GetSize(0, 0)", "DuplicateObject(0, 0)", "OrderToFront()",
                      "SetPosition(130000, -130000)"};
  EXPECT_EQ(From(s, before), want);
  EXPECT_EQ(s.Objects().size(), 4u);  // the two prepared objects stay, two copies were added
  // Turn 3 (flags 0x04) was not prepared: the server refuses identifier 0.
  EXPECT_THROW(t->CdrDrawTurnMarks(s, 0, 0, 0x04), TvException);
}

TEST(Corel, UnpreparedArrowObjectFailsTheExport) {
  TListShablon t;
  t.Strelka.Show = 1;
  t.fill = [](TComExport& list) { list.AddArrows(0, 0, 0x09); };
  RecordingCorelServer s;
  DefaultMessages()->Clear();
  EXPECT_FALSE(t.ExportToCorel(s));
  EXPECT_EQ(DefaultMessages()->Texts(), Lines{Utf8ToCp1251("OLE-ошибка!")});
  DefaultMessages()->Clear();
  // Prepared, the same list draws.
  RecordingCorelServer ok;
  t.CdrStrelkaIds[1] = Prepared(ok, 20000, 10000);
  t.CdrStrelkaIds[8] = Prepared(ok, 20000, 10000);
  EXPECT_TRUE(t.ExportToCorel(ok));
  EXPECT_TRUE(DefaultMessages()->Texts().empty());
}

TEST(Corel, BackgroundIsCentredOnTheUsedRectangle) {
  const auto file = std::filesystem::temp_directory_path() / "tv_corel_background.png";
  QImage img(192, 48, QImage::Format_RGB32);  // 508000 x 127000 list units
  img.fill(Qt::white);
  ASSERT_TRUE(img.save(QString::fromStdString(file.string())));
  auto t = Plus();  // used rectangle 3 x 3 cells: 300000 x 300000
  RecordingCorelServer s;
  t->CdrDrawBackground(s, file.string());
  const auto* o = s.Selection();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->type, "picture");
  EXPECT_EQ(o->right - o->left, 300000);
  EXPECT_EQ(o->top - o->bottom, 75000);
  EXPECT_EQ(o->left, 0);
  EXPECT_EQ(o->top, -112500);
  Lines lines;
  t->CscDrawBackground(lines, file.string());
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[4], "Scale=hx&/300000");
  EXPECT_EQ(lines[12], ".SetPosition 0+(300000-hx&)/2, 0-(300000-hy&)/2");
  EXPECT_TRUE(ScaleDivisionsGuarded(lines));
  // A missing background draws nothing.
  RecordingCorelServer none;
  t->CdrDrawBackground(none, "/nonexistent/background.png");
  EXPECT_TRUE(none.Log().empty());

  // Not centred: the server gets the corner itself, the script adds the pen width (documented).
  RecordingCorelServer c;
  t->CdrDrawPicture(c, file.string(), 1000, -1000, 254000, 254000, false);
  EXPECT_EQ(c.Log().back(), "SetPosition(1000, -1000)");
  lines.clear();
  t->CscDrawPicture(lines, file.string(), 1000, -1000, 254000, 254000, false);
  EXPECT_EQ(lines.back(), ".SetPosition 1007, -1007");
  EXPECT_TRUE(ScaleDivisionsGuarded(lines));
}

TEST(Corel, CellOfPictureFilesPrefersTheSecondFile) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto one = dir / "tv_corel_cell1.png", two = dir / "tv_corel_cell2.png";
  QImage img(96, 96, QImage::Format_RGB32);
  img.fill(Qt::black);
  ASSERT_TRUE(img.save(QString::fromStdString(one.string())));
  ASSERT_TRUE(img.save(QString::fromStdString(two.string())));
  auto t = Plus();
  t->CharKletka.Form.ImportType = 1;
  t->CharKletka.Form.File1 = one.string();
  t->CharKletka.Form.File2 = two.string();
  struct Case {
    std::string file2, imported;
  } cases[] = {{two.string(), two.string()}, {(dir / "tv_corel_missing.png").string(), one.string()},
               {"", one.string()}};
  for (const auto& c : cases) {
    t->CharKletka.Form.File2 = c.file2;
    RecordingCorelServer s;
    t->CdrDrawCell(s, 0, 0, 0, false);
    ASSERT_GE(s.Log().size(), 2u);
    EXPECT_EQ(s.Log()[1], "FileImport(\"" + c.imported + "\")");
    EXPECT_EQ(s.Log().back(), "SetPosition(0, 0)");  // fitted into the cell, no style applied
    Lines lines;
    t->CscDrawCell(lines, 0, 0, 0, false);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], ".FileImport \"" + c.imported + "\"");
    EXPECT_EQ(lines.back(), ".SetPosition 0+(100000-hx&)/2, 0-(100000-hy&)/2");
  }
  // An import type the players do not know draws nothing.
  t->CharKletka.Form.ImportType = 3;
  Lines lines;
  t->CscDrawCell(lines, 0, 0, 0, false);
  EXPECT_TRUE(lines.empty());
}

TEST(Corel, ExtremeStyleValuesSaturateInBothPlayers) {
  auto t = Plus();
  const IniFile ini = IniFile::FromText(
      "[SHABLON_MAIN]\r\nSCALE=10\r\nCHAR_FORM=0\r\nCHAR_PARAM1=2147483647\r\nCHAR_PARAM2=2147483647\r\n"
      "CHAR_PARAM3=2147483647\r\nCHAR_PARAM4=2147483647\r\n"
      "[SHABLON_DIGITS]\r\nVISIBLE=1\r\nDX=2147483647\r\nDY=-2147483648\r\nALIGN_X=1\r\nALIGN_Y=1\r\n"
      "[SHABLON_STENKI]\r\nSCALE=2147483647\r\n");
  t->ReadMainStyle(ini);
  t->ReadDigitsStyle(ini);
  t->ReadStenkiStyle(ini);
  t->CdrStrelkaOffsets[1] = {2147483647, -2147483647 - 1};
  t->Strelka.Show = 1;

  Lines lines;
  t->ExportToCorelScript(lines);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      ".SetCornerRoundness 2147483647, 2147483647, 2147483647, 2147483647"),
            lines.end());
  lines.clear();
  t->CscDrawNumber(lines, 0, 0, 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], ".CreateArtisticText \"1\", 2147483647, 2147483647");
  EXPECT_EQ(lines[3], ".SetPosition -2147483648-ix&, -2147483648+iy&");
  lines.clear();
  t->CscDrawWalls(lines, 0, 0, 8);
  EXPECT_EQ(lines[0], ".CreateRectangle 2147483647, -2147483647, -2147483648, 2147483647");
  lines.clear();
  t->CscPlaceStrelka(lines, 1, 1, true, 1, 0, 0);
  EXPECT_EQ(lines.back(), ".SetPosition dX&+2147483647, dY&--2147483648");

  RecordingCorelServer s;
  ASSERT_TRUE(t->ExportToCorel(s));
  t->CdrDrawWalls(s, 0, 0, 8);
  EXPECT_EQ(s.Log()[s.Log().size() - 3], "CreateRectangle(2147483647, -2147483647, -2147483648, 2147483647)");
  t->CdrStrelkaIds[1] = Prepared(s, 20000, 10000);
  t->CdrDrawStrelki(s, 0, 0, 0x01);
  EXPECT_EQ(s.Log().back(), "SetPosition(2147483647, 2147483647)");
}

TEST(CorelScript, HostileNamesFromAStyleFileStayOneStatementPerLine) {
  const auto dir = std::filesystem::temp_directory_path() / "tv_corel_hostile";
  std::filesystem::create_directories(dir);
  const auto file = dir / "a\"b\r\n.DeleteObject'x.png";
  QImage img(96, 96, QImage::Format_RGB32);
  img.fill(Qt::black);
  ASSERT_TRUE(img.save(QString::fromStdString(file.string())));
  TListShablon t;
  const IniFile ini = IniFile::FromText(
      "[SHABLON_DIGITS]\r\nVISIBLE=1\r\nFONT_NAME=Ar\"ial: .DeleteObject ' rem\r\n"
      "[SHABLON_MAIN]\r\nCHAR_IMPORTTYPE=1\r\nCHAR_FILE1=" + file.string() + "\r\n");
  t.ReadMainStyle(ini);
  t.ReadDigitsStyle(ini);
  t.CharKletka.Form.File1 = file.string();  // a name with a line break cannot come through INI text
  t.fill = [&](TComExport& list) {
    list.AddCell(0, 0, 0, false);
    list.AddNumber(0, 0, 1);
    list.AddLine(0, 0, 10, 10, "CHAR\"_POLE:");
    list.AddBackground(file.string());
  };
  Lines lines;
  t.ExportToCorelScript(lines);
  int imports = 0;
  for (const auto& l : lines) {
    ASSERT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;
    ASSERT_EQ(std::count(l.begin(), l.end(), '"') % 2, 0) << l;
    // Outside the strings only the statement's own characters remain: no second statement, no
    // separator, no comment.
    std::string outside;
    bool in = false;
    for (char ch : l) {
      if (ch == '"') in = !in;
      else if (!in) outside += ch;
    }
    EXPECT_EQ(outside.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,&+-()/<>=_."),
              std::string::npos)
        << l;
    EXPECT_EQ(outside.find('.', 1), std::string::npos) << l;
    imports += l.rfind(".FileImport ", 0) == 0;
  }
  EXPECT_EQ(imports, 2);  // the cell picture and the background, both found under their odd name
  std::filesystem::remove_all(dir);
}

TEST(Corel, TwinPlayersAgreeOnEveryDrawnKind) {
  const auto script = std::filesystem::temp_directory_path() / "tv_corel_shape.txt";
  {
    std::ofstream out(script, std::ios::binary);
    out << "SCALE 1\r\nBEGIN 500, 0\r\nLINE 1000, 1000\r\nLINE 0, 1000\r\nEND\r\n";
  }
  TListShablon t;
  t.SetLetterCell(1, 1, true);
  t.SetKeyWordCell(1, 1, t.BeginNumber);
  t.KeyWordKletka.NoPaint = false;
  t.KeyWordDigits.AlignX = t.KeyWordDigits.AlignY = 0;
  t.Digits.AlignX = t.Digits.AlignY = 0;
  t.NotCharKletka.NoPaint = false;
  t.NotCharKletka.Form.ImportType = 2;
  t.NotCharKletka.Form.ScriptFile = script.string();
  t.CharKletka.Form.Shape = 4;  // an octagon; its variant is the eight-cornered figure
  t.WideAbris.Show = true;
  t.StenkaScale = 1.5f;
  t.fill = [](TComExport& list) {
    list.AddProgressText("x");
    list.AddOutline(0, 0, 0, 0, std::string(1, '\x04') + "666222444888");
    list.AddCell(0, 0, 0, false);
    list.AddCell(100000, 0, 1, false);
    list.AddCellVariant(200000, 0, 0, false);
    list.AddCellBlock(0, -100000, 2, 1, 1);
    list.AddNumber(0, 0, 3);
    list.AddKeyDigit(100000, -100000, 1, 1);
    list.AddKeyDigit2(100000, -100000, 1, 1);
    list.AddWalls(0, -200000, 15);
    list.AddLine(0, 0, 300000, -300000, "WIDE_ABRIS");
    list.AddCellPicture(0, -200000, 3, 1, TRect{1, 0, 2, 0}, 0);
    list.AddWordEndMark(0, 0);
  };
  RecordingCorelServer s;
  ASSERT_TRUE(t.ExportToCorel(s));
  Lines lines;
  t.ExportToCorelScript(lines);
  // The documented differences: sizes read back and the frame identifier are script variables.
  Lines log = WithoutSizeReads(AsScript(s.Log()));
  for (auto& l : log) {
    if (l == ".GetObjectsCDRStaticID") l = "NNN&=.GetObjectsCDRStaticID()";
    if (l.rfind(".PlaceInside ", 0) == 0) l = ".PlaceInside NNN&" + l.substr(l.find(','));
  }
  EXPECT_EQ(log, WithoutSizeReads(lines));
  // The script shape came through as a closed curve in both.
  EXPECT_NE(std::find(lines.begin(), lines.end(), ".BeginDrawCurve 150000, 0"), lines.end());
  std::filesystem::remove(script);
}

TEST(Corel, EmbeddedPictureNamesBecomeBareFileNames) {
  auto t = Plus();
  t->Pictures = std::make_unique<TGraphCollection>();
  struct Case {
    std::string name, file;
  } cases[] = {
      {"pic", "pic.wmf"},
      {"..\\..\\secret.wmf", "secret.wmf"},
      {"/etc/passwd.bmp", "passwd.bmp"},
      {"C:\\pics\\a.jpg", "a.jpg"},
      {"background", "background.wmf"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(t->Pictures->AddBlank(c.name, 0, 10, 10)) << c.name;
    EXPECT_EQ(t->CdrPictureFile(c.name), c.file) << c.name;
  }
  // A name the collection does not hold is a file name as it stands.
  EXPECT_EQ(t->CdrPictureFile("dir/other.wmf"), "dir/other.wmf");
}

TEST(Corel, PictureWithoutASizeIsImportedButNotScaled) {
  // An EMF whose frame is empty: the server reports 0 x 0.
  const auto file = std::filesystem::temp_directory_path() / "tv_corel_empty.emf";
  {
    std::string head(88, '\0');
    head[0] = 1;
    head[4] = 88;
    head.replace(40, 4, " EMF");
    std::ofstream(file, std::ios::binary) << head;
  }
  auto t = Plus();
  RecordingCorelServer s;
  t->CdrDrawPicture(s, file.string(), 0, 0, 100000, 100000, true);
  EXPECT_EQ(s.Log(), (Lines{"UnSelectAll()", "FileImport(\"" + file.string() + "\")", "GetSize(0, 0)"}));
  std::filesystem::remove(file);
}
