#pragma once
// A text dictionary from a list of phrases: every word of a phrase becomes an entry whose definition
// is the phrase with that word replaced by "...".
#include <string>

#include "workbench/DictionaryTools.h"

class TDictionary;

// Adds the entries of one phrase; with a non-empty word list only its words are taken, without one
// only words longer than one character.
void AddPhraseEntries(const std::string& phrase, const TDictionary* words, TDictionary& result);
// wordList may be empty.
TToolResult MakePhraseDictionary(const std::string& phrases, const std::string& dictionary,
                                 const std::string& wordList);
