// Definition runs: any text splits into runs that give the text back, and the document is closed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "workbench/SpecialRTFList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TSpecialRTFList l;
  l.SetStyle(0, TRTFFontParam{"Arial", 10, 0, 1});
  l.SetStyle(1, TRTFFontParam{"Arial", 12, 0xFF, 2});
  l.SetStyleCount(size % 4);
  l.AddText(text, 0);
  if (l.Text() != text) std::abort();
  for (int i = 0; i < l.Count(); ++i) {
    if (l.GetRunText(i).empty()) std::abort();
    if (i % 2) l.SetRunStyle(i, static_cast<int>(data[i % size]));
  }
  const std::string rtf = l.GetRTF();
  if (rtf.compare(0, l.Header().size(), l.Header()) != 0 || rtf.back() != '}') std::abort();
  for (unsigned char c : rtf.substr(l.Header().size()))
    if (c < 32 || c >= 128) std::abort();
  return 0;
}
