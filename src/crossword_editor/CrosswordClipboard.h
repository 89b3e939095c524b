#pragma once
// The crossword clipboard block "TALVORINE_CROSSWORD" and the Copy, Cut and Paste commands of an
// editing window.
//   block:  N (int32 LE), then N records
//   record: L (int32 LE), then L bytes of a word record whose start cell is relative to the zone
// The block comes from outside (any program can put bytes under the format's name): every count is
// checked against the bytes left before anything is allocated for it.
#include <string>
#include <string_view>
#include <vector>

struct TCrosswordEditState;

// Items already carry their four length bytes (as GetZoneRecords makes them).
std::string EncodeCrosswordBlock(const std::vector<std::string>& items);
// The items of a block, each its four length bytes and its record; false (items empty) when the
// block is shorter than its counts say. Bytes after the last record are ignored.
bool DecodeCrosswordBlock(std::string_view block, std::vector<std::string>& items);

// The zone's corners in the window (ordered), or the whole grid for the paste origin without a zone.
void ZoneCorners(const TCrosswordEditState& e, int& x1, int& y1, int& x2, int& y2);

// The block of the placed words that start in the zone.
std::string CopyZoneBlock(const TCrosswordEditState& e);
// An undo record of the whole grid, the block of the zone, then the zone's words cleared (fixed
// ones too). The caller resets the counts and redraws.
std::string CutZone(TCrosswordEditState& e);
// Pastes a block at the zone's top-left cell, or at the grid's when no zone is selected; with no
// block (nullptr: the clipboard holds none) an empty list. A malformed block changes nothing and
// is reported ("Ошибка вставки слов!"): false. Otherwise an undo record of the whole grid first,
// then the records placed (a record that does not fit asks whether to go on); true.
bool PasteBlock(TCrosswordEditState& e, const std::string* block);

// The system clipboard under the format's name.
void PutCrosswordBlockOnClipboard(const std::string& block);
// False when the clipboard holds no data of the format.
bool CrosswordBlockFromClipboard(std::string& block);
bool ClipboardHasCrosswordBlock();
