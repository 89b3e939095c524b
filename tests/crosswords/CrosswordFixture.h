#pragma once
// Small crosswords for the tests (with the shared kit): a classic grid drawn as text ('.' letter cell,
// '#' black) and a work dictionary filled in memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/TestKit.h"
#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "templates/ChainwordShablon.h"
#include "templates/KnightShablon.h"
#include "templates/Shablon.h"

// Lays the grid out in a new crossword and builds its word slots.
inline void SetGrid(TCrossword& c, const std::vector<std::string>& rows) {
  int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  c.SetWidth(w);
  c.SetHeight(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Shablon->SetLetterCell(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '.');
  c.Shablon->Renumber();
  c.RebuildWords();
}

inline std::unique_ptr<TCrossword> MakeCrossword(int kind, const std::vector<std::string>& rows) {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(kind, false, c));
  SetGrid(*c, rows);
  return c;
}

inline std::unique_ptr<TCrossword> MakeClassic(const std::vector<std::string>& rows) { return MakeCrossword(0, rows); }

// Words with their use flags; the dictionary keeps its type.
inline void AddWords(TWorkDictionary& d, const std::vector<std::string>& words, int flag = 0) {
  for (const std::string& w : words) d.InsertEntry(w, flag, 0, 0);
  d.BuildLengthIndex();
}

// A classic crossword of the grid with the words in its dictionary.
inline std::unique_ptr<TCrossword> ClassicWithWords(const std::vector<std::string>& rows,
                                                    const std::vector<std::string>& words) {
  auto c = MakeClassic(rows);
  AddWords(*c->Dictionary, words);
  return c;
}

inline int UseFlagOf(const TWorkDictionary& d, const std::string& w) {
  int i;
  return d.FindWord(w, i) ? d.GetUseFlag(i) : -1;
}

// The grid's letters row by row, blanks as '_'.
inline std::vector<std::string> GridRows(const TCrossword& c) {
  std::vector<std::string> rows;
  for (int y = 0; y < c.Height(); ++y) {
    std::string r;
    for (int x = 0; x < c.Width(); ++x) r += c.IsEmptyCell(x, y) ? std::string("_") : c.GetLetter(x, y);
    rows.push_back(r);
  }
  return rows;
}

// Every record takes the letters its cells hold as its placed word (cells left as they are).
inline void WordsFromCells(TCrossword& c) {
  for (int i = 0; i < c.Words.Count(); ++i) {
    std::string w;
    for (const TCellPos& p : c.SlotPath(i)) w += c.GetLetter(p.x, p.y);
    c.Words.SetWord(i, w);
    c.Words.SetHasWord(i, true);
  }
}

// A 3 x 3 cross-chainword chain: from (0, 1) right into the crossing (1, 1), round the loop above
// it, down through the crossing.
inline void LayCrossChainFigure(TCrossChainwordShablon& s) {
  s.SetChainStepRaw(0, 0, 0);
  s.StartX = 0;
  s.StartY = 1;
  s.SetChainStep(0, 1, 1);
  s.SetChainStep(1, 1, 65);
  s.SetChainStep(2, 1, 3);
  s.SetChainStep(2, 0, 48);
  s.SetChainStep(1, 0, 12);
  s.SetChainStep(1, 2, 64);
}

// Every cell of a knight's board a letter cell, with the tour found from the top left corner.
inline void LayKnightTour(TCrossword& c) {
  auto& s = static_cast<TKnightShablon&>(*c.Shablon);
  for (int x = 0; x < c.Width(); ++x)
    for (int y = 0; y < c.Height(); ++y) s.SetLetterCell(x, y, true);
  s.Renumber();
  s.TourFill->StartX = 0;
  s.TourFill->StartY = 0;
  EXPECT_EQ(s.TourFill->FindTour(5000), c.Width() * c.Height());
  s.NoTour = false;
}
