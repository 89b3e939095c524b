#pragma once
// Definitions for a whole crossword in one go: the limits of the automatic choice (kept in section
// AUTOSET_OPR of cross.ini) and the puzzle "Трио", where every placed word is defined by a short
// list of words of its length, itself among them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "crosswords/Opr.h"

class TCrossword;

// ---- limits of the automatic choice ----

// The dialog's controls, as the settings keep them.
struct TAutoSetOprControls {
  bool MaxLengthEnabled = true, MaxLength = false;
  int MaxLengthValue = 25;
  bool MinFontEnabled = true, MinFont = false;
  std::string MinFontText = "6.0";
  bool ImageEnabled = true, Image = false;
  bool AddDictionaryEnabled = true, AddDictionary = false;
};
TAutoSetOprControls ReadAutoSetOprSettings(const std::string& iniFile);
// The check boxes' states whether enabled or not; MINFONTSIZE in tenths (30 when not a number).
void WriteAutoSetOprSettings(const std::string& iniFile, const TAutoSetOprControls& c);
// The font field after the user leaves it: tenths rounded half to even, held to 3.0 .. 40.0, one
// decimal with "."; false (text untouched) when it is no number.
bool NormaliseFontSizeText(std::string& text);
// The limits the run takes: a check counts only when its box is enabled and checked.
TAutoSetOprLimits LimitsFromControls(const TAutoSetOprControls& c);

// ---- the puzzle "Трио" ----

// What the puzzle reads of the crossword and its dictionary.
class TTrioSource {
 public:
  virtual ~TTrioSource() = default;
  virtual int SlotCount() const = 0;
  virtual bool HasWord(int i) const = 0;
  virtual std::string SlotWord(int i) const = 0;
  // The slot's current mask, cell by cell (a blank cell is blank text).
  virtual std::vector<std::string> SlotMaskCells(int i) const = 0;
  // The words of the dictionary with the cell count, each with its use flag.
  virtual void Candidates(int cells, std::vector<std::pair<std::string, int>>& out) const = 0;
  virtual std::vector<std::string> WordCells(const std::string& word) const = 0;
  virtual bool IsUsedWord(const std::string& word) const = 0;
  // The word's definitions text; false when the dictionary lacks the word.
  virtual bool FindOprs(const std::string& word, std::string& oprs) const = 0;
  virtual char ToUpperChar(char ch) const = 0;
  virtual void SetOpr(int i, const std::string& text) = 0;
};

struct TTrioOptions {
  int WordCount = 3;  // 2..9
  bool Hard = true;
  bool UseOpr = false;
};

// Gives every slot with a word its definition; draws through the program's generator.
void MakeTrioPuzzle(TTrioSource& source, const TTrioOptions& options);
// The source over a crossword and its work dictionary.
std::unique_ptr<TTrioSource> MakeCrosswordTrioSource(TCrossword& crossword);
