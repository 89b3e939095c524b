// Compile settings files: any text reads into settings within their ranges, and what is written
// from them reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/IniFile.h"
#include "workbench/DictionaryCompileLogic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TCompileSettings s;
  ReadCompileSettings(IniFile::FromText(std::string(reinterpret_cast<const char*>(data), size)), s);
  if (s.TypeOfDictionary < 0 || s.TypeOfDictionary > 4 || s.TypeOfLegalLetters < 0 || s.TypeOfLegalLetters > 3)
    std::abort();
  if (s.Filter.MinSize < 2 || s.Filter.MaxSize > 25 || s.Filter.MinSize > s.Filter.MaxSize) std::abort();
  for (const std::string& d : s.Dictionaries)
    if (d.empty()) std::abort();
  (void)CheckCompile(s);
  IniFile out;
  WriteCompileSettings(out, s);
  TCompileSettings back;
  ReadCompileSettings(IniFile::FromText(out.Text()), back);
  IniFile again;
  WriteCompileSettings(again, back);
  if (again.Text() != out.Text()) std::abort();
  return 0;
}
