#include "template_editor/ShablonCellEdits.h"

#include <string>

#include "templates/SkanwordShablon.h"

void ApplyStrelka(TShablonEditState& e, TGridCell cell, uint8_t arrow) {
  e.PushCell(cell);
  e.Template->SetStrelka(cell.x, cell.y, arrow);
}

void ApplyWalls(TShablonEditState& e, TGridCell cell, int walls) {
  e.PushCell(cell);
  e.Template->SetWalls(cell.x, cell.y, walls);
}

void ApplyChainStep(TShablonEditState& e, TGridCell cell, int step) {
  e.Otkat.Push(kOtkatChainDirection, 0, 0, std::string(1, static_cast<char>(e.ChainDirection)));
  e.PushCell(cell);
  e.Template->SetChainStep(cell.x, cell.y, step);
  e.ChainDirection = static_cast<uint8_t>(step);
}

void ApplyCrossChainValue(TShablonEditState& e, TGridCell cell, int value) {
  e.PushCell(cell);
  e.Template->SetChainStep(cell.x, cell.y, value);
  int dir = 1;
  for (int mask : {3, 12, 48, 192})
    if (value & mask) {
      dir = value & mask;
      break;
    }
  e.ChainDirection = static_cast<uint8_t>(dir);
}

void ApplyTurnFlags(TShablonEditState& e, TGridCell cell, int flags) {
  e.PushCell(cell);
  e.Template->SetTurnFlags(cell.x, cell.y, flags);
}

void StrelkaMasks(const TShablon& t, int x, int y, uint8_t& maskV, uint8_t& maskH) {
  maskV = maskH = 0;
  if (const auto* s = dynamic_cast<const TSkanwordShablon*>(&t)) {
    maskV = static_cast<uint8_t>(s->GetPossibleStrelkiV(x, y));
    maskH = static_cast<uint8_t>(s->GetPossibleStrelkiH(x, y));
  }
}

void TurnSides(const TShablon& t, int x, int y, bool& top, bool& left, bool& bottom, bool& right) {
  top = left = bottom = right = false;
  if (const auto* s = dynamic_cast<const TSkanwordShablon3*>(&t)) s->GetLetterNeighbours(x, y, top, bottom, left, right);
}
