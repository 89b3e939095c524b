// The editor's fast view: the visible part of the grid at screen resolution.
#include "templates/FastDraw.h"

#include <QImage>
#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "settings/DrawHelpers.h"
#include "templates/GraphCollection.h"
#include "templates/Marks.h"
#include "templates/Shablon.h"

namespace {

constexpr TColor kButtonFace = 0xF0F0F0;
constexpr TColor kNavy = 0x800000;
constexpr TColor kOlive = 0x009090;  // RGB 144, 144, 0
constexpr TColor kLightBlue = 0xFF7F7F;  // RGB 127, 127, 255

}  // namespace

void DrawViewMarkersAndGrid(Canvas& c, const TFastDrawParameters& p, int columns, int rows) {
  constexpr int S = kFastCellPixels;
  c.pen = TPen{clRed, 6, PenStyle::Solid, PenMode::Copy};
  if (p.ColMarker && p.MarkerCol >= p.FirstCol && p.MarkerCol < p.FirstCol + columns) {
    const int x = p.ColMarkerAfter ? (p.MarkerCol - p.FirstCol + 1) * S : (p.MarkerCol - p.FirstCol) * S + S / 2;
    c.MoveTo(x, 0);
    c.LineTo(x, rows * S);
  }
  if (p.RowMarker && p.MarkerRow >= p.FirstRow && p.MarkerRow < p.FirstRow + rows) {
    const int y = p.RowMarkerAfter ? (p.MarkerRow - p.FirstRow + 1) * S : (p.MarkerRow - p.FirstRow) * S + S / 2;
    c.MoveTo(0, y);
    c.LineTo(columns * S, y);
  }
  c.pen = TPen{clBlack, 1, PenStyle::Solid, PenMode::Copy};
  for (int k = 0; k <= columns; ++k) {
    c.MoveTo(S * k, 0);
    c.LineTo(S * k, S * rows);
  }
  for (int k = 0; k <= rows; ++k) {
    c.MoveTo(0, S * k);
    c.LineTo(S * columns, S * k);
  }
}

int FastCellSize(int zoom) { return std::max(0, RoundHalfEven(zoom * 48 / 100.0)); }

void TShablon::PointToCell(int px, int py, const TFastDrawParameters& p, int& column, int& row) const {
  const int cell = FastCellSize(p.Zoom);
  if (cell <= 0) {
    column = -1;
    row = -1;
    return;
  }
  column = px / cell + p.FirstCol;
  row = py / cell + p.FirstRow;
  if (column >= Width()) column = -1;
  if (row >= Height()) row = -1;
}

void TShablon::GetVisibleCells(int widthPx, int heightPx, const TFastDrawParameters& p, int& columns,
                               int& rows) const {
  const int cell = FastCellSize(p.Zoom);
  if (cell <= 0 || widthPx <= 0 || heightPx <= 0) {
    columns = 0;
    rows = 0;
    return;
  }
  columns = (widthPx + cell - 1) / cell;
  rows = (heightPx + cell - 1) / cell;
}

void FullGridViewSize(const TShablon& t, const TFastDrawParameters& p, int maxWidth, int maxHeight, int& width,
                      int& height) {
  // The editors scroll while the grid is not smaller than the visible count; the count grows with
  // the size, so the first size past that is found by halving.
  auto smallest = [&](int limit, auto fits) {
    int lo = 1, hi = std::max(1, limit);
    if (!fits(hi)) return hi;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (fits(mid))
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  const int tall = std::max(1, maxHeight), wide = std::max(1, maxWidth);
  width = smallest(maxWidth, [&](int w) {
    int c = 0, r = 0;
    t.GetVisibleCells(w, tall, p, c, r);
    return t.Width() < c;
  });
  height = smallest(maxHeight, [&](int h) {
    int c = 0, r = 0;
    t.GetVisibleCells(wide, h, p, c, r);
    return t.Height() < r;
  });
}

void TShablon::FastDraw(const TFastDrawParameters& p, QImage& bitmap) {
  const int cell = FastCellSize(p.Zoom);
  int cols = 0, rows = 0;
  GetVisibleCells(bitmap.width(), bitmap.height(), p, cols, rows);
  if (ShowCheck) CheckGrid();
  ResetShapeCache();
  constexpr int S = kFastCellPixels;

  TMetafile mf(cols * S, rows * S);
  {
    TMetafileCanvas c(mf);
    c.bkMode = BkMode::Transparent;
    for (int i = 0; i < cols; ++i) {
      for (int j = 0; j < rows; ++j) {
        const int t = p.FirstCol + i, m = p.FirstRow + j;
        if (!InGrid(t, m)) continue;
        const TRect r{S * i, S * j, S * i + S, S * j + S};
        const bool selected = p.Selected && t >= p.SelLeft && t <= p.SelRight && m >= p.SelTop && m <= p.SelBottom;
        c.brush.style = BrushStyle::Solid;
        if (IsLetterCell(t, m)) {
          TColor fill = selected ? clBlue : clWhite;
          if (p.HighlightOn && p.Highlight.IndexOfCell(t, m) >= 0) fill = selected ? kLightBlue : clYellow;
          if (p.PathMode == 1 || p.PathMode == 2) {
            if (p.PathCells.IndexOfCell(t, m) >= 0) fill = clYellow;
            if (p.Path.IndexOfCell(t, m) >= 0) fill = clBlue;
          }
          c.brush.color = fill;
          c.FillRect(r);
        } else if (selected) {
          c.brush.color = kNavy;
          c.FillRect(r);
        }
        if (HasWallStyle && HasWalls(t, m)) {
          const int w = GetWalls(t, m);
          c.brush.color = clBlack;
          if (w & 8) c.FillRect(TRect{r.left, r.top, r.left + 6, r.bottom});
          if (w & 2) c.FillRect(TRect{r.right - 6, r.top, r.right, r.bottom});
          if (w & 4) c.FillRect(TRect{r.left, r.top, r.right, r.top + 6});
          if (w & 1) c.FillRect(TRect{r.left, r.bottom - 6, r.right, r.bottom});
        }
        if (HasTurns && IsTurnCell(t, m) && StrelkaPictures) DrawTurnPictures(c, r, GetTurnFlags(t, m), *StrelkaPictures);
        if (p.Detailed) {
          if (ShowsNumbers && IsNumbered(t, m)) {
            c.font = TFont{};
            c.font.name = "Arial";
            c.font.height = -RoundHalfEven(16 * 96 / 72.0);
            c.font.color = clRed;
            c.bkMode = BkMode::Transparent;
            c.textAlign = TA_LEFT | TA_TOP;
            c.TextOut(r.left + 2, r.top, std::to_string(GetCellNumber(t, m)));
          }
          if (IsChainCell(t, m)) {
            if (Kind() == 3)
              DrawChainArrow(c, r, GetChainStep(t, m));
            else
              DrawCrossChainMarks(c, r, GetChainStep(t, m));
          }
          if (HasArrowStyle && IsOprCell(t, m) && StrelkaPictures)
            DrawStrelkaPictures(c, r, GetStrelka(t, m), *StrelkaPictures, StrelkaOffsets);
          const int k = GetKeyWordIndex(t, m);
          if (k > 0) {
            c.font = TFont{};
            c.font.name = "Arial";
            c.font.height = -RoundHalfEven(16 * 96 / 72.0);
            c.font.color = clWhite;
            const std::string text = std::to_string(k);
            const int tw = c.TextWidth(text), th = c.TextHeight(text);
            c.brush.style = BrushStyle::Solid;
            c.brush.color = clSilver;
            c.FillRect(TRect{r.right - 1 - tw, r.bottom - th, r.right - 1, r.bottom});
            c.bkMode = BkMode::Transparent;
            c.textAlign = TA_RIGHT | TA_BOTTOM;
            c.TextOut(r.right - 1, r.bottom, text);
          }
        }
        if ((p.Detailed && ShowCheck) || p.ShowMarks) {
          const int marks = GetCheckMarks(t, m);
          const int mask = static_cast<uint16_t>(CheckMask);
          c.brush.style = BrushStyle::Solid;
          if ((marks & 0x1E66 & mask) || (marks & 0x1000)) {
            c.brush.color = clRed;
            c.FillRect(TRect{r.left + 35, r.top + 35, r.left + 45, r.top + 45});
          }
          if ((marks & 0x199 & mask) || (marks & 0x2000)) {
            c.brush.color = kOlive;
            c.FillRect(TRect{r.left + 35, r.top + 23, r.left + 45, r.top + 33});
          }
        }
      }
    }
    const int l = std::clamp(std::min(cols, Width() - p.FirstCol), 0, cols);
    const int f = std::clamp(std::min(rows, Height() - p.FirstRow), 0, rows);
    DrawViewMarkersAndGrid(c, p, l, f);
  }

  QtCanvas out(&bitmap);
  out.brush = TBrush{kButtonFace, BrushStyle::Solid};
  out.FillRect(TRect{0, 0, bitmap.width(), bitmap.height()});
  const std::string bg = [&] {
    std::string s = Addishen.BackgroundPicture;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  }();
  if (p.Detailed && !bg.empty() && cell > 0) {
    const TRect whole{-p.FirstCol * cell, -p.FirstRow * cell, (Width() - p.FirstCol) * cell,
                      (Height() - p.FirstRow) * cell};
    const int i = Pictures ? Pictures->IndexOfName(bg) : -1;
    if (bg == "background" && i >= 0 && Pictures->GetGraphic(i))
      DrawGraphicFit(out, *Pictures->GetGraphic(i), whole, true);
    else
      DrawPictureFile(out, Addishen.BackgroundPicture, whole, true);
  }
  if (cell <= 0) return;
  if (p.Zoom == 100)
    mf.Play(out, 0, 0);
  else
    mf.Play(out, TRect{0, 0, cols * cell, rows * cell});
}
