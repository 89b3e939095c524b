// The children's proverb-line kind.
#include <gtest/gtest.h>

#include "ShablonTestUtil.h"
#include "templates/KinderShablon.h"

namespace {

using KinderShablon = MessagesTest;

std::unique_ptr<TKinderShablon> Kinder(int w, int h) {
  return std::unique_ptr<TKinderShablon>(static_cast<TKinderShablon*>(CreateShablon(w, h, 13).release()));
}

// The key word as "x,y " pairs.
std::string KeyCells(const TShablon& s) {
  std::string out;
  for (size_t i = 0; i + 1 < s.KeyWord.size(); i += 2)
    out += std::to_string(static_cast<unsigned char>(s.KeyWord[i])) + "," +
           std::to_string(static_cast<unsigned char>(s.KeyWord[i + 1])) + " ";
  return out;
}

TEST_F(KinderShablon, NewTemplateIsAllLettersWithoutLine) {
  auto s = Kinder(5, 4);
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"#####", "#####", "#####", "#####"}));
  s->Renumber();
  EXPECT_TRUE(s->KeyWord.empty());
  EXPECT_FALSE(s->KeyWordKletka.NoPaint);
  EXPECT_FALSE(s->ShowKeyWordTable);
  EXPECT_EQ(s->GetWordMode(), 1);
}

TEST_F(KinderShablon, WholeLinesAndTheKeyWord) {
  struct Case {
    const char* name;
    int orientation;
    int x, y;
    std::string key;
  } cases[] = {
      {"row 2", 0, 3, 2, "0,2 2,2 3,2 4,2 "},
      {"column 3", 1, 3, 0, "3,0 3,1 3,3 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = Kinder(5, 4);
    s->LineOrientation = static_cast<uint8_t>(c.orientation);
    s->SetLetterCellSym(1, 2, false);
    s->SetLetterCellSym(3, 2, c.orientation == 0);  // a gap in the line, never marked
    s->SetLine(c.x, c.y, true);
    s->Renumber();
    EXPECT_EQ(KeyCells(*s), c.key);
    EXPECT_FALSE(s->IsLineCell(1, 2));
    // The cell alone, then the whole line cleared.
    s->ClearLine(c.x, c.y, false);
    s->Renumber();
    EXPECT_FALSE(s->IsLineCell(c.x, c.y));
    s->ClearLine(c.x, c.y, true);
    s->Renumber();
    EXPECT_EQ(KeyCells(*s), "");
  }
  // A single mark makes its cell a letter cell.
  auto s = Kinder(3, 3);
  s->SetLetterCellSym(2, 2, false);
  s->SetLine(2, 2, false);
  EXPECT_TRUE(s->IsLineCell(2, 2));
}

TEST_F(KinderShablon, OneNumberAWordLine) {
  auto s = Kinder(5, 4);
  for (auto [x, y] : {std::pair{1, 0}, {3, 2}, {1, 3}}) s->SetNumbered(x, y, true);
  s->Renumber();
  EXPECT_EQ(s->GetCellNumber(1, 0), 1);
  EXPECT_EQ(s->GetCellNumber(3, 2), 2);
  EXPECT_FALSE(s->IsNumbered(1, 3));
  // By rows the same marks give (3, 2) after (1, 0), and (1, 3) a number of its own.
  auto t = Kinder(5, 4);
  t->LineOrientation = 1;
  for (auto [x, y] : {std::pair{1, 0}, {3, 2}, {1, 3}, {4, 3}}) t->SetNumbered(x, y, true);
  t->Renumber();
  EXPECT_EQ(t->GetCellNumber(1, 0), 1);
  EXPECT_EQ(t->GetCellNumber(3, 2), 2);
  EXPECT_EQ(t->GetCellNumber(1, 3), 3);
  EXPECT_FALSE(t->IsNumbered(4, 3));
}

TEST_F(KinderShablon, RegionTextCarriesTheOrientationAndTheLine) {
  auto s = Kinder(3, 2);
  s->LineOrientation = 1;
  s->SetLetterCellSym(0, 1, false);
  s->SetLine(1, 0, true);  // column 1
  const std::string text = s->SerializeRegion(0, 0, 2, 1);
  EXPECT_EQ(text, Bytes({'=', '3', '2', '1', 1, 2, 3, 3, 1, 1}));
  auto t = Kinder(4, 3);
  ASSERT_TRUE(t->ParseRegion(text, 1, 1));
  EXPECT_EQ(t->LineOrientation, 1);
  EXPECT_EQ(Picture(*t), (std::vector<std::string>{"####", "####", "#.##"}));
  EXPECT_EQ(t->SerializeRegion(1, 1, 3, 2), text);
  EXPECT_TRUE(t->IsLineCell(2, 1));
  EXPECT_TRUE(t->IsLineCell(2, 2));
}

TEST_F(KinderShablon, RefusedTextsKeepTheTemplate) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"three bytes", "=11", "Неверный формат шаблона!"},
      {"another kind", Bytes({'0', '1', '1', '0', 1}), "Несовместимый тип шаблона!"},
      {"orientation 2", Bytes({'=', '1', '1', '2', 1}), "Неверный формат шаблона!"},
      {"cut short", Bytes({'=', '2', '1', '0', 1}), "Неверный формат шаблона!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefaultMessages()->Clear();
    auto s = Kinder(2, 2);
    s->LineOrientation = 1;
    s->SetLetterCellSym(0, 0, false);
    const std::string before = s->SerializeRegion(0, 0, 1, 1);
    EXPECT_FALSE(s->ParseRegion(c.text, 0, 0));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(s->SerializeRegion(0, 0, 1, 1), before);
    EXPECT_EQ(s->LineOrientation, 1);
  }
}

TEST_F(KinderShablon, MarkedOnlyHidesUnmarkedLettersButNotFromTheRegionText) {
  auto s = Kinder(3, 1);
  const std::string text = s->SerializeRegion(0, 0, 2, 0);
  s->MarkedOnly = true;
  EXPECT_EQ(Picture(*s), std::vector<std::string>{"..."});
  EXPECT_NE(Cp1251ToUtf8(s->GetStatistics()).find("Общее число рабочих клеток - 0\r\n"), std::string::npos);
  s->SetMarkedCell(1, 0, true);
  EXPECT_EQ(Picture(*s), std::vector<std::string>{".#."});
  // A snapshot taken now still holds every letter cell.
  EXPECT_EQ(s->SerializeRegion(0, 0, 2, 0), text);
  s->MarkedOnly = false;
  EXPECT_EQ(Picture(*s), std::vector<std::string>{"###"});
}

}  // namespace
