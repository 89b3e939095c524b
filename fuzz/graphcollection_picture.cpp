// Reads arbitrary bytes as one picture of the collection (bitmap, JPEG or metafile by signature);
// a bitmap that was read must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Picture.h"
#include "platform/RecordingCanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TPicture pic;
  if (!pic.LoadFromBytes(bytes)) return 0;
  if (pic.Bytes() != bytes) __builtin_trap();
  if (const TBitmap* b = pic.Bitmap()) {
    TBitmap back;
    if (!back.LoadFromBytes(b->SaveToBytes()) || back.Width() != b->Width() || back.Height() != b->Height() ||
        back.BitCount() != b->BitCount())
      __builtin_trap();
    for (int y = 0; y < b->Height(); y += 5)
      for (int x = 0; x < b->Width(); x += 5)
        if (b->Indexed() ? back.PixelIndex(x, y) != b->PixelIndex(x, y) : back.PixelColor(x, y) != b->PixelColor(x, y))
          __builtin_trap();
  }
  RecordingCanvas c;
  c.StretchDraw(Rect(0, 0, 50, 50), pic);
  return 0;
}
