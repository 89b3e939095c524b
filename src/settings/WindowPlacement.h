#pragma once
// Where a window opens: its cross.ini section (LOAD_PARAMETERS, CENTER, LEFT, TOP, and WIDTH,
// HEIGHT when asked), and the place among the windows already open.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class IniFile;

struct TWindowPlacement {
  bool load = true;
  bool center = false;
  // LEFT or TOP is in the section: the user put the window there.
  bool stored = false;
  int left = 0, top = 0, width = 0, height = 0;
};
// Stored edges beyond the screen are brought back onto it; absent keys give the defaults.
TWindowPlacement ReadWindowPlacement(const IniFile& ini, const char* section, int width, int height,
                                     int screenWidth, int screenHeight, bool readSize);

// The frame rectangle of a window of `size` that wants to open at `wanted` on `screen` (the screen's
// free area), with the windows open already. A place the user chose (`chosen`) is only brought onto
// the screen. Otherwise the window keeps its place when it covers none of them, or moves to the
// nearest place that covers none; where none is free, to the place that covers least of `keepClear`
// (the launcher, the work areas' menus and buttons), then least of the others.
QRect PlaceWindow(QPoint wanted, QSize size, const QRect& screen, const std::vector<QRect>& keepClear,
                  const std::vector<QRect>& others, bool chosen);
// A box centred over the window that asked, on the screen.
QRect PlaceOver(QSize size, const QRect& owner, const QRect& screen);
