#include "crosswords/LetterEmitter.h"

#include <algorithm>
#include <vector>

#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "settings/Services.h"
#include "templates/OprText.h"
#include "templates/Shablon.h"

namespace {
const char* kCharsStyle = "CROSSWORD_CHARS";
}  // namespace

int32_t ListUnits(int64_t v) { return SaturateInt32(v); }

TListGeometry ListGeometryOf(const TShablon& t) {
  TListGeometry g;
  g.s = t.Scale;
  g.cellW = t.GetCellWidth();
  g.cellH = t.GetCellHeight();
  g.W = int64_t{g.cellW} * 1000;
  g.H = int64_t{g.cellH} * 1000;
  g.P = int64_t{t.PenWidth} * t.Scale * 1000;
  int r = 0, b = 0;
  t.GetUsedRect(g.left, g.top, r, b);
  return g;
}

const std::string& ExportRussianAlphabet() {
  static const std::string a = Utf8ToCp1251("абвгдеёжзийклмнопрстуфхчцшщъыьэюя");
  return a;
}

TLetterEmitter::TLetterEmitter(TCrossword& c, TComExport& list, int64_t margin)
    : c_(c), list_(list), g_(ListGeometryOf(*c.Shablon)), margin_(margin < 0 ? g_.P : margin) {
  const TCrosswordChars& k = c.CrosswordChars;
  format_ = DefaultFormatParameters;
  format_.FontName = k.FontName;
  format_.Size = RoundHalfEven(k.Size * g_.s * 3.58);
  format_.Style = k.Style;
  format_.LetterType = c.Dictionary ? static_cast<uint8_t>(c.Dictionary->LetterType) : 0;
  scratch_.SetSize(g_.cellW, g_.cellH);
  const int p = static_cast<int>(margin_ / 1000);
  rect_ = k.Center ? TRect{p, p, g_.cellW - p, g_.cellH - p}
                   : TRect{static_cast<int>(k.DX), static_cast<int>(k.DY), g_.cellW - p, g_.cellH - p};
}

std::string TLetterEmitter::Layout(const std::string& text) {
  TMetafileCanvas canvas(scratch_);
  return LayoutOprText(canvas, text, rect_, format_);
}

std::string TLetterEmitter::Upper(const std::string& text) const { return c_.ExportUpper(text); }

int TLetterEmitter::FragmentIndex(const std::string& text) const { return c_.ExportFragmentIndex(text); }

bool TLetterEmitter::CellLetter(int x, int y, std::string& letter) const { return c_.ExportCellLetter(x, y, letter); }

bool TLetterEmitter::Hinted(int x, int y, const std::string& letter) const { return c_.IsHintLetter(x, y, letter); }

void TLetterEmitter::Box(int64_t X, int64_t Y, int64_t& x1, int64_t& y1, int64_t& w, int64_t& h) const {
  const TCrosswordChars& k = c_.CrosswordChars;
  x1 = X + margin_;
  y1 = Y - margin_;
  if (k.Center) {
    w = g_.W - 2 * margin_;
    h = g_.H - 2 * margin_;
  } else {
    w = g_.W - int64_t{k.DX} * g_.s * 1000 - margin_;
    h = g_.H - int64_t{k.DY} * g_.s * 1000 - margin_;
  }
}

void TLetterEmitter::Text(const std::string& text, int64_t X, int64_t Y) {
  int64_t x1, y1, w, h;
  Box(X, Y, x1, y1, w, h);
  const TCrosswordChars& k = c_.CrosswordChars;
  list_.AddText(text, ListUnits(x1), ListUnits(y1), ListUnits(w), ListUnits(h), kCharsStyle, k.Center,
                ListUnits(int64_t{k.DX} * g_.s * 1000), ListUnits(int64_t{k.DY} * g_.s * 1000));
}

void TLetterEmitter::Picture(int fragment, int64_t X, int64_t Y) {
  int64_t x1, y1, w, h;
  Box(X, Y, x1, y1, w, h);
  list_.AddPicture(c_.Dictionary->Fragments.GetPicture(fragment), ListUnits(x1), ListUnits(y1), ListUnits(w),
                   ListUnits(h), c_.OprFormat.Alignment == 2);
}

void TLetterEmitter::TextOrPicture(const std::string& cell, const std::string& shown, int64_t X, int64_t Y,
                                   bool pictures) {
  const int f = pictures ? FragmentIndex(cell) : -1;
  if (f >= 0) Picture(f, X, Y);
  else Text(shown, X, Y);
}

void TLetterEmitter::Cell(int x, int y, int type, int64_t X, int64_t Y) {
  const TCrosswordChars& k = c_.CrosswordChars;
  if (k.NoPaint) {
    if ((type == 0 || type == 1 || type == 4) && !c_.IsEmptyCell(x, y)) {
      const int f = FragmentIndex(c_.GetLetter(x, y));
      if (f >= 0) Picture(f, X, Y);
    }
    return;
  }
  std::string letter;
  if (!CellLetter(x, y, letter)) return;
  switch (type) {
    case 0: TextOrPicture(letter, Layout(Upper(letter)), X, Y, true); break;
    case 1:
    case 4:
    case 6: {
      const bool shown = Hinted(x, y, letter);
      TextOrPicture(letter, shown ? Layout(Upper(letter)) : std::string(), X, Y, shown);
      break;
    }
    case 2: {
      int i = 0;
      const std::string code = c_.LetterCodes.Find(letter, i) ? std::to_string(c_.LetterCodes.GetCount(i)) : "?";
      Text(Layout(code), X, Y);
      break;
    }
    case 3: {
      const int dictType = c_.Dictionary ? c_.Dictionary->DictType : 0;
      const std::string text =
          Upper(TCrossword::InsertExtraLetter(letter, c_.Dictionary ? c_.Dictionary->Alphabet : std::string()));
      // A diamond has no room in its box's corners: its two letters stay together in its middle.
      if (dictType != 0 || text.size() < 2 || c_.DiamondLattice) {
        Text(Layout(text), X, Y);
        break;
      }
      // One letter a cell: the two letters either side of the cell's diagonal.
      const int64_t m = margin_;
      const int64_t w = (g_.W - m) / 2 - m, h = (g_.H - m) / 2 - m;
      const int32_t dx = ListUnits(int64_t{k.DX} * g_.s * 1000), dy = ListUnits(int64_t{k.DY} * g_.s * 1000);
      list_.AddText(text.substr(0, 1), ListUnits(X + m), ListUnits(Y - m), ListUnits(w), ListUnits(h), kCharsStyle,
                    true, dx, dy);
      list_.AddText(text.substr(1), ListUnits(X + (g_.W + m) / 2), ListUnits(Y - (g_.H + m) / 2), ListUnits(w),
                    ListUnits(h), kCharsStyle, true, dx, dy);
      list_.AddLine(ListUnits(X), ListUnits(Y - g_.H), ListUnits(X + g_.W), ListUnits(Y), "CHAR_POLE");
      break;
    }
    default: break;
  }
}

void EmitCodeTable(TCrossword& c, TComExport& list, int perLine, int columnStep, int lineRows, bool honeycomb) {
  if (c.CrosswordChars.NoPaint) return;
  perLine = std::max(1, perLine);
  const TCharsCount& codes = c.LetterCodes;
  std::vector<int> order;
  for (int i = 0; i < codes.Count(); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return codes.GetCount(a) < codes.GetCount(b); });
  const TShablon& t = *c.Shablon;
  const TListGeometry g = ListGeometryOf(t);
  const int first = t.KeyWordTableDrawn() ? 1 : 0;
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Кейворд..."));
  int r = 0, b = 0, l = 0, tp = 0;
  t.GetUsedRect(l, tp, r, b);
  const int rowsBelow = b - tp;
  const TCrosswordChars& k = c.CrosswordChars;
  const int32_t dx = ListUnits(int64_t{k.DX} * g.s * 1000), dy = ListUnits(int64_t{k.DY} * g.s * 1000);
  const int32_t w = ListUnits(g.W - g.P), h = ListUnits(g.H - g.P);
  const int firstRows = honeycomb ? lineRows : 2;
  const int64_t down = honeycomb ? 2 * g.H : g.H, inset = honeycomb ? g.P : g.P / 2;
  for (size_t n = 0; n < order.size(); ++n) {
    const int i = order[n];
    const int line = static_cast<int>(n) / perLine, j = static_cast<int>(n) % perLine;
    const TPoint corner = t.CellToCdrPoint(columnStep * j, rowsBelow + 1 + firstRows * first + lineRows * line);
    const int64_t X = corner.x, Y = corner.y;
    list.AddCell(ListUnits(X), ListUnits(Y), 0, false);
    list.AddCell(ListUnits(X), ListUnits(Y - down), 0, false);
    list.AddText(std::to_string(codes.GetCount(i)), ListUnits(X + inset), ListUnits(Y - inset), w, h, kCharsStyle,
                 k.Center, dx, dy);
    if (codes.GetCode(i) != 0)
      list.AddText(c.ExportUpper(codes.GetKey(i)), ListUnits(X + inset), ListUnits(Y - inset - down), w, h,
                   kCharsStyle, k.Center, dx, dy);
  }
}

int CodeTableHeight(const TCrossword& c, int perLine) {
  return ((c.LetterCodes.Count() / std::max(1, perLine) + 1) * 2 + 1) * c.Shablon->GetCellHeight();
}
