/*
 * Keeps the clue arrows of a scanword template and turns them into clue lists, check marks, print
 * lists and region text. A word's first letter cell holds the arrow byte: bits 0-2 give the kind
 * for the word down, bits 3-5 for the word across, and the kind tells which neighbouring cell
 * carries the clue. SetStrelka admits only kinds that the letters around allow; Renumber reruns it
 * over the grid, then marks the clue cells as special. GetOprCellList groups words by clue cell,
 * and the check and both exports work from that list, handing it to LinkOprToWords when cells are
 * united.
 */
#include "templates/SkanwordShablon.h"

#include <exception>

#include "platform/Codepage.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/KindCells.h"

namespace {
// Offsets of the clue cell, by kind 1-7.
constexpr int kOutV[8][2] = {{0, 0}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {1, 1}, {1, 0}, {1, -1}};
// Differs from kOutV in kind 6 alone: right of the first letter is free for a clue when the word
// runs down, but holds the second letter when it runs across, so there kind 6 means the cell
// below.
constexpr int kOutH[8][2] = {{0, 0}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {1, 1}, {0, 1}, {1, -1}};
// Each entry is kOutV negated: kind 4 is (-1, 1) there and (1, -1) here.
constexpr int kInV[8][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
constexpr int kInH[8][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 1}};

// The smallest kind above c whose bit is set in the mask, or 0.
int NextKind(int mask, int c) {
  // With kinds 3 and 6 allowed (mask 0x24), repeated calls go 0, 3, 6, 0, so stepping through the
  // arrows also passes through "no arrow".
  for (int k = c + 1; k <= 7; ++k)
    if (mask & (1 << (k - 1))) return k;
  return 0;
}

std::string ArrowProgressText() { return Utf8ToCp1251("Экспорт в формате CDR. Стрелки..."); }
std::string CellProgressText() { return Utf8ToCp1251("Экспорт в формате CDR. Шаблон..."); }

// A word key is two coordinate bytes followed by the steps, so the first step sits at index 2: '2'
// for a word down, '6' for one across. A key without steps gives 0.
char FirstStep(const std::string& key) { return key.size() > 2 ? key[2] : 0; }
// The cast keeps coordinates from 128 to 255 positive where char is signed.
int KeyX(const std::string& key) { return key.empty() ? 0 : static_cast<unsigned char>(key[0]); }
int KeyY(const std::string& key) { return key.size() < 2 ? 0 : static_cast<unsigned char>(key[1]); }

// The decoded form of the five bytes that BlockKey packs, in the same order. Marker 255 means a
// block without a clue, 0 a block that belongs to a clue cell.
struct TBlockKey {
  int left, top, width, height, marker;
};
TBlockKey ReadBlockKey(const std::string& k) {
  // Bytes are read unsigned, otherwise marker 255 could come out as -1 and never match; a key that
  // is too short reads as zeros.
  auto b = [&](size_t i) { return i < k.size() ? static_cast<unsigned char>(k[i]) : 0; };
  return {b(0), b(1), b(2), b(3), b(4)};
}
}  // namespace

// Returns false for a kind outside 1-7 and then leaves dx and dy as they were, so callers must
// test the result or pass a kind known to be in range.
bool ClueOffset(bool horizontal, bool incoming, int kind, int& dx, int& dy) {
  if (kind < 1 || kind > 7) return false;
  const int(*t)[2] = incoming ? (horizontal ? kInH : kInV) : (horizontal ? kOutH : kOutV);
  dx = t[kind][0];
  dy = t[kind][1];
  return true;
}

TSkanwordShablon::TSkanwordShablon(int width, int height, int kind) : TShablon(width, height, kind) {
  SetStyleSections(false, false, true);
  NotCharKletka.NoPaint = false;
  NotCharKletka.BrushColor = ColorFromTColor(0xC0C0C0);
  ClearBlock(0, 0, Width() - 1, Height() - 1, true);
  BuildStrelkaPictures();
}

// ---- arrows of a cell ----

int TSkanwordShablon::PositionMask(int x, int y, bool horizontal, bool incoming) const {
  int m = 0;
  for (int k = 1; k <= 7; ++k) {
    int dx = 0, dy = 0;
    ClueOffset(horizontal, incoming, k, dx, dy);
    // Kind k takes bit k - 1. A clue needs a cell that is inside the grid and holds no letter;
    // whether the cell already serves another word does not matter here.
    if (InGrid(x + dx, y + dy) && !IsLetterCell(x + dx, y + dy)) m |= 1 << (k - 1);
  }
  return m;
}

int TSkanwordShablon::OutMask(int x, int y, bool horizontal, bool testBefore) const {
  if (!IsLetterCell(x, y)) return 0;
  const int dx = horizontal ? 1 : 0, dy = horizontal ? 0 : 1;
  // A letter before this one means that the word starts earlier, and an arrow belongs to the first
  // cell. Without testBefore, cells in the middle of a word pass too.
  if (testBefore && IsLetterCell(x - dx, y - dy)) return 0;
  if (!IsLetterCell(x + dx, y + dy)) return 0;
  return PositionMask(x, y, horizontal, false);
}

// V stands for the word across and goes with bits 3-5 of the arrow byte, H for the word down and
// bits 0-2. Swapping them would test each arrow against the wrong word.
int TSkanwordShablon::GetPossibleStrelkiV(int x, int y) const { return OutMask(x, y, true, true); }
int TSkanwordShablon::GetPossibleStrelkiH(int x, int y) const { return OutMask(x, y, false, true); }

void TSkanwordShablon::StoreStrelka(int x, int y, int r) {
  if (!InGrid(x, y)) return;
  // The flag follows the value: storing 0 also ends the cell's role as an arrow cell. The upper 16
  // bits of the cell value are kept.
  SetOprCell(x, y, r != 0);
  SetCellValue(x, y, (GetCellValue(x, y) & 0xFFFF0000u) | static_cast<uint32_t>(r & 0xFFFF));
}

void TSkanwordShablon::SetStrelka(int x, int y, int b) {
  int r = 0;
  if (b != 0) {
    const int v = b & 7, hk = (b >> 3) & 7;
    // The two halves are tested separately, so one may be dropped while the other stays. For b =
    // 27 both kinds are 3 (clue on the left); if the cell below holds no letter there is no word
    // down, and 24 is stored. Bits 0x40 and 0x80 never reach r.
    if (v != 0 && (GetPossibleStrelkiH(x, y) & (1 << (v - 1)))) r = v;
    if (hk != 0 && (GetPossibleStrelkiV(x, y) & (1 << (hk - 1)))) r += b & 0x38;
  }
  StoreStrelka(x, y, r);
}

void TSkanwordShablon::NextStrelkaV(int x, int y, bool) {
  const int m = GetPossibleStrelkiV(x, y);
  if (m == 0) return;
  const int b = ArrowByte(x, y);
  // Only the across half advances; the down half goes back in unchanged and is tested again by
  // SetStrelka. After the last allowed kind NextKind gives 0, which removes this arrow.
  SetStrelka(x, y, (b & 7) | (NextKind(m, (b >> 3) & 7) << 3));
}

void TSkanwordShablon::NextStrelkaH(int x, int y, bool) {
  const int m = GetPossibleStrelkiH(x, y);
  if (m == 0) return;
  const int b = ArrowByte(x, y);
  SetStrelka(x, y, (b & 0x38) | NextKind(m, b & 7));
}

void TSkanwordShablon::GetWordsAt(int x, int y, TShablonWords& list) const { AddStraightRunsAt(*this, x, y, list); }

// ---- clue cells ----

void TSkanwordShablon::AddClueKey(TCoordList& list, int x, int y, bool horizontal, bool incoming, int kind, int x0,
                                  int y0, std::string_view steps) const {
  int dx = 0, dy = 0;
  if (!ClueOffset(horizontal, incoming, kind, dx, dy)) return;
  // Arrow bytes read from a file or a paste are raw until the next numbering: a clue cell outside
  // the grid is never named.
  if (!InGrid(x + dx, y + dy)) return;
  // The key names the word by its first cell and its steps, while the list entry is the clue cell,
  // so words that share a clue cell collect under one entry.
  std::string key;
  key.reserve(2 + steps.size());
  key.push_back(static_cast<char>(x0));
  key.push_back(static_cast<char>(y0));
  key.append(steps);
  list.AddKey(x + dx, y + dy, key);
}

void TSkanwordShablon::GetOprCellList(TCoordList& list) const {
  TShablonWords words;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      if (!IsOprCell(x, y) || !IsLetterCell(x, y)) continue;
      GetWordsAt(x, y, words);
      const std::string *v = nullptr, *h = nullptr;
      for (const std::string& e : words) {
        // Words that merely pass through this cell are skipped; they are listed from their own
        // first cell.
        if (WordEntryX(e) != x || WordEntryY(e) != y) continue;
        const std::string_view steps = WordEntryStepsView(e);
        if (steps.empty()) continue;
        if (steps[0] == '2' && !v) v = &e;
        if (steps[0] == '6' && !h) h = &e;
      }
      const int c = ArrowByte(x, y);
      // Including bit 0x40 in the mask lifts the value above 7 when that bit is set, so the range
      // test rejects both "no arrow" and a flagged half. Bit 0x80 does the same for the word
      // across below.
      if (v && (c & 0x47) >= 1 && (c & 0x47) <= 7) AddClueKey(list, x, y, false, false, c & 7, x, y, WordEntryStepsView(*v));
      const int hp = ((c >> 3) & 7) | (c & 0x80);
      if (h && hp >= 1 && hp <= 7) AddClueKey(list, x, y, true, false, hp, x, y, WordEntryStepsView(*h));
    }
}

// Works back from the word to its clue: the arrow byte at the word's first cell must point at this
// clue cell. A key for first cell (4, 2) with step '6' and arrow 24 has kind 3, offset (-1, 0),
// and so belongs to clue cell (3, 2) only.
bool TSkanwordShablon::IsOutgoingKey(int clueX, int clueY, const std::string& key) const {
  const int x0 = KeyX(key), y0 = KeyY(key);
  if (!IsOprCell(x0, y0)) return false;
  const int b = ArrowByte(x0, y0);
  const bool horizontal = FirstStep(key) != '2';
  if (b & (horizontal ? 0x80 : 0x40)) return false;
  const int k = horizontal ? (b >> 3) & 7 : b & 7;
  int dx = 0, dy = 0;
  return ClueOffset(horizontal, false, k, dx, dy) && x0 + dx == clueX && y0 + dy == clueY;
}

// Keeps the order of the keys, which the exports rely on when they pair the two arrows of one
// clue.
std::vector<std::string> TSkanwordShablon::OutgoingKeys(int clueX, int clueY, const std::vector<std::string>& keys) const {
  std::vector<std::string> out;
  for (const std::string& k : keys)
    if (IsOutgoingKey(clueX, clueY, k)) out.push_back(k);
  return out;
}

void TSkanwordShablon::Renumber() {
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      // All marks are cleared in a pass of their own. A clue may lie right of or below its word's
      // first cell, so clearing and marking in one pass would wipe marks just set.
      SetSpecialCell(x, y, false);
      SetStrelka(x, y, GetStrelka(x, y));
    }
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      const int c = ArrowByte(x, y);
      int dx = 0, dy = 0;
      if ((c & 0x47) >= 1 && (c & 0x47) <= 7 && ClueOffset(false, false, c & 7, dx, dy)) SetSpecialCell(x + dx, y + dy, true);
      // The kind is still shifted here: 8 to 56 are kinds 1 to 7, and bit 0x80 pushes the value
      // out of that range.
      const int h = c & 0xB8;
      if (h >= 8 && h <= 56 && ClueOffset(true, false, h >> 3, dx, dy)) SetSpecialCell(x + dx, y + dy, true);
    }
}

void TSkanwordShablon::GetUsedRect(int& left, int& top, int& right, int& bottom) const {
  // Clue cells count as used through their special marks, which only the numbering brings up to date.
  const_cast<TSkanwordShablon*>(this)->Renumber();
  TShablon::GetUsedRect(left, top, right, bottom);
}

// ---- check ----

void TSkanwordShablon::CheckGrid() {
  TShablon::CheckGrid();
  TCoordList clues;
  GetOprCellList(clues);
  for (int i = 0; i < clues.Count(); ++i) {
    const size_t n = clues.Keys(i).size();
    // One key per word, so the number of keys is the number of clues the cell has to hold.
    if (n == 2) AddCheckMarks(clues.GetX(i), clues.GetY(i), kCheckTwoClues);
    if (n > 2) AddCheckMarks(clues.GetX(i), clues.GetY(i), kCheckManyClues);
  }
  // The scanword's clues lie round the word's first cell; the derived kinds' anywhere.
  const bool all = Kind() != kKind;
  TShablonWords words;
  std::vector<TCellPos> path;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      if (!IsLetterCell(x, y)) continue;
      GetWordsAt(x, y, words);
      for (const std::string& e : words) {
        // Each word is judged once, from its first cell; without an owner among the clues its
        // whole path is marked.
        if (WordEntryX(e) != x || WordEntryY(e) != y) continue;
        if (clues.FindKeyOwner(x, y, WordEntryStepsView(e), all) >= 0) continue;
        path.clear();
        AppendPathCells(x, y, WordEntryStepsView(e), Width(), Height(), path);
        for (const TCellPos& c : path) AddCheckMarks(c.x, c.y, kCheckNoClue);
      }
    }
  if (Addishen.CanUnite) {
    TCoordList blocks;
    LinkOprToWords(0, 0, Width(), Height(), clues, blocks);
    for (int i = 0; i < blocks.Count(); ++i) {
      const TBlockKey b = ReadBlockKey(blocks.Keys(i).front());
      // Blocks grown from a clue cell are in use, including the empty cells they absorbed; only
      // blocks without a clue are reported.
      if (b.marker != 255) continue;
      for (int bx = b.left; bx < b.left + b.width; ++bx)
        for (int by = b.top; by < b.top + b.height; ++by) AddCheckMarks(bx, by, kCheckUnusedCell);
    }
  }
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      if (IsLetterCell(x, y) || clues.IndexOfCell(x, y) >= 0) continue;
      // With uniting on, unused cells were already marked through their blocks, and a cell
      // absorbed by a clue's block must not be called unused. It still has no arrow of its own, so
      // the next mark applies either way.
      if (!Addishen.CanUnite) AddCheckMarks(x, y, kCheckUnusedCell);
      AddCheckMarks(x, y, kCheckNoOwnArrow);
    }
}

// ---- drawing lists ----

void TSkanwordShablon::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  // With uniting on, the united blocks draw the non-letter cells.
  AddCellWithoutNumber(*this, x, y, left, top, list, !Addishen.CanUnite);
}

namespace {
// These are the parts whose clue cell lies one row below the word's first letter: kinds 4 and 5
// for a word down, and 4, 5 and 6 (32, 40, 48) for a word across.
bool MovesDownAgainst(int other) { return other == 4 || other == 5 || other == 32 || other == 40 || other == 48; }
// These are the parts whose clue cell is in the same row as the first letter: left or right for a
// word down, left for a word across. Only such arrows are moved vertically to make room for a
// second one.
bool Shifts(int part) { return part == 3 || part == 6 || part == 24; }
}  // namespace

void TSkanwordShablon::MakeExportList(TComExport& list) {
  TShablon::MakeExportList(list);
  int left = 0, top = 0, right = 0, bottom = 0;
  // Also renumbers, so it has to come before GetOprCellList: the clues are then read from arrows
  // that fit the present letters.
  GetUsedRect(left, top, right, bottom);
  // A quarter of the scaled cell size, used to move paired arrows apart.
  const int d = static_cast<int>(int64_t{CellSize} * Scale * 1000 / 4);
  TCoordList clues;
  GetOprCellList(clues);
  if (Addishen.CanUnite) {
    TCoordList blocks;
    LinkOprToWords(left, top, right, bottom, clues, blocks);
    list.AddProgressText(CellProgressText());
    for (int i = 0; i < blocks.Count(); ++i) {
      const TBlockKey b = ReadBlockKey(blocks.Keys(i).front());
      const TPoint p = CellToCdrPoint(b.left - left, b.top - top);
      list.AddCellBlock(p.x, p.y, b.width, b.height, 1);
    }
  }
  if (!Strelka.Show) return;
  try {
    list.AddProgressText(ArrowProgressText());
    auto part = [&](const std::string& k) {
      const int b = ArrowByte(KeyX(k), KeyY(k));
      // The across half stays unshifted, so that 24 (across, kind 3) cannot be confused with 3
      // (down, kind 3).
      return FirstStep(k) == '2' ? b & 7 : b & 0x38;
    };
    auto add = [&](const std::string& k, int shift) {
      const TPoint p = CellToCdrPoint(KeyX(k) - left, KeyY(k) - top);
      list.AddArrows(p.x, p.y + shift, part(k));
    };
    for (int i = 0; i < clues.Count(); ++i) {
      // Incoming keys of the derived kind are drawn by that kind; they take no part here.
      const std::vector<std::string> keys = OutgoingKeys(clues.GetX(i), clues.GetY(i), clues.Keys(i));
      // Only a pair is spread apart; a single arrow, or three and more, are drawn without a shift.
      if (keys.size() != 2) {
        for (const std::string& k : keys) add(k, 0);
        continue;
      }
      const std::string &a = keys[0], &b = keys[1];
      const int pa = part(a), pb = part(b);
      // Two words down on opposite sides of one clue cell. The general rule below would move both
      // by +d, so this pair is split in opposite directions instead.
      if (pa == 3 && pb == 6) {
        add(a, -d);
        add(b, d);
      } else if (pa == 6 && pb == 3) {
        add(a, d);
        add(b, -d);
      } else {
        add(a, Shifts(pa) ? (MovesDownAgainst(pb) ? -d : d) : 0);
        add(b, Shifts(pb) ? (MovesDownAgainst(pa) ? -d : d) : 0);
      }
    }
  } catch (const std::exception&) {
    ShowError(Utf8ToCp1251("OLE-ошибка!"));
  }
}

void TSkanwordShablon::MakeFragmentExportList(TComExport& list, const TCoord& path) {
  TShablon::MakeFragmentExportList(list, path);
  TCoordList clues;
  GetOprCellList(clues);
  const int fw = FragmentWidth, fh = FragmentHeight;
  // Without a positive fragment size there are no pieces to walk; the base class's part of the
  // list has been made by then.
  if (fw <= 0 || fh <= 0) return;
  if (Addishen.CanUnite) {
    TCoordList linked;
    LinkOprToWords(0, 0, Width(), Height(), clues, linked);
    std::vector<TBlockKey> blocks;
    // Decoded into a separate vector so that finished blocks can be erased while the fragments are
    // walked.
    for (int i = 0; i < linked.Count(); ++i) blocks.push_back(ReadBlockKey(linked.Keys(i).front()));
    list.AddProgressText(CellProgressText());
    WalkFragments(path, [&](int px, int py, int cx, int cy) {
      const int fr = px + fw - 1, fb = py + fh - 1;
      for (size_t k = 0; k < blocks.size();) {
        const TBlockKey& b = blocks[k];
        const int br = b.left + b.width - 1, bb = b.top + b.height - 1;
        // The overlap of block and fragment, both ends inclusive. With fw = 10 and a block at left
        // 8 of width 4, the fragment at 0 gets columns 8-9 and the one at 10 gets 10-11, passed on
        // as block columns 0-1 and 2-3.
        const int il = std::max(px, b.left), it = std::max(py, b.top), ir = std::min(fr, br), ib = std::min(fb, bb);
        if (il > ir || it > ib) {
          ++k;
          continue;
        }
        if (il == b.left && it == b.top && ir == br && ib == bb) {
          const TPoint p = CellToCdrPoint(cx + b.left - px, cy + b.top - py);
          list.AddCellBlock(p.x, p.y, b.width, b.height, 1);
          blocks.erase(blocks.begin() + static_cast<long>(k));  // drawn once
          continue;
        }
        const TPoint p = CellToCdrPoint(cx + il - px, cy + it - py);
        list.AddCellPicture(p.x, p.y, b.width, b.height,
                            TRect{il - b.left, it - b.top, ir - b.left, ib - b.top}, 1);
        // A cut block stays in the vector, since its other parts belong to other fragments.
        ++k;
      }
    });
  }
  try {
    list.AddProgressText(ArrowProgressText());
    std::vector<std::vector<std::string>> keys;
    std::vector<bool> done(static_cast<size_t>(clues.Count()), false);
    for (int i = 0; i < clues.Count(); ++i) keys.push_back(OutgoingKeys(clues.GetX(i), clues.GetY(i), clues.Keys(i)));
    const int d = static_cast<int>(int64_t{CellSize} * Scale * 1000 / 4);
    auto part = [&](const std::string& k) {
      const int b = ArrowByte(KeyX(k), KeyY(k));
      return FirstStep(k) == '2' ? b & 7 : b & 0x38;
    };
    WalkFragments(path, [&](int px, int py, int cx, int cy) {
      for (int dx = 0; dx < fw; ++dx)
        for (int dy = 0; dy < fh; ++dy) {
          const int ax = px + dx, ay = py + dy;
          // A fragment may reach past the edge of the grid.
          if (!InGrid(ax, ay)) continue;
          const TPoint q = CellToCdrPoint(cx + dx, cy + dy);
          for (size_t i = 0; i < keys.size(); ++i) {
            if (done[i]) continue;
            const auto& ks = keys[i];
            for (size_t j = 0; j < ks.size(); ++j) {
              // An arrow is drawn in the word's first cell, not in the clue cell, so the two
              // arrows of one clue can fall into different fragments.
              if (KeyX(ks[j]) != ax || KeyY(ks[j]) != ay) continue;
              const int p = part(ks[j]);
              int shift = 0;
              if (ks.size() == 2 && Shifts(p)) shift = MovesDownAgainst(part(ks[1 - j])) ? -d : d;
              list.AddArrows(q.x, q.y + shift, p);
            }
            // A clue with a single arrow is finished once drawn and is not repeated where
            // fragments overlap. With more arrows it stays open, because the others may still be
            // to come.
            if (ks.size() == 1 && KeyX(ks[0]) == ax && KeyY(ks[0]) == ay) done[i] = true;
          }
        }
    });
  } catch (const std::exception&) {
    ShowError(Utf8ToCp1251("OLE-ошибка!"));
  }
}

// ---- region text ----

bool TSkanwordShablon::ParseRegion(std::string_view text, int x, int y) {
  RegionFrame f;
  if (!ReadRegionFrame(text, {0, 2, 14, 17}, 0, 1, f)) return false;
  // Arrow bytes are stored raw; the next numbering revalidates them.
  return ApplyCodedRegion(*this, text, f.body, x, y, f.w, f.h, 4, [](TShablon& s, int cx, int cy, int arrow) {
    // Bypasses SetStrelka, which would judge the arrow by the neighbours as they stand at this
    // moment of the paste. The whole cell value is replaced, the upper bits included.
    s.SetOprCell(cx, cy, true);
    s.SetCellValue(cx, cy, static_cast<uint32_t>(arrow));
  });
}

std::string TSkanwordShablon::SerializeRegion(int x1, int y1, int x2, int y2) const {
  std::string s = RegionHeader(x1, y1, x2, y2);
  // The callback gives -1 for a cell without an arrow, a value that no arrow byte (0-255) can
  // take.
  AppendCodedRegion(*this, s, x1, y1, x2, y2, 4,
                    [](const TShablon& t, int x, int y) { return t.IsOprCell(x, y) ? t.GetStrelka(x, y) & 0xFF : -1; });
  return s;
}
