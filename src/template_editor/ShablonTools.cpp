#include "template_editor/ShablonTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/Bitmap.h"
#include "settings/DrawHelpers.h"
#include "settings/Services.h"
#include "templates/Shablon.h"
#include "templates/ShablonFactory.h"
#include "templates/ShablonFiles.h"

const std::array<TStrelkaPanel, 8>& StrelkaPanels() {
  static const std::array<TStrelkaPanel, 8> p = {{
      {"pn11", -1, -1, 2, 6, 2, 5},
      {"pn12", 0, -1, 1, 5, 1, 10},
      {"pn13", 1, -1, 7, 4, 7, 4},
      {"pn21", -1, 0, 3, 10, 3, 6},
      {"pn23", 1, 0, 10, 3, 6, 3},
      {"pn31", -1, 1, 4, 7, 4, 7},
      {"pn32", 0, 1, 6, 1, 10, 1},
      {"pn33", 1, 1, 5, 2, 5, 2},
  }};
  return p;
}

namespace {
bool KindPossible(int kind, uint8_t mask) { return kind >= 1 && kind <= 7 && ((mask >> (kind - 1)) & 1); }
}  // namespace

uint8_t StrelkaPanelChoice(uint8_t a, uint8_t maskV, uint8_t maskH, int p1, int p2, int p3, int p4) {
  const bool lowIncoming = maskH & 0x80, highIncoming = maskV & 0x80;
  const int low = lowIncoming ? p4 : p3, high = highIncoming ? p2 : p1;
  const int lowFlag = lowIncoming ? 0x40 : 0, highFlag = highIncoming ? 0x80 : 0;
  const bool lowOk = KindPossible(low, maskH), highOk = KindPossible(high, maskV);
  int r = a;
  if ((a & 0x07) == low) {
    if (highOk)
      r = (high << 3) | highFlag;
    else
      r = (a & 0x38) | (highIncoming ? (a & 0x80) : 0);
  } else if (((a >> 3) & 0x07) == high) {
    r = a & 0x47;
  } else if (lowOk) {
    r = (a & 0xB8) | low | lowFlag;
  } else if (highOk) {
    r = (a & 0x47) | (high << 3) | highFlag;
  }
  return static_cast<uint8_t>(r);
}

std::array<TPanelState, 8> StrelkaPanelStates(const TShablon& t, int x, int y) {
  std::array<TPanelState, 8> s{};
  for (size_t i = 0; i < 8; ++i) {
    const int nx = x + StrelkaPanels()[i].dx, ny = y + StrelkaPanels()[i].dy;
    if (!t.InGrid(nx, ny))
      s[i] = TPanelState::Hidden;
    else
      s[i] = t.IsLetterCell(nx, ny) ? TPanelState::Letter : TPanelState::Clue;
  }
  return s;
}

int StrelkaAutoPanel(const std::array<TPanelState, 8>& states, uint8_t maskV, uint8_t maskH) {
  if (maskV != 0 && maskH != 0) return -1;
  int found = -1;
  for (int i = 0; i < 8; ++i) {
    if (states[static_cast<size_t>(i)] != TPanelState::Clue) continue;
    if (found >= 0) return -1;
    found = i;
  }
  return found;
}

int NextChainStep(int step) {
  switch (step) {
    case 4: return 2;
    case 2: return 6;
    case 6: return 8;
    case 8: return 4;
    default: return 2;
  }
}

int NextCrossChainValue(int value, int shift) {
  const int group = ((value >> shift) + 1) & 3;
  return ((value & ~(3 << shift)) | (group << shift)) & 0xFF;
}

int NextTurnFlags(int flags, int shift) {
  const int g = (flags >> shift) & 3;
  const int next = g == 0 ? 1 : g == 1 ? 2 : g == 2 ? 0 : 1;
  return ((flags & ~(3 << shift)) | (next << shift)) & 0xFF;
}

namespace {
int Divisor(int k) {
  int d = 1;
  for (int i = 0; i < k; ++i) d *= 3;
  return d;
}
}  // namespace

std::string JaponishSizeItemText(int width, int height, int k) {
  const int d = Divisor(k);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%dx%d (/%d)", width / d, height / d, d);
  return buf;
}

bool JaponishSizeItemUsable(int width, int height, int k) {
  const int d = Divisor(k);
  return width / d > 0 && height / d > 0;
}

TBitmap EightToFourBits(const TBitmap& source) {
  if (source.BitCount() != 8 || source.IsEmpty()) return source;
  std::vector<TColor> pal = source.Palette();
  if (pal.size() > 16) pal.resize(16);
  if (pal.empty()) pal.push_back(clBlack);
  TBitmap out(source.Width(), source.Height(), 4, pal);
  auto nearest = [&](TColor c) {
    int best = 0;
    long bestD = -1;
    for (size_t i = 0; i < pal.size(); ++i) {
      const long dr = (c & 0xFF) - (pal[i] & 0xFF), dg = ((c >> 8) & 0xFF) - ((pal[i] >> 8) & 0xFF),
                 db = ((c >> 16) & 0xFF) - ((pal[i] >> 16) & 0xFF);
      const long d = dr * dr + dg * dg + db * db;
      if (bestD < 0 || d < bestD) bestD = d, best = static_cast<int>(i);
    }
    return best;
  };
  for (int y = 0; y < source.Height(); ++y)
    for (int x = 0; x < source.Width(); ++x) {
      const int i = source.PixelIndex(x, y);
      out.SetPixelIndex(x, y, i < static_cast<int>(pal.size()) ? i : nearest(source.PixelColor(x, y)));
    }
  return out;
}

void BuildJaponishPreview(const TBitmap& loaded, int sizeItem, bool trueColor, bool convert, TBitmap& preview,
                          std::vector<TColorRec>& colors) {
  preview = loaded;
  PaletteToColors(loaded, colors);
  if (sizeItem > 0) {
    for (int k = 0; k < sizeItem && !preview.IsEmpty(); ++k) {
      TBitmap next;
      ShrinkBitmap3(preview, trueColor, convert, next);
      preview = std::move(next);
    }
    PaletteToColors(preview, colors);
  } else if (loaded.BitCount() == 8 && convert) {
    preview = EightToFourBits(loaded);
    PaletteToColors(preview, colors);
  }
}

TPreviewPlace PlacePreview(int width, int height, int boxWidth, int boxHeight) {
  if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return {0, 0, 0, 0};
  const double scale = std::max(static_cast<double>(width) / boxWidth, static_cast<double>(height) / boxHeight);
  if (scale > 1) {
    width = std::max(1, static_cast<int>(std::lround(width / scale)));
    height = std::max(1, static_cast<int>(std::lround(height / scale)));
  }
  return {(boxWidth - width) / 2, (boxHeight - height) / 2, width, height};
}

namespace {
bool StartAllowed(const TShablon& t, int colour, int x, int y) {
  if (!t.IsLetterCell(x, y)) return false;
  if (colour == 2) return true;
  return ((x + y) % 2 == 0) == (colour == 1);
}
}  // namespace

bool KnightRandomStart(const TShablon& t, int colour, int& x, int& y) {
  for (int i = 0; i < 201; ++i) {
    const int rx = RandomInt(t.Width()), ry = RandomInt(t.Height());
    if (StartAllowed(t, colour, rx, ry)) {
      x = rx, y = ry;
      return true;
    }
  }
  for (int cx = 0; cx < t.Width(); ++cx)
    for (int cy = 0; cy < t.Height(); ++cy)
      if (StartAllowed(t, colour, cx, cy)) {
        x = cx, y = cy;
        return true;
      }
  return false;
}

std::vector<std::pair<int, int>> FindIdenticalPairs(const std::vector<std::string>& paths,
                                                    const std::function<void(int done)>& progress) {
  // Each file once: the same comparisons as loading both templates for every pair.
  std::vector<std::unique_ptr<TShablon>> loaded(paths.size());
  const bool was = MessagesEnabled();
  SetMessagesEnabled(false);
  for (size_t i = 0; i < paths.size(); ++i) {
    int kind = 0, w = 0, h = 0;
    if (!CheckShablonFile(paths[i], kind, w, h)) continue;
    std::unique_ptr<TShablon> t = CreateShablon(w, h, kind);
    if (!t) continue;
    t->FileName = paths[i];
    if (!t->LoadFromFile()) continue;
    t->TrimToUsedRect();
    t->Renumber();
    loaded[i] = std::move(t);
  }
  SetMessagesEnabled(was);
  std::vector<std::pair<int, int>> pairs;
  for (size_t i = 0; i < paths.size(); ++i) {
    for (size_t j = i + 1; loaded[i] && j < paths.size(); ++j)
      if (loaded[j] && loaded[i]->IsEqual(*loaded[j])) pairs.emplace_back(static_cast<int>(i), static_cast<int>(j));
    if (progress) progress(static_cast<int>(i) + 1);
  }
  return pairs;
}
