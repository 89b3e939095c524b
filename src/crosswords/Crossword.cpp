#include "crosswords/Crossword.h"

#include <algorithm>
#include <unordered_set>

#include "crosswords/CrosswordKinds.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "templates/Shablon.h"
#include "templates/ShablonFactory.h"

namespace {

const std::vector<int> kNoSlots;
const std::vector<TCellPos> kNoCells;

std::string FormatName(const char* utf8, const std::string& arg) {
  std::string f = Utf8ToCp1251(utf8);
  size_t p = f.find("%s");
  if (p != std::string::npos) f.replace(p, 2, arg);
  return f;
}

std::string FormatNumber(const char* utf8, long long n) {
  std::string f = Utf8ToCp1251(utf8);
  size_t p = f.find("%d");
  if (p != std::string::npos) f.replace(p, 2, std::to_string(n));
  return f;
}

}  // namespace

TCrossword::TCrossword(int kind) : kind_(kind) {
  ShowMessages = true;
  width_ = 1;
  height_ = 1;
  ContinueFill = 0;
  letters_.assign(1, " ");
  Dictionary = std::make_unique<TWorkDictionary>();
  AnalogDictionary = std::make_unique<TWorkDictionary>();
  AnalogDictionary->SetOprsInMemory(true);
  OprText.LettersOut = Utf8ToCp1251("аяеиоуюэыё");
  OprFormat = DefaultFormatParameters;
  OprFormat.Size = 7;
  SapperFormat = DefaultFormatParameters2;
  RTFFont2.Style = 1;
  CheckSetWordChars = Utf8ToCp1251("ьъы");
}

TCrossword::~TCrossword() = default;

int CrosswordShablonKind(int kind) {
  if (kind < 0 || kind > 17) return -1;
  return kind <= 3 ? kind : kind + 1;
}

bool CreateCrossword(int code, bool byTemplateKind, std::unique_ptr<TCrossword>& crossword) {
  int kind = code;
  if (byTemplateKind) {
    if (code < 0 || code > 18 || code == 4) return false;
    kind = code <= 3 ? code : code - 1;
  }
  if (kind < 0 || kind > 17) return false;
  try {
    std::unique_ptr<TCrossword> made = MakeCrosswordOfKind(kind);
    if (!made || !made->Shablon) return false;
    crossword = std::move(made);
    return true;
  } catch (...) {
    return false;
  }
}

// ---- the letter grid ----

void TCrossword::SetWidth(int w) {
  if (w < 1 || w > kMaxShablonSize || w == width_) return;
  std::vector<std::string> grown(static_cast<size_t>(w) * static_cast<size_t>(height_), " ");
  for (int x = 0; x < std::min(w, width_); ++x)
    for (int y = 0; y < height_; ++y)
      grown[static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y)] =
          std::move(letters_[CellIndex(x, y)]);
  letters_ = std::move(grown);
  width_ = w;
  if (Shablon) Shablon->SetWidth(w);
  HandLetters.GridWidth = static_cast<uint8_t>(w);
}

void TCrossword::SetHeight(int h) {
  if (h < 1 || h > kMaxShablonSize || h == height_) return;
  std::vector<std::string> grown(static_cast<size_t>(width_) * static_cast<size_t>(h), " ");
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < std::min(h, height_); ++y)
      grown[static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(y)] =
          std::move(letters_[CellIndex(x, y)]);
  letters_ = std::move(grown);
  height_ = h;
  if (Shablon) Shablon->SetHeight(h);
  HandLetters.GridHeight = static_cast<uint8_t>(h);
}

void TCrossword::ClearLetters(int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1);
  y2 = std::min(y2, height_ - 1);
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) SetCellBlank(x, y);
}

void TCrossword::ClearZone(int x1, int y1, int x2, int y2, bool alsoFixed) {
  auto inZone = [&](int i) {
    return Words.HasWord(i) && StartsInZone(i, x1, y1, x2, y2) && (alsoFixed || !Words.IsFixed(i));
  };
  if (!FreeForm) {
    for (int i = 0; i < Words.Count(); ++i)
      if (inZone(i)) ClearWord(i);
    return;
  }
  for (int i = Words.Count() - 1; i >= 0; --i) {
    if (i >= Words.Count() || !inZone(i)) continue;
    // The record's own path (what ClearWordAt finds by start cell and steps).
    ClearWord(i);
    Words.Delete(i);
  }
}

int TCrossword::GetFilledCount() const {
  int n = 0;
  for (int i = 0; i < Words.Count(); ++i) n += Words.HasWord(i) ? 1 : 0;
  return n;
}

void TCrossword::ResetLetterCodes() {
  LetterCodes.Clear();
  UpdateLetterCodes();
}

void ClearAnalogWords(TCrossword& crossword) { crossword.AnalogWords.Clear(); }

std::string GetCrosswordInfo(const TCrossword& c) {
  std::string s = c.Shablon->GetStatistics();
  s += "\r\n";
  s += FormatName("Имя шаблона %s.", c.Shablon->FileName);
  s += "\r\n";
  s += FormatName("Имя рабочего словаря %s.", c.Dictionary->FileName);
  s += "\r\n";
  s += FormatNumber("Словарь содержит %d слов.", c.Dictionary->WordCount());
  s += "\r\n";
  return s;
}

// ---- the cell-to-slot index ----

void TCrossword::EnsureSlotIndex() const {
  if (SlotIndexFresh()) return;
  size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  for (auto& v : cellSlots_) v.clear();
  cellSlots_.resize(cells);
  slotPaths_.resize(static_cast<size_t>(Words.Count()));
  for (int i = 0; i < Words.Count(); ++i) {
    std::vector<TCellPos>& path = slotPaths_[static_cast<size_t>(i)];
    path.clear();
    int x = Words.EntryX(i), y = Words.EntryY(i);
    if (!InGrid(x, y)) continue;  // a record cannot reach cells outside the grid
    AppendPathCells(x, y, Words.EntryStepsView(i), width_, height_, path);
    for (const TCellPos& c : path) {
      if (!InGrid(c.x, c.y)) continue;
      std::vector<int>& at = cellSlots_[CellIndex(c.x, c.y)];
      if (at.empty() || at.back() != i) at.push_back(i);
    }
  }
  indexStructure_ = Words.Structure();
  indexWidth_ = width_;
  indexHeight_ = height_;
}

const std::vector<TCellPos>& TCrossword::NoCells() { return kNoCells; }
const std::vector<int>& TCrossword::NoSlots() { return kNoSlots; }

void TCrossword::AppendSlotsThrough(int x, int y, int self, std::vector<int>& out) const {
  const std::vector<int>& through = SlotsAt(x, y);
  if (through.size() < 3 || FreeForm) {
    // One other slot at most (or a free-form list, whose order is the records'): nothing to order.
    for (int j : through)
      if (j != self) out.push_back(j);
    return;
  }
  // Several slots share the cell: they come in the template's order of the words through it, each
  // entry matched among the few records of the cell.
  TShablonWords entries;
  Shablon->GetWordsAt(x, y, entries);
  const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(out.size());
  auto listed = [&](int j) { return std::find(out.begin() + first, out.end(), j) != out.end(); };
  for (int e = 0; e < entries.Count(); ++e) {
    const std::string& entry = entries[e];
    const int ex = WordEntryX(entry), ey = WordEntryY(entry);
    const std::string_view steps = WordEntryStepsView(entry);
    for (int j : through)
      if (j != self && Words.EntryX(j) == ex && Words.EntryY(j) == ey && Words.EntryStepsView(j) == steps &&
          !listed(j)) {
        out.push_back(j);
        break;
      }
  }
  // Records the template no longer lists keep their record order after the others.
  for (int j : through)
    if (j != self && !listed(j)) out.push_back(j);
}

void TCrossword::GetCrossingSlots(int i, std::vector<int>& out) const {
  out.clear();
  for (const TCellPos& c : SlotPath(i)) AppendSlotsThrough(c.x, c.y, i, out);
}

void TCrossword::GetCrossingWords(int i, std::vector<std::string>& list) const {
  list.clear();
  std::vector<int> crossing;
  GetCrossingSlots(i, crossing);
  for (int j : crossing) list.push_back(std::to_string(j));
}

void TCrossword::GetWordsAt(int x, int y, TShablonWords& entries) const {
  entries.Clear();
  if (!FreeForm) {
    Shablon->GetWordsAt(x, y, entries);
    return;
  }
  for (int i : SlotsAt(x, y))
    AddWordEntry(entries, Words.EntryX(i), Words.EntryY(i), Words.EntryLength(i), Words.EntryStepsView(i));
}

// ---- the word list ----

void TCrossword::BuildWords() {
  Words.Clear();
  if (FreeForm) return;
  TShablonWords entries;
  // Slots already listed, keyed by start cell and steps (the entry without its length).
  std::unordered_set<std::string> seen;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!Shablon->IsLetterCell(x, y)) continue;
      GetWordsAt(x, y, entries);
      for (int k = 0; k < entries.Count(); ++k) {
        const std::string& e = entries[k];
        if (e.size() < 3 || !seen.insert(e.substr(1)).second) continue;
        Words.AddEntry(WordEntryX(e), WordEntryY(e), WordEntryStepsView(e), WordEntryLength(e));
      }
    }
  }
}

void TCrossword::RebuildWords() { BuildWords(); }


void TCrossword::ResetToEmpty() {
  Words.Clear();
  UsedWords.Clear();
  AnalogWords.Clear();
  HandLetters.Clear();
  SetWidth(1);
  SetHeight(1);
  letters_.assign(1, " ");
}
