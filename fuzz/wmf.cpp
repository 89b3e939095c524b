// Reads arbitrary bytes as a metafile, plays what was read and writes it back as WMF.
#include "MetafileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzMetafile(data, size, false); }
