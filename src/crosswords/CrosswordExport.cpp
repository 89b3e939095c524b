// The drawing-command lists of the crossword's seven picture types: the template's grid and then the
// letters, code numbers, labels, marks and neighbour letters, in list units (y up).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crosswords/Crossword.h"
#include "crosswords/LetterEmitter.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/OprText.h"
#include "templates/Shablon.h"

namespace {

const std::string& RussianAlphabet() { return ExportRussianAlphabet(); }

const char* kCharsStyle = "CROSSWORD_CHARS";

TListGeometry GeometryOf(const TShablon& t) { return ListGeometryOf(t); }

int32_t I32(int64_t v) { return ListUnits(v); }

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
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      if (!(Shablon->IsLetterCell(x, y) || AllCellsLetters)) continue;
      const TPoint corner = Shablon->ExportCellCorner(x, y, g.left, g.top);
      e.Cell(x, y, type, corner.x, corner.y);
    }
  if (type == 4) BuildHintWordsExport(list);
}

void TCrossword::BuildKeywordExport(TComExport& list) {
  int r = 0, b = 0, l = 0, t = 0;
  Shablon->GetUsedRect(l, t, r, b);
  // Lines as wide as the used rectangle, from the page's left edge.
  EmitCodeTable(*this, list, std::max(1, r - l), 1, 2);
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
      // The gaps of a diamond lattice are no cells.
      if (Shablon->IsLetterCell(x, y) || (DiamondLattice && (x + y) % 2)) continue;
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
