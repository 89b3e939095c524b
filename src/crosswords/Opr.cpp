#include "crosswords/Opr.h"

#include <algorithm>
#include <memory>

#include "crosswords/Crossword.h"
#include "dictionaries/DictType.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Canvas.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/GraphCollection.h"
#include "templates/OprText.h"
#include "templates/Shablon.h"
#include "templates/SkanwordShablon.h"

namespace {

// Three decimal digits at pos, or def.
int ThreeDigits(std::string_view s, size_t pos, int def) {
  if (pos + 3 > s.size()) return def;
  int v = 0;
  for (size_t k = pos; k < pos + 3; ++k) {
    if (s[k] < '0' || s[k] > '9') return def;
    v = v * 10 + (s[k] - '0');
  }
  return v;
}

uint8_t Byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool ParseDecimal(std::string_view s, int32_t& v) {
  if (s.empty() || s.size() > 11) return false;
  size_t k = 0;
  bool neg = false;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    k = 1;
  }
  if (k >= s.size()) return false;
  int64_t n = 0;
  for (; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return false;
    n = n * 10 + (s[k] - '0');
  }
  if (neg) n = -n;
  if (n < INT32_MIN || n > INT32_MAX) return false;
  v = static_cast<int32_t>(n);
  return true;
}

bool IsScanwordKind(int kind) { return kind == 2 || kind == 13 || kind == 16; }

}  // namespace

void ParseOprTags(std::string_view text, const TFormatParameters& base, const TWorkDictionary* dictionary,
                  bool applyCase, TOprTags& out) {
  out = TOprTags{};
  out.Format = base;
  std::string_view s = text;
  while (s.size() >= 2 && s.substr(s.size() - 2) == "\r\n") s.remove_suffix(2);
  size_t p = 0;
  int count = 0;
  auto at = [&](size_t k) { return k < s.size() ? s[k] : '\0'; };
  auto cut = [&]() {
    out.Text.clear();
    out.TagCount = count;
  };
  // A quoted argument starting at p (which holds the opening quote): its content, or false when the
  // closing quote is missing.
  auto quoted = [&](std::string& value) {
    size_t close = s.find('"', p + 1);
    if (close == std::string_view::npos) return false;
    value.assign(s.substr(p + 1, close - p - 1));
    count += static_cast<int>(close - p + 1);
    p = close + 1;
    return true;
  };
  while (s.size() - p >= 2 && s[p] == '&') {
    const char tag = Upper(s[p + 1]);
    p += 2;
    count += 2;
    bool stop = false;
    switch (tag) {
      case 'C': {
        const char c2 = Upper(at(p));
        if (p < s.size()) ++p, ++count;
        if (c2 == 'A') {
          const char c = at(p);
          if (p < s.size()) ++p, ++count;
          out.Link.Corner = c == '0' ? 0 : c == '1' ? 1 : c == '2' ? 2 : 3;
        } else if (c2 == 'C') {
          out.Link.Linked = true;
          out.Link.X = Byte(ThreeDigits(s, p, 255));
          out.Link.Y = Byte(ThreeDigits(s, p + 3, 255));
          const size_t take = std::min<size_t>(6, s.size() - p);
          p += take;
          count += static_cast<int>(take);
        } else if (c2 == 'O' || c2 == 'P') {
          if (at(p) == '"') {
            std::string v;
            if (!quoted(v)) return cut();
            (c2 == 'O' ? out.Link.File1 : out.Link.File2) = v;
          }
        }
        break;
      }
      case 'F': {
        const char f = Upper(at(p));
        const char arg = at(p + 1);
        if (f == 'S') {
          // the first digit follows "S"; three digits and one more character must follow
          if (s.size() - p < 5) return cut();
          out.Format.Size = ThreeDigits(s, p + 1, base.Size);
          p += 4;
          count += 4;
          break;
        }
        const size_t take = std::min<size_t>(2, s.size() - p);
        p += take;
        count += static_cast<int>(take);
        if (f == 'B' || f == 'I') {
          const uint8_t bit = f == 'B' ? 1 : 2;
          out.Format.Style = arg == '+' ? (out.Format.Style | bit) : (out.Format.Style & ~bit);
        } else if ((f == 'C' || f == 'N') && arg == '"') {
          // the opening quote was the tag's second character
          const size_t close = s.find('"', p);
          if (close == std::string_view::npos) return cut();
          const std::string v(s.substr(p, close - p));
          count += static_cast<int>(close - p + 1);
          p = close + 1;
          if (f == 'N') {
            out.Format.FontName = v;
          } else {
            const char model = v.empty() ? '\0' : v[0];
            out.Format.Color.Model = (model == 'C' || model == 'c') ? kColorModelCmyk : kColorModelRgb;
            int32_t value;
            out.Format.Color.Color = (v.size() > 1 && ParseDecimal(std::string_view(v).substr(1), value))
                                         ? value
                                         : base.Color.Color;
          }
        }
        break;
      }
      case 'H': {
        out.Format.Hyphenation = at(p) == '+' ? 1 : 0;
        if (p < s.size()) ++p, ++count;
        break;
      }
      case 'I':
        out.IsPicture = true;
        stop = true;
        break;
      case 'L':
      case 'S':
      case 'W': {
        if (s.size() - p < 4) return cut();
        const int v = ThreeDigits(s, p, 100);
        if (tag == 'L') out.Format.Interline = Byte(v);
        if (tag == 'S') out.Format.MaxSymbols = Byte(v);
        if (tag == 'W') out.Format.SymbolWidth = Byte(v);
        p += 3;
        count += 3;
        break;
      }
      case 'R': {
        const char c = Upper(at(p));
        out.Format.TextCase = c == 'U' ? 1 : c == 'D' ? 2 : 0;
        if (p < s.size()) ++p, ++count;
        break;
      }
      case 'Z':
        out.ZFlag = true;
        break;
      default:
        break;
    }
    if (stop) break;
  }
  out.Text.assign(s.substr(std::min(p, s.size())));
  out.TagCount = count;
  if (applyCase && dictionary) {
    if (out.Format.TextCase == 1) out.Text = dictionary->ToUpperText(out.Text);
    if (out.Format.TextCase == 2) out.Text = dictionary->ToLowerText(out.Text);
  }
}

int ClueIndent(const TFormatParameters& format, int penWidth, int scale) {
  if (format.SpaceType == 0) return penWidth * scale;
  if (format.SpaceType == 1) return format.SpaceSize * scale;
  return 0;
}

std::string StripOprTags(std::string_view text, bool removeTilde) {
  TOprTags t;
  ParseOprTags(text, DefaultFormatParameters, nullptr, false, t);
  if (removeTilde) DeleteHyphenMarks(t.Text);
  return t.Text;
}

std::vector<std::string> SplitOprList(std::string_view oprs) {
  std::vector<std::string> list;
  size_t start = 0;
  while (start <= oprs.size()) {
    size_t k = oprs.find("; ", start);
    std::string_view piece = oprs.substr(start, k == std::string_view::npos ? std::string_view::npos : k - start);
    if (!piece.empty()) list.emplace_back(piece);
    if (k == std::string_view::npos) break;
    start = k + 2;
  }
  return list;
}

std::string DropAnagramPrefix(const std::string& opr) {
  const size_t k = opr.find("##~");
  return k == std::string::npos ? opr : opr.substr(k + 3);
}

std::string DictionaryOprs(const TWorkDictionary& dictionary, const std::string& word) {
  if (dictionary.DictType == kDictAnagrams) return dictionary.GetAnagramOprs(word);
  int index;
  if (!dictionary.FindWord(word, index)) return {};
  return dictionary.GetOpr(index);
}

// ---- the crossword's side ----

void TCrossword::FormatOprText(const std::string& text, TOprTags& out) const {
  ParseOprTags(text, OprFormat, Dictionary.get(), false, out);
}

void TCrossword::ParseOprLink(const std::string& text, bool applyCase, TOprTags& out) const {
  ParseOprTags(text, OprFormat, Dictionary.get(), applyCase, out);
}

bool TCrossword::OprCellGeometry(int i, int& across, int& down, int& oprsInCell) const {
  across = down = oprsInCell = 1;
  if (i < 0 || i >= Words.Count()) return false;
  if (kind_ == 4) {
    // the line scanword lays one definition out over as many cells as the word has
    across = std::max(1, Words.EntryLength(i));
    return true;
  }
  if (!IsScanwordKind(kind_)) return true;
  auto* sk = dynamic_cast<TSkanwordShablon*>(Shablon.get());
  if (!sk) return true;
  TCoordList clues;
  sk->GetOprCellList(clues);
  const int owner = clues.FindKeyOwner(Words.EntryX(i), Words.EntryY(i), Words.EntrySteps(i), true);
  if (owner < 0) return true;
  oprsInCell = std::clamp(static_cast<int>(clues.Keys(owner).size()), 1, 2);
  int left, top, w, h;
  bool empty;
  sk->FindWordOpr(clues.GetX(owner), clues.GetY(owner), left, top, w, h, empty);
  across = std::max(1, w);
  down = std::max(1, h);
  return true;
}

float TCrossword::DrawOprCell(Canvas& canvas, const TRect& rect, const std::string& text, int oprsInCell,
                              int cellsDown, int cellsAcross) {
  TOprTags t;
  ParseOprLink(text, true, t);
  if (IsScanwordKind(kind_) && t.Link.Linked) {
    auto* sk = dynamic_cast<TSkanwordShablon*>(Shablon.get());
    // a link to a cell outside the grid or without clue cell is dropped
    if (sk && Shablon->InGrid(t.Link.X, t.Link.Y) && Shablon->IsOprCell(t.Link.X, t.Link.Y)) {
      int left, top, w, h;
      bool empty;
      sk->FindWordOpr(t.Link.X, t.Link.Y, left, top, w, h, empty);
      cellsAcross = std::max(1, w);
      cellsDown = std::max(1, h);
    } else {
      t.Link = TLinkParameters{};
    }
  }
  cellsAcross = std::clamp(cellsAcross, 1, 200);
  cellsDown = std::clamp(cellsDown, 1, 200);
  const int cw = Shablon->GetCellWidth(), ch = Shablon->GetCellHeight();
  const int W = cellsAcross * cw, H = cellsDown * ch * (kind_ == 8 ? 2 : 1);
  const int scale = std::max<int>(1, Shablon->Scale);
  const int indent = ClueIndent(OprFormat, Shablon->PenWidth, scale);
  TMetafile mf(W, H);
  float size = -1;
  {
    TMetafileCanvas mc(mf);
    TRect area{0, 0, W, H};
    if (kind_ == 2 || kind_ == 4 || kind_ == 13 || kind_ == 16) {
      if (cellsAcross == 1 && cellsDown == 1)
        Shablon->DrawCell(mc, 0, 0, 1, false);
      else
        Shablon->DrawCellBlock(mc, 0, 0, cellsAcross, cellsDown, 1, false);
      if (oprsInCell >= 2) {
        area = TRect{indent, indent, W - indent, ch / 2 - indent};
        mc.pen.width = std::max(1, indent);
        mc.MoveTo(0, ch / 2);
        mc.LineTo(W, ch / 2);
      } else {
        area = TRect{indent, indent, W - indent, H - indent};
      }
    } else if (kind_ == 8) {
      Shablon->DrawCell(mc, 0, ch / 2, 1, false);
      area = TRect{0, ch / 2, W, ch / 2 + ch};
    } else {
      Shablon->DrawCell(mc, 0, 0, 1, false);
    }
    if (t.IsPicture) {
      auto draw = [&](const std::string& name, const TRect& r) {
        const int k = Shablon->Pictures ? Shablon->Pictures->IndexOfName(name) : -1;
        if (k >= 0 && Shablon->Pictures->GetGraphic(k)) {
          Shablon->Pictures->GetGraphic(k)->Draw(mc, r);
          return;
        }
        auto path = FindExistingFile(name);
        TPicture pic;
        if (path && pic.LoadFromFile(*path)) pic.Draw(mc, r);
      };
      draw(t.Text, area);
      if (t.Link.Linked && !t.Link.File2.empty()) {
        const int cx = (t.Link.Corner == 1 || t.Link.Corner == 3) ? cellsAcross - 1 : 0;
        const int cy = (t.Link.Corner >= 2) ? cellsDown - 1 : 0;
        draw(t.Link.File2, TRect{cx * cw, cy * ch, cx * cw + cw, cy * ch + ch});
      }
    } else {
      TFormatParameters f = t.Format;
      f.Size = RoundHalfEven(t.Format.Size * 3.58 * scale);
      DrawOprText(mc, t.Text, area, size, true, f.Alignment == 2, f);
    }
  }
  // fitted into the rectangle, keeping the proportions
  const int rw = rect.right - rect.left, rh = rect.bottom - rect.top;
  if (rw > 0 && rh > 0 && W > 0 && H > 0) {
    const double q = std::min(static_cast<double>(rw) / W, static_cast<double>(rh) / H);
    const int dw = RoundHalfEven(W * q), dh = RoundHalfEven(H * q);
    int x = rect.left, y = rect.top;
    if (OprFormat.Alignment == 2) {
      x += (rw - dw) / 2;
      y += (rh - dh) / 2;
    }
    mf.Play(canvas, TRect{x, y, x + dw, y + dh});
  }
  return t.IsPicture ? -1.0f : size;
}

bool TCrossword::ChooseOpr(int i, const std::string& oprs, const TAutoOprOptions* options, std::string& chosen) {
  chosen.clear();
  TAutoOprOptions o = options ? *options : TAutoOprOptions{};
  std::vector<std::string> list = SplitOprList(oprs);
  if (HasOprCells && o.CheckMinFontSize) {
    int across, down, inCell;
    OprCellGeometry(i, across, down, inCell);
    TMetafile scratch(100, 100);
    TMetafileCanvas mc(scratch);
    std::vector<std::string> kept;
    for (const std::string& d : list) {
      const float size = DrawOprCell(mc, TRect{0, 0, 100, 100}, DropAnagramPrefix(d), inCell, down, across);
      if (size < 0 || size >= o.MinFontSize) kept.push_back(d);
    }
    list.swap(kept);
  }
  if (o.ImagePrefer) {
    std::vector<std::string> pool = list;
    while (!pool.empty()) {
      const int k = RandomInt(static_cast<int>(pool.size()));
      const std::string d = DropAnagramPrefix(pool[static_cast<size_t>(k)]);
      pool.erase(pool.begin() + k);
      TOprTags t;
      ParseOprLink(d, false, t);
      if (t.IsPicture) {
        chosen = d;
        return true;
      }
    }
  }
  std::vector<std::string> pool = list;
  while (!pool.empty()) {
    const int k = RandomInt(static_cast<int>(pool.size()));
    std::string d = DropAnagramPrefix(pool[static_cast<size_t>(k)]);
    pool.erase(pool.begin() + k);
    std::string measured = d;
    if (HasOprCells) {
      TOprTags t;
      ParseOprLink(d, false, t);
      // a picture definition keeps its tags: without them it is a bare file name
      if (!t.IsPicture) d = t.Text;
      measured = t.IsPicture ? t.Text : d;
    }
    if (!o.CheckMaxLength || measured.size() <= o.MaxLength) {
      chosen = d;
      return true;
    }
  }
  return false;
}

namespace {

// The automatic choices give definitions only to the words without one.
bool HasOwnOpr(const TCrossword& c, int i) { return c.Words.HasOpr(i) && !c.Words.OprView(i).empty(); }

std::string WithoutTilde(std::string w) {
  DeleteHyphenMarks(w);
  return w;
}

}  // namespace

bool AutoSetOpr(TCrossword& c, const TAutoOprOptions& options) {
  Progress& progress = GetProgress();
  const int n = c.Words.Count();
  progress.Start(Utf8ToCp1251("Автоподбор определений..."), n);
  bool result = true;
  for (int i = 0; i < n; ++i) {
    if (i > 0 && i % 10 == 0) progress.Step(10);
    ProcessMessages();
    if (!c.Words.HasWord(i)) {
      result = false;
      continue;
    }
    if (HasOwnOpr(c, i)) continue;  // a definition given already stays
    const std::string word = c.Words.GetWord(i);
    std::string chosen;
    bool ok = c.ChooseOpr(i, DictionaryOprs(*c.Dictionary, word), &options, chosen);
    if (!ok && options.AddDictionary && OprDictionary)
      ok = c.ChooseOpr(i, DictionaryOprs(*OprDictionary, WithoutTilde(word)), &options, chosen);
    if (ok)
      c.Words.SetOpr(i, chosen);
    else
      result = false;
  }
  progress.Finish();
  return result;
}

bool AutoSetOprFast(TCrossword& c) {
  bool result = true;
  for (int i = 0; i < c.Words.Count(); ++i) {
    if (!c.Words.HasWord(i)) {
      result = false;
      continue;
    }
    if (HasOwnOpr(c, i)) continue;  // a definition given already stays
    const std::string word = c.Words.GetWord(i);
    std::string oprs = DictionaryOprs(*c.Dictionary, word);
    if (oprs.empty() && OprDictionary) oprs = DictionaryOprs(*OprDictionary, WithoutTilde(word));
    const std::vector<std::string> list = SplitOprList(oprs);
    if (list.empty()) {
      result = false;
      continue;
    }
    std::string d = DropAnagramPrefix(list[static_cast<size_t>(RandomInt(static_cast<int>(list.size())))]);
    const size_t b = d.find_first_not_of(' '), e = d.find_last_not_of(' ');
    d = b == std::string::npos ? std::string() : d.substr(b, e - b + 1);
    c.Words.SetOpr(i, d);
  }
  return result;
}
