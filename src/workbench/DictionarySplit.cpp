#include "workbench/DictionarySplit.h"

#include "dictionaries/DictMessages.h"
#include "dictionaries/Dictionary.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "workbench/DictionaryTools.h"

bool TSplitFile::Open(const std::string& fileName) {
  Close();
  std::optional<std::filesystem::path> p = FindExistingFile(fileName);
  if (p) in_.open(*p, std::ios::binary);
  if (!p || !in_.is_open()) {
    in_.clear();
    dicmsg::Error("Ошибка открытия файла %s", fileName);
    return false;
  }
  name_ = fileName;
  open_ = true;
  ReadNextWord();
  return true;
}

void TSplitFile::Close() {
  if (in_.is_open()) in_.close();
  in_.clear();
  open_ = false;
}

bool TSplitFile::ReadLine(std::string& line) {
  if (!std::getline(in_, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string TSplitFile::ReadNextWord() {
  FileWord.clear();
  FileDefinitions.clear();
  if (!open_) return {};
  std::string line;
  if (!ReadLine(line)) {
    if (in_.bad()) {
      dicmsg::Error("Ошибка чтения файла разбивки");
    } else if (AskOkCancel(dicmsg::Text("Файл разбивки выбран полностью. Закрыть?"), true)) {
      Close();
    } else {
      in_.clear();  // at the end still: the next read asks again
    }
    return {};
  }
  SplitDicLine(line, FileWord, FileDefinitions);
  return FileWord;
}

bool TSplitFile::FindWord(const std::string& word) {
  if (!open_) return false;
  in_.clear();
  in_.seekg(0);
  std::string line, w, o;
  while (ReadLine(line)) {
    SplitDicLine(line, w, o);
    if (w == word) {
      FileWord = w;
      FileDefinitions = o;
      return true;
    }
  }
  if (in_.bad())
    dicmsg::Error("Ошибка чтения файла разбивки");
  else
    dicmsg::Error("Слово %s не найдено!", word);
  Close();
  FileWord.clear();
  FileDefinitions.clear();
  return false;
}

bool DictionaryHoldsWord(const TWorkDictionary* dictionary, const std::string& word) {
  int index = 0;
  return dictionary && !word.empty() && dictionary->FindWord(word, index);
}

std::string SplitWordDefinitions(const std::string& word, const TSplitFile& file, const TWorkDictionary* dictionary,
                                 bool addFromDictionary) {
  TOpredelenia list;
  if (word == file.FileWord) AddOprs(list, file.FileDefinitions);
  int index = 0;
  if (addFromDictionary && dictionary && dictionary->FindWord(word, index)) AddOprs(list, dictionary->GetOpr(index));
  return JoinOprs(list);
}

int AppendToDictionaries(const std::vector<std::string>& targets, const std::string& word, const std::string& oprs) {
  if (word.find_first_not_of(' ') == std::string::npos) return 0;
  int written = 0;
  for (const std::string& t : targets)
    if (AppendDictionaryLine(t, word, oprs)) ++written;
  return written;
}
