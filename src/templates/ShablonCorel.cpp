// The template's drawing into the drawing server or a script: one walk of the command list and the
// base drawing of each primitive, through a TCorelOutput. Both entry points of every primitive are
// here, the automation one first.
#include <exception>

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/CorelPlayer.h"
#include "templates/GraphCollection.h"
#include "templates/Shablon.h"
#include "templates/ShapeScript.h"

using Lines = std::vector<std::string>;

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

// ---- the two outputs' primitives ----

// ---- the walk ----

bool TShablon::ExportToCorel(AutomationObject& obj) {
  const std::string label = Utf8ToCp1251("Экспорт в формате CDR. Шаблон...");
  Progress& progress = GetProgress();
  progress.Start(label, 1);
  bool ok = true;
  try {
    TCdrPlayer(*this, obj).PlayTemplate(&progress, label);
  } catch (...) {
    ok = false;
    ShowError(Utf8ToCp1251("OLE-ошибка!"));
  }
  progress.Finish();
  return ok;
}

void TShablon::ExportToCorelScript(Lines& lines) { TCscPlayer(*this, lines).PlayTemplate(nullptr, {}); }

bool TShablon::CdrPlayCommand(AutomationObject& obj, const TComExport& list, int i) {
  return TCdrPlayer(*this, obj).PlayCommand(list, i);
}
bool TShablon::CscPlayCommand(Lines& lines, const TComExport& list, int i) {
  return TCscPlayer(*this, lines).PlayCommand(list, i);
}

void TCorelPlayer::PlayTemplate(Progress* progress, const std::string& label) {
  TComExport list;
  s_.MakeExportList(list);
  PlayList(list, progress, label);
}

void TCorelPlayer::PlayList(TComExport& list, Progress* progress, const std::string& label) {
  DefineStyles();
  if (s_.HasArrowStyle) PrepareStrelki();
  if (progress) progress->Start(label, list.Count());
  int counter = 0;
  for (int i = 0; i < list.Count(); ++i) {
    if (progress && (list.GetKind(i) & 0x7F) == ceProgressText) progress->SetLabel(list.GetData(i));
    else PlayCommand(list, i);
    if (progress && ++counter % 25 == 0) progress->Step(25);
  }
  list.Clear();
  if (s_.HasArrowStyle) FinishStrelki();
}

bool TCorelPlayer::PlayCommand(const TComExport& list, int i) {
  const int x1 = list.GetX1(i), y1 = list.GetY1(i), x2 = list.GetX2(i), y2 = list.GetY2(i);
  switch (list.GetKind(i) & 0x7F) {
    case ceCell:
    case ceCellAt: DrawCell(x1, y1, list.GetParam(i), list.GetFlag(i)); return true;
    case ceCellVariant: DrawCellVariant(x1, y1, list.GetParam(i), list.GetFlag(i)); return true;
    case ceCellBlock: DrawCellBlock(x1, y1, x2, y2, list.GetParam(i), list.GetFlag(i)); return true;
    case ceJaponishCell: DrawZone(x1, y1, x2, y2, list.GetFlag(i), list.GetByte(i)); return true;
    case ceNumber:
    case ceNumberAt: DrawNumber(x1, y1, x2); return true;
    case ceKeyDigit:
    case ceKeyDigitAt: DrawKeyWordNumber(x1, y1, x2, y2); return true;
    case ceKeyDigit2: DrawKeyWordNumber2(x1, y1, x2, y2); return true;
    case ceOutline: DrawContour(x1, y1, x2, y2, list.GetData(i)); return true;
    case ceWalls: DrawWalls(x1, y1, x2); return true;
    case ceArrows: DrawStrelki(x1, y1, x2); return true;
    case ceLine: StyledLine(x1, y1, x2, y2, list.GetName(i)); return true;
    case ceHoneyArrow: DrawHoneyStrelki(x1, y1, x2); return true;
    case ceBackground: DrawBackground(list.GetData(i)); return true;
    case ceCellPicture: PictureBlock(x1, y1, x2, y2, list.GetRect(i), list.GetParam(i)); return true;
    case ceTurns: TurnMarks(x1, y1, x2); return true;
    default: return false;
  }
}

// ---- styles ----

void TShablon::CdrDefineStyles(AutomationObject& obj) { TCdrPlayer(*this, obj).Styles(); }
void TShablon::CscDefineStyles(Lines& lines) { TCscPlayer(*this, lines).Styles(); }

void TCorelPlayer::Styles() {
  const bool cmyk = s_.Addishen.CmykAdaptation;
  const int P = CorelSat(int64_t{s_.Scale} * s_.PenWidth * 1000);
  out_.Call("CreateRectangle", 10000, 10000, 20000, 20000);
  for (int cls = 0; cls < 3; ++cls) {
    const TKletkaGraphics& g = s_.CdrCellGraphics(cls);
    out_.Call("SetOutlineWidth", P);
    CorelStoreColor(out_, g.PenColor, cmyk);
    out_.Call("SetOutlineColor");
    if (g.NoFill) {
      out_.Call("ApplyNoFill");
    } else {
      CorelStoreColor(out_, g.BrushColor, cmyk);
      out_.Call("ApplyUniformFillColor");
    }
    out_.Call("SaveStyleProp", TShablon::CdrCellStyleName(cls), -1, -1);
  }
  if (s_.WideAbris.Show) {
    CorelStoreColor(out_, s_.WideAbris.Color, cmyk);
    out_.Call("SetOutlineColor");
    out_.Call("ApplyNoFill");
    out_.Call("SetOutlineWidth", CorelSat(int64_t{s_.WideAbris.Width} * s_.Scale * 1000));
  }
  out_.Call("SaveStyleProp", "WIDE_ABRIS", -1, -1);
  // Walls take the wall colour for their outline as well as their fill.
  out_.Call("SetOutlineWidth", P * static_cast<double>(s_.StenkaScale));
  CorelStoreColor(out_, s_.StenkaColor, cmyk);
  out_.Call("SetOutlineColor");
  out_.Call("ApplyUniformFillColor");
  out_.Call("SetOutlineMiscProperties", 0, 0, 2, 1, 1, 0, 0, 0);
  out_.Call("SaveStyleProp", "STENKA_GRAPHICS", -1, -1);
  out_.Call("DeleteObject");
  for (int k = 0; k < 2; ++k) {
    const TDigitGraphics& d = k == 0 ? s_.Digits : s_.KeyWordDigits;
    out_.Call("CreateArtisticText", "1", 10000, 10000);
    if (!d.Hidden) {
      out_.Call("SetCharacterAttributes", 0, 0, d.FontName, CdrFontStyleCode(d.Style & 1, d.Style & 2),
                s_.Scale * d.FontSize * 10, 0, 0, 0, 0, 0, 1000, 1000, 1);
      CorelStoreColor(out_, d.FontColor, cmyk);
      out_.Call("ApplyUniformFillColor");
    }
    out_.Call("SaveStyleProp", k == 0 ? "DIGITS" : "KEY_WORD_DIGITS", -1, -1, 7);
    out_.Call("DeleteObject");
  }
}

// ---- cells ----

void TShablon::CdrDrawCell(AutomationObject& obj, int X, int Y, int cls, bool flag) {
  TCdrPlayer(*this, obj).Cell(X, Y, cls, flag);
}
void TShablon::CscDrawCell(Lines& lines, int X, int Y, int cls, bool flag) {
  TCscPlayer(*this, lines).Cell(X, Y, cls, flag);
}
void TCorelPlayer::Cell(int X, int Y, int cls, bool flag) { DrawCellBlock(X, Y, 1, 1, cls, flag); }

void TShablon::CdrDrawCellBlock(AutomationObject& obj, int X, int Y, int columns, int rows, int cls, bool flag) {
  TCdrPlayer(*this, obj).CellBlock(X, Y, columns, rows, cls, flag);
}
void TShablon::CscDrawCellBlock(Lines& lines, int X, int Y, int columns, int rows, int cls, bool flag) {
  TCscPlayer(*this, lines).CellBlock(X, Y, columns, rows, cls, flag);
}
void TCorelPlayer::CellBlock(int X, int Y, int columns, int rows, int cls, bool flag) {
  Kletka(X, Y, columns, rows, s_.CdrCellGraphics(cls), TShablon::CdrCellStyleName(cls), flag);
}

void TShablon::CdrDrawKletka(AutomationObject& obj, int X, int Y, int columns, int rows, const TKletkaGraphics& g,
                             const std::string& styleName, bool flag) {
  TCdrPlayer(*this, obj).Kletka(X, Y, columns, rows, g, styleName, flag);
}
void TShablon::CscDrawKletka(Lines& lines, int X, int Y, int columns, int rows, const TKletkaGraphics& g,
                             const std::string& styleName, bool flag) {
  TCscPlayer(*this, lines).Kletka(X, Y, columns, rows, g, styleName, flag);
}
void TCorelPlayer::Kletka(int X, int Y, int columns, int rows, const TKletkaGraphics& g,
                          const std::string& styleName, bool flag) {
  (void)flag;
  if (g.NoPaint) return;
  const int w = columns * s_.GetCellWidth() * 1000;
  const int h = rows * s_.GetCellHeight() * 1000;
  const TKletkaForm& f = g.Form;
  switch (f.ImportType) {
    case 1: {
      const std::string& file = !f.File2.empty() && FileExists(f.File2) ? f.File2 : f.File1;
      Picture(file, X, Y, w, h, true);
      return;
    }
    case 2:
      ScriptShape(X, Y, w, h, g);
      out_.Call("ApplyStyle", styleName);
      return;
    case 0:
      break;
    default:
      return;
  }
  switch (f.Shape) {
    case 0:
      if (f.Param1 == f.Param2 && f.Param2 == f.Param3 && f.Param3 == f.Param4) {
        out_.Call("CreateRectangle", Y, X, Y - h, X + w);
        out_.Call("SetCornerRoundness", CorelSat(10LL * f.Param1), CorelSat(10LL * f.Param2),
                  CorelSat(10LL * f.Param3), CorelSat(10LL * f.Param4));
      } else {
        BuiltinShape(X, Y, w, h, g);
      }
      break;
    case 1:
      out_.Call("CreateEllipse", Y, X, Y - h, X + w, 0, 0, 0);
      break;
    case 2:
    case 3:
    case 4:
      out_.Call("CreateSymPolygon", Y, X, Y - h, X + w, f.Shape == 2 ? 3 : f.Shape == 3 ? 6 : 8, 1, 1, 0, 0, 0);
      out_.Call("SetSize", w, h);
      out_.Call("SetPosition", X, Y);
      break;
    default:
      BuiltinShape(X, Y, w, h, g);
  }
  out_.Call("ApplyStyle", styleName);
}

void TShablon::CdrDrawBuiltinShape(AutomationObject& obj, int X, int Y, int w, int h, const TKletkaGraphics& g) {
  TCdrPlayer(*this, obj).BuiltinShape(X, Y, w, h, g);
}
void TShablon::CscDrawBuiltinShape(Lines& lines, int X, int Y, int w, int h, const TKletkaGraphics& g) {
  TCscPlayer(*this, lines).BuiltinShape(X, Y, w, h, g);
}
void TCorelPlayer::BuiltinShape(int X, int Y, int w, int h, const TKletkaGraphics& g) {
  std::vector<std::string> script;
  MakeShapeScript(g.Form, script);
  std::vector<TShapePoint> points;
  std::string errors;
  ParseShapeScript(script, s_.GetCellWidth() * 1000, 0, 0, w, h, points, errors);
  PointPolygon(g, points, X, Y);
}

void TShablon::CdrDrawScriptShape(AutomationObject& obj, int X, int Y, int w, int h, const TKletkaGraphics& g) {
  TCdrPlayer(*this, obj).ScriptShape(X, Y, w, h, g);
}
void TShablon::CscDrawScriptShape(Lines& lines, int X, int Y, int w, int h, const TKletkaGraphics& g) {
  TCscPlayer(*this, lines).ScriptShape(X, Y, w, h, g);
}
void TCorelPlayer::ScriptShape(int X, int Y, int w, int h, const TKletkaGraphics& g) {
  if (g.Form.ImportType != 2 || g.NoPaint) return;
  // A missing or unreadable script gives no points; script errors are not shown here.
  const std::vector<std::string> script = CorelScriptFileLines(g.Form.ScriptFile);
  std::vector<TShapePoint> points;
  std::string errors;
  ParseShapeScript(script, s_.GetCellWidth() * 1000, 0, 0, w, h, points, errors);
  PointPolygon(g, points, X, Y);
}

void TShablon::CdrDrawPointPolygon(AutomationObject& obj, const TKletkaGraphics& g,
                                   const std::vector<TShapePoint>& points, int X, int Y) {
  TCdrPlayer(*this, obj).PointPolygon(g, points, X, Y);
}
void TShablon::CscDrawPointPolygon(Lines& lines, const TKletkaGraphics& g, const std::vector<TShapePoint>& points,
                                   int X, int Y) {
  TCscPlayer(*this, lines).PointPolygon(g, points, X, Y);
}
void TCorelPlayer::PointPolygon(const TKletkaGraphics& g, const std::vector<TShapePoint>& points, int X, int Y) {
  if (g.NoPaint || points.empty()) return;
  std::vector<TPoint> pts;
  pts.reserve(points.size());
  for (const auto& p : points) pts.push_back({X + p.x, Y - p.y});
  CorelCurve(out_, pts, true);
}

void TShablon::CdrDrawCellVariant(AutomationObject& obj, int X, int Y, int cls, bool flag) {
  TCdrPlayer(*this, obj).CellVariant(X, Y, cls, flag);
}
void TShablon::CscDrawCellVariant(Lines& lines, int X, int Y, int cls, bool flag) {
  TCscPlayer(*this, lines).CellVariant(X, Y, cls, flag);
}
void TCorelPlayer::CellVariant(int X, int Y, int cls, bool flag) {
  (void)flag;
  const TKletkaGraphics& g = s_.CdrCellGraphics(cls);
  if (g.NoPaint) return;
  bool ellipse = false;
  int box[4] = {0, 0, 0, 0};
  const auto pts =
      CorelVariantFigure(g.Form.Shape, X, Y, s_.GetCellWidth() * 1000, s_.GetCellHeight() * 1000, ellipse, box);
  if (ellipse) out_.Call("CreateEllipse", box[0], box[1], box[2], box[3], 0, 0, 0);
  else CorelCurve(out_, pts, true);
  out_.Call("ApplyStyle", TShablon::CdrCellStyleName(cls));
}

// ---- numbers ----

void TShablon::CdrDrawNumber(AutomationObject& obj, int X, int Y, int number) {
  TCdrPlayer(*this, obj).Number(X, Y, number);
}
void TShablon::CscDrawNumber(Lines& lines, int X, int Y, int number) { TCscPlayer(*this, lines).Number(X, Y, number); }
void TCorelPlayer::Number(int X, int Y, int number) { DigitText(X, Y, number, s_.Digits, "DIGITS"); }

void TShablon::CdrDrawDigitText(AutomationObject& obj, int X, int Y, int number, const TDigitGraphics& d,
                                const std::string& styleName) {
  TCdrPlayer(*this, obj).DigitText(X, Y, number, d, styleName);
}
void TShablon::CscDrawDigitText(Lines& lines, int X, int Y, int number, const TDigitGraphics& d,
                                const std::string& styleName) {
  TCscPlayer(*this, lines).DigitText(X, Y, number, d, styleName);
}
void TCorelPlayer::DigitText(int X, int Y, int number, const TDigitGraphics& d, const std::string& styleName) {
  if (d.Hidden) return;
  const int64_t dx = int64_t{s_.Scale} * d.DX * 1000, dy = int64_t{s_.Scale} * d.DY * 1000;
  const int64_t Wc = s_.GetCellWidth() * 1000, Hc = s_.GetCellHeight() * 1000;
  out_.Call("CreateArtisticText", std::to_string(number), CorelSat(X + dx), CorelSat(Y - dy));
  out_.Call("ApplyStyle", styleName);
  out_.MeasureSelected(TCorelOutput::kTextSize);
  if (d.AlignX > 2 || d.AlignY > 2) return;  // the number stays where it was created
  const TCorelCoord x = d.AlignX == 0   ? TCorelCoord{TCorelCoord::kFixed, X + dx}
                        : d.AlignX == 1 ? TCorelCoord{TCorelCoord::kMinusSize, X + Wc - dx}
                                        : TCorelCoord{TCorelCoord::kPlusHalfRest, X, Wc};
  const TCorelCoord y = d.AlignY == 0   ? TCorelCoord{TCorelCoord::kFixed, Y - dy}
                        : d.AlignY == 1 ? TCorelCoord{TCorelCoord::kPlusSize, Y + dy - Hc}
                                        : TCorelCoord{TCorelCoord::kMinusHalfRest, Y, Hc};
  out_.SetPosition(x, y);
}

void TShablon::CdrDrawKeyWordNumber(AutomationObject& obj, int X, int Y, int column, int row) {
  TCdrPlayer(*this, obj).KeyWordNumber(X, Y, column, row);
}
void TShablon::CscDrawKeyWordNumber(Lines& lines, int X, int Y, int column, int row) {
  TCscPlayer(*this, lines).KeyWordNumber(X, Y, column, row);
}
void TCorelPlayer::KeyWordNumber(int X, int Y, int column, int row) {
  const int n = s_.GetKeyWordIndex(column, row);
  if (n < 0 || s_.KeyWordKletka.NoPaint) return;
  DrawCell(X, Y, 2, false);
  DigitText(X, Y, n, s_.KeyWordDigits, "KEY_WORD_DIGITS");
}

void TShablon::CdrDrawKeyWordNumber2(AutomationObject& obj, int X, int Y, int column, int row) {
  TCdrPlayer(*this, obj).KeyWordNumber2(X, Y, column, row);
}
void TShablon::CscDrawKeyWordNumber2(Lines& lines, int X, int Y, int column, int row) {
  TCscPlayer(*this, lines).KeyWordNumber2(X, Y, column, row);
}
void TCorelPlayer::KeyWordNumber2(int X, int Y, int column, int row) {
  const int n = s_.GetKeyWordIndex(column, row);
  if (n < 0 || s_.KeyWordKletka.NoPaint) return;
  DrawCellVariant(X, Y, 2, false);
  DigitText(X, Y, n, s_.KeyWordDigits, "KEY_WORD_DIGITS");
}

// ---- outline, walls, lines ----

void TShablon::CdrDrawContour(AutomationObject& obj, int startColumn, int startRow, int originColumn,
                              int originRow, const std::string& text) {
  TCdrPlayer(*this, obj).Contour(startColumn, startRow, originColumn, originRow, text);
}
void TShablon::CscDrawContour(Lines& lines, int startColumn, int startRow, int originColumn, int originRow,
                              const std::string& text) {
  TCscPlayer(*this, lines).Contour(startColumn, startRow, originColumn, originRow, text);
}
void TCorelPlayer::Contour(int startColumn, int startRow, int originColumn, int originRow,
                           const std::string& text) {
  const auto corners = CorelContourCorners(startColumn, startRow, text);
  if (corners.empty()) return;
  std::vector<TPoint> pts;
  for (const auto& [cx, cy] : corners) pts.push_back(s_.CellToCdrPoint(cx - originColumn, cy - originRow));
  CorelCurve(out_, pts, true);
  out_.Call("ApplyStyle", "WIDE_ABRIS");
}

void TShablon::CdrDrawWalls(AutomationObject& obj, int X, int Y, int wallBits) {
  TCdrPlayer(*this, obj).Walls(X, Y, wallBits);
}
void TShablon::CscDrawWalls(Lines& lines, int X, int Y, int wallBits) {
  TCscPlayer(*this, lines).Walls(X, Y, wallBits);
}
void TCorelPlayer::Walls(int X, int Y, int wallBits) {
  const int c = s_.CellSize * s_.Scale * 1000;
  const int e = RoundHalfEven(s_.Scale * s_.PenWidth * 1000 * static_cast<double>(s_.StenkaScale) / 2);
  for (const auto& r : CorelWallRects(X, Y, c, e, wallBits)) {
    out_.Call("CreateRectangle", r[0], r[1], r[2], r[3]);
    out_.Call("SetCornerRoundness", 1000, 1000, 1000, 1000);
    out_.Call("ApplyStyle", "STENKA_GRAPHICS");
  }
}

void TShablon::CdrDrawStyledLine(AutomationObject& obj, int X1, int Y1, int X2, int Y2, const std::string& styleName) {
  TCdrPlayer(*this, obj).StyledLine(X1, Y1, X2, Y2, styleName);
}
void TShablon::CscDrawStyledLine(Lines& lines, int X1, int Y1, int X2, int Y2, const std::string& styleName) {
  TCscPlayer(*this, lines).StyledLine(X1, Y1, X2, Y2, styleName);
}
void TCorelPlayer::StyledLine(int X1, int Y1, int X2, int Y2, const std::string& styleName) {
  CorelCurve(out_, {{X1, Y1}, {X2, Y2}}, false);
  out_.Call("ApplyStyle", styleName);
}

void TShablon::CdrDrawCodedPolyline(AutomationObject& obj, const std::string& points, const std::string& styleName) {
  TCdrPlayer(*this, obj).CodedPolyline(points, styleName);
}
void TShablon::CscDrawCodedPolyline(Lines& lines, const std::string& points, const std::string& styleName) {
  TCscPlayer(*this, lines).CodedPolyline(points, styleName);
}
void TCorelPlayer::CodedPolyline(const std::string& points, const std::string& styleName) {
  if (points.size() < 8) return;
  std::vector<TPoint> pts;
  const std::string_view v(points);
  for (size_t p = 0; p + 8 <= points.size(); p += 8)
    pts.push_back({UnpackInt32(v.substr(p, 4)), UnpackInt32(v.substr(p + 4, 4))});
  CorelCurve(out_, pts, false);
  out_.Call("ApplyStyle", styleName);
}

// ---- pictures ----

void TShablon::CdrDrawPicture(AutomationObject& obj, const std::string& name, int X, int Y, int width, int height,
                              bool centred) {
  TCdrPlayer(*this, obj).Picture(name, X, Y, width, height, centred);
}
void TShablon::CscDrawPicture(Lines& lines, const std::string& name, int X, int Y, int width, int height,
                              bool centred) {
  TCscPlayer(*this, lines).Picture(name, X, Y, width, height, centred);
}
void TCorelPlayer::Picture(const std::string& name, int X, int Y, int width, int height, bool centred) {
  if (!out_.IsScript()) out_.Call("UnSelectAll");
  const std::string file = s_.CdrPictureFile(name);
  if (file.empty() || !FileExists(file)) return;
  if (!out_.ImportIntoBox(file, width, height)) return;
  if (centred) {
    out_.SetPosition({TCorelCoord::kPlusHalfRest, X, width}, {TCorelCoord::kMinusHalfRest, Y, height});
  } else {
    // The script places an uncentred picture one pen width inside the corner.
    const int64_t in = out_.IsScript() ? int64_t{s_.Scale} * s_.PenWidth : 0;
    out_.SetPosition({TCorelCoord::kFixed, X + in}, {TCorelCoord::kFixed, Y - in});
  }
}

void TShablon::CdrDrawBackground(AutomationObject& obj, const std::string& pictureName) {
  TCdrPlayer(*this, obj).Background(pictureName);
}
void TShablon::CscDrawBackground(Lines& lines, const std::string& pictureName) {
  TCscPlayer(*this, lines).Background(pictureName);
}
void TCorelPlayer::Background(const std::string& pictureName) {
  const std::string file = pictureName == "background" ? s_.CdrPictureFile(pictureName) : pictureName;
  if (file.empty() || !FileExists(file)) return;
  const int width = s_.GetCdrWidth(), height = s_.GetCdrHeight();
  if (!out_.ImportIntoBox(file, width, height)) return;
  out_.SetPosition({TCorelCoord::kPlusHalfRest, 0, width}, {TCorelCoord::kMinusHalfRest, 0, height});
}

void TShablon::CdrDrawPictureBlock(AutomationObject& obj, int X, int Y, int columns, int rows, const TRect& rect,
                                   int cls) {
  TCdrPlayer(*this, obj).PictureBlock(X, Y, columns, rows, rect, cls);
}
void TShablon::CscDrawPictureBlock(Lines& lines, int X, int Y, int columns, int rows, const TRect& rect, int cls) {
  TCscPlayer(*this, lines).PictureBlock(X, Y, columns, rows, rect, cls);
}
void TCorelPlayer::PictureBlock(int X, int Y, int columns, int rows, const TRect& rect, int cls) {
  const int Wc = s_.GetCellWidth() * 1000, Hc = s_.GetCellHeight() * 1000;
  out_.Call("CreateRectangle", Y, X, Y - (rect.bottom - rect.top + 1) * Hc, X + (rect.right - rect.left + 1) * Wc);
  out_.Call("SetOutlineMiscProperties", 0, 0, 2, 1, 1, 0, 0, 0);
  int32_t frame = 0;
  out_.KeepId("NNN", frame);
  DrawCellBlock(X, Y, columns, rows, cls, false);
  out_.PlaceInside("NNN", frame, -rect.left * Wc, rect.top * Hc);
}

// ---- arrows and turn marks: copies of the objects the kind prepared ----

void TShablon::CdrDrawStrelki(AutomationObject& obj, int X, int Y, int arrowByte) {
  TCdrPlayer(*this, obj).Strelki(X, Y, arrowByte);
}
void TShablon::CscDrawStrelki(Lines& lines, int X, int Y, int arrowByte) {
  TCscPlayer(*this, lines).Strelki(X, Y, arrowByte);
}
void TCorelPlayer::Strelki(int X, int Y, int arrowByte) {
  if (!s_.Strelka.Show) return;
  const int v = arrowByte & 7, h = (arrowByte >> 3) & 7;
  if (v != 0) {
    const int code = v + ((arrowByte & 0x40) ? 14 : 0);
    const TCorelStrelkaPlace p = CorelStrelkaPlace(code);
    out_.Select("STRELKA" + std::to_string(code), s_.GetStrelkaCdrId(code));
    PlaceStrelka(p.vh, p.vv, p.vin ? s_.Strelka.InsetIn : s_.Strelka.InsetOut, code, X, Y);
  }
  if (h != 0) {
    const int code = h + ((arrowByte & 0x80) ? 14 : 0);
    const TCorelStrelkaPlace p = CorelStrelkaPlace(code);
    out_.Select("STRELKA" + std::to_string(code + 7), s_.GetStrelkaCdrId(code + 7));
    PlaceStrelka(p.hh, p.hv, p.hin ? s_.Strelka.InsetIn : s_.Strelka.InsetOut, code + 7, X, Y);
  }
}

void TShablon::CdrPlaceStrelka(AutomationObject& obj, int horizontalMode, int verticalMode, bool inset, int index,
                               int X, int Y) {
  TCdrPlayer(*this, obj).PlaceStrelka(horizontalMode, verticalMode, inset, index, X, Y);
}
void TShablon::CscPlaceStrelka(Lines& lines, int horizontalMode, int verticalMode, bool inset, int index, int X,
                               int Y) {
  TCscPlayer(*this, lines).PlaceStrelka(horizontalMode, verticalMode, inset, index, X, Y);
}
void TCorelPlayer::PlaceStrelka(int horizontalMode, int verticalMode, bool inset, int index, int X, int Y) {
  const int64_t s = s_.CellSize * s_.Scale * 1000;
  const int64_t e = inset ? int64_t{s_.Scale} * s_.PenWidth * 500 : 0;
  out_.Call("DuplicateObject", 0, 0);
  out_.Call("OrderToFront");
  out_.MeasureSelected(TCorelOutput::kTextSize);
  const TStrelkaOffset off = index >= 1 && index < static_cast<int>(s_.CdrStrelkaOffsets.size())
                                 ? s_.CdrStrelkaOffsets[index]
                                 : TStrelkaOffset{};
  out_.SetStrelkaPosition(horizontalMode, verticalMode, s, e, X, Y, s * off.X / 100, s * off.Y / 100);
}

void TShablon::CdrDrawTurnMarks(AutomationObject& obj, int X, int Y, int turnFlags) {
  TCdrPlayer(*this, obj).TurnMarks(X, Y, turnFlags);
}
void TShablon::CscDrawTurnMarks(Lines& lines, int X, int Y, int turnFlags) {
  TCscPlayer(*this, lines).TurnMarks(X, Y, turnFlags);
}
void TCorelPlayer::TurnMarks(int X, int Y, int turnFlags) {
  for (int pair = 0; pair < 4; ++pair) {
    const int bits = (turnFlags >> (2 * pair)) & 3;
    if (bits == 0) continue;
    PlaceTurn(X, Y, 1 + 2 * pair + ((bits & 1) ? 0 : 1));
  }
}

void TShablon::CdrPlaceTurn(AutomationObject& obj, int X, int Y, int turnBit) {
  TCdrPlayer(*this, obj).PlaceTurn(X, Y, turnBit);
}
void TShablon::CscPlaceTurn(Lines& lines, int X, int Y, int turnBit) {
  TCscPlayer(*this, lines).PlaceTurn(X, Y, turnBit);
}
void TCorelPlayer::PlaceTurn(int X, int Y, int turnBit) {
  const int32_t id = turnBit >= 1 && turnBit < static_cast<int>(s_.CdrTurnIds.size()) ? s_.CdrTurnIds[turnBit] : 0;
  out_.Select("TURN" + std::to_string(turnBit), id);
  out_.MeasureSelected(TCorelOutput::kPictureSize);
  const int s = s_.Scale * s_.CellSize * 1000;
  out_.Call("DuplicateObject", 0, 0);
  out_.Call("OrderToFront");
  out_.SetPosition({TCorelCoord::kPlusHalfRest, X, s}, {TCorelCoord::kMinusHalfRest, Y, s});
}
