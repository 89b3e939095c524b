#include "crossword_editor/AutoCreate.h"

#include <cstdio>
#include <fstream>

#include "crossword_editor/CrosswordEditRules.h"
#include "crosswords/Crossword.h"
#include "crosswords/DetailedParameters.h"
#include "crosswords/Opr.h"
#include "crosswords/WordRepeats.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/ShablonFiles.h"

namespace {
std::string R(const char* utf8) { return Utf8ToCp1251(utf8); }
}  // namespace

std::vector<std::string> SplitNeedWords(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    size_t bar = text.find('|', start);
    if (bar == std::string::npos) bar = text.size();
    if (bar > start) words.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  return words;
}

std::string JoinNeedWords(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    const std::string w = TrimBlanks(line);
    if (!w.empty()) out += w + "|";
  }
  return out;
}

TAutoCreateRecord MakeAutoCreateRecord(const std::string& templateFile, const std::vector<std::string>& needLines,
                                       bool autoOpr, const TShablonCheck& check) {
  TAutoCreateRecord r;
  r.Template = TrimBlanks(templateFile);
  r.AutoOpr = autoOpr;
  r.NeedWords = JoinNeedWords(needLines);
  int kind = 0;
  if (check && check(r.Template, kind))
    r.Kind = static_cast<uint8_t>(kind);
  else
    r.Status = acError;
  return r;
}

int AddTemplateRows(std::vector<TAutoCreateRecord>& rows, const std::vector<std::string>& files, bool autoOpr,
                    const TShablonCheck& check) {
  int added = 0;
  for (const std::string& f : files) {
    if (static_cast<int>(rows.size()) >= kMaxAutoCreateRows) break;
    TAutoCreateRecord r = MakeAutoCreateRecord(f, {}, autoOpr, check);
    r.Template = f;
    rows.push_back(std::move(r));
    added++;
  }
  return added;
}

std::string AutoCreateStatusText(int status) {
  switch (status) {
    case acNew: return "-";
    case acSkipped: return R("пропущен");
    case acOk: return "Ok";
    case acFilling: return R("Заполняю...");
    case acError: return R("ошибка");
    case acBlocked: return R("Заблокирован");
    default: return {};
  }
}

std::string ProcessedText(int ok, int errors, int rows) {
  return R("Обработано: ") + std::to_string(ok) + "/" + std::to_string(errors) + "/" + std::to_string(rows);
}

std::string ElapsedText(int64_t ms) {
  if (ms < 0) ms = 0;
  int64_t s = ms / 1000;
  const int64_t days = s / 86400;
  s %= 86400;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                static_cast<int>(s % 60));
  std::string out = R("Прошло времени: ");
  if (days >= 1) out += std::to_string(days) + R(" сут. ");
  return out + buf;
}

void ReadAutoCreateSettings(const std::string& iniFile, const std::string& exeDir, TAutoCreateFill& fill,
                            std::string& luckSound, std::string& notLuckSound) {
  fill = TAutoCreateFill{};
  fill.Method = 0;
  fill.RepeatCount = 0;
  luckSound.clear();
  notLuckSound.clear();
  const IniFile ini(iniFile);
  const char* sec = "CROSSWORD_EDIT";
  if (!ini.ReadBool(sec, "LOAD_PARAMETERS", true)) return;
  fill.Method = static_cast<uint8_t>(FillMethodFromSetting(ini.ReadInteger(sec, "AUTOFILL_METHOD", 3)));
  fill.TimeLimit = ini.ReadInteger(sec, "AUTOFILL_TIMELIMIT", 0);
  fill.FullTimeLimit = ini.ReadInteger(sec, "AUTOFILL_FULLTIMELIMIT", 0);
  fill.RepeatCount = static_cast<uint8_t>(ini.ReadInteger(sec, "AUTOFILL_REPEATCOUNT", 1));
  luckSound = ResolveSoundFile(ini.ReadString(sec, "AUTOFILL_SOUND_LUCK", ""), exeDir);
  notLuckSound = ResolveSoundFile(ini.ReadString(sec, "AUTOFILL_SOUND_NOTLUCK", ""), exeDir);
}

// ---- the run ----

bool TAutoCreateRun::Add(const TAutoCreateRecord& r) {
  if (static_cast<int>(Rows.size()) >= kMaxAutoCreateRows) return false;
  Rows.push_back(r);
  return true;
}

bool TAutoCreateRun::Delete(int row) {
  if (row < 0 || row >= static_cast<int>(Rows.size())) return false;
  Rows.erase(Rows.begin() + row);
  CountResults();
  return true;
}

void TAutoCreateRun::Clear() {
  Rows.clear();
  CountResults();
}

void TAutoCreateRun::CountResults() {
  okCount_ = errorCount_ = 0;
  for (const TAutoCreateRecord& r : Rows) {
    if (r.Status == acOk) okCount_++;
    if (r.Status == acError) errorCount_++;
  }
}

bool TAutoCreateRun::CanBlock(int row) const {
  if (row < 0 || row >= static_cast<int>(Rows.size())) return false;
  const int s = Rows[static_cast<size_t>(row)].Status;
  return s == acNew || s == acSkipped || s == acFilling || s == acBlocked;
}

void TAutoCreateRun::ToggleBlock(int row) {
  if (row < 0 || row >= static_cast<int>(Rows.size())) return;
  TAutoCreateRecord& r = Rows[static_cast<size_t>(row)];
  if (r.Status == acBlocked) {
    r.Status = acNew;
    return;
  }
  const bool filling = r.Status == acFilling;
  r.Status = acBlocked;
  if (filling && row == filling_ && current_) current_->StopFill();
}

void TAutoCreateRun::Stop() {
  if (current_) current_->StopFill();
  stop_ = true;
}

int TAutoCreateRun::Run(TAutoCreateFactory& factory, TAutoCreateSettings& s) {
  if (running_) return -1;
  s.WorkDictionary = TrimBlanks(s.WorkDictionary);
  s.RepeatFile = TrimBlanks(s.RepeatFile);
  s.SaveDir = TrimBlanks(s.SaveDir);
  if (s.WorkDictionary.empty()) {
    ShowError(R("Не задан рабочий словарь!"));
    return 0;
  }
  if (Rows.empty()) {
    ShowError(R("Шаблоны не заданы!"));
    return 1;
  }
  if (s.SaveDir.empty()) {
    ShowError(R("Задайте папку, в которой будут сохряняться готовые кроссворды"));
    return 2;
  }
  s.SaveDir = IncludeTrailingSlash(s.SaveDir);
  if (!DirectoryExists(s.SaveDir)) {
    ShowError(R("Папка для сохранения готовых кроссвордов не существует! Создайте ее."));
    return 2;
  }
  if (!s.RepeatFile.empty() && !FileExists(s.RepeatFile)) {
    std::ofstream f(ToFsPath(s.RepeatFile), std::ios::binary);
    if (!f) {
      ShowError(R("Ошибка создания словаря повторов!"));
      return 3;
    }
  }

  startMs_ = NowMs();
  usedWords_.clear();
  blocked_.clear();
  if (s.BlockNeedWords)
    for (const TAutoCreateRecord& r : Rows)
      for (std::string& w : SplitNeedWords(r.NeedWords)) blocked_.push_back(std::move(w));
  stop_ = false;
  running_ = true;
  if (OnStart) OnStart();
  const bool sinonims = s.Addishen.ExcludeSynonyms && !s.Addishen.SynonymDictionary.empty();
  if (sinonims) factory.LoadSinonims(s.Addishen.SynonymDictionary);

  size_t i = 0;
  bool abort = false;
  while (!abort) {
    CountResults();
    if (i < Rows.size() && (Rows[i].Status == acNew || Rows[i].Status == acSkipped || Rows[i].Status == acFilling)) {
      ProcessRow(factory, s, static_cast<int>(i), abort);
      ++i;
    } else {
      ++i;
      if (i >= Rows.size()) {
        bool done = true;
        for (const TAutoCreateRecord& r : Rows)
          if (r.Status < acOk || r.Status == acFilling) done = false;
        if (done) break;
        i = 0;
      }
    }
    if (OnStep) OnStep();
    ProcessMessages();
    if (stop_) break;
  }

  CountResults();
  if (!stop_ && !abort) {
    bool allOk = !Rows.empty();
    for (const TAutoCreateRecord& r : Rows)
      if (r.Status != acOk) allOk = false;
    try {
      PlaySound(allOk ? s.LuckSound : s.NotLuckSound);
    } catch (...) {
      // A sound that cannot be played is not worth a message.
    }
    ShowInfo(R("Автосоздание кроссвордов закончено!"));
  }
  running_ = false;
  if (sinonims) factory.FreeSinonims();
  usedWords_.clear();
  blocked_.clear();
  return -1;
}

void TAutoCreateRun::ProcessRow(TAutoCreateFactory& factory, const TAutoCreateSettings& s, int i, bool& abort) {
  auto row = [this, i]() -> TAutoCreateRecord& { return Rows[static_cast<size_t>(i)]; };
  int kind = 0;
  if (!factory.CheckShablonFile(row().Template, kind)) {
    row().Status = acError;
    row().Note = R("Ошибка открытия файла");
    return;
  }
  row().Kind = static_cast<uint8_t>(kind);
  row().Status = acFilling;
  row().Note.clear();
  std::unique_ptr<TAutoCreateDocument> doc = factory.Create(kind);
  if (!doc || !doc->ImportShablon(row().Template)) {
    row().Status = acError;
    row().Note = R("Ошибка импорта шаблона");
    return;
  }
  if (!doc->SetWorkDictionary(s.WorkDictionary)) {
    // The row stays as it was being prepared; the next run takes it again.
    ShowError(R("Ошибка открытия словаря ") + s.WorkDictionary);
    abort = true;
    return;
  }
  current_ = doc.get();
  filling_ = i;
  if (s.Addishen.ExcludeAnalogs && !s.Addishen.AnalogDictionary.empty())
    doc->UseAnalogDictionary(s.Addishen.AnalogDictionary);
  if (!blocked_.empty()) doc->ExcludeWords(blocked_);
  const std::string repeatsNote = R("Ошибка исключения повторов");
  const bool repeatsOk = s.RepeatFile.empty() ? doc->ExcludeWords(usedWords_) : doc->ExcludeRepeatsFile(s.RepeatFile);
  if (!repeatsOk) row().Note = repeatsNote;
  if (s.Addishen.ExcludeSynonyms && !s.Addishen.SynonymRepeatsFile.empty() &&
      FileExists(s.Addishen.SynonymRepeatsFile) && !doc->ExcludeRepeatsFile(s.Addishen.SynonymRepeatsFile))
    row().Note = repeatsNote;

  TAutoCreateFill fill = s.Fill;
  fill.NeedWords = SplitNeedWords(row().NeedWords);
  if (!fill.NeedWords.empty()) fill.Method = 3;
  fill.NeedWords.insert(fill.NeedWords.end(), s.Fill.NeedWords.begin(), s.Fill.NeedWords.end());
  fill.CheckAll = true;
  // Without parameters from cross.ini the series has no attempts; a fill of none would leave the row
  // skipped pass after pass.
  if (fill.RepeatCount == 0) fill.RepeatCount = 1;
  doc->SetFill(fill);

  int32_t code = kFillStopped;
  // A row blocked or a run stopped while the row was prepared is not filled.
  const bool filled = row().Status == acFilling && !stop_ && doc->AutoFill(code);
  if (row().Status == acBlocked) {
    // Blocked meanwhile: stays blocked whatever the fill gave.
  } else if (filled) {
    const int n = i + 1;
    doc->SetFileName(s.SaveDir + MakeExportFileName(s.Rule, row().Template, n) + ".crw");
    if (row().AutoOpr && !doc->AutoSetOprFast()) row().Note = R("Определения подобраны не для всех слов");
    if (!s.RepeatFile.empty())
      doc->SaveWordRepeats(s.RepeatFile);
    else
      doc->CollectWords(usedWords_);
    if (s.Addishen.ExcludeSynonyms && !s.Addishen.SynonymDictionary.empty()) {
      if (!s.Addishen.SynonymRepeatsFile.empty())
        doc->SaveWordsWithOprs(s.Addishen.SynonymRepeatsFile);
      else if (!s.RepeatFile.empty())
        doc->SaveWordsWithOprs(s.RepeatFile);
    }
    if (doc->Save()) {
      row().Status = acOk;
    } else {
      row().Status = acError;
      row().Note = R("Ошибка записи");
    }
  } else if (code == kFillAllTried) {
    row().Status = acError;
    row().Note = R("Проверены все варианты");
  } else if (code < 0) {
    row().Status = acSkipped;
  } else if (code & kFillNeedWordBase) {
    row().Status = acError;
    row().Note = R("Не могу разместить обязательные слова");
  } else {
    row().Status = acError;
    row().Note = R("Не могу подобрать слово (маска ") + doc->SlotMask(code) + ")";
  }
  current_ = nullptr;
  filling_ = -1;
}

// ---- the real crosswords ----

namespace {

class TCrosswordAutoCreateDocument : public TAutoCreateDocument {
 public:
  TCrosswordAutoCreateDocument(std::unique_ptr<TCrossword> c, const TWorkDictionary* sinonims)
      : c_(std::move(c)), sinonims_(sinonims) {
    c_->ShowMessages = false;
  }
  bool ImportShablon(const std::string& fileName) override {
    if (!c_->ImportShablon(fileName)) return false;
    if (c_->Kind() == 3) {
      c_->FreeForm = true;
      c_->RebuildWords();
    }
    return true;
  }
  bool SetWorkDictionary(const std::string& fileName) override { return c_->SetWorkDictionary(fileName); }
  void UseAnalogDictionary(const std::string& fileName) override {
    c_->AnalogDictionary->FileName = fileName;
    if (c_->AnalogDictionary->Load()) {
      c_->UseAnalogs = true;
      c_->CheckAnalogs = true;
    }
  }
  bool ExcludeWords(const std::vector<std::string>& words) override {
    return words.empty() || ::ExcludeWords(*c_, words, 2, true);
  }
  bool ExcludeRepeatsFile(const std::string& fileName) override {
    return ::ExcludeRepeatsFile(*c_, fileName, 2, true);
  }
  void SetFill(const TAutoCreateFill& f) override {
    c_->FillMethod = f.Method;
    c_->FillTimeLimit = f.TimeLimit;
    c_->FillFullTimeLimit = f.FullTimeLimit;
    c_->FillRepeatCount = f.RepeatCount;
    c_->NeedWords = f.NeedWords;
    c_->CheckAllVariants = f.CheckAll;
  }
  bool AutoFill(int32_t& code) override {
    return c_->AutoFill(0, 0, c_->Width() - 1, c_->Height() - 1, false, code, best_);
  }
  void StopFill() override { c_->ContinueFill = 0; }
  std::string SlotMask(int i) const override {
    return i >= 0 && i < c_->Words.Count() ? c_->GetWordMask(i) : std::string();
  }
  void SetFileName(const std::string& fileName) override {
    c_->FileName = fileName;
    LoadDefaultStyles(*c_);
  }
  bool AutoSetOprFast() override { return ::AutoSetOprFast(*c_); }
  bool SaveWordRepeats(const std::string& fileName) override { return ::SaveWordRepeats(*c_, fileName); }
  void CollectWords(std::vector<std::string>& list) override { ::CollectWords(*c_, list); }
  bool SaveWordsWithOprs(const std::string& fileName) override {
    return sinonims_ && ::SaveWordsWithOprs(*c_, *sinonims_, fileName);
  }
  bool Save() override { return c_->Save(false); }

 private:
  std::unique_ptr<TCrossword> c_;
  const TWorkDictionary* sinonims_;
  TFillResult best_;
};

class TCrosswordAutoCreateFactory : public TAutoCreateFactory {
 public:
  bool CheckShablonFile(const std::string& fileName, int& kind) override {
    int w = 0, h = 0;
    return ::CheckShablonFile(fileName, kind, w, h);
  }
  std::unique_ptr<TAutoCreateDocument> Create(int kind) override {
    std::unique_ptr<TCrossword> c;
    if (!CreateCrossword(kind, true, c) || !c) return nullptr;
    return std::make_unique<TCrosswordAutoCreateDocument>(std::move(c), sinonims_.get());
  }
  bool LoadSinonims(const std::string& fileName) override {
    sinonims_ = std::make_unique<TWorkDictionary>();
    sinonims_->FileName = fileName;
    sinonims_->ShowProgress = false;
    if (sinonims_->Load()) return true;
    sinonims_->Clear();
    return false;
  }
  void FreeSinonims() override { sinonims_.reset(); }

 private:
  std::unique_ptr<TWorkDictionary> sinonims_;
};

}  // namespace

std::unique_ptr<TAutoCreateFactory> MakeCrosswordAutoCreateFactory() {
  return std::make_unique<TCrosswordAutoCreateFactory>();
}
