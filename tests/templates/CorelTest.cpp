// The drawing-server player and its script twin.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>

#include "platform/Codepage.h"
#include "platform/RecordingCorelServer.h"
#include "settings/Services.h"
#include "templates/ClassicShablon.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"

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
    out.push_back("." + l.substr(0, open) + (args.empty() ? "" : " " + args));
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
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2], "IF (hx&/254000)>(hy&/254000) THEN");
  EXPECT_EQ(lines[10], ".SetPosition 1000+(254000-hx&)/2, -1000-(254000-hy&)/2");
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
