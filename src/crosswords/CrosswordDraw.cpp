// The crossword's pictures on a canvas: the metafile of a picture type, the canvas player of its
// command list, the preview, and the letters of the editor view.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <string>

#include "crosswords/Crossword.h"
#include "dictionaries/Mask.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Canvas.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "settings/Colors.h"
#include "settings/GlobalOption.h"
#include "templates/CanvasPlayer.h"
#include "templates/ComExport.h"
#include "templates/FastDraw.h"
#include "templates/OprText.h"
#include "templates/Shablon.h"

namespace {
int Px(int32_t listUnits) { return RoundHalfEven(listUnits / 1000.0); }
}  // namespace

void TCrossword::DrawToMetafile(TMetafile& metafile, int type) {
  TShablon& t = *Shablon;
  int width = t.GetDrawWidth() * t.Scale, height = t.GetDrawHeight() * t.Scale;
  if (t.HasArrowStyle) t.BuildStrelkaPictures();
  TComExport list;
  BuildPictureExport(list, type);
  int l = 0, tp = 0, r = 0, b = 0;
  t.GetUsedRect(l, tp, r, b);
  const int w = std::max(1, r - l), h = std::max(1, b - tp), c = t.GetCellHeight();
  switch (type) {
    case 2: height += ((LetterCodes.Count() / w + 1) * 2 + 1) * c; break;
    case 4: {
      const int32_t d = t.CellSize * 1000 * t.Scale;
      list.Translate(d, -d);
      width += t.GetCellWidth();
      height += t.GetCellHeight();
      break;
    }
    case 5: {
      const int fw = std::max(1, int{t.FragmentWidth}), fh = std::max(1, int{t.FragmentHeight});
      const int padX = w % fw ? fw - w % fw : 0, padY = h % fh ? fh - h % fh : 0;
      width += c * (padX + (w - 1) / fw);
      height += c * (padY + (h - 1) / fh);
      break;
    }
    default: break;
  }
  metafile.SetSize(width, height);
  PlayToCanvas(list, metafile);
}

void TCrossword::PlayToCanvas(const TComExport& list, TMetafile& metafile) {
  TMetafileCanvas canvas(metafile);
  PlayToCanvas(canvas, list);
}

void TCrossword::PlayToCanvas(Canvas& c, const TComExport& list) {
  TShablon& t = *Shablon;
  t.ResetShapeCache();
  for (int i = 0; i < list.Count(); ++i) {
    const int kind = list.GetKind(i) & 0x7F;
    const TPoint p = t.CellToPointEx(list.GetX1(i), list.GetY1(i), false);
    const TRect R{p.x, p.y, p.x + Px(list.GetX2(i)), p.y + Px(list.GetY2(i))};
    float effective = 0;
    switch (kind) {
      case cePolyline:
        t.DrawCodedPolyline(c, list.GetData(i), list.GetName(i), list.GetColor(i), list.GetX2(i) * t.Scale);
        break;
      case ceText:
        DrawOprText(c, list.GetData(i), R, effective, true, list.GetFlag(i), GetStyleFormat(list.GetName(i)));
        break;
      case ceFormattedText:
      case ceStyledText: {
        TFormatParameters f = list.GetTextFormat(i);
        f.Size = RoundHalfEven(f.Size * 3.58);
        DrawOprText(c, list.GetData(i), R, effective, false, list.GetFlag(i), f);
        break;
      }
      case cePicture: t.DrawPicture(c, list.GetData(i), list.GetFlag(i), R); break;
      case ceClipPicture:
        DrawClipPicture(c, list.GetData(i), p.x, p.y, list.GetX2(i), list.GetY2(i), Px(list.GetExtraWidth(i)),
                        Px(list.GetExtraHeight(i)), list.GetFlag(i), list.GetRect(i));
        break;
      case ceClipText: {
        TFormatParameters f = list.GetTextFormat(i);
        f.Size = RoundHalfEven(f.Size * 3.58);
        DrawClipText(c, list.GetData(i), f, p.x, p.y, list.GetX2(i), list.GetY2(i), Px(list.GetExtraWidth(i)),
                     Px(list.GetExtraHeight(i)), list.GetFlag(i), list.GetRect(i));
        break;
      }
      case ceWordEndMark: DrawItalianHintCell(c, p.x, p.y); break;
      default: t.PlayCommand(c, list, i); break;
    }
  }
  t.ResetShapeCache();
}

TFormatParameters TCrossword::GetStyleFormat(const std::string& name) const {
  TFormatParameters f = DefaultFormatParameters;
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  const int s = Shablon->Scale;
  const uint8_t language = Dictionary ? static_cast<uint8_t>(Dictionary->LetterType) : 0;
  if (n == "CROSSWORD_CHARS") {
    f.FontName = CrosswordChars.FontName;
    f.Color = CrosswordChars.Color;
    f.Style = CrosswordChars.Style;
    f.Size = RoundHalfEven(CrosswordChars.Size * 3.58 * s);
  } else if (n == "OPR_TEXT") {
    f.FontName = OprFormat.FontName;
    f.Color = OprFormat.Color;
    f.Style = OprFormat.Style;
    f.Size = RoundHalfEven(s * OprFormat.Size * 3.58);
  } else if (n == "SAPPER_CHARS") {
    f = DefaultFormatParameters2;
    f.FontName = SapperFormat.FontName;
    f.Color = SapperFormat.Color;
    f.Style = SapperFormat.Style;
    f.Size = RoundHalfEven(s * SapperFormat.Size * 3.58);
  } else {
    return f;
  }
  f.LetterType = language;
  return f;
}

namespace {
// Draws `draw` of the whole area into a scratch picture clipped to the covered cells, placed at (px, py).
template <class F>
void DrawClipped(Canvas& c, const TShablon& t, int px, int py, int columns, int rows, int extraWidth,
                 int extraHeight, const TRect& cells, F draw) {
  const int cw = t.GetCellWidth(), ch = t.GetCellHeight();
  const int n = cells.right - cells.left + 1, m = cells.bottom - cells.top + 1;
  if (n <= 0 || m <= 0) return;
  TMetafile mf(n * cw, m * ch);
  {
    TMetafileCanvas mc(mf);
    mc.SetClipRect(TRect{0, 0, n * cw, m * ch});
    const TRect r{-cells.left * cw + extraWidth, -cells.top * ch + extraHeight,
                  -cells.left * cw + columns * cw - extraWidth, -cells.top * ch + rows * ch - extraHeight};
    draw(mc, r);
  }
  mf.Play(c, px, py);
}
}  // namespace

void TCrossword::DrawClipPicture(Canvas& c, const std::string& name, int px, int py, int columns, int rows,
                                 int extraWidth, int extraHeight, bool centred, const TRect& cells) {
  DrawClipped(c, *Shablon, px, py, columns, rows, extraWidth, extraHeight, cells,
              [&](Canvas& mc, const TRect& r) { Shablon->DrawPicture(mc, name, centred, r); });
}

void TCrossword::DrawClipText(Canvas& c, const std::string& text, const TFormatParameters& format, int px, int py,
                              int columns, int rows, int extraWidth, int extraHeight, bool centred,
                              const TRect& cells) {
  DrawClipped(c, *Shablon, px, py, columns, rows, extraWidth, extraHeight, cells, [&](Canvas& mc, const TRect& r) {
    float effective = 0;
    DrawOprText(mc, text, r, effective, false, centred, format);
  });
}

TKletkaGraphics TCrossword::ItalianHintGraphics() const {
  TKletkaGraphics g = Shablon->NotCharKletka;
  g.BrushColor = ItalianParameters.HintColor;
  return g;
}

void TCrossword::DrawItalianHintCell(Canvas& c, int px, int py) {
  Shablon->DrawKletka(c, px, py, 1, 1, ItalianHintGraphics(), false);
}

void DrawCrosswordPreview(TCrossword& crossword, TMetafile& metafile, int maxWidth, int maxHeight, int type) {
  metafile.Clear();
  if (maxWidth <= 0 || maxHeight <= 0) return;
  TMetafile mf;
  crossword.DrawToMetafile(mf, type);
  FitMetafile(mf, metafile, maxWidth, maxHeight);
}

void TCrossword::DrawToBitmap(const TFastDrawParameters& view, QImage& bitmap) {
  TShablon& t = *Shablon;
  t.FastDraw(view, bitmap);
  const int size = RoundHalfEven(view.Zoom * 48 / 100.0);
  int n = 0, m = 0;
  t.GetVisibleCells(bitmap.width(), bitmap.height(), view, n, m);
  if (n <= 0 || m <= 0 || size <= 0) return;
  TMetafile mf(n * 48, m * 48);
  {
    TMetafileCanvas mc(mf);
    mc.brush.style = BrushStyle::Clear;
    mc.bkMode = BkMode::Transparent;
    mc.font.name = ViewFontName;
    mc.font.charset = Dictionary ? Dictionary->FontCharset() : 204;
    const TCoord* path = (view.PathMode == 1 || view.PathMode == 2) ? &view.Path : nullptr;
    const TMask typed(Dictionary ? Dictionary->DictType : 0, view.Text);
    for (int r = 0; r < m; ++r)
      for (int col = 0; col < n; ++col) {
        const int x = view.FirstCol + col, y = view.FirstRow + r;
        if (!InGrid(x, y) || !t.IsLetterCell(x, y)) continue;
        const TRect box{48 * col, 48 * r, 48 * col + 48, 48 * r + 48};
        if (!IsEmptyCell(x, y)) {
          mc.font.color = IsHandLetter(x, y) ? TColor(0x00FF00) : TColor(0);
          const std::string text = Dictionary ? Dictionary->ToUpperText(GetLetter(x, y)) : GetLetter(x, y);
          DrawFittedText(mc, text, box, true, 30);
        }
        if (path) {
          const int k = path->IndexOfCell(x, y);
          if (k >= 0 && !typed.IsFree(k)) {
            mc.font.color = TColor(0);
            const std::string cell = typed.GetCell(k);
            const std::string text = Dictionary ? Dictionary->ToUpperText(cell) : cell;
            DrawFittedText(mc, text, box, true, 30);
          }
        }
      }
  }
  QtCanvas canvas(&bitmap);
  if (view.Zoom == 100) mf.Play(canvas, 0, 0);
  else mf.Play(canvas, TRect{0, 0, n * size, m * size});
}
