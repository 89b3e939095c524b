#pragma once
// The fragment table of a fragment dictionary and the counted set of words blocked by analogs.
#include <string>
#include <string_view>
#include <vector>

// Letter groups that each fill one grid cell, each with the picture that stands for it in print.
// Items stay in insertion order: the first listed fragment that fits wins when words are split.
// Text form: for every item the fragment, ";*", the picture file name, ";*".
class TFragments {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }
  void Delete(int i);
  void AddFragment(const std::string& fragment, const std::string& picture);
  int IndexOfFragment(std::string_view fragment) const;  // exact, case-sensitive; -1 when none
  int GetFragmentLength(int i) const;
  std::string GetFragment(int i) const;
  std::string GetPicture(int i) const;
  void SetFragment(int i, const std::string& fragment);
  void SetPicture(int i, const std::string& picture);
  std::string GetText() const;
  void SetText(const std::string& text);

 private:
  struct Item {
    std::string fragment, picture;
  };
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  std::vector<Item> items_;
};

// Counted set of words in ordinal byte order; a word stays contained until every AddWord of it
// has been matched by a RemoveWord.
class TDynaUsedWord {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }
  void AddWord(const std::string& word);
  void RemoveWord(const std::string& word);
  bool FindWord(std::string_view word, int& index) const;
  bool Contains(std::string_view word) const {
    int i;
    return FindWord(word, i);
  }
  int GetUseCount(int i) const;           // -1 outside the list
  std::string GetWord(int i) const;       // "" outside the list
  void SetUseCount(int i, int count);     // nothing outside the list

 private:
  struct Item {
    int count;
    std::string word;
  };
  std::vector<Item> items_;
};
