#pragma once
// The dictionary types: the word form a work dictionary stores and its masks are written in. The
// number is stored in work dictionaries and crossword files.
#include <cstdint>

enum : uint8_t {
  kDictLetters = 0,    // one letter a cell
  kDictDouble = 1,     // two letters a cell
  kDictSyllables = 2,  // one syllable a cell, cells joined by "~"
  kDictFragments = 3,  // one fragment of the fragment table (or one character) a cell, joined by "~"
  kDictAnagrams = 4,   // one letter a cell; only words with an anagram in the same compile
};

// One character a cell.
constexpr bool IsOneCharCellType(uint8_t type) { return type == kDictLetters || type == kDictAnagrams; }
// Two characters a cell.
constexpr bool IsTwoCharCellType(uint8_t type) { return type == kDictDouble; }
// Cells joined by "~".
constexpr bool IsTildeCellType(uint8_t type) { return type == kDictSyllables || type == kDictFragments; }
// Several characters a cell: two letters, syllables or fragments.
constexpr bool IsMultiCharCellType(uint8_t type) { return IsTwoCharCellType(type) || IsTildeCellType(type); }
