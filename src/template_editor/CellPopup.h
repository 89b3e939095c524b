#pragma once
// The cell popup of the editing window: which command a right click runs at once or which commands it
// offers, and the bytes each item carries (the code, the cell as chr(48 + x) chr(48 + y) and, for the
// commands that open a dialog, the dialog's left and top packed as 4 bytes each).
#include <cstdint>
#include <string>
#include <vector>

// What the popup needs to know of the clicked cell.
struct TPopupCellState {
  bool lineCell = false;       // the proverb line passes through it
  bool marked = false;         // a marked (numbered) honeycomb cell
  bool arrowPossible = false;  // a clue arrow can start from it
};

struct TPopupPlan {
  char runCode = 0;         // a command to run at once, 0 when the popup opens
  std::vector<char> items;  // the popup's codes in order, '-' a separator
};

TPopupPlan BuildCellPopup(int kind, uint8_t shift, const TPopupCellState& cell);

// The text an item shows (cp1251), empty for an unknown code.
std::string PopupCodeText(char code);
// Codes whose command this program carries out.
bool PopupCodeReady(char code);
// Codes whose command opens a dialog at the stored position.
bool PopupCodeOpensDialog(char code);

std::string PopupItemData(char code, int x, int y, int left, int top);
// False for data too short for its code.
bool ParsePopupItemData(const std::string& data, char& code, int& x, int& y, int& left, int& top);
