#pragma once
// Honeycomb templates: every word runs round the ring of neighbours of a clue cell, starting at the
// neighbour its arrow points to. Kind 9 has hexagonal cells (six neighbours), kind 10 square cells
// (eight neighbours).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/Colors.h"
#include "templates/Shablon.h"

struct TPoint;

// The arrow style of the clue cells (style section HONEY).
struct THoneyStrelkaGraphics {
  bool Show = true;
  int32_t Width = 7;  // pen width in drawing units
  TColorRec Color{};
  uint8_t Len = 30;  // per cent of the cell size
};

constexpr int kNoHoneyStrelka = 255;

// Honeycomb grids; never created itself.
class TBaseHoneyShablon : public TShablon {
 public:
  uint8_t RingDirection = 0;  // 0 clockwise, anything else counter-clockwise
  THoneyStrelkaGraphics HoneyStrelka;
  uint8_t WordForm = 0;  // 0 ring, 1 clue + ring, 2 ring + clue, 3 clue + ring + clue

  // The arrow of a numbered clue cell, else 255. (The virtual GetStrelka keeps the base answer.)
  int GetHoneyStrelka(int x, int y) const;
  // Stores the direction (255: none) with the clue mark; the low byte of the value stays.
  void SetStrelkaCell(int x, int y, int direction);
  // The same, and under symmetric editing the mirror cells get the mirrored direction.
  void SetStrelkaSym(int x, int y, int direction);

  bool IsMarkedCell(int x, int y) const override { return HasCellFlag(x, y, kCellMarked); }
  void SetMarkedCell(int x, int y, bool on) override { SetCellFlag(x, y, kCellMarked, on); }
  void GetWordsAt(int x, int y, TShablonWords& list) const override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  std::string GetStatistics() const override;
  void Renumber() override;
  void CdrDefineStyles(AutomationObject& obj) override;
  void CscDefineStyles(std::vector<std::string>& lines) override;
  bool ReadStyle(const std::string& fileName) override;
  bool WriteStyle(const std::string& fileName) override;
  void ReadHoneyStyle(const IniFile& ini);
  void WriteHoneyStyle(IniFile& ini) const;

  // ---- the operations of honeycombs ----
  // Cells of every ring word.
  virtual int GetWordLength() const = 0;
  // The neighbours of (x, y) inside the grid in ring order from the arrow's neighbour (from the west
  // one for a cell without an arrow); the count.
  virtual int GetRing(int x, int y, std::vector<TCellPos>& list) const;
  virtual int NextDirection(int direction, bool clockwise) const;

 protected:
  TBaseHoneyShablon(int width, int height, int kind);
  // Cells of a full ring: 6 or 8.
  virtual int RingSize() const = 0;
  // The neighbour of (x, y) in a direction; false for a value that is no direction.
  virtual bool Neighbour(int x, int y, int direction, int& nx, int& ny) const = 0;
  // The direction a mirror cell gets (255 stays 255).
  virtual int MirrorDirection(int direction, bool acrossX, bool acrossY) const = 0;
  // A stored direction byte as the kind reads it: one of its directions, or 255.
  virtual int ValidDirection(int direction) const = 0;
  // The arrow segment of a direction from a cell's corner (X, Y) of size R, arrow length `len`;
  // `down` is +1 on a canvas (y down) and -1 in list units. False for no direction.
  virtual bool StrelkaSegment(int X, int Y, int R, double len, int down, int direction, TPoint& from,
                              TPoint& to) const = 0;
  // Reads a region text of this kind; `parity` applies the row-parity correction of hexagons.
  bool ParseHoneyRegion(std::string_view text, int x0, int y0, bool parity);
  // The clue cells' arrows of the drawing, at CellToCdrPoint(x - left, y - top).
  void AddHoneyArrows(TComExport& list, int left, int top) const;
  // The pen of the arrows for a cell of size R.
  void SetStrelkaPen(Canvas& c, int R) const;
  void DrawStrelkaLine(Canvas& c, int X, int Y, int R, int direction);
  void CdrStrelkaLine(AutomationObject& obj, int X, int Y, int direction);
  void CscStrelkaLine(std::vector<std::string>& lines, int X, int Y, int direction);
  // The editor view's cells at their corners (`corner` false for a cell not drawn), each with its
  // shape, the key-word and clue numbers (character height round(S / numberDivisor)) and, when
  // `checkMarks`, the grid check's marks; then, when Detailed, every arrow.
  void DrawHoneyView(Canvas& c, const TFastDrawParameters& p, int S, double numberDivisor, bool checkMarks,
                     const std::function<bool(int, int, TPoint&)>& corner,
                     const std::function<void(Canvas&, int, int)>& shape);
};

// Honeycomb grid with six neighbours: hexagons, odd rows shifted half a cell to the right.
class THoneyShablon : public TBaseHoneyShablon {
 public:
  static constexpr int kKind = 9;
  explicit THoneyShablon(int width, int height, int kind = kKind);

  // True only while the wide-outline cells are listed.
  mutable bool WidePass = false;

  int GetCellWidth() const override;
  void AddContourToList(TComExport& list, int left, int top) const override;
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  TPoint CellToPoint(int x, int y) const override;
  TPoint CellToCdrPoint(int x, int y) const override;
  TPoint ExportCellCorner(int x, int y, int left, int top) const override;
  void DrawCell(Canvas& c, int px, int py, int style, bool flag) override;
  void DrawHoneyStrelki(Canvas& c, int px, int py, int size, int direction) override;
  void CdrDrawCell(AutomationObject& obj, int X, int Y, int cls, bool flag) override;
  void CdrDrawHoneyStrelki(AutomationObject& obj, int X, int Y, int direction) override;
  void CscDrawCell(std::vector<std::string>& lines, int X, int Y, int cls, bool flag) override;
  void CscDrawHoneyStrelki(std::vector<std::string>& lines, int X, int Y, int direction) override;
  void PointToCell(int px, int py, const TFastDrawParameters& p, int& column, int& row) const override;
  void FastDraw(const TFastDrawParameters& p, QImage& bitmap) override;
  void GetVisibleCells(int widthPx, int heightPx, const TFastDrawParameters& p, int& columns,
                       int& rows) const override;
  bool ParseRegion(std::string_view text, int x, int y) override;
  int GetDrawWidth() const override;
  int GetDrawHeight() const override;
  void MakeExportList(TComExport& list) override;
  void MakeFragmentExportList(TComExport& list, const TCoord& path) override;
  void MarkInnerCells() override;
  void TrimToUsedRect() override;
  void ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) override;
  int GetWordLength() const override;
  int GetRing(int x, int y, std::vector<TCellPos>& list) const override;
  int NextDirection(int direction, bool clockwise) const override;

  // The hexagon from its corner (X, Y) (upper end of the left side) of side R.
  static std::vector<TPoint> HexagonPoints(int X, int Y, int R, int down);
  void DrawHexagon(Canvas& c, int X, int Y, int R);
  void CdrDrawHexagon(AutomationObject& obj, int X, int Y, int R);
  void CscDrawHexagon(std::vector<std::string>& lines, int X, int Y, int R);

 protected:
  int RingSize() const override { return 6; }
  bool Neighbour(int x, int y, int direction, int& nx, int& ny) const override;
  int MirrorDirection(int direction, bool acrossX, bool acrossY) const override;
  int ValidDirection(int direction) const override;
  bool StrelkaSegment(int X, int Y, int R, double len, int down, int direction, TPoint& from,
                      TPoint& to) const override;

 private:
  // Trims to the used part; for the drawing the key word moves with its cells.
  void TrimCells(bool moveKeyWord);
};

// Honeycomb grid with eight neighbours: square cells, keypad directions.
class THoneyShablon_8 : public TBaseHoneyShablon {
 public:
  static constexpr int kKind = 10;
  explicit THoneyShablon_8(int width, int height, int kind = kKind);

  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  void DrawHoneyStrelki(Canvas& c, int px, int py, int size, int direction) override;
  void CdrDrawHoneyStrelki(AutomationObject& obj, int X, int Y, int direction) override;
  void CscDrawHoneyStrelki(std::vector<std::string>& lines, int X, int Y, int direction) override;
  void PointToCell(int px, int py, const TFastDrawParameters& p, int& column, int& row) const override;
  void FastDraw(const TFastDrawParameters& p, QImage& bitmap) override;
  void GetVisibleCells(int widthPx, int heightPx, const TFastDrawParameters& p, int& columns,
                       int& rows) const override;
  bool ParseRegion(std::string_view text, int x, int y) override;
  void MakeExportList(TComExport& list) override;
  void MakeFragmentExportList(TComExport& list, const TCoord& path) override;
  int GetWordLength() const override;
  int GetRing(int x, int y, std::vector<TCellPos>& list) const override;
  int NextDirection(int direction, bool clockwise) const override;

  void DrawSquare(Canvas& c, int X, int Y, int S);

 protected:
  int RingSize() const override { return 8; }
  bool Neighbour(int x, int y, int direction, int& nx, int& ny) const override;
  int MirrorDirection(int direction, bool acrossX, bool acrossY) const override;
  int ValidDirection(int direction) const override;
  bool StrelkaSegment(int X, int Y, int R, double len, int down, int direction, TPoint& from,
                      TPoint& to) const override;
};
