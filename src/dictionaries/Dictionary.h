#pragma once
// Text dictionaries (*.dic): one line per word, "word / definition; definition", held in memory in
// (length, byte) order, words lowered and unique, definitions without case-insensitive repeats.
// Added lines are merged in bulk at the next read (so even const reads may reorganise it): use one
// dictionary from one thread, and copy a returned reference before adding more lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The definitions of one word, one item each.
using TOpredelenia = std::vector<std::string>;

// Adds each "; "-separated piece of text that is not empty and not yet in the list (compared
// without regard to case); pieces are not trimmed.
void AddOprs(TOpredelenia& list, std::string_view text);
std::string JoinOprs(const TOpredelenia& list);
// Word = the trimmed text before the first "/ ", definitions = the text after it (the whole
// trimmed line and "" without "/ ").
void SplitDicLine(std::string_view line, std::string& word, std::string& oprs);
// First label at or after the 1-based start: a whole run of decimal digits followed by ".".
// Returns its 1-based position (-1 when none) and the label text (digits and the point).
int FindClueNumber(std::string_view text, int start, std::string& label);

class TDictionary {
 public:
  bool ShowProgress = true;
  bool ChangeLetters = false;
  std::string FromLetters;
  std::string ToLetters;

  void Clear();
  void AddLine(std::string_view line);
  void AddDictionary(const TDictionary& other);
  bool FindWord(std::string_view word, int& index) const;
  int WordCount() const;
  int Count() const { return WordCount(); }
  int GetWordLength(int i) const;
  const std::string& GetWord(int i) const;
  const std::string& GetOpr(int i) const;
  void SetOpr(int i, const std::string& oprs);
  // The entry as one packed item: packed word length, word, definitions.
  std::string GetItem(int i) const;
  void Delete(int i);
  bool Load(const std::string& fileName);
  bool Save(const std::string& fileName) const;
  bool ImportText(const std::string& fileName);
  // The words that have an anagram of the same length in the dictionary, in byte order.
  void BuildAnagramSet(std::vector<std::string>& set) const;

 private:
  struct Entry {
    std::string word, opr;
  };
  struct Pending {
    std::string word, opr;
    uint32_t seq;
  };
  std::string PrepareWord(std::string_view raw) const;
  void Flush() const;  // merges the lines added since the last read into the ordered entries

  mutable std::vector<Entry> entries_;
  mutable std::vector<Pending> pending_;
};
