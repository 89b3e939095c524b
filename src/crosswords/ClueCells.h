#pragma once
// Clue cells the scanword, honeycomb and American pictures share: what a clue cell shows of a word
// record, one definition put into its box, the pictures of empty clue cells and the clue text style.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Metafile.h"

class TCrossword;
class TComExport;
class TCorelOutput;
class AutomationObject;

// The text record i shows by the crossword's show type; `number` is what types 1 and 2 print. An empty
// text draws nothing.
std::string ClueShownText(const TCrossword& c, int i, int number);
// A definition text with what show types 2 and 3 add: the number and ". " in front, the placed word's
// cell count behind.
std::string ClueWithNumber(const TCrossword& c, int i, int number, const std::string& text);
// The non-empty entries of a "|" list of picture files, trimmed.
std::vector<std::string> EmptyOprFiles(const std::string& names);
// The picture of an empty clue cell of the kinds that take one: the first entry of the list when
// EMPTY_OPR is on and it names an embedded picture or an existing file; empty otherwise.
std::string SingleEmptyOprPicture(const TCrossword& c);
// The clue text style "SKANWORD_OPR" after the crossword's styles. The honeycomb's drawing server
// also unselects its scratch rectangle and ends with a letter text in "CROSSWORD_CHARS".
void WriteClueStyle(const TCrossword& c, TCorelOutput& out, bool honeycomb);
// The crossword's own styles followed by the clue text style, into the server and as script lines.
void DefineClueCorelStyles(TCrossword& c, AutomationObject& document, bool honeycomb);
void WriteClueScriptStyles(TCrossword& c, std::vector<std::string>& lines);

// Puts definitions into one-cell clue boxes: a picture, or the text laid out for the box and emitted
// in the "SKANWORD_OPR" style. Sizes in list units; the margin m in template units.
class TClueBoxes {
 public:
  explicit TClueBoxes(TCrossword& c);
  int Margin() const { return m_; }
  int64_t M() const { return int64_t{m_} * 1000; }
  // The number of record i in the crossword's word order (from 1; 0 when it has none).
  int OrderNumber(int i) const;
  // Record i's clue in the one-cell box of the corner (X, Y); false (nothing drawn) for an empty text.
  bool Emit(TComExport& list, int i, int number, int64_t X, int64_t Y);
  // A picture in the one-cell box of the corner (X, Y).
  void EmitPicture(TComExport& list, const std::string& picture, bool centred, int64_t X, int64_t Y) const;

 private:
  TCrossword& c_;
  int m_ = 0, cellW_ = 0, cellH_ = 0;
  TMetafile scratch_;
  std::vector<int> number_;
};
