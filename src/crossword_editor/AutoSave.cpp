#include "crossword_editor/AutoSave.h"

#include "crossword_editor/CrosswordWorkArea.h"
#include "settings/Services.h"

bool AutoSaveDue(int64_t lastMs, int64_t nowMs, int intervalMinutes) {
  const int64_t wholeMinutes = (nowMs - lastMs) / 60000;
  return wholeMinutes > intervalMinutes;
}

void SetAutoSave(TCrosswordEditState& e, bool on) {
  e.AutoSave = on;
  if (on) e.LastAutoSave = NowMs();
}

bool AutoSaveTick(TCrosswordEditState& e, const std::string& backupDir) {
  if (!e.AutoSave || !e.Crossword) return false;
  const int64_t now = NowMs();
  if (!AutoSaveDue(e.LastAutoSave, now, e.AutoSaveInterval)) return false;
  e.LastAutoSave = now;
  if (e.Crossword->FileName.empty()) return false;
  // Writing reads the whole crossword and may report an error: the worker is stopped meanwhile
  // (nothing changes, so the counts stand).
  TCountingPause pause(e.Counter, false);
  return SaveBackup(*e.Crossword, backupDir);
}

bool CrosswordTimerTick(TCrosswordEditState& e, const std::string& backupDir) {
  bool redraw = false;
  if (e.Counting && e.Crossword) redraw = e.Counter.TakeCounts();
  AutoSaveTick(e, backupDir);
  return redraw;
}
