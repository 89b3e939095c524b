#include "export/AutoExport.h"

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/Services.h"

TFileNameForm DefaultFileNameRule() { return TFileNameForm{}; }

std::string MakeExportFileName(const TFileNameForm& rule, const std::string& sourceFile, int index) {
  std::string name;
  if (rule.AddPrefix) name += rule.Prefix;
  if (rule.OriginalName) {
    name += ChangeFileExt(FileNameOnly(sourceFile), "");
    if (rule.AddNumber) name += "_";
  }
  if (rule.AddNumber) name += std::to_string(static_cast<long long>(index) + rule.FirstNumber - 1);
  return name;
}

bool FileNameRuleValid(const TFileNameForm& rule) { return rule.OriginalName || rule.AddNumber; }

std::string AutoExportStatusText(int status) {
  switch (status) {
    case asDone: return "Ok";
    case asExporting: return Utf8ToCp1251("Экспортирую...");
    case asError: return Utf8ToCp1251("ошибка");
    default: return "-";
  }
}

const char* GraphicExtension(int format) {
  static const char* const kExt[6] = {"wmf", "emf", "csc", "cdr", "bmp", "jpg"};
  return format >= 0 && format < 6 ? kExt[format] : "wmf";
}

bool TAutoExportRun::AddFile(TAutoExportSource& source, const std::string& fileName) {
  if (Rows.size() >= kMaxAutoExportRows) return false;
  int kind = 0;
  if (!source.ReadHeader(fileName, kind)) return false;
  Rows.push_back(TAutoExportRecord{fileName, static_cast<uint8_t>(kind), asWaiting, {}});
  return true;
}

void TAutoExportRun::ClearStatus() {
  for (auto& r : Rows) {
    r.Status = asWaiting;
    r.Note.clear();
  }
}

int TAutoExportRun::DoneCount() const {
  int n = 0;
  for (const auto& r : Rows) n += r.Status == asDone;
  return n;
}
int TAutoExportRun::ErrorCount() const {
  int n = 0;
  for (const auto& r : Rows) n += r.Status == asError;
  return n;
}

void TAutoExportRun::ExportRow(TAutoExportSource& source, const TAutoExportSettings& s, int index, int& keyNumber) {
  TAutoExportRecord& row = Rows[static_cast<size_t>(index)];
  int kind = 0;
  if (!source.ReadHeader(row.FileName, kind)) return;  // stays waiting
  row.Status = asExporting;
  std::unique_ptr<TAutoExportDocument> doc = source.Load(row.FileName, kind);
  if (!doc) {
    row.Status = asError;
    row.Note = Utf8ToCp1251("Ошибка загрузки кроссворда");
    return;
  }
  const std::string base = s.Folder + MakeExportFileName(s.Rule, row.FileName, index + 1);
  bool written = true;
  if (s.TextExport) written = doc->SaveText(base) && written;
  if (s.GraphExport) {
    if (s.KeywordNumeration) {
      doc->SetFirstKeyWordNumber(keyNumber);
      keyNumber += doc->KeyWordLength();
    }
    written = doc->SaveGraphic(base + "." + GraphicExtension(s.Format)) && written;
  }
  // Done only when every file asked for was written.
  if (written) {
    row.Status = asDone;
  } else {
    row.Status = asError;
    row.Note = Utf8ToCp1251("Ошибка записи файла");
  }
}

bool TAutoExportRun::Run(TAutoExportSource& source, const TAutoExportSettings& s,
                         const std::function<void(int row)>& rowDone) {
  stop_ = false;
  running_ = true;
  int keyNumber = s.FirstKeyWordNumber;
  for (size_t i = 0; i < Rows.size() && !stop_; ++i) {
    if (Rows[i].Status != asWaiting) continue;
    // Nothing a row raises may leave the run running: the row is marked and the run goes on.
    try {
      ExportRow(source, s, static_cast<int>(i), keyNumber);
    } catch (...) {
      Rows[i].Status = asError;
      Rows[i].Note = Utf8ToCp1251("Ошибка экспорта кроссворда");
    }
    if (rowDone) rowDone(static_cast<int>(i));
    ProcessMessages();
  }
  running_ = false;
  const bool stopped = stop_;
  if (!stopped) {
    PlaySound(DoneCount() == static_cast<int>(Rows.size()) ? s.LuckySound : s.UnluckySound);
    ShowInfo(Utf8ToCp1251("Автоэкспорт кроссвордов завершен!"));
  }
  return !stopped;
}
