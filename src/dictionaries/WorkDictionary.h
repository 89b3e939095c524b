#pragma once
// A loaded work dictionary (*.wdi): entries ordered by cell count, then by the word's bytes, each
// with a use flag (0 ordinary, 1 limited use, 2 used and never offered), searched by cell masks.
//
// Threads: every operation runs in the interface thread, except CountMatches, HasFreeMatch and
// ScanBucket, which another thread (the editor's counting thread) may call at the same time as the
// interface thread calls any const operation. While such a call runs nobody may change the
// dictionary: no Load, Clear, InsertEntry, AppendEntry, Delete, BuildLengthIndex, CopyFrom,
// SetUseFlag or SetWordUseFlag; the editor changes use marks only under its counting lock.
// The const searches allocate nothing shared and write nothing.
//
// Entry indexes are 0-based; cell counts of searched buckets are 2..25 (any other count sees an
// empty bucket).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionaries/CompileOptions.h"
#include "dictionaries/Fragments.h"
#include "dictionaries/Mask.h"

class TWordIndex;
struct TOprFile;

class TWorkDictionary {
 public:
  static constexpr int kMinCells = 2;
  static constexpr int kMaxCells = 25;

  TWorkDictionary();
  ~TWorkDictionary();
  TWorkDictionary(const TWorkDictionary&) = delete;
  TWorkDictionary& operator=(const TWorkDictionary&) = delete;

  // ---- fields ----
  std::string FileName;
  // LengthStart[k], k = 2..26: first entry of cell count k; bucket k is [LengthStart[k], LengthStart[k+1]).
  int32_t LengthStart[27] = {};
  bool ShowProgress = true;
  int32_t OprStart = 0;  // bytes between the 256-byte header and the definitions section
  std::string Alphabet;  // default: the 33 Russian small letters
  uint8_t DictType = 0;
  int32_t LetterType = 0;
  TFragments Fragments;
  bool OprsInMemory = false;
  std::string OprText;
  bool SpecialCase = false;
  std::string UpperLetters;
  std::string LowerLetters;

  // ---- file and entries ----
  // Reads FileName. False after "Файл %s не найден!", "Ошибка формата файла %s" or
  // "Ошибка чтения словаря!"; the dictionary is then empty and usable.
  bool Load();
  void Clear();
  void LoadOprs();
  void SetOprsInMemory(bool on);
  // Definitions text of entry i, from memory or from the file read at Load (kept open, so a file
  // replaced since then is never read in its place).
  std::string GetOpr(int i) const;

  int WordCount() const { return static_cast<int>(entries_.size()); }
  int Count() const { return WordCount(); }
  std::string GetWord(int i) const { return std::string(WordView(i)); }
  std::string_view WordView(int i) const {
    const Entry& e = entries_[static_cast<size_t>(i)];
    return std::string_view(pool_.data() + e.wordOff, e.wordLen);
  }
  int GetCellCount(int i) const { return entries_[static_cast<size_t>(i)].cells; }
  int GetUseFlag(int i) const { return entries_[static_cast<size_t>(i)].use; }
  int32_t GetOprOffset(int i) const { return static_cast<int32_t>(entries_[static_cast<size_t>(i)].oprOff); }
  int32_t GetOprLength(int i) const { return static_cast<int32_t>(entries_[static_cast<size_t>(i)].oprLen); }
  // The entry as one packed item: two-digit cell count, use digit, packed offset, packed length, word.
  std::string GetItem(int i) const;
  void SetUseFlag(int i, int flag);
  void SetWordUseFlag(std::string_view word, int flag);
  bool FindWord(std::string_view word, int& index) const;
  bool InsertEntry(std::string_view word, int useFlag, int32_t oprOffset, int32_t oprLength);
  bool AppendEntry(std::string_view word, int useFlag, int32_t oprOffset, int32_t oprLength);
  // Deletes entry i; call BuildLengthIndex after a run of deletions (searches until then scan plainly).
  void Delete(int i);
  // Deletes the entries at the given ascending indexes in one pass; BuildLengthIndex afterwards.
  void DeleteEntries(const std::vector<int>& ascending);
  // Recomputes LengthStart and the search index.
  void BuildLengthIndex();
  // LengthStart[k] + a random number below the bucket size; -1 for an empty bucket or k outside 2..25.
  int RandomIndex(int k) const;
  void SetType(int type);
  // Makes this dictionary answer like the other: entries, settings, fragments, case tables and
  // definitions (in memory, or from the same opened file).
  void CopyFrom(const TWorkDictionary& other);

  char ToLowerChar(char ch) const;
  char ToUpperChar(char ch) const;
  std::string ToLowerText(std::string_view s) const;
  std::string ToUpperText(std::string_view s) const;
  uint8_t FontCharset() const;

  // ---- searches (bucket = the mask's cell count) ----
  // Every matching word, all use flags; `result` is sorted at the end.
  void FindMatches(const TMask& mask, TFind& result, bool clear) const;
  // Clears `result`, then FindMatches for the mask cut or padded to every cell count least..greatest.
  void FindPrefixMatches(const TMask& mask, int least, int greatest, TFind& result) const;
  // Every matching word under its use flag as class, in bucket order.
  void FindCandidates(const TMask& mask, TFindSpecial& set, bool clear) const;
  // The same, and the entry index of every word added to the set, in the order of adding (the
  // auto-fill places a candidate without searching for its word again). `entries` is cleared with
  // the set.
  void FindCandidates(const TMask& mask, TFindSpecial& set, std::vector<int32_t>& entries, bool clear) const;
  // A mask without fixed cells counts the whole bucket (all flags); otherwise the matches, only
  // flags 0 and 1 with usableOnly.
  int CountMatches(const TMask& mask, bool usableOnly) const;
  bool HasFreeMatch(const TMask& mask) const;
  // Cyclic scan of the mask's bucket: continues from index + 1 (wrapping to the bucket's first entry
  // and setting `wrapped`) to the first entry that matches and whose use flag is not 2 (true; word
  // and index name it), or false once the scan has passed `start` again (start itself is visited
  // last). With `wrapped` set and index == start it answers false at once. Begin with
  // index = start, wrapped = false; an empty bucket or a start outside it gives false.
  bool ScanBucket(const TMask& mask, int start, std::string& word, int& index, bool& wrapped) const;
  // A random usable match of a random allowed cell count in least..greatest; the mask is left
  // with the cell count of the last length tried (the found word's on success).
  bool RandomWord(TMask& mask, int least, int greatest, std::string& word) const;
  // Entries of the word's length that are anagrams of it (never the word itself).
  void FindAnagrams(std::string_view word, std::vector<std::string>& list) const;
  std::string GetAnagramOprs(std::string_view word) const;

  // ---- compiler ----
  // Compiles the text dictionaries into FileName; false (file untouched) when a source or word
  // file could not be read or the file could not be written.
  bool Compile(const std::vector<std::string>& sources, const TFilterOption& filter,
               const TDictionaryOption& options);
  std::string SplitFragments(std::string_view word, bool& anyFragment) const;

  // Bytes held by entries, words, index and definitions in memory.
  size_t MemoryBytes() const;

 private:
  struct Entry {
    uint32_t wordOff;
    uint16_t wordLen;
    uint8_t cells;  // saturates at 255
    uint8_t use;
    uint32_t oprOff;
    uint32_t oprLen;
  };
  friend class TWordIndex;
  friend struct TWdiReader;

  void ResetEmpty();
  Entry MakeEntry(std::string_view word, int useFlag, uint32_t oprOffset, uint32_t oprLength);
  int CompareEntry(const Entry& e, int cells, std::string_view word) const;
  int CompareEntries(const Entry& a, const Entry& b) const;
  void Bucket(int k, int& lo, int& hi) const;
  bool IndexUsable(const TMask& mask) const;
  std::string ReadOprFromFile(uint32_t off, uint32_t len) const;

  std::vector<Entry> entries_;
  std::string pool_;  // word bytes
  std::unique_ptr<TWordIndex> index_;
  bool indexValid_ = false;
  std::shared_ptr<TOprFile> oprFile_;
};

// The two program-wide dictionaries (words for filling, and definitions); the application creates
// and frees them.
extern TWorkDictionary* WorkDictionary;
extern TWorkDictionary* OprDictionary;
