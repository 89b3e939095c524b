#pragma once
// What the template tools decide, without their windows: the clue arrow choice, the value cycles of
// the cell dialogs, the automatic layout parameters, the bitmap import sizes, the knight's start cell
// and the search for identical template files.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "settings/Colors.h"

class TBitmap;
class TShablon;

// ---- clue arrow ----
struct TStrelkaPanel {
  const char* name;  // pn11 .. pn33
  int dx, dy;        // the neighbour it stands for
  int p1, p2, p3, p4;  // high plain, high incoming, low plain, low incoming; 10: none
};
// The eight panels in the order pn11 pn12 pn13 pn21 pn23 pn31 pn32 pn33.
const std::array<TStrelkaPanel, 8>& StrelkaPanels();
// The arrow byte after a click on a panel with those kinds.
uint8_t StrelkaPanelChoice(uint8_t arrow, uint8_t maskV, uint8_t maskH, int p1, int p2, int p3, int p4);
enum class TPanelState { Hidden, Letter, Clue };
// Each panel's neighbour: outside the grid, a letter cell or another cell.
std::array<TPanelState, 8> StrelkaPanelStates(const TShablon& t, int x, int y);
// The panel whose click is the only choice (one mask 0 and exactly one clue neighbour), else -1.
int StrelkaAutoPanel(const std::array<TPanelState, 8>& states, uint8_t maskV, uint8_t maskH);

// ---- cell value cycles ----
inline int ToggleWall(int walls, int bit) { return (walls ^ bit) & 0xFF; }
// 4 -> 2 -> 6 -> 8 -> 4; any other step starts again at 2.
int NextChainStep(int step);
// Side groups of the cross-chain value: left 0, right 2, bottom 4, top 6 (bit shifts).
int NextCrossChainValue(int value, int shift);
// Side groups of the turn flags: top 0, left 2, bottom 4, right 6; 0 -> 1 -> 2 -> 0, 3 -> 1.
int NextTurnFlags(int flags, int shift);

// ---- automatic layout ----
// The chainword's direction from the type (spiral) and the index of the direction list.
inline int ChainwordAutoDirection(bool spiral, int index) { return spiral ? 2 + (index == 1 ? 1 : 0) : (index == 1 ? 1 : 0); }
// The scanword layout's packed parameters.
inline uint32_t PackSkanwordAutoParams(int minLen, int maxLen, bool blackBlank, bool doubleOpr) {
  return (static_cast<uint32_t>(minLen) & 0xFF) | ((static_cast<uint32_t>(maxLen) & 0xFF) << 8) |
         (blackBlank ? 0x10000u : 0u) | (doubleOpr ? 0x1000000u : 0u);
}

// ---- Japanese bitmap import ----
// The size item k (1..4): "%dx%d (/3^k)", and whether both sides stay above 0.
std::string JaponishSizeItemText(int width, int height, int k);
bool JaponishSizeItemUsable(int width, int height, int k);
// The picture as it will be imported and its palette's colours: shrunk sizeItem times, or at real
// size an 8-bit picture made 4 bits a pixel when convert is on.
void BuildJaponishPreview(const TBitmap& loaded, int sizeItem, bool trueColor, bool convert, TBitmap& preview,
                          std::vector<TColorRec>& colors);
// An 8-bit picture as 4 bits a pixel: the first 16 palette entries, each pixel beyond them taken to the
// nearest of those.
TBitmap EightToFourBits(const TBitmap& source);
// The picture drawn into a box: its size scaled down to fit (never up) and centred.
struct TPreviewPlace { int left, top, width, height; };
TPreviewPlace PlacePreview(int width, int height, int boxWidth, int boxHeight);

// ---- knight's start ----
// A start cell of the allowed colour (0 odd, 1 even, 2 any): up to 201 random tries through the
// program's generator, then the first such letter cell column by column. False when there is none.
bool KnightRandomStart(const TShablon& t, int colour, int& x, int& y);

// ---- identical templates ----
// Pairs (i, j), i < j, of readable templates whose grids are equal once trimmed to their used
// rectangles, in the order of the list. Each file is loaded once; progress is told after each entry.
std::vector<std::pair<int, int>> FindIdenticalPairs(const std::vector<std::string>& paths,
                                                    const std::function<void(int done)>& progress = {});
