// The auto-fill driver: attempts from one start state, the best partial result, snapshots.
#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"

void TCrossword::SaveFillResult(TFillResult& result) const {
  result.Clear();
  for (int i = 0; i < Words.Count(); ++i) {
    if (!Words.HasWord(i)) continue;
    result.AddWord(Words.IsFixed(i), Words.HasOpr(i), Words.GetDictMark(i), Words.WordView(i),
                   Words.OprView(i), Words.EntryX(i), Words.EntryY(i), Words.EntryStepsView(i));
  }
}

bool TCrossword::ApplyFillResult(const TFillResult& result) {
  ClearZone(0, 0, width_ - 1, height_ - 1, true);
  for (int r = 0; r < result.Count(); ++r) {
    if (!TFillResult::IsWellFormed(result.Strings(r))) return false;
    int x = result.GetX(r), y = result.GetY(r);
    if (!InGrid(x, y)) return false;
    std::string steps = result.GetSteps(r), word = result.GetWord(r);
    int index = -1, code;
    if (FreeForm) {
      TCoord path(x, y, steps, width_, height_);
      code = PlaceWordAt(path, word, false, false, false, index);
    } else {
      index = Words.FindEntry(x, y, steps);
      if (index < 0) return false;
      code = SetWord(index, word, false, false, false);
    }
    if ((code != kPlaceOk && code != kPlaceStartLetter) || index < 0) return false;
    Words.SetFixed(index, result.IsFixed(r));
    Words.SetOpr(index, result.GetOpr(r));
    Words.SetDictMark(index, result.GetDictMark(r));
  }
  return true;
}

void TCrossword::EmptySlotsInZone(int x1, int y1, int x2, int y2, std::vector<int>& out) const {
  out.clear();
  for (int i = 0; i < Words.Count(); ++i)
    if (!Words.HasWord(i) && StartsInZone(i, x1, y1, x2, y2)) out.push_back(i);
}

bool TCrossword::FillTimeIsUp(int32_t limit, int64_t startMs) {
  return limit != 0 && (NowMsCoarse() - startMs) / 1000 > limit;
}

bool TCrossword::CheckZoneFillable(int x1, int y1, int x2, int y2, int32_t& index) {
  index = -1;
  TMask mask(Dictionary->DictType, std::string());
  for (int i = 0; i < Words.Count(); ++i) {
    if (Words.HasWord(i) || !StartsInZone(i, x1, y1, x2, y2)) continue;
    mask.Pattern = GetWordMask(i);
    if (!Dictionary->HasFreeMatch(mask)) {
      index = i;
      return false;
    }
  }
  return true;
}

bool TCrossword::AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) {
  TFillResult start, attempt;
  SaveFillResult(start);
  code = kFillStopped;
  bool result = false;
  ContinueFill = 1;
  best.Clear();
  try {
    for (int n = 0; n < FillRepeatCount; ++n) {
      ApplyFillResult(start);
      if (special) {
        result = FillSpecial(x1, y1, x2, y2, code, attempt);
      } else {
        switch (FillMethod) {
          case 0: result = FillClassic(x1, y1, x2, y2, code, attempt); break;
          case 1: result = FillRandom(x1, y1, x2, y2, code, attempt); break;
          case 2: result = FillFast(x1, y1, x2, y2, code, attempt); break;
          case 3:
            if (NeedWords.empty())
              result = FillFast(x1, y1, x2, y2, code, attempt);
            else if (CheckAllVariants)
              result = FillRequiredAll(x1, y1, x2, y2, code, attempt);
            else
              result = FillRequired(x1, y1, x2, y2, code, attempt);
            break;
          default: break;
        }
      }
      if (attempt.Count() > best.Count()) best.Assign(attempt);
      if (result) break;
      bool again = code == kFillTimeLimit ||
                   (FillMethod == 3 && !CheckAllVariants && code == kFillAllTried && !special);
      if (!again) break;
    }
  } catch (...) {
    // The attempts end; the flag is cleared below and the last stored result stands.
  }
  ContinueFill = 0;
  // A failure that never got further than the start still offers the start as its best state, so
  // showing "the best variant" cannot wipe the words the grid held.
  if (!result && best.Count() == 0) best.Assign(start);
  return result;
}
