/*
 * Reads and edits word records by offset: the cell count gives the start of the flags, and the
 * length field behind them tells where the word ends and the definition begins. hasWord_ runs
 * parallel to items_ and mirrors the has-word flag, so the two change together. Adding, replacing,
 * deleting or clearing records bumps structure_, while edits of words, flags and definitions leave
 * it alone. The views returned point into the records, so an edit of the list can invalidate them.
 */
#include "crosswords/CrosswordWords.h"

namespace {

int32_t ReadInt32At(std::string_view s, size_t pos) {
  uint32_t v = 0;
  // Starts from the highest byte, so the bytes 5, 0, 0, 0 give 5. The caller must make sure that
  // four bytes exist at pos.
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(s[pos + static_cast<size_t>(k)]);
  return static_cast<int32_t>(v);
}

void WriteInt32At(std::string& s, size_t pos, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (size_t k = 0; k < 4; ++k) s[pos + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// The stored word length when it fits the text; -1 otherwise ("0000" of a new record never fits).
int64_t StoredLength(std::string_view r) {
  if (r.empty() || static_cast<unsigned char>(r[0]) < 49) return -1;  // no cells: no data part
  // The entry takes three header characters and n - 1 steps, so the flags start at n + 2: for n =
  // 3, at offset 5.
  size_t d = static_cast<size_t>(static_cast<unsigned char>(r[0]) - 48) + 2;
  if (r.size() < d + 8) return -1;
  int32_t len = ReadInt32At(r, d + 4);
  // The size check above keeps this subtraction from wrapping. An unset "0000" reads as 808464432,
  // far more than a record holds.
  if (len < 0 || static_cast<uint64_t>(len) > r.size() - (d + 8)) return -1;
  return len;
}

// The word length when the length field is in use (has-word or has-opr) and fits; -1 otherwise.
int64_t ValidLength(std::string_view r) {
  if (r.empty() || static_cast<unsigned char>(r[0]) < 49) return -1;
  size_t d = static_cast<size_t>(static_cast<unsigned char>(r[0]) - 48) + 2;
  if (r.size() < d + 8) return -1;
  if (r[d] != '1' && r[d + 3] != '1') return -1;
  int32_t len = ReadInt32At(r, d + 4);
  if (len < 0 || static_cast<uint64_t>(len) > r.size() - (d + 8)) return -1;
  return len;
}

}  // namespace

// For three cells from (4, 0) to the right this gives "34066" and nine '0'. The steps must number
// n - 1, since the flags are later found from n alone. Each of n, x and y has one byte, which
// leaves room for values up to 207.
std::string TCrosswordWords::MakeEntry(int x, int y, std::string_view steps, int n) {
  std::string r;
  r.reserve(static_cast<size_t>(n) + 24);
  r.push_back(static_cast<char>(48 + n));
  r.push_back(static_cast<char>(48 + x));
  r.push_back(static_cast<char>(48 + y));
  r.append(steps);
  r.append(9, '0');
  return r;
}

void TCrosswordWords::Clear() {
  items_.clear();
  hasWord_.clear();
  ++structure_;
}

// Later records move down by one, so indices held elsewhere no longer match.
void TCrosswordWords::Delete(int i) {
  items_.erase(items_.begin() + i);
  hasWord_.erase(hasWord_.begin() + i);
  ++structure_;
}

int TCrosswordWords::AddRecord(std::string record) {
  // The flag is read before the move below takes the text away.
  hasWord_.push_back(record.size() >= 3 && RecordHasWord(record) ? 1 : 0);
  items_.push_back(std::move(record));
  ++structure_;
  return Count() - 1;
}

void TCrosswordWords::SetRecord(int i, std::string record) {
  hasWord_[static_cast<size_t>(i)] = record.size() >= 3 && RecordHasWord(record) ? 1 : 0;
  items_[static_cast<size_t>(i)] = std::move(record);
  ++structure_;
}

// Leaves structure_ as it is, so the saved copy must have the same entry as the record it
// replaces.
void TCrosswordWords::RestoreRecord(int i, std::string_view record) {
  hasWord_[static_cast<size_t>(i)] = RecordHasWord(record) ? 1 : 0;
  items_[static_cast<size_t>(i)].assign(record);
}

int TCrosswordWords::AddEntry(int x, int y, std::string_view steps, int n) {
  return AddRecord(MakeEntry(x, y, steps, n));
}

void TCrosswordWords::ReplaceEntry(int i, int x, int y, std::string_view steps, int n) {
  SetRecord(i, MakeEntry(x, y, steps, n));
}

int TCrosswordWords::FindEntry(int x, int y, std::string_view steps) const {
  for (int i = 0; i < Count(); ++i) {
    if (EntryX(i) == x && EntryY(i) == y && EntryStepsView(i) == steps) return i;
  }
  return -1;
}

std::string_view TCrosswordWords::EntryStepsView(int i) const {
  return RecordSteps(items_[static_cast<size_t>(i)]);
}

std::string TCrosswordWords::EntrySteps(int i) const { return std::string(EntryStepsView(i)); }

std::string_view TCrosswordWords::RecordSteps(std::string_view r) {
  int n = RecordCells(r);
  // A one-cell word has no steps, and a record too short for its own cell count is treated the
  // same way.
  if (n < 1 || r.size() < static_cast<size_t>(n) + 2) return {};
  return r.substr(3, static_cast<size_t>(n) - 1);
}

bool TCrosswordWords::Flag(int i, size_t k) const {
  const std::string& r = items_[static_cast<size_t>(i)];
  size_t p = DataPos(r) + k;
  return p < r.size() && r[p] == '1';
}

void TCrosswordWords::SetFlag(int i, size_t k, bool on) {
  std::string& r = items_[static_cast<size_t>(i)];
  size_t p = DataPos(r) + k;
  if (p < r.size()) r[p] = on ? '1' : '0';
  // Keeps the fast copy in step with the record. If the record has no such field, the copy stays 0
  // even when the flag is being set.
  if (k == 0) hasWord_[static_cast<size_t>(i)] = p < r.size() && on ? 1 : 0;
}

int TCrosswordWords::GetDictMark(int i) const {
  const std::string& r = items_[static_cast<size_t>(i)];
  size_t p = DataPos(r) + 2;
  return p < r.size() ? static_cast<unsigned char>(r[p]) - 48 : 0;
}

void TCrosswordWords::SetDictMark(int i, int m) {
  std::string& r = items_[static_cast<size_t>(i)];
  size_t p = DataPos(r) + 2;
  if (p < r.size()) r[p] = static_cast<char>(48 + m);
}

int TCrosswordWords::GetWordLength(int i) const {
  int64_t len = ValidLength(items_[static_cast<size_t>(i)]);
  return len < 0 ? 0 : static_cast<int>(len);
}

// Writes just the length field, padding a short record with '0' first. The word text is not moved,
// so it must already agree with the new length.
void TCrosswordWords::SetWordLength(int i, int32_t length) {
  std::string& r = items_[static_cast<size_t>(i)];
  size_t p = DataPos(r) + 4;
  if (r.size() < p + 4) r.resize(p + 4, '0');
  WriteInt32At(r, p, length);
}

std::string_view TCrosswordWords::WordView(int i) const { return RecordWord(items_[static_cast<size_t>(i)]); }
std::string_view TCrosswordWords::OprView(int i) const { return RecordOpr(items_[static_cast<size_t>(i)]); }

bool TCrosswordWords::RecordHasWord(std::string_view r) {
  size_t p = DataPos(r);
  return p < r.size() && r[p] == '1';
}
bool TCrosswordWords::RecordIsFixed(std::string_view r) {
  size_t p = DataPos(r) + 1;
  return p < r.size() && r[p] == '1';
}
bool TCrosswordWords::RecordHasOpr(std::string_view r) {
  size_t p = DataPos(r) + 3;
  return p < r.size() && r[p] == '1';
}

std::string_view TCrosswordWords::RecordWord(std::string_view r) {
  if (!RecordHasWord(r)) return {};
  int64_t len = ValidLength(r);
  if (len <= 0) return {};
  return r.substr(DataPos(r) + 8, static_cast<size_t>(len));
}

// Needs the length even when there is no word, because the definition starts right behind the word
// bytes.
std::string_view TCrosswordWords::RecordOpr(std::string_view r) {
  if (!RecordHasOpr(r)) return {};
  int64_t len = ValidLength(r);
  if (len < 0) return {};
  return r.substr(DataPos(r) + 8 + static_cast<size_t>(len));
}

bool TCrosswordWords::IsWellFormed(std::string_view r) {
  if (r.size() < 3) return false;
  int n = RecordCells(r);
  if (n < 1 || r.size() < static_cast<size_t>(n) + 10) return false;
  if (RecordHasWord(r) || RecordHasOpr(r)) return ValidLength(r) >= 0;
  return true;
}

void TCrosswordWords::SetWord(int i, std::string_view word) {
  std::string& r = items_[static_cast<size_t>(i)];
  size_t d = DataPos(r);
  if (word.empty()) {
    // Only the flag is cleared. The old bytes and their length stay, so the definition behind them
    // is still found.
    SetFlag(i, 0, false);
    return;
  }
  // The definition stays behind the new word. Moving it inside the record avoids a copy when the
  // slot has none (the common case inside the fill).
  std::string_view opr = RecordOpr(r);
  if (opr.empty()) {
    // Cutting at d + 8 keeps the flags and the length field and drops the ninth '0' of a new
    // record. For n = 3, d is 5 and the word starts at offset 13.
    r.resize(d + 8);
    r.append(word);
  } else {
    // The view points into the record being rewritten, so the definition has to be copied out
    // before the cut.
    std::string keep(opr);
    r.resize(d + 8);
    r.append(word);
    r.append(keep);
  }
  WriteInt32At(r, d + 4, static_cast<int32_t>(word.size()));
  r[d] = '1';
  hasWord_[static_cast<size_t>(i)] = 1;
}

void TCrosswordWords::SetOpr(int i, std::string_view text) {
  std::string& r = items_[static_cast<size_t>(i)];
  size_t d = DataPos(r);
  if (text.empty()) {
    SetFlag(i, 3, false);
    return;
  }
  // Goes by the stored length, not by the flags: a word whose flag was cleared still has its bytes
  // here, and the definition must go behind them.
  int64_t len = StoredLength(r);
  if (len < 0) {
    // The length field is not in use yet ("0000" of a new record): the record holds no word text.
    r.resize(d + 8);
    WriteInt32At(r, d + 4, 0);
    len = 0;
  }
  // Cuts off the old definition, so the new text replaces it.
  r.resize(d + 8 + static_cast<size_t>(len));
  r.append(text);
  r[d + 3] = '1';
}
