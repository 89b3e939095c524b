#pragma once
// Pieces the walled and scanword kinds share: the region-text code walk and the plain cell commands.
#include <cstddef>
#include <string_view>

class TShablon;
class TComExport;

// The index just past w x h cell codes starting at `from`, where a code `ext` is followed by one byte of
// its own; npos when the text ends before a code or its byte.
size_t RegionCellsEnd(std::string_view text, size_t from, int w, int h, int ext);
// "Неверный формат шаблона!"
void ShowBadRegion();

// The commands of one cell without its number: a letter cell in style 0 (or its key-word number), a
// non-letter cell in style 1 when `nonLetter` is set and it is inner or outer cells are shown.
void AddCellWithoutNumber(const TShablon& s, int x, int y, int left, int top, TComExport& list, bool nonLetter);

class TShablonWords;
// The straight runs through a cell: the horizontal run of at least two letter cells, then the vertical.
void AddStraightRunsAt(const TShablon& s, int x, int y, TShablonWords& list);

// Puts the cells of a region text whose frame the caller has read (body, w, h) at (x, y): code 2 a
// non-letter cell, any other a letter cell, and code `ext` hands its byte to `extra` for a cell inside
// the grid. The whole text is checked first: one that ends early changes nothing ("Неверный формат
// шаблона!", false).
bool ApplyCodedRegion(TShablon& s, std::string_view text, size_t body, int x, int y, int w, int h, int ext,
                      void (*extra)(TShablon& s, int x, int y, int byte));
// The cell codes of a block: 2 non-letter, `ext` and the byte `extraOf` gives (>= 0) for a letter cell
// with one, else 1.
void AppendCodedRegion(const TShablon& s, std::string& out, int x1, int y1, int x2, int y2, int ext,
                       int (*extraOf)(const TShablon& s, int x, int y));
