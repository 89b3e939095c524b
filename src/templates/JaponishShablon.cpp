// The Japanese picture puzzle's model: colours in the cells, runs, the used rectangle, the bitmap
// import, the region text and the statistics.
#include "templates/JaponishShablon.h"

#include <algorithm>
#include <cstdio>

#include "platform/Bitmap.h"
#include "platform/Codepage.h"
#include "settings/KindNames.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/ComExport.h"

namespace {
std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

constexpr int32_t kInitialColors[kJaponishColors] = {0xFFFFFF, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                                     0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                                     0xFF0000, 0xFF00FF, 0xFFFF00, 0x000000};
}  // namespace

TJaponishPalette DefaultJaponishPalette() {
  TJaponishPalette p;
  for (int i = 0; i < kJaponishColors; ++i) p.Colors[static_cast<size_t>(i)] = TColorRec{kInitialColors[i], kColorModelRgb};
  return p;
}

TJaponishShablon::TJaponishShablon(int width, int height, int kind)
    : TShablon(width, height, kind), Palette(DefaultJaponishPalette()) {
  SetStyleSections(true, false, false);
  KeyWordAllowed = false;
}

void TJaponishShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  (void)x, (void)y, (void)left, (void)top, (void)list;
}

void TJaponishShablon::MakeFragmentExportList(TComExport& list, const TCoord& path) {
  (void)path;
  list.Clear();
}

// ---- runs ----

void TJaponishShablon::ScanRuns(int count, const std::function<int(int)>& colorAt,
                                std::vector<TJaponishRun>& runs) const {
  runs.clear();
  const int back = BackColorIndex;
  int prev = back;
  for (int i = 0; i < count; ++i) {
    const int e = colorAt(i);
    // In the two-colour variant neighbouring runs of different colours are one run.
    const bool continues = e == prev || (TwoColors() && e != back && prev != back);
    if (!continues && prev != back) runs.back().end = i;
    if (e != back && !continues) runs.push_back(TJaponishRun{e, 0, count - 1});
    if (e != back) ++runs.back().length;
    if (!continues) prev = e;
  }
}

int TJaponishShablon::MaxRowClues() const {
  std::vector<TJaponishRun> runs;
  size_t most = 0;
  for (int y = 0; y < Height(); ++y) {
    ScanRuns(Width(), [&](int i) { return CellColor(Width() - 1 - i, y); }, runs);
    most = std::max(most, runs.size());
  }
  return static_cast<int>(most);
}

int TJaponishShablon::MaxColumnClues() const {
  std::vector<TJaponishRun> runs;
  size_t most = 0;
  for (int x = 0; x < Width(); ++x) {
    ScanRuns(Height(), [&](int i) { return CellColor(x, Height() - 1 - i); }, runs);
    most = std::max(most, runs.size());
  }
  return static_cast<int>(most);
}

// ---- sizes ----

int TJaponishShablon::GetDrawWidth() const {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetUsedRect(x1, y1, x2, y2);
  return CellSize * (x2 - x1 + ClueColumns()) + 2 * PenWidth;
}

int TJaponishShablon::GetDrawHeight() const {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetUsedRect(x1, y1, x2, y2);
  return CellSize * (y2 - y1 + ClueRows()) + 2 * PenWidth;
}

// ---- bitmap import ----

void TJaponishShablon::ImportBitmap(const TBitmap& bitmap, const TJaponishImport& import) {
  if (bitmap.IsEmpty()) return;
  const int w = bitmap.Width(), h = bitmap.Height();
  if (w > kMaxShablonSize || h > kMaxShablonSize) {
    ShowError(Cp("Максимальный размер файла превышает 200x200!"));
    return;
  }
  int colors = 0;
  if (bitmap.BitCount() == 1) colors = 2;
  else if (bitmap.BitCount() == 4) colors = 16;
  else if (bitmap.BitCount() == 8 && import.Allow8Bit) colors = 16;
  // An 8-bit picture is taken one index a pixel; an index beyond the palette has no colour here.
  bool fits = colors != 0;
  for (int y = 0; fits && bitmap.BitCount() == 8 && y < h; ++y)
    for (int x = 0; fits && x < w; ++x) fits = bitmap.PixelIndex(x, y) < kJaponishColors;
  if (!fits) {
    ShowError(Cp("Максимальное количество цветов превышает 16!"));
    return;
  }
  Palette.ColorCount = static_cast<uint8_t>(colors);
  Palette.Colors = import.Colors;
  SetWidth(w);
  SetHeight(h);
  ClearBlock(0, 0, Width() - 1, Height() - 1, true);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetNumber(x, y, bitmap.PixelIndex(x, y) & 0x0F);
  BackColorIndex = static_cast<uint8_t>(CellColor(0, h - 1));
}

// ---- region text ----

std::string TJaponishShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  std::string s = RegionHeader(x1, y1, x2, y2);
  s.push_back(static_cast<char>(128 + Palette.ColorCount));
  for (const TColorRec& c : Palette.Colors) {
    s += PackInt32(c.Color);
    s.push_back(static_cast<char>(c.Model));
  }
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) s.push_back(static_cast<char>(CellColor(x, y)));
  s.push_back(static_cast<char>(48 + BackColorIndex));
  return s;
}

bool TJaponishShablon::ParseRegion(std::string_view text, int x, int y) {
  const std::string bad = Cp("Неверный формат шаблона!");
  if (text.size() <= 67) {
    ShowError(bad);
    return false;
  }
  const bool fiveCharColors = (static_cast<unsigned char>(text[3]) & 0x80) != 0;
  const size_t colorBytes = fiveCharColors ? 5 : 4;
  RegionFrame f;
  if (!ReadRegionFrame(text, {Kind()}, 1 + kJaponishColors * colorBytes, 1, f)) return false;
  // Every colour index must name a palette entry: checked before anything changes.
  const size_t cellsEnd = f.body + static_cast<size_t>(f.w) * static_cast<size_t>(f.h);
  const bool hasBack = text.size() > cellsEnd;
  bool indexesOk = !hasBack || static_cast<unsigned>(static_cast<unsigned char>(text[cellsEnd]) - 48) < kJaponishColors;
  for (size_t i = f.body; indexesOk && i < cellsEnd; ++i) indexesOk = static_cast<unsigned char>(text[i]) < kJaponishColors;
  if (!indexesOk) {
    ShowError(bad);
    return false;
  }
  TJaponishPalette palette = Palette;
  palette.ColorCount = static_cast<uint8_t>(static_cast<unsigned char>(text[3]) & 0x7F);
  for (size_t k = 0, at = 4; k < kJaponishColors; ++k, at += colorBytes) {
    palette.Colors[k].Color = UnpackInt32(text.substr(at, 4));
    palette.Colors[k].Model = fiveCharColors ? static_cast<uint8_t>(text[at + 4]) : kColorModelRgb;
  }
  ClearBlock(x, y, x + f.w - 1, y + f.h - 1, false);
  Palette = palette;
  size_t i = f.body;
  for (int cx = x; cx < x + f.w; ++cx)
    for (int cy = y; cy < y + f.h; ++cy, ++i)
      if (InGrid(cx, cy)) SetNumber(cx, cy, static_cast<unsigned char>(text[i]));
  if (hasBack) BackColorIndex = static_cast<uint8_t>(static_cast<unsigned char>(text[cellsEnd]) - 48);
  return true;
}

// ---- statistics ----

std::string TJaponishShablon::GetStatistics() const {
  const int all = Width() * Height();
  int working = 0;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) working += IsLetterCell(x, y) ? 1 : 0;
  const std::string kindName =
      Kind() >= 0 && Kind() < TemplateKindCount ? TemplateKindNames[static_cast<size_t>(Kind())] : std::string();
  char percent[32];
  std::snprintf(percent, sizeof percent, "%3.2f%%", all > 0 ? working * 100.0 / all : 0.0);
  return Cp("Тип кроссворда - ") + kindName + "\r\n" + Cp("Общее число цветов в кроссворде - ") +
         std::to_string(Palette.ColorCount) + "\r\n" + Cp("Общее число клеток кроссворде - ") + std::to_string(all) +
         "\r\n" + Cp("Общее число рабочих клеток - ") + std::to_string(working) + "\r\n" +
         Cp("Процент \"черноты\" - ") + percent + "\r\n";
}
