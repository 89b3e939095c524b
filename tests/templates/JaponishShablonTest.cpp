// The Japanese picture puzzle: colours, runs, region texts, the bitmap import, the drawing list, the
// players, the view and the style section.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DrawingTestUtil.h"
#include "KindDrawingTestUtil.h"
#include "ShablonTestUtil.h"
#include "platform/Bitmap.h"
#include "platform/IniFile.h"
#include "settings/TextUtils.h"
#include "templates/JaponishShablon.h"

namespace {

using kind_test::Lines;

// Each test builds a small template, usually from digit rows, sets fields of its public palette,
// and compares what comes out as plain text: region strings, export list commands, played canvas
// lines, script lines or pixels of a rendered view. Refusals are checked through the shared
// message list, which therefore has to be cleared before each new expectation on it. The number of
// colours matters throughout: with two colours adjacent filled cells join into one run whatever
// their values, while with sixteen a change of value starts a new run.
class Japonish : public MessagesTest {};

// A template whose cells are given by rows of digits ('.' the background 0, hex digits colours).
std::unique_ptr<TJaponishShablon> Picture(const std::vector<std::string>& rows) {
  // The first row fixes the width, so the list must not be empty and no later row may be shorter
  // than the first.
  auto s = std::make_unique<TJaponishShablon>(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) {
      const char ch = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // Base 16 lets one character reach the highest palette index: 'f' becomes 15. A character
      // that is not a hex digit makes std::stoi throw, which ends the test.
      s->SetNumber(x, y, ch == '.' ? 0 : std::stoi(std::string(1, ch), nullptr, 16));
    }
  return s;
}

// Turns the export list into one text per command, so tests can compare both the order and the
// coordinates of commands. The list is built anew on each call and so reflects palette changes
// made since the last one.
std::vector<std::string> Commands(TJaponishShablon& s) {
  TComExport list;
  s.MakeExportList(list);
  return DescribeList(list);
}

TEST_F(Japonish, FreshGridAndRuns) {
  TJaponishShablon s(10, 10);
  int x1, y1, x2, y2;
  // The right and bottom edges are exclusive. An empty grid still gives a one-cell rectangle
  // 0,0,1,1, and the single cell (3,4) set below gives 3,4,4,5.
  s.GetUsedRect(x1, y1, x2, y2);
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{0, 0, 1, 1}));
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) ASSERT_FALSE(s.IsLetterCell(x, y));
  EXPECT_EQ(s.MaxRowClues(), 0);
  EXPECT_EQ(s.MaxColumnClues(), 0);
  s.SetLetterCell(3, 4, true);
  EXPECT_EQ(s.CellColor(3, 4), 1);
  s.GetUsedRect(x1, y1, x2, y2);
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{3, 4, 4, 5}));

  // With 16 colours the runs are 11, 2 and 2, so three clues. With two colours 1 and 2 count as
  // the same filling, so 112 is one run and the last 2 another, giving two clues.
  auto row = Picture({".112.2"});
  row->Palette.ColorCount = 16;
  EXPECT_EQ(row->MaxRowClues(), 3);
  EXPECT_EQ(row->MaxColumnClues(), 1);
  row->Palette.ColorCount = 2;
  EXPECT_EQ(row->MaxRowClues(), 2);
}

TEST_F(Japonish, RegionTextRoundTripAndOldColourForm) {
  auto s = Picture({"12.", "3.f", "..."});
  s->Palette.ColorCount = 16;
  // A CMYK entry shows that the colour model travels with the value; with RGB entries alone a lost
  // model could go unnoticed.
  s->Palette.Colors[5] = ColorFromCmyk(10, 20, 30, 40);
  s->BackColorIndex = 0;
  const std::string text = s->SerializeRegion(0, 0, 2, 1);
  // 4 header characters, 16 colours at 5 characters each (80), 3 x 2 cells at one each (6) and one
  // for the background make 91.
  ASSERT_EQ(text.size(), 91u);
  // The fourth character carries the colour count plus 128. The older form below holds a plain 16
  // there and has 4 characters a colour instead of 5.
  EXPECT_EQ(static_cast<unsigned char>(text[3]), 128u + 16);

  TJaponishShablon t(6, 6);
  // Starts from a different background, so the 0 expected after parsing can only have come from
  // the text.
  t.BackColorIndex = 3;
  // The text's top left cell lands on (2,3), so source cell (2,1), the 'f', ends up at (4,4) as
  // 15. Serializing that same rectangle afterwards must give the identical text.
  ASSERT_TRUE(t.ParseRegion(text, 2, 3));
  EXPECT_EQ(t.Palette.ColorCount, 16);
  EXPECT_EQ(t.Palette.Colors, s->Palette.Colors);
  EXPECT_EQ(t.BackColorIndex, 0);
  EXPECT_EQ(t.CellColor(2, 3), 1);
  EXPECT_EQ(t.CellColor(3, 3), 2);
  EXPECT_EQ(t.CellColor(2, 4), 3);
  EXPECT_EQ(t.CellColor(4, 4), 15);
  EXPECT_EQ(t.SerializeRegion(2, 3, 4, 4), text);

  // The older form: four characters a colour, every model RGB.
  std::string old = '4' + std::string(1, static_cast<char>(49)) + "1" + std::string(1, static_cast<char>(16));
  // Entry i gets i times 0x010203, so each entry is different and a shifted read would show up;
  // entry 4 is 0x04080C.
  for (int i = 0; i < 16; ++i) old += PackInt32(0x010203 * i);
  old += std::string(1, '\x07') + "0";
  ASSERT_EQ(old.size(), 4u + 64 + 1 + 1);
  TJaponishShablon u(2, 2);
  // The entry starts as CMYK so that the check for RGB proves the older form resets the model as
  // well as the value.
  u.Palette.Colors[4].Model = kColorModelCmyk;
  ASSERT_TRUE(u.ParseRegion(old, 0, 0));
  EXPECT_EQ(u.Palette.ColorCount, 16);
  EXPECT_EQ(u.Palette.Colors[4], (TColorRec{0x010203 * 4, kColorModelRgb}));
  EXPECT_EQ(u.CellColor(0, 0), 7);
}

// Damages one good text in several ways and expects the matching message each time, with the
// target left exactly as it was. A parser therefore has to check the whole text, including the
// background at its very end, before it writes anything.
TEST_F(Japonish, RegionTextsRefusedBeforeAnythingChanges) {
  auto s = Picture({"12", "3."});
  const std::string good = s->SerializeRegion(0, 0, 1, 1);
  std::string cellTooHigh = good;
  // Cells start at 84, after the 4 header characters and 80 of colours. The value 16 is one past
  // the last palette index, 15.
  cellTooHigh[84] = 16;
  std::string backTooHigh = good;
  // The background is the last character, stored as its index plus 48, so this stands for index
  // 16, again one too high.
  backTooHigh.back() = static_cast<char>(48 + 16);
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {'5' + good.substr(1), "Несовместимый тип шаблона!"},
      {good.substr(0, 67), "Неверный формат шаблона!"},
      {good.substr(0, 86), "Неверный формат шаблона!"},  // ends inside the cells
      {cellTooHigh, "Неверный формат шаблона!"},
      {backTooHigh, "Неверный формат шаблона!"},
  };
  for (const Case& c : cases) {
    DefaultMessages()->Clear();
    TJaponishShablon t(3, 3);
    t.SetLetterCell(1, 1, true);
    // The serialized text holds palette, cells and background together, so comparing it before and
    // after catches a partial write to any of them.
    const std::string before = t.SerializeRegion(0, 0, 2, 2);
    EXPECT_FALSE(t.ParseRegion(c.text, 0, 0));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(t.SerializeRegion(0, 0, 2, 2), before);
  }
}

// Gives sixteen distinguishable reds, 0, 16, 32 up to 240, so a test can tell which entry arrived:
// entry 3 is red 48. The argument decides whether 8-bit bitmaps are accepted.
TJaponishImport ImportOf(uint8_t allow8) {
  TJaponishImport r;
  for (int i = 0; i < 16; ++i) r.Colors[static_cast<size_t>(i)] = ColorFromRgb(i * 16, 0, 0);
  r.Allow8Bit = allow8;
  return r;
}

TEST_F(Japonish, BitmapImports) {
  struct Refused {
    int w, h, bits;
    uint8_t allow;
    const char* message;
  } refused[] = {
      {201, 10, 1, 0, "Максимальный размер файла превышает 200x200!"},
      {10, 10, 24, 0, "Максимальное количество цветов превышает 16!"},
      {10, 10, 8, 0, "Максимальное количество цветов превышает 16!"},
  };
  for (const Refused& c : refused) {
    DefaultMessages()->Clear();
    TJaponishShablon s(3, 3);
    // Makes sure the refusal is due to size or depth, because an empty bitmap takes the silent
    // path tested further down.
    ASSERT_FALSE(TBitmap(c.w, c.h, c.bits).IsEmpty());
    s.ImportBitmap(TBitmap(c.w, c.h, c.bits), ImportOf(c.allow));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(s.Width(), 3);
    EXPECT_EQ(s.Palette.Colors[1], DefaultJaponishPalette().Colors[1]);
  }
  // An empty bitmap changes nothing and says nothing.
  DefaultMessages()->Clear();
  TJaponishShablon e(3, 3);
  e.ImportBitmap(TBitmap(), ImportOf(0));
  EXPECT_TRUE(MessageTexts().empty());

  // 8 bits with the flag: one index a pixel; an index beyond the palette is refused.
  TBitmap b8(3, 2, 8);
  b8.SetPixelIndex(0, 0, 15);
  b8.SetPixelIndex(2, 1, 9);
  TJaponishShablon s8(1, 1);
  s8.ImportBitmap(b8, ImportOf(1));
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(s8.Width(), 3);
  EXPECT_EQ(s8.Height(), 2);
  EXPECT_EQ(s8.Palette.ColorCount, 16);
  EXPECT_EQ(s8.CellColor(0, 0), 15);
  EXPECT_EQ(s8.CellColor(2, 1), 9);
  EXPECT_EQ(s8.Palette.Colors[3], ColorFromRgb(48, 0, 0));
  // 16 is the first index outside the palette. The depth and the flag are still acceptable, so the
  // refusal depends on the pixel values themselves.
  b8.SetPixelIndex(1, 1, 16);
  DefaultMessages()->Clear();
  s8.ImportBitmap(b8, ImportOf(1));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Максимальное количество цветов превышает 16!"}));
  // The cell keeps the 0 of the earlier successful import, since this template is used again and
  // the refused bitmap must not touch it.
  EXPECT_EQ(s8.CellColor(1, 1), 0);

  // 1 bit whose bottom-left pixel is 1: that is the background, and the cells of 0 are the picture.
  DefaultMessages()->Clear();
  TBitmap b1(4, 3, 1, {clBlack, clWhite});
  // Only (1,0) gets index 0. The bottom-left pixel is therefore 1 and becomes the background
  // index, and a cell counts as filled when it differs from that index, not when it is nonzero.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) b1.SetPixelIndex(x, y, (x == 1 && y == 0) ? 0 : 1);
  TJaponishShablon s1(10, 10);
  s1.ImportBitmap(b1, ImportOf(0));
  EXPECT_EQ(s1.Palette.ColorCount, 2);
  EXPECT_EQ(s1.BackColorIndex, 1);
  EXPECT_TRUE(s1.IsLetterCell(1, 0));
  EXPECT_FALSE(s1.IsLetterCell(0, 0));
  // The statistics come back in code page 1251 and have to be converted before they can be
  // searched for the UTF-8 literals.
  const std::string stats = Cp1251ToUtf8(s1.GetStatistics());
  EXPECT_NE(stats.find("Общее число рабочих клеток - 1\r\n"), std::string::npos) << stats;
  EXPECT_NE(stats.find("Общее число цветов в кроссворде - 2\r\n"), std::string::npos) << stats;
}

TEST_F(Japonish, Statistics) {
  TJaponishShablon s(20, 15);
  // Fills rows 0 to 2 and 15 cells of row 3: 75 of 20 x 15 = 300 cells, which is 25 percent.
  for (int i = 0; i < 75; ++i) s.SetLetterCell(i % 20, i / 20, true);
  const std::string stats = Cp1251ToUtf8(s.GetStatistics());
  EXPECT_NE(stats.find("Общее число клеток кроссворде - 300\r\n"), std::string::npos) << stats;
  EXPECT_NE(stats.find("Общее число рабочих клеток - 75\r\n"), std::string::npos) << stats;
  EXPECT_NE(stats.find("Процент \"черноты\" - 25.00%\r\n"), std::string::npos) << stats;
}

TEST_F(Japonish, ListWithoutCluesAndTheThickLines) {
  auto s = Picture({"1111111111", "1........1"});
  const auto l = Commands(*s);
  // Progress, Background and 20 cells make 22 entries before any line. The check guards the fixed
  // indexes below.
  ASSERT_GE(l.size(), 22u);
  EXPECT_EQ(l[0], "Progress");
  EXPECT_EQ(l[1], "Background");
  EXPECT_EQ(l[2], "Japonish 0,0 0,0 p=0");
  // The second cell is one row down, not one column right: cells are listed column by column, and
  // y grows negative going down, 100000 to a cell.
  EXPECT_EQ(l[3], "Japonish 0,-100000 0,1 p=0");
  // Twenty, although only twelve cells are filled: empty cells get a command too.
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& c) { return c.rfind("Japonish", 0) == 0; }), 20);
  EXPECT_EQ(std::count(l.begin(), l.end(), "Progress"), 1);
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& c) { return c.rfind("Number", 0) == 0; }), 0);
  // Ten columns with step 5: thick lines at columns 0 and 5, none at 10; rows 0 only of two.
  EXPECT_EQ(std::vector<std::string>(l.end() - 3, l.end()),
            (std::vector<std::string>{"Line 0,0 0,-200000 p=0", "Line 500000,0 500000,-200000 p=0",
                                      "Line 0,0 1000000,0 p=0"}));
  // A step of zero or below must give no thick lines at all.
  for (int step : {0, -1}) {
    s->Palette.SetkaStep = step;
    const auto n = Commands(*s);
    EXPECT_EQ(std::count_if(n.begin(), n.end(), [](const std::string& c) { return c.rfind("Line", 0) == 0; }), 0);
  }
}

TEST_F(Japonish, ClueOrderAndTheTwoColourRun) {
  auto s = Picture({"2", ".", "1", "1"});
  s->Palette.ColorCount = 16;
  s->Palette.Zadania = 1;
  s->Palette.ShowSetka = 0;
  ASSERT_EQ(s->MaxColumnClues(), 2);
  ASSERT_EQ(s->MaxRowClues(), 1);
  // The runs are read from the bottom up, so the clue next to the picture is 2 in colour 1, and
  // the one above it is 1 in colour 2.
  const auto l = Commands(*s);
  // Picture at column 1 (one clue column), rows 2..5; then the column's clues, nearest first.
  EXPECT_EQ(l[2], "Japonish 100000,-200000 0,0 p=0");
  const std::vector<std::string> column(l.begin() + 7, l.begin() + 11);
  EXPECT_EQ(column, (std::vector<std::string>{"Japonish 100000,-100000 0,1 p=0", "Number 100000,-100000 2,0 p=0",
                                              "Japonish 100000,0 0,0 p=0", "Number 100000,0 1,0 p=0"}));
  TComExport list;
  s->MakeExportList(list);
  // Entries 7 and 9 are the clue cells and carry the colour of their run; the entry after each is
  // its number, so entry 10 holds the 1.
  EXPECT_EQ(list.GetByte(7), 1);
  EXPECT_EQ(list.GetByte(9), 2);
  EXPECT_EQ(list.GetX1(9), 100000);
  EXPECT_EQ(list.GetX2(10), 1);

  // Two colours: 1, 2, 2 from the bottom up is one run of three, drawn in the clue style.
  auto t = Picture({"2", "2", "1"});
  t->Palette.Zadania = 1;
  t->Palette.ShowSetka = 0;
  TComExport tl;
  t->MakeExportList(tl);
  int numbers = 0;
  for (int i = 0; i < tl.Count(); ++i)
    if (tl.GetKind(i) == ceNumber && tl.GetX1(i) == 100000) {
      ++numbers;
      EXPECT_EQ(tl.GetX2(i), 3);
    }
  EXPECT_EQ(numbers, 1);
  kind_test::Lines script;
  t->ExportToCorelScript(script);
  // The rectangle is given as top, left, bottom, right: the clue cell above the only column. The
  // line right after it must apply the clue style and not a colour style.
  EXPECT_NE(std::find(script.begin(), script.end(), ".CreateRectangle 0, 100000, -100000, 200000"), script.end());
  const auto at = std::find(script.begin(), script.end(), ".CreateRectangle 0, 100000, -100000, 200000");
  ASSERT_NE(at + 1, script.end());
  EXPECT_EQ(*(at + 1), ".ApplyStyle \"ZADANIA_STYLE\"");
}

TEST_F(Japonish, QuestionModeAndEmptyCells) {
  auto s = Picture({"1.", ".2"});
  s->Palette.ColorCount = 16;
  s->Palette.PaintBackground = 0;
  // Replays the drawing on each call, so the same counter serves before and after the mode change.
  auto rects = [&] {
    const Lines l = kind_test::PlayedLines(*s);
    return std::count_if(l.begin(), l.end(), [](const std::string& c) { return c.rfind("RoundRect", 0) == 0; });
  };
  EXPECT_EQ(rects(), 2);
  s->Palette.QuestionsRezim = 1;
  // With background painting off only the two filled cells were drawn. Question mode draws all
  // four, and even the filled first cell gets a white brush, so the solution does not show.
  EXPECT_EQ(rects(), 4);
  const Lines l = kind_test::PlayedLines(*s);
  EXPECT_EQ(l[0], "RoundRect(3,3,103,103,0,0) pen=000000/7/Solid/Copy brush=FFFFFF/Solid");
}

TEST_F(Japonish, StyleSectionRoundTrip) {
  const auto dir = std::filesystem::temp_directory_path() / "tv_japonish_style";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "j.st2").string();
  // A failed ASSERT leaves the test before the clean-up at its end, so a file from an earlier run
  // may still be there and would mix its keys in.
  std::filesystem::remove(file);
  TJaponishShablon a(3, 3);
  a.Palette.Zadania = 1;
  a.Palette.ZadaniaColor = ColorFromCmyk(1, 2, 3, 4);
  a.Palette.SetkaStep = 4;
  a.Palette.SetkaWidth = 2.0f;
  a.Palette.QuestionsRezim = 1;
  a.Palette.ColorCount = 16;
  a.Palette.Colors[7] = ColorFromRgb(1, 2, 3);
  a.Palette.ShowBackColor = 1;
  a.CellSize = 80;
  ASSERT_TRUE(a.WriteStyle(file));
  IniFile ini(file);
  // The width is stored as a whole number of tenths: 2.0 becomes 20.
  EXPECT_EQ(ini.ReadString("JAPONISH", "SETKA_WIDTH", ""), "20");
  const auto keys = ini.ReadSection("JAPONISH");
  // Each of the 16 colours takes two keys, which gives the 32; the colour count is written last.
  ASSERT_EQ(keys.size(), 20u + 32 + 1);
  EXPECT_EQ(keys[5], "ZADANIA_COLOR");
  EXPECT_EQ(keys[7], "ZADANIA_COLOR_T");
  EXPECT_EQ(keys.back(), "COLOR_COUNT");
  EXPECT_TRUE(ini.SectionExists("SHABLON_DIGITS"));
  EXPECT_FALSE(ini.SectionExists("SHABLON_MAIN"));
  TJaponishShablon b(3, 3);
  ASSERT_TRUE(b.ReadStyle(file));
  TJaponishPalette want = a.Palette;
  want.ShowBackColor = 0;  // not part of the section
  EXPECT_EQ(b.Palette.Colors, want.Colors);
  EXPECT_EQ(b.Palette.ZadaniaColor, want.ZadaniaColor);
  EXPECT_EQ(b.Palette.SetkaStep, 4);
  EXPECT_FLOAT_EQ(b.Palette.SetkaWidth, 2.0f);
  EXPECT_EQ(b.Palette.QuestionsRezim, 1);
  EXPECT_EQ(b.Palette.ShowBackColor, 0);
  EXPECT_EQ(b.Palette.ColorCount, 16);
  EXPECT_EQ(b.CellSize, 80);

  // A section with only COLOR_3 changes only that entry's value.
  const std::string only = (dir / "only.st2").string();
  {
    // The inner block closes this ini object before the style is read from the same file.
    IniFile o(only);
    o.WriteInteger("JAPONISH", "COLOR_3", 123);
    ASSERT_TRUE(o.UpdateFile());
  }
  TJaponishShablon c(3, 3);
  const TJaponishPalette before = c.Palette;
  ASSERT_TRUE(c.ReadStyle(only));
  TJaponishPalette expect = before;
  // Only the value changes. The entry keeps its model, because a missing key leaves the current
  // setting alone.
  expect.Colors[3].Color = 123;
  EXPECT_EQ(c.Palette.Colors, expect.Colors);
  EXPECT_EQ(c.Palette.ColorCount, before.ColorCount);
  EXPECT_EQ(c.Palette.SetkaStep, before.SetkaStep);
  EXPECT_EQ(c.CellSize, 100);
  std::filesystem::remove_all(dir);
}

TEST_F(Japonish, GoldenCanvasDrawing) {
  auto s = Picture({"1.", "21"});
  s->Palette.ColorCount = 16;
  s->Palette.Zadania = 1;
  s->Palette.SetkaStep = 1;
  s->Palette.SetkaColor = ColorFromTColor(clRed);
  const Lines l = kind_test::PlayedLines(*s);
  // The golden lines also fix the drawing order: down column 0, then down column 1, each cell 100
  // wide and shifted by 3.
  const std::string pen = " pen=000000/7/Solid/Copy";
  // Two clue columns (row 1 has two runs) and two clue rows (so has column 0): the picture from (2, 2).
  EXPECT_EQ(s->GetDrawWidth(), 100 * 4 + 14);
  EXPECT_EQ(s->GetDrawHeight(), 100 * 4 + 14);
  const Lines head(l.begin(), l.begin() + 4);
  EXPECT_EQ(head, (Lines{"RoundRect(203,203,303,303,0,0)" + pen + " brush=000080/Solid",
                         "RoundRect(203,303,303,403,0,0)" + pen + " brush=008000/Solid",
                         // the empty cell is drawn, unfilled
                         "RoundRect(303,203,403,303,0,0)" + pen + " brush=none",
                         "RoundRect(303,303,403,403,0,0)" + pen + " brush=000080/Solid"}));
  // With a step of 1 each row and column start gets a thick line. These two are the left edge,
  // ending at the bottom, and the line above the second row, ending at the right.
  EXPECT_EQ(std::count(l.begin(), l.end(), "LineTo(203,403) pen=0000FF/14/Solid/Copy"), 1);
  EXPECT_EQ(std::count(l.begin(), l.end(), "LineTo(403,303) pen=0000FF/14/Solid/Copy"), 1);
  const auto rects = std::count_if(l.begin(), l.end(), [](const std::string& c) { return c.rfind("RoundRect", 0) == 0; });
  // 4 picture cells; 2 + 2 column clue cells and 2 + 2 row clue cells, one empty in each direction.
  EXPECT_EQ(rects, 4 + 4 + 4);
}

TEST_F(Japonish, TwinPlayersAndStyles) {
  auto s = Picture({"1.3", "21.", "..4"});
  s->Palette.ColorCount = 16;
  s->Palette.Zadania = 1;
  s->Palette.SetkaWidth = 1.5f;
  RecordingCorelServer server;
  // Draws the template through both players and requires them to agree; the server keeps the
  // styles it was given for the checks below.
  const Lines script = kind_test::ExpectTwinsAgree(*s, server);
  for (const char* style : {"COLOR_0", "COLOR_15", "ZADANIA_STYLE", "SETKA_STYLE"})
    EXPECT_TRUE(server.HasStyle(style)) << style;
  EXPECT_FALSE(server.HasStyle("QUESTIONS_STYLE"));
  // A cell of 100 on the canvas is 100000 here, so the usual pen of 7 corresponds to 7000, and the
  // width factor 1.5 makes it 10500.
  EXPECT_EQ(server.Style("SETKA_STYLE")->outlineWidth, 10500);
  EXPECT_NE(std::find(script.begin(), script.end(), ".SaveStyleProp \"SETKA_STYLE\", 0, -1"), script.end());
  EXPECT_NE(std::find(script.begin(), script.end(), ".SetOutlineWidth 10500"), script.end());

  // Two colours: only the first two colour styles; question mode adds its own.
  s->Palette.ColorCount = 2;
  s->Palette.QuestionsRezim = 1;
  // A fresh server is needed: the first one already holds COLOR_2 from the sixteen-colour run.
  RecordingCorelServer two;
  kind_test::ExpectTwinsAgree(*s, two);
  EXPECT_TRUE(two.HasStyle("COLOR_1"));
  EXPECT_FALSE(two.HasStyle("COLOR_2"));
  EXPECT_TRUE(two.HasStyle("QUESTIONS_STYLE"));

  // The background is centred on the picture area, past the clues.
  const auto dir = std::filesystem::temp_directory_path() / "tv_japonish_bg";
  std::filesystem::create_directories(dir);
  const std::string pic = (dir / "bg.bmp").string();
  ASSERT_TRUE(TBitmap(4, 2, 24).SaveToFile(pic));
  s->Addishen.BackgroundPicture = pic;
  Lines lines;
  s->CscDrawBackground(lines, pic);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[3], "IF (hx&/300000)>(hy&/300000) THEN");
  // Two clue rows and two clue columns shift the 300000 wide picture by 200000. A background
  // scaled to 300000 x 150000 would sit at x 200000 and y -275000, half the spare height below the
  // top.
  EXPECT_EQ(lines[11], ".SetPosition 200000+(300000-hx&)/2, -200000-(300000-hy&)/2");
  EXPECT_TRUE(ScaleDivisionsGuarded(lines));
  RecordingCorelServer bg;
  kind_test::ExpectTwinsAgree(*s, bg);
  Lines none;
  // A picture file that does not exist yields no script lines, not a half-written block.
  s->CscDrawBackground(none, (dir / "missing.bmp").string());
  EXPECT_TRUE(none.empty());
  std::filesystem::remove_all(dir);
}

TEST_F(Japonish, EmfReadBackAndView) {
  auto s = Picture({"1111..", "1..122", "1..1.2", "1111.2"});
  s->Palette.ColorCount = 16;
  s->Palette.Zadania = 1;
  const QByteArray svg = kind_test::DrawnEmfAsSvg(*s, "japonish");
  EXPECT_FALSE(svg.isEmpty());
  TFastDrawParameters p;
  p.Zoom = 100;
  p.Selected = true;
  p.SelLeft = 0, p.SelRight = 1, p.SelTop = 0, p.SelBottom = 0;
  p.ColMarker = true;
  p.MarkerCol = 2;
  const QImage v = kind_test::SavedFastView(*s, p, 330, 220, "japonish_view");
  // The sampled points fit cells of 48 pixels at zoom 100, counted from the corner without room
  // for clues: (20,70) lies in column 0, row 1, and (120,24) in the middle of column 2.
  EXPECT_EQ(v.pixelColor(20, 70), QColor(0x80, 0, 0));    // colour 1 (0x000080 is red 128)
  EXPECT_EQ(v.pixelColor(5, 5), QColor(Qt::blue));        // the selection mark
  EXPECT_EQ(v.pixelColor(120, 24), QColor(Qt::red));      // the insert marker through column 2
  EXPECT_EQ(v.pixelColor(320, 210), QColor(0xF0, 0xF0, 0xF0));  // past the grid
  // Two colours after an import with background 1: the picture is drawn in colour 1.
  TBitmap b1(3, 3, 1, {clWhite, clBlack});
  // The middle column gets index 0 and the rest 1, so the bottom-left pixel makes 1 the
  // background.
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) b1.SetPixelIndex(x, y, x == 1 ? 0 : 1);
  TJaponishShablon t(1, 1);
  TJaponishImport imp;
  imp.Colors[0] = ColorFromTColor(clWhite);
  imp.Colors[1] = ColorFromTColor(clBlack);
  t.ImportBitmap(b1, imp);
  ASSERT_EQ(t.BackColorIndex, 1);
  p.Selected = p.ColMarker = false;
  const QImage w = kind_test::SavedFastView(t, p, 150, 150, "japonish_two_colours_view");
  // This is the centre of cell (1,1), whose stored value is 0, white in the palette. Black shows
  // that with two colours a filled cell takes colour 1 whatever its value, while background cells
  // stay grey.
  EXPECT_EQ(w.pixelColor(72, 72), QColor(Qt::black));
  EXPECT_EQ(w.pixelColor(24, 72), QColor(0xF0, 0xF0, 0xF0));
}

}  // namespace

namespace {

// The seeds of the bitmap fuzz target are real pictures: the reader takes them and the import
// answers each as the rules say.
TEST_F(Japonish, FuzzSeedPicturesImport) {
  const std::string dir = std::string(TV_SOURCE_DIR) + "/fuzz/corpus/japonish_bitmap/";
  struct Case {
    const char* file;
    uint8_t allow;
    bool imported;
  } cases[] = {{"one_bit_3x3.bmp", 0, true},          {"four_bit_4x2.bmp", 0, true},
               {"eight_bit_small_indexes.bmp", 1, true}, {"eight_bit_small_indexes.bmp", 0, false},
               {"eight_bit_index_200.bmp", 1, false},    {"true_colour_2x2.bmp", 1, false},
               {"rle8_2x1.bmp", 1, true},                {"wide_201x1.bmp", 0, false}};
  for (const Case& c : cases) {
    DefaultMessages()->Clear();
    TBitmap b;
    // Loading has to succeed even for pictures that will be refused, so that the refusal comes
    // from the import and not from the reader.
    ASSERT_TRUE(b.LoadFromFile(dir + c.file)) << c.file;
    TJaponishShablon s(1, 1);
    s.ImportBitmap(b, ImportOf(c.allow));
    // The template starts one cell wide, so taking on the bitmap's width is the sign of an import.
    // A message must appear exactly when that did not happen.
    EXPECT_EQ(s.Width() == b.Width(), c.imported) << c.file;
    EXPECT_EQ(MessageTexts().empty(), c.imported) << c.file;
  }
}

}  // namespace
