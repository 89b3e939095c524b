#include "templates/ShablonWords.h"

#include <algorithm>
#include <cstdlib>

// ---- TShablonWords ----

int TShablonWords::Add(std::string s) {
  items_.push_back(std::move(s));
  return Count() - 1;
}

void TShablonWords::Insert(int i, std::string s) {
  i = std::clamp(i, 0, Count());
  items_.insert(items_.begin() + i, std::move(s));
}

void TShablonWords::Delete(int i) {
  if (i >= 0 && i < Count()) items_.erase(items_.begin() + i);
}

void TShablonWords::Clear() { items_.clear(); }

int TShablonWords::IndexOf(std::string_view s) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)] == s) return i;
  return -1;
}

// ---- word entries ----

std::string MakeWordEntry(int x, int y, int n, std::string_view steps) {
  std::string e;
  e.reserve(3 + steps.size());
  e.push_back(static_cast<char>(48 + n));
  e.push_back(static_cast<char>(48 + x));
  e.push_back(static_cast<char>(48 + y));
  e.append(steps);
  return e;
}

int AddWordEntry(TShablonWords& list, int x, int y, int n, std::string_view steps) {
  return list.Add(MakeWordEntry(x, y, n, steps));
}

int AddWordEntry(std::vector<std::string>& list, int x, int y, int n, std::string_view steps) {
  list.push_back(MakeWordEntry(x, y, n, steps));
  return static_cast<int>(list.size()) - 1;
}

void ReplaceWordEntry(TShablonWords& list, int index, int x, int y, int n, std::string_view steps) {
  list.Delete(index);
  list.Insert(index, MakeWordEntry(x, y, n, steps));
}

void ReplaceWordEntry(std::vector<std::string>& list, int index, int x, int y, int n,
                      std::string_view steps) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  list[static_cast<size_t>(index)] = MakeWordEntry(x, y, n, steps);
}

namespace {
int EntryByte(std::string_view e, size_t i) {
  return i < e.size() ? static_cast<unsigned char>(e[i]) - 48 : 0;
}
}  // namespace

int WordEntryLength(std::string_view entry) { return EntryByte(entry, 0); }
int WordEntryX(std::string_view entry) { return EntryByte(entry, 1); }
int WordEntryY(std::string_view entry) { return EntryByte(entry, 2); }

std::string_view WordEntryStepsView(std::string_view entry) {
  if (entry.size() <= 3) return {};
  int n = WordEntryLength(entry);
  size_t count = n > 1 ? static_cast<size_t>(n - 1) : 0;
  return entry.substr(3, count);
}

int WordEntryLength(const TShablonWords& list, int i) { return WordEntryLength(list[i]); }
int WordEntryX(const TShablonWords& list, int i) { return WordEntryX(list[i]); }
int WordEntryY(const TShablonWords& list, int i) { return WordEntryY(list[i]); }
std::string WordEntrySteps(const TShablonWords& list, int i) {
  return std::string(WordEntryStepsView(list[i]));
}
int WordEntryLength(const std::vector<std::string>& list, int i) {
  return WordEntryLength(list[static_cast<size_t>(i)]);
}
int WordEntryX(const std::vector<std::string>& list, int i) {
  return WordEntryX(list[static_cast<size_t>(i)]);
}
int WordEntryY(const std::vector<std::string>& list, int i) {
  return WordEntryY(list[static_cast<size_t>(i)]);
}
std::string WordEntrySteps(const std::vector<std::string>& list, int i) {
  return std::string(WordEntryStepsView(list[static_cast<size_t>(i)]));
}

// ---- step characters ----

namespace {
struct Move {
  signed char dx, dy;
};

// Moves of the letters A..P: the ring at distance two, clockwise from the upper left.
constexpr Move kLetterMoves[16] = {{-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1},
                                   {2, 0},   {2, 1},   {2, 2},  {1, 2},  {0, 2},  {-1, 2},
                                   {-2, 2},  {-2, 1},  {-2, 0}, {-2, -1}};

struct MoveTable {
  Move move[256];
  char chr[5][5];  // [dy+2][dx+2]
  constexpr MoveTable() : move{}, chr{} {
    for (auto& m : move) m = {0, 0};
    for (int d = 1; d <= 9; ++d) {
      int dx = (d - 1) % 3 - 1;
      int dy = 1 - (d - 1) / 3;
      move['0' + d] = {static_cast<signed char>(dx), static_cast<signed char>(dy)};
      chr[dy + 2][dx + 2] = static_cast<char>('0' + d);
    }
    for (int i = 0; i < 16; ++i) {
      move['A' + i] = kLetterMoves[i];
      chr[kLetterMoves[i].dy + 2][kLetterMoves[i].dx + 2] = static_cast<char>('A' + i);
    }
  }
};
constexpr MoveTable kMoves;

int Modulus(uint8_t m) { return m == 0 ? 256 : m; }

int Wrap(int v, int m) {
  v %= m;
  return v < 0 ? v + m : v;
}

// The move in -2..2 that leads from a to b on an axis of modulus m: the plain difference when it is
// one, else the shortest wrapped one. False when no such move exists.
bool AxisMove(int a, int b, int m, int& d) {
  int plain = b - a;
  if (plain >= -2 && plain <= 2 && Wrap(a + plain, m) == Wrap(b, m)) {
    d = plain;
    return true;
  }
  for (int e : {1, -1, 2, -2, 0}) {
    if (Wrap(a + e, m) == b) {
      d = e;
      return true;
    }
  }
  return false;
}

int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

void StepMove(unsigned char c, int& dx, int& dy) {
  dx = kMoves.move[c].dx;
  dy = kMoves.move[c].dy;
}

char StepChar(int dx, int dy) {
  if (dx < -2 || dx > 2 || dy < -2 || dy > 2) return '5';
  return kMoves.chr[dy + 2][dx + 2];
}

void AppendPathCells(int x, int y, std::string_view steps, int width, int height,
                     std::vector<TCellPos>& out) {
  int mw = Modulus(static_cast<uint8_t>(width));
  int mh = Modulus(static_cast<uint8_t>(height));
  out.reserve(out.size() + steps.size() + 1);
  out.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
  int cx = static_cast<uint8_t>(x), cy = static_cast<uint8_t>(y);
  for (unsigned char c : steps) {
    const Move& m = kMoves.move[c];
    cx = Wrap(cx + m.dx, mw);
    cy = Wrap(cy + m.dy, mh);
    out.push_back({static_cast<uint8_t>(cx), static_cast<uint8_t>(cy)});
  }
}

// ---- TCoord ----

TCoord::TCoord(int width, int height)
    : GridWidth(static_cast<uint8_t>(width)), GridHeight(static_cast<uint8_t>(height)) {}

TCoord::TCoord(int x, int y, std::string_view steps, int width, int height) : TCoord(width, height) {
  AddPath(x, y, steps);
}

std::string TCoord::Item(int i) const {
  const TCellPos& c = cells_[static_cast<size_t>(i)];
  return std::string{static_cast<char>(c.x), static_cast<char>(c.y)};
}

void TCoord::AddCell(int x, int y) {
  cells_.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
}

void TCoord::InsertCell(int index, int x, int y) {
  index = std::clamp(index, 0, Count());
  cells_.insert(cells_.begin() + index, TCellPos{static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
}

void TCoord::Delete(int index) {
  if (index >= 0 && index < Count()) cells_.erase(cells_.begin() + index);
}

void TCoord::AddPath(int x, int y, std::string_view steps) {
  AppendPathCells(x, y, steps, GridWidth, GridHeight, cells_);
}

void TCoord::AddFromCoordList(const TCoordList& list) {
  for (int i = 0; i < list.Count(); ++i) AddCell(list.GetX(i), list.GetY(i));
}

int TCoord::IndexOfCell(int x, int y) const {
  TCellPos p{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  for (size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i] == p) return static_cast<int>(i);
  return -1;
}

std::string TCoord::GetSteps() const {
  std::string s;
  if (cells_.size() < 2) return s;
  s.reserve(cells_.size() - 1);
  int mw = Modulus(GridWidth), mh = Modulus(GridHeight);
  for (size_t i = 1; i < cells_.size(); ++i) {
    int ox = cells_[i - 1].x, oy = cells_[i - 1].y;
    int nx = cells_[i].x, ny = cells_[i].y;
    int dx, dy;
    if (AxisMove(ox, nx, mw, dx) && AxisMove(oy, ny, mh, dy)) {
      s.push_back(StepChar(dx, dy));
      continue;
    }
    // Cells that no single move joins: the nearest direction, as far as it can be named.
    int px = nx - ox, py = ny - oy;
    if (std::abs(px) != 2 && std::abs(py) != 2)
      s.push_back(static_cast<char>('0' + 5 + Sign(px) - 3 * Sign(py)));
    else
      s.push_back(StepChar(px, py));
  }
  return s;
}

// ---- TCoordList ----

std::string TCoordList::Item(int i) const {
  const TCellPos& c = cells_[static_cast<size_t>(i)];
  return std::string{static_cast<char>(c.x), static_cast<char>(c.y)};
}

void TCoordList::AddKey(int x, int y, const std::string& key) {
  auto [it, added] = index_.try_emplace(CellKey(x, y), Count());
  if (added) {
    cells_.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    keys_.emplace_back();
  }
  auto& keys = keys_[static_cast<size_t>(it->second)];
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void TCoordList::AddPath(int x, int y, std::string_view steps, int width, int height) {
  std::vector<TCellPos> path;
  AppendPathCells(x, y, steps, width, height, path);
  static const std::string kEmpty;
  for (const TCellPos& c : path) AddKey(c.x, c.y, kEmpty);
}

int TCoordList::IndexOfCell(int x, int y) const {
  auto it = index_.find(CellKey(x, y));
  return it == index_.end() ? -1 : it->second;
}

int TCoordList::FindKeyOwner(int x, int y, std::string_view key, bool all) const {
  std::string text;
  text.reserve(2 + key.size());
  text.push_back(static_cast<char>(x));
  text.push_back(static_cast<char>(y));
  text.append(key);
  int bx = static_cast<uint8_t>(x), by = static_cast<uint8_t>(y);
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (!all && (std::abs(cells_[i].x - bx) > 1 || std::abs(cells_[i].y - by) > 1)) continue;
    for (const std::string& k : keys_[i])
      if (k == text) return static_cast<int>(i);
  }
  return -1;
}

void TCoordList::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  index_.erase(CellKey(cells_[static_cast<size_t>(i)].x, cells_[static_cast<size_t>(i)].y));
  cells_.erase(cells_.begin() + i);
  keys_.erase(keys_.begin() + i);
  for (auto& [k, v] : index_)
    if (v > i) --v;
}

void TCoordList::Clear() {
  cells_.clear();
  keys_.clear();
  index_.clear();
}
