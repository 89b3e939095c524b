#include "templates/ComExport.h"

#include <cstring>

namespace {

constexpr int kKind = 0, kParam = 4, kName = 8, kX1 = 72, kY1 = 76, kX2 = 80, kY2 = 84, kFlag = 88, kByte = 89,
              kFlag2 = 90, kTextArg1 = 91, kTextArg2 = 95, kColor = 99, kColorModel = 103, kRect = 101,
              kExtraW = 117, kExtraH = 121;

int32_t ReadLE(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(s[at + b]);
  return static_cast<int32_t>(v);
}

void WriteLE(std::string& s, size_t at, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int b = 0; b < 4; ++b) s[at + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
}

TColorRec MakeColor(int32_t value, uint8_t model) {
  TColorRec c{};
  c.Color = value;
  c.Model = model;
  return c;
}

TFormatParameters MakeDefault() {
  TFormatParameters f;
  f.FontName = "Arial Cyr";
  f.Size = 10;
  f.Color = MakeColor(0, 0);
  f.Style = 0;
  f.LetterType = 0;
  f.SymbolWidth = 100;
  f.Hyphenation = 1;
  f.MaxSymbols = 100;
  f.Interline = 100;
  f.FixedBreaks = 0;
  f.TextCase = 0;
  f.Alignment = 2;
  f.SpaceType = 0;
  f.SpaceSize = 10;
  return f;
}

TFormatParameters MakeDefault2() {
  TFormatParameters f;
  f.FontName = "Arial Cyr";
  f.Size = 10;
  f.Color = MakeColor(255, 0);
  f.Style = 1;
  f.SymbolWidth = 100;
  f.Hyphenation = 0;
  f.MaxSymbols = 100;
  f.Interline = 100;
  f.Alignment = 2;
  f.SpaceSize = 0;
  return f;
}

}  // namespace

const TFormatParameters DefaultFormatParameters = MakeDefault();
const TFormatParameters DefaultFormatParameters2 = MakeDefault2();

int LetterTypeCharset(uint8_t letterType) {
  switch (letterType) {
    case 0: return 204;
    case 1: return 0;
    default: return 1;
  }
}

void TComExport::Clear() { items_.clear(); }

int TComExport::NewRecord() {
  Item it;
  it.text.assign(kComHeaderSize, '\0');
  std::memset(it.text.data() + kName, ' ', kComNameSize);
  items_.push_back(std::move(it));
  return Count() - 1;
}

int32_t TComExport::Int(int i, int at) const { return ReadLE(items_[i].text, at); }
void TComExport::PutInt(int i, int at, int32_t v) { WriteLE(items_[i].text, at, v); }

int TComExport::GetKind(int i) const { return Int(i, kKind); }
void TComExport::SetKind(int i, uint8_t kind) { PutInt(i, kKind, kind); }
int32_t TComExport::GetParam(int i) const { return Int(i, kParam); }
void TComExport::SetParam(int i, int32_t v) { PutInt(i, kParam, v); }

std::string TComExport::GetName(int i) const {
  std::string_view s(items_[i].text.data() + kName, kComNameSize);
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

void TComExport::SetName(int i, std::string_view name) {
  std::string field(name.substr(0, kComNameSize));
  field.resize(kComNameSize, ' ');
  items_[i].text.replace(kName, kComNameSize, field);
}

int32_t TComExport::GetX1(int i) const { return Int(i, kX1); }
int32_t TComExport::GetY1(int i) const { return Int(i, kY1); }
int32_t TComExport::GetX2(int i) const { return Int(i, kX2); }
int32_t TComExport::GetY2(int i) const { return Int(i, kY2); }
void TComExport::SetX1(int i, int32_t v) { PutInt(i, kX1, v); }
void TComExport::SetY1(int i, int32_t v) { PutInt(i, kY1, v); }
void TComExport::SetX2(int i, int32_t v) { PutInt(i, kX2, v); }
void TComExport::SetY2(int i, int32_t v) { PutInt(i, kY2, v); }
bool TComExport::GetFlag(int i) const { return items_[i].text[kFlag] == '1'; }
void TComExport::SetFlag(int i, bool v) { PutChar(i, kFlag, v ? '1' : '0'); }
uint8_t TComExport::GetByte(int i) const { return static_cast<uint8_t>(items_[i].text[kByte]); }
void TComExport::SetByte(int i, uint8_t v) { PutChar(i, kByte, static_cast<char>(v)); }
bool TComExport::GetFlag2(int i) const { return items_[i].text[kFlag2] == '1'; }
void TComExport::SetFlag2(int i, bool v) { PutChar(i, kFlag2, v ? '1' : '0'); }
int32_t TComExport::GetTextArg1(int i) const { return Int(i, kTextArg1); }
int32_t TComExport::GetTextArg2(int i) const { return Int(i, kTextArg2); }
void TComExport::SetTextArg1(int i, int32_t v) { PutInt(i, kTextArg1, v); }
void TComExport::SetTextArg2(int i, int32_t v) { PutInt(i, kTextArg2, v); }

TColorRec TComExport::GetColor(int i) const {
  return MakeColor(Int(i, kColor), static_cast<uint8_t>(items_[i].text[kColorModel]));
}

void TComExport::SetColor(int i, const TColorRec& c) {
  PutInt(i, kColor, c.Color);
  PutChar(i, kColorModel, static_cast<char>(c.Model));
}

TRect TComExport::GetRect(int i) const {
  return TRect{Int(i, kRect), Int(i, kRect + 4), Int(i, kRect + 8), Int(i, kRect + 12)};
}

void TComExport::SetRect(int i, const TRect& r) {
  PutInt(i, kRect, r.left);
  PutInt(i, kRect + 4, r.top);
  PutInt(i, kRect + 8, r.right);
  PutInt(i, kRect + 12, r.bottom);
}

int32_t TComExport::GetExtraWidth(int i) const { return Int(i, kExtraW); }
int32_t TComExport::GetExtraHeight(int i) const { return Int(i, kExtraH); }
void TComExport::SetExtraWidth(int i, int32_t v) { PutInt(i, kExtraW, v); }
void TComExport::SetExtraHeight(int i, int32_t v) { PutInt(i, kExtraH, v); }

std::string TComExport::GetData(int i) const { return items_[i].text.substr(kComHeaderSize); }

void TComExport::SetData(int i, std::string_view data) {
  std::string& s = items_[i].text;
  s.resize(kComHeaderSize);
  s.append(data);
}

TFormatParameters TComExport::GetTextFormat(int i) const {
  return items_[i].format ? *items_[i].format : DefaultFormatParameters;
}

void TComExport::SetTextFormat(int i, const TFormatParameters& f) {
  items_[i].format = std::make_unique<TFormatParameters>(f);
}

int TComExport::Emit(uint8_t kind, int32_t x1, int32_t y1) {
  const int i = NewRecord();
  SetKind(i, kind);
  SetX1(i, x1);
  SetY1(i, y1);
  return i;
}

int TComExport::AddProgressText(std::string_view text) {
  const int i = NewRecord();
  SetKind(i, ceProgressText);
  SetData(i, text);
  return i;
}

int TComExport::AddCell(int32_t x1, int32_t y1, int32_t style, bool flag) {
  const int i = Emit(ceCell, x1, y1);
  SetParam(i, style);
  SetFlag(i, flag);
  return i;
}

int TComExport::AddCellVariant(int32_t x1, int32_t y1, int32_t style, bool flag) {
  const int i = Emit(ceCellVariant, x1, y1);
  SetParam(i, style);
  SetFlag(i, flag);
  return i;
}

int TComExport::AddCellAt(int32_t x1, int32_t y1, int32_t style, bool flag) {
  const int i = Emit(ceCellAt, x1, y1);
  SetParam(i, style);
  SetFlag(i, flag);
  return i;
}

int TComExport::AddCellBlock(int32_t x1, int32_t y1, int32_t columns, int32_t rows, int32_t style) {
  const int i = Emit(ceCellBlock, x1, y1);
  SetX2(i, columns);
  SetY2(i, rows);
  SetParam(i, style);
  return i;
}

int TComExport::AddJaponishCell(int32_t x1, int32_t y1, int32_t column, int32_t row, bool flag, uint8_t colour) {
  const int i = Emit(ceJaponishCell, x1, y1);
  SetX2(i, column);
  SetY2(i, row);
  SetFlag(i, flag);
  SetByte(i, colour);
  return i;
}

int TComExport::AddNumber(int32_t x1, int32_t y1, int32_t number) {
  const int i = Emit(ceNumber, x1, y1);
  SetX2(i, number);
  return i;
}

int TComExport::AddNumberAt(int32_t x1, int32_t y1, int32_t number) {
  const int i = Emit(ceNumberAt, x1, y1);
  SetX2(i, number);
  return i;
}

int TComExport::AddKeyDigit(int32_t x1, int32_t y1, int32_t column, int32_t row) {
  const int i = Emit(ceKeyDigit, x1, y1);
  SetX2(i, column);
  SetY2(i, row);
  return i;
}

int TComExport::AddKeyDigit2(int32_t x1, int32_t y1, int32_t column, int32_t row) {
  const int i = Emit(ceKeyDigit2, x1, y1);
  SetX2(i, column);
  SetY2(i, row);
  return i;
}

int TComExport::AddKeyDigitAt(int32_t x1, int32_t y1, int32_t column, int32_t row) {
  const int i = Emit(ceKeyDigitAt, x1, y1);
  SetX2(i, column);
  SetY2(i, row);
  return i;
}

int TComExport::AddOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view contour) {
  const int i = Emit(ceOutline, x1, y1);
  SetX2(i, x2);
  SetY2(i, y2);
  SetData(i, contour);
  return i;
}

int TComExport::AddWalls(int32_t x1, int32_t y1, int32_t wallBits) {
  const int i = Emit(ceWalls, x1, y1);
  SetX2(i, wallBits);
  return i;
}

int TComExport::AddArrows(int32_t x1, int32_t y1, int32_t arrowByte) {
  const int i = Emit(ceArrows, x1, y1);
  SetX2(i, arrowByte);
  return i;
}

int TComExport::AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view styleName) {
  const int i = Emit(ceLine, x1, y1);
  SetX2(i, x2);
  SetY2(i, y2);
  SetName(i, styleName);
  return i;
}

int TComExport::AddPolyline(const std::vector<TPoint>& points, std::string_view styleName, const TColorRec& color,
                            int32_t penWidth) {
  const int i = NewRecord();
  SetKind(i, cePolyline);
  SetData(i, PackPoints(points));
  SetName(i, styleName);
  SetColor(i, color);
  SetX2(i, penWidth);
  return i;
}

int TComExport::AddHoneyArrow(int32_t x1, int32_t y1, int32_t direction, int32_t size) {
  const int i = Emit(ceHoneyArrow, x1, y1);
  SetX2(i, direction);
  SetParam(i, size);
  return i;
}

int TComExport::AddText(std::string_view text, int32_t x1, int32_t y1, int32_t width, int32_t height,
                        std::string_view styleName, bool centred, int32_t textArg1, int32_t textArg2) {
  const int i = Emit(ceText, x1, y1);
  SetData(i, text);
  SetX2(i, width);
  SetY2(i, height);
  SetName(i, styleName);
  SetFlag(i, centred);
  SetTextArg1(i, textArg1);
  SetTextArg2(i, textArg2);
  return i;
}

int TComExport::AddFormattedText(std::string_view text, int32_t x1, int32_t y1, int32_t width, int32_t height,
                                 std::string_view styleName, bool centred, int32_t textArg1, int32_t textArg2,
                                 const TFormatParameters& format, bool applyFormat) {
  const int i = AddText(text, x1, y1, width, height, styleName, centred, textArg1, textArg2);
  SetKind(i, ceFormattedText);
  SetTextFormat(i, format);
  SetFlag2(i, applyFormat);
  return i;
}

int TComExport::AddPicture(std::string_view pictureName, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           bool flag) {
  const int i = Emit(cePicture, x1, y1);
  SetData(i, pictureName);
  SetX2(i, x2);
  SetY2(i, y2);
  SetFlag(i, flag);
  return i;
}

int TComExport::AddStyledText(std::string_view text, int32_t x1, int32_t y1, int32_t width, int32_t height,
                              std::string_view styleName, bool centred, int32_t textArg1, int32_t textArg2,
                              const TFormatParameters& format) {
  const int i = AddText(text, x1, y1, width, height, styleName, centred, textArg1, textArg2);
  SetKind(i, ceStyledText);
  SetTextFormat(i, format);
  return i;
}

int TComExport::AddBackground(std::string_view pictureName) {
  const int i = NewRecord();
  SetKind(i, ceBackground);
  SetData(i, pictureName);
  return i;
}

int TComExport::AddCellPicture(int32_t x1, int32_t y1, int32_t columns, int32_t rows, const TRect& cells,
                               int32_t style) {
  const int i = Emit(ceCellPicture, x1, y1);
  SetX2(i, columns);
  SetY2(i, rows);
  SetRect(i, cells);
  SetParam(i, style);
  return i;
}

int TComExport::AddClipPicture(std::string_view pictureName, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t extraWidth, int32_t extraHeight, bool flag, const TRect& rect) {
  const int i = Emit(ceClipPicture, x1, y1);
  SetData(i, pictureName);
  SetX2(i, x2);
  SetY2(i, y2);
  SetExtraWidth(i, extraWidth);
  SetExtraHeight(i, extraHeight);
  SetFlag(i, flag);
  SetRect(i, rect);
  return i;
}

int TComExport::AddClipText(std::string_view text, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            std::string_view styleName, bool flag, int32_t textArg1, int32_t textArg2,
                            int32_t extraWidth, int32_t extraHeight, const TFormatParameters& format,
                            const TRect& rect) {
  const int i = AddText(text, x1, y1, x2, y2, styleName, flag, textArg1, textArg2);
  SetKind(i, ceClipText);
  SetExtraWidth(i, extraWidth);
  SetExtraHeight(i, extraHeight);
  SetTextFormat(i, format);
  SetRect(i, rect);
  return i;
}

int TComExport::AddWordEndMark(int32_t x1, int32_t y1) { return Emit(ceWordEndMark, x1, y1); }

int TComExport::AddTurns(int32_t x1, int32_t y1, int32_t turnFlags) {
  const int i = Emit(ceTurns, x1, y1);
  SetX2(i, turnFlags);
  return i;
}

bool TComExport::MovesWithTranslate(int kind) {
  switch (kind & 0x7F) {
    case ceCell: case ceCellVariant: case ceCellBlock: case ceJaponishCell: case ceNumber: case ceKeyDigit:
    case ceKeyDigit2: case ceWalls: case ceArrows: case ceLine: case cePolyline: case ceHoneyArrow: case ceText:
    case ceFormattedText: case cePicture: case ceStyledText: case ceCellPicture: case ceClipPicture:
    case ceClipText: case ceWordEndMark: case ceTurns:
      return true;
    default:
      return false;
  }
}

void TComExport::Translate(int32_t dx, int32_t dy) {
  for (int i = 0; i < Count(); ++i) {
    const int kind = GetKind(i) & 0x7F;
    if (!MovesWithTranslate(kind)) continue;
    if (kind == cePolyline) {
      std::string& s = items_[i].text;
      for (size_t at = kComHeaderSize; at + 8 <= s.size(); at += 8) {
        WriteLE(s, at, static_cast<int32_t>(static_cast<uint32_t>(ReadLE(s, at)) + static_cast<uint32_t>(dx)));
        WriteLE(s, at + 4,
                static_cast<int32_t>(static_cast<uint32_t>(ReadLE(s, at + 4)) + static_cast<uint32_t>(dy)));
      }
      continue;
    }
    // Wrapping adds: a shifted coordinate never overflows into undefined behaviour.
    auto add = [](int32_t a, int32_t b) {
      return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    };
    SetX1(i, add(GetX1(i), dx));
    SetY1(i, add(GetY1(i), dy));
    if (kind == ceLine) {
      SetX2(i, add(GetX2(i), dx));
      SetY2(i, add(GetY2(i), dy));
    }
  }
}

std::string PackPoints(const std::vector<TPoint>& points) {
  std::string s(points.size() * 8, '\0');
  for (size_t k = 0; k < points.size(); ++k) {
    WriteLE(s, k * 8, points[k].x);
    WriteLE(s, k * 8 + 4, points[k].y);
  }
  return s;
}

std::vector<TPoint> UnpackPoints(std::string_view data) {
  std::vector<TPoint> pts(data.size() / 8);
  const std::string s(data);
  for (size_t k = 0; k < pts.size(); ++k) pts[k] = TPoint{ReadLE(s, k * 8), ReadLE(s, k * 8 + 4)};
  return pts;
}
