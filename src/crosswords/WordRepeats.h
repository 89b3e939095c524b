#pragma once
// Lists of used words (*.isk): a crossword's words written to a plain text file, and the words of such
// a file kept out of (or limited in) a crossword's work dictionary.
#include <string>
#include <vector>

class TCrossword;
class TWorkDictionary;

// The word as repeat files hold it: for a fragment dictionary without its "~" marks.
std::string RepeatForm(const TCrossword& crossword, const std::string& word);
bool SaveWordRepeats(TCrossword& crossword, const std::string& fileName);
// Rewrites the file (at once: a failed rewrite keeps the old file) without the crossword's words.
bool RemoveWordRepeats(TCrossword& crossword, const std::string& fileName);
bool CollectWords(const TCrossword& crossword, std::vector<std::string>& list);
// useFlag 2 with remove: the listed words leave the dictionary; 2 without: they are marked used
// (absent words are added so marked); 1: present words are limited.
bool ExcludeRepeatsFile(TCrossword& crossword, const std::string& fileName, int useFlag, bool remove);
bool ExcludeWords(TCrossword& crossword, const std::vector<std::string>& lines, int useFlag, bool remove);
// Appends each placed word and, from the dictionary, its definitions as "definition / #word" lines.
bool SaveWordsWithOprs(TCrossword& crossword, const TWorkDictionary& dictionary, const std::string& fileName);
