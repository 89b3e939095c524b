// The circle crossword's pictures: letters centred on the cell polygons of the disc, smaller on the
// inner rings; its phantom and Italian pictures are the solution, and it has no code table, fragments
// or minesweeper texts.
#include <QImage>

#include <cmath>

#include "crosswords/CrosswordKinds.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Canvas.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "settings/GlobalOption.h"
#include "templates/CircleShablon.h"
#include "templates/ComExport.h"
#include "templates/FastDraw.h"

namespace {

// The players draw the phantom and Italian pictures of a circle as its solution.
int CircleType(int type) { return type == 3 || type == 4 ? 0 : type; }

const TCircleShablon& CircleOf(const TCrossword& c) { return static_cast<const TCircleShablon&>(*c.Shablon); }

}  // namespace

double TCircle::RingFontSize(int ring) const {
  const TCircleShablon& t = CircleOf(*this);
  double size = CrosswordChars.Size;
  if (t.AutoDecreaseChars) size *= std::pow(1.0 - t.SpeedOfChangeRadius / 100.0, ring);
  return size;
}

void TCircle::BuildGridExport(TComExport& list, int type) {
  type = CircleType(type);
  if (type == 2) UpdateLetterCodes();
  const TCircleShablon& t = CircleOf(*this);
  Shablon->MakeExportList(list);
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Кроссворд..."));
  const TCrosswordChars& k = CrosswordChars;
  const double factor = t.Scale * 1000.0;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      if (!(t.IsLetterCell(x, y) || AllCellsLetters)) continue;
      const auto poly = t.GetCellPolygon(x, y, factor);
      const int64_t cx = poly[4].x, cy = poly[4].y;
      const int64_t b = RoundHalfEven(0.8 * std::hypot(double(poly[1].x - poly[3].x), double(poly[1].y - poly[3].y)));
      // The polygon's y grows downwards.
      const int32_t x1 = static_cast<int32_t>(cx - b / 2), y1 = static_cast<int32_t>(b / 2 - cy);
      const int32_t side = static_cast<int32_t>(b);
      auto picture = [&](int fragment) {
        list.AddPicture(Dictionary->Fragments.GetPicture(fragment), x1, y1, side, side, true);
      };
      if (k.NoPaint) {
        if ((type == 0 || type == 1) && !IsEmptyCell(x, y)) {
          const int f = ExportFragmentIndex(GetLetter(x, y));
          if (f >= 0) picture(f);
        }
        continue;
      }
      std::string letter;
      if (!ExportCellLetter(x, y, letter)) continue;
      std::string text;
      bool shown = true;
      switch (type) {
        case 0: text = ExportUpper(letter); break;
        case 1:
          shown = IsHintLetter(x, y, letter);
          if (shown) text = ExportUpper(letter);
          break;
        case 2: {
          int i = 0;
          text = LetterCodes.Find(letter, i) ? std::to_string(LetterCodes.GetCount(i)) : "?";
          break;
        }
        default: text = letter; break;
      }
      const int f = type != 2 && shown ? ExportFragmentIndex(letter) : -1;
      if (f >= 0) {
        picture(f);
        continue;
      }
      TFormatParameters format = DefaultFormatParameters;
      format.FontName = k.FontName;
      format.Size = RoundHalfEven(RingFontSize(y));
      format.Style = k.Style;
      // The letters keep the colour of the letter style whose font they take.
      format.Color = k.Color;
      format.LetterType = Dictionary ? static_cast<uint8_t>(Dictionary->LetterType) : 0;
      list.AddFormattedText(text, x1, y1, side, side, "CROSSWORD_CHARS", true, 0, 0, format, true);
    }
}

void TCircle::BuildKeywordExport(TComExport& list) { (void)list; }
void TCircle::BuildSapperExport(TComExport& list) { (void)list; }
void TCircle::BuildFragmentsExport(TComExport& list, const TCoord& order) {
  (void)order;
  list.Clear();
}

void TCircle::DrawToMetafile(TMetafile& metafile, int type) {
  type = CircleType(type);
  TShablon& t = *Shablon;
  if (t.HasArrowStyle) t.BuildStrelkaPictures();
  // The disc's page for every type: there is no code table to grow it, and no fragments.
  TComExport list;
  BuildPictureExport(list, type);
  metafile.SetSize(t.GetDrawWidth() * t.Scale, t.GetDrawHeight() * t.Scale);
  PlayToCanvas(list, metafile);
}

bool TCircle::ExportCorelDraw(AutomationObject& document, int type) {
  return TCrossword::ExportCorelDraw(document, CircleType(type));
}

void TCircle::ExportCorelScript(std::vector<std::string>& lines, int type) {
  TCrossword::ExportCorelScript(lines, CircleType(type));
}

void TCircle::DrawCellLetter(Canvas& canvas, int x, double scale, int y) {
  const auto poly = CircleOf(*this).GetCellPolygon(x, y, scale);
  const std::string& letter = GetLetter(x, y);
  canvas.textAlign = TA_LEFT | TA_TOP;
  canvas.TextOut(poly[4].x - canvas.TextWidth(letter) / 2, poly[4].y - canvas.TextHeight(letter) / 2, letter);
}

void TCircle::DrawToBitmap(const TFastDrawParameters& view, QImage& bitmap) {
  const TCircleShablon& t = CircleOf(*this);
  Shablon->FastDraw(view, bitmap);
  if (t.BaseRadius <= 0 || view.Zoom <= 0) return;
  // The template's view scale: a third of the editor's zoom per fifteen units of the base radius.
  const double f = view.Zoom * 15.0 / t.BaseRadius;
  TMetafile mf(bitmap.width(), bitmap.height());
  {
    TMetafileCanvas c(mf);
    c.brush.style = BrushStyle::Clear;
    c.bkMode = BkMode::Transparent;
    c.font.name = ViewFontName;
    c.font.charset = Dictionary ? Dictionary->FontCharset() : 204;
    for (int x = 0; x < Width(); ++x)
      for (int y = 0; y < Height(); ++y) {
        if (!t.IsLetterCell(x, y) || IsEmptyCell(x, y)) continue;
        c.font.color = IsHandLetter(x, y) ? TColor(0x00FF00) : TColor(0);
        double size = view.Zoom * 0.5;
        if (t.AutoDecreaseChars) size *= std::pow(1.0 - t.SpeedOfChangeRadius / 100.0, y);
        c.font.height = -RoundHalfEven(size);
        DrawCellLetter(c, x, f, y);
      }
  }
  const int D = t.DiscSize();
  const int ox = RoundHalfEven(D * view.FirstCol * f / Width()), oy = RoundHalfEven(D * view.FirstRow * f / Height());
  QtCanvas canvas(&bitmap);
  mf.Play(canvas, -ox, -oy);
}
