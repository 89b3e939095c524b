// Shape scripts come from files the user names: any bytes must run without fault, stay within the point
// limit and report errors in the documented form.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "templates/ShapeScript.h"
#include "templates/StyleRecords.h"
#include "templates/Syllables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  // The first bytes choose the box: unit and sizes up to a few thousand units, some of them zero.
  const int unit = data[0] * 16, w = data[1] * 24, h = data[2] * 24;
  const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::vector<std::string> lines = SplitScriptLines(text);
  std::vector<TShapePoint> pts;
  std::string errors;
  ParseShapeScript(lines, unit, -7, 11, w, h, pts, errors);
  if (pts.size() > static_cast<size_t>(MaxShapePoints)) std::abort();
  for (size_t i = 1; i < pts.size(); ++i)
    if (pts[i] == pts[i - 1]) std::abort();
  if (errors.size() >= 2 && errors.compare(errors.size() - 2, 2, "\r\n") == 0) std::abort();
  // The same script parsed again gives the same points.
  std::vector<TShapePoint> again;
  std::string errors2;
  ParseShapeScript(lines, unit, -7, 11, w, h, again, errors2);
  if (again != pts || errors2 != errors) std::abort();
  (void)HyphenateText(text);
  // The built-in shapes with parameters as a style file may hold them (any 32-bit value).
  if (size >= 20) {
    TKletkaForm form;
    form.Shape = static_cast<uint8_t>(data[3] % 12);
    auto int32At = [&](size_t at) {
      return static_cast<int32_t>(static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
                                  static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24);
    };
    form.Param1 = int32At(4);
    form.Param2 = int32At(8);
    form.Param3 = int32At(12);
    form.Param4 = int32At(16);
    std::vector<std::string> script;
    MakeShapeScript(form, script);
    if (script.empty()) std::abort();
    ParseShapeScript(script, unit, 0, 0, w, h, pts, errors);
  }
  return 0;
}
