#include "settings/Services.h"

#include <time.h>

#include <chrono>

namespace {

std::unique_ptr<Messages>& MessagesSlot() {
  static std::unique_ptr<Messages> m = std::make_unique<RecordingMessages>();
  return m;
}
bool g_messagesOn = true;

std::unique_ptr<Progress>& ProgressSlot() {
  static std::unique_ptr<Progress> p = std::make_unique<Progress>();
  return p;
}

std::unique_ptr<Sound>& SoundSlot() {
  static std::unique_ptr<Sound> s = std::make_unique<RecordingSound>();
  return s;
}

std::function<void()>& PumpSlot() {
  static std::function<void()> f;
  return f;
}

std::function<int64_t()>& ClockSlot() {
  static std::function<int64_t()> f;
  return f;
}

MsgAnswer Ask(MsgKind kind, const std::string& text, MsgAnswer fallback) {
  if (!g_messagesOn) return fallback;
  return GetMessages().Show(kind, text, std::string(), fallback);
}

}  // namespace

MsgAnswer RecordingMessages::Show(MsgKind kind, const std::string& text, const std::string& caption,
                                  MsgAnswer fallback) {
  MsgAnswer a = fallback;
  bool question = kind == MsgKind::YesNo || kind == MsgKind::YesNoCancel || kind == MsgKind::OkCancel;
  if (!question) {
    a = MsgAnswer::Ok;
  } else if (!script_.empty()) {
    a = script_.front();
    script_.pop_front();
  }
  log_.push_back({kind, text, caption, a});
  return a;
}

std::vector<std::string> RecordingMessages::Texts() const {
  std::vector<std::string> t;
  for (const auto& e : log_) t.push_back(e.text);
  return t;
}

Messages& GetMessages() { return *MessagesSlot(); }
void InstallMessages(std::unique_ptr<Messages> m) {
  MessagesSlot() = m ? std::move(m) : std::make_unique<RecordingMessages>();
}
RecordingMessages* DefaultMessages() { return dynamic_cast<RecordingMessages*>(MessagesSlot().get()); }
void SetMessagesEnabled(bool on) { g_messagesOn = on; }
bool MessagesEnabled() { return g_messagesOn; }

Progress& GetProgress() { return *ProgressSlot(); }
void InstallProgress(std::unique_ptr<Progress> p) {
  ProgressSlot() = p ? std::move(p) : std::make_unique<Progress>();
}

Sound& GetSound() { return *SoundSlot(); }
void InstallSound(std::unique_ptr<Sound> s) {
  SoundSlot() = s ? std::move(s) : std::make_unique<RecordingSound>();
}
RecordingSound* DefaultSound() { return dynamic_cast<RecordingSound*>(SoundSlot().get()); }
void PlaySound(const std::string& fileName) {
  if (!fileName.empty()) GetSound().Play(fileName);
}

void ProcessMessages() {
  if (PumpSlot()) PumpSlot()();
}
void SetProcessMessages(std::function<void()> pump) { PumpSlot() = std::move(pump); }

std::mt19937& RandomEngine() {
  static std::mt19937 e(12345u);
  return e;
}
void SeedRandom(uint32_t seed) { RandomEngine().seed(seed); }
void SeedRandomFromClock() {
  SeedRandom(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}
int RandomInt(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(RandomEngine());
}
double RandomFloat() { return std::uniform_real_distribution<double>(0.0, 1.0)(RandomEngine()); }

int64_t NowMs() {
  if (ClockSlot()) return ClockSlot()();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
int64_t NowMsCoarse() {
  if (ClockSlot()) return ClockSlot()();
#ifdef CLOCK_MONOTONIC_COARSE
  timespec t;
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &t) == 0)
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
#endif
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
void SetClock(std::function<int64_t()> clock) { ClockSlot() = std::move(clock); }

void ShowInfo(const std::string& text) { Ask(MsgKind::Information, text, MsgAnswer::Ok); }
void ShowWarning(const std::string& text) { Ask(MsgKind::Warning, text, MsgAnswer::Ok); }
void ShowError(const std::string& text) { Ask(MsgKind::Error, text, MsgAnswer::Ok); }
bool AskYesNo(const std::string& text, bool fallbackYes) {
  return Ask(MsgKind::YesNo, text, fallbackYes ? MsgAnswer::Yes : MsgAnswer::No) == MsgAnswer::Yes;
}
MsgAnswer AskYesNoCancel(const std::string& text, MsgAnswer fallback) {
  return Ask(MsgKind::YesNoCancel, text, fallback);
}
bool AskOkCancel(const std::string& text, bool fallbackOk) {
  return Ask(MsgKind::OkCancel, text, fallbackOk ? MsgAnswer::Ok : MsgAnswer::Cancel) == MsgAnswer::Ok;
}
