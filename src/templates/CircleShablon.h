#pragma once
// The circular template: columns are the sectors of a disc and rows its rings, ring 0 outermost,
// each ring turned by half a sector against the one outside it. Every word runs from ring 0 inward
// along one of two spirals.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "templates/Shablon.h"

struct TPoint;

class TCircleShablon : public TShablon {
 public:
  static constexpr int kKind = 11;
  explicit TCircleShablon(int width, int height, int kind = kKind);

  int32_t BaseRadius = 1500;           // drawing units
  uint8_t SpeedOfChangeRadius = 10;    // per cent each radius is smaller than the one outside it
  uint8_t NotUseCurve = 1;             // kept in templates and style files
  uint8_t CombineBegin = 0;            // the two words of a sector start at one cell
  uint8_t AutoDecreaseChars = 1;       // letters of the crossword shrink with the rings

  // R(n) for n >= -1: the base radius shrunk n + 2 times, in single precision, rounded.
  int RingRadius(int n) const;
  // The angle of the cell's centre line (radians, counter-clockwise, y up).
  float CellAngle(int x, int y) const;
  // The drawing's width and height: the outer circle and the margin.
  int DiscSize() const;
  TPoint GetCentre() const;
  // Corners 1 (side, counter-clockwise), 2 (outer), 3 (side, clockwise), 4 (inner) and the centre
  // point of a cell, at a factor (canvas y down).
  std::array<TPoint, 5> GetCellPolygon(int x, int y, double factor) const;
  // The letter cells of the pattern, after making the width even.
  void ResetCells();

  void TraceContour(bool outlineOnly, std::vector<std::string>& out) const override;
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  void DrawContour(Canvas& c, int x, int y, int left, int top, const std::string& contour) override;
  void DrawCell(Canvas& c, int px, int py, int style, bool flag) override;
  void DrawNumber(Canvas& c, int px, int py, int number) override;
  void DrawKeyWordNumber(Canvas& c, int px, int py, int column, int row) override;
  void CdrDrawContour(AutomationObject& obj, int startColumn, int startRow, int originColumn, int originRow,
                      const std::string& text) override;
  void CdrDrawCell(AutomationObject& obj, int X, int Y, int cls, bool flag) override;
  void CdrDrawNumber(AutomationObject& obj, int X, int Y, int number) override;
  void CdrDrawKeyWordNumber(AutomationObject& obj, int X, int Y, int column, int row) override;
  void CscDrawContour(std::vector<std::string>& lines, int startColumn, int startRow, int originColumn,
                      int originRow, const std::string& text) override;
  void CscDrawCell(std::vector<std::string>& lines, int X, int Y, int cls, bool flag) override;
  void CscDrawNumber(std::vector<std::string>& lines, int X, int Y, int number) override;
  void CscDrawKeyWordNumber(std::vector<std::string>& lines, int X, int Y, int column, int row) override;
  void PointToCell(int px, int py, const TFastDrawParameters& p, int& column, int& row) const override;
  void FastDraw(const TFastDrawParameters& p, QImage& bitmap) override;
  void GetVisibleCells(int widthPx, int heightPx, const TFastDrawParameters& p, int& columns,
                       int& rows) const override;
  void GetWordsAt(int x, int y, TShablonWords& list) const override;
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  int GetDrawWidth() const override { return DiscSize(); }
  int GetDrawHeight() const override { return DiscSize(); }
  bool ReadStyle(const std::string& fileName) override;
  bool WriteStyle(const std::string& fileName) override;
  void ReadCircleSection(const IniFile& ini);
  void WriteCircleSection(IniFile& ini) const;
  void MakeFragmentExportList(TComExport& list, const TCoord& path) override;
  void Renumber() override;
  void MarkInnerCells() override;
  void GetUsedRect(int& left, int& top, int& right, int& bottom) const override;
  void ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) override;

 private:
  // The points of a contour text (first triple's column and row given apart) at a factor.
  std::vector<TPoint> ContourPoints(int x, int y, const std::string& text, double factor) const;
  // The number's anchor: (X, Y) of the text's centre on ring 0's outer half, at a factor.
  TPoint NumberAnchor(int x, int y, double factor) const;
  // The four corners of a cell in list units (y up).
  std::vector<TPoint> CdrCellCorners(int x, int y) const;
  // A cell of the disc listed as ceKeyDigitAt carries its column and row twice; a key-word table box
  // carries a point.
  static bool IsDiscCell(int X, int Y, int column, int row) { return X == column && Y == row; }
};
