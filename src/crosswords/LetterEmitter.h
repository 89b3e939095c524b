#pragma once
// The letter cells of a crossword picture: which text a cell shows in each picture type (solution,
// hints, codes, phantom), laid out and emitted as a text box (or a fragment picture) at a corner in
// list units. The base grid, the fragments picture and the kinds with their own grids share it.
#include <cstdint>
#include <string>

#include "platform/Geometry.h"
#include "platform/Metafile.h"
#include "templates/ComExport.h"

class TCrossword;
class TComExport;
class TShablon;

// Clamped to the 32-bit fields of a command.
int32_t ListUnits(int64_t v);

// Sizes of one drawing in list units.
struct TListGeometry {
  int64_t s = 1, W = 0, H = 0, P = 0;
  int left = 0, top = 0;
  int cellW = 0, cellH = 0;  // template units (scaled)
};
TListGeometry ListGeometryOf(const TShablon& t);

// The alphabet letters stand in from when the dictionary has none.
const std::string& ExportRussianAlphabet();

class TLetterEmitter {
 public:
  // margin: the distance of a letter's box from its cell's edge, list units (-1: the pen width).
  TLetterEmitter(TCrossword& c, TComExport& list, int64_t margin = -1);
  const TListGeometry& G() const { return g_; }

  std::string Layout(const std::string& text);
  // The crossword's choices of a cell's text (TCrossword::ExportUpper and the others).
  std::string Upper(const std::string& text) const;
  int FragmentIndex(const std::string& text) const;
  bool CellLetter(int x, int y, std::string& letter) const;
  bool Hinted(int x, int y, const std::string& letter) const;
  void Box(int64_t X, int64_t Y, int64_t& x1, int64_t& y1, int64_t& w, int64_t& h) const;
  void Text(const std::string& text, int64_t X, int64_t Y);
  void Picture(int fragment, int64_t X, int64_t Y);
  // A cell's text box or, for a fragment of the dictionary's table, its picture.
  void TextOrPicture(const std::string& cell, const std::string& shown, int64_t X, int64_t Y, bool pictures);
  // Letter cell (x, y) of a picture type 0..4 or 6 at corner (X, Y): its letter, code, hint or phantom
  // pair, or only its fragment picture when the letters are not painted.
  void Cell(int x, int y, int type, int64_t X, int64_t Y);

 private:
  TCrossword& c_;
  TComExport& list_;
  TListGeometry g_;
  int64_t margin_ = 0;
  TFormatParameters format_;
  TMetafile scratch_;
  TRect rect_{};
};

// The code table of the keyword picture under the grid, sorted by code: perLine codes a line on every
// columnStep-th column from the page's left edge, each a code cell over its revealed letter's cell,
// lines lineRows rows apart. Nothing when the letters are not painted. The honeycomb's hexagons stand
// further apart: the key-word table takes a whole line, a letter lies two cells under its code and the
// texts keep a whole pen width from the cell's edges.
void EmitCodeTable(TCrossword& c, TComExport& list, int perLine, int columnStep, int lineRows, bool honeycomb = false);
// What the code table adds to the page's height (template units): one line more than filled, two rows a
// line, and the gap above it.
int CodeTableHeight(const TCrossword& c, int perLine);
