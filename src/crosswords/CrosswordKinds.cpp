#include "crosswords/CrosswordKinds.h"

#include <algorithm>

#include "crosswords/KindFill.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"
#include "templates/HoneyShablon.h"
#include "templates/Shablon.h"
#include "templates/ShablonFactory.h"
#include "templates/SkanwordShablon.h"

namespace {

void TakeShablon(TCrossword& c, int kind) { c.Shablon = CreateShablon(1, 1, CrosswordShablonKind(kind)); }

}  // namespace

TClassicCrossword::TClassicCrossword() : TCrossword(0) { TakeShablon(*this, 0); }
TEstonishCrossword::TEstonishCrossword() : TCrossword(1) { TakeShablon(*this, 1); }

TSkanword::TSkanword() : TSkanword(2) {}
TSkanword::TSkanword(int kind) : TCrossword(kind) {
  HasOprCells = true;
  TakeShablon(*this, kind);
}

TChainword::TChainword() : TCrossword(3) { TakeShablon(*this, 3); }
bool TChainword::AutoFill(int x1, int y1, int x2, int y2, bool, int32_t& code, TFillResult& best) {
  return TCrossword::AutoFill(x1, y1, x2, y2, FreeForm, code, best);
}

TLineSkanword::TLineSkanword() : TCrossword(4) {
  HasOprCells = true;
  TakeShablon(*this, 4);
}
void TLineSkanword::BuildWords() { Words.Clear(); }
bool TLineSkanword::AutoFill(int x1, int y1, int x2, int y2, bool, int32_t& code, TFillResult& best) {
  return TCrossword::AutoFill(x1, y1, x2, y2, FreeForm, code, best);
}

TFillWordCrossword::TFillWordCrossword() : TCrossword(5) { TakeShablon(*this, 5); }
void TFillWordCrossword::BuildWords() { Words.Clear(); }
bool TFillWordCrossword::AutoFill(int x1, int y1, int x2, int y2, bool, int32_t& code, TFillResult& best) {
  return TCrossword::AutoFill(x1, y1, x2, y2, true, code, best);
}

TEnglishCrossword::TEnglishCrossword() : TCrossword(6) {
  CrosswordChars.FillEmpty = true;
  TakeShablon(*this, 6);
}
void TEnglishCrossword::BuildWords() { Words.Clear(); }
bool TEnglishCrossword::AutoFill(int x1, int y1, int x2, int y2, bool, int32_t& code, TFillResult& best) {
  return TCrossword::AutoFill(x1, y1, x2, y2, true, code, best);
}

TFootBallCrossword::TFootBallCrossword() : TCrossword(7) {
  CrosswordChars.FillEmpty = true;
  TakeShablon(*this, 7);
}
void TFootBallCrossword::BuildWords() { Words.Clear(); }
bool TFootBallCrossword::AutoFill(int x1, int y1, int x2, int y2, bool, int32_t& code, TFillResult& best) {
  return TCrossword::AutoFill(x1, y1, x2, y2, true, code, best);
}

TBaseHoney::TBaseHoney(int kind) : TCrossword(kind) {
  HasOprCells = true;
  TakeShablon(*this, kind);
}

void TBaseHoney::BuildWords() {
  Words.Clear();
  const auto& s = static_cast<const TBaseHoneyShablon&>(*Shablon);
  TShablonWords entries;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      if (s.GetHoneyStrelka(x, y) == kNoHoneyStrelka) continue;
      s.GetWordsAt(x, y, entries);
      if (entries.Count() == 0) continue;
      const std::string& e = entries[0];
      Words.AddEntry(WordEntryX(e), WordEntryY(e), WordEntryStepsView(e), s.GetWordLength());
    }
}

void TBaseHoney::RebuildWords() {
  TCrossword::RebuildWords();
  AllCellsLetters = static_cast<const TBaseHoneyShablon&>(*Shablon).WordForm != 0 ? 1 : 0;
}

int TBaseHoney::SetWord(int i, const std::string& word, bool checkLetters, bool checkStartLetters, bool checkAnalogs) {
  if (static_cast<const TBaseHoneyShablon&>(*Shablon).WordForm == 3) {
    std::vector<std::string> cells;
    SplitWordCells(word, cells);
    if (!cells.empty() && cells.front() != cells.back()) return kPlaceRingEnds;
  }
  return TCrossword::SetWord(i, word, checkLetters, checkStartLetters, checkAnalogs);
}

bool TBaseHoney::AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) {
  const auto& s = static_cast<const TBaseHoneyShablon&>(*Shablon);
  if (s.WordForm != 3) return TCrossword::AutoFill(x1, y1, x2, y2, special, code, best);
  const int n = s.GetWordLength();
  auto saved = std::make_unique<TWorkDictionary>();
  saved->CopyFrom(*Dictionary);
  // Only ring words whose ends stand in the clue cell, and so are equal, are offered.
  std::vector<int> drop;
  std::vector<std::string> cells;
  for (int i = 0; i < Dictionary->WordCount() && Dictionary->GetCellCount(i) <= n; ++i) {
    if (Dictionary->GetCellCount(i) != n) continue;
    SplitWordCells(Dictionary->WordView(i), cells);
    if (!cells.empty() && cells.front() != cells.back()) drop.push_back(i);
  }
  Dictionary->DeleteEntries(drop);
  Dictionary->BuildLengthIndex();
  // The crossword's own dictionary comes back however the fill ends.
  auto restore = [&] {
    std::vector<std::string> records;
    GetZoneRecords(0, 0, Width() - 1, Height() - 1, records);
    ClearZone(0, 0, Width() - 1, Height() - 1, true);
    Dictionary->CopyFrom(*saved);
    PutRecords(0, 0, false, records);
  };
  bool result = false;
  try {
    result = TCrossword::AutoFill(x1, y1, x2, y2, special, code, best);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return result;
}

THoney::THoney() : TBaseHoney(8) {}

bool THoney::FillClassic(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
  auto& s = static_cast<THoneyShablon&>(*Shablon);
  // The first slot of a clue cell, -1 when the word list has none.
  auto slotOf = [&](int x, int y) {
    TShablonWords entries;
    s.GetWordsAt(x, y, entries);
    if (entries.Count() == 0) return -1;
    return Words.FindEntry(WordEntryX(entries[0]), WordEntryY(entries[0]), WordEntryStepsView(entries[0]));
  };
  std::vector<TCellPos> clues;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      if (!InGrid(x, y) || s.GetHoneyStrelka(x, y) == kNoHoneyStrelka) continue;
      const int i = slotOf(x, y);
      if (i >= 0 && !Words.HasWord(i)) clues.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    }
  const std::string startText = GetZoneText(0, 0, Width() - 1, Height() - 1);
  std::string keptShablon;
  TFillResult kept;
  bool ok = false;
  bool turned = false;
  for (;;) {
    const std::string zone = GetZoneText(0, 0, Width() - 1, Height() - 1);
    ok = TCrossword::FillClassic(x1, y1, x2, y2, code, result);
    // After a turn a ring without any fitting word is one more run that ran out of words.
    if (!ok && turned && code >= 0) code = kFillAllTried;
    if (ok || code != kFillAllTried || clues.empty()) break;
    if (keptShablon.empty() || result.Count() > kept.Count()) {
      keptShablon = s.SerializeRegion(0, 0, Width() - 1, Height() - 1);
      kept.Assign(result);
    }
    ClearZone(0, 0, Width() - 1, Height() - 1, true);
    PutZoneText(0, 0, zone);
    const TCellPos c = clues[static_cast<size_t>(RandomInt(static_cast<int>(clues.size())))];
    const int i = slotOf(c.x, c.y);
    // The plain setter: only this cell's ring changes, as only its slot is replaced.
    s.SetStrelkaCell(c.x, c.y, RandomInt(6));
    TShablonWords entries;
    s.GetWordsAt(c.x, c.y, entries);
    if (i >= 0 && entries.Count() > 0)
      Words.ReplaceEntry(i, WordEntryX(entries[0]), WordEntryY(entries[0]), WordEntryStepsView(entries[0]),
                         s.GetWordLength());
    turned = true;
  }
  if (!ok && !keptShablon.empty()) {
    // The best run's arrows come back; the last run's words go first, so that the kept result
    // can be put back into the rebuilt word list.
    ClearZone(0, 0, Width() - 1, Height() - 1, true);
    result.Assign(kept);
    s.ParseRegion(keptShablon, 0, 0);
    s.Renumber();
    BuildWords();
    PutZoneText(0, 0, startText);
  }
  return ok;
}
THoney_8::THoney_8() : TBaseHoney(9) {}

TCircle::TCircle() : TCrossword(10) { TakeShablon(*this, 10); }

TAmerican::TAmerican() : TCrossword(11) {
  HasOprCells = true;
  TakeShablon(*this, 11);
}

TKinder::TKinder() : TCrossword(12) { TakeShablon(*this, 12); }
void TKinder::BuildWords() { Words.Clear(); }
bool TKinder::AutoFill(int x1, int y1, int x2, int y2, bool, int32_t& code, TFillResult& best) {
  return TCrossword::AutoFill(x1, y1, x2, y2, true, code, best);
}

TSkanword2::TSkanword2() : TSkanword(13) {}

TCrossChainword::TCrossChainword() : TCrossword(14) { TakeShablon(*this, 14); }
bool TCrossChainword::AutoFill(int x1, int y1, int x2, int y2, bool, int32_t& code, TFillResult& best) {
  return TCrossword::AutoFill(x1, y1, x2, y2, FillMethod != 1, code, best);
}

int TCrossChainword::FindChainWord(int x, int y, int x2, int y2) const {
  char step;
  if (x == x2 && y < y2)
    step = '2';
  else if (x == x2 && y > y2)
    step = '8';
  else if (x < x2)
    step = '6';
  else if (x > x2)
    step = '4';
  else
    return -1;
  // Only the records through the cell can start there (in record order, as a full scan would
  // find them): walking a long chain stays linear.
  for (int i : SlotsAt(x, y)) {
    if (Words.EntryX(i) != x || Words.EntryY(i) != y) continue;
    std::string_view steps = Words.EntryStepsView(i);
    if (!steps.empty() && steps[0] == step) return i;
  }
  return -1;
}

int TCrossChainword::NextFreeChainPos(int p) const {
  const int last = ChainPath.Count() - 1;
  // A word that runs on past the chain's last cell ends the chain too: nothing beyond it is read.
  while (p >= 0 && p < last) {
    int i = FindChainWord(ChainPath.GetX(p), ChainPath.GetY(p), ChainPath.GetX(p + 1), ChainPath.GetY(p + 1));
    if (i < 0) return p;
    p += std::max(Words.EntryLength(i) - 1, 1);
  }
  return -1;
}

TKnightCrossword::TKnightCrossword() : TCrossword(15) {
  FreeForm = true;
  TakeShablon(*this, 15);
}
bool TKnightCrossword::AutoFill(int x1, int y1, int x2, int y2, bool, int32_t& code, TFillResult& best) {
  return TCrossword::AutoFill(x1, y1, x2, y2, true, code, best);
}
bool TKnightCrossword::Save(bool withPictures) { return SaveToFile(withPictures, TourText); }
bool TKnightCrossword::Load(bool loadDictionary, bool showMessages) {
  std::string extra;
  bool ok = LoadFromFile(loadDictionary, showMessages, extra);
  if (ok) SetTourText(extra);
  return ok;
}

TSkanword3::TSkanword3() : TSkanword(16) {}

void TSkanword3::BuildWords() {
  Words.Clear();
  LoopFlags.clear();
  auto& s = static_cast<TSkanwordShablon3&>(*Shablon);
  for (int k = 0; k < s.TurnWords.Count(); ++k) {
    const std::string& e = s.TurnWords[k];
    Words.AddEntry(WordEntryX(e), WordEntryY(e), WordEntryStepsView(e), WordEntryLength(e));
  }
  for (int i = 0; i < Words.Count(); ++i) {
    const auto& cells = SlotPath(i);
    bool twice = false;
    for (size_t a = 0; a < cells.size() && !twice; ++a)
      for (size_t b = a + 1; b < cells.size() && !twice; ++b) twice = cells[a] == cells[b];
    LoopFlags.push_back(twice ? "1" : "0");
  }
}

int TSkanword3::PlaceWord(int i, const std::string& word, bool checkAnalogs) {
  if (i >= 0 && static_cast<size_t>(i) < LoopFlags.size() && LoopFlags[static_cast<size_t>(i)] == "1") {
    std::vector<std::string> letters;
    SplitWordCells(word, letters);
    if (kindfill::LoopLettersClash(SlotPath(i), letters)) return kPlaceLoopConflict;
  }
  return TCrossword::PlaceWord(i, word, checkAnalogs);
}

TDiagonalCrossword::TDiagonalCrossword() : TCrossword(17) {
  DiamondLattice = true;
  TakeShablon(*this, 17);
}

std::unique_ptr<TCrossword> MakeCrosswordOfKind(int kind) {
  switch (kind) {
    case 0: return std::make_unique<TClassicCrossword>();
    case 1: return std::make_unique<TEstonishCrossword>();
    case 2: return std::make_unique<TSkanword>();
    case 3: return std::make_unique<TChainword>();
    case 4: return std::make_unique<TLineSkanword>();
    case 5: return std::make_unique<TFillWordCrossword>();
    case 6: return std::make_unique<TEnglishCrossword>();
    case 7: return std::make_unique<TFootBallCrossword>();
    case 8: return std::make_unique<THoney>();
    case 9: return std::make_unique<THoney_8>();
    case 10: return std::make_unique<TCircle>();
    case 11: return std::make_unique<TAmerican>();
    case 12: return std::make_unique<TKinder>();
    case 13: return std::make_unique<TSkanword2>();
    case 14: return std::make_unique<TCrossChainword>();
    case 15: return std::make_unique<TKnightCrossword>();
    case 16: return std::make_unique<TSkanword3>();
    case 17: return std::make_unique<TDiagonalCrossword>();
    default: return nullptr;
  }
}
