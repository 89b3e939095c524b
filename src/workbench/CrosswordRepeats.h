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

// The extended repeat exclusion of a batch creation job.
struct TAddishenRepeatsParam {
  bool ExcludeAnalogs = false;
  std::string AnalogDictionary;    // *.wdi of analogs
  bool ExcludeSynonyms = false;
  std::string SynonymDictionary;   // *.wdi of synonyms
  std::string SynonymRepeatsFile;  // *.isk the synonyms are written to
};
// The program-wide default (all off and empty); batch creation copies it.
extern TAddishenRepeatsParam AddishenRepeatsParam;

class TCrossword;
// The first word record whose placed word is the text exactly; -1 when none.
int FindCrosswordWord(const TCrossword& crossword, const std::string& text);

#include "workbench/DictionaryTools.h"
// Writes the synonyms of the crossword's placed words from the synonym dictionary into a repeats
// file ("Повторы-синонимы успешно сохранены в файле %s" when done). The names are taken trimmed; an
// empty one stops with its message and the focus on its field ("edDictionary", "edRepeats").
TToolResult SaveSynonymRepeats(TCrossword& crossword, const std::string& dictionary, const std::string& repeatsFile);
