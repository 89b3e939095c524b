#pragma once
// The scanword definition editor without its window: the tags it writes at the head of a
// definition (against the clue text format of the preview scanword), the arrow steps of line
// spacing and character width, and the walk through the source dictionary's lines.
#include <string>
#include <vector>

#include "templates/ComExport.h"

// The definition without its format tags: "&I" and the file for a picture, else the "&S", "&H"
// and "&Z" tags that differ from the clue format, then the text. `parsed` gets the parsed format.
std::string ResetTags(const std::string& text, const TFormatParameters& clue, TFormatParameters* parsed = nullptr);
// &FI, &FB, &FC, &FS, &FN, &R, &L, &W for every value of `format` that differs from `clue`, then text.
std::string WriteTags(const std::string& text, const TFormatParameters& format, const TFormatParameters& clue);

enum class TSkanStep { InterlineDown, InterlineUp, WidthDown, WidthUp };
// One arrow click: the value moves by one within 10..200 and the definition is written again.
// A picture definition is returned as it is. `value` gets the value the arrow shows.
std::string StepTag(const std::string& text, TSkanStep step, const TFormatParameters& clue, int& value);

// The shown form of a definition list entry: a final "." dropped (when longer than two characters
// and asked, and not ".."), and everything up to "##~" removed.
std::string ShownDefinition(const std::string& entry, bool dropPoint);

// The target dictionary of the editor: refused when it is the source's file, created when missing
// (appending proves it writable). False leaves the target empty.
bool CheckSkanTarget(const std::string& target, const std::string& source);

// The source lines with a word, walked word by word.
class TSkanSource {
 public:
  std::vector<std::string> Lines;
  int Current = 0;

  void SetLines(const std::vector<std::string>& fileLines);  // keeps the lines with a word
  // Reads the source's lines with a word; a name of the target's file is refused (and the source is
  // then empty), as is a file that cannot be read. An empty name just empties the lines.
  bool Open(const std::string& fileName, const std::string& target);
  std::string WordAt(int i) const;
  // Current := i (0 below 1); false past the end. word and definitions of this line and the following
  // lines of the same word.
  bool ShowEntry(int i, std::string& word, std::vector<std::string>& definitions);
  // The index MoveWord goes to (forward past the current word's lines, back to the previous word's first).
  int MoveWord(bool forward) const;
  // The line index of the word from Current to the end, then (when `wrap`) from the start; -1 if none.
  int FindWord(const std::string& word, bool wrap) const;
  std::string Status() const;  // "%d/%d"
};
