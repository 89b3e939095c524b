// The line scanword's pictures: the letters of the strip's first row and, for every word with a
// definition, a block of cells as long as the word above the line (words of row 0) or below it.
#include <string>
#include <vector>

#include "crosswords/ClueCells.h"
#include "crosswords/CrosswordKinds.h"
#include "crosswords/LetterEmitter.h"
#include "crosswords/Opr.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "settings/TextUtils.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/OprText.h"
#include "templates/Shablon.h"

void TLineSkanword::BuildGridExport(TComExport& list, int type) {
  if (type == 2) UpdateLetterCodes();
  if (type == 4) SetExportParams(ItalianParameters);
  TShablon& t = *Shablon;
  t.MakeExportList(list);
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Кроссворд..."));
  const int m = ClueIndent(OprFormat, t.PenWidth, t.Scale);
  const int64_t M = int64_t{m} * 1000;
  TLetterEmitter e(*this, list, M);
  const TListGeometry& g = e.G();
  // The template draws its strip from the used rectangle's first column: the letters and the
  // definition blocks go with it.
  for (int x = 0; x < Width(); ++x) {
    if (!t.IsLetterCell(x, 0)) continue;
    const int64_t X = (x - g.left) * g.W;
    std::string letter;
    if (type == 0 || type == 2 || type == 3 || CrosswordChars.NoPaint) {
      e.Cell(x, 0, type, X, 0);
    } else if (e.CellLetter(x, 0, letter)) {
      // A hint word of either row shows its letters on the line; the fragments and minesweeper
      // pictures show the cells without letters.
      const bool shown =
          (type == 1 || type == 4) && (e.Hinted(x, 0, letter) || (t.InGrid(x, 1) && e.Hinted(x, 1, letter)));
      e.TextOrPicture(letter, shown ? e.Layout(e.Upper(letter)) : std::string(), X, 0, shown || type == 5);
    }
  }
  if (OprText.NoPaint) return;
  TMetafile scratch(g.cellW, g.cellH);
  for (int i = 0; i < Words.Count(); ++i) {
    if (!Words.HasWord(i) || !Words.HasOpr(i)) continue;
    const int n = static_cast<int>(Words.EntryStepsView(i).size()) + 1;
    const int64_t X = (Words.EntryX(i) - g.left) * g.W, Y = Words.EntryY(i) == 0 ? g.H : -g.H;
    list.AddCellBlock(ListUnits(X), ListUnits(Y), n, 1, 1);
    const std::string text = TrimBlanks(Words.GetOpr(i));
    if (text.empty()) continue;
    TOprTags tags;
    ParseOprLink(text, true, tags);
    const bool centred = tags.Format.Alignment == 2;
    const int32_t x1 = ListUnits(X + M), y1 = ListUnits(Y - M), w = ListUnits(n * g.W - 2 * M), h = ListUnits(g.H - M);
    if (tags.IsPicture) {
      list.AddPicture(tags.Text, x1, y1, w, h, centred);
      continue;
    }
    // Broken into lines at the size the canvas draws the text.
    TFormatParameters layout = tags.Format;
    layout.Size = RoundHalfEven(layout.Size * 3.58);
    TMetafileCanvas canvas(scratch);
    const std::string lines = LayoutOprText(canvas, tags.Text, TRect{m, m, n * g.cellW - m, g.cellH - m}, layout);
    list.AddStyledText(lines, x1, y1, w, h, "SKANWORD_OPR", centred, ListUnits(M), ListUnits(M), tags.Format);
  }
}

void TLineSkanword::BuildFragmentsExport(TComExport& list, const TCoord& order) {
  (void)order;
  list.Clear();
}

void TLineSkanword::DefineCorelStyles(AutomationObject& document) { DefineClueCorelStyles(*this, document, false); }
void TLineSkanword::WriteCorelScriptStyles(std::vector<std::string>& lines) { WriteClueScriptStyles(*this, lines); }

void TLineSkanword::DrawToMetafile(TMetafile& metafile, int type) {
  TShablon& t = *Shablon;
  // One row more than the strip: the definitions above the line.
  int height = (t.GetDrawHeight() + t.CellSize) * t.Scale;
  const int width = t.GetDrawWidth() * t.Scale;
  if (t.HasArrowStyle) t.BuildStrelkaPictures();
  TComExport list;
  BuildGridExport(list, type);
  const int32_t row = ListUnits(int64_t{t.CellSize} * 1000 * t.Scale);
  list.Translate(0, -row);
  if (type == 2) {
    list.Translate(0, row);
    BuildKeywordExport(list);
    list.Translate(0, -row);
    int l = 0, tp = 0, r = 0, b = 0;
    t.GetUsedRect(l, tp, r, b);
    height += CodeTableHeight(*this, r - l);
  }
  metafile.SetSize(width, height);
  PlayToCanvas(list, metafile);
}
