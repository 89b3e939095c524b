#pragma once
// The word finder without its window: the masks, the cell being typed into, the search.
#include <string>
#include <vector>

#include "dictionaries/Mask.h"

class TWorkDictionary;
class TDynaUsedWord;

class TDictionaryFindState {
 public:
  void SetDictionary(const TWorkDictionary* d);
  const TWorkDictionary* Dictionary() const { return dictionary_; }
  void SetMinLength(int n) { minLength_ = n; }
  void SetMaxLength(int n) { maxLength_ = n; }
  int MinLength() const { return minLength_; }
  int MaxLength() const { return maxLength_; }

  TMask SearchMask;
  TMask FixedMask;
  const TDynaUsedWord* BlockedWords = nullptr;
  TFind Found;

  // Copies the fixed cells in and fills `Found` with every word that fits.
  void Search();
  // The length list's choice: the mask cut or padded to `length`, then a search (when it changed).
  bool SetLength(int length);
  int CellCount() const { return SearchMask.CellCount(); }
  bool IsFixed(int cell) const;

  // The cell typed into; moves skip fixed cells.
  int Column() const { return column_; }
  void SetColumn(int c);
  // A printable character typed into the current cell; false when nothing changed (control keys,
  // a fixed cell, a fragment dictionary).
  bool TypeChar(char ch);
  void Backspace();
  // Left arrow: the nearest free cell to the left; false when there is none.
  bool MoveLeft();
  // Past the current cell to the next free one; false at the end.
  bool MoveRight();

  // "Выбрать": true when the word may be taken as it stands.
  bool WordFitsMask(const std::string& word) const;

 private:
  int Mode() const;
  const TWorkDictionary* dictionary_ = nullptr;
  int minLength_ = 2;
  int maxLength_ = 25;
  int column_ = 0;
};

// "Cлово %s не подходит по маске!"
std::string WordDoesNotFitMessage(const std::string& word);

// The definition viewer's list for a word: its definitions (of all its anagrams in an anagram
// dictionary), with those of `extra` when given, split at "; ", no empties, no repeats, sorted.
std::vector<std::string> ViewerDefinitions(const TWorkDictionary& d, const TWorkDictionary* extra,
                                           const std::string& word);
// What a click on a listed definition puts into the memo: the text after "##~" when there is one.
std::string DefinitionOfItem(const std::string& item);
