#pragma once
// Services through which model code reaches the user and the environment. The application installs
// the real windows at start; the defaults serve tests and batch runs: messages are recorded and
// questions answered from a script, progress is silent, the pump does nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

enum class MsgKind { Information, Warning, Error, YesNo, YesNoCancel, OkCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Texts are cp1251 bytes, as the model holds them.
class Messages {
 public:
  virtual ~Messages() = default;
  // Shows a message; questions return the user's answer, plain messages return Ok.
  // `fallback` is the answer when messages are off (batch runs) or no answer is scripted.
  virtual MsgAnswer Show(MsgKind kind, const std::string& text, const std::string& caption,
                         MsgAnswer fallback) = 0;
};

// The default: records every message, answers questions from a script (first in, first out).
class RecordingMessages : public Messages {
 public:
  struct Entry {
    MsgKind kind;
    std::string text;
    std::string caption;
    MsgAnswer answer;
  };
  MsgAnswer Show(MsgKind kind, const std::string& text, const std::string& caption,
                 MsgAnswer fallback) override;
  void Script(MsgAnswer a) { script_.push_back(a); }
  void Clear() { log_.clear(); script_.clear(); }
  const std::vector<Entry>& Log() const { return log_; }
  std::vector<std::string> Texts() const;

 private:
  std::vector<Entry> log_;
  std::deque<MsgAnswer> script_;
};

class Progress {
 public:
  virtual ~Progress() = default;
  virtual void Start(const std::string& label, int maximum) { (void)label; (void)maximum; }
  virtual void Step(int by = 1) { (void)by; }
  virtual void SetPosition(int pos) { (void)pos; }
  // Changes the label of a running progress (a long export names each step).
  virtual void SetLabel(const std::string& label) { (void)label; }
  virtual void Finish() {}
};

// Installed services. Install* takes ownership; nullptr restores the default.
Messages& GetMessages();
void InstallMessages(std::unique_ptr<Messages> m);
RecordingMessages* DefaultMessages();  // the recording default when it is installed, else nullptr

// While off (a batch run), questions take their fallback and nothing is shown or recorded.
void SetMessagesEnabled(bool on);
bool MessagesEnabled();

Progress& GetProgress();
void InstallProgress(std::unique_ptr<Progress> p);

// Sound playback: plays a file without waiting for it to end. The default records the names it was
// asked to play; the application installs a player that is silent without an audio device.
class Sound {
 public:
  virtual ~Sound() = default;
  virtual void Play(const std::string& fileName) = 0;  // cp1251 name
};
class RecordingSound : public Sound {
 public:
  void Play(const std::string& fileName) override { played_.push_back(fileName); }
  const std::vector<std::string>& Played() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  std::vector<std::string> played_;
};
Sound& GetSound();
void InstallSound(std::unique_ptr<Sound> s);
RecordingSound* DefaultSound();  // the recording default when it is installed, else nullptr
// Plays the file when the name is not empty.
void PlaySound(const std::string& fileName);

// The message pump of long operations.
void ProcessMessages();
void SetProcessMessages(std::function<void()> pump);

// The one pseudo-random generator.
std::mt19937& RandomEngine();
void SeedRandom(uint32_t seed);
void SeedRandomFromClock();
int RandomInt(int n);  // 0 <= result < n, like Delphi's Random(n); 0 when n <= 0
double RandomFloat();  // 0 <= result < 1

// Milliseconds for time limits, replaceable in tests.
int64_t NowMs();
void SetClock(std::function<int64_t()> clock);  // nullptr restores the steady clock
// The same for checks made very often (every step of a search): a clock that may lag a few
// milliseconds behind but costs far less to read. The test clock, when set, serves both.
int64_t NowMsCoarse();

// Shorthands with the usual captions.
void ShowInfo(const std::string& text);
void ShowWarning(const std::string& text);
void ShowError(const std::string& text);
bool AskYesNo(const std::string& text, bool fallbackYes = true);
MsgAnswer AskYesNoCancel(const std::string& text, MsgAnswer fallback = MsgAnswer::Cancel);
bool AskOkCancel(const std::string& text, bool fallbackOk = true);
