#pragma once
// The Japanese picture puzzle: a picture of coloured cells, whose rows and columns are given to the
// solver as runs of filled cells. Each cell holds a colour index 0-15 into a palette of sixteen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/Colors.h"
#include "templates/Shablon.h"

class TBitmap;

constexpr int kJaponishColors = 16;

// Colours and drawing options, shared whole with the palette dialog and the style section.
struct TJaponishPalette {
  std::array<TColorRec, kJaponishColors> Colors{};
  uint8_t ColorCount = 2;    // 2: the two-colour variant; 16 otherwise
  uint8_t ShowBackColor = 0;  // fill empty picture cells with the background colour
  uint8_t Zadania = 0;        // the clue area is drawn around the picture
  uint8_t ZadaniaPaint = 1;   // clue cells without a run are drawn
  TColorRec ZadaniaColor{0xC0C0C0, kColorModelRgb};
  TColorRec ZadaniaPenColor{};
  uint8_t QuestionsRezim = 0;  // every picture cell blank, as printed for the solver
  TColorRec QuestionsColor{0xFFFFFF, kColorModelRgb};
  TColorRec QuestionsPenColor{};  // the outline of every picture cell
  uint8_t PaintBackground = 1;    // picture cells of the background colour are drawn at all
  uint8_t ShowSetka = 1;          // thick grid lines
  int32_t SetkaStep = 5;          // cells between thick lines
  TColorRec SetkaColor{};
  float SetkaWidth = 2.0f;  // thick line width as a multiple of the pen width
};

TJaponishPalette DefaultJaponishPalette();

// What the import dialog hands over with a prepared picture: its palette and whether an 8-bit picture
// may be taken.
struct TJaponishImport {
  std::array<TColorRec, kJaponishColors> Colors{};
  uint8_t Allow8Bit = 0;
};

class TJaponishShablon : public TShablon {
 public:
  static constexpr int kKind = 4;
  explicit TJaponishShablon(int width, int height, int kind = kKind);

  uint8_t MainColorIndex = 1;  // what SetLetterCell paints
  uint8_t BackColorIndex = 0;  // a cell of this colour is empty
  TJaponishPalette Palette;

  // The colour index of a cell (0 for a cell never coloured).
  int CellColor(int x, int y) const { return GetCellNumber(x, y); }
  bool TwoColors() const { return Palette.ColorCount == 2; }

  bool IsLetterCell(int x, int y) const override { return CellColor(x, y) != BackColorIndex; }
  void SetLetterCell(int x, int y, bool on) override { SetNumber(x, y, on ? MainColorIndex : BackColorIndex); }
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  void DrawZone(Canvas& c, int px, int py, int column, int row, bool flag, int colour) override;
  void DrawStyledLine(Canvas& c, int x1, int y1, int x2, int y2, const std::string& style) override;
  void DrawBackground(Canvas& c, const std::string& name) override;
  void CdrDefineStyles(AutomationObject& obj) override;
  void CdrDrawZone(AutomationObject& obj, int X, int Y, int column, int row, bool flag, int colour) override;
  void CdrDrawBackground(AutomationObject& obj, const std::string& pictureName) override;
  void CscDefineStyles(std::vector<std::string>& lines) override;
  void CscDrawZone(std::vector<std::string>& lines, int X, int Y, int column, int row, bool flag,
                   int colour) override;
  void CscDrawBackground(std::vector<std::string>& lines, const std::string& pictureName) override;
  void FastDraw(const TFastDrawParameters& p, QImage& bitmap) override;
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  int GetDrawWidth() const override;
  int GetDrawHeight() const override;
  bool ReadStyle(const std::string& fileName) override;
  bool WriteStyle(const std::string& fileName) override;
  std::string GetStatistics() const override;
  void MakeExportList(TComExport& list) override;
  void MakeFragmentExportList(TComExport& list, const TCoord& path) override;
  void Renumber() override {}

  // The most runs of one row (the clue columns left of the picture) and of one column (the clue rows
  // above it), over the whole grid.
  int MaxRowClues() const;
  int MaxColumnClues() const;
  // The picture from a bitmap, one cell a pixel; refused with a message when too large or of too
  // many colours.
  void ImportBitmap(const TBitmap& bitmap, const TJaponishImport& import);
  void ReadJaponishSection(const IniFile& ini);
  void WriteJaponishSection(IniFile& ini) const;

 private:
  // Runs of the cells of one line in scanning order; `end` is where the scan left the run (the last
  // index for the final one).
  struct TJaponishRun {
    int color, length, end;
  };
  void ScanRuns(int count, const std::function<int(int)>& colorAt, std::vector<TJaponishRun>& runs) const;
  int ClueColumns() const { return Palette.Zadania ? MaxRowClues() : 0; }
  int ClueRows() const { return Palette.Zadania ? MaxColumnClues() : 0; }
  TColor PaletteColor(int index) const;
  bool ShowsGridLines() const { return Palette.ShowSetka && Palette.SetkaStep >= 1; }
  // What both drawing-server players send: the kind's styles, one cell of the list.
  std::vector<struct TCorelCall> StyleCalls() const;
  std::vector<struct TCorelCall> ZoneCalls(int X, int Y, int column, int row, bool flag, int colour) const;
  // The picture background's target: the picture area (dx, -dy) with its size; false for no picture.
  bool BackgroundTarget(const std::string& name, int& dx, int& dy, int& e, int& f) const;
};
