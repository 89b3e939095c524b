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
