// Definition tags: any text parses without reading out of range, the tag count never exceeds the text,
// and the text left is a tail of the input (less trailing line breaks) unless the parse was cut.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "crosswords/Opr.h"
#include "dictionaries/WorkDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TWorkDictionary dictionary;
  const std::string text(reinterpret_cast<const char*>(data), size);
  TOprTags t;
  ParseOprTags(text, DefaultFormatParameters, &dictionary, true, t);
  if (t.TagCount < 0 || static_cast<size_t>(t.TagCount) > text.size()) abort();
  ParseOprTags(text, DefaultFormatParameters, nullptr, false, t);
  if (!t.Text.empty() && text.compare(static_cast<size_t>(t.TagCount), t.Text.size(), t.Text) != 0) abort();
  (void)StripOprTags(text, true);
  return 0;
}
