#pragma once
// Splitting of a text dictionary without a window: a file walked word by word (each line word,
// "/ ", definitions), the definitions gathered for a word, and the append to target dictionaries.
#include <fstream>
#include <string>
#include <vector>

class TWorkDictionary;

class TSplitFile {
 public:
  std::string FileWord, FileDefinitions;

  // Closes an open file and opens the named one; false after "Ошибка открытия файла %s".
  bool Open(const std::string& fileName);
  void Close();
  bool IsOpen() const { return open_; }
  const std::string& FileName() const { return name_; }
  // The next word ("" with no file, past the end or after a read error). At the end it asks
  // "Файл разбивки выбран полностью. Закрыть?" and closes the file on OK only.
  std::string ReadNextWord();
  // Reads again from the first line up to the word given (exact); false after "Слово %s не найдено!",
  // which closes the file.
  bool FindWord(const std::string& word);

 private:
  bool ReadLine(std::string& line);
  std::ifstream in_;
  std::string name_;
  bool open_ = false;
};

// The definitions a word shows: the file's when it is the file's word, then the work dictionary's
// when asked, without empty pieces or repeats.
std::string SplitWordDefinitions(const std::string& word, const TSplitFile& file, const TWorkDictionary* dictionary,
                                 bool addFromDictionary);
bool DictionaryHoldsWord(const TWorkDictionary* dictionary, const std::string& word);
// Appends to every target in order; each missing or unwritable one is reported and skipped. Returns
// how many took the line; an empty word writes nothing.
int AppendToDictionaries(const std::vector<std::string>& targets, const std::string& word, const std::string& oprs);
