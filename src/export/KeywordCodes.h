#pragma once
// The letter codes of a keyword puzzle as the additional settings list them: rows in code order
// (equal codes keep their table order), and the moves that exchange two rows' codes.
#include <string>
#include <vector>

#include "crosswords/CrosswordRecords.h"

struct TKeywordRow {
  std::string Letter;
  int Code = 0;
  bool Revealed = false;
};
std::vector<TKeywordRow> KeywordRows(const TCharsCount& codes);
// Exchanges the codes of the letters of rows i and j in the table; false when either is out of range.
bool SwapKeywordCodes(TCharsCount& codes, const std::vector<TKeywordRow>& rows, int i, int j);
// Flips the revealed flag of the letter.
void ToggleRevealed(TCharsCount& codes, const std::string& letter);
