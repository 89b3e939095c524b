// Shape scripts come from files the user names: any bytes must run without fault, stay within the point
// limit and report errors in the documented form.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "templates/ShapeScript.h"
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
  return 0;
}
