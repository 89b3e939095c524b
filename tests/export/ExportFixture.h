#pragma once
// A small classic crossword for the export tests: a 3 x 3 grid with one word across the middle row.
#include <gtest/gtest.h>

#include <memory>

#include "crosswords/Crossword.h"
#include "templates/Shablon.h"

inline std::unique_ptr<TCrossword> SmallCrossword() {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(0, false, c));
  c->SetWidth(3);
  c->SetHeight(3);
  for (int x = 0; x < 3; ++x) c->Shablon->SetLetterCell(x, 1, true);
  c->Shablon->Renumber();
  c->RebuildWords();
  return c;
}
