#pragma once
// Batch creation of crosswords: a table of up to 100 templates, each made into a crossword, filled
// from one work dictionary and saved into one folder, pass after pass until every row is done, failed
// or blocked, or the user stops. The run reaches crosswords through small interfaces, so that the
// window and the tests drive one loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/AutoExport.h"
#include "workbench/CrosswordRepeats.h"

constexpr int kMaxAutoCreateRows = 100;

enum TAutoCreateStatus : uint8_t {
  acNew = 0,
  acSkipped = 1,  // to be tried again in the next pass
  acOk = 2,
  acFilling = 3,
  acError = 4,
  acBlocked = 5,
};

struct TAutoCreateRecord {
  std::string Template;  // full path
  uint8_t Kind = 0;
  uint8_t Status = acNew;
  std::string Note;
  std::string NeedWords;  // each word followed by "|"
  bool AutoOpr = true;
};

// "w1|w2|" -> {"w1", "w2"}; a non-empty rest after the last "|" is a word too; empty pieces are none.
std::vector<std::string> SplitNeedWords(const std::string& text);
// Every non-blank line trimmed and followed by "|".
std::string JoinNeedWords(const std::vector<std::string>& lines);
// The row the record dialog gives: the trimmed template, its kind from the file (status 4 when it is
// no readable template), the required words of the memo lines.
using TShablonCheck = std::function<bool(const std::string& fileName, int& kind)>;
TAutoCreateRecord MakeAutoCreateRecord(const std::string& templateFile, const std::vector<std::string>& needLines,
                                       bool autoOpr, const TShablonCheck& check);
// Appends one row per template until the table holds 100; the number added.
int AddTemplateRows(std::vector<TAutoCreateRecord>& rows, const std::vector<std::string>& files, bool autoOpr,
                    const TShablonCheck& check);
// "-", "пропущен", "Ok", "Заполняю...", "ошибка", "Заблокирован" (cp1251).
std::string AutoCreateStatusText(int status);
// "Обработано: %d/%d/%d" (cp1251).
std::string ProcessedText(int ok, int errors, int rows);
// "Прошло времени: " and the time, whole days first as "%d сут. " when more than one has passed.
std::string ElapsedText(int64_t ms);

// The extended repeat exclusion of a series: the record its dialog edits.
using TAutoCreateAddishen = TAddishenRepeatsParam;

// The fill parameters of a series, as the fill-parameters dialog edits them.
struct TAutoCreateFill {
  uint8_t Method = 2;
  int32_t TimeLimit = 0;
  int32_t FullTimeLimit = 0;
  uint8_t RepeatCount = 1;
  std::vector<std::string> NeedWords;
  bool CheckAll = false;
};
// The series' fill parameters and sounds from section CROSSWORD_EDIT of cross.ini (method, limits
// and attempts 0 when LOAD_PARAMETERS is off).
void ReadAutoCreateSettings(const std::string& iniFile, const std::string& exeDir, TAutoCreateFill& fill,
                            std::string& luckSound, std::string& notLuckSound);

// The crossword of one row, from creation to its file.
class TAutoCreateDocument {
 public:
  virtual ~TAutoCreateDocument() = default;
  // Imports the template (a free-form kind gets its words rebuilt); false when it does not import.
  virtual bool ImportShablon(const std::string& fileName) = 0;
  virtual bool SetWorkDictionary(const std::string& fileName) = 0;
  // Loads the analog dictionary and, when it loads, switches analogs on.
  virtual void UseAnalogDictionary(const std::string& fileName) = 0;
  // The deleting exclusions of the repeat code; false when it failed.
  virtual bool ExcludeWords(const std::vector<std::string>& words) = 0;
  virtual bool ExcludeRepeatsFile(const std::string& fileName) = 0;
  // Method, limits, attempts, required words (already with the series' appended), check-all on.
  virtual void SetFill(const TAutoCreateFill& fill) = 0;
  // Over the whole grid; pumps messages while it runs. code as the fill gives it.
  virtual bool AutoFill(int32_t& code) = 0;
  // Clears the fill's continue flag (the fill returns with a negative code).
  virtual void StopFill() = 0;
  // The current mask of slot i, as the user reads it.
  virtual std::string SlotMask(int i) const = 0;
  // Sets the file name and loads the default styles.
  virtual void SetFileName(const std::string& fileName) = 0;
  // One definition for every word; false when some word got none.
  virtual bool AutoSetOprFast() = 0;
  virtual bool SaveWordRepeats(const std::string& fileName) = 0;
  virtual void CollectWords(std::vector<std::string>& list) = 0;
  // The words with their definitions from the synonym dictionary, appended to the file.
  virtual bool SaveWordsWithOprs(const std::string& fileName) = 0;
  // Without pictures.
  virtual bool Save() = 0;
};

// Where the run finds templates, crosswords and the synonym dictionary.
class TAutoCreateFactory {
 public:
  virtual ~TAutoCreateFactory() = default;
  virtual bool CheckShablonFile(const std::string& fileName, int& kind) = 0;
  // The crossword of the template kind, messages off; nullptr when there is none of that kind.
  virtual std::unique_ptr<TAutoCreateDocument> Create(int kind) = 0;
  // Loads the synonym dictionary (false empties it); documents take it for SaveWordsWithOprs.
  virtual bool LoadSinonims(const std::string& fileName) = 0;
  virtual void FreeSinonims() = 0;
};

// Folders and files of a run, as the window's edits hold them.
struct TAutoCreateSettings {
  std::string WorkDictionary;
  std::string RepeatFile;
  std::string SaveDir;
  bool BlockNeedWords = true;
  TAutoCreateFill Fill;
  TFileNameForm Rule = DefaultFileNameRule();
  TAutoCreateAddishen Addishen;
  std::string LuckSound, NotLuckSound;
};

class TAutoCreateRun {
 public:
  std::vector<TAutoCreateRecord> Rows;

  // Checks and runs. The check messages end it at once with the index of the field to focus
  // (0 dictionary, 1 table, 2 folder, 3 repeat file); -1 when it ran. SaveDir gets its trailing
  // separator.
  int Run(TAutoCreateFactory& factory, TAutoCreateSettings& settings);

  // The block command on a row: blocked goes back to new, anything else is blocked, and the row
  // being filled has its fill stopped.
  void ToggleBlock(int row);
  // Whether the block command applies to the row (new, skipped, filling or blocked).
  bool CanBlock(int row) const;
  // The stop command: stops the current fill and the run.
  void Stop();

  bool Running() const { return running_; }
  bool Stopped() const { return stop_; }
  int OkCount() const { return okCount_; }
  int ErrorCount() const { return errorCount_; }
  void CountResults();
  int64_t StartMs() const { return startMs_; }

  // Row edits: false when the table is full (Add) or the row does not exist.
  bool Add(const TAutoCreateRecord& r);
  bool Delete(int row);
  void Clear();

  // Called when the checks have passed and the run begins, and after every step of it (before the
  // messages are processed).
  std::function<void()> OnStart;
  std::function<void()> OnStep;

 private:
  void ProcessRow(TAutoCreateFactory& factory, const TAutoCreateSettings& s, int i, bool& abort);
  bool stop_ = false;
  bool running_ = false;
  int filling_ = -1;
  int okCount_ = 0, errorCount_ = 0;
  int64_t startMs_ = 0;
  TAutoCreateDocument* current_ = nullptr;
  std::vector<std::string> usedWords_;
  std::vector<std::string> blocked_;
};

// The real crosswords and dictionaries.
std::unique_ptr<TAutoCreateFactory> MakeCrosswordAutoCreateFactory();
