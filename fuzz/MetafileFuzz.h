#pragma once
// Reads arbitrary bytes as a metafile, plays what was read and writes it back out in one format.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Metafile.h"
#include "platform/NullCanvas.h"

class CheckingCanvas : public NullCanvas {
 public:
  void PolyPolygon(const std::vector<TPoint>& p, const std::vector<int>& c) override {
    size_t n = 0;
    for (int k : c) n += size_t(k);
    if (n > p.size()) __builtin_trap();  // a picture must never promise more points than it has
  }
};

inline int FuzzMetafile(const uint8_t* data, size_t size, bool writeEmf) {
  TMetafile mf;
  if (!mf.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size))) {
    // TV_FUZZ_LOG=1 says which check refused each input, to tell a good seed from one refused early.
    if (std::getenv("TV_FUZZ_LOG")) std::fprintf(stderr, "refused: %s\n", mf.LoadError().c_str());
    return 0;
  }
  CheckingCanvas c;
  mf.Play(c, {0, 0, 640, 480});
  TMetafile back;
  back.LoadFromBytes(writeEmf ? mf.SaveToEmf() : mf.SaveToWmf());
  return 0;
}
