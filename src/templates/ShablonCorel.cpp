// The drawing-server player of templates: named styles, then every command of the template's list
// through one primitive each.
#include <cmath>
#include <exception>
#include <limits>

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/GraphCollection.h"
#include "templates/Shablon.h"
#include "templates/ShapeScript.h"

namespace {

int32_t GetInt(const std::vector<OleVariant>& a, size_t i) { return i < a.size() ? VariantToInt(a[i]) : 0; }

}  // namespace

const TKletkaGraphics& TShablon::CdrCellGraphics(int cls) const {
  if (cls == 1) return NotCharKletka;
  if (cls == 2) return KeyWordKletka;
  return CharKletka;
}

const char* TShablon::CdrCellStyleName(int cls) {
  if (cls == 1) return "NOT_CHAR_POLE";
  if (cls == 2) return "KEY_WORD_POLE";
  return "CHAR_POLE";
}

std::string TShablon::CdrPictureFile(const std::string& name) const {
  if (Pictures && !name.empty()) {
    // Embedded pictures are written beside the output under their bare names; a name that carries
    // folders must not reach a file elsewhere.
    const int i = Pictures->IndexOfName(name);
    if (i >= 0) return FileNameOnly(Pictures->GetFileName(i));
  }
  return name;
}

int TShablon::GetCdrWidth() const {
  int l = 0, t = 0, r = 0, b = 0;
  GetUsedRect(l, t, r, b);
  return (r - l) * CellSize * 1000 * Scale;
}

int TShablon::GetCdrHeight() const {
  int l = 0, t = 0, r = 0, b = 0;
  GetUsedRect(l, t, r, b);
  return (b - t) * CellSize * 1000 * Scale;
}

int TShablon::GetStrelkaCdrId(int index) const {
  return index >= 1 && index < static_cast<int>(CdrStrelkaIds.size()) ? CdrStrelkaIds[index] : 0;
}

bool TShablon::ExportToCorel(AutomationObject& obj) {
  const std::string label = Utf8ToCp1251("Экспорт в формате CDR. Шаблон...");
  Progress& progress = GetProgress();
  progress.Start(label, 1);
  bool ok = true;
  try {
    CdrDefineStyles(obj);
    if (HasArrowStyle) CdrPrepareStrelki(obj);
    TComExport list;
    MakeExportList(list);
    progress.Start(label, list.Count());
    int counter = 0;
    for (int i = 0; i < list.Count(); ++i) {
      if ((list.GetKind(i) & 0x7F) == ceProgressText) progress.SetLabel(list.GetData(i));
      else CdrPlayCommand(obj, list, i);
      if (++counter % 25 == 0) progress.Step(25);
    }
    list.Clear();
    if (HasArrowStyle) CdrFinishStrelki(obj);
  } catch (...) {
    ok = false;
    ShowError(Utf8ToCp1251("OLE-ошибка!"));
  }
  progress.Finish();
  return ok;
}

bool TShablon::CdrPlayCommand(AutomationObject& obj, const TComExport& list, int i) {
  switch (list.GetKind(i) & 0x7F) {
    case ceCell:
    case ceCellAt:
      CdrDrawCell(obj, list.GetX1(i), list.GetY1(i), list.GetParam(i), list.GetFlag(i));
      return true;
    case ceCellVariant:
      CdrDrawCellVariant(obj, list.GetX1(i), list.GetY1(i), list.GetParam(i), list.GetFlag(i));
      return true;
    case ceCellBlock:
      CdrDrawCellBlock(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i), list.GetParam(i),
                       list.GetFlag(i));
      return true;
    case ceJaponishCell:
      CdrDrawZone(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i), list.GetFlag(i),
                  list.GetByte(i));
      return true;
    case ceNumber:
    case ceNumberAt:
      CdrDrawNumber(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i));
      return true;
    case ceKeyDigit:
    case ceKeyDigitAt:
      CdrDrawKeyWordNumber(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i));
      return true;
    case ceKeyDigit2:
      CdrDrawKeyWordNumber2(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i));
      return true;
    case ceOutline:
      CdrDrawContour(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i), list.GetData(i));
      return true;
    case ceWalls:
      CdrDrawWalls(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i));
      return true;
    case ceArrows:
      CdrDrawStrelki(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i));
      return true;
    case ceLine:
      CdrDrawStyledLine(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i), list.GetName(i));
      return true;
    case ceHoneyArrow:
      CdrDrawHoneyStrelki(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i));
      return true;
    case ceBackground:
      CdrDrawBackground(obj, list.GetData(i));
      return true;
    case ceCellPicture:
      CdrDrawPictureBlock(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i), list.GetRect(i),
                          list.GetParam(i));
      return true;
    case ceTurns:
      CdrDrawTurnMarks(obj, list.GetX1(i), list.GetY1(i), list.GetX2(i));
      return true;
    default:
      return false;
  }
}

void TShablon::CdrDefineStyles(AutomationObject& obj) {
  const bool cmyk = Addishen.CmykAdaptation;
  const int P = CorelSat(int64_t{Scale} * PenWidth * 1000);
  obj.Call("CreateRectangle", 10000, 10000, 20000, 20000);
  for (int cls = 0; cls < 3; ++cls) {
    const TKletkaGraphics& g = CdrCellGraphics(cls);
    obj.Call("SetOutlineWidth", P);
    CdrStoreColor(obj, g.PenColor, cmyk);
    obj.Call("SetOutlineColor");
    if (g.NoFill) {
      obj.Call("ApplyNoFill");
    } else {
      CdrStoreColor(obj, g.BrushColor, cmyk);
      obj.Call("ApplyUniformFillColor");
    }
    obj.Call("SaveStyleProp", CdrCellStyleName(cls), -1, -1);
  }
  if (WideAbris.Show) {
    CdrStoreColor(obj, WideAbris.Color, cmyk);
    obj.Call("SetOutlineColor");
    obj.Call("ApplyNoFill");
    obj.Call("SetOutlineWidth", CorelSat(int64_t{WideAbris.Width} * Scale * 1000));
  }
  obj.Call("SaveStyleProp", "WIDE_ABRIS", -1, -1);
  // Walls take the wall colour for their outline as well as their fill.
  obj.Call("SetOutlineWidth", P * static_cast<double>(StenkaScale));
  CdrStoreColor(obj, StenkaColor, cmyk);
  obj.Call("SetOutlineColor");
  obj.Call("ApplyUniformFillColor");
  obj.Call("SetOutlineMiscProperties", 0, 0, 2, 1, 1, 0, 0, 0);
  obj.Call("SaveStyleProp", "STENKA_GRAPHICS", -1, -1);
  obj.Call("DeleteObject");
  for (int k = 0; k < 2; ++k) {
    const TDigitGraphics& d = k == 0 ? Digits : KeyWordDigits;
    obj.Call("CreateArtisticText", "1", 10000, 10000);
    if (!d.Hidden) {
      obj.Call("SetCharacterAttributes", 0, 0, d.FontName, CdrFontStyleCode(d.Style & 1, d.Style & 2),
               Scale * d.FontSize * 10, 0, 0, 0, 0, 0, 1000, 1000, 1);
      CdrStoreColor(obj, d.FontColor, cmyk);
      obj.Call("ApplyUniformFillColor");
    }
    obj.Call("SaveStyleProp", k == 0 ? "DIGITS" : "KEY_WORD_DIGITS", -1, -1, 7);
    obj.Call("DeleteObject");
  }
}

void TShablon::CdrDrawCell(AutomationObject& obj, int X, int Y, int cls, bool flag) {
  CdrDrawCellBlock(obj, X, Y, 1, 1, cls, flag);
}

void TShablon::CdrDrawCellBlock(AutomationObject& obj, int X, int Y, int columns, int rows, int cls, bool flag) {
  CdrDrawKletka(obj, X, Y, columns, rows, CdrCellGraphics(cls), CdrCellStyleName(cls), flag);
}

void TShablon::CdrDrawKletka(AutomationObject& obj, int X, int Y, int columns, int rows,
                             const TKletkaGraphics& g, const std::string& styleName, bool flag) {
  (void)flag;
  if (g.NoPaint) return;
  const int w = columns * GetCellWidth() * 1000;
  const int h = rows * GetCellHeight() * 1000;
  const TKletkaForm& f = g.Form;
  switch (f.ImportType) {
    case 1: {
      const std::string& file = !f.File2.empty() && FileExists(f.File2) ? f.File2 : f.File1;
      CdrDrawPicture(obj, file, X, Y, w, h, true);
      return;
    }
    case 2:
      CdrDrawScriptShape(obj, X, Y, w, h, g);
      obj.Call("ApplyStyle", styleName);
      return;
    case 0:
      break;
    default:
      return;
  }
  switch (f.Shape) {
    case 0:
      if (f.Param1 == f.Param2 && f.Param2 == f.Param3 && f.Param3 == f.Param4) {
        obj.Call("CreateRectangle", Y, X, Y - h, X + w);
        obj.Call("SetCornerRoundness", CorelSat(10LL * f.Param1), CorelSat(10LL * f.Param2),
                 CorelSat(10LL * f.Param3), CorelSat(10LL * f.Param4));
      } else {
        CdrDrawBuiltinShape(obj, X, Y, w, h, g);
      }
      break;
    case 1:
      obj.Call("CreateEllipse", Y, X, Y - h, X + w, 0, 0, 0);
      break;
    case 2:
    case 3:
    case 4:
      obj.Call("CreateSymPolygon", Y, X, Y - h, X + w, f.Shape == 2 ? 3 : f.Shape == 3 ? 6 : 8, 1, 1, 0, 0, 0);
      obj.Call("SetSize", w, h);
      obj.Call("SetPosition", X, Y);
      break;
    default:
      CdrDrawBuiltinShape(obj, X, Y, w, h, g);
  }
  obj.Call("ApplyStyle", styleName);
}

void TShablon::CdrDrawBuiltinShape(AutomationObject& obj, int X, int Y, int w, int h, const TKletkaGraphics& g) {
  std::vector<std::string> lines;
  MakeShapeScript(g.Form, lines);
  std::vector<TShapePoint> points;
  std::string errors;
  ParseShapeScript(lines, GetCellWidth() * 1000, 0, 0, w, h, points, errors);
  CdrDrawPointPolygon(obj, g, points, X, Y);
}

void TShablon::CdrDrawScriptShape(AutomationObject& obj, int X, int Y, int w, int h, const TKletkaGraphics& g) {
  if (g.Form.ImportType != 2 || g.NoPaint) return;
  // A missing or unreadable script gives no points; script errors are not shown here.
  const std::vector<std::string> lines = CorelScriptFileLines(g.Form.ScriptFile);
  std::vector<TShapePoint> points;
  std::string errors;
  ParseShapeScript(lines, GetCellWidth() * 1000, 0, 0, w, h, points, errors);
  CdrDrawPointPolygon(obj, g, points, X, Y);
}

void TShablon::CdrDrawPointPolygon(AutomationObject& obj, const TKletkaGraphics& g,
                                   const std::vector<TShapePoint>& points, int X, int Y) {
  if (g.NoPaint || points.empty()) return;
  obj.Call("BeginDrawCurve", X + points[0].x, Y - points[0].y);
  for (size_t i = 1; i < points.size(); ++i) obj.Call("DrawCurveLineTo", X + points[i].x, Y - points[i].y);
  obj.Call("DrawCurveClosePath");
  obj.Call("EndDrawCurve");
}


void TShablon::CdrDrawCellVariant(AutomationObject& obj, int X, int Y, int cls, bool flag) {
  (void)flag;
  const TKletkaGraphics& g = CdrCellGraphics(cls);
  if (g.NoPaint) return;
  bool ellipse = false;
  int box[4] = {0, 0, 0, 0};
  const auto pts = CorelVariantFigure(g.Form.Shape, X, Y, GetCellWidth() * 1000, GetCellHeight() * 1000, ellipse, box);
  if (ellipse) {
    obj.Call("CreateEllipse", box[0], box[1], box[2], box[3], 0, 0, 0);
  } else if (!pts.empty()) {
    obj.Call("BeginDrawCurve", pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) obj.Call("DrawCurveLineTo", pts[i].x, pts[i].y);
    obj.Call("DrawCurveClosePath");
    obj.Call("EndDrawCurve");
  }
  obj.Call("ApplyStyle", CdrCellStyleName(cls));
}

void TShablon::CdrDrawNumber(AutomationObject& obj, int X, int Y, int number) {
  CdrDrawDigitText(obj, X, Y, number, Digits, "DIGITS");
}

void TShablon::CdrDrawDigitText(AutomationObject& obj, int X, int Y, int number, const TDigitGraphics& d,
                                const std::string& styleName) {
  if (d.Hidden) return;
  const int64_t dx = int64_t{Scale} * d.DX * 1000, dy = int64_t{Scale} * d.DY * 1000;
  const int64_t Wc = GetCellWidth() * 1000, Hc = GetCellHeight() * 1000;
  obj.Call("CreateArtisticText", std::to_string(number), CorelSat(X + dx), CorelSat(Y - dy));
  obj.Call("ApplyStyle", styleName);
  std::vector<OleVariant> wh{0, 0};
  obj.Invoke("GetSize", wh);
  const int64_t w = GetInt(wh, 0), h = GetInt(wh, 1);
  if (d.AlignX > 2 || d.AlignY > 2) return;  // as in the script: the number stays where it was created
  const int64_t x = d.AlignX == 0 ? X + dx : d.AlignX == 1 ? X + Wc - w - dx : X + (Wc - w) / 2;
  const int64_t y = d.AlignY == 0 ? Y - dy : d.AlignY == 1 ? Y + h + dy - Hc : Y - (Hc - h) / 2;
  obj.Call("SetPosition", CorelSat(x), CorelSat(y));
}

void TShablon::CdrDrawKeyWordNumber(AutomationObject& obj, int X, int Y, int column, int row) {
  const int n = GetKeyWordIndex(column, row);
  if (n < 0 || KeyWordKletka.NoPaint) return;
  CdrDrawCell(obj, X, Y, 2, false);
  CdrDrawDigitText(obj, X, Y, n, KeyWordDigits, "KEY_WORD_DIGITS");
}

void TShablon::CdrDrawKeyWordNumber2(AutomationObject& obj, int X, int Y, int column, int row) {
  const int n = GetKeyWordIndex(column, row);
  if (n < 0 || KeyWordKletka.NoPaint) return;
  CdrDrawCellVariant(obj, X, Y, 2, false);
  CdrDrawDigitText(obj, X, Y, n, KeyWordDigits, "KEY_WORD_DIGITS");
}


void TShablon::CdrDrawContour(AutomationObject& obj, int startColumn, int startRow, int originColumn,
                              int originRow, const std::string& text) {
  const auto corners = CorelContourCorners(startColumn, startRow, text);
  if (corners.empty()) return;
  for (size_t i = 0; i < corners.size(); ++i) {
    const TPoint p = CellToCdrPoint(corners[i].first - originColumn, corners[i].second - originRow);
    obj.Call(i == 0 ? "BeginDrawCurve" : "DrawCurveLineTo", p.x, p.y);
  }
  obj.Call("DrawCurveClosePath");
  obj.Call("EndDrawCurve");
  obj.Call("ApplyStyle", "WIDE_ABRIS");
}


void TShablon::CdrDrawWalls(AutomationObject& obj, int X, int Y, int wallBits) {
  const int c = CellSize * Scale * 1000;
  const int e = RoundHalfEven(Scale * PenWidth * 1000 * static_cast<double>(StenkaScale) / 2);
  for (const auto& r : CorelWallRects(X, Y, c, e, wallBits)) {
    obj.Call("CreateRectangle", r[0], r[1], r[2], r[3]);
    obj.Call("SetCornerRoundness", 1000, 1000, 1000, 1000);
    obj.Call("ApplyStyle", "STENKA_GRAPHICS");
  }
}

void TShablon::CdrDrawStyledLine(AutomationObject& obj, int X1, int Y1, int X2, int Y2, const std::string& styleName) {
  obj.Call("BeginDrawCurve", X1, Y1);
  obj.Call("DrawCurveLineTo", X2, Y2);
  obj.Call("EndDrawCurve");
  obj.Call("ApplyStyle", styleName);
}

void TShablon::CdrDrawCodedPolyline(AutomationObject& obj, const std::string& points, const std::string& styleName) {
  if (points.size() < 8) return;
  obj.Call("BeginDrawCurve", UnpackInt32(std::string_view(points).substr(0, 4)),
           UnpackInt32(std::string_view(points).substr(4, 4)));
  for (size_t p = 8; p + 8 <= points.size(); p += 8)
    obj.Call("DrawCurveLineTo", UnpackInt32(std::string_view(points).substr(p, 4)),
             UnpackInt32(std::string_view(points).substr(p + 4, 4)));
  obj.Call("EndDrawCurve");
  obj.Call("ApplyStyle", styleName);
}

namespace {
// Imports a picture file and fits it into width x height: the new size, or false when the picture
// reports no size to fit.
bool ImportFitted(AutomationObject& obj, const std::string& file, int width, int height, int& w2, int& h2) {
  obj.Call("FileImport", FromFsPath(ToFsPath(file)));
  std::vector<OleVariant> wh{0, 0};
  obj.Invoke("GetSize", wh);
  const int w = GetInt(wh, 0), h = GetInt(wh, 1);
  if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return false;
  const float k = std::max(static_cast<float>(h) / height, static_cast<float>(w) / width);
  w2 = RoundHalfEven(w / k);
  h2 = RoundHalfEven(h / k);
  obj.Call("SetSize", w2, h2);
  return true;
}
}  // namespace

void TShablon::CdrDrawPicture(AutomationObject& obj, const std::string& name, int X, int Y, int width, int height,
                              bool centred) {
  obj.Call("UnSelectAll");
  const std::string file = CdrPictureFile(name);
  if (file.empty() || !FileExists(file)) return;
  int w2 = width, h2 = height;
  if (!ImportFitted(obj, file, width, height, w2, h2)) return;
  if (centred) obj.Call("SetPosition", X + (width - w2) / 2, Y - (height - h2) / 2);
  else obj.Call("SetPosition", X, Y);
}

void TShablon::CdrDrawBackground(AutomationObject& obj, const std::string& pictureName) {
  const std::string file = pictureName == "background" ? CdrPictureFile(pictureName) : pictureName;
  if (file.empty() || !FileExists(file)) return;
  const int width = GetCdrWidth(), height = GetCdrHeight();
  int w2 = width, h2 = height;
  if (!ImportFitted(obj, file, width, height, w2, h2)) return;
  obj.Call("SetPosition", (width - w2) / 2, -((height - h2) / 2));
}

void TShablon::CdrDrawPictureBlock(AutomationObject& obj, int X, int Y, int columns, int rows, const TRect& rect,
                                   int cls) {
  const int Wc = GetCellWidth() * 1000, Hc = GetCellHeight() * 1000;
  obj.Call("CreateRectangle", Y, X, Y - (rect.bottom - rect.top + 1) * Hc, X + (rect.right - rect.left + 1) * Wc);
  obj.Call("SetOutlineMiscProperties", 0, 0, 2, 1, 1, 0, 0, 0);
  const int id = VariantToInt(obj.Call("GetObjectsCDRStaticID"));
  CdrDrawCellBlock(obj, X, Y, columns, rows, cls, false);
  obj.Call("PlaceInside", id, -rect.left * Wc, rect.top * Hc, -1, 0);
}

void TShablon::CdrDrawStrelki(AutomationObject& obj, int X, int Y, int arrowByte) {
  if (!Strelka.Show) return;
  const int v = arrowByte & 7, h = (arrowByte >> 3) & 7;
  if (v != 0) {
    const int code = v + ((arrowByte & 0x40) ? 14 : 0);
    const TCorelStrelkaPlace p = CorelStrelkaPlace(code);
    obj.Call("SelectObjectOfCDRStaticID", GetStrelkaCdrId(code));
    CdrPlaceStrelka(obj, p.vh, p.vv, p.vin ? Strelka.InsetIn : Strelka.InsetOut, code, X, Y);
  }
  if (h != 0) {
    const int code = h + ((arrowByte & 0x80) ? 14 : 0);
    const TCorelStrelkaPlace p = CorelStrelkaPlace(code);
    obj.Call("SelectObjectOfCDRStaticID", GetStrelkaCdrId(code + 7));
    CdrPlaceStrelka(obj, p.hh, p.hv, p.hin ? Strelka.InsetIn : Strelka.InsetOut, code + 7, X, Y);
  }
}

void TShablon::CdrPlaceStrelka(AutomationObject& obj, int horizontalMode, int verticalMode, bool inset, int index,
                               int X, int Y) {
  const int64_t s = CellSize * Scale * 1000;
  const int64_t e = inset ? int64_t{Scale} * PenWidth * 500 : 0;
  obj.Call("DuplicateObject", 0, 0);
  obj.Call("OrderToFront");
  std::vector<OleVariant> wh{0, 0};
  obj.Invoke("GetSize", wh);
  const int64_t w = GetInt(wh, 0), h = GetInt(wh, 1);
  int64_t x = X, y = Y;
  switch (horizontalMode) {
    case 0: x = w < s ? X + e : X + e + (s - w) / 2; break;
    case 1: x = X + (s - w) / 2; break;
    case 2: x = w < s ? X + s - e - w : X + s - e - w - (s - w) / 2; break;
    default: break;
  }
  switch (verticalMode) {
    case 1: y = Y - (s - h) / 2; break;
    case 3: y = h < s ? Y - e : Y - e - (s - h) / 2; break;
    case 4: y = h < s ? Y + e + h - s : Y + e + h + (s - h) / 2 - s; break;
    default: break;
  }
  const TStrelkaOffset off =
      index >= 1 && index < static_cast<int>(CdrStrelkaOffsets.size()) ? CdrStrelkaOffsets[index] : TStrelkaOffset{};
  obj.Call("SetPosition", CorelSat(x + s * off.X / 100), CorelSat(y - s * off.Y / 100));
}

void TShablon::CdrDrawTurnMarks(AutomationObject& obj, int X, int Y, int turnFlags) {
  for (int pair = 0; pair < 4; ++pair) {
    const int bits = (turnFlags >> (2 * pair)) & 3;
    if (bits == 0) continue;
    CdrPlaceTurn(obj, X, Y, 1 + 2 * pair + ((bits & 1) ? 0 : 1));
  }
}

void TShablon::CdrPlaceTurn(AutomationObject& obj, int X, int Y, int turnBit) {
  obj.Call("SelectObjectOfCDRStaticID",
           turnBit >= 1 && turnBit < static_cast<int>(CdrTurnIds.size()) ? CdrTurnIds[turnBit] : 0);
  std::vector<OleVariant> wh{0, 0};
  obj.Invoke("GetSize", wh);
  const int s = Scale * CellSize * 1000;
  const int x = X + (s - GetInt(wh, 0)) / 2, y = Y - (s - GetInt(wh, 1)) / 2;
  obj.Call("DuplicateObject", 0, 0);
  obj.Call("OrderToFront");
  obj.Call("SetPosition", x, y);
}
