#pragma once
// The program's one exception type: raised only where a failure travels to a caller that catches it
// (style files, the spell checker, automation calls).
#include <stdexcept>
#include <string>

class TvException : public std::runtime_error {
 public:
  explicit TvException(const std::string& what) : std::runtime_error(what) {}
};
