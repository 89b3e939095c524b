#pragma once
// What the definition placement window decides, without its widgets: the walk of its navigation
// buttons, storing an edited definition, the listed definition taken into the editor, the format
// tags its buttons write, the file of new definitions and the shape of a word's clue cell.
#include <functional>
#include <string>
#include <vector>

#include "crosswords/DetailedParameters.h"
#include "templates/ComExport.h"

class TCrossword;
class TCoordList;
struct TOprTags;

// Where a navigation button moves. The font size of a word's definition as its clue cell draws it
// comes from the caller (the preview decides the rectangle).
struct TOprWalk {
  bool skipDefined = true;   // "Перемещаться по словам без определений"
  bool limitFont = false;    // "Шрифт меньше"
  float limit = 0;
  std::function<float(int word)> fontSize;
};
// The record the walk from `current` stops at, forwards or backwards; the caller handles the press
// on the last (first) record itself.
int WalkOprWords(const TCrossword& c, int current, bool forward, const TOprWalk& walk);

// The editor text becomes the word's definition; an empty one only clears its definition flag.
void StoreOpr(TCrossword& c, int word, const std::string& text);

// A line of the definition list as the editor takes it: a final "." removed when asked (not after a
// second "."), the anagram head up to "##~" dropped.
std::string TakeListedOpr(const std::string& line, bool removePoint);

// The definition reduced to its layout tags: &S, &H and &Z (where they differ from the crossword's
// clue format) in front of the plain text; a picture definition stays "&I" and its file.
std::string ResetFormatTags(const TCrossword& c, const std::string& text);
// The format tags of every value that differs from the crossword's clue format, in front of text.
std::string AddFormatTags(const TCrossword& c, const std::string& text, const TFormatParameters& format);
// A format button: the format of the trimmed text changed by `change`, written back as tags.
// Unchanged for a picture definition.
std::string ChangeOprFormat(const TCrossword& c, const std::string& text,
                            const std::function<void(TFormatParameters&)>& change);
// Interline and symbol width move by one within 10..200; the case cycles 0 -> 1 -> 2 -> 0.
uint8_t StepPercent(uint8_t value, bool up);
uint8_t NextTextCase(uint8_t textCase);
// The font button's list of recent fonts (oldest first): a chosen name other than the crossword's clue
// font joins it once; beyond 10 the oldest goes.
void RememberRecentFont(std::vector<std::string>& recent, const std::string& chosen, const std::string& clueFont);
// A picture chosen for a definition: its link tags are kept.
std::string PictureOprText(const TCrossword& c, const std::string& text, const std::string& file);

// The limit field: rounded to tenths within 3.0..40.0 and written with one decimal ("." as the
// separator); false when the text is no number.
bool NormalizeFontLimit(const std::string& text, std::string& out);
// The gauge beside the preview: 0 within 0.2 points of the clue font, else the difference in per cent.
int FontSizeGauge(float size, float clueSize);

// Appends definitions typed in the window to the file of new definitions.
class TNewOprFile {
 public:
  explicit TNewOprFile(TDetailedParameters& p) : p_(p) {}
  // Writes "word / text" unless the text is empty or already one of the listed definitions; a line
  // break of the text becomes a blank, so that one definition stays one line of the file. A write
  // error switches saving off after its message.
  void Save(const std::string& wordLine, const std::string& text, const std::vector<std::string>& listed);

 private:
  TDetailedParameters& p_;
};

// The definitions offered for a word: the crossword's dictionary, and the definitions dictionary when
// asked, split at "; " and without repeats, sorted.
std::vector<std::string> CollectOprList(const TCrossword& c, const std::string& word, bool useOprDictionary);

// How many definitions share the word's clue cell and the cell's size in cells (1, 1, 1 by default).
// clueCells and clueUnions are the template's clue cells and their unions (scanword kinds).
void GetClueCellShape(const TCrossword& c, const TCoordList& clueCells, const TCoordList& clueUnions, int word,
                      int& count, int& width, int& height);
// The template's clue cells with the keys of their words and their unions over the whole grid
// (empty for the kinds without clue cells).
void ListClueCells(const TCrossword& c, TCoordList& clueCells, TCoordList& clueUnions);

// The spell checker's language for the crossword's dictionary: two letters a cell is English.
int OprSpellLanguage(const TCrossword& c);
