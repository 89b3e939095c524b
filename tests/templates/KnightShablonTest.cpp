// The knight template: the stored tour, its region text and the numbering along it.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "ShablonTestUtil.h"
#include "settings/Services.h"
#include "templates/FastDraw.h"
#include "templates/KnightShablon.h"

namespace {

using KnightShablon = MessagesTest;

std::unique_ptr<TKnightShablon> Knight(int w, int h) { return std::make_unique<TKnightShablon>(w, h); }

// Searches a tour of the letter cells from (sx, sy) and stores it as the path dialog does.
void StoreTour(TKnightShablon& s, int sx, int sy) {
  SeedRandom(11);
  s.Renumber();
  s.TourFill->StartX = static_cast<uint8_t>(sx);
  s.TourFill->StartY = static_cast<uint8_t>(sy);
  ASSERT_EQ(s.TourFill->FindTour(20000), s.TourFill->FreeCellCount());
  s.NoTour = false;
}

std::string TourText(const TKnightShablon& s) {
  std::string t{static_cast<char>(48 + s.TourFill->StartX), static_cast<char>(48 + s.TourFill->StartY)};
  for (int k = 0; k < s.TourLength(); ++k) {
    t.push_back(static_cast<char>(48 + s.TourFill->Steps[k].X));
    t.push_back(static_cast<char>(48 + s.TourFill->Steps[k].Y));
  }
  return t;
}

int NumberedCount(const TShablon& s) {
  int n = 0;
  for (int x = 0; x < s.Width(); ++x)
    for (int y = 0; y < s.Height(); ++y) n += s.IsNumbered(x, y);
  return n;
}

TEST_F(KnightShablon, NewTemplateAndItsRegionText) {
  auto s = Knight(3, 4);
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"###", "###", "###", "###"}));
  EXPECT_TRUE(s->NoTour);
  EXPECT_FALSE(s->ProverbFormat);
  EXPECT_EQ(s->GetWordMode(), 1);
  s->Renumber();
  EXPECT_EQ(NumberedCount(*s), 0);
  EXPECT_EQ(s->TourFill->FreeCellCount(), 12);
  EXPECT_EQ(s->SerializeRegion(0, 0, 2, 3), (Bytes({64, '3', '4'}) + std::string(12, '\1') + "0"));
}

TEST_F(KnightShablon, OneCellWithItsTour) {
  auto s = Knight(1, 1);
  StoreTour(*s, 0, 0);
  s->SetPuzzleFormat(true);
  const std::string text = Bytes({64, '1', '1', 1}) + "1" + "00" + "00";
  EXPECT_EQ(s->SerializeRegion(0, 0, 0, 0), text);
  auto t = Knight(1, 1);
  ASSERT_TRUE(t->ParseRegion(text, 0, 0));
  EXPECT_FALSE(t->NoTour);
  EXPECT_TRUE(t->ProverbFormat);
  EXPECT_EQ(t->SerializeRegion(0, 0, 0, 0), text);
}

TEST_F(KnightShablon, MarkedCellsAreNumberedInTourOrder) {
  auto s = Knight(5, 5);
  StoreTour(*s, 0, 0);
  const TKnightStep* steps = s->TourFill->Steps;
  for (int k : {20, 3, 10}) s->SetMarkedCell(steps[k].X, steps[k].Y, true);
  s->Renumber();
  EXPECT_EQ(s->GetCellNumber(steps[3].X, steps[3].Y), 1);
  EXPECT_EQ(s->GetCellNumber(steps[10].X, steps[10].Y), 2);
  EXPECT_EQ(s->GetCellNumber(steps[20].X, steps[20].Y), 3);
  EXPECT_EQ(NumberedCount(*s), 3);
  TShablonWords words;
  s->GetWordsAt(steps[3].X, steps[3].Y, words);
  EXPECT_TRUE(words.Empty());

  // A letter change, also one that changes nothing, drops the tour and the numbers.
  const std::string withTour = s->SerializeRegion(0, 0, 4, 4);
  s->SetLetterCellSym(2, 2, true);
  EXPECT_TRUE(s->NoTour);
  s->Renumber();
  EXPECT_EQ(NumberedCount(*s), 0);
  EXPECT_EQ(s->SerializeRegion(0, 0, 4, 4), withTour.substr(0, 3 + 25 + 1));
  // So does a resize to the same size.
  StoreTour(*s, 0, 0);
  s->SetWidth(5);
  EXPECT_TRUE(s->NoTour);
}

TEST_F(KnightShablon, PastesOfOtherTexts) {
  auto s = Knight(5, 5);
  StoreTour(*s, 0, 0);
  s->SetPuzzleFormat(true);
  ASSERT_TRUE(s->ParseRegion(Bytes({'0', '2', '1', 1, 2}), 0, 0));  // a classic text
  EXPECT_TRUE(s->NoTour);
  EXPECT_FALSE(s->ProverbFormat);
  EXPECT_FALSE(s->IsLetterCell(1, 0));
  EXPECT_FALSE(s->ParseRegion(Bytes({'5', '1', '1', 1}), 0, 0));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Несовместимый тип шаблона!"});
}

TEST_F(KnightShablon, HostileToursAreNotKept) {
  auto good = Knight(5, 5);
  StoreTour(*good, 0, 0);
  const std::string text = good->SerializeRegion(0, 0, 4, 4);
  const size_t tour = 3 + 25 + 1;  // the start pair, then the steps
  auto withStep = [&](int k, int x, int y) {
    std::string t = text;
    t[tour + 2 + 2 * static_cast<size_t>(k)] = static_cast<char>(48 + x);
    t[tour + 3 + 2 * static_cast<size_t>(k)] = static_cast<char>(48 + y);
    return t;
  };
  const TKnightStep* st = good->TourFill->Steps;
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"a step off the grid", withStep(24, 40, 2)},
      {"a step below 48", withStep(24, -3, 2)},
      {"a cell twice", withStep(2, st[0].X, st[0].Y)},
      {"no knight's move", withStep(1, st[0].X + 1, st[0].Y)},
      {"another start", [&] { std::string t = text; t[tour] = static_cast<char>(48 + 4); return t; }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefaultMessages()->Clear();
    auto s = Knight(5, 5);
    ASSERT_TRUE(s->ParseRegion(c.text, 0, 0));
    EXPECT_TRUE(s->NoTour);
    s->Renumber();
    EXPECT_TRUE(MessageTexts().empty());
  }
  // A tour of another set of letters is no tour of these.
  auto fewer = Knight(5, 5);
  std::string t = text;
  t[3 + 5 * 4 + 4] = 2;  // (4, 4) not a letter cell: 24 letters
  ASSERT_TRUE(fewer->ParseRegion(t, 0, 0));
  EXPECT_TRUE(fewer->NoTour);
  // Too short for its steps: refused, nothing changes.
  auto s = Knight(5, 5);
  s->SetLetterCellSym(0, 0, false);
  const std::string before = s->SerializeRegion(0, 0, 4, 4);
  DefaultMessages()->Clear();
  EXPECT_FALSE(s->ParseRegion(text.substr(0, text.size() - 2), 0, 0));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Неверный формат шаблона!"});
  EXPECT_TRUE(s->NoTour);
  EXPECT_EQ(s->SerializeRegion(0, 0, 4, 4), before);
}

TEST_F(KnightShablon, ShiftAndTrimMoveTheTour) {
  auto s = Knight(6, 5);
  s->ClearBlock(5, 0, 5, 4, false);
  StoreTour(*s, 0, 0);
  s->SetMarkedCell(s->TourFill->Steps[7].X, s->TourFill->Steps[7].Y, true);
  s->Renumber();
  const std::string before = TourText(*s);
  const int mx = s->TourFill->Steps[7].X, my = s->TourFill->Steps[7].Y;
  s->ShiftBlock(0, 0, 5, 4, 1, 0);
  EXPECT_FALSE(s->NoTour);
  std::string moved = before;
  for (size_t i = 0; i < moved.size(); i += 2) ++moved[i];
  EXPECT_EQ(TourText(*s), moved);
  EXPECT_EQ(s->GetCellNumber(mx + 1, my), 1);
  // A part of the grid shifted: the tour moves too and is no tour any more.
  auto part = Knight(6, 5);
  part->ClearBlock(5, 0, 5, 4, false);
  StoreTour(*part, 0, 0);
  part->ShiftBlock(0, 0, 2, 4, 1, 0);
  EXPECT_TRUE(part->NoTour);
  // Letters from column 2 on: a trim moves the tour two columns to the left.
  auto t = Knight(7, 5);
  t->ClearBlock(0, 0, 1, 4, false);
  StoreTour(*t, 2, 0);
  const std::string wide = TourText(*t);
  t->TrimToUsedRect();
  EXPECT_EQ(t->Width(), 5);
  EXPECT_EQ(t->Height(), 5);
  EXPECT_FALSE(t->NoTour);
  std::string left = wide;
  for (size_t i = 0; i < left.size(); i += 2) left[i] = static_cast<char>(left[i] - 2);
  EXPECT_EQ(TourText(*t), left);
  EXPECT_EQ(t->TourFill->FreeCellCount(), 25);
}

// Shifts of blocks that do not start at column 0: the base copies the cells directly, and the tour it
// leaves behind is no tour of the letter cells, so it must not be stored or numbered along.
TEST_F(KnightShablon, ShiftedBlockDropsTheTourItBreaks) {
  struct Case {
    int x1, y1, x2, y2, dx, dy;
  };
  for (const Case c : {Case{1, 0, 3, 4, 1, 0}, Case{2, 1, 4, 3, -1, 0}, Case{1, 1, 4, 4, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.dx << "," << c.dy);
    auto s = Knight(5, 5);
    s->ClearBlock(0, 0, 0, 0, false);
    StoreTour(*s, 1, 2);
    ASSERT_EQ(s->TourLength(), 24);
    s->SetMarkedCell(1, 2, true);
    s->ShiftBlock(c.x1, c.y1, c.x2, c.y2, c.dx, c.dy);
    EXPECT_TRUE(s->NoTour);
    EXPECT_EQ(NumberedCount(*s), 0);
    // Kind, size, 25 cells and the format flag: no tour part is saved.
    EXPECT_EQ(s->SerializeRegion(0, 0, 4, 4).size(), 3u + 25u + 1u);
  }
}

TEST_F(KnightShablon, FastViewWritesTheTourOrder) {
  auto s = Knight(5, 5);
  StoreTour(*s, 0, 0);
  TFastDrawParameters p;
  p.Detailed = true;
  QImage img(5 * 48, 5 * 48, QImage::Format_RGB32);
  s->FastDraw(p, img);
  std::filesystem::create_directories("test-output/windows");
  img.save("test-output/windows/knight_tour_fast_view.png");
  // Blue digits in every cell.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) {
      int blue = 0;
      for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 30; ++j) {
          const QColor c = img.pixelColor(48 * x + 2 + i, 48 * y + j);
          blue += c.blue() > 150 && c.red() < 100;
        }
      EXPECT_GT(blue, 5) << x << "," << y;
    }
  // Without the tour nothing blue is written.
  s->NoTour = true;
  QImage plain(5 * 48, 5 * 48, QImage::Format_RGB32);
  s->FastDraw(p, plain);
  int blue = 0;
  for (int x = 0; x < plain.width(); ++x)
    for (int y = 0; y < plain.height(); ++y) blue += plain.pixelColor(x, y).blue() > 150 && plain.pixelColor(x, y).red() < 100;
  EXPECT_EQ(blue, 0);
}

}  // namespace
