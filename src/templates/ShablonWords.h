#pragma once
// Word slots: word entries (chr(48+n) chr(48+x) chr(48+y) and n-1 step characters), their list,
// step characters, cell paths and the cell-to-keys map.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A plain list of strings (unsorted, duplicates allowed) whose items are word entries. The crossword's
// word list derives from it and appends its own data behind each entry.
class TShablonWords {
 public:
  TShablonWords() = default;
  virtual ~TShablonWords() = default;
  TShablonWords(const TShablonWords&) = default;
  TShablonWords& operator=(const TShablonWords&) = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  const std::string& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
  std::string& operator[](int i) { return items_[static_cast<size_t>(i)]; }
  const std::string& Get(int i) const { return items_[static_cast<size_t>(i)]; }
  void Put(int i, std::string s) { items_[static_cast<size_t>(i)] = std::move(s); }

  virtual int Add(std::string s);
  virtual void Insert(int i, std::string s);
  virtual void Delete(int i);
  virtual void Clear();
  int IndexOf(std::string_view s) const;  // exact comparison, -1 when absent

  const std::vector<std::string>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 protected:
  std::vector<std::string> items_;
};

// ---- word entries ----
// Entry text for a slot of n cells starting at (x, y). Each number is one byte (48 + value).
std::string MakeWordEntry(int x, int y, int n, std::string_view steps);
int AddWordEntry(TShablonWords& list, int x, int y, int n, std::string_view steps);
int AddWordEntry(std::vector<std::string>& list, int x, int y, int n, std::string_view steps);
void ReplaceWordEntry(TShablonWords& list, int index, int x, int y, int n, std::string_view steps);
void ReplaceWordEntry(std::vector<std::string>& list, int index, int x, int y, int n,
                      std::string_view steps);
// Fields of one entry text: byte 1, 2 or 3 minus 48 (0 when the entry is too short for it).
int WordEntryLength(std::string_view entry);
int WordEntryX(std::string_view entry);
int WordEntryY(std::string_view entry);
// The n-1 step characters from position 4 (fewer when the entry is shorter).
std::string_view WordEntryStepsView(std::string_view entry);
int WordEntryLength(const TShablonWords& list, int i);
int WordEntryX(const TShablonWords& list, int i);
int WordEntryY(const TShablonWords& list, int i);
std::string WordEntrySteps(const TShablonWords& list, int i);
int WordEntryLength(const std::vector<std::string>& list, int i);
int WordEntryX(const std::vector<std::string>& list, int i);
int WordEntryY(const std::vector<std::string>& list, int i);
std::string WordEntrySteps(const std::vector<std::string>& list, int i);

// ---- step characters ----
// The move of one step character: the keypad digits around "5" and the letters A-P for the sixteen
// cells at distance two, clockwise from the upper left. Any other character is a move of 0, 0.
void StepMove(unsigned char c, int& dx, int& dy);
// The character of a move with dx, dy in -2..2 ("5" for anything else).
char StepChar(int dx, int dy);

// One cell of a path: raw column and row.
struct TCellPos {
  uint8_t x = 0;
  uint8_t y = 0;
  friend bool operator==(const TCellPos&, const TCellPos&) = default;
};

class TCoordList;

// The cell path of one word. Moves wrap around GridWidth x GridHeight (a modulus 0 counts as 256).
class TCoord {
 public:
  TCoord(int width, int height);  // empty path (CreateEmpty)
  TCoord(int x, int y, std::string_view steps, int width, int height);  // CreatePath
  static TCoord CreateEmpty(int width, int height) { return TCoord(width, height); }
  static TCoord CreatePath(int x, int y, std::string_view steps, int width, int height) {
    return TCoord(x, y, steps, width, height);
  }

  uint8_t GridWidth = 0;
  uint8_t GridHeight = 0;

  int Count() const { return static_cast<int>(cells_.size()); }
  int GetX(int i) const { return cells_[static_cast<size_t>(i)].x; }
  int GetY(int i) const { return cells_[static_cast<size_t>(i)].y; }
  void SetX(int i, int x) { cells_[static_cast<size_t>(i)].x = static_cast<uint8_t>(x); }
  void SetY(int i, int y) { cells_[static_cast<size_t>(i)].y = static_cast<uint8_t>(y); }
  // The item as the two raw bytes chr(x) chr(y).
  std::string Item(int i) const;
  const std::vector<TCellPos>& Cells() const { return cells_; }

  void AddCell(int x, int y);
  void InsertCell(int index, int x, int y);
  void Delete(int index);
  void Clear() { cells_.clear(); }
  void AddPath(int x, int y, std::string_view steps);
  void AddFromCoordList(const TCoordList& list);
  int IndexOfCell(int x, int y) const;
  // The step string that leads along the path; wrapped moves are recognised, so a path built from a
  // step string gives that string back whenever the move is unambiguous on the grid.
  std::string GetSteps() const;

 private:
  std::vector<TCellPos> cells_;
};

// Appends the cells of the path from (x, y) along steps on a grid of width x height.
void AppendPathCells(int x, int y, std::string_view steps, int width, int height,
                     std::vector<TCellPos>& out);

// A map from cells (each at most once, in insertion order) to their keys (each at most once per cell).
class TCoordList {
 public:
  TCoordList() = default;
  ~TCoordList() { Clear(); }

  int Count() const { return static_cast<int>(cells_.size()); }
  int GetX(int i) const { return cells_[static_cast<size_t>(i)].x; }
  int GetY(int i) const { return cells_[static_cast<size_t>(i)].y; }
  const std::vector<std::string>& Keys(int i) const { return keys_[static_cast<size_t>(i)]; }
  std::string Item(int i) const;  // chr(x) chr(y)

  void AddKey(int x, int y, const std::string& key);
  void AddPath(int x, int y, std::string_view steps, int width, int height);
  int IndexOfCell(int x, int y) const;
  // First cell whose keys hold exactly chr(x) chr(y) key; all=false searches only the cells within
  // one cell of (x, y) in both directions.
  int FindKeyOwner(int x, int y, std::string_view key, bool all) const;
  void Delete(int i);
  void Clear();
  // The same cells in the same order with the same keys.
  friend bool operator==(const TCoordList& a, const TCoordList& b) {
    return a.cells_ == b.cells_ && a.keys_ == b.keys_;
  }

 private:
  static uint16_t CellKey(int x, int y) {
    return static_cast<uint16_t>((static_cast<uint8_t>(x) << 8) | static_cast<uint8_t>(y));
  }
  std::vector<TCellPos> cells_;
  std::vector<std::vector<std::string>> keys_;
  std::unordered_map<uint16_t, int> index_;
};
