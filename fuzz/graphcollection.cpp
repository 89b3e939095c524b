// Reads arbitrary bytes as a stored picture collection; what was read must write out and read back whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "templates/GraphCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TGraphCollection g;
  g.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size));
  for (int i = 0; i < g.Count(); ++i) {
    if (g.GetKind(i) > 2 || !g.GetGraphic(i)) __builtin_trap();
    (void)g.GetFileName(i);
    (void)g.GetDataSize(i);
  }
  std::string saved = g.SaveToString();
  TGraphCollection h;
  if (!h.LoadFromString(saved) || h.Count() != g.Count() || h.SaveToString() != saved) __builtin_trap();
  return 0;
}
