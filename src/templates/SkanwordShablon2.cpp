// Scanword with incoming arrows: an arrow in a word's last cell leads into a clue cell after the word.
#include <cmath>
#include <exception>
#include <set>

#include "platform/Canvas.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/GraphCollection.h"
#include "templates/SkanwordShablon.h"
#include "templates/StrelkaOutput.h"
#include "templates/StrelkaSets.h"

namespace {
// The incoming codes in the order of the arrow set, with their picture alignment.
struct TInArrow {
  // Code is the incoming half of an arrow byte; hAlign and vAlign use 0 for left or top, 1 for
  // centre and 2 for right or bottom.
  int code, hAlign, vAlign;
};
// Codes 65 to 71 are 0x40 plus kind 1-7, for vertical words. Codes 136 to 184 are 0x80 plus eight
// times the kind, for horizontal words, so 152 = 128 + 8 * 3 is kind 3.
constexpr TInArrow kInArrows[14] = {{65, 1, 2},  {66, 2, 2},  {67, 2, 1},  {68, 2, 0},  {69, 0, 0},
                                    {70, 0, 1},  {71, 0, 2},  {136, 1, 2}, {144, 2, 2}, {152, 2, 1},
                                    {160, 2, 0}, {168, 1, 0}, {176, 0, 0}, {184, 0, 2}};

// Finds the lowest possible kind above c, or 0 when there is none, so repeated steps pass through
// "no arrow" before starting again. With mask 0x12 (kinds 2 and 5) the sequence is 0, 2, 5, 0.
int NextKind(int mask, int c) {
  for (int k = c + 1; k <= 7; ++k)
    if (mask & (1 << (k - 1))) return k;
  return 0;
}

// The last cell of a straight word entry.
void LastCell(const std::string& e, int& x, int& y) {
  const int n = WordEntryLength(e);
  // A first step of '6' means the word runs right; anything else is taken as down. A horizontal
  // entry of 5 cells at (3, 2) thus ends at (7, 2).
  const bool h = WordEntryStepsView(e).substr(0, 1) == "6";
  x = WordEntryX(e) + (h ? n - 1 : 0);
  y = WordEntryY(e) + (h ? 0 : n - 1);
}
}  // namespace

TSkanwordShablon2::TSkanwordShablon2(int width, int height, int kind) : TSkanwordShablon(width, height, kind) {
  BuildStrelkaPictures();
}

// An incoming arrow is possible only in the last cell of a word of the asked direction, so words
// that merely pass through or start here are ignored.
int TSkanwordShablon2::InMask(int x, int y, bool horizontal) const {
  TShablonWords words;
  GetWordsAt(x, y, words);
  bool ends = false;
  for (const std::string& e : words) {
    if ((WordEntryStepsView(e).substr(0, 1) == "6") != horizontal) continue;
    int lx = 0, ly = 0;
    LastCell(e, lx, ly);
    if (lx == x && ly == y) ends = true;
  }
  if (!ends) return 0;
  const int m = PositionMask(x, y, horizontal, true);
  // Bit 128 marks the mask as incoming. It is left off when no position is free, so that callers
  // can still test the whole result against 0.
  return m == 0 ? 0 : m | 128;
}

int TSkanwordShablon2::GetPossibleStrelkiV(int x, int y) const {
  const int out = TSkanwordShablon::GetPossibleStrelkiV(x, y);
  // The two masks are not merged: a non-zero outgoing mask wins, and InMask is asked only when
  // there is none. Bit 128 of the result therefore tells which sort of arrow all its kinds belong
  // to.
  return out != 0 ? out : InMask(x, y, true);
}

int TSkanwordShablon2::GetPossibleStrelkiH(int x, int y) const {
  const int out = TSkanwordShablon::GetPossibleStrelkiH(x, y);
  return out != 0 ? out : InMask(x, y, false);
}

void TSkanwordShablon2::SetStrelka(int x, int y, int b) {
  int r = 0;
  if (b != 0) {
    // Each direction keeps its kind only when the kind and its in/out flag are both possible.
    auto keep = [](int kind, bool incoming, int m) {
      return kind != 0 && (m & (1 << (kind - 1))) && ((m & 128) != 0) == incoming;
    };
    // Bits 0-2 belong to the vertical word, whose mask comes from GetPossibleStrelkiH. For
    // example, b = 0x43 (kind 3, incoming) is kept as 67 when the mask is 0x84, but dropped when
    // it is 0x04, because that mask offers kind 3 only as outgoing.
    const int v = b & 7, mv = GetPossibleStrelkiH(x, y);
    if (keep(v, (b & 0x40) != 0, mv)) r = v + ((b & 0x40) ? 64 : 0);
    const int h = (b >> 3) & 7, mh = GetPossibleStrelkiV(x, y);
    // The horizontal part uses other bits than the vertical one, so adding cannot carry from one
    // into the other.
    if (keep(h, (b & 0x80) != 0, mh)) r += (b & 0x38) + ((b & 0x80) ? 128 : 0);
  }
  // Reached for zero and for fully rejected bytes too, so an impossible arrow clears what the cell
  // held.
  StoreStrelka(x, y, r);
}

void TSkanwordShablon2::NextStrelkaV(int x, int y, bool incoming) {
  const int m = GetPossibleStrelkiV(x, y);
  // With no possible kind the byte is left untouched, not cleared. An incoming step is also
  // refused where the mask is an outgoing one.
  if (m == 0 || (incoming && !(m & 128))) return;
  const int b = ArrowByte(x, y);
  const int n = NextKind(m & 0x7F, (b >> 3) & 7);
  // When the kind falls back to none, the incoming flag goes with it. With mask 0x94 (incoming
  // kinds 3 and 5) code 152 steps to 5 * 8 + 128 = 168, and the next step gives 0.
  const int part = n == 0 ? 0 : (n << 3) | ((m & 128) ? 0x80 : 0);
  // 0x47 keeps the vertical word's kind and flag. SetStrelka then tests both directions again, so
  // a stale vertical part can disappear here as well.
  SetStrelka(x, y, (b & 0x47) | part);
}

void TSkanwordShablon2::NextStrelkaH(int x, int y, bool incoming) {
  const int m = GetPossibleStrelkiH(x, y);
  if (m == 0 || (incoming && !(m & 128))) return;
  const int b = ArrowByte(x, y);
  const int n = NextKind(m & 0x7F, b & 7);
  const int part = n == 0 ? 0 : n | ((m & 128) ? 0x40 : 0);
  // 0xB8 is the horizontal word's kind and flag, the counterpart of 0x47 in NextStrelkaV.
  SetStrelka(x, y, (b & 0xB8) | part);
}

void TSkanwordShablon2::GetOprCellList(TCoordList& list) const {
  TSkanwordShablon::GetOprCellList(list);
  TShablonWords words;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      const int b = ArrowByte(x, y);
      // Cells with outgoing arrows alone are skipped, as the inherited call has been made for
      // those.
      if (!IsOprCell(x, y) || (b & 0xC0) == 0) continue;
      GetWordsAt(x, y, words);
      for (const std::string& e : words) {
        const bool h = WordEntryStepsView(e).substr(0, 1) == "6";
        const int kind = h ? (b >> 3) & 7 : b & 7;
        // A cell may hold an arrow for each direction, so the flag and kind are read from the half
        // that matches this word.
        if (!(b & (h ? 0x80 : 0x40)) || kind == 0) continue;
        // The arrow sits in the word's last cell; a raw byte elsewhere names nothing.
        int lx = 0, ly = 0;
        LastCell(e, lx, ly);
        if (lx != x || ly != y) continue;
        // The clue cell is found from the last cell, but the key names the word's first cell. A
        // word thus has the same key whichever end its arrow is on.
        AddClueKey(list, x, y, h, true, kind, WordEntryX(e), WordEntryY(e), WordEntryStepsView(e));
      }
    }
}

void TSkanwordShablon2::Renumber() {
  TSkanwordShablon::Renumber();
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      const int b = ArrowByte(x, y);
      int dx = 0, dy = 0;
      // Both directions are tested separately because one cell can end two words and lead into two
      // clue cells. ClueOffset fails for kind 0, so a flag without a kind marks nothing.
      if ((b & 0x40) && ClueOffset(false, true, b & 7, dx, dy)) SetSpecialCell(x + dx, y + dy, true);
      if ((b & 0x80) && ClueOffset(true, true, (b >> 3) & 7, dx, dy)) SetSpecialCell(x + dx, y + dy, true);
    }
}

void TSkanwordShablon2::CheckGrid() {
  TSkanwordShablon::CheckGrid();
  TShablonWords words;
  std::vector<TCellPos> path;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      if (!IsOprCell(x, y) || !IsLetterCell(x, y)) continue;
      GetWordsAt(x, y, words);
      for (const std::string& e : words) {
        const bool h = WordEntryStepsView(e).substr(0, 1) == "6";
        const int fx = WordEntryX(e), fy = WordEntryY(e);
        int lx = 0, ly = 0;
        LastCell(e, lx, ly);
        if (!IsOprCell(fx, fy) || !IsOprCell(lx, ly)) continue;
        const int f = ArrowByte(fx, fy), l = ArrowByte(lx, ly);
        // The first cell must hold an outgoing arrow and the last an incoming one, both for this
        // word's direction. For a horizontal word, 24 in the first cell and 152 in the last
        // qualify.
        const bool both = h ? ((f & 0x38) && !(f & 0x80) && (l & 0x80)) : ((f & 7) && !(f & 0x40) && (l & 0x40));
        if (!both) continue;
        path.clear();
        AppendPathCells(fx, fy, WordEntryStepsView(e), Width(), Height(), path);
        // The scan meets such a word at its first cell and again at its last, so the same marks
        // are added repeatedly.
        for (const TCellPos& c : path) AddCheckMarks(c.x, c.y, kCheckBothEnds);
      }
    }
}

// ---- drawing lists: one arrows command per incoming arrow ----

void TSkanwordShablon2::MakeExportList(TComExport& list) {
  TSkanwordShablon::MakeExportList(list);
  try {
    int left = 0, top = 0, right = 0, bottom = 0;
    GetUsedRect(left, top, right, bottom);
    TCoordList clues;
    GetOprCellList(clues);
    list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Стрелки..."));
    // A word defined from both ends has keys under two clue cells: its incoming arrow is drawn once.
    std::set<std::pair<int, bool>> drawn;
    for (int i = 0; i < clues.Count(); ++i)
      for (const std::string& k : clues.Keys(i)) {
        // A usable key has two coordinate bytes and at least one step; k[2] below relies on this.
        if (k.size() < 3) continue;
        const TCoord path = TCoord::CreatePath(static_cast<unsigned char>(k[0]), static_cast<unsigned char>(k[1]),
                                               std::string_view(k).substr(2), Width(), Height());
        const int lx = path.GetX(path.Count() - 1), ly = path.GetY(path.Count() - 1);
        const bool vertical = k[2] == '2';
        const int b = ArrowByte(lx, ly);
        // Takes only this direction's incoming half: for a horizontal word b = 154 (152 plus
        // outgoing vertical kind 2) gives 152.
        const int e = vertical ? ((b & 0x40) ? b & 0x47 : 0) : ((b & 0x80) ? b & 0xB8 : 0);
        if (!IsOprCell(lx, ly) || e == 0) continue;
        // The direction is part of the entry, so two words ending in the same cell still get an
        // arrow each.
        if (!drawn.insert({lx * 256 + ly, vertical}).second) continue;
        const TPoint p = CellToCdrPoint(lx - left, ly - top);
        list.AddArrows(p.x, p.y, e);
      }
  } catch (const std::exception&) {
    // A failure is reported and not passed on; commands added before it stay in the list.
    ShowError(Utf8ToCp1251("OLE-ошибка!"));
  }
}

void TSkanwordShablon2::MakeFragmentExportList(TComExport& list, const TCoord& path) {
  TSkanwordShablon::MakeFragmentExportList(list, path);
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Стрелки..."));
  WalkFragments(path, [&](int px, int py, int cx, int cy) {
    for (int dx = 0; dx < FragmentWidth; ++dx)
      for (int dy = 0; dy < FragmentHeight; ++dy) {
        const int x = px + dx, y = py + dy;
        if (!IsOprCell(x, y)) continue;
        const int b = ArrowByte(x, y);
        // Unlike MakeExportList, this walks cells and not words, so both incoming halves go into
        // one command: 65 and 152 give 217. Outgoing halves are masked out.
        const int e = ((b & 0x40) ? b & 0x47 : 0) | ((b & 0x80) ? b & 0xB8 : 0);
        if (e == 0) continue;
        // The byte is read at the grid position (px, py), while the arrow is placed at the output
        // position (cx, cy).
        const TPoint q = CellToCdrPoint(cx + dx, cy + dy);
        list.AddArrows(q.x, q.y, e);
      }
  });
}

// ---- pictures and objects of the incoming arrows ----

void TSkanwordShablon2::BuildInArrowPicture(int code, const std::string& file, int hAlign, bool inset, int vAlign) {
  const int i = inset ? PenWidth / 2 : 0;
  BuildStrelkaPicture(code, file, [&](int w, int h, int& px, int& py) {
    // A picture as large as the cell or larger is centred on that axis.
    const int cw = w >= 100 ? (100 - w) / 2 : 0, ch = h >= 100 ? (100 - h) / 2 : 0;
    // The cell is 100 units wide. With w = 40 and i = 1 the left edge falls at 1, 30 or 59 for
    // left, centre and right; with w = 120 and i = 0 all three give -10.
    px = hAlign == 0 ? i + cw : hAlign == 1 ? (100 - w) / 2 : 100 - w - cw - i;
    py = vAlign == 0 ? i + ch : vAlign == 1 ? (100 - h) / 2 : 100 - h - ch - i;
  });
}

void TSkanwordShablon2::BuildStrelkaPictures() {
  TSkanwordShablon::BuildStrelkaPictures();
  if (UsesStrelkaSetFile()) {
    const IniFile ini = OpenStrelkaSet();
    for (const TInArrow& a : kInArrows)
      BuildInArrowPicture(a.code, ini.ReadString("STRELKI", StrelkaKey(StrelkaObjectNumber(a.code)), ""), a.hAlign,
                          Strelka.InsetIn != 0, a.vAlign);
    return;
  }
  // Here the name is empty or that of the embedded set, so there is no set file to align and the
  // alignments are passed as 0.
  for (const TInArrow& a : kInArrows) BuildInArrowPicture(a.code, Strelka.FileName, 0, Strelka.InsetIn != 0, 0);
}

void TSkanwordShablon2::PrepareStrelki(TCorelSink& sink) {
  TSkanwordShablon::PrepareStrelki(sink);
  if (!Strelka.Show) return;
  if (UsesStrelkaSetFile()) {
    const IniFile ini = OpenStrelkaSet();
    for (const TInArrow& a : kInArrows) {
      const std::string key = StrelkaKey(StrelkaObjectNumber(a.code));
      // The set lists two files per arrow under the same object key, the "CDR_" one for drawing
      // and the plain one for the screen.
      PrepareOutArrow(sink, a.code, ini.ReadString("STRELKI", "CDR_" + key, ""), ini.ReadString("STRELKI", key, ""));
    }
    return;
  }
  for (int k = 1; k <= 7; ++k) {
    PrepareOutArrow(sink, 64 + k, Strelka.FileName, "");
    PrepareOutArrow(sink, 128 + 8 * k, Strelka.FileName, "");
  }
}

void TSkanwordShablon2::DrawSkanStrelki(TCorelSink& sink, int code) {
  if (code <= 63) {
    TSkanwordShablon::DrawSkanStrelki(sink, code);
    return;
  }
  const int n = StrelkaObjectNumber(code);
  if (n == 0) return;
  // Lengths are in hundredths of a cell. Bent shapes run L1 to the bend and L2 to the head; the
  // two straight ones, 65 and 152, use L1 alone. With L1 = 40 and L2 = 20, code 67 starts at (80,
  // -10), bends at (80, -50) and goes 20 to the right.
  const int L1 = Strelka.Len1, L2 = Strelka.Len2;
  struct Shape {
    int sx, sy;
    bool bend;
    int bx, by;
    int dx, dy;  // head direction, y up
    bool longStroke;
  };
  Shape s{};
  switch (code) {
    case 65: s = {50, 100 + L2, false, 0, 0, 0, -1, true}; break;
    case 66: s = {100 - L2, 100 + L2 + L1, true, 100 - L2, 100 + L2, 1, -1, false}; break;
    case 67: s = {100 - L2, L1 - 50, true, 100 - L2, -50, 1, 0, false}; break;
    case 68: s = {100 - L2, L1 - L2, true, 100 - L2, -L2, 1, 1, false}; break;
    case 69: s = {L2, L1 - L2, true, L2, -L2, -1, 1, false}; break;
    case 70: s = {L2, L1 - 50, true, L2, -50, -1, 0, false}; break;
    case 71: s = {L2, L2 + L1, true, L2, L2, -1, -1, false}; break;
    case 136: s = {50 - L1, L2, true, 50, L2, 0, -1, false}; break;
    case 144: s = {100 - L2 - L1, 100 + L2, true, 100 - L2, 100 + L2, 1, -1, false}; break;
    case 152: s = {-L2, -50, false, 0, 0, 1, 0, true}; break;
    case 160: s = {100 - L2 - L1, -L2, true, 100 - L2, -L2, 1, 1, false}; break;
    case 168: s = {50 - L1, -L2, true, 50, -L2, 0, 1, false}; break;
    case 176: s = {L2 - L1, -L2, true, L2, -L2, -1, 1, false}; break;
    case 184: s = {L2 - L1, L2, true, L2, L2, -1, -1, false}; break;
    default: return;
  }
  // Widened before multiplying, so the product and the coordinates built from it are computed in
  // 64 bits.
  const int64_t u = int64_t{CellSize} * Scale * 10;
  sink.Call("BeginDrawCurve", {CorelSat(s.sx * u), CorelSat(s.sy * u)});
  int64_t px = s.sx * u, py = s.sy * u;
  if (s.bend) {
    px = s.bx * u;
    py = s.by * u;
    sink.Call("DrawCurveLineTo", {CorelSat(px), CorelSat(py)});
  }
  DrawStrelkaHead(sink, px, py, s.dx, s.dy, (s.longStroke ? L1 : L2) * u);
  // Scale cancels out, leaving half the line width as a percentage of the cell: width 1 in a cell
  // of 10 gives 5.
  const int q = RoundHalfEven(static_cast<double>(Scale) * Strelka.Width * 50 / (static_cast<double>(CellSize) * Scale));
  TStrelkaOffset off{q, q};
  // These bent shapes replace the offset on one axis, and it may become negative: with q = 5, L1 =
  // 40 and L2 = 20, code 67 gets Y = -5 and code 68 gets Y = -15.
  if (code == 67 || code == 70) off.Y = q - L2 / 2;
  if (code == 68 || code == 69) off.Y = q - (L1 - L2);
  if (code == 136 || code == 168) off.X = q - L2 / 2;
  if (code == 176 || code == 184) off.X = q - (L1 - L2);
  CdrStrelkaOffsets[static_cast<size_t>(n)] = off;
}
