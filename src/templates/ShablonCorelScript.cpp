// The script player of templates: the same drawing as the drawing-server player, written as script
// statements, one a line. Sizes only the server knows are left to script variables.
#include <cmath>

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "settings/TextUtils.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/GraphCollection.h"
#include "templates/Shablon.h"
#include "templates/ShapeScript.h"

namespace {

using Lines = std::vector<std::string>;

std::string D(int64_t v) { return std::to_string(v); }
// A sum of list units that holds file values, as the 32-bit number the server would get.
std::string S(int64_t v) { return std::to_string(CorelSat(v)); }

// ".Name a, b, c"
template <class... A>
std::string Stmt(const char* name, A... args) {
  std::string s = std::string(".") + name;
  bool first = true;
  ((s += (first ? " " : ", ") + D(args), first = false), ...);
  return s;
}

void Curve(Lines& lines, const std::vector<TPoint>& pts, bool closed) {
  if (pts.empty()) return;
  lines.push_back(Stmt("BeginDrawCurve", pts[0].x, pts[0].y));
  for (size_t i = 1; i < pts.size(); ++i) lines.push_back(Stmt("DrawCurveLineTo", pts[i].x, pts[i].y));
  if (closed) lines.push_back(".DrawCurveClosePath");
  lines.push_back(".EndDrawCurve");
}

std::string ApplyStyle(const std::string& name) { return ".ApplyStyle " + CscQuote(name); }

}  // namespace

void TShablon::ExportToCorelScript(std::vector<std::string>& lines) {
  CscDefineStyles(lines);
  if (HasArrowStyle) CscPrepareStrelki(lines);
  TComExport list;
  MakeExportList(list);
  for (int i = 0; i < list.Count(); ++i) CscPlayCommand(lines, list, i);
  list.Clear();
  if (HasArrowStyle) CscFinishStrelki(lines);
}

bool TShablon::CscPlayCommand(std::vector<std::string>& lines, const TComExport& list, int i) {
  switch (list.GetKind(i) & 0x7F) {
    case ceCell:
    case ceCellAt:
      CscDrawCell(lines, list.GetX1(i), list.GetY1(i), list.GetParam(i), list.GetFlag(i));
      return true;
    case ceCellVariant:
      CscDrawCellVariant(lines, list.GetX1(i), list.GetY1(i), list.GetParam(i), list.GetFlag(i));
      return true;
    case ceCellBlock:
      CscDrawCellBlock(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i), list.GetParam(i),
                       list.GetFlag(i));
      return true;
    case ceJaponishCell:
      CscDrawZone(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i), list.GetFlag(i),
                  list.GetByte(i));
      return true;
    case ceNumber:
    case ceNumberAt:
      CscDrawNumber(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i));
      return true;
    case ceKeyDigit:
    case ceKeyDigitAt:
      CscDrawKeyWordNumber(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i));
      return true;
    case ceKeyDigit2:
      CscDrawKeyWordNumber2(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i));
      return true;
    case ceOutline:
      CscDrawContour(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i), list.GetData(i));
      return true;
    case ceWalls:
      CscDrawWalls(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i));
      return true;
    case ceArrows:
      CscDrawStrelki(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i));
      return true;
    case ceLine:
      CscDrawStyledLine(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i), list.GetName(i));
      return true;
    case ceHoneyArrow:
      CscDrawHoneyStrelki(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i));
      return true;
    case ceBackground:
      CscDrawBackground(lines, list.GetData(i));
      return true;
    case ceCellPicture:
      CscDrawPictureBlock(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i), list.GetY2(i), list.GetRect(i),
                          list.GetParam(i));
      return true;
    case ceTurns:
      CscDrawTurnMarks(lines, list.GetX1(i), list.GetY1(i), list.GetX2(i));
      return true;
    default:
      return false;
  }
}

void TShablon::CscDefineStyles(std::vector<std::string>& lines) {
  const bool cmyk = Addishen.CmykAdaptation;
  const int P = CorelSat(int64_t{Scale} * PenWidth * 1000);
  lines.push_back(".CreateRectangle 10000, 10000, 20000, 20000");
  for (int cls = 0; cls < 3; ++cls) {
    const TKletkaGraphics& g = CdrCellGraphics(cls);
    lines.push_back(Stmt("SetOutlineWidth", P));
    CscStoreColor(lines, g.PenColor, cmyk);
    lines.push_back(".SetOutlineColor");
    if (g.NoFill) {
      lines.push_back(".ApplyNoFill");
    } else {
      CscStoreColor(lines, g.BrushColor, cmyk);
      lines.push_back(".ApplyUniformFillColor");
    }
    lines.push_back(".SaveStyleProp " + CscQuote(CdrCellStyleName(cls)) + ", -1, -1");
  }
  if (WideAbris.Show) {
    CscStoreColor(lines, WideAbris.Color, cmyk);
    lines.push_back(".SetOutlineColor");
    lines.push_back(".ApplyNoFill");
    lines.push_back(Stmt("SetOutlineWidth", CorelSat(int64_t{WideAbris.Width} * Scale * 1000)));
  }
  lines.push_back(".SaveStyleProp \"WIDE_ABRIS\", -1, -1");
  lines.push_back(Stmt("SetOutlineWidth", RoundHalfEven(P * static_cast<double>(StenkaScale))));
  CscStoreColor(lines, StenkaColor, cmyk);
  lines.push_back(".SetOutlineColor");
  lines.push_back(".ApplyUniformFillColor");
  lines.push_back(".SetOutlineMiscProperties 0, 0, 2, 1, 1, 0, 0, 0");
  lines.push_back(".SaveStyleProp \"STENKA_GRAPHICS\", -1, -1");
  lines.push_back(".DeleteObject");
  for (int k = 0; k < 2; ++k) {
    const TDigitGraphics& d = k == 0 ? Digits : KeyWordDigits;
    lines.push_back(".CreateArtisticText \"1\", 10000, 10000");
    if (!d.Hidden) {
      lines.push_back(".SetCharacterAttributes 0, 0, " + CscQuote(d.FontName) + ", " +
                      D(CdrFontStyleCode(d.Style & 1, d.Style & 2)) + ", " + D(Scale * (d.FontSize * 10)) +
                      ", 0, 0, 0, 0, 0, 1000, 1000, 1");
      CscStoreColor(lines, d.FontColor, cmyk);
      lines.push_back(".ApplyUniformFillColor");
    }
    lines.push_back(k == 0 ? ".SaveStyleProp \"DIGITS\", -1, -1, 7" : ".SaveStyleProp \"KEY_WORD_DIGITS\", -1, -1, 7");
    lines.push_back(".DeleteObject");
  }
}

void TShablon::CscDrawCell(std::vector<std::string>& lines, int X, int Y, int cls, bool flag) {
  CscDrawCellBlock(lines, X, Y, 1, 1, cls, flag);
}

void TShablon::CscDrawCellBlock(std::vector<std::string>& lines, int X, int Y, int columns, int rows, int cls,
                                bool flag) {
  CscDrawKletka(lines, X, Y, columns, rows, CdrCellGraphics(cls), CdrCellStyleName(cls), flag);
}

void TShablon::CscDrawKletka(std::vector<std::string>& lines, int X, int Y, int columns, int rows,
                             const TKletkaGraphics& g, const std::string& styleName, bool flag) {
  (void)flag;
  if (g.NoPaint) return;
  const int w = columns * GetCellWidth() * 1000;
  const int h = rows * GetCellHeight() * 1000;
  const TKletkaForm& f = g.Form;
  switch (f.ImportType) {
    case 1: {
      const std::string& file = !f.File2.empty() && FileExists(f.File2) ? f.File2 : f.File1;
      CscDrawPicture(lines, file, X, Y, w, h, true);
      return;
    }
    case 2:
      CscDrawScriptShape(lines, X, Y, w, h, g);
      lines.push_back(ApplyStyle(styleName));
      return;
    case 0:
      break;
    default:
      return;
  }
  switch (f.Shape) {
    case 0:
      if (f.Param1 == f.Param2 && f.Param2 == f.Param3 && f.Param3 == f.Param4) {
        lines.push_back(Stmt("CreateRectangle", Y, X, Y - h, X + w));
        lines.push_back(Stmt("SetCornerRoundness", CorelSat(10LL * f.Param1), CorelSat(10LL * f.Param2),
                             CorelSat(10LL * f.Param3), CorelSat(10LL * f.Param4)));
      } else {
        CscDrawBuiltinShape(lines, X, Y, w, h, g);
      }
      break;
    case 1:
      lines.push_back(Stmt("CreateEllipse", Y, X, Y - h, X + w, 0, 0, 0));
      break;
    case 2:
    case 3:
    case 4:
      lines.push_back(Stmt("CreateSymPolygon", Y, X, Y - h, X + w, f.Shape == 2 ? 3 : f.Shape == 3 ? 6 : 8, 1, 1,
                           0, 0, 0));
      lines.push_back(Stmt("SetSize", w, h));
      lines.push_back(Stmt("SetPosition", X, Y));
      break;
    default:
      CscDrawBuiltinShape(lines, X, Y, w, h, g);
  }
  lines.push_back(ApplyStyle(styleName));
}

void TShablon::CscDrawBuiltinShape(std::vector<std::string>& lines, int X, int Y, int w, int h,
                                   const TKletkaGraphics& g) {
  std::vector<std::string> script;
  MakeShapeScript(g.Form, script);
  std::vector<TShapePoint> points;
  std::string errors;
  ParseShapeScript(script, GetCellWidth() * 1000, 0, 0, w, h, points, errors);
  CscDrawPointPolygon(lines, g, points, X, Y);
}

void TShablon::CscDrawScriptShape(std::vector<std::string>& lines, int X, int Y, int w, int h,
                                  const TKletkaGraphics& g) {
  if (g.Form.ImportType != 2 || g.NoPaint) return;
  const std::vector<std::string> script = CorelScriptFileLines(g.Form.ScriptFile);
  std::vector<TShapePoint> points;
  std::string errors;
  ParseShapeScript(script, GetCellWidth() * 1000, 0, 0, w, h, points, errors);
  CscDrawPointPolygon(lines, g, points, X, Y);
}

void TShablon::CscDrawPointPolygon(std::vector<std::string>& lines, const TKletkaGraphics& g,
                                   const std::vector<TShapePoint>& points, int X, int Y) {
  if (g.NoPaint || points.empty()) return;
  std::vector<TPoint> pts;
  pts.reserve(points.size());
  for (const auto& p : points) pts.push_back({X + p.x, Y - p.y});
  Curve(lines, pts, true);
}

void TShablon::CscDrawCellVariant(std::vector<std::string>& lines, int X, int Y, int cls, bool flag) {
  (void)flag;
  const TKletkaGraphics& g = CdrCellGraphics(cls);
  if (g.NoPaint) return;
  bool ellipse = false;
  int box[4] = {0, 0, 0, 0};
  const auto pts =
      CorelVariantFigure(g.Form.Shape, X, Y, GetCellWidth() * 1000, GetCellHeight() * 1000, ellipse, box);
  if (ellipse) lines.push_back(Stmt("CreateEllipse", box[0], box[1], box[2], box[3], 0, 0, 0));
  else Curve(lines, pts, true);
  lines.push_back(ApplyStyle(CdrCellStyleName(cls)));
}

void TShablon::CscDrawNumber(std::vector<std::string>& lines, int X, int Y, int number) {
  CscDrawDigitText(lines, X, Y, number, Digits, "DIGITS");
}

void TShablon::CscDrawDigitText(std::vector<std::string>& lines, int X, int Y, int number,
                                const TDigitGraphics& d, const std::string& styleName) {
  if (d.Hidden) return;
  const int64_t dx = int64_t{Scale} * d.DX * 1000, dy = int64_t{Scale} * d.DY * 1000;
  const int64_t Wc = GetCellWidth() * 1000, Hc = GetCellHeight() * 1000;
  lines.push_back(".CreateArtisticText " + CscQuote(std::to_string(number)) + ", " + S(X + dx) + ", " + S(Y - dy));
  lines.push_back(ApplyStyle(styleName));
  lines.push_back(".GetSize ix&, iy&");
  std::string x, y;
  switch (d.AlignX) {
    case 0: x = S(X + dx); break;
    case 1: x = S(X + Wc - dx) + "-ix&"; break;
    case 2: x = D(X) + "+(" + D(Wc) + "-ix&)/2"; break;
    default: return;
  }
  switch (d.AlignY) {
    case 0: y = S(Y - dy); break;
    case 1: y = S(Y + dy - Hc) + "+iy&"; break;
    case 2: y = D(Y) + "-(" + D(Hc) + "-iy&)/2"; break;
    default: return;
  }
  lines.push_back(".SetPosition " + x + ", " + y);
}

void TShablon::CscDrawKeyWordNumber(std::vector<std::string>& lines, int X, int Y, int column, int row) {
  const int n = GetKeyWordIndex(column, row);
  if (n < 0 || KeyWordKletka.NoPaint) return;
  CscDrawCell(lines, X, Y, 2, false);
  CscDrawDigitText(lines, X, Y, n, KeyWordDigits, "KEY_WORD_DIGITS");
}

void TShablon::CscDrawKeyWordNumber2(std::vector<std::string>& lines, int X, int Y, int column, int row) {
  const int n = GetKeyWordIndex(column, row);
  if (n < 0 || KeyWordKletka.NoPaint) return;
  CscDrawCellVariant(lines, X, Y, 2, false);
  CscDrawDigitText(lines, X, Y, n, KeyWordDigits, "KEY_WORD_DIGITS");
}

void TShablon::CscDrawContour(std::vector<std::string>& lines, int startColumn, int startRow, int originColumn,
                              int originRow, const std::string& text) {
  const auto corners = CorelContourCorners(startColumn, startRow, text);
  if (corners.empty()) return;
  std::vector<TPoint> pts;
  for (const auto& [cx, cy] : corners) pts.push_back(CellToCdrPoint(cx - originColumn, cy - originRow));
  Curve(lines, pts, true);
  lines.push_back(".ApplyStyle \"WIDE_ABRIS\"");
}

void TShablon::CscDrawWalls(std::vector<std::string>& lines, int X, int Y, int wallBits) {
  const int c = CellSize * Scale * 1000;
  const int e = RoundHalfEven(Scale * PenWidth * 1000 * static_cast<double>(StenkaScale) / 2);
  for (const auto& r : CorelWallRects(X, Y, c, e, wallBits)) {
    lines.push_back(Stmt("CreateRectangle", r[0], r[1], r[2], r[3]));
    lines.push_back(".SetCornerRoundness 1000, 1000, 1000, 1000");
    lines.push_back(".ApplyStyle \"STENKA_GRAPHICS\"");
  }
}

void TShablon::CscDrawStyledLine(std::vector<std::string>& lines, int X1, int Y1, int X2, int Y2,
                                 const std::string& styleName) {
  Curve(lines, {{X1, Y1}, {X2, Y2}}, false);
  lines.push_back(ApplyStyle(styleName));
}

void TShablon::CscDrawCodedPolyline(std::vector<std::string>& lines, const std::string& points,
                                    const std::string& styleName) {
  if (points.size() < 8) return;
  std::vector<TPoint> pts;
  const std::string_view v(points);
  for (size_t p = 0; p + 8 <= points.size(); p += 8)
    pts.push_back({UnpackInt32(v.substr(p, 4)), UnpackInt32(v.substr(p + 4, 4))});
  Curve(lines, pts, false);
  lines.push_back(ApplyStyle(styleName));
}

namespace {
// Lines 1-10 of a fitted picture: import, size read back, the larger ratio as Scale, new size.
void FittedImportLines(std::vector<std::string>& lines, const std::string& file, int width, int height) {
  lines.push_back(".FileImport " + CscQuote(file));
  lines.push_back(".GetSize hx&, hy&");
  lines.push_back("IF (hx&/" + D(width) + ")>(hy&/" + D(height) + ") THEN");
  lines.push_back("Scale=hx&/" + D(width));
  lines.push_back("ELSE");
  lines.push_back("Scale=hy&/" + D(height));
  lines.push_back("ENDIF");
  lines.push_back("hx&=hx&/Scale");
  lines.push_back("hy&=hy&/Scale");
  lines.push_back(".SetSize hx&, hy&");
}
}  // namespace

void TShablon::CscDrawPicture(std::vector<std::string>& lines, const std::string& name, int X, int Y, int width,
                              int height, bool centred) {
  const std::string file = CdrPictureFile(name);
  if (file.empty() || !FileExists(file)) return;
  FittedImportLines(lines, file, width, height);
  if (centred)
    lines.push_back(".SetPosition " + D(X) + "+(" + D(width) + "-hx&)/2, " + D(Y) + "-(" + D(height) + "-hy&)/2");
  else
    lines.push_back(Stmt("SetPosition", CorelSat(X + int64_t{Scale} * PenWidth), CorelSat(Y - int64_t{Scale} * PenWidth)));
}

void TShablon::CscDrawBackground(std::vector<std::string>& lines, const std::string& pictureName) {
  const std::string file = pictureName == "background" ? CdrPictureFile(pictureName) : pictureName;
  if (file.empty() || !FileExists(file)) return;
  const int width = GetCdrWidth(), height = GetCdrHeight();
  FittedImportLines(lines, file, width, height);
  lines.push_back(".SetPosition 0+(" + D(width) + "-hx&)/2, 0-(" + D(height) + "-hy&)/2");
}

void TShablon::CscDrawPictureBlock(std::vector<std::string>& lines, int X, int Y, int columns, int rows,
                                   const TRect& rect, int cls) {
  const int Wc = GetCellWidth() * 1000, Hc = GetCellHeight() * 1000;
  lines.push_back(Stmt("CreateRectangle", Y, X, Y - (rect.bottom - rect.top + 1) * Hc,
                       X + (rect.right - rect.left + 1) * Wc));
  lines.push_back(".SetOutlineMiscProperties 0, 0, 2, 1, 1, 0, 0, 0");
  lines.push_back("NNN&=.GetObjectsCDRStaticID()");
  CscDrawCellBlock(lines, X, Y, columns, rows, cls, false);
  lines.push_back(".PlaceInside NNN&, " + D(-rect.left * Wc) + ", " + D(rect.top * Hc) + ", -1, 0");
}

void TShablon::CscDrawStrelki(std::vector<std::string>& lines, int X, int Y, int arrowByte) {
  if (!Strelka.Show) return;
  const int v = arrowByte & 7, h = (arrowByte >> 3) & 7;
  if (v != 0) {
    const int code = v + ((arrowByte & 0x40) ? 14 : 0);
    const TCorelStrelkaPlace p = CorelStrelkaPlace(code);
    lines.push_back(".SelectObjectOfCDRStaticID STRELKA" + D(code) + "&");
    CscPlaceStrelka(lines, p.vh, p.vv, p.vin ? Strelka.InsetIn : Strelka.InsetOut, code, X, Y);
  }
  if (h != 0) {
    const int code = h + ((arrowByte & 0x80) ? 14 : 0);
    const TCorelStrelkaPlace p = CorelStrelkaPlace(code);
    lines.push_back(".SelectObjectOfCDRStaticID STRELKA" + D(code + 7) + "&");
    CscPlaceStrelka(lines, p.hh, p.hv, p.hin ? Strelka.InsetIn : Strelka.InsetOut, code + 7, X, Y);
  }
}

void TShablon::CscPlaceStrelka(std::vector<std::string>& lines, int horizontalMode, int verticalMode, bool inset,
                               int index, int X, int Y) {
  const int64_t s = CellSize * Scale * 1000;
  const int64_t e = inset ? int64_t{Scale} * PenWidth * 500 : 0;
  lines.push_back(".DuplicateObject 0, 0");
  lines.push_back(".OrderToFront");
  lines.push_back(".GetSize ix&, iy&");
  switch (horizontalMode) {
    case 0:
      lines.insert(lines.end(), {"IF ix&<" + D(s) + " THEN", "dX&=" + S(X + e), "ELSE",
                                 "dX&=" + S(X + e) + "+(" + D(s) + "-ix&)/2", "ENDIF"});
      break;
    case 1: lines.push_back("dX&=" + D(X) + "+(" + D(s) + "-ix&)/2"); break;
    case 2:
      lines.insert(lines.end(), {"IF ix&<" + D(s) + " THEN", "dX&=" + S(X + s - e) + "-ix&", "ELSE",
                                 "dX&=" + S(X + s - e) + "-ix&-(" + D(s) + "-ix&)/2", "ENDIF"});
      break;
    default: break;
  }
  switch (verticalMode) {
    case 1: lines.push_back("dY&=" + D(Y) + "-(" + D(s) + "-iy&)/2"); break;
    case 3:
      lines.insert(lines.end(), {"IF iy&<" + D(s) + " THEN", "dY&=" + S(Y - e), "ELSE",
                                 "dY&=" + S(Y - e) + "-(" + D(s) + "-iy&)/2", "ENDIF"});
      break;
    case 4:
      lines.insert(lines.end(), {"IF iy&<" + D(s) + " THEN", "dY&=" + S(Y + e - s) + "+iy&", "ELSE",
                                 "dY&=" + S(Y + e - s) + "+iy&+(" + D(s) + "-iy&)/2", "ENDIF"});
      break;
    default: break;
  }
  const TStrelkaOffset off =
      index >= 1 && index < static_cast<int>(CdrStrelkaOffsets.size()) ? CdrStrelkaOffsets[index] : TStrelkaOffset{};
  lines.push_back(".SetPosition dX&+" + S(s * off.X / 100) + ", dY&-" + S(s * off.Y / 100));
}

void TShablon::CscDrawTurnMarks(std::vector<std::string>& lines, int X, int Y, int turnFlags) {
  for (int pair = 0; pair < 4; ++pair) {
    const int bits = (turnFlags >> (2 * pair)) & 3;
    if (bits == 0) continue;
    CscPlaceTurn(lines, X, Y, 1 + 2 * pair + ((bits & 1) ? 0 : 1));
  }
}

void TShablon::CscPlaceTurn(std::vector<std::string>& lines, int X, int Y, int turnBit) {
  const int s = Scale * CellSize * 1000;
  lines.push_back(".SelectObjectOfCDRStaticID TURN" + D(turnBit) + "&");
  lines.push_back(".GetSize hx&, hy&");
  lines.push_back(".DuplicateObject 0, 0");
  lines.push_back(".OrderToFront");
  lines.push_back(".SetPosition " + D(X) + "+(" + D(s) + "-hx&)/2, " + D(Y) + "-(" + D(s) + "-hy&)/2");
}
