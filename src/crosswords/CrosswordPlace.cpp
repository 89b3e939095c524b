// Putting words into slots and taking them out, masks, hand letters, the dictionary and the key word.
#include <algorithm>
#include <cmath>
#include <map>

#include "crosswords/Crossword.h"
#include "crosswords/Opr.h"
#include "dictionaries/CompileOptions.h"
#include "dictionaries/Dictionary.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "settings/Services.h"
#include "templates/Shablon.h"

namespace {

// The analogs listed in an analog dictionary entry's definitions ("; " between them).
std::vector<std::string> SplitAnalogs(const std::string& oprs) { return SplitOprList(oprs); }

}  // namespace

void TCrossword::SplitWordCells(std::string_view word, std::vector<std::string>& cells) const {
  uint8_t mode = Dictionary->DictType;
  if (IsOneCharCellType(mode)) {
    cells.resize(word.size());
    for (size_t k = 0; k < word.size(); ++k) cells[k].assign(1, word[k]);
    return;
  }
  TMask m(mode, std::string(word));
  int n = m.CellCount();
  cells.resize(static_cast<size_t>(std::max(n, 0)));
  for (int k = 0; k < n; ++k) cells[static_cast<size_t>(k)] = m.GetCell(k);
}

void TCrossword::MaskForPath(const std::vector<TCellPos>& path, int self, std::string& p) const {
  uint8_t mode = Dictionary->DictType;
  p.clear();
  // The fill builds masks all the time: the cell index is checked once, not per cell.
  if (!SlotIndexFresh()) EnsureSlotIndex();
  const bool handLetters = HandLetters.Count() > 0;
  for (size_t k = 0; k < path.size(); ++k) {
    int x = path[k].x, y = path[k].y;
    const std::string* text = nullptr;
    if (InGrid(x, y)) {
      const size_t cell = CellIndex(x, y);
      const std::string& letter = letters_[cell];
      if (!(letter.size() == 1 && letter[0] == ' ')) {
        bool keep = false;
        for (int j : cellSlots_[cell])
          if (j != self && Words.HasWord(j)) {
            keep = true;
            break;
          }
        if (!keep && handLetters) keep = IsHandLetter(x, y);
        if (keep) text = &letter;
      }
    }
    switch (mode) {
      case 1:
        p.push_back(text && !text->empty() ? (*text)[0] : ' ');
        p.push_back(text && text->size() > 1 ? (*text)[1] : ' ');
        break;
      case 2:
      case 3:
        if (k > 0) p.push_back('~');
        if (text)
          p.append(*text);
        else
          p.push_back(' ');
        break;
      default:
        p.push_back(text && !text->empty() ? (*text)[0] : ' ');
        break;
    }
  }
}

void TCrossword::EnsureSlotCells() const {
  if (SlotCellsFresh()) return;
  if (!SlotIndexFresh()) EnsureSlotIndex();
  TSlotCells& t = slotCells_;
  const int count = Words.Count();
  t.start.assign(static_cast<size_t>(count) + 1, 0);
  t.cell.clear();
  t.other.clear();
  t.plain.assign(static_cast<size_t>(count), 1);
  for (int i = 0; i < count; ++i) {
    t.start[static_cast<size_t>(i)] = static_cast<int32_t>(t.cell.size());
    for (const TCellPos& c : slotPaths_[static_cast<size_t>(i)]) {
      int32_t cell = -1, other = -1;
      if (InGrid(c.x, c.y)) {
        cell = static_cast<int32_t>(CellIndex(c.x, c.y));
        for (int j : cellSlots_[static_cast<size_t>(cell)]) {
          if (j == i || j == other) continue;
          if (other < 0)
            other = j;
          else
            t.plain[static_cast<size_t>(i)] = 0;
        }
      }
      t.cell.push_back(cell);
      t.other.push_back(other);
    }
  }
  t.start[static_cast<size_t>(count)] = static_cast<int32_t>(t.cell.size());
  t.structure = Words.Structure();
  t.width = width_;
  t.height = height_;
}

std::string TCrossword::MaskForPath(const std::vector<TCellPos>& path, int self) const {
  std::string p;
  MaskForPath(path, self, p);
  return p;
}

std::string TCrossword::GetWordMask(int i) const {
  if (i < 0 || i >= Words.Count()) return {};
  return MaskForPath(SlotPath(i), i);
}

void TCrossword::BuildWordMask(int i, std::string& out) const {
  out.clear();
  if (i >= 0 && i < Words.Count()) MaskForPath(SlotPath(i), i, out);
}

bool TCrossword::StartLetterConflict(const std::string& word, const std::vector<TCellPos>& path,
                                     int self, bool onlyRecords) const {
  (void)onlyRecords;
  if (CheckSetWordChars.empty()) return false;
  std::vector<std::string> cells;
  SplitWordCells(word, cells);
  for (size_t k = 0; k < cells.size() && k < path.size(); ++k) {
    if (cells[k].find_first_of(CheckSetWordChars) == std::string::npos) continue;
    int x = path[k].x, y = path[k].y;
    for (int j : SlotsAt(x, y))
      if (j != self && Words.EntryX(j) == x && Words.EntryY(j) == y) return true;
  }
  return false;
}

int TCrossword::SetWord(int i, const std::string& word, bool checkLetters, bool checkStartLetters,
                        bool checkAnalogs) {
  if (i < 0 || i >= Words.Count()) return kPlaceNoMatch;
  if (Words.HasWord(i)) ClearWord(i);
  if (checkLetters && !CheckWordLetters(word, Dictionary->Alphabet)) return kPlaceBadLetter;
  TMask mask(Dictionary->DictType, GetWordMask(i));
  if (!mask.Matches(word)) return kPlaceNoMatch;
  int index;
  if (Dictionary->FindWord(word, index) && Dictionary->GetUseFlag(index) == 2) return kPlaceUsed;
  if (checkStartLetters && StartLetterConflict(word, SlotPath(i), i, false)) return kPlaceStartLetter;
  return PlaceWord(i, word, checkAnalogs);
}

void TCrossword::AddAnalogs(const std::string& word) {
  int index;
  if (!AnalogDictionary->FindWord(word, index)) return;
  for (const std::string& a : SplitAnalogs(AnalogDictionary->GetOpr(index))) AnalogWords.AddWord(a);
}

void TCrossword::RemoveAnalogs(const std::string& word) {
  int index;
  if (!AnalogDictionary->FindWord(word, index)) return;
  for (const std::string& a : SplitAnalogs(AnalogDictionary->GetOpr(index))) AnalogWords.RemoveWord(a);
}

int32_t& TCrossword::EntryCache(int i) {
  if (entryStructure_ != Words.Structure() || entryOfSlot_.size() != static_cast<size_t>(Words.Count())) {
    entryOfSlot_.assign(static_cast<size_t>(Words.Count()), -1);
    entryStructure_ = Words.Structure();
  }
  return entryOfSlot_[static_cast<size_t>(i)];
}

void TCrossword::StoreWord(int i, const std::string& word, const std::vector<TCellPos>& path) {
  uint8_t mode = Dictionary->DictType;
  if (IsOneCharCellType(mode)) {
    for (size_t k = 0; k < path.size() && k < word.size(); ++k)
      if (InGrid(path[k].x, path[k].y)) letters_[CellIndex(path[k].x, path[k].y)].assign(1, word[k]);
  } else {
    std::vector<std::string>& cells = cellScratch_;
    SplitWordCells(word, cells);
    for (size_t k = 0; k < path.size() && k < cells.size(); ++k)
      if (InGrid(path[k].x, path[k].y)) SetCellText(path[k].x, path[k].y, cells[k]);
  }
  UsedWords.Insert(word);
  Words.SetWord(i, word);
  Words.SetFixed(i, false);
  int index = entryHint_;
  entryHint_ = -1;
  bool found = index >= 0 && index < Dictionary->WordCount() && Dictionary->WordView(index) == word &&
               Dictionary->GetCellCount(index) == TMask::WordCellCount(Dictionary->DictType, word);
  if (!found) found = Dictionary->FindWord(word, index);
  if (found) {
    Words.SetDictMark(i, Dictionary->GetUseFlag(index));
    Dictionary->SetUseFlag(index, 2);
    EntryCache(i) = index;
  } else {
    Words.SetDictMark(i, 0);
    EntryCache(i) = -1;
  }
  Words.SetHasOpr(i, false);
  if (UseAnalogs) AddAnalogs(word);
}

int TCrossword::PlaceWord(int i, const std::string& word, bool checkAnalogs) {
  if (i < 0 || i >= Words.Count()) return kPlaceNoMatch;
  if (UsedWords.Contains(word)) return kPlaceUsed;
  if (checkAnalogs && UseAnalogs && AnalogWords.Contains(word)) return kPlaceAnalog;
  StoreWord(i, word, SlotPath(i));
  return kPlaceOk;
}

void TCrossword::ClearWord(int i) {
  if (i < 0 || i >= Words.Count() || !Words.HasWord(i)) return;
  const bool handLetters = HandLetters.Count() > 0;
  EnsureSlotCells();
  if (slotCells_.plain[static_cast<size_t>(i)]) {
    // At most one other slot through each cell: its word keeps the letter.
    const int32_t b = slotCells_.start[static_cast<size_t>(i)], e = slotCells_.start[static_cast<size_t>(i) + 1];
    for (int32_t k = b; k < e; ++k) {
      const int32_t cell = slotCells_.cell[static_cast<size_t>(k)];
      if (cell < 0) continue;
      std::string& letter = letters_[static_cast<size_t>(cell)];
      if (letter.size() == 1 && letter[0] == ' ') continue;
      const int32_t other = slotCells_.other[static_cast<size_t>(k)];
      bool keep = other >= 0 && Words.HasWord(other);
      if (!keep && handLetters) {
        const TCellPos& c = slotPaths_[static_cast<size_t>(i)][static_cast<size_t>(k - b)];
        keep = IsHandLetter(c.x, c.y);
      }
      if (!keep) letter.assign(1, ' ');
    }
  } else {
    for (const TCellPos& c : SlotPath(i)) {
      if (!InGrid(c.x, c.y)) continue;
      const size_t cell = CellIndex(c.x, c.y);
      std::string& letter = letters_[cell];
      if (letter.size() == 1 && letter[0] == ' ') continue;
      bool keep = false;
      for (int j : cellSlots_[cell])
        if (j != i && Words.HasWord(j)) {
          keep = true;
          break;
        }
      if (!keep && handLetters) keep = IsHandLetter(c.x, c.y);
      if (!keep) letter.assign(1, ' ');
    }
  }
  std::string& word = clearScratch_;
  word.assign(Words.WordView(i));
  UsedWords.Remove(word);
  // The entry found at placement, when the dictionary still holds the word there; else a search.
  int index = EntryCache(i);
  bool found = index >= 0 && index < Dictionary->WordCount() && Dictionary->WordView(index) == word;
  if (!found) found = Dictionary->FindWord(word, index);
  if (found) Dictionary->SetUseFlag(index, Words.GetDictMark(i));
  EntryCache(i) = -1;
  Words.SetDictMark(i, 0);
  Words.SetHasWord(i, false);
  Words.SetFixed(i, false);
  Words.SetHasOpr(i, false);
  if (UseAnalogs) RemoveAnalogs(word);
}

void TCrossword::SetLetter(int x, int y, const std::string& text) {
  if (!InGrid(x, y)) return;
  std::vector<int> through = SlotsAt(x, y);
  bool anyWord = false;
  for (int j : through) anyWord = anyWord || Words.HasWord(j);
  if (!text.empty()) {
    if (!IsHandLetter(x, y)) HandLetters.AddCell(x, y);
    if (anyWord && GetLetter(x, y) != text) {
      if (FreeForm) {
        // Records go away with their words: remove the later ones first.
        for (auto it = through.rbegin(); it != through.rend(); ++it) {
          int j = *it;
          if (j >= Words.Count() || !Words.HasWord(j)) continue;
          ClearWord(j);
          Words.Delete(j);
        }
      } else {
        for (int j : through) ClearWord(j);
      }
    }
    SetCellText(x, y, text);
    return;
  }
  int h = HandLetters.IndexOfCell(x, y);
  if (h >= 0) HandLetters.Delete(h);
  if (!anyWord) SetCellBlank(x, y);
}

bool TCrossword::SetWorkDictionary(const std::string& fileName) {
  Dictionary->FileName = fileName;
  bool ok = Dictionary->Load();
  if (!ok) {
    Dictionary->Clear();
    return false;
  }
  OprFormat.LetterType = static_cast<uint8_t>(Dictionary->LetterType);
  for (int i = 0; i < Words.Count(); ++i) {
    if (!Words.HasWord(i)) continue;
    int index;
    if (Dictionary->FindWord(Words.WordView(i), index)) {
      Words.SetDictMark(i, Dictionary->GetUseFlag(index));
      Dictionary->SetUseFlag(index, 2);
    }
  }
  return true;
}

bool TCrossword::IsComplete() const { return GetFilledCount() == Words.Count(); }

// ---- the key word ----

std::string TCrossword::GetKeyWord() const {
  std::string s;
  int n = Shablon->GetKeyWordLength();
  for (int k = 1; k <= n; ++k) {
    int x, y;
    if (Shablon->GetKeyWordCell(k, x, y) && InGrid(x, y)) s += GetLetter(x, y);
  }
  return s;
}

bool TCrossword::SetKeyWord(const std::string& text, bool avoidCrossings, bool avoidNumbered) {
  Shablon->ClearKeyWord();
  if (text.empty()) return true;
  std::vector<std::string> keys;
  SplitWordCells(text, keys);
  const int n = static_cast<int>(keys.size());
  if (n == 0) return true;

  auto refused = [&](int x, int y) {
    if (avoidCrossings && SlotsAt(x, y).size() > 1) return true;
    if (avoidNumbered) {
      if (Shablon->ShowsNumbers && Shablon->IsNumbered(x, y)) return true;
      if (HasOprCells && Shablon->IsOprCell(x, y)) return true;
    }
    return false;
  };
  auto cellsWith = [&](const std::string& letter) {
    std::vector<TCellPos> out;
    for (int x = 0; x < width_; ++x)
      for (int y = 0; y < height_; ++y)
        if (GetLetter(x, y) == letter) out.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    return out;
  };
  auto append = [&](int x, int y) {
    Shablon->KeyWord.push_back(static_cast<char>(x));
    Shablon->KeyWord.push_back(static_cast<char>(y));
  };

  if (text.size() >= 15) {
    std::vector<TCellPos> taken;
    for (int k = 0; k < n; ++k) {
      std::vector<TCellPos> cand;
      for (const TCellPos& c : cellsWith(keys[static_cast<size_t>(k)]))
        if (std::find(taken.begin(), taken.end(), c) == taken.end()) cand.push_back(c);
      if (cand.empty()) return false;
      while (cand.size() > 1) {
        size_t r = static_cast<size_t>(RandomInt(static_cast<int>(cand.size())));
        if (!refused(cand[r].x, cand[r].y)) {
          TCellPos keep = cand[r];
          cand.assign(1, keep);
          break;
        }
        cand.erase(cand.begin() + static_cast<long>(r));
      }
      taken.push_back(cand[0]);
      append(cand[0].x, cand[0].y);
    }
    return true;
  }

  // Scored choice. Candidates per distinct letter, pruned by the two tests down to as many as the
  // key word needs of that letter.
  std::map<std::string, std::vector<int>> positions;  // letter -> key cells holding it
  for (int k = 0; k < n; ++k) positions[keys[static_cast<size_t>(k)]].push_back(k);
  std::map<std::string, std::vector<TCellPos>> cands;
  for (auto& [letter, ks] : positions) {
    std::vector<TCellPos> c = cellsWith(letter);
    size_t m = ks.size();
    size_t idx = 0;
    while (c.size() > m && idx + 1 < c.size()) {
      if (refused(c[idx].x, c[idx].y))
        c.erase(c.begin() + static_cast<long>(idx));
      else
        ++idx;
    }
    if (c.size() < m) {
      std::string msg = Utf8ToCp1251("Не достаточно букв \"%s\" для ключевого слова!");
      msg.replace(msg.find("%s"), 2, letter);
      ShowError(msg);
      return false;
    }
    cands[letter] = std::move(c);
  }

  auto slotsThrough = [&](const TCellPos& c) -> const std::vector<int>& { return SlotsAt(c.x, c.y); };
  std::vector<TCellPos> drawn(static_cast<size_t>(n)), best;
  bool haveBest = false;
  long long bestScore = 0;
  for (int t = 0; t < 101; ++t) {
    // Equal letters draw distinct cells: a random sample without replacement per letter.
    for (auto& [letter, ks] : positions) {
      std::vector<TCellPos> pool = cands[letter];
      for (size_t q = 0; q < ks.size(); ++q) {
        size_t r = q + static_cast<size_t>(RandomInt(static_cast<int>(pool.size() - q)));
        std::swap(pool[q], pool[r]);
        drawn[static_cast<size_t>(ks[q])] = pool[q];
      }
    }
    long long score = RandomInt(100);
    for (int a = 0; a < n; ++a) {
      const TCellPos& c = drawn[static_cast<size_t>(a)];
      if (Shablon->ShowsNumbers && Shablon->IsNumbered(c.x, c.y)) score += 100;
      if (HasOprCells && Shablon->IsOprCell(c.x, c.y)) score += 100;
      const std::vector<int>& through = slotsThrough(c);
      if (through.size() > 1) score += 500;
      for (int j : through)
        for (const TCellPos& p : SlotPath(j))
          if (!(p == c) && std::find(drawn.begin(), drawn.end(), p) != drawn.end()) score += 3000;
      score += 10 * std::abs(c.x - width_ / 2) + 10 * std::abs(c.y - height_ / 2);
    }
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b) {
        double dx = drawn[static_cast<size_t>(a)].x - drawn[static_cast<size_t>(b)].x;
        double dy = drawn[static_cast<size_t>(a)].y - drawn[static_cast<size_t>(b)].y;
        score -= static_cast<long long>(RoundHalfEven(std::sqrt(dx * dx + dy * dy) * 15.0 / n));
      }
    if (!haveBest || score < bestScore) {
      haveBest = true;
      bestScore = score;
      best = drawn;
    }
  }
  for (const TCellPos& c : best) append(c.x, c.y);
  return true;
}
