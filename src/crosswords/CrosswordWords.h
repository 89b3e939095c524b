#pragma once
// The word list of a crossword: one text record per word slot (or per placed word of a free-form
// crossword). A record is the slot's word entry followed by the word data:
//
//   chr(48+n) chr(48+x) chr(48+y) <n-1 steps> <has-word> <fixed> chr(48+mark) <has-opr>
//   <L: int32 little-endian> <word: L bytes> <definition: the rest>
//
// A new record is the entry and nine "0": the four "0" of the length are not a length, and readers
// take L only when has-word or has-opr is set. Records are kept as their text, edited in place, so
// the bytes that travel into files, zones, the clipboard, undo and snapshots are the list itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TCrosswordWords {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int i) const { return items_[static_cast<size_t>(i)]; }
  void Clear();
  void Delete(int i);
  // Appends a record text as it stands (a record read from a file or a zone).
  int AddRecord(std::string record);
  void SetRecord(int i, std::string record);
  // Gives record i back the flags, word and definition texts of a saved copy of itself (same entry),
  // as undo does; the slot structure is unchanged.
  void RestoreRecord(int i, std::string_view record);

  // Changes whenever records are added, deleted or replaced (not when words change).
  uint64_t Structure() const { return structure_; }

  int AddEntry(int x, int y, std::string_view steps, int n);
  void ReplaceEntry(int i, int x, int y, std::string_view steps, int n);
  // First record whose start cell is (x, y) and whose steps equal `steps`; -1 when none.
  int FindEntry(int x, int y, std::string_view steps) const;

  // The word entry part of a record (positions 1..n+2).
  int EntryLength(int i) const { return Byte(i, 0) - 48; }
  int EntryX(int i) const { return Byte(i, 1) - 48; }
  int EntryY(int i) const { return Byte(i, 2) - 48; }
  std::string EntrySteps(int i) const;
  std::string_view EntryStepsView(int i) const;

  bool HasWord(int i) const { return hasWord_[static_cast<size_t>(i)] != 0; }
  bool IsFixed(int i) const { return Flag(i, 1); }
  bool HasOpr(int i) const { return Flag(i, 3); }
  int GetDictMark(int i) const;
  int GetWordLength(int i) const;
  std::string GetWord(int i) const { return std::string(WordView(i)); }
  std::string_view WordView(int i) const;
  std::string GetOpr(int i) const { return std::string(OprView(i)); }
  std::string_view OprView(int i) const;

  void SetHasWord(int i, bool on) { SetFlag(i, 0, on); }
  void SetFixed(int i, bool on) { SetFlag(i, 1, on); }
  void SetHasOpr(int i, bool on) { SetFlag(i, 3, on); }
  void SetDictMark(int i, int m);
  void SetWordLength(int i, int32_t length);
  void SetWord(int i, std::string_view word);
  void SetOpr(int i, std::string_view text);

  // Reading a record text that came from outside: true when its entry and fields are complete
  // (entry length n >= 1, at least n + 10 bytes, and a word length that fits the text when the
  // has-word or has-opr flag is set).
  static bool IsWellFormed(std::string_view record);
  // The same readings on a lone record text: safe on any text, meaningful on one IsWellFormed takes.
  static int RecordCells(std::string_view r) { return r.empty() ? 0 : static_cast<unsigned char>(r[0]) - 48; }
  static bool RecordHasWord(std::string_view r);
  static bool RecordIsFixed(std::string_view r);
  static bool RecordHasOpr(std::string_view r);
  static std::string_view RecordWord(std::string_view r);
  static std::string_view RecordOpr(std::string_view r);
  static std::string_view RecordSteps(std::string_view r);

  // The new-record text of an entry.
  static std::string MakeEntry(int x, int y, std::string_view steps, int n);

 private:
  int Byte(int i, size_t pos) const {
    return static_cast<unsigned char>(items_[static_cast<size_t>(i)][pos]);
  }
  // Offset of field k of the data part (0 has-word, 1 fixed, 2 mark, 3 has-opr, 4 length).
  // A text without cells has no data part: its end, so that every field reads as absent.
  static size_t DataPos(std::string_view r) {
    return r.empty() || RecordCells(r) < 1 ? r.size() : static_cast<size_t>(RecordCells(r)) + 2;
  }
  bool Flag(int i, size_t k) const;
  void SetFlag(int i, size_t k, bool on);

  std::vector<std::string> items_;
  std::vector<uint8_t> hasWord_;  // the has-word flag of each record, read in the fill's inner loop
  uint64_t structure_ = 0;
};
