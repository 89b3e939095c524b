// The honeycombs' pictures: definitions in the clue cells (the cells with an arrow), pictures of the
// empty ones, the six-neighbour kind's code table three rows a line and the editor views' letters.
#include <QImage>

#include <algorithm>
#include <cmath>

#include "crosswords/ClueCells.h"
#include "crosswords/CrosswordKinds.h"
#include "crosswords/LetterEmitter.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "settings/GlobalOption.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/FastDraw.h"
#include "templates/HoneyShablon.h"
#include "templates/OprText.h"

namespace {

constexpr double kSqrt3 = 1.7320508075688772935;

// The letters of the editor view straight onto the bitmap, as stored: blue, lime where set by hand.
// `cell` gives a cell's rectangle, false when it is not drawn.
template <class F>
void DrawViewLetters(const TCrossword& c, const TFastDrawParameters& view, QImage& bitmap, int fontHeight, F cell,
                     const std::function<bool(int, int)>& handSet) {
  QtCanvas canvas(&bitmap);
  canvas.brush.style = BrushStyle::Clear;
  canvas.bkMode = BkMode::Transparent;
  canvas.font.name = ViewFontName;
  canvas.font.charset = c.Dictionary ? c.Dictionary->FontCharset() : 204;
  for (int x = 0; x < c.Width(); ++x)
    for (int y = 0; y < c.Height(); ++y) {
      if ((view.FirstCol > 0 && x < view.FirstCol - 1) || (view.FirstRow > 0 && y < view.FirstRow - 1)) continue;
      if (c.IsEmptyCell(x, y)) continue;
      TRect r{};
      if (!cell(x, y, r)) continue;
      canvas.font.color = handSet(x, y) ? TColor(0x00FF00) : TColor(0xFF0000);
      DrawFittedText(canvas, c.GetLetter(x, y), r, true, fontHeight);
    }
}

}  // namespace

void TBaseHoney::BuildClueExport(TComExport& list, const std::function<bool(int, int, TPoint&)>& corner) {
  const auto& s = static_cast<const TBaseHoneyShablon&>(*Shablon);
  TClueBoxes boxes(*this);
  const std::string empty = SingleEmptyOprPicture(*this);
  TShablonWords entries;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      TPoint at{};
      if (!corner(x, y, at)) continue;
      if (s.GetHoneyStrelka(x, y) != kNoHoneyStrelka) {
        s.GetWordsAt(x, y, entries);
        if (entries.Count() == 0) continue;
        const std::string& e = entries[0];
        const int i = Words.FindEntry(WordEntryX(e), WordEntryY(e), WordEntryStepsView(e));
        if (i >= 0) boxes.Emit(list, i, s.GetCellNumber(x, y), at.x, at.y);
        continue;
      }
      // The empty non-letter cells the template draws.
      if (!empty.empty() && !s.IsLetterCell(x, y) && (s.NotCharKletka.ShowOutside || s.IsInnerCell(x, y)))
        boxes.EmitPicture(list, empty, OprFormat.Alignment == 2, at.x, at.y);
    }
}

void TBaseHoney::BuildGridExport(TComExport& list, int type) {
  TCrossword::BuildGridExport(list, type);
  if (OprText.NoPaint) return;
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Определения..."));
  // The clue cells go where the letters go: shifted by the used rectangle's first cell.
  int left = 0, top = 0, r = 0, b = 0;
  Shablon->GetUsedRect(left, top, r, b);
  BuildClueExport(list, [&](int x, int y, TPoint& at) {
    at = Shablon->ExportCellCorner(x, y, left, top);
    return true;
  });
}

void TBaseHoney::BuildItalianExport(TComExport& list) { (void)list; }
void TBaseHoney::BuildSapperExport(TComExport& list) { (void)list; }

void TBaseHoney::DefineCorelStyles(AutomationObject& document) { DefineClueCorelStyles(*this, document, true); }
void TBaseHoney::WriteCorelScriptStyles(std::vector<std::string>& lines) { WriteClueScriptStyles(*this, lines); }

// ---- six neighbours ----

void THoney::BuildKeywordExport(TComExport& list) {
  int l = 0, tp = 0, r = 0, b = 0;
  Shablon->GetUsedRect(l, tp, r, b);
  // Three hexagon rows a line: the code's cell, and two hexagon heights lower the letter's.
  EmitCodeTable(*this, list, std::max(1, r - l), 1, 3, true);
}

void THoney::BuildFragmentsExport(TComExport& list, const TCoord& order) {
  (void)order;
  list.Clear();
}

void THoney::DrawToMetafile(TMetafile& metafile, int type) {
  TShablon& t = *Shablon;
  const int width = t.GetDrawWidth() * t.Scale;
  int height = t.GetDrawHeight() * t.Scale;
  if (t.HasArrowStyle) t.BuildStrelkaPictures();
  TComExport list;
  BuildGridExport(list, type);
  if (type == 2) {
    BuildKeywordExport(list);
    int l = 0, tp = 0, r = 0, b = 0;
    t.GetUsedRect(l, tp, r, b);
    const int w = std::max(1, r - l), c = t.GetCellHeight(), codes = LetterCodes.Count();
    height += 2 * CodeTableHeight(*this, w);
    // A table of three lines or more is taller than that: the page holds its last letter cell, whose
    // hexagon reaches half a side below the square part of the cell.
    if (codes > 0 && !CrosswordChars.NoPaint) {
      const int first = t.KeyWordTableDrawn() ? 1 : 0;
      const int line = first + (codes - 1) / w;
      const int64_t lower = -int64_t{t.CellToCdrPoint(0, b - tp + 3 * line + 1).y} / 1000 + 2 * int64_t{c};
      height = static_cast<int>(std::max<int64_t>(height, lower + c + c / 2 + t.DrawMargin() * t.Scale));
    }
  }
  metafile.SetSize(width, height);
  PlayToCanvas(list, metafile);
}

void THoney::DrawToBitmap(const TFastDrawParameters& view, QImage& bitmap) {
  Shablon->FastDraw(view, bitmap);
  const int R = view.Zoom;
  if (R <= 0) return;
  const int bw = bitmap.width(), bh = bitmap.height();
  // Odd rows stand half a cell further right.
  DrawViewLetters(*this, view, bitmap, RoundHalfEven(R / 1.3), [&](int x, int y, TRect& r) {
    const int left = RoundHalfEven((x - view.FirstCol + (y % 2) / 2.0) * R * kSqrt3);
    const int top = RoundHalfEven(((y - view.FirstRow) * 1.5 + 0.5) * R);
    r = TRect{left, top, left + RoundHalfEven(R * kSqrt3), top + R};
    return left < bw && top < bh + R / 2;
  }, [&](int x, int y) { return IsHandLetter(x, y); });
}

// ---- eight neighbours ----

void THoney_8::BuildFragmentsExport(TComExport& list, const TCoord& order) {
  TCrossword::BuildFragmentsExport(list, order);
  if (OprText.NoPaint) return;
  // Each clue goes with its cell into the fragment layout.
  BuildClueExport(list, [&](int x, int y, TPoint& at) {
    int column = 0, row = 0;
    if (!Shablon->FindFragmentCell(x, y, order, column, row)) return false;
    at = Shablon->CellToCdrPoint(column, row);
    return true;
  });
}

void THoney_8::DrawToBitmap(const TFastDrawParameters& view, QImage& bitmap) {
  Shablon->FastDraw(view, bitmap);
  const int R = view.Zoom;
  if (R <= 0) return;
  const int bw = bitmap.width(), bh = bitmap.height();
  DrawViewLetters(*this, view, bitmap, RoundHalfEven(R / 1.7), [&](int x, int y, TRect& r) {
    const int left = R * (x - view.FirstCol), top = R * (y - view.FirstRow);
    r = TRect{left, top, left + R, top + R};
    return left < bw && top < bh;
  }, [&](int x, int y) { return IsHandLetter(x, y); });
}
