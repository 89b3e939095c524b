// Text dictionary reader: any text lines keep the dictionary ordered, unique and lower-case, and the
// import of crossword texts never fails on content.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dictionaries/Dictionary.h"
#include "platform/TempFolder.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TempFolder folder("tv_fuzz_dic_");
  static const std::string file = (folder / "in.dic").string();
  {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (RecordingMessages* log = DefaultMessages()) log->Clear();
  TDictionary d;
  d.ShowProgress = false;
  if (!d.Load(file)) std::abort();
  auto check = [](const TDictionary& t) {
    for (int i = 0; i < t.WordCount(); ++i) {
      const std::string& w = t.GetWord(i);
      if (w.empty() || RusLowerCase(w) != w) std::abort();
      if (i > 0) {
        const std::string& p = t.GetWord(i - 1);
        if (p.size() > w.size() || (p.size() == w.size() && p >= w)) std::abort();
      }
      int idx;
      if (!t.FindWord(w, idx) || idx != i) std::abort();
    }
  };
  check(d);
  TDictionary imported;
  imported.ShowProgress = false;
  if (!imported.ImportText(file)) std::abort();
  check(imported);
  std::vector<std::string> set;
  d.BuildAnagramSet(set);
  return 0;
}
