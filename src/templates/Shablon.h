#pragma once
// The grid template: cells of one of nineteen kinds, its drawing style, key word and pictures.
// Every kind is a subclass overriding the virtual operations below; callers only use those.
#include <array>
#include <cstdint>
#include <functional>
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

// Wall bits in the low byte of a cell's Value (walled kinds and the chainwords).
enum : int { kWallBottom = 1, kWallRight = 2, kWallTop = 4, kWallLeft = 8 };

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
  uint8_t AutoLayoutProgress = 0;  // words placed by the running automatic layout (low byte)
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
  // Whether the pictures draw the key word's table of boxes below the grid.
  bool KeyWordTableDrawn() const { return KeyWordAllowed && ShowKeyWordTable && !KeyWordKletka.NoPaint; }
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

  // ---- drawing-command lists (ShablonExport.cpp) ----
  // The contour texts of the wide outline, one per item: start column, row and side as raw characters,
  // then one digit per edge walked ("6" right, "2" down, "4" left, "8" up).
  virtual void TraceContour(bool outlineOnly, std::vector<std::string>& out) const;
  // One ceOutline per contour: X1, Y1 the start cell, X2, Y2 = left, top, Data the side and the digits.
  virtual void AddContourToList(TComExport& list, int left, int top) const;
  // The commands of one cell at CellToCdrPoint(x - left, y - top); nothing for cells outside the grid.
  virtual void AddCellToList(int x, int y, int left, int top, TComExport& list) const;
  // The walls of one cell (nothing in the base).
  virtual void AddWallsToList(int x, int y, int left, int top, TComExport& list) const;
  // The background file and the picture files of the three cell shapes (import type 1), in that order.
  virtual void GetUsedFiles(std::vector<std::string>& files) const;
  virtual void MakeExportList(TComExport& list);
  virtual void MakeFragmentExportList(TComExport& list, const TCoord& path);
  // Where grid cell (x, y) lies in the fragment layout of the path; false (and -1, -1) when nowhere.
  bool FindFragmentCell(int x, int y, const TCoord& path, int& column, int& row) const;
  // The fragment layout of a path: for each path cell (px, py), the top-left grid cell of its block,
  // the layout cell (cx, cy) where that block goes.
  void WalkFragments(const TCoord& path, const std::function<void(int px, int py, int cx, int cy)>& visit) const;

  // ---- positions (CanvasPlayer.cpp) ----
  // The drawing margin M: the wide outline's width when it is shown and at least the pen width.
  int DrawMargin() const;
  virtual struct TPoint CellToPoint(int x, int y) const;
  virtual struct TPoint CellToPointEx(int X, int Y, bool whole) const;
  virtual struct TPoint CellToCdrPoint(int x, int y) const;
  // The corner at which the drawing list puts grid cell (x, y) when the used rectangle starts at
  // (left, top): where the template's own drawing draws that cell.
  virtual struct TPoint ExportCellCorner(int x, int y, int left, int top) const;
  // Size of the printed drawing in 0.1 mm at scale 1.
  virtual int GetDrawWidth() const;
  virtual int GetDrawHeight() const;

  // ---- the canvas player ----
  virtual void DrawToMetafile(TMetafile& mf);
  // Plays every command of the list on the canvas (what DrawToMetafile does after building the list).
  void PlayExportList(Canvas& c, const TComExport& list);
  void PlayCommand(Canvas& c, const TComExport& list, int i);

  // ---- canvas primitives ----
  virtual void DrawContour(Canvas& c, int x, int y, int left, int top, const std::string& contour);
  virtual void DrawCell(Canvas& c, int px, int py, int style, bool flag);
  virtual void DrawCellVariant(Canvas& c, int px, int py, int style, bool flag);
  virtual void DrawCellBlock(Canvas& c, int px, int py, int columns, int rows, int style, bool flag);
  virtual void DrawZone(Canvas& c, int px, int py, int column, int row, bool flag, int colour) {
    (void)c, (void)px, (void)py, (void)column, (void)row, (void)flag, (void)colour;
  }
  virtual void DrawHoneyStrelki(Canvas& c, int px, int py, int kind, int direction) {
    (void)c, (void)px, (void)py, (void)kind, (void)direction;
  }
  virtual void DrawStyledLine(Canvas& c, int x1, int y1, int x2, int y2, const std::string& style);
  virtual void DrawCodedPolyline(Canvas& c, const std::string& points, const std::string& style,
                                 const TColorRec& color, int penWidth);
  virtual void DrawDigitText(Canvas& c, int px, int py, int number, const TDigitGraphics& d);
  virtual void DrawNumber(Canvas& c, int px, int py, int number);
  virtual void DrawWalls(Canvas& c, int px, int py, int walls);
  virtual void DrawStrelki(Canvas& c, int px, int py, int arrowByte);
  virtual void DrawKeyWordNumber(Canvas& c, int px, int py, int column, int row);
  virtual void DrawKeyWordNumber2(Canvas& c, int px, int py, int column, int row);
  virtual void DrawBackground(Canvas& c, const std::string& name);
  // One block of columns x rows cells at (px, py) in a cell style.
  void DrawKletka(Canvas& c, int px, int py, int columns, int rows, const TKletkaGraphics& g, bool flag);
  void DrawKletkaPolygon(Canvas& c, const TKletkaGraphics& g, const std::vector<struct TPoint>& points);
  void DrawPictureBlock(Canvas& c, int px, int py, int columns, int rows, const struct TRect& cells, int style);
  void DrawTurnMarks(Canvas& c, int px, int py, int turnFlags);
  // An embedded picture of that name, else a picture file of that name, fitted into the rectangle.
  void DrawPicture(Canvas& c, const std::string& name, bool centred, const struct TRect& r);
  // The built-in vector arrows of an arrow byte into the box 0..100 x 0..100.
  void DrawVectorStrelki(Canvas& c, int arrowByte);
  // The cell style of a command's Param: 0 letter cells, 1 other cells, 2 key-word cells.
  const TKletkaGraphics& CellStyle(int style) const;

  // ---- editor view (FastDraw.cpp) ----
  virtual void PointToCell(int px, int py, const TFastDrawParameters& p, int& column, int& row) const;
  virtual void GetVisibleCells(int widthPx, int heightPx, const TFastDrawParameters& p, int& columns,
                               int& rows) const;
  virtual void FastDraw(const TFastDrawParameters& p, class QImage& bitmap);

  // ---- style files (ShablonStyleFile.cpp) ----
  // Locates the file (as named, in the program folder, in the styles folder) and reads the sections;
  // false after "Ошибка чтения файла стилей %s".
  virtual bool ReadStyle(const std::string& fileName);
  // Writes the sections into exactly that file; false after "Ошибка записи файла стилей %s".
  virtual bool WriteStyle(const std::string& fileName);
  void ReadMainStyle(const IniFile& ini);
  void WriteMainStyle(IniFile& ini) const;
  void ReadDigitsStyle(const IniFile& ini);
  void WriteDigitsStyle(IniFile& ini) const;
  void ReadStenkiStyle(const IniFile& ini);
  void WriteStenkiStyle(IniFile& ini) const;
  void ReadStrelkiStyle(const IniFile& ini);
  void WriteStrelkiStyle(IniFile& ini) const;
  void ReadWideAbrisStyle(const IniFile& ini);
  void WriteWideAbrisStyle(IniFile& ini) const;
  void ReadKeyWordStyle(const IniFile& ini);
  void WriteKeyWordStyle(IniFile& ini) const;
  // The file a style name stands for (as named, program folder, styles folder); empty when none exists.
  static std::string LocateStyleFile(const std::string& name);

  // Parsed cell shapes of the drawing under way, by shape and box size (CanvasPlayer.cpp).
  void ResetShapeCache();

 protected:
  // One walk round a contour from (x, y, side); `walked` holds the sides already walked per cell.
  std::string FollowContour(int x, int y, int side, std::vector<uint8_t>& walked) const;
  // The classic commands of one cell: a letter cell in style 0 (or its key-word number) and its number,
  // an inner or shown non-letter cell in style 1.
  void AddPlainCellToList(int x, int y, int left, int top, TComExport& list) const;

 private:
  void DrawScriptKletka(Canvas& c, int px, int py, int w, int h, const TKletkaGraphics& g);
  void DrawBuiltInKletka(Canvas& c, int px, int py, int w, int h, const TKletkaGraphics& g);
  void SetCellPenAndBrush(Canvas& c, const TKletkaGraphics& g) const;
  std::shared_ptr<struct TShapeCache> shapeCache_;

 public:
  // ---- arrow-set offsets (StrelkaSets.cpp): entries 1-28 from the OFFSET_X / OFFSET_Y sections ----
  void ReadStrelkaOffsets(const std::string& fileName);
  void ReadCdrStrelkaOffsets(const std::string& fileName);

  // ---- drawing-server output (ShablonCorel.cpp, one player for both outputs: CorelPlayer.h) ----
  // Identifiers of the prepared turn objects, index 1-8 (set by the kinds that draw turns).
  std::array<int32_t, 9> CdrTurnIds{};

  // Draws the whole template into the server's open document. A failing call ends the drawing there and
  // shows "OLE-ошибка!"; the answer tells the caller whether the drawing is complete.
  virtual bool ExportToCorel(AutomationObject& obj);
  virtual void CdrDefineStyles(AutomationObject& obj);
  // The used rectangle in list units (CellSize x Scale x 1000 a cell).
  virtual int GetCdrWidth() const;
  virtual int GetCdrHeight() const;
  // Replays one command of a list through the primitives; false for a kind the player skips.
  bool CdrPlayCommand(AutomationObject& obj, const TComExport& list, int i);

  // Hooks of the kinds with arrow and turn objects: made before the list, released after it.
  virtual void CdrPrepareStrelki(AutomationObject& obj) { (void)obj; }
  virtual void CdrFinishStrelki(AutomationObject& obj) { (void)obj; }
  virtual void CdrDrawSkanStrelki(AutomationObject& obj, int code) { (void)obj, (void)code; }

  virtual void CdrDrawCell(AutomationObject& obj, int X, int Y, int cls, bool flag);
  virtual void CdrDrawCellVariant(AutomationObject& obj, int X, int Y, int cls, bool flag);
  virtual void CdrDrawCellBlock(AutomationObject& obj, int X, int Y, int columns, int rows, int cls, bool flag);
  virtual void CdrDrawZone(AutomationObject& obj, int X, int Y, int column, int row, bool flag, int colour) {
    (void)obj, (void)X, (void)Y, (void)column, (void)row, (void)flag, (void)colour;
  }
  virtual void CdrDrawNumber(AutomationObject& obj, int X, int Y, int number);
  virtual void CdrDrawKeyWordNumber(AutomationObject& obj, int X, int Y, int column, int row);
  virtual void CdrDrawKeyWordNumber2(AutomationObject& obj, int X, int Y, int column, int row);
  virtual void CdrDrawContour(AutomationObject& obj, int startColumn, int startRow, int originColumn,
                              int originRow, const std::string& text);
  virtual void CdrDrawWalls(AutomationObject& obj, int X, int Y, int wallBits);
  virtual void CdrDrawStrelki(AutomationObject& obj, int X, int Y, int arrowByte);
  virtual void CdrDrawHoneyStrelki(AutomationObject& obj, int X, int Y, int value) {
    (void)obj, (void)X, (void)Y, (void)value;
  }
  virtual void CdrDrawBackground(AutomationObject& obj, const std::string& pictureName);
  void CdrDrawStyledLine(AutomationObject& obj, int X1, int Y1, int X2, int Y2, const std::string& styleName);
  // rect: the visible part in cells relative to the block's top-left cell, inclusive.
  void CdrDrawPictureBlock(AutomationObject& obj, int X, int Y, int columns, int rows, const struct TRect& rect, int cls);
  void CdrDrawTurnMarks(AutomationObject& obj, int X, int Y, int turnFlags);
  // points: packed int32 pairs.
  void CdrDrawCodedPolyline(AutomationObject& obj, const std::string& points, const std::string& styleName);
  void CdrDrawPicture(AutomationObject& obj, const std::string& name, int X, int Y, int width, int height,
                      bool centred);
  void CdrDrawDigitText(AutomationObject& obj, int X, int Y, int number, const TDigitGraphics& digits,
                        const std::string& styleName);
  void CdrDrawKletka(AutomationObject& obj, int X, int Y, int columns, int rows, const TKletkaGraphics& graphics,
                     const std::string& styleName, bool flag);
  void CdrDrawBuiltinShape(AutomationObject& obj, int X, int Y, int w, int h, const TKletkaGraphics& graphics);
  void CdrDrawScriptShape(AutomationObject& obj, int X, int Y, int w, int h, const TKletkaGraphics& graphics);
  void CdrDrawPointPolygon(AutomationObject& obj, const TKletkaGraphics& graphics,
                           const std::vector<struct TShapePoint>& points, int X, int Y);
  int GetStrelkaCdrId(int index) const;
  void CdrPlaceStrelka(AutomationObject& obj, int horizontalMode, int verticalMode, bool inset, int index,
                       int X, int Y);
  void CdrPlaceTurn(AutomationObject& obj, int X, int Y, int turnBit);

  // ---- script output (ShablonCorel.cpp): the same drawing as script lines ----
  virtual void ExportToCorelScript(std::vector<std::string>& lines);
  virtual void CscDefineStyles(std::vector<std::string>& lines);
  bool CscPlayCommand(std::vector<std::string>& lines, const TComExport& list, int i);

  virtual void CscPrepareStrelki(std::vector<std::string>& lines) { (void)lines; }
  virtual void CscFinishStrelki(std::vector<std::string>& lines) { (void)lines; }
  virtual void CscDrawSkanStrelki(std::vector<std::string>& lines, int code) { (void)lines, (void)code; }

  virtual void CscDrawCell(std::vector<std::string>& lines, int X, int Y, int cls, bool flag);
  virtual void CscDrawCellVariant(std::vector<std::string>& lines, int X, int Y, int cls, bool flag);
  virtual void CscDrawCellBlock(std::vector<std::string>& lines, int X, int Y, int columns, int rows, int cls, bool flag);
  virtual void CscDrawZone(std::vector<std::string>& lines, int X, int Y, int column, int row, bool flag, int colour) {
    (void)lines, (void)X, (void)Y, (void)column, (void)row, (void)flag, (void)colour;
  }
  virtual void CscDrawNumber(std::vector<std::string>& lines, int X, int Y, int number);
  virtual void CscDrawKeyWordNumber(std::vector<std::string>& lines, int X, int Y, int column, int row);
  virtual void CscDrawKeyWordNumber2(std::vector<std::string>& lines, int X, int Y, int column, int row);
  virtual void CscDrawContour(std::vector<std::string>& lines, int startColumn, int startRow, int originColumn,
                              int originRow, const std::string& text);
  virtual void CscDrawWalls(std::vector<std::string>& lines, int X, int Y, int wallBits);
  virtual void CscDrawStrelki(std::vector<std::string>& lines, int X, int Y, int arrowByte);
  virtual void CscDrawHoneyStrelki(std::vector<std::string>& lines, int X, int Y, int value) {
    (void)lines, (void)X, (void)Y, (void)value;
  }
  virtual void CscDrawBackground(std::vector<std::string>& lines, const std::string& pictureName);
  void CscDrawStyledLine(std::vector<std::string>& lines, int X1, int Y1, int X2, int Y2, const std::string& styleName);
  void CscDrawPictureBlock(std::vector<std::string>& lines, int X, int Y, int columns, int rows, const struct TRect& rect, int cls);
  void CscDrawTurnMarks(std::vector<std::string>& lines, int X, int Y, int turnFlags);
  void CscDrawCodedPolyline(std::vector<std::string>& lines, const std::string& points, const std::string& styleName);
  void CscDrawPicture(std::vector<std::string>& lines, const std::string& name, int X, int Y, int width, int height,
                      bool centred);
  void CscDrawDigitText(std::vector<std::string>& lines, int X, int Y, int number, const TDigitGraphics& digits,
                        const std::string& styleName);
  void CscDrawKletka(std::vector<std::string>& lines, int X, int Y, int columns, int rows, const TKletkaGraphics& graphics,
                     const std::string& styleName, bool flag);
  void CscDrawBuiltinShape(std::vector<std::string>& lines, int X, int Y, int w, int h, const TKletkaGraphics& graphics);
  void CscDrawScriptShape(std::vector<std::string>& lines, int X, int Y, int w, int h, const TKletkaGraphics& graphics);
  void CscDrawPointPolygon(std::vector<std::string>& lines, const TKletkaGraphics& graphics,
                           const std::vector<struct TShapePoint>& points, int X, int Y);
  void CscPlaceStrelka(std::vector<std::string>& lines, int horizontalMode, int verticalMode, bool inset, int index,
                       int X, int Y);
  void CscPlaceTurn(std::vector<std::string>& lines, int X, int Y, int turnBit);

  // The record and style name of a cell class: 0 letter, 1 non-letter, 2 key-word cells.
  const TKletkaGraphics& CdrCellGraphics(int cls) const;
  static const char* CdrCellStyleName(int cls);
  // A picture name as a file: an embedded picture of that exact name gives its file name.
  std::string CdrPictureFile(const std::string& name) const;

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
  // Clears the frame's block at (x, y) to non-letter cells and sets each cell from one byte of the
  // text (1: letter); cells outside the grid are skipped. `symmetric` writes the mirror cells too.
  void ReadLetterBlock(std::string_view text, const RegionFrame& frame, int x, int y, bool symmetric);
  // The one-byte-a-cell region text (1 letter cell, anything else not) of one of `kinds`, put in with
  // SetLetterCell at (x, y).
  bool ParseLetterRegion(std::string_view text, int x, int y, std::initializer_list<int> kinds);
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
