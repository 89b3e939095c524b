#include "dictionaries/DictMessages.h"

#include <climits>

#include "platform/Codepage.h"
#include "settings/Services.h"

namespace dicmsg {

namespace {
int ClampInt(long long v) { return v > INT_MAX ? INT_MAX : (v < 0 ? 0 : static_cast<int>(v)); }
}  // namespace

std::string Text(std::string_view utf8, std::string_view arg) {
  std::string t = Utf8ToCp1251(utf8);
  size_t p = t.find("%s");
  if (p == std::string::npos) p = t.find("%d");
  if (p != std::string::npos) t.replace(p, 2, arg);
  return t;
}

std::string Num(std::string_view utf8, long long n) { return Text(utf8, std::to_string(n)); }

void Error(std::string_view utf8, std::string_view arg) { ShowError(Text(utf8, arg)); }
void Info(std::string_view utf8, std::string_view arg) { ShowInfo(Text(utf8, arg)); }

Bar::Bar(bool on, std::string_view utf8Label, long long maximum) : on_(on) {
  if (on_) GetProgress().Start(Utf8ToCp1251(utf8Label), ClampInt(maximum));
}

Bar::~Bar() {
  if (on_) GetProgress().Finish();
}

void Bar::Step(int by) {
  if (on_) {
    GetProgress().Step(by);
    ProcessMessages();
  }
}

void Bar::Position(long long pos) {
  if (on_) {
    GetProgress().SetPosition(ClampInt(pos));
    ProcessMessages();
  }
}

void Bar::Restart(std::string_view utf8Label, long long maximum) {
  if (!on_) return;
  GetProgress().Finish();
  GetProgress().Start(Utf8ToCp1251(utf8Label), ClampInt(maximum));
}

}  // namespace dicmsg
