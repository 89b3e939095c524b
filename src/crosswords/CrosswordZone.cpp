// Words along free paths, and placed words moved in and out as zone records and zone text.
#include <algorithm>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordFile.h"
#include "dictionaries/CompileOptions.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"

namespace {

// A record holds its cell count as one character, chr(48 + n).
constexpr int kMaxRecordCells = 255 - 48;

bool PathInGrid(const TCrossword& c, const TCoord& path) {
  if (path.Count() < 1) return false;
  for (const TCellPos& p : path.Cells())
    if (!c.InGrid(p.x, p.y)) return false;
  return true;
}

}  // namespace

std::string TCrossword::GetMaskAt(const TCoord& path) const {
  if (!PathInGrid(*this, path)) return {};
  int self = Words.FindEntry(path.GetX(0), path.GetY(0), path.GetSteps());
  return MaskForPath(path.Cells(), self);
}

int TCrossword::PlaceWordAt(const TCoord& path, const std::string& word, bool checkLetters,
                            bool checkStartLetters, bool checkAnalogs, int& index) {
  index = -1;
  if (!PathInGrid(*this, path) || path.Count() > kMaxRecordCells) return kPlaceNoMatch;
  ClearWordAt(path);
  if (checkLetters && !CheckWordLetters(word, Dictionary->Alphabet)) return kPlaceBadLetter;
  TMask mask(Dictionary->DictType, GetMaskAt(path));
  if (!mask.Matches(word)) return kPlaceNoMatch;
  if (UsedWords.Contains(word)) return kPlaceUsed;
  int entry;
  if (Dictionary->FindWord(word, entry) && Dictionary->GetUseFlag(entry) == 2) return kPlaceUsed;
  if (checkAnalogs && UseAnalogs && AnalogWords.Contains(word)) return kPlaceAnalog;
  if (checkStartLetters && StartLetterConflict(word, path.Cells(), -1, true)) return kPlaceStartLetter;
  index = Words.AddEntry(path.GetX(0), path.GetY(0), path.GetSteps(), path.Count());
  StoreWord(index, word, path.Cells());
  return kPlaceOk;
}

void TCrossword::ClearWordAt(const TCoord& path) {
  if (path.Count() < 1) return;
  int i = Words.FindEntry(path.GetX(0), path.GetY(0), path.GetSteps());
  if (i < 0) return;
  ClearWord(i);
  Words.Delete(i);
}

bool TCrossword::GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask,
                                int& maxLength) const {
  (void)path;
  minLength = 2;
  mask.clear();
  maxLength = 25;
  return true;
}

void TCrossword::GetZoneRecords(int x1, int y1, int x2, int y2, std::vector<std::string>& list) const {
  list.clear();
  for (int i = 0; i < Words.Count(); ++i) {
    if (!Words.HasWord(i)) continue;
    int x = Words.EntryX(i), y = Words.EntryY(i);
    if (x < x1 || x > x2 || y < y1 || y > y2) continue;
    std::string r = Words.Strings(i);
    r[1] = static_cast<char>(48 + x - x1);
    r[2] = static_cast<char>(48 + y - y1);
    list.push_back(MakeWordItem(r));
  }
}

std::string TCrossword::GetZoneText(int x1, int y1, int x2, int y2) const {
  std::vector<std::string> items;
  GetZoneRecords(x1, y1, x2, y2, items);
  std::string text;
  for (const std::string& it : items) {
    text += it;
    text += "\r\n";
  }
  return text;
}

std::string TCrossword::GetFittedWord(int i) const {
  if (i < 0 || i >= Words.Count() || !Words.HasWord(i)) return {};
  return Words.Strings(i);
}

bool TCrossword::PutRecord(int x, int y, bool checkLetters, const std::string& record, std::string& word) {
  word.clear();
  if (record.empty()) return true;
  if (!TCrosswordWords::IsWellFormed(record)) return false;
  word.assign(TCrosswordWords::RecordWord(record));
  int sx = x + static_cast<unsigned char>(record[1]) - 48;
  int sy = y + static_cast<unsigned char>(record[2]) - 48;
  if (!InGrid(sx, sy)) return false;
  std::string_view steps = TCrosswordWords::RecordSteps(record);
  int index = -1;
  int code;
  if (FreeForm) {
    TCoord path(sx, sy, steps, width_, height_);
    code = PlaceWordAt(path, word, checkLetters, false, CheckAnalogs, index);
  } else {
    index = Words.FindEntry(sx, sy, steps);
    if (index < 0) return false;
    code = SetWord(index, word, checkLetters, false, CheckAnalogs);
  }
  if (code != kPlaceOk || index < 0) return false;
  Words.SetFixed(index, TCrosswordWords::RecordIsFixed(record));
  if (TCrosswordWords::RecordHasOpr(record)) {
    Words.SetOpr(index, TCrosswordWords::RecordOpr(record));
    Words.SetHasOpr(index, true);
  } else {
    Words.SetHasOpr(index, false);
  }
  return true;
}

bool TCrossword::PutRecords(int x, int y, bool checkLetters, const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    std::string word;
    bool ok = item.size() >= 4 && PutRecord(x, y, checkLetters, item.substr(4), word);
    if (ok) continue;
    // With the messages off (batch runs) the question takes its default: go on with the next word.
    if (!ShowMessages) continue;
    std::string text = Utf8ToCp1251(
        "Слово %s не удалось поместить в кроссворд.\r\nПродолжить со следующим словом?");
    text.replace(text.find("%s"), 2, word);
    if (GetMessages().Show(MsgKind::OkCancel, text, std::string(), MsgAnswer::Ok) == MsgAnswer::Cancel)
      return false;
  }
  return true;
}

bool SplitZoneText(std::string_view text, std::vector<std::string>& items) {
  items.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    if (text.size() - pos < 4) return false;
    uint32_t len = 0;
    for (int k = 3; k >= 0; --k) len = (len << 8) | static_cast<unsigned char>(text[pos + static_cast<size_t>(k)]);
    if (len > text.size() - pos - 4) return false;
    items.emplace_back(text.substr(pos, static_cast<size_t>(len) + 4));
    pos += static_cast<size_t>(len) + 4;
    pos = std::min(text.size(), pos + 2);  // the CR LF after the item
  }
  return true;
}

bool TCrossword::PutZoneText(int x, int y, const std::string& text, bool checkLetters) {
  std::vector<std::string> items;
  if (!SplitZoneText(text, items)) return false;
  return PutRecords(x, y, checkLetters, items);
}
