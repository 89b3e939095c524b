// Template drawing-command lists: the fixed drawing order, the wide outline, fragments, used files.
#include "templates/ShablonExport.h"

#include <string>
#include <vector>

#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/Geometry.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "settings/Services.h"
#include "templates/ClassicShablon.h"
#include "templates/ComExport.h"
#include "templates/GraphCollection.h"
#include "templates/Shablon.h"

namespace {

constexpr int kSideBottom = 1, kSideRight = 2, kSideTop = 4, kSideLeft = 8;

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

std::string ProgressText() { return Utf8ToCp1251("Экспорт в формате CDR. Шаблон..."); }

}  // namespace

// ---- the wide outline ----

void TShablon::TraceContour(bool outlineOnly, std::vector<std::string>& out) const {
  out.clear();
  const int w = Width(), h = Height();
  auto inside = [&](int x, int y) { return InGrid(x, y) && (IsLetterCell(x, y) || IsSpecialCell(x, y)); };
  auto boundary = [&](int nx, int ny) {
    if (IsOutOfGrid(nx, ny)) return true;
    if (inside(nx, ny)) return false;
    return !outlineOnly || !IsInnerCell(nx, ny);
  };
  std::vector<uint8_t> walked(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!inside(x, y)) continue;
      for (int side : {kSideTop, kSideBottom, kSideLeft, kSideRight}) {
        if (walked[static_cast<size_t>(x) * h + y] & side) continue;
        const int nx = x + (side == kSideRight) - (side == kSideLeft);
        const int ny = y + (side == kSideBottom) - (side == kSideTop);
        if (boundary(nx, ny)) out.push_back(FollowContour(x, y, side, walked));
      }
    }
  }
}

std::string TShablon::FollowContour(int x, int y, int side, std::vector<uint8_t>& walked) const {
  const int h = Height();
  auto in = [&](int cx, int cy) { return InGrid(cx, cy) && (IsLetterCell(cx, cy) || IsSpecialCell(cx, cy)); };
  auto out = [&](int cx, int cy) { return IsOutOfGrid(cx, cy); };
  auto isWalked = [&](int cx, int cy, int s) {
    return InGrid(cx, cy) && (walked[static_cast<size_t>(cx) * h + cy] & s) != 0;
  };
  std::string text;
  text += static_cast<char>(x);
  text += static_cast<char>(y);
  text += static_cast<char>(side);
  for (;;) {
    if (!InGrid(x, y)) break;  // cannot happen on a consistent grid; keeps a bad one from looping
    walked[static_cast<size_t>(x) * h + y] |= static_cast<uint8_t>(side);
    switch (side) {
      case kSideTop:
        text += '6';
        if (out(x + 1, y)) side = kSideRight;
        else if (out(x + 1, y - 1)) { if (in(x + 1, y)) ++x; else side = kSideRight; }
        else if (in(x + 1, y - 1)) { ++x; --y; side = kSideLeft; }
        else if (in(x + 1, y)) ++x;
        else side = kSideRight;
        break;
      case kSideRight:
        text += '2';
        if (out(x, y + 1)) side = kSideBottom;
        else if (out(x + 1, y + 1)) { if (in(x, y + 1)) ++y; else side = kSideBottom; }
        else if (in(x + 1, y + 1)) { ++x; ++y; side = kSideTop; }
        else if (in(x, y + 1)) ++y;
        else side = kSideBottom;
        break;
      case kSideBottom:
        text += '4';
        if (out(x - 1, y)) side = kSideLeft;
        else if (out(x - 1, y + 1)) { if (in(x - 1, y)) --x; else side = kSideLeft; }
        else if (in(x - 1, y + 1)) { --x; ++y; side = kSideRight; }
        else if (in(x - 1, y)) --x;
        else side = kSideLeft;
        break;
      default:
        text += '8';
        if (out(x, y - 1)) side = kSideTop;
        else if (out(x - 1, y - 1)) { if (in(x, y - 1)) --y; else side = kSideTop; }
        else if (in(x - 1, y - 1)) { --x; --y; side = kSideBottom; }
        else if (in(x, y - 1)) --y;
        else side = kSideTop;
        break;
    }
    if (isWalked(x, y, side)) break;
  }
  return text;
}

void TShablon::AddContourToList(TComExport& list, int left, int top) const {
  std::vector<std::string> contours;
  TraceContour(WideAbris.OutlineOnly, contours);
  for (const std::string& c : contours)
    list.AddOutline(static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]), left, top, c.substr(2));
}

// ---- cells ----

void TShablon::AddPlainCellToList(int x, int y, int left, int top, TComExport& list) const {
  if (x >= Width() || y >= Height() || x < 0 || y < 0) return;
  const TPoint p = CellToCdrPoint(x - left, y - top);
  if (IsLetterCell(x, y)) {
    if (KeyWordKletka.NoPaint || GetKeyWordIndex(x, y) < 0)
      list.AddCell(p.x, p.y, 0, false);
    else
      list.AddKeyDigit(p.x, p.y, x, y);
    if (IsNumbered(x, y)) list.AddNumber(p.x, p.y, GetCellNumber(x, y));
  } else if (NotCharKletka.ShowOutside || IsInnerCell(x, y)) {
    list.AddCell(p.x, p.y, 1, false);
  }
}

// Kinds supply their own cells; a kind without drawing of its own draws its cells plainly.
void TShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  AddPlainCellToList(x, y, left, top, list);
}

void TClassicShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  AddPlainCellToList(x, y, left, top, list);
}

void TShablon::AddWallsToList(int x, int y, int left, int top, TComExport& list) const {
  (void)x, (void)y, (void)left, (void)top, (void)list;
}

void TShablon::GetUsedFiles(std::vector<std::string>& files) const {
  files.clear();
  if (!Trimmed(Addishen.BackgroundPicture).empty()) files.push_back(Addishen.BackgroundPicture);
  for (const TKletkaGraphics* g : {&CharKletka, &NotCharKletka, &KeyWordKletka})
    if (g->Form.ImportType == 1 && !g->Form.File1.empty()) files.push_back(g->Form.File1);
}

// ---- the whole picture ----

void TShablon::MakeExportList(TComExport& list) {
  Renumber();
  MarkInnerCells();
  int left = 0, top = 0, right = 0, bottom = 0;
  GetUsedRect(left, top, right, bottom);
  list.AddProgressText(ProgressText());
  if (!Trimmed(Addishen.BackgroundPicture).empty()) list.AddBackground(Addishen.BackgroundPicture);
  if (WideAbris.Show) AddContourToList(list, left, top);
  for (int x = left; x < right; ++x)
    for (int y = top; y < bottom; ++y)
      if (!IsLetterCell(x, y)) AddCellToList(x, y, left, top, list);
  for (int x = left; x < right; ++x)
    for (int y = top; y < bottom; ++y)
      if (IsLetterCell(x, y) && (KeyWordKletka.NoPaint || GetKeyWordIndex(x, y) < 0))
        AddCellToList(x, y, left, top, list);
  if (HasWallStyle)
    for (int x = left; x < right; ++x)
      for (int y = top; y < bottom; ++y) AddWallsToList(x, y, left, top, list);
  if (!KeyWordKletka.NoPaint)
    for (int x = left; x < right; ++x)
      for (int y = top; y < bottom; ++y)
        if (GetKeyWordIndex(x, y) >= 0) AddCellToList(x, y, left, top, list);
  if (KeyWordTableDrawn()) {
    // One row of boxes a row below the drawn grid, inside the two rows the drawing height reserves.
    const int tableRow = bottom - top + 1;
    int x = 0, y = 0;
    for (int n = 1; GetKeyWordCell(n, x, y); ++n) {
      const TPoint p = CellToCdrPoint(n - 1, tableRow);
      list.AddKeyDigit(p.x, p.y, x, y);
    }
  }
}

void TShablon::MakeFragmentExportList(TComExport& list, const TCoord& path) {
  Renumber();
  MarkInnerCells();
  list.AddProgressText(ProgressText());
  const int fw = FragmentWidth, fh = FragmentHeight;
  WalkFragments(path, [&](int px, int py, int cx, int cy) {
    const int left = px - cx, top = py - cy;
    for (int x = px; x < px + fw; ++x)
      for (int y = py; y < py + fh; ++y)
        if (InGrid(x, y) && !IsLetterCell(x, y)) AddCellToList(x, y, left, top, list);
    for (int x = px; x < px + fw; ++x)
      for (int y = py; y < py + fh; ++y)
        if (IsLetterCell(x, y) && (KeyWordKletka.NoPaint || GetKeyWordIndex(x, y) < 0))
          AddCellToList(x, y, left, top, list);
    if (!KeyWordKletka.NoPaint)
      for (int x = px; x < px + fw; ++x)
        for (int y = py; y < py + fh; ++y)
          if (InGrid(x, y) && GetKeyWordIndex(x, y) >= 0) AddCellToList(x, y, left, top, list);
  });
}

bool TShablon::FindFragmentCell(int x, int y, const TCoord& path, int& column, int& row) const {
  column = -1;
  row = -1;
  const int fw = FragmentWidth, fh = FragmentHeight;
  WalkFragments(path, [&](int px, int py, int cx, int cy) {
    // The first block that holds the cell.
    if (column < 0 && x >= px && x < px + fw && y >= py && y < py + fh) {
      column = cx + (x - px);
      row = cy + (y - py);
    }
  });
  return column >= 0;
}

void TShablon::WalkFragments(const TCoord& path,
                             const std::function<void(int px, int py, int cx, int cy)>& visit) const {
  const int fw = FragmentWidth, fh = FragmentHeight;
  if (fw <= 0 || fh <= 0) return;
  // Cursor c, r; blocks lie one empty cell apart.
  int c = 0, r = 0;
  for (int i = 0; i < path.Count(); ++i) {
    visit(path.GetX(i), path.GetY(i), c + c / fw, r + r / fh);
    c += fw;
    if (c >= Width()) {
      r += fh;
      if (r >= Height()) break;
      c = 0;
    }
  }
}

bool SaveEmbeddedPictures(const TShablon& shablon, const std::string& folder) {
  if (!shablon.Pictures) return true;
  const TGraphCollection& pics = *shablon.Pictures;
  for (int i = 0; i < pics.Count(); ++i) {
    // Only the file name is used: a picture named "../x.jpg" or "C:\x.jpg" stays inside the folder.
    const std::string name = FileNameOnly(pics.GetFileName(i));
    const TPicture* pic = pics.GetGraphic(i);
    const bool nameOk = !name.empty() && name != "." && name != "..";
    if (!nameOk || !pic || !AtomicWriteFile(ToFsPath(JoinPath(folder, name)), pic->Bytes())) {
      ShowError(Utf8ToCp1251("Ошибка реэкспорта вложенной графики"));
      return false;
    }
  }
  return true;
}
