// INI reader: any bytes must parse, read, change and print back without fault, and what is printed
// must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  IniFile ini = IniFile::FromText(text);
  std::string first = ini.Text();
  for (const auto& s : ini.ReadSections()) {
    for (const auto& k : ini.ReadSection(s)) {
      std::string v = ini.ReadString(s, k, "");
      (void)ini.ReadInteger(s, k, 0);
      (void)ini.ReadFloat(s, k, 0);
      (void)ini.ReadBool(s, k, false);
      if (!ini.ValueExists(s, k)) std::abort();
    }
  }
  // The printed text reads back to the same document.
  IniFile again = IniFile::FromText(first);
  if (again.Text() != first) std::abort();
  // Writing names and values taken from the input keeps the document well formed.
  std::string a = text.substr(0, size / 3), b = text.substr(size / 3, size / 3), c = text.substr(2 * size / 3);
  ini.WriteString(a, b, c);
  auto plain = [](const std::string& s) {
    if (s.empty() || s[0] == ';' || s[0] == '[' || s[0] == ' ' || s.back() == ' ') return false;
    for (char ch : s)
      if (ch == '\r' || ch == '\n' || ch == '=' || ch == ']' || ch == '\t' || ch == '\v' || ch == '\f' ||
          ch == '\x1a')
        return false;
    return true;
  };
  if (plain(a) && plain(b)) {
    std::string want = c;
    for (char& ch : want)
      if (ch == '\r' || ch == '\n') ch = ' ';
    size_t f = want.find_first_not_of(" \t\v\f\x1a"), l = want.find_last_not_of(" \t\v\f\x1a");
    want = f == std::string::npos ? std::string() : want.substr(f, l - f + 1);
    if (ini.ReadString(a, b, "<none>") != want) std::abort();
  }
  ini.DeleteKey(b, a);
  ini.EraseSection(c);
  IniFile third = IniFile::FromText(ini.Text());
  if (third.Text() != ini.Text()) std::abort();
  return 0;
}
