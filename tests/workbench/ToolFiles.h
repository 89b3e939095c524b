#pragma once
// Dictionary files of the tool tests: cp1251 lines, each ended by CR LF.
#include <initializer_list>
#include <string>

#include "common/TestKit.h"

inline std::string Crlf(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += U(l) + "\r\n";
  return s;
}
