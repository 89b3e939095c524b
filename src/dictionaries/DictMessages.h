#pragma once
// Texts and progress calls shared by the dictionary engine's sources.
#include <string>
#include <string_view>

namespace dicmsg {
// The UTF-8 source text in cp1251, with its first "%s" (or "%d") replaced by arg.
std::string Text(std::string_view utf8, std::string_view arg = {});
std::string Num(std::string_view utf8, long long n);
void Error(std::string_view utf8, std::string_view arg = {});
void Info(std::string_view utf8, std::string_view arg = {});

// A progress window that is always finished, shown only when `on`.
class Bar {
 public:
  Bar(bool on, std::string_view utf8Label, long long maximum);
  ~Bar();
  Bar(const Bar&) = delete;
  Bar& operator=(const Bar&) = delete;
  void Step(int by);
  void Position(long long pos);
  void Restart(std::string_view utf8Label, long long maximum);

 private:
  bool on_;
};
}  // namespace dicmsg
