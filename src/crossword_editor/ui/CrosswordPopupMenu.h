#pragma once
// The popups of the crossword editing window: each action keeps its item code in its data; the
// items draw their fixed text in black and the word after it in blue (white and yellow while
// selected).
#include <QPoint>
#include <string>
#include <vector>

class QMenu;
class TCrossword;

// Fills the menu with the items (cp1251 codes, "-" a separator).
void FillCrosswordPopup(QMenu& menu, const TCrossword& crossword, const std::vector<std::string>& items);
// The code of an action of such a menu; empty for none.
std::string CrosswordPopupCode(const QMenu& menu, int actionIndex);
// Shows the menu at the screen point and answers the chosen item's code (empty when dismissed).
std::string ExecCrosswordPopup(QMenu& menu, QPoint at);
