// The drawing-command lists of the crossword's seven picture types: the template's grid and then the
// letters, code numbers, labels, marks and neighbour letters, in list units (y up).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/OprText.h"
#include "templates/Shablon.h"

namespace {

const std::string& RussianAlphabet() {
  static const std::string a = Utf8ToCp1251("абвгдеёжзийклмнопрстуфхчцшщъыьэюя");
  return a;
}

const char* kCharsStyle = "CROSSWORD_CHARS";

// Sizes of one drawing in list units.
struct TListGeometry {
  int64_t s = 1, W = 0, H = 0, P = 0;
  int left = 0, top = 0;
  int cellW = 0, cellH = 0;  // template units (scaled)
};

TListGeometry GeometryOf(const TShablon& t) {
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

int32_t I32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

std::string TCrossword::InsertExtraLetter(const std::string& text, const std::string& alphabet) {
  const std::string& a = alphabet.empty() ? RussianAlphabet() : alphabet;
  const size_t p = static_cast<size_t>(RandomInt(static_cast<int>(text.size()) + 1));
  char c = a[0];
  for (int k = 0; k < 35; ++k) {
    c = a[static_cast<size_t>(RandomInt(static_cast<int>(a.size())))];
    if (text.find(c) == std::string::npos) break;
  }
  std::string out = text;
  out.insert(p, 1, c);
  return out;
}

std::string TCrossword::GetNeighbourLetters(int x, int y, bool shuffle) const {
  std::vector<std::string> letters;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = x + dx, cy = y + dy;
      if ((dx == 0 && dy == 0) || !InGrid(cx, cy)) continue;
      if (!(Shablon->IsLetterCell(cx, cy) || AllCellsLetters) || IsEmptyCell(cx, cy)) continue;
      letters.push_back(GetLetter(cx, cy));
    }
  if (shuffle && !letters.empty())
    for (int k = 0; k < 16; ++k) {
      const int i = RandomInt(static_cast<int>(letters.size())), j = RandomInt(static_cast<int>(letters.size()));
      if (i != j) std::swap(letters[static_cast<size_t>(i)], letters[static_cast<size_t>(j)]);
    }
  const int type = Dictionary ? Dictionary->DictType : 0;
  const std::string sep = (type == 0 || type == 4) ? "" : "-";
  std::string out;
  for (size_t k = 0; k < letters.size(); ++k) out += (k ? sep : "") + letters[k];
  return out;
}

void TCrossword::SetExportParams(const TItalianParameters& parameters) {
  ItalianParameters = parameters;
  if (!parameters.RandomWords) return;
  HintWords.Clear();
  std::vector<std::string> placed;
  for (int i = 0; i < Words.Count(); ++i)
    if (Words.HasWord(i)) placed.push_back(Words.GetWord(i));
  for (int k = 0; k < parameters.RandomWordCount && !placed.empty(); ++k) {
    const size_t j = static_cast<size_t>(RandomInt(static_cast<int>(placed.size())));
    HintWords.Add(placed[j]);
    placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(j));
  }
  HintWords.Sort();
}

void TCrossword::BuildPictureExport(TComExport& list, int type) {
  if (type != 5) BuildGridExport(list, type);
  switch (type) {
    case 2: BuildKeywordExport(list); break;
    case 4: BuildItalianExport(list); break;
    case 5: ShuffleFragments(list); break;
    case 6: BuildSapperExport(list); break;
    default: break;
  }
}

namespace {

// The crossword's letter cells drawn through one routine for the grid and the fragments pictures.
class TLetterEmitter {
 public:
  TLetterEmitter(TCrossword& c, TComExport& list) : c_(c), list_(list), g_(GeometryOf(*c.Shablon)) {
    const TCrosswordChars& k = c.CrosswordChars;
    format_ = DefaultFormatParameters;
    format_.FontName = k.FontName;
    format_.Size = RoundHalfEven(k.Size * g_.s * 3.58);
    format_.Style = k.Style;
    format_.LetterType = c.Dictionary ? static_cast<uint8_t>(c.Dictionary->LetterType) : 0;
    scratch_.SetSize(g_.cellW, g_.cellH);
    const int p = static_cast<int>(g_.P / 1000);
    rect_ = k.Center ? TRect{p, p, g_.cellW - p, g_.cellH - p}
                     : TRect{static_cast<int>(k.DX), static_cast<int>(k.DY), g_.cellW - p, g_.cellH - p};
  }
  const TListGeometry& G() const { return g_; }

  std::string Layout(const std::string& text) {
    TMetafileCanvas canvas(scratch_);
    return LayoutOprText(canvas, text, rect_, format_);
  }
  std::string Upper(const std::string& text) const { return c_.ExportUpper(text); }
  int FragmentIndex(const std::string& text) const { return c_.ExportFragmentIndex(text); }
  bool CellLetter(int x, int y, std::string& letter) const { return c_.ExportCellLetter(x, y, letter); }
  void Box(int64_t X, int64_t Y, int64_t& x1, int64_t& y1, int64_t& w, int64_t& h) const {
    const TCrosswordChars& k = c_.CrosswordChars;
    x1 = X + g_.P;
    y1 = Y - g_.P;
    if (k.Center) {
      w = g_.W - 2 * g_.P;
      h = g_.H - 2 * g_.P;
    } else {
      w = g_.W - int64_t{k.DX} * g_.s * 1000 - g_.P;
      h = g_.H - int64_t{k.DY} * g_.s * 1000 - g_.P;
    }
  }
  void Text(const std::string& text, int64_t X, int64_t Y) {
    int64_t x1, y1, w, h;
    Box(X, Y, x1, y1, w, h);
    const TCrosswordChars& k = c_.CrosswordChars;
    list_.AddText(text, I32(x1), I32(y1), I32(w), I32(h), kCharsStyle, k.Center, I32(int64_t{k.DX} * g_.s * 1000),
                  I32(int64_t{k.DY} * g_.s * 1000));
  }
  void Picture(int fragment, int64_t X, int64_t Y) {
    int64_t x1, y1, w, h;
    Box(X, Y, x1, y1, w, h);
    list_.AddPicture(c_.Dictionary->Fragments.GetPicture(fragment), I32(x1), I32(y1), I32(w), I32(h),
                     c_.OprFormat.Alignment == 2);
  }
  // A cell's text box or, for a fragment of the dictionary's table, its picture.
  void TextOrPicture(const std::string& cell, const std::string& shown, int64_t X, int64_t Y, bool pictures) {
    const int f = pictures ? FragmentIndex(cell) : -1;
    if (f >= 0) Picture(f, X, Y);
    else Text(shown, X, Y);
  }

 private:
  TCrossword& c_;
  TComExport& list_;
  TListGeometry g_;
  TFormatParameters format_;
  TMetafile scratch_;
  TRect rect_{};
};

}  // namespace

std::string TCrossword::ExportUpper(const std::string& text) const {
  return CrosswordChars.Capitals && Dictionary ? Dictionary->ToUpperText(text) : text;
}

int TCrossword::ExportFragmentIndex(const std::string& text) const {
  const TCrosswordChars& k = CrosswordChars;
  const bool pictures = Dictionary && Dictionary->DictType == 3 && k.ShowFragments && k.FragmentsTypeShow == 0;
  return pictures ? Dictionary->Fragments.IndexOfFragment(text) : -1;
}

bool TCrossword::ExportCellLetter(int x, int y, std::string& letter) const {
  if (IsEmptyCell(x, y)) {
    if (!CrosswordChars.FillEmpty) return false;
    const std::string& a = Dictionary && !Dictionary->Alphabet.empty() ? Dictionary->Alphabet : RussianAlphabet();
    letter.assign(1, a[static_cast<size_t>(RandomInt(static_cast<int>(a.size())))]);
    return true;
  }
  letter = GetLetter(x, y);
  return true;
}

bool TCrossword::IsHintLetter(int x, int y, const std::string& letter) const {
  if (HintLetters.Contains(letter)) return true;
  if (HintWords.Empty()) return false;
  for (int i : SlotsAt(x, y))
    if (Words.HasWord(i) && HintWords.Contains(Words.WordView(i))) return true;
  return false;
}

void TCrossword::BuildGridExport(TComExport& list, int type) {
  if (type == 2) UpdateLetterCodes();
  if (type == 4) SetExportParams(ItalianParameters);
  Shablon->MakeExportList(list);
  TLetterEmitter e(*this, list);
  const TListGeometry& g = e.G();
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Кроссворд..."));
  const TCrosswordChars& k = CrosswordChars;
  const int dictType = Dictionary ? Dictionary->DictType : 0;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      if (!(Shablon->IsLetterCell(x, y) || AllCellsLetters)) continue;
      const TPoint corner = Shablon->ExportCellCorner(x, y, g.left, g.top);
      const int64_t X = corner.x, Y = corner.y;
      if (k.NoPaint) {
        if ((type == 0 || type == 1 || type == 4) && !IsEmptyCell(x, y)) {
          const int f = e.FragmentIndex(GetLetter(x, y));
          if (f >= 0) e.Picture(f, X, Y);
        }
        continue;
      }
      std::string letter;
      if (!e.CellLetter(x, y, letter)) continue;
      switch (type) {
        case 0: e.TextOrPicture(letter, e.Layout(e.Upper(letter)), X, Y, true); break;
        case 1:
        case 4:
        case 6: {
          const bool shown = IsHintLetter(x, y, letter);
          e.TextOrPicture(letter, shown ? e.Layout(e.Upper(letter)) : std::string(), X, Y, shown);
          break;
        }
        case 2: {
          int i = 0;
          const std::string code = LetterCodes.Find(letter, i) ? std::to_string(LetterCodes.GetCount(i)) : "?";
          e.Text(e.Layout(code), X, Y);
          break;
        }
        case 3: {
          const std::string text =
              e.Upper(InsertExtraLetter(letter, Dictionary ? Dictionary->Alphabet : std::string()));
          if (dictType != 0 || text.size() < 2) {
            e.Text(e.Layout(text), X, Y);
            break;
          }
          const int64_t w = (g.W - g.P) / 2 - g.P, h = (g.H - g.P) / 2 - g.P;
          const int32_t dx = I32(int64_t{k.DX} * g.s * 1000), dy = I32(int64_t{k.DY} * g.s * 1000);
          list.AddText(text.substr(0, 1), I32(X + g.P), I32(Y - g.P), I32(w), I32(h), kCharsStyle, true, dx, dy);
          list.AddText(text.substr(1), I32(X + (g.W + g.P) / 2), I32(Y - (g.H + g.P) / 2), I32(w), I32(h),
                       kCharsStyle, true, dx, dy);
          list.AddLine(I32(X), I32(Y - g.H), I32(X + g.W), I32(Y), "CHAR_POLE");
          break;
        }
        default: break;
      }
    }
  if (type == 4) BuildHintWordsExport(list);
}

void TCrossword::BuildKeywordExport(TComExport& list) {
  if (CrosswordChars.NoPaint) return;
  std::vector<int> order;
  for (int i = 0; i < LetterCodes.Count(); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return LetterCodes.GetCount(a) < LetterCodes.GetCount(b); });
  const TListGeometry g = GeometryOf(*Shablon);
  const int first = (Shablon->KeyWordAllowed && Shablon->ShowKeyWordTable && !Shablon->KeyWordKletka.NoPaint) ? 1 : 0;
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Кейворд..."));
  int r = 0, b = 0, l = 0, t = 0;
  Shablon->GetUsedRect(l, t, r, b);
  // Lines as wide as the used rectangle, from the page's left edge.
  const int perLine = std::max(1, r - l);
  const int rowsBelow = b - t;
  const TCrosswordChars& k = CrosswordChars;
  for (size_t n = 0; n < order.size(); ++n) {
    const int i = order[n];
    const int line = first + static_cast<int>(n) / perLine, j = static_cast<int>(n) % perLine;
    const TPoint corner = Shablon->CellToCdrPoint(j, rowsBelow + 1 + 2 * line);
    const int64_t X = corner.x, Y = corner.y;
    list.AddCell(I32(X), I32(Y), 0, false);
    list.AddCell(I32(X), I32(Y - g.H), 0, false);
    const int32_t dx = I32(int64_t{k.DX} * g.s * 1000), dy = I32(int64_t{k.DY} * g.s * 1000);
    list.AddText(std::to_string(LetterCodes.GetCount(i)), I32(X + g.P / 2), I32(Y - g.P / 2), I32(g.W - g.P),
                 I32(g.H - g.P), kCharsStyle, k.Center, dx, dy);
    if (LetterCodes.GetCode(i) != 0) {
      std::string letter = LetterCodes.GetKey(i);
      if (k.Capitals && Dictionary) letter = Dictionary->ToUpperText(letter);
      list.AddText(letter, I32(X + g.P / 2), I32(Y - g.P / 2 - g.H), I32(g.W - g.P), I32(g.H - g.P), kCharsStyle,
                   k.Center, dx, dy);
    }
  }
}

void TCrossword::BuildItalianExport(TComExport& list) {
  const TListGeometry g = GeometryOf(*Shablon);
  const int64_t m = 4 * g.s * 1000, p = g.P / 2;
  const int64_t w = g.W - g.P - 2 * m, h = g.H - g.P - 2 * m;
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Итальянский..."));
  auto label = [&](int n, int alphabet, int64_t x1, int64_t y1) {
    std::string text = ItalianLabel(n, alphabet);
    if (CrosswordChars.Capitals && Dictionary) text = Dictionary->ToUpperText(text);
    list.AddText(text, I32(x1), I32(y1), I32(w), I32(h), kCharsStyle, true, I32(p), I32(p));
  };
  // Labels stand over the used rectangle, like the letters.
  int l = 0, t = 0, r = 0, b = 0;
  Shablon->GetUsedRect(l, t, r, b);
  for (int i = l; i < r; ++i) label(i + 1, ItalianParameters.ColumnLabels, (i - l) * g.W + p + m, g.H + p + m);
  for (int i = t; i < b; ++i) label(i + 1, ItalianParameters.RowLabels, -g.W - p - m, -(i - t) * g.H - p - m);
}

void TCrossword::BuildHintWordsExport(TComExport& list) {
  const TListGeometry g = GeometryOf(*Shablon);
  std::vector<uint8_t> marked(static_cast<size_t>(Width()) * static_cast<size_t>(Height()), 0);
  int count = 0;
  auto mark = [&](int x, int y) {
    if (!InGrid(x, y)) return;
    const TPoint c = Shablon->ExportCellCorner(x, y, g.left, g.top);
    list.AddWordEndMark(c.x, c.y);
    marked[CellIndex(x, y)] = 1;
    ++count;
  };
  for (int i = 0; i < Words.Count(); ++i) {
    if (!Words.HasWord(i) || !HintWords.Contains(Words.WordView(i))) continue;
    const std::string_view steps = Words.EntryStepsView(i);
    const bool right = !steps.empty() && steps[0] == '6';
    const int x = Words.EntryX(i), y = Words.EntryY(i), n = Words.EntryLength(i);
    if (right) {
      mark(x - 1, y);
      mark(x + n, y);
    } else {
      mark(x, y - 1);
      mark(x, y + n);
    }
  }
  if (count >= ItalianParameters.HintCells) return;
  std::vector<std::pair<int, int>> pool;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y)
      if (!Shablon->IsLetterCell(x, y) && !marked[CellIndex(x, y)]) pool.emplace_back(x, y);
  while (count < ItalianParameters.HintCells && !pool.empty()) {
    const size_t j = static_cast<size_t>(RandomInt(static_cast<int>(pool.size())));
    mark(pool[j].first, pool[j].second);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(j));
  }
}

std::string TCrossword::SapperCellText(int x, int y, TMetafile& scratch, const TRect& rect) const {
  std::string text = GetNeighbourLetters(x, y, true);
  const int dictType = Dictionary ? Dictionary->DictType : 0;
  if (dictType == 0 || dictType == 4) {
    // One letter a cell: the letters run together, in two lines when there are more than three.
    if (text.size() > 3) text.insert(static_cast<size_t>(RoundHalfEven(text.size() / 2.0)), "\r\n");
  } else if (!text.empty()) {
    TFormatParameters format = SapperFormat;
    format.Size = RoundHalfEven(format.Size * Shablon->Scale * 3.58);
    TMetafileCanvas canvas(scratch);
    text = LayoutOprText(canvas, text, rect, format);
  }
  return text;
}

void TCrossword::BuildSapperExport(TComExport& list) {
  const TListGeometry g = GeometryOf(*Shablon);
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Сапер..."));
  TMetafile scratch(g.cellW, g.cellH);
  const int p = static_cast<int>(g.P / 1000);
  const TRect rect{p, p, g.cellW - p, g.cellH - p};
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      if (Shablon->IsLetterCell(x, y)) continue;
      const std::string text = SapperCellText(x, y, scratch, rect);
      const TPoint c = Shablon->ExportCellCorner(x, y, g.left, g.top);
      const int32_t x1 = I32(c.x + g.P), y1 = I32(c.y - g.P), w = I32(g.W - 2 * g.P), h = I32(g.H - 2 * g.P);
      if (AddishenSapper.Value && !AddishenSapper.Text.empty() && !text.empty())
        list.AddPicture(AddishenSapper.Text, x1, y1, w, h, true);
      list.AddStyledText(text, x1, y1, w, h, "SAPPER_CHARS", SapperFormat.Alignment == 2, 0, 0, SapperFormat);
    }
}

void TCrossword::ShuffleFragments(TComExport& list) {
  const int fw = std::max(1, int{Shablon->FragmentWidth}), fh = std::max(1, int{Shablon->FragmentHeight});
  TCoord order(Width(), Height());
  for (int y = 0; y < Height(); y += fh)
    for (int x = 0; x < Width(); x += fw) order.AddCell(x, y);
  const int n = order.Count();
  for (int k = 0; k < Width() * Height() + 1 && n > 1; ++k) {
    const int i = RandomInt(n), j = RandomInt(n);
    const int xi = order.GetX(i), yi = order.GetY(i);
    order.SetX(i, order.GetX(j));
    order.SetY(i, order.GetY(j));
    order.SetX(j, xi);
    order.SetY(j, yi);
  }
  BuildFragmentsExport(list, order);
}

void TCrossword::BuildFragmentsExport(TComExport& list, const TCoord& order) {
  Shablon->MakeFragmentExportList(list, order);
  TLetterEmitter e(*this, list);
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Кроссворд..."));
  const int fw = std::max(1, int{Shablon->FragmentWidth}), fh = std::max(1, int{Shablon->FragmentHeight});
  int cx = 0, cy = 0;
  for (int f = 0; f < order.Count() && cy < Height(); ++f) {
    const int fx = order.GetX(f), fy = order.GetY(f);
    const int gx = cx / fw, gy = cy / fh;
    for (int dx = 0; dx < fw; ++dx)
      for (int dy = 0; dy < fh; ++dy) {
        const int x = fx + dx, y = fy + dy;
        if (!InGrid(x, y) || !(Shablon->IsLetterCell(x, y) || AllCellsLetters)) continue;
        const TPoint corner = Shablon->CellToCdrPoint(cx + dx + gx, cy + dy + gy);
        if (CrosswordChars.NoPaint) {
          const int fi = IsEmptyCell(x, y) ? -1 : e.FragmentIndex(GetLetter(x, y));
          if (fi >= 0) e.Picture(fi, corner.x, corner.y);
          continue;
        }
        std::string letter;
        if (!e.CellLetter(x, y, letter)) continue;
        e.TextOrPicture(letter, e.Upper(letter), corner.x, corner.y, true);
      }
    cx += fw;
    if (cx >= Width()) {
      cy += fh;
      cx = 0;
    }
  }
}
