// The diagonal crossword's pictures: its code table on every second lattice column, the blank Italian
// page, and the letters of the editor view in the middle of their diamonds.
#include <QImage>

#include <algorithm>

#include "crosswords/CrosswordKinds.h"
#include "crosswords/LetterEmitter.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"
#include "settings/GlobalOption.h"
#include "templates/ComExport.h"
#include "templates/FastDraw.h"
#include "templates/OprText.h"
#include "templates/Shablon.h"

namespace {

// A table cell is a diamond's box, two lattice columns wide: half as many codes a line as the used
// rectangle has columns, and at least one (a grid one column wide).
int CodesPerLine(const TShablon& t) {
  int l = 0, tp = 0, r = 0, b = 0;
  t.GetUsedRect(l, tp, r, b);
  return std::max(1, (r - l) / 2);
}

}  // namespace

void TDiagonalCrossword::BuildKeywordExport(TComExport& list) {
  // A line's two rows of diamond boxes are four lattice rows high.
  EmitCodeTable(*this, list, CodesPerLine(*Shablon), 2, 4);
}

void TDiagonalCrossword::BuildItalianExport(TComExport& list) { list.Clear(); }

void TDiagonalCrossword::DrawToMetafile(TMetafile& metafile, int type) {
  TCrossword::DrawToMetafile(metafile, type);
  if (type == 2)
    metafile.SetHeight(Shablon->GetDrawHeight() * Shablon->Scale + CodeTableHeight(*this, CodesPerLine(*Shablon)));
}

void TDiagonalCrossword::DrawToBitmap(const TFastDrawParameters& view, QImage& bitmap) {
  TShablon& t = *Shablon;
  t.FastDraw(view, bitmap);
  const int size = FastCellSize(view.Zoom);
  int n = 0, m = 0;
  t.GetVisibleCells(bitmap.width(), bitmap.height(), view, n, m);
  if (n <= 0 || m <= 0 || size <= 0) return;
  // A diamond spans two lattice steps of 48 pixels from its cell's corner; the picture reaches one step
  // further each way, so that the diamonds cut by the view's edges keep their letters.
  constexpr int S = 48;
  TMetafile mf((n + 2) * S, (m + 2) * S);
  {
    TMetafileCanvas mc(mf);
    mc.brush.style = BrushStyle::Clear;
    mc.bkMode = BkMode::Transparent;
    mc.font.name = ViewFontName;
    mc.font.charset = Dictionary ? Dictionary->FontCharset() : 204;
    for (int r = -1; r <= m; ++r)
      for (int col = -1; col <= n; ++col) {
        const int x = view.FirstCol + col, y = view.FirstRow + r;
        if (!InGrid(x, y) || !t.IsLetterCell(x, y) || IsEmptyCell(x, y)) continue;
        const int bx = S * (col + 1) + S / 2, by = S * (r + 1) + S / 2;
        mc.font.color = IsHandLetter(x, y) ? TColor(0x00FF00) : TColor(0);
        const std::string text = Dictionary ? Dictionary->ToUpperText(GetLetter(x, y)) : GetLetter(x, y);
        DrawFittedText(mc, text, TRect{bx, by, bx + S, by + S}, true, 30);
      }
  }
  QtCanvas canvas(&bitmap);
  if (view.Zoom == 100) mf.Play(canvas, -S, -S);
  else mf.Play(canvas, TRect{-size, -size, (n + 1) * size, (m + 1) * size});
}
