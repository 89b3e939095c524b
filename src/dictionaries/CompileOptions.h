#pragma once
// The two option records of the dictionary compiler, as the compile dialog fills them.
#include <cstdint>
#include <string>
#include <string_view>

struct TFilterOption {
  char FirstLetter = ' ';         // every word begins with it; " " = any
  std::string NeedLetter;         // a word holds one of these (trimmed; empty = off)
  char GlassLetter = ' ';         // the only vowel a word may hold; " " = off
  uint8_t MinSize = 2;            // least cell count (clamped to 2..25)
  uint8_t MaxSize = 25;           // greatest cell count (clamped to 2..25)
  std::string NotUsedWordFile;    // exclusion word files joined by "|"
  std::string LimitWordFile;      // limited-use word files joined by "|"
  bool NeedChangeLetters = false;
  std::string ChangeLetters;      // pairs: letter, replacement
};

struct TDictionaryOption {
  uint8_t TypeOfDictionary = 0;   // DictType 0..4
  uint8_t TypeOfLegalLetters = 0; // LetterType 0..3
  std::string LegalLetters;       // the alphabet
  std::string Fragments;          // fragment table text (type 3)
  bool NeedAnyFragment = true;    // type 3: drop words made of no fragment
  bool LettersCase = false;       // the dictionary carries its own case tables
  std::string LowerCase;
  std::string UpperCase;
};

inline const TFilterOption DefaultFilterOption{};
// Defaults with the Russian alphabet as the legal letters.
const TDictionaryOption& DefaultDictionaryOption();

// The default alphabet of a work dictionary (33 Russian small letters, cp1251).
const std::string& DefaultAlphabet();

// True when every character of the word is in the alphabet or is " " or "~".
bool CheckWordLetters(std::string_view word, std::string_view alphabet);
