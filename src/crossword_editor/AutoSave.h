#pragma once
// The editing window's 500 ms tick: new candidate counts onto the grid, and the periodic backup of
// its crossword (autosave).
#include <cstdint>
#include <string>

struct TCrosswordEditState;

// A backup is due when more whole minutes (seconds dropped) than the interval have passed since
// the last one: with interval 1 the first comes at 2:00, not at 1:59.
bool AutoSaveDue(int64_t lastMs, int64_t nowMs, int intervalMinutes);

// Autosave on or off; switching it on restarts the interval.
void SetAutoSave(TCrosswordEditState& e, bool on);
// The window's timer runs while it counts or autosaves.
inline bool TimerWanted(bool counting, bool autoSave) { return counting || autoSave; }

// The backup of the tick when one is due: the crossword without pictures as <name>.bak in the
// backup folder (beside the file when that folder is missing). A crossword without a file name gets
// none. True when a backup was written.
bool AutoSaveTick(TCrosswordEditState& e, const std::string& backupDir);

// One tick: the counts taken over, then the autosave. True when the view needs redrawing.
bool CrosswordTimerTick(TCrosswordEditState& e, const std::string& backupDir);
