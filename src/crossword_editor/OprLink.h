#pragma once
// The picture-definition link without its dialog: the picture places of a scanword (clue-cell unions
// of at least 2 x 2 cells), which word links to which, and the definition text that names the
// picture, its two link pictures, the corner and the place.
#include <string>
#include <vector>

#include "crosswords/Opr.h"

class TCrossword;

// "&CC" xxxyyy "&CO" "a" "&CP" "b" "&CA" n "&I" file for a linked picture, "&I" file without a link.
std::string LinkedPictureText(const TLinkParameters& link, const std::string& file);

struct TPicturePlace {
  bool Used = false;
  int X = 0, Y = 0;          // top-left cell
  int Width = 2, Height = 2;  // in cells
  int Word = -1;              // the word whose definition links here
  bool Contains(int x, int y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
};

class TOprLink {
 public:
  TCrossword* Crossword = nullptr;
  int LinkWord = -1;
  std::vector<TPicturePlace> Places;
  int SelectedPlace = -1;
  std::string Picture;   // edPicture
  std::string Link1;     // edLinkPicture1: instead of the definition
  std::string Link2;     // edLinkPicture2: on the linked place
  int Corner = 3;        // "внизу-справа"

  // Binds the crossword and collects its picture places and the words that use them.
  void SetCrossword(TCrossword* c);
  void SetWord(int word) { LinkWord = word; }
  // Fills the fields from a definition: its own place chosen, else the first free one.
  void SetOprText(const std::string& text);
  std::string BuildOprText() const;

  // The first place holding the cell, -1 none.
  int PlaceAt(int x, int y) const;
  // A click on the cell: takes the place, asking first when another word links to it (that word's
  // definition is then rewritten at once: a picture keeps only its file, any other text goes).
  // True when the choice changed.
  bool ChooseCell(int x, int y);
  // OK: 0 closes, 1 no place, 2 no picture (focus to it), 3 link picture 1 wanted, 4 link picture 2
  // wanted (focus to the field named).
  int CheckOk();
  // A link picture chosen by its box: the other box takes it too while it is empty.
  void ChooseLinkPicture(int which, const std::string& file);
};
