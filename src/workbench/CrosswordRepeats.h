#pragma once
// Words that repeat across crossword files, and the files that hold one word. Each word keeps the
// exact names of its files ("A.crw" and "a.crw" are two files); a word repeated inside one file
// counts once for it.
#include <string>
#include <vector>

struct TRepeatReport {
  std::vector<std::string> Lines;  // what the result memo shows
  int Count = 0;                   // repeated words, or files found
};

// The placed words of one crossword file, read without its work dictionary and without messages;
// false when it cannot be read.
bool ReadCrosswordWords(const std::string& fileName, std::vector<std::string>& words);
TRepeatReport CheckCrosswordRepeats(const std::vector<std::string>& files);
TRepeatReport FindWordInCrosswords(const std::vector<std::string>& files, const std::string& word);
// "Проверить!" in the check mode needs two files, "Найти!" a file and a word.
bool CanCheckRepeats(int fileCount);
bool CanFindWord(int fileCount, const std::string& word);
