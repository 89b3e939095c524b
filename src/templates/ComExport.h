#pragma once
// The device-independent drawing-command list. Templates and crosswords append commands; the canvas,
// drawing-server and script players replay them without knowing the grid.
//
// One command is one item string: a fixed 200-character header and a free tail. Integers are four
// characters, least significant byte first. Header layout (0-based offsets):
//   0-3 Kind, 4-7 Param, 8-71 Name (64 characters, blank-padded), 72-87 X1 Y1 X2 Y2, 88 Flag ('1'/'0'),
//   89 Byte (raw), 90 Flag2, 91-94 TextArg1, 95-98 TextArg2, 99-102 colour value, 103 colour model,
//   101-116 Rect (left, top, right, bottom; shares 101-103 with the colour, never used together),
//   117-120 ExtraWidth, 121-124 ExtraHeight, 125-199 unused (NUL); 200- Data.
// List coordinates are 1/1000 of a drawing unit with the y axis up; kinds 3, 7 and 10 carry canvas
// coordinates in drawing units, kind 11 cell numbers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "settings/Colors.h"

enum TComExportKind : uint8_t {
  ceProgressText = 0,
  ceCell = 1,
  ceCellVariant = 2,
  ceCellAt = 3,
  ceCellBlock = 4,
  ceJaponishCell = 5,
  ceNumber = 6,
  ceNumberAt = 7,
  ceKeyDigit = 8,
  ceKeyDigit2 = 9,
  ceKeyDigitAt = 10,
  ceOutline = 11,
  ceWalls = 12,
  ceArrows = 13,
  ceLine = 14,
  cePolyline = 15,
  ceHoneyArrow = 16,
  ceText = 17,
  ceFormattedText = 18,
  cePicture = 19,
  ceStyledText = 20,
  ceBackground = 21,
  ceCellPicture = 22,
  ceClipPicture = 23,
  ceClipText = 24,
  ceWordEndMark = 25,
  ceTurns = 26,
};

constexpr int kComHeaderSize = 200;
constexpr int kComNameSize = 64;

// The text format of one text command (also the clue-cell format of a crossword).
struct TFormatParameters {
  std::string FontName;
  int32_t Size = 0;          // points (the canvas text routines take it in drawing units)
  TColorRec Color{};
  uint8_t Style = 0;         // bit 0 bold, bit 1 italic
  uint8_t LetterType = 0;    // 0 Russian, 1 English, 2 digits, 3 arbitrary: charset 204, 0, 1, 1
  uint8_t SymbolWidth = 0;   // character width in per cent
  uint8_t Hyphenation = 0;   // 1: words may be split at syllables
  uint8_t MaxSymbols = 0;    // most characters in one line
  uint8_t Interline = 0;     // line spacing in per cent of the line height
  uint8_t FixedBreaks = 0;   // 1: lines break only where the text holds "~"
  uint8_t TextCase = 0;      // 0 as written, 1 upper, 2 lower
  uint8_t Alignment = 0;     // 2 centred, anything else left
  uint8_t SpaceType = 0;     // clue-cell inset: 0 pen width x scale, 1 SpaceSize x scale, other none
  int32_t SpaceSize = 0;     // drawing units before scaling
};

// "Arial Cyr", 10, black, centred, hyphenation on.
extern const TFormatParameters DefaultFormatParameters;
// The crossword's second default: "Arial Cyr", 10, red, bold, no hyphenation, centred.
extern const TFormatParameters DefaultFormatParameters2;

// The charset a letter type selects.
int LetterTypeCharset(uint8_t letterType);

class TComExport {
 public:
  TComExport() = default;
  TComExport(const TComExport&) = delete;
  TComExport& operator=(const TComExport&) = delete;
  ~TComExport() { Clear(); }

  int Count() const { return static_cast<int>(items_.size()); }
  // The item string of command i, as the players and the file writers see it.
  const std::string& Strings(int i) const { return items_[i].text; }
  // Frees every attached format, then empties the list.
  void Clear();

  // Appends a fresh record: 8 NUL characters, 64 blanks, 128 NUL; returns its index.
  int NewRecord();

  int GetKind(int i) const;  // the raw int32 at 0-3 (readers take it and 0x7F)
  void SetKind(int i, uint8_t kind);
  int32_t GetParam(int i) const;
  void SetParam(int i, int32_t v);
  std::string GetName(int i) const;  // at most 64 characters, blanks and control characters trimmed
  void SetName(int i, std::string_view name);
  int32_t GetX1(int i) const;
  int32_t GetY1(int i) const;
  int32_t GetX2(int i) const;
  int32_t GetY2(int i) const;
  void SetX1(int i, int32_t v);
  void SetY1(int i, int32_t v);
  void SetX2(int i, int32_t v);
  void SetY2(int i, int32_t v);
  bool GetFlag(int i) const;
  void SetFlag(int i, bool v);
  uint8_t GetByte(int i) const;
  void SetByte(int i, uint8_t v);
  bool GetFlag2(int i) const;
  void SetFlag2(int i, bool v);
  int32_t GetTextArg1(int i) const;
  int32_t GetTextArg2(int i) const;
  void SetTextArg1(int i, int32_t v);
  void SetTextArg2(int i, int32_t v);
  TColorRec GetColor(int i) const;
  void SetColor(int i, const TColorRec& c);
  TRect GetRect(int i) const;
  void SetRect(int i, const TRect& r);
  int32_t GetExtraWidth(int i) const;
  int32_t GetExtraHeight(int i) const;
  void SetExtraWidth(int i, int32_t v);
  void SetExtraHeight(int i, int32_t v);
  std::string GetData(int i) const;
  void SetData(int i, std::string_view data);
  // A copy of the attached format, or DefaultFormatParameters when the item has none.
  TFormatParameters GetTextFormat(int i) const;
  bool HasTextFormat(int i) const { return items_[i].format != nullptr; }
  void SetTextFormat(int i, const TFormatParameters& f);

  // Emitters: each appends a fresh record with the kind and the fields named and returns its index.
  int AddProgressText(std::string_view text);
  int AddCell(int32_t x1, int32_t y1, int32_t style, bool flag);
  int AddCellVariant(int32_t x1, int32_t y1, int32_t style, bool flag);
  int AddCellAt(int32_t x1, int32_t y1, int32_t style, bool flag);
  int AddCellBlock(int32_t x1, int32_t y1, int32_t columns, int32_t rows, int32_t style);
  int AddJaponishCell(int32_t x1, int32_t y1, int32_t column, int32_t row, bool flag, uint8_t colour);
  int AddNumber(int32_t x1, int32_t y1, int32_t number);
  int AddNumberAt(int32_t x1, int32_t y1, int32_t number);
  int AddKeyDigit(int32_t x1, int32_t y1, int32_t column, int32_t row);
  int AddKeyDigit2(int32_t x1, int32_t y1, int32_t column, int32_t row);
  int AddKeyDigitAt(int32_t x1, int32_t y1, int32_t column, int32_t row);
  int AddOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view contour);
  int AddWalls(int32_t x1, int32_t y1, int32_t wallBits);
  int AddArrows(int32_t x1, int32_t y1, int32_t arrowByte);
  int AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view styleName);
  int AddPolyline(const std::vector<TPoint>& points, std::string_view styleName, const TColorRec& color,
                  int32_t penWidth);
  int AddHoneyArrow(int32_t x1, int32_t y1, int32_t direction, int32_t size);
  int AddText(std::string_view text, int32_t x1, int32_t y1, int32_t width, int32_t height,
              std::string_view styleName, bool centred, int32_t textArg1, int32_t textArg2);
  int AddFormattedText(std::string_view text, int32_t x1, int32_t y1, int32_t width, int32_t height,
                       std::string_view styleName, bool centred, int32_t textArg1, int32_t textArg2,
                       const TFormatParameters& format, bool applyFormat);
  int AddPicture(std::string_view pictureName, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool flag);
  int AddStyledText(std::string_view text, int32_t x1, int32_t y1, int32_t width, int32_t height,
                    std::string_view styleName, bool centred, int32_t textArg1, int32_t textArg2,
                    const TFormatParameters& format);
  int AddBackground(std::string_view pictureName);
  int AddCellPicture(int32_t x1, int32_t y1, int32_t columns, int32_t rows, const TRect& cells, int32_t style);
  int AddClipPicture(std::string_view pictureName, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     int32_t extraWidth, int32_t extraHeight, bool flag, const TRect& rect);
  int AddClipText(std::string_view text, int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view styleName,
                  bool flag, int32_t textArg1, int32_t textArg2, int32_t extraWidth, int32_t extraHeight,
                  const TFormatParameters& format, const TRect& rect);
  int AddWordEndMark(int32_t x1, int32_t y1);
  int AddTurns(int32_t x1, int32_t y1, int32_t turnFlags);

  // Shifts every command that holds a position in list units by (dx, dy): X1/Y1 of the cell, number,
  // key-digit, wall, arrow, text, picture, mark and turn kinds, both points of a line, every point of a
  // polyline. Kinds that hold cell numbers (the outline) or canvas coordinates (3, 7, 10), the progress
  // text, the background and unknown kinds stay as they are.
  void Translate(int32_t dx, int32_t dy);

  // True for the kinds Translate moves (kind taken and 0x7F).
  static bool MovesWithTranslate(int kind);

 private:
  struct Item {
    std::string text;
    std::unique_ptr<TFormatParameters> format;
  };
  int32_t Int(int i, int at) const;
  void PutInt(int i, int at, int32_t v);
  void PutChar(int i, int at, char c) { items_[i].text[at] = c; }
  int Emit(uint8_t kind, int32_t x1, int32_t y1);

  std::vector<Item> items_;
};

// Packed points (the tail of a polyline): int32 pairs x, y, no count; the point count is length / 8.
std::string PackPoints(const std::vector<TPoint>& points);
std::vector<TPoint> UnpackPoints(std::string_view data);
