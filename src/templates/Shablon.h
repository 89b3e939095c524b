#pragma once
// The grid template: cells of one of nineteen kinds, its drawing style, key word and pictures.
// Every kind is a subclass overriding the virtual operations below; callers only use those.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Colors.h"
#include "templates/ShablonWords.h"
#include "templates/StyleRecords.h"

class TGraphCollection;
// Types the drawing and output members (included below) take by reference.
class Canvas;
class TMetafile;
class TComExport;
class IniFile;
class AutomationObject;
struct TFastDrawParameters;

// Grids hold at most this many columns and rows (region texts keep a size in one byte).
constexpr int kMaxShablonSize = 200;
constexpr int kShablonKindCount = 19;

// Cell flag bits.
enum : uint16_t {
  kCellLetter = 0x1,
  kCellInner = 0x2,
  kCellSpecial = 0x4,
  kCellNumbered = 0x8,
  kCellWalls = 0x10,
  kCellOpr = 0x20,
  kCellChain = 0x40,
  kCellMarked = 0x80,
  kCellFixed = 0x100,
  kCellProverb = 0x200,
  kCellTurn = 0x400,
};

// Check marks of the grid check (scanword kinds add bits of their own).
enum : uint16_t {
  kCheckIsolated = 1,
  kCheckOver25 = 2,
  kCheckFewCrossings = 4,
  kCheckLowCrossingShare = 8,
  kCheckTooShort = 512,
  kCheckTooLong = 1024,
};

struct TShablonCell {
  uint16_t Flags = 0;
  uint32_t Value = 0;   // kind data: walls, arrows, chain step, turn flags
  uint16_t Number = 0;  // meaningful only while the numbered mark is set
  friend bool operator==(const TShablonCell&, const TShablonCell&) = default;
};

// One mirror axis of symmetric editing.
struct TSymmetryAxis {
  bool Enabled = false;
  uint8_t Centre = 0;
  bool Even = false;
  int Mirror(int p) const { return 2 * Centre - p + (Even ? 1 : 0); }
};

struct TStrelkaOffset {
  int32_t X = 0;
  int32_t Y = 0;
};

class TShablon {
 public:
  TShablon(int width, int height, int kind);
  virtual ~TShablon();
  TShablon(const TShablon&) = delete;
  TShablon& operator=(const TShablon&) = delete;

  // ---- size and kind (change only through SetWidth/SetHeight) ----
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Kind() const { return kind_; }

  // ---- fields ----
  std::string FileName;
  int32_t CellSize = 100;  // cell side in 0.1 mm
  int32_t PenWidth = 7;    // 0.1 mm
  uint8_t Scale = 1;
  TKletkaGraphics CharKletka;
  TKletkaGraphics NotCharKletka;  // its ShowOutside decides whether outer non-letter cells are drawn
  TDigitGraphics Digits;
  TColorRec StenkaColor{};
  float StenkaScale = 2.0f;
  bool ShowsNumbers = true;
  bool HasWallStyle = false;
  bool HasArrowStyle = false;
  TStrelkaGraphics Strelka;
  TSymmetryAxis SymmetryY;  // mirrors rows
  TSymmetryAxis SymmetryX;  // mirrors columns
  std::array<TStrelkaOffset, 29> StrelkaOffsets{};     // index 1-28
  std::array<TStrelkaOffset, 29> CdrStrelkaOffsets{};  // index 1-28
  std::array<int32_t, 29> CdrStrelkaIds{};             // index 1-28
  bool AutoLayoutRunning = false;
  TWideAbris WideAbris;
  TKletkaGraphics KeyWordKletka;
  std::string KeyWord;  // chr(x) chr(y) per key-word letter, in key-word order
  TDigitGraphics KeyWordDigits;
  bool ShowKeyWordTable = true;
  bool KeyWordAllowed = true;
  uint16_t BeginNumber = 1;
  bool ShowCheck = false;
  TAddishenGraphics Addishen;
  std::unique_ptr<TGraphCollection> Pictures;        // owned
  std::unique_ptr<TGraphCollection> StrelkaPictures;  // owned
  uint8_t FragmentWidth = 3;
  uint8_t FragmentHeight = 3;
  uint8_t MinWordLength = 3;
  uint8_t MaxWordLength = 25;
  int16_t CheckMask = -1;
  bool HasTurns = false;

  // ---- plain cell access (cells outside the grid read as 0; writes there are ignored) ----
  bool InGrid(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }
  bool IsOutOfGrid(int x, int y) const { return !InGrid(x, y); }
  // The record of a cell inside the grid (no test).
  TShablonCell& Cell(int x, int y) { return cells_[Index(x, y)]; }
  const TShablonCell& Cell(int x, int y) const { return cells_[Index(x, y)]; }

  uint16_t GetCellFlags(int x, int y) const { return InGrid(x, y) ? Cell(x, y).Flags : 0; }
  void SetCellFlags(int x, int y, uint16_t flags) {
    if (InGrid(x, y)) Cell(x, y).Flags = flags;
  }
  uint32_t GetCellValue(int x, int y) const { return InGrid(x, y) ? Cell(x, y).Value : 0; }
  void SetCellValue(int x, int y, uint32_t value) {
    if (InGrid(x, y)) Cell(x, y).Value = value;
  }
  uint16_t GetRawNumber(int x, int y) const { return InGrid(x, y) ? Cell(x, y).Number : 0; }
  void SetRawNumber(int x, int y, uint16_t number) {
    if (InGrid(x, y)) Cell(x, y).Number = number;
  }
  bool HasCellFlag(int x, int y, uint16_t bit) const { return (GetCellFlags(x, y) & bit) != 0; }
  void SetCellFlag(int x, int y, uint16_t bit, bool on) {
    if (!InGrid(x, y)) return;
    uint16_t& f = Cell(x, y).Flags;
    f = on ? static_cast<uint16_t>(f | bit) : static_cast<uint16_t>(f & ~bit);
  }
  int GetCellNumber(int x, int y) const { return IsNumbered(x, y) ? GetRawNumber(x, y) : 0; }
  void SetNumber(int x, int y, int n) {
    SetNumbered(x, y, true);
    SetRawNumber(x, y, static_cast<uint16_t>(n));
  }
  bool IsFixedCell(int x, int y) const { return HasCellFlag(x, y, kCellFixed); }

  bool HasSymmetry() const { return SymmetryX.Enabled || SymmetryY.Enabled; }
  int MirrorX(int x) const { return SymmetryX.Mirror(x); }
  int MirrorY(int y) const { return SymmetryY.Mirror(y); }

  // Zeroes the records of the block (clipped to the grid), then makes its cells letter or non-letter
  // cells. Touches nothing outside the block, whatever the symmetry settings.
  void ClearBlock(int x1, int y1, int x2, int y2, bool letter);
  void SetSize(int width, int height) {
    SetWidth(width);
    SetHeight(height);
  }
  void SetStrelkaGraphics(const TStrelkaGraphics& style);

  // ---- check marks ----
  uint16_t GetCheckMarks(int x, int y) const { return InGrid(x, y) ? checks_[Index(x, y)] : 0; }
  void SetCheckMarks(int x, int y, uint16_t marks) {
    if (InGrid(x, y)) checks_[Index(x, y)] = marks;
  }
  void AddCheckMarks(int x, int y, uint16_t marks) {
    if (InGrid(x, y)) checks_[Index(x, y)] |= marks;
  }
  void ClearCheckMarks();
  void SetShowCheck(bool on);

  // ---- key word ----
  bool GetKeyWordCell(int n, int& x, int& y) const;  // n counted from 1
  int GetKeyWordLength() const { return static_cast<int>(KeyWord.size() / 2); }
  void SetKeyWordLength(int n);
  void ClearKeyWord() { KeyWord.clear(); }

  // Same kind and size and every cell record equal.
  bool IsEqual(const TShablon& other) const;

  // ---- virtual operations ----
  // size: values outside 1..kMaxShablonSize are ignored; growing yields cleared non-letter cells
  virtual void SetWidth(int w);
  virtual void SetHeight(int h);
  // word mode: 0 straight words, 1 words along paths, 2 the chain
  virtual int GetWordMode() const { return 0; }
  virtual int GetCellWidth() const { return CellSize * Scale; }
  virtual int GetCellHeight() const { return CellSize * Scale; }
  // turns
  virtual bool IsTurnCell(int x, int y) const { (void)x, (void)y; return false; }
  virtual int GetTurnFlags(int x, int y) const;
  virtual void SetTurnCell(int x, int y, bool on) { (void)x, (void)y, (void)on; }
  virtual void SetTurnFlags(int x, int y, int flags) { (void)x, (void)y, (void)flags; }
  // letters
  virtual bool IsLetterCell(int x, int y) const { return HasCellFlag(x, y, kCellLetter); }
  virtual void SetLetterCell(int x, int y, bool on) { SetCellFlag(x, y, kCellLetter, on); }
  // The cell and, under symmetric editing, its mirror cells (those inside the grid).
  virtual void SetLetterCellSym(int x, int y, bool on);
  // numbers
  virtual bool IsNumbered(int x, int y) const { return HasCellFlag(x, y, kCellNumbered); }
  virtual void SetNumbered(int x, int y, bool on) { SetCellFlag(x, y, kCellNumbered, on); }
  // inner cells: non-letter cells enclosed by the figure
  virtual bool IsInnerCell(int x, int y) const { return HasCellFlag(x, y, kCellInner); }
  virtual void SetInnerCell(int x, int y, bool on) { SetCellFlag(x, y, kCellInner, on); }
  // walls
  virtual bool HasWalls(int x, int y) const { (void)x, (void)y; return false; }
  virtual void SetHasWalls(int x, int y, bool on) { (void)x, (void)y, (void)on; }
  virtual int GetWalls(int x, int y) const;
  virtual void SetWalls(int x, int y, int walls) { (void)x, (void)y, (void)walls; }
  // arrow cells
  virtual bool IsOprCell(int x, int y) const { (void)x, (void)y; return false; }
  virtual void SetOprCell(int x, int y, bool on) { (void)x, (void)y, (void)on; }
  virtual int GetStrelka(int x, int y) const;
  virtual void SetStrelka(int x, int y, int strelka) { (void)x, (void)y, (void)strelka; }
  // special cells
  virtual bool IsSpecialCell(int x, int y) const { (void)x, (void)y; return false; }
  virtual void SetSpecialCell(int x, int y, bool on) { (void)x, (void)y, (void)on; }
  // chains
  virtual bool IsChainCell(int x, int y) const { return HasCellFlag(x, y, kCellChain); }
  virtual void SetChainCell(int x, int y, bool on) { (void)x, (void)y, (void)on; }
  virtual int GetChainStep(int x, int y) const;
  virtual void SetChainStep(int x, int y, int step) { (void)x, (void)y, (void)step; }
  // kind marks
  virtual bool IsMarkedCell(int x, int y) const { (void)x, (void)y; return false; }
  virtual void SetMarkedCell(int x, int y, bool on) { (void)x, (void)y, (void)on; }
  // key word: BeginNumber + pair index, or -1
  virtual int GetKeyWordIndex(int x, int y) const;
  // Makes (x, y) key-word letter n (counted from BeginNumber); n below BeginNumber does nothing.
  virtual void SetKeyWordCell(int x, int y, int n);
  // check
  virtual void CheckGrid();
  // arrows: rebuilds the arrow pictures from the arrow style (empty in the base)
  virtual void BuildStrelkaPictures() {}
  // words and region text
  // Empties list, then one word entry for every slot through (x, y), in the kind's order.
  virtual void GetWordsAt(int x, int y, TShablonWords& list) const;
  // Puts a region text into the grid with its top-left cell at (x, y). A text that is malformed or
  // does not fit its own sizes is refused with a message and changes nothing.
  virtual bool ParseRegion(std::string_view text, int x, int y);
  virtual std::string SerializeRegion(int x1, int y1, int x2, int y2) const;
  // file
  virtual bool LoadFromFile();
  virtual bool SaveToFile();
  // information
  virtual std::string GetStatistics() const;
  // numbering
  virtual void Renumber();
  // block editing
  virtual void MarkInnerCells();
  virtual void GetUsedRect(int& left, int& top, int& right, int& bottom) const;
  virtual void TrimToUsedRect();
  virtual void ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy);
  virtual void MirrorBlock(int x1, int y1, int x2, int y2, bool mirrorX, bool mirrorY);

  // Drawing and output members, each file owned by its engineer.
#include "templates/ShablonDrawing.inc"
#include "templates/ShablonCorel.inc"

 protected:
  // ---- helpers for the kinds ----
  // Reads the frame of a region text: kind byte among `kinds`, sizes 1..kMaxShablonSize and at least
  // `bodyBytes(w, h)` bytes behind the header of 3 + headerExt bytes. Shows the message and answers
  // false when it does not hold.
  struct RegionFrame {
    int kind = 0;
    int w = 0;
    int h = 0;
    size_t body = 0;  // index of the first byte after the header extension
  };
  bool ReadRegionFrame(std::string_view text, std::initializer_list<int> kinds, size_t headerExt,
                       size_t bytesPerCell, RegionFrame& frame) const;
  // The three header bytes of a region text of the block x1..x2, y1..y2.
  std::string RegionHeader(int x1, int y1, int x2, int y2) const;
  // Classic numbering: left to right, top to bottom, one number per cell that starts a slot.
  void RenumberByWordStarts();
  // Zeroes cells and check marks of a block without touching any other cell.
  void ZeroBlock(int x1, int y1, int x2, int y2);
  // Which style sections (numbers, walls, arrows) the kind's style has.
  void SetStyleSections(bool numbers, bool walls, bool arrows) {
    ShowsNumbers = numbers;
    HasWallStyle = walls;
    HasArrowStyle = arrows;
  }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(capH_) + static_cast<size_t>(y);
  }
  void Reserve(int w, int h);

  int width_ = 0;
  int height_ = 0;
  int kind_ = 0;
  int capW_ = 0;
  int capH_ = 0;
  std::vector<TShablonCell> cells_;
  std::vector<uint16_t> checks_;
};
