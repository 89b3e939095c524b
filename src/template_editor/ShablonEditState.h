#pragma once
// What one template editing window knows and decides, without the window: the template it owns, the
// view (scale, scroll positions, zone, current cell), the undo history and every mouse, clipboard and
// zone edit. The window turns its events into these calls and draws what they leave.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "settings/Otkat.h"
#include "templates/FastDraw.h"
#include "templates/Shablon.h"

class IniFile;

// The shift state as a byte: the keys and buttons held.
enum : uint8_t {
  kShiftKey = 1,
  kAltKey = 2,
  kCtrlKey = 4,
  kLeftButton = 8,
  kRightButton = 16,
  kMiddleButton = 32,
};

struct TGridCell {
  int x = 0;
  int y = 0;
  friend bool operator==(const TGridCell&, const TGridCell&) = default;
};

// Undo record kinds of the template editor.
enum : uint8_t { kOtkatCells = 1, kOtkatZone = 2, kOtkatSymmetry = 3, kOtkatChainDirection = 4 };

// One scroll bar after a refresh.
struct TScrollState {
  bool Enabled = false;
  int Maximum = 0;
  int Position = 0;
};
// The scroll rule: a grid narrower than the visible cells disables the bar at 0; otherwise the bar
// runs to size - visible + 1 and a position beyond it comes down to it.
void ApplyScrollRule(int gridSize, int visibleCells, TScrollState& bar);

// The cross-chainword's chain direction: one value of a side group (1 2 3, 4 8 12, 16 32 48, 64 128 192).
int CrossChainGroupMask(int direction);     // 3, 12, 48 or 192; 0 for 0
int TurnCrossChainDirection(int direction);  // a plain click turns to the next side
int AdvanceCrossChainDirection(int direction);  // Ctrl steps within the side

// The hint of a cell: the lines of the marks that are shown, joined by CR LF; empty with checking off.
std::string CheckHintText(uint16_t marks, uint16_t checkFlags, bool checking);

// What a right click asks for, by template kind and shift byte.
enum class RightClickAction { None, WallsDialog, NextArrowV, NextArrowH, ArrowDialog, MarkOn, MarkOff, Popup, Palette };
RightClickAction RightClickFor(int kind, uint8_t shift, bool letterCell, bool arrowPossible);

// Dialogs opened at the pointer: (pointer + 25), moved to the other side of the pointer where the
// dialog would pass the screen's edge less 25.
int PlaceAtPointer(int pointer, int dialogSize, int screenSize);

// The clipboard block: the copy string's length as 4 bytes, least significant first, then the string.
std::string EncodeShablonBlock(std::string_view copyString);
// The copy string of a block; false (and an empty text) for a block shorter than 4 bytes or whose
// length runs beyond it. Bytes after the length are ignored.
bool DecodeShablonBlock(std::string_view block, std::string& copyString);

class TShablonEditState {
 public:
  TShablonEditState();
  ~TShablonEditState();

  int Tag = 0;
  std::unique_ptr<TShablon> Template;
  bool Modified = false;
  int Scale = 100;
  bool ZoneSelected = false;
  TGridCell CurrentCell;
  TGridCell ZoneStart;
  TGridCell ZoneEnd;
  bool MouseDrawing = false;
  TOtkat Otkat{10};
  uint8_t ChainDirection = 4;
  bool IsChecking = false;
  TScrollState HorBar;
  TScrollState VerBar;
  std::string Caption;     // cp1251; empty shows the window's own caption
  std::string StatusKind;  // the kind's name in the status bar

  // Takes the template; reads CHECK_PARAMETERS of the settings file into it.
  void AttachTemplate(std::unique_ptr<TShablon> t, const IniFile& settings);
  void AttachTemplate(std::unique_ptr<TShablon> t);  // with cross.ini
  void SetCheckingMode(bool on);

  TFastDrawParameters GetViewParameters() const;
  // The cell under a point of the view, (-1, -1) outside the grid.
  TGridCell PointToCell(int px, int py) const;
  // Steps 1 to 4 of every redraw: modified, renumbered, scroll bars fitted to a view of that size.
  void Refresh(int viewWidth, int viewHeight);
  void GetZoneRect(TGridCell& topLeft, TGridCell& bottomRight) const;

  // One mouse edit (8 left, 12 Ctrl, 10 Alt); other codes only record.
  void ApplyCellClick(TGridCell cell, uint8_t shift);
  // The mouse in the grid; each answers whether the view must be redrawn.
  bool MouseDown(TGridCell cell, uint8_t shift);
  bool MouseMove(TGridCell cell, uint8_t shift);
  void MouseUp(uint8_t shift);
  // Right-click edits that need no dialog; false when nothing changed.
  bool ApplyRightClick(RightClickAction action, TGridCell cell, uint8_t shift);

  // Undo records.
  void PushCells(int x1, int y1, int x2, int y2);
  void PushCell(TGridCell c) { PushCells(c.x, c.y, c.x, c.y); }
  void PushGrid();
  void PushZone();
  // Applies the newest record.
  void Undo();

  // Clipboard and zone commands.
  std::string CopyBlock() const;
  void CutZone();
  void PasteBlock(std::string_view block);
  void ClearZone(bool letter);
  void Shift(int dx, int dy);
  void Mirror(bool mirrorX, bool mirrorY);

  // Symmetry axes as the dialog sets them, recorded first.
  static std::string SymmetryUndoText(const TShablon& t);
  void SetSymmetry(const TSymmetryAxis& x, const TSymmetryAxis& y);
};

// The cell popup's commands that need no dialog; false when the code is not one of them or not one
// of the template's kind.
bool ExecuteCellPopupCode(TShablonEditState& e, char code, TGridCell cell);
