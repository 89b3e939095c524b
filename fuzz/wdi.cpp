// Work dictionary reader: any bytes either load into a consistent dictionary whose definitions all
// read without error, or fail and leave it empty.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dictionaries/WorkDictionary.h"
#include "platform/TempFolder.h"
#include "settings/Services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TempFolder folder("tv_fuzz_wdi_");
  static const std::string file = (folder / "in.wdi").string();
  {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  RecordingMessages* log = DefaultMessages();
  if (log) log->Clear();
  TWorkDictionary d;
  d.ShowProgress = false;
  d.FileName = file;
  bool ok = d.Load();
  if (!ok) {
    if (d.WordCount() != 0) std::abort();
    for (int k = 2; k <= 26; ++k)
      if (d.LengthStart[k] != 0) std::abort();
    return 0;
  }
  if (log) log->Clear();
  int n = d.WordCount();
  for (int i = 0; i < n && i < 2000; ++i) {
    if (i > 0) {
      int a = d.GetCellCount(i - 1), b = d.GetCellCount(i);
      if (a > b || (a == b && d.WordView(i - 1) >= d.WordView(i))) std::abort();
    }
    (void)d.GetOpr(i);
    int k = d.GetCellCount(i);
    TMask m(d.DictType, d.GetWord(i));
    if (k >= 2 && k <= 25) {
      if (d.CountMatches(m, false) < 1) std::abort();
      int idx;
      if (!d.FindWord(d.WordView(i), idx) || idx != i) std::abort();
      if (i < 300) {
        // The word's own mask finds it under its use flag, whatever bytes the file gave it.
        TFindSpecial s;
        s.SetFastMode(false);
        d.FindCandidates(m, s, true);
        int use = d.GetUseFlag(i), at = use > 0 ? s.UseCount(0) : 0;
        if (use > 1) at += s.UseCount(1);
        bool found = false;
        for (int j = 0; j < s.UseCount(use) && !found; ++j) found = s.GetView(at + j) == d.WordView(i);
        if (!found) std::abort();
        bool usable = s.UseCount(0) + s.UseCount(1) > 0;
        if (d.HasFreeMatch(m) != usable) std::abort();
        TMask r = m;
        std::string w;
        if (d.RandomWord(r, k, k, w) != usable || (usable && !r.Matches(w))) std::abort();
      }
    }
  }
  if (log && !log->Log().empty()) std::abort();  // every definition of a loaded file reads
  d.SetOprsInMemory(true);
  for (int i = 0; i < n && i < 2000; ++i) (void)d.GetOpr(i);
  return 0;
}
