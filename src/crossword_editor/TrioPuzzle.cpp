/*
 * Stores the limits dialog's state in an ini section, turns it into run limits, and writes a
 * definition for each filled slot of a crossword. MakeTrioPuzzle talks to a TTrioSource alone: it
 * asks for a slot's word, mask and candidates, ranks the candidates, draws some at random and
 * hands the finished text back through SetOpr. The adapter at the end answers those questions from
 * a live TCrossword and its dictionary. One list of distractors already given is shared by the
 * whole run, so the slots' results depend on slot order.
 */
#include "crossword_editor/TrioPuzzle.h"

#include <algorithm>
#include <memory>

#include "crosswords/Crossword.h"
#include "dictionaries/Dictionary.h"
#include "dictionaries/Mask.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "settings/Services.h"
#include "settings/SpaceSortedList.h"

namespace {
constexpr const char* kSection = "AUTOSET_OPR";

// Turns size text into whole tenths, "6.5" giving 65. Text that is no number gives the fallback,
// which the caller must already state in tenths.
int FontTenths(const std::string& text, int fallback) {
  double v = 0;
  return TryStrToFloat(text, v) ? RoundHalfEven(v * 10) : fallback;
}
}  // namespace

TAutoSetOprControls ReadAutoSetOprSettings(const std::string& iniFile) {
  const IniFile ini(iniFile);
  TAutoSetOprControls c;
  c.MaxLength = ini.ReadBool(kSection, "CHECK_MAXLENGTH", false);
  // The stored number is held to 3..200 on reading, so 250 in the file comes back as 200.
  c.MaxLengthValue = std::clamp(ini.ReadInteger(kSection, "MAXLENGTH", 25), 3, 200);
  c.MinFont = ini.ReadBool(kSection, "CHECK_MINFONTSIZE", false);
  // The file holds tenths while the control holds text: 60 becomes "6.0". The Enabled flags are
  // not stored and keep their defaults.
  c.MinFontText = FloatToStrFixed(ini.ReadInteger(kSection, "MINFONTSIZE", 60) / 10.0, 1);
  c.Image = ini.ReadBool(kSection, "IMAGE_PREFER", false);
  c.AddDictionary = ini.ReadBool(kSection, "ADD_DICTIONARY", false);
  return c;
}

void WriteAutoSetOprSettings(const std::string& iniFile, const TAutoSetOprControls& c) {
  IniFile ini(iniFile);
  ini.WriteBool(kSection, "CHECK_MAXLENGTH", c.MaxLength);
  ini.WriteInteger(kSection, "MAXLENGTH", c.MaxLengthValue);
  ini.WriteBool(kSection, "CHECK_MINFONTSIZE", c.MinFont);
  ini.WriteInteger(kSection, "MINFONTSIZE", FontTenths(c.MinFontText, 30));
  ini.WriteBool(kSection, "IMAGE_PREFER", c.Image);
  ini.WriteBool(kSection, "ADD_DICTIONARY", c.AddDictionary);
  ini.UpdateFile();
}

bool NormaliseFontSizeText(std::string& text) {
  double v = 0;
  if (!TryStrToFloat(text, v)) return false;
  // Clamping happens in tenths after rounding: "7.25" gives 72.5, then 72 and "7.2", while "2"
  // gives 20, is raised to 30 and becomes "3.0".
  const int tenths = std::clamp(RoundHalfEven(v * 10), 30, 400);
  text = FloatToStrFixed(tenths / 10.0, 1);
  return true;
}

TAutoSetOprLimits LimitsFromControls(const TAutoSetOprControls& c) {
  TAutoSetOprLimits l;
  l.CheckMaxLength = c.MaxLengthEnabled && c.MaxLength;
  // The clamp must come before the cast: 300 would wrap to 44 in a uint8_t, whereas here it
  // becomes 200.
  l.MaxLength = static_cast<uint8_t>(std::clamp(c.MaxLengthValue, 3, 200));
  l.CheckMinFontSize = c.MinFontEnabled && c.MinFont;
  double v = 0;
  l.MinFontSize = TryStrToFloat(c.MinFontText, v) ? static_cast<float>(v) : 3.0f;
  l.ImagePrefer = c.ImageEnabled && c.Image;
  l.AddDictionary = c.AddDictionaryEnabled && c.AddDictionary;
  return l;
}

// ---- "Трио" ----

void MakeTrioPuzzle(TTrioSource& src, const TTrioOptions& o) {
  TSpaceSortedList used;  // distractors already given, for the whole puzzle
  std::vector<std::pair<std::string, int>> candidates;
  for (int i = 0; i < src.SlotCount(); ++i) {
    // Slots without a word are passed over and keep whatever definition they had.
    if (!src.HasWord(i)) continue;
    const std::string w = src.SlotWord(i);
    const std::vector<std::string> mask = src.SlotMaskCells(i);
    const std::vector<std::string> wordCells = src.WordCells(w);
    candidates.clear();
    src.Candidates(static_cast<int>(mask.size()), candidates);
    // Indexed by class number, so classes[0] stays empty. The lower the class, the sooner its
    // words are drawn.
    std::vector<std::string> classes[4];  // 1 near the word, 2 others, 3 fitting the mask
    for (const auto& [x, flag] : candidates) {
      // Words with flag 2 and words the source reports as used can't become distractors.
      if (flag == 2 || src.IsUsedWord(x)) continue;
      const std::vector<std::string> cells = src.WordCells(x);
      // Compares cell by cell, not by character, since a cell's text may be longer than one
      // letter. A blank mask cell accepts anything.
      bool fits = cells.size() == mask.size();
      for (size_t k = 0; fits && k < cells.size(); ++k)
        if (mask[k].find_first_not_of(' ') != std::string::npos && mask[k] != cells[k]) fits = false;
      int cls = 2;
      if (fits) {
        // A word that fits the mask would suit the grid as well as the answer does, so it goes to
        // the class drawn last.
        cls = 3;
      } else if (flag != 1 && o.Hard) {
        // Counts the lettered mask cells where the candidate agrees with the slot's word. For CAT
        // with all cells lettered, CUT agrees in two and joins class 1; DOG agrees in none and
        // stays in class 2.
        int same = 0;
        for (size_t k = 0; k < cells.size() && k < wordCells.size() && k < mask.size(); ++k)
          if (mask[k].find_first_not_of(' ') != std::string::npos && cells[k] == wordCells[k]) same++;
        if (same >= 2) cls = 1;
      }
      classes[cls].push_back(x);
    }
    // The slot's own word takes the first place, so a WordCount of 3 draws two distractors.
    std::vector<std::string> set{w};
    for (int n = 1; n < o.WordCount; ++n) {
      bool added = false;
      while (!added) {
        std::vector<std::string>* from = nullptr;
        for (int c = 1; c <= 3 && !from; ++c)
          if (!classes[c].empty()) from = &classes[c];
        // With all classes empty the set stays shorter than WordCount, and the outer loop ends
        // too.
        if (!from) break;
        const size_t k = static_cast<size_t>(RandomInt(static_cast<int>(from->size())));
        std::string x = std::move((*from)[k]);
        // The drawn word leaves its class even if it is then rejected as already given, so the
        // loop is sure to end.
        from->erase(from->begin() + static_cast<std::ptrdiff_t>(k));
        if (used.Contains(x)) continue;
        used.Insert(x);
        set.push_back(std::move(x));
        added = true;
      }
      if (!added) break;
    }
    // Sorting removes the clue that the slot's own word was put in first.
    std::sort(set.begin(), set.end(),
              [](const std::string& a, const std::string& b) { return TFind::Compare(a, b) < 0; });
    std::string text;
    if (o.UseOpr) {
      for (const std::string& x : set) {
        std::string oprs;
        if (src.FindOprs(x, oprs)) {
          TOpredelenia list;
          AddOprs(list, oprs);
          if (!list.empty()) text += list[static_cast<size_t>(RandomInt(static_cast<int>(list.size())))] + "/ ";
        } else {
          text += "/ ";
        }
      }
      // Cuts the two-character separator left after the last entry.
      if (text.size() >= 2) text.resize(text.size() - 2);
    } else {
      // Taken by value because the first letter is changed. CAT's set may read "Cat. Cow. Cut.",
      // once the final space is dropped.
      for (std::string x : set) {
        if (!x.empty()) x[0] = src.ToUpperChar(x[0]);
        text += x + ". ";
      }
      if (!text.empty()) text.pop_back();
    }
    src.SetOpr(i, text);
  }
}

namespace {

// Holds a reference to the crossword, which must outlive this object.
class TCrosswordTrioSource : public TTrioSource {
 public:
  explicit TCrosswordTrioSource(TCrossword& c) : c_(c) {}
  int SlotCount() const override { return c_.Words.Count(); }
  bool HasWord(int i) const override { return c_.Words.HasWord(i); }
  std::string SlotWord(int i) const override { return c_.Words.GetWord(i); }
  // The letters the slot's cells hold (its own word's too, so a filled slot's mask is its word).
  std::vector<std::string> SlotMaskCells(int i) const override {
    std::vector<std::string> cells;
    // A path cell outside the grid counts as blank, so it rules no candidate out.
    for (const TCellPos& p : c_.SlotPath(i)) cells.push_back(c_.InGrid(p.x, p.y) ? c_.GetLetter(p.x, p.y) : " ");
    return cells;
  }
  void Candidates(int cells, std::vector<std::pair<std::string, int>>& out) const override {
    if (!c_.Dictionary) return;
    // The empty pattern with a cell count set asks for words by length alone; fitting the letters
    // is judged later, in MakeTrioPuzzle.
    TMask m(Mode(), "");
    m.SetCellCount(cells);
    TFind found;
    c_.Dictionary->FindMatches(m, found, true);
    for (int k = 0; k < found.Count(); ++k) out.emplace_back(found.GetWord(k), found.GetUseFlag(k));
  }
  std::vector<std::string> WordCells(const std::string& word) const override {
    // Splits the word by the dictionary's mode, the same one Candidates uses, so cell counts are
    // comparable.
    const TMask m(Mode(), word);
    std::vector<std::string> cells;
    for (int k = 0; k < m.CellCount(); ++k) cells.push_back(m.GetCell(k));
    return cells;
  }
  bool IsUsedWord(const std::string& word) const override { return c_.IsUsedWord(word); }
  bool FindOprs(const std::string& word, std::string& oprs) const override {
    int index = 0;
    if (!c_.Dictionary || !c_.Dictionary->FindWord(word, index)) return false;
    oprs = c_.Dictionary->GetOpr(index);
    return true;
  }
  char ToUpperChar(char ch) const override { return c_.Dictionary ? c_.Dictionary->ToUpperChar(ch) : ch; }
  void SetOpr(int i, const std::string& text) override { c_.Words.SetOpr(i, text); }

 private:
  // Read afresh on each call; without a dictionary the mode is 0.
  uint8_t Mode() const { return c_.Dictionary ? c_.Dictionary->DictType : 0; }
  TCrossword& c_;
};

}  // namespace

// The caller owns the returned source but not the crossword behind it.
std::unique_ptr<TTrioSource> MakeCrosswordTrioSource(TCrossword& crossword) {
  return std::make_unique<TCrosswordTrioSource>(crossword);
}
