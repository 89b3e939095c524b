#pragma once
// What the cell dialogs write into the template once the user has pressed OK, each with its undo
// records first.
#include "template_editor/ShablonEditState.h"

void ApplyStrelka(TShablonEditState& e, TGridCell cell, uint8_t arrow);
void ApplyWalls(TShablonEditState& e, TGridCell cell, int walls);
// The chain step also becomes the window's chain direction (recorded before the cell).
void ApplyChainStep(TShablonEditState& e, TGridCell cell, int step);
// The cross-chain value; the chain direction becomes its first non-zero side group (1 when none).
void ApplyCrossChainValue(TShablonEditState& e, TGridCell cell, int value);
void ApplyTurnFlags(TShablonEditState& e, TGridCell cell, int flags);

// The masks of the arrow dialog (V for the high arrow, H for the low one); both 0 for other kinds.
void StrelkaMasks(const TShablon& t, int x, int y, uint8_t& maskV, uint8_t& maskH);
// The turn dialog's sides with a letter neighbour: top, left, bottom, right.
void TurnSides(const TShablon& t, int x, int y, bool& top, bool& left, bool& bottom, bool& right);
