#pragma once
// Definitions of placed words: the tags at the head of a definition (format of the clue cell, picture
// definitions, links to grid cells), their parser, the choice of one definition among a word's
// definitions and the automatic choice for a whole crossword.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "templates/ComExport.h"

class TCrossword;
class TWorkDictionary;

// A picture definition linked to a grid cell.
struct TLinkParameters {
  bool Linked = false;
  uint8_t X = 255;
  uint8_t Y = 255;
  std::string File1;  // &CO: the picture shown instead of the definition
  std::string File2;  // &CP: the picture of the corner cell
  uint8_t Corner = 3;  // 0 upper-left, 1 upper-right, 2 lower-left, 3 lower-right
};

// Options of the automatic choice (the editor's section AUTOSET_OPR).
struct TAutoOprOptions {
  bool CheckMaxLength = false;
  uint8_t MaxLength = 25;
  bool CheckMinFontSize = false;
  float MinFontSize = 6.0f;  // points (the section stores tenths)
  bool ImagePrefer = false;
  bool AddDictionary = false;
};
using TAutoSetOprLimits = TAutoOprOptions;

// What the tag parser gives.
struct TOprTags {
  std::string Text;  // the definition without its tags; for a picture definition the picture file
  TFormatParameters Format;
  TLinkParameters Link;
  bool IsPicture = false;
  bool ZFlag = false;
  int TagCount = 0;  // characters the tags took
};

// Parses the tags at the head of a definition. The format starts as a copy of `base`. With applyCase
// and a dictionary, the case tags turn the text to upper or lower case by the dictionary's tables.
void ParseOprTags(std::string_view text, const TFormatParameters& base, const TWorkDictionary* dictionary,
                  bool applyCase, TOprTags& out);
// The definition without its tags, optionally also without any "~".
std::string StripOprTags(std::string_view text, bool removeTilde);
// The definitions of a definitions text ("; " between them), empty pieces dropped.
std::vector<std::string> SplitOprList(std::string_view oprs);
// An anagram dictionary's definition without its "anagram##~" head.
std::string DropAnagramPrefix(const std::string& opr);
// The margin of a clue cell's text (template units at the scale): the pen width or the indent the
// clue format names, none for its other indent kinds.
int ClueIndent(const TFormatParameters& format, int penWidth, int scale);

// Definitions for every placed word without one, under the progress window; false when a record has
// no word or no definition could be chosen for one.
bool AutoSetOpr(TCrossword& crossword, const TAutoOprOptions& options);
// One random definition for every record, stored with its tags.
bool AutoSetOprFast(TCrossword& crossword);
// The definitions of a word in a dictionary ("" when it has none): the anagram definitions for an
// anagram dictionary, else the entry's.
std::string DictionaryOprs(const TWorkDictionary& dictionary, const std::string& word);
