#include "templates/ShablonFiles.h"

#include <algorithm>

#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/Shablon.h"

namespace {
const std::string& BadFormatText() {
  static const std::string t = Utf8ToCp1251("Неверный формат шаблона!");
  return t;
}
const std::string& WrongKindText() {
  static const std::string t = Utf8ToCp1251("Несовместимый тип шаблона!");
  return t;
}

int Field(std::string_view text, size_t i) { return static_cast<unsigned char>(text[i]) - 48; }

bool HasSignature(std::string_view text) { return text.substr(0, kShablonSignature.size()) == kShablonSignature; }
}  // namespace

bool TShablon::ReadRegionFrame(std::string_view text, std::initializer_list<int> kinds,
                               size_t headerExt, size_t bytesPerCell, RegionFrame& frame) const {
  if (text.size() <= 2) {
    ShowError(BadFormatText());
    return false;
  }
  frame.kind = Field(text, 0);
  frame.w = Field(text, 1);
  frame.h = Field(text, 2);
  if (std::find(kinds.begin(), kinds.end(), frame.kind) == kinds.end()) {
    ShowError(WrongKindText());
    return false;
  }
  frame.body = 3 + headerExt;
  bool sizesOk = frame.w >= 1 && frame.w <= kMaxShablonSize && frame.h >= 1 &&
                 frame.h <= kMaxShablonSize;
  if (!sizesOk || text.size() < frame.body + static_cast<size_t>(frame.w) *
                                                 static_cast<size_t>(frame.h) * bytesPerCell) {
    ShowError(BadFormatText());
    return false;
  }
  return true;
}

std::string TShablon::RegionHeader(int x1, int y1, int x2, int y2) const {
  int w = std::max(0, x2 - x1 + 1), h = std::max(0, y2 - y1 + 1);
  return std::string{static_cast<char>(48 + Kind()), static_cast<char>(48 + w),
                     static_cast<char>(48 + h)};
}

bool TShablon::ParseRegion(std::string_view text, int x, int y) { return ParseLetterRegion(text, x, y, {Kind()}); }

bool TShablon::ParseLetterRegion(std::string_view text, int x, int y, std::initializer_list<int> kinds) {
  RegionFrame f;
  if (!ReadRegionFrame(text, kinds, 0, 1, f)) return false;
  ReadLetterBlock(text, f, x, y, false);
  return true;
}

void TShablon::ReadLetterBlock(std::string_view text, const RegionFrame& f, int x, int y, bool symmetric) {
  ClearBlock(x, y, x + f.w - 1, y + f.h - 1, false);
  size_t i = f.body;
  for (int cx = x; cx < x + f.w; ++cx)
    for (int cy = y; cy < y + f.h; ++cy, ++i) {
      if (!InGrid(cx, cy)) continue;
      if (symmetric) SetLetterCellSym(cx, cy, text[i] == 1);
      else SetLetterCell(cx, cy, text[i] == 1);
    }
}

std::string TShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  std::string s = RegionHeader(x1, y1, x2, y2);
  if (x2 >= x1 && y2 >= y1)
    s.reserve(s.size() + static_cast<size_t>(x2 - x1 + 1) * static_cast<size_t>(y2 - y1 + 1));
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) s.push_back(IsLetterCell(x, y) ? '\1' : '\2');
  return s;
}

bool TShablon::SaveToFile() {
  std::string data(kShablonSignature);
  data += SerializeRegion(0, 0, Width() - 1, Height() - 1);
  if (AtomicWriteNamedFile(FileName, data)) return true;
  std::string msg = Utf8ToCp1251("Ошибка записи в файл ") + FileName;
  ShowError(msg);
  return false;
}

bool TShablon::LoadFromFile() {
  std::string text;
  if (!ReadFileToString(FileName, text, 0)) return false;
  if (!HasSignature(text)) return false;
  return ParseRegion(std::string_view(text).substr(kShablonSignature.size()), 0, 0);
}

bool CheckShablonFile(const std::string& fileName, int& kind, int& width, int& height) {
  kind = 0;
  width = 1;
  height = 1;
  std::string text;
  if (!ReadFileToString(fileName, text, 256)) return false;
  if (!HasSignature(text)) return false;
  std::string_view rest = std::string_view(text).substr(kShablonSignature.size());
  if (rest.size() < 4) return false;
  int k = Field(rest, 0), w = Field(rest, 1), h = Field(rest, 2);
  // A header no template can have would only make the caller's template fail later.
  if (k < 0 || k >= kShablonKindCount || w < 1 || w > kMaxShablonSize || h < 1 ||
      h > kMaxShablonSize)
    return false;
  kind = k;
  width = w;
  height = h;
  return true;
}

std::string GetShablonName(const TShablon& shablon) {
  std::string name = FileNameOnly(shablon.FileName);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}
