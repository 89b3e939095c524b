#include "templates/Shablon.h"

#include <algorithm>

#include "templates/GraphCollection.h"

namespace {
int ClampSize(int v) { return std::clamp(v, 1, kMaxShablonSize); }
}  // namespace

TShablon::TShablon(int width, int height, int kind)
    : CharKletka(DefaultCharKletka()),
      NotCharKletka(DefaultNotCharKletka()),
      Digits(DefaultDigits()),
      StenkaColor(ColorFromTColor(0)),
      Strelka(DefaultStrelka()),
      WideAbris(DefaultWideAbris()),
      KeyWordKletka(DefaultKeyWordKletka()),
      KeyWordDigits(DefaultKeyWordDigits()),
      Addishen(DefaultAddishen()),
      Pictures(std::make_unique<TGraphCollection>()),
      StrelkaPictures(std::make_unique<TGraphCollection>()),
      width_(ClampSize(width)),
      height_(ClampSize(height)),
      kind_(kind) {
  Reserve(width_, height_);
  // Symmetric editing is off here, so the clearing touches no mirror cell.
  ClearBlock(0, 0, width_ - 1, height_ - 1, false);
}

TShablon::~TShablon() = default;

void TShablon::Reserve(int w, int h) {
  if (w <= capW_ && h <= capH_) return;
  int nw = std::max(w, capW_), nh = std::max(h, capH_);
  std::vector<TShablonCell> cells(static_cast<size_t>(nw) * static_cast<size_t>(nh));
  std::vector<uint16_t> checks(cells.size(), 0);
  for (int x = 0; x < capW_; ++x)
    for (int y = 0; y < capH_; ++y) {
      size_t from = static_cast<size_t>(x) * static_cast<size_t>(capH_) + static_cast<size_t>(y);
      size_t to = static_cast<size_t>(x) * static_cast<size_t>(nh) + static_cast<size_t>(y);
      cells[to] = cells_[from];
      checks[to] = checks_[from];
    }
  cells_.swap(cells);
  checks_.swap(checks);
  capW_ = nw;
  capH_ = nh;
}

void TShablon::ZeroBlock(int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, capW_ - 1);
  y2 = std::min(y2, capH_ - 1);
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      cells_[Index(x, y)] = TShablonCell{};
      checks_[Index(x, y)] = 0;
    }
}

void TShablon::ClearBlock(int x1, int y1, int x2, int y2, bool letter) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1);
  y2 = std::min(y2, height_ - 1);
  if (x2 < x1 || y2 < y1) return;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      Cell(x, y) = TShablonCell{};
      SetLetterCell(x, y, letter);
    }
}

void TShablon::SetWidth(int w) {
  if (w == width_ || w < 1 || w > kMaxShablonSize) return;
  if (w > width_) {
    Reserve(w, height_);
    // The columns that come back must not bring old data with them.
    ZeroBlock(width_, 0, w - 1, height_ - 1);
  }
  width_ = w;
}

void TShablon::SetHeight(int h) {
  if (h == height_ || h < 1 || h > kMaxShablonSize) return;
  if (h > height_) {
    Reserve(width_, h);
    ZeroBlock(0, height_, width_ - 1, h - 1);
  }
  height_ = h;
}

void TShablon::SetLetterCellSym(int x, int y, bool on) {
  SetLetterCell(x, y, on);
  if (SymmetryX.Enabled) SetLetterCell(MirrorX(x), y, on);
  if (SymmetryY.Enabled) SetLetterCell(x, MirrorY(y), on);
  if (SymmetryX.Enabled && SymmetryY.Enabled) SetLetterCell(MirrorX(x), MirrorY(y), on);
}

int TShablon::GetTurnFlags(int x, int y) const {
  return IsTurnCell(x, y) ? static_cast<int>((GetCellValue(x, y) >> 16) & 0xFF) : 0;
}

int TShablon::GetWalls(int x, int y) const {
  return HasWalls(x, y) ? static_cast<int>(GetCellValue(x, y) & 0xFF) : 0;
}

int TShablon::GetStrelka(int x, int y) const {
  return IsOprCell(x, y) ? static_cast<int>(GetCellValue(x, y) & 0xFFFF) : 0;
}

int TShablon::GetChainStep(int x, int y) const {
  return IsChainCell(x, y) ? static_cast<int>((GetCellValue(x, y) >> 8) & 0xFF) : 0;
}

void TShablon::SetStrelkaGraphics(const TStrelkaGraphics& style) {
  Strelka = style;
  BuildStrelkaPictures();
}

void TShablon::ClearCheckMarks() { std::fill(checks_.begin(), checks_.end(), uint16_t{0}); }

void TShablon::SetShowCheck(bool on) {
  ShowCheck = on;
  if (on) CheckGrid();
}

void TShablon::GetWordsAt(int x, int y, TShablonWords& list) const {
  (void)x, (void)y;
  list.Clear();
}

void TShablon::Renumber() {}

void TShablon::RenumberByWordStarts() {
  TShablonWords words;
  int n = 1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      SetNumbered(x, y, false);
      if (!IsLetterCell(x, y)) continue;
      GetWordsAt(x, y, words);
      for (const std::string& e : words)
        if (WordEntryX(e) == x && WordEntryY(e) == y) {
          SetNumber(x, y, n++);
          break;
        }
    }
}

bool TShablon::IsEqual(const TShablon& other) const {
  if (kind_ != other.kind_ || width_ != other.width_ || height_ != other.height_) return false;
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y)
      if (!(Cell(x, y) == other.Cell(x, y))) return false;
  return true;
}
