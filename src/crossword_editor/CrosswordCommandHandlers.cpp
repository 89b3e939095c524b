#include "crossword_editor/CrosswordCommandHandlers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "crossword_editor/CrosswordUndo.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "crosswords/CrosswordKinds.h"
#include "dictionaries/Dictionary.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "template_editor/ShablonKindOps.h"
#include "templates/GraphCollection.h"
#include "templates/KnightShablon.h"
#include "templates/Shablon.h"

namespace {
std::string Named(const char* utf8, const std::string& name) {
  std::string t = Utf8ToCp1251(utf8);
  t.replace(t.find("%s"), 2, name);
  return t;
}
}  // namespace

void CommandZone(const TCrosswordEditState& e, int& x1, int& y1, int& x2, int& y2) {
  const TCrossword& c = *e.Crossword;
  x1 = 0, y1 = 0, x2 = c.Width() - 1, y2 = c.Height() - 1;
  if (!e.ZoneSelected) return;
  TCellPair a, b;
  OrderZone(e.ZoneStart, e.ZoneEnd, a, b);
  x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
}

void ClearCrosswordWords(TCrosswordEditState& e) {
  PushGridUndo(e);
  TCrossword& c = *e.Crossword;
  {
    TCountGuard g(e.Counter.CountLock);
    c.ClearZone(0, 0, c.Width() - 1, c.Height() - 1, true);
  }
  e.Counter.ResetVariants();
}

void ClearZoneWords(TCrosswordEditState& e, bool alsoFixed) {
  PushGridUndo(e);
  int x1, y1, x2, y2;
  CommandZone(e, x1, y1, x2, y2);
  {
    TCountGuard g(e.Counter.CountLock);
    e.Crossword->ClearZone(x1, y1, x2, y2, alsoFixed);
  }
  e.Counter.ResetVariants();
}

void SetZoneWordsFixed(TCrosswordEditState& e, bool fixed) {
  PushGridUndo(e);
  int x1, y1, x2, y2;
  CommandZone(e, x1, y1, x2, y2);
  TCrossword& c = *e.Crossword;
  TCountGuard g(e.Counter.CountLock);
  for (int i = 0; i < c.Words.Count(); ++i) {
    if (!c.StartsInZone(i, x1, y1, x2, y2)) continue;
    if (fixed ? c.Words.HasWord(i) : c.Words.IsFixed(i)) c.Words.SetFixed(i, fixed);
  }
}

void ClearOprs(TCrosswordEditState& e) {
  PushGridUndo(e);
  int x1, y1, x2, y2;
  CommandZone(e, x1, y1, x2, y2);
  TCrossword& c = *e.Crossword;
  TCountGuard g(e.Counter.CountLock);
  for (int i = 0; i < c.Words.Count(); ++i)
    if (c.Words.HasWord(i) && c.Words.HasOpr(i) && c.StartsInZone(i, x1, y1, x2, y2)) c.Words.SetOpr(i, "");
}

bool HasNumberPrefix(std::string_view d) {
  size_t k = 0;
  while (k < d.size() && d[k] >= '0' && d[k] <= '9') ++k;
  return k > 0 && d.substr(k, 2) == ". ";
}

void NumberWords(TCrosswordEditState& e) {
  TCrossword& c = *e.Crossword;
  std::vector<std::string> order;
  {
    TCountGuard g(e.Counter.CountLock);
    c.GetWordOrder(order, 0);
  }
  const bool cellNumbers = c.Shablon && c.Shablon->ShowsNumbers;
  TCountGuard g(e.Counter.CountLock);
  int k = 0;
  for (const std::string& entry : order) {
    ++k;
    int i = -1;
    try {
      i = std::stoi(entry);
    } catch (...) {
      continue;
    }
    if (i < 0 || i >= c.Words.Count() || !c.Words.HasWord(i)) continue;
    const std::string d = c.Words.HasOpr(i) ? c.Words.GetOpr(i) : std::string();
    if (HasNumberPrefix(d)) continue;
    const int n = cellNumbers ? c.Shablon->GetCellNumber(c.Words.EntryX(i), c.Words.EntryY(i)) : k;
    c.Words.SetOpr(i, std::to_string(n) + ". " + d);
  }
}

std::vector<std::string> PictureInfoLines(const TCrossword& c) {
  std::vector<std::string> files, lines;
  c.ListPictureFiles(files);
  if (files.empty()) return lines;
  lines.push_back(Utf8ToCp1251("Необходимые графические файлы:"));
  const std::string bytes = Utf8ToCp1251(" байт(а)");
  for (const std::string& f : files) {
    const int k = c.Shablon && c.Shablon->Pictures ? c.Shablon->Pictures->IndexOfName(f) : -1;
    if (k >= 0) {
      lines.push_back("> " + f + ", " + std::to_string(c.Shablon->Pictures->GetDataSize(k)) + bytes);
    } else if (const auto path = FindExistingFile(f)) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(*path, ec);
      lines.push_back(f + ", " + std::to_string(ec ? -1LL : static_cast<long long>(size)) + bytes);
    } else {
      lines.push_back("? " + f);
    }
  }
  return lines;
}

void CountAnalogWords(TCrossword& c) {
  c.AnalogWords.Clear();
  if (!c.AnalogDictionary) return;
  for (int i = 0; i < c.Words.Count(); ++i) {
    if (!c.Words.HasWord(i)) continue;
    int index;
    if (!c.AnalogDictionary->FindWord(c.Words.GetWord(i), index)) continue;
    TOpredelenia analogs;
    AddOprs(analogs, c.AnalogDictionary->GetOpr(index));
    for (const std::string& a : analogs) c.AnalogWords.AddWord(a);
  }
}

bool LoadAnalogDictionary(TCrosswordEditState& e, const std::string& fileName, bool checkAnalogs) {
  PushGridUndo(e);
  TCrossword& c = *e.Crossword;
  bool loaded;
  {
    // Loading may report a damaged file: the worker waits meanwhile.
    TCountingPause pause(e.Counter);
    if (!c.AnalogDictionary) c.AnalogDictionary = std::make_unique<TWorkDictionary>();
    c.AnalogDictionary->FileName = fileName;
    loaded = c.AnalogDictionary->Load();
    if (loaded) {
      c.UseAnalogs = true;
      c.CheckAnalogs = checkAnalogs;
      CountAnalogWords(c);
    }
  }
  if (loaded) return true;
  ShowError(Utf8ToCp1251("Ошибка загрузки словаря исключения слов-аналогов. Данная функция работь не будет."));
  UnloadAnalogDictionary(e, checkAnalogs);
  return false;
}

void UnloadAnalogDictionary(TCrosswordEditState& e, bool checkAnalogs) {
  TCrossword& c = *e.Crossword;
  TCountGuard g(e.Counter.CountLock);
  c.UseAnalogs = false;
  c.CheckAnalogs = checkAnalogs;
  if (c.AnalogDictionary) {
    c.AnalogDictionary->FileName.clear();
    c.AnalogDictionary->Clear();
  }
  c.AnalogWords.Clear();
}

bool ChangeTemplate(TCrosswordEditState& e, const std::string& fileName) {
  e.Otkat.Clear();
  bool ok;
  {
    TCountingPause pause(e.Counter);
    ok = e.Crossword->ImportShablon(fileName);
  }
  if (!ok) ShowError(Named("Ошибка импорта шаблона %s!", fileName));
  e.Modified = true;
  return ok;
}

bool ChangeDictionary(TCrosswordEditState& e, const std::string& fileName) {
  bool ok;
  {
    TCountingPause pause(e.Counter);
    ok = e.Crossword->SetWorkDictionary(fileName);
  }
  if (!ok) ShowError(Named("Ошибка импорта словаря %s!", fileName));
  e.Modified = true;
  return ok;
}

bool KindHasOwnParameter(int kind) {
  return kind == 3 || kind == 8 || kind == 9 || kind == 10 || kind == 11 || kind == 13 || kind == 16;
}

void ApplyTemplateParameters(TCrosswordEditState& e, const TShablonKindParams& p) {
  e.Otkat.Clear();
  TCrossword& c = *e.Crossword;
  if (c.Shablon && KindHasOwnParameter(c.Shablon->Kind())) {
    // The word slots are rebuilt: the worker must not count meanwhile.
    TCountingPause pause(e.Counter);
    c.ClearZone(0, 0, c.Width() - 1, c.Height() - 1, true);
    ApplyKindParams(*c.Shablon, p);
    c.RebuildWords();
  }
  e.Modified = true;
}

KnightPathResult FindKnightPath(TCrosswordEditState& e, bool newCrossword, const std::function<bool()>& save,
                                const std::function<void()>& choosePath) {
  auto* k = dynamic_cast<TKnightCrossword*>(e.Crossword.get());
  auto* t = k ? dynamic_cast<TKnightShablon*>(k->Shablon.get()) : nullptr;
  if (!k || !t) return KnightPathResult::Kept;
  // Every word goes before the path dialog, and giving up closes the crossword: unsaved work is
  // offered for saving first.
  if (!newCrossword && e.Modified) {
    const std::string name = k->FileName.empty() ? e.Caption : k->FileName;
    const MsgAnswer a = AskYesNoCancel(Named("Изменения в кроссворде %s не сохранены!\r\nЗаписать изменения?", name));
    if (a == MsgAnswer::Cancel) return KnightPathResult::Kept;
    if (a == MsgAnswer::Yes && !(save && save())) return KnightPathResult::Kept;
  }
  // The path dialog changes the template: the worker stays off for the whole command.
  TCountingPause pause(e.Counter);
  TCrosswordWords kept;
  k->CopyWordsTo(kept);
  e.Otkat.Clear();
  k->ClearZone(0, 0, k->Width() - 1, k->Height() - 1, true);
  for (;;) {
    if (choosePath) choosePath();
    if (!t->NoTour) {
      k->PlaceWordsFrom(kept);
      return KnightPathResult::Done;
    }
    if (!AskOkCancel(Utf8ToCp1251("Путь должен быть обязательно задан!\r\nПодобрать путь?"), false)) {
      e.Modified = false;
      return KnightPathResult::Close;
    }
  }
}
