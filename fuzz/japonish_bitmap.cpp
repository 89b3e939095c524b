// Bitmaps into a Japanese template: every file the BMP reader accepts is imported, with and without
// the 8-bit permission, and the picture must come out as a valid template that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "settings/DrawHelpers.h"
#include "settings/Services.h"
#include "templates/JaponishShablon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetMessagesEnabled(false);
  TBitmap bitmap;
  if (!bitmap.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  std::vector<TColorRec> colors;
  PaletteToColors(bitmap, colors);
  for (uint8_t allow : {uint8_t{0}, uint8_t{1}}) {
    TJaponishImport import;
    for (size_t i = 0; i < colors.size() && i < import.Colors.size(); ++i) import.Colors[i] = colors[i];
    import.Allow8Bit = allow;
    TJaponishShablon s(3, 3);
    s.ImportBitmap(bitmap, import);
    if (s.Width() > kMaxShablonSize || s.Height() > kMaxShablonSize || s.BackColorIndex >= kJaponishColors) std::abort();
    for (int x = 0; x < s.Width(); ++x)
      for (int y = 0; y < s.Height(); ++y)
        if (s.CellColor(x, y) >= kJaponishColors) std::abort();
    const std::string text = s.SerializeRegion(0, 0, s.Width() - 1, s.Height() - 1);
    TJaponishShablon t(s.Width(), s.Height());
    if (!t.ParseRegion(text, 0, 0) || t.SerializeRegion(0, 0, t.Width() - 1, t.Height() - 1) != text) std::abort();
    (void)s.GetStatistics();
    (void)s.MaxRowClues();
    (void)s.MaxColumnClues();
  }
  return 0;
}
