#pragma once
// The editor's edits that belong to one template kind: they reach the kind's own operations.
#include "template_editor/CellPopup.h"
#include "template_editor/ShablonNewLayout.h"

class TShablon;

// What the cell popup needs to know of a cell.
TPopupCellState PopupCellState(const TShablon& t, int x, int y);
// A clue arrow can start from the cell (scanword kinds).
bool ArrowPossible(const TShablon& t, int x, int y);
// Steps the cell's arrow of the vertical-picture field (V) or the other one, asking for an incoming
// arrow when `incoming`; false for other kinds.
bool NextArrow(TShablon& t, int x, int y, bool v, bool incoming = false);

// The chainword's start (codes "1", "3").
bool SetChainStart(TShablon& t, int x, int y);
// The proverb line (codes "8", "B", "9", "A"): the cell alone or its whole line.
bool ToggleProverbCell(TShablon& t, int x, int y);
bool SetProverbLine(TShablon& t, int x, int y, bool on);
// Honeycomb clue cells (code "C") and their arrows (codes "F", "G").
bool MakeHoneyClueCell(TShablon& t, int x, int y);
bool TurnHoneyArrow(TShablon& t, int x, int y, bool clockwise);

// Writes the kind parameters of the new template dialog into a template of that kind.
void ApplyKindParams(TShablon& t, const TShablonKindParams& p);
// The kind parameters a template has (for the new size dialog).
TShablonKindParams ReadKindParams(const TShablon& t);
