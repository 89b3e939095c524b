/*
 * Turns the settings of the fill dialog into stored values and back, and runs one fill of a
 * crossword from click to closing message. The click pauses counting and autosave, marks the area
 * as running and hands over to the fill, which pumps messages and so can be re-entered by a second
 * click. Windows are therefore looked up again by tag after the fill instead of trusting the
 * earlier pointer. The result code then picks the sound, message and selection, and the paused
 * switches come back last.
 */
#include "crossword_editor/AutoFill.h"

#include <algorithm>
#include <unordered_set>

#include "crossword_editor/AutoSave.h"
#include "crossword_editor/CrosswordClipboard.h"
#include "crossword_editor/CrosswordUndo.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "crosswords/FillResult.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"

namespace {

constexpr int kMaxNeedWords = 100;

// Upper bounds of the buckets, in seconds; the last bucket takes everything else.
constexpr int32_t kBucketTop[] = {0, 20, 40, 80, 150, 400, 800, 1500, 2700, 5400};
// Indexed by list item, and so in step with the captions; each value lies within its own bucket
// above, so a listed limit survives the trip to seconds and back.
constexpr int32_t kItemSeconds[] = {0, 15, 30, 60, 120, 300, 600, 1200, 1800, 3600, 7200};

std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

// The argument must already be cp1251: it goes in after the template is converted, so it is not
// converted twice.
std::string Format(const char* utf8, const std::string& arg) {
  std::string t = Cp(utf8);
  const size_t at = t.find("%s");
  if (at != std::string::npos) t.replace(at, 2, arg);
  return t;
}

}  // namespace

std::vector<const char*> FillMethodItems(int kind) {
  std::vector<const char*> items{"Классический метод"};
  switch (kind) {
    case 3:
    case 4:
      items.insert(items.end(), {"Случайный перебор", "Ускоренный перебор"});
      break;
    case 5:
    case 6:
    case 7:
    case 12:
      break;
    case 14:
      items.push_back("Случайный перебор");
      break;
    default:
      items.insert(items.end(), {"Случайный перебор", "Ускоренный перебор", "С обязательными словами"});
      break;
  }
  return items;
}

// A stored 3 shown in a list of two items gives 0, so the selection never points past the list.
int FillMethodItemFor(int method, int itemCount) { return method >= 0 && method < itemCount ? method : 0; }

int FillMethodFromItem(int item) { return item == 0 || item == 1 || item == 3 ? item : 2; }

const std::vector<const char*>& TimeLimitItems(bool total) {
  static const std::vector<const char*> perAttempt{"без ограничений", "15 секунд", "30 секунд",
                                                   "1 минута",        "2 минуты",  "5 минут",
                                                   "10 минут",        "20 минут",  "30 минут"};
  static const std::vector<const char*> whole = [] {
    std::vector<const char*> v = perAttempt;
    v.insert(v.end(), {"1 час", "2 часа"});
    return v;
  }();
  return total ? whole : perAttempt;
}

// The first bucket whose top is not exceeded wins: 45 passes 0, 20 and 40, stops at 80 and gives
// item 3, one minute. The last item has no top, so 3600 gives item 8 in the per-attempt list but
// item 9 in the total one.
int TimeLimitItem(int32_t seconds, bool total) {
  const int last = static_cast<int>(TimeLimitItems(total).size()) - 1;
  if (seconds < 0) return last;
  for (int i = 0; i < last; ++i)
    if (seconds <= kBucketTop[i]) return i;
  return last;
}

int32_t TimeLimitSeconds(int item, bool total) {
  const int n = static_cast<int>(TimeLimitItems(total).size());
  return item >= 0 && item < n ? kItemSeconds[item] : 0;
}

std::vector<std::string> ParseNeedWords(const std::vector<std::string>& lines, const TWorkDictionary* dictionary) {
  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  for (const std::string& line : lines) {
    std::string w = TrimBlanks(line);
    if (w.empty()) continue;
    const size_t blank = w.find(' ');
    if (blank != std::string::npos) w.resize(blank);
    // Tested after the cut, so "a bcd" becomes "a" and is dropped.
    if (w.size() <= 1) continue;
    w = dictionary ? dictionary->ToLowerText(w) : RusLowerCase(w);
    // Compared in lower case, so spellings differing only by case count once.
    if (!seen.insert(w).second) continue;
    words.push_back(std::move(w));
    if (static_cast<int>(words.size()) == kMaxNeedWords) break;
  }
  return words;
}

std::string AutoFillFailureText(int32_t code, const TCrossword& c) {
  switch (code) {
    case kFillStopped: return {};
    case kFillTimeLimit: return Cp("Заполнить кроссворд за отведенное время не удалось");
    case kFillKindFailed: return Cp("Заполнить кроссворд не удалось!");
    case kFillAllTried: return Cp("Были проверены все варианты, но заполнить кроссворд не удалось!");
    default: break;
  }
  if (code >= 0) {
    // The need-word bit has meaning only under method 3; otherwise the code is a plain slot index.
    // An index outside its list falls through to the general message.
    if (c.FillMethod == 3 && (code & kFillNeedWordBase)) {
      const int32_t n = code - kFillNeedWordBase;
      if (n < static_cast<int32_t>(c.NeedWords.size()))
        return Format("Необходимое слово <%s> поместить в кроссворд нельзя!\r\nИсправьте список необходимых слов",
                      c.NeedWords[static_cast<size_t>(n)]);
    } else if (code < c.Words.Count()) {
      return Format("Не могу подобрать слово (маска %s)", c.GetWordMask(code));
    }
  }
  return Cp("Неопознанная ошибка при автозаполнении!");
}

std::string AutoFillSuccessText(const TCrossword& c) {
  const bool full = c.FreeForm ? c.IsComplete() : c.Words.Count() == c.GetFilledCount();
  return Cp(full ? "Кроссворд заполнен полностью!" : "Фрагмент заполнен полностью!");
}

namespace {

// Does nothing when already idle, so the early call on a failed slot and the later one from the
// click notify the host once.
void EndRunning(TCrosswordWorkArea& area, TAutoFillHost& host) {
  if (!area.AutoFillRunning) return;
  area.AutoFillRunning = false;
  area.AutoFillTag = -1;
  host.RunningChanged(false);
}

// Steps from the undo record to the messages; the window may not close meanwhile, but it is found
// again by its tag after the fill all the same.
void RunFill(TCrosswordWorkArea& area, TAutoFillHost& host, int tag) {
  TCrosswordEditState* w = area.EditorByTag(tag);
  if (!w || !w->Crossword) return;
  TCrossword* c = w->Crossword.get();
  PushGridUndo(*w);
  // Corners are inclusive: a 15 by 10 grid gives 0, 0, 14, 9 unless a zone narrows it.
  int x1 = 0, y1 = 0, x2 = c->Width() - 1, y2 = c->Height() - 1;
  if (w->ZoneSelected) ZoneCorners(*w, x1, y1, x2, y2);
  TFillResult best;
  int32_t code = kFillStopped;
  const bool ok = c->AutoFill(x1, y1, x2, y2, false, code, best);
  w = area.EditorByTag(tag);
  // The tag may now be gone or hold another crossword; c is used further only if it is still the
  // window's own.
  if (!w || w->Crossword.get() != c) return;
  if (ok) {
    host.Refresh(tag);
    host.PlayFillSound(tag, true);
    ShowInfo(AutoFillSuccessText(*c));
    return;
  }
  if (code < 0) {
    if (code != kFillStopped) host.PlayFillSound(tag, false);
    const std::string text = AutoFillFailureText(code, *c);
    if (!text.empty()) ShowWarning(text);
    // Asked after a user's stop too, though that gives no sound or warning; declining leaves the
    // best result unapplied.
    if (AskOkCancel(Cp("Показать лучший вариант?")) && !c->ApplyFillResult(best))
      ShowError(Cp("Ошибка вставки слов!"));
    return;
  }
  // The fill has returned: the window takes clicks again, so that the slot shows selected.
  EndRunning(area, host);
  // A need-word code is no slot index, so nothing is selected for it.
  if (!(c->FillMethod == 3 && (code & kFillNeedWordBase)) && code < c->Words.Count()) host.SelectWord(tag, code);
  ShowWarning(AutoFillFailureText(code, *c));
}

}  // namespace

void AutoFillClick(TCrosswordWorkArea& area, TAutoFillHost& host) {
  if (area.AutoFillRunning) {
    // A press while a fill runs stops that fill, whichever window is active now; the fill ends its
    // own command when it returns.
    if (TCrosswordEditState* f = area.EditorByTag(area.AutoFillTag); f && f->Crossword) f->Crossword->ContinueFill = 0;
    return;
  }
  TCrosswordEditState* w = area.Active();
  if (!w || !w->Crossword) return;
  const int tag = w->Tag;
  const bool counting = w->Counting, autoSave = w->AutoSave;
  // No worker reads the crossword and no backup writes it while the fill changes it.
  w->SetVariantsCounting(false);
  // Both switches were read beforehand, since these calls overwrite them.
  SetAutoSave(*w, false);
  area.AutoFillRunning = true;
  area.AutoFillTag = tag;
  host.RunningChanged(true);
  try {
    RunFill(area, host, tag);
  } catch (...) {
    // The window comes back to the idle state all the same.
  }
  EndRunning(area, host);
  if (TCrosswordEditState* f = area.EditorByTag(tag)) {
    // Switching autosave on restarts its interval, so the next backup is timed from the end of the
    // fill.
    SetAutoSave(*f, autoSave);
    f->SetVariantsCounting(counting);
    host.Refresh(tag);
  }
}
