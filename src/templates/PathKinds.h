#pragma once
// Pieces the path and plain-grid kinds share: the region-text messages and the plain cell command.
#include <string>

class TShablon;
class TComExport;

// "Неверный формат шаблона!" and "Несовместимый тип шаблона!", shown as errors.
void ShowRegionFormatError();
void ShowRegionKindError();

// A letter cell in style 0 (or its key-word number), an inner or shown non-letter cell in style 1;
// no number command. Nothing for a cell outside the grid.
void AddUnnumberedCellToList(const TShablon& s, int x, int y, int left, int top, TComExport& list);
