#pragma once
// Batch export: the file-naming rule and the run over a list of crossword files. The run reaches the
// files through a small interface, so that the window and tests share one loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TFileNameForm {
  uint8_t AddPrefix = 1;
  std::string Prefix;
  uint8_t OriginalName = 0;
  uint8_t AddNumber = 1;
  int32_t FirstNumber = 1;
};
TFileNameForm DefaultFileNameRule();
// The name without folder and extension: prefix, the source's name, "_" between name and number, the
// number index + FirstNumber - 1 (index 1-based).
std::string MakeExportFileName(const TFileNameForm& rule, const std::string& sourceFile, int index);
// A rule must name the source or number the files, or every file gets the same name.
bool FileNameRuleValid(const TFileNameForm& rule);

constexpr int kMaxAutoExportRows = 100;

enum TAutoExportStatus : uint8_t { asWaiting = 0, asDone = 1, asExporting = 2, asError = 3 };

struct TAutoExportRecord {
  std::string FileName;
  uint8_t Kind = 0;
  uint8_t Status = asWaiting;
  std::string Note;
};
// "-", "Ok", "Экспортирую...", "ошибка" (cp1251).
std::string AutoExportStatusText(int status);

// One loaded crossword of the list.
class TAutoExportDocument {
 public:
  virtual ~TAutoExportDocument() = default;
  // Writes the text under the name without extension; false when it was not written.
  virtual bool SaveText(const std::string& pathWithoutExtension) = 0;
  // The picture into the file; false when it was not written.
  virtual bool SaveGraphic(const std::string& fileName) = 0;
  virtual int KeyWordLength() const = 0;
  virtual void SetFirstKeyWordNumber(int n) = 0;
};

class TAutoExportSource {
 public:
  virtual ~TAutoExportSource() = default;
  // The kind from the file's header; false when it is no readable crossword file.
  virtual bool ReadHeader(const std::string& fileName, int& kind) = 0;
  // nullptr when the crossword does not load.
  virtual std::unique_ptr<TAutoExportDocument> Load(const std::string& fileName, int kind) = 0;
};

struct TAutoExportSettings {
  std::string Folder;  // ends with "/"
  bool TextExport = false;
  bool GraphExport = false;
  int Format = 0;  // 0..5: wmf, emf, csc, cdr, bmp, jpg
  TFileNameForm Rule = DefaultFileNameRule();
  bool KeywordNumeration = false;
  int FirstKeyWordNumber = 1;
  std::string LuckySound, UnluckySound;
};

const char* GraphicExtension(int format);  // "wmf" .. "jpg"

class TAutoExportRun {
 public:
  std::vector<TAutoExportRecord> Rows;

  // Adds a readable crossword file as a waiting row; false when skipped or the list is full.
  bool AddFile(TAutoExportSource& source, const std::string& fileName);
  void ClearStatus();
  int DoneCount() const;
  int ErrorCount() const;

  // The loop; rowDone is called after each row (the window repaints there). Ends early when Stop() is
  // called from the message pump. False when stopped.
  bool Run(TAutoExportSource& source, const TAutoExportSettings& settings,
           const std::function<void(int row)>& rowDone = {});
  void Stop() { stop_ = true; }
  bool Running() const { return running_; }

 private:
  void ExportRow(TAutoExportSource& source, const TAutoExportSettings& s, int index, int& keyNumber);
  bool stop_ = false;
  bool running_ = false;
};
