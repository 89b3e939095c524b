#pragma once
// Places of the program's windows among those already open (the rule itself is PlaceWindow of
// settings/WindowPlacement.h).
#include <QPoint>
#include <QRect>

class QWidget;

// A window that windows opening later leave uncovered: the launcher, the work areas' main windows.
void MarkKeepClear(QWidget* window);
// Moves a window that is about to open from `wanted` (its frame's top left, from its settings) to
// its place; `chosen` when the user chose it (stored LEFT/TOP, CENTER): then it is only kept on the
// screen.
void PlaceAmongOpenWindows(QWidget* window, QPoint wanted, bool chosen);
// Places a window about to open as its cross.ini section says (CENTER, LEFT, TOP, LOAD_PARAMETERS),
// at its present size, among the windows open already.
void PlaceFromSettings(QWidget* window, const char* section);
// Starts following which window the user works in (the message boxes' owner).
void TrackActiveWindows();
// The program's window that the user worked in last and that is still shown, or null.
QWidget* LastActiveWindow();
