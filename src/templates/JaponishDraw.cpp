// The Japanese picture puzzle's drawing: the command list of picture, clues and thick lines, its
// primitives for the three players, the editor view and the style section JAPONISH.
#include <QImage>
#include <algorithm>
#include <exception>

#include "platform/Canvas.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/QtCanvas.h"
#include "settings/DrawHelpers.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/CorelCalls.h"
#include "templates/CorelOutput.h"
#include "templates/FastDraw.h"
#include "templates/JaponishShablon.h"
#include "templates/KindView.h"

namespace {
constexpr const char* kSection = "JAPONISH";
constexpr const char* kSetkaStyle = "SETKA_STYLE";
std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }
std::string ColorStyle(int i) { return "COLOR_" + std::to_string(i); }
}  // namespace

TColor TJaponishShablon::PaletteColor(int index) const {
  return ColorToTColor(Palette.Colors[static_cast<size_t>(index) % kJaponishColors]);
}

// ---- the drawing list ----

void TJaponishShablon::MakeExportList(TComExport& list) {
  try {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GetUsedRect(x1, y1, x2, y2);
    const int c = ClueColumns(), r = ClueRows();
    const int u = CorelSat(int64_t{CellSize} * Scale * 1000);
    const int back = BackColorIndex;
    list.AddProgressText(Cp("Экспорт в формате CDR. Внутренняя зона..."));
    list.AddBackground(Addishen.BackgroundPicture);
    for (int x = x1; x < x2; ++x)
      for (int y = y1; y < y2; ++y) list.AddJaponishCell((x - x1 + c) * u, -(y - y1 + r) * u, x, y, true, 0);
    if (Palette.Zadania) {
      list.AddProgressText(Cp("Экспорт в формате CDR. Задания..."));
      std::vector<TJaponishRun> runs;
      // Column clues above the picture: the run nearest the picture is the bottom-most one.
      for (int x = x1; x < x2; ++x) {
        const int X = (x - x1 + c) * u;
        ScanRuns(y2 - y1, [&](int i) { return CellColor(x, y2 - 1 - i); }, runs);
        int n = r - 1;
        for (const TJaponishRun& run : runs) {
          list.AddJaponishCell(X, -n * u, x, y2 - 1 - run.end, false, static_cast<uint8_t>(run.color));
          list.AddNumber(X, -n * u, run.length);
          --n;
        }
        for (; n >= 0; --n) list.AddJaponishCell(X, -n * u, x, n, false, static_cast<uint8_t>(back));
      }
      // Row clues left of it.
      for (int y = y1; y < y2; ++y) {
        const int Y = -(y - y1 + r) * u;
        ScanRuns(x2 - x1, [&](int i) { return CellColor(x2 - 1 - i, y); }, runs);
        int n = c - 1;
        for (const TJaponishRun& run : runs) {
          list.AddJaponishCell(n * u, Y, x2 - 1 - run.end, y, false, static_cast<uint8_t>(run.color));
          list.AddNumber(n * u, Y, run.length);
          --n;
        }
        for (; n >= 0; --n) list.AddJaponishCell(n * u, Y, n, y, false, static_cast<uint8_t>(back));
      }
    }
    // A step below 1 would never end the loops: no thick lines then.
    if (ShowsGridLines()) {
      const int step = Palette.SetkaStep;
      for (int k = c; k <= c + (x2 - x1) - 1; k += step) list.AddLine(k * u, 0, k * u, -(y2 - y1 + r) * u, kSetkaStyle);
      for (int k = r; k <= r + (y2 - y1) - 1; k += step) list.AddLine(0, -k * u, (x2 - x1 + c) * u, -k * u, kSetkaStyle);
    }
  } catch (const std::exception&) {
    ShowError(Cp("OLE-ошибка!"));
  }
}

// ---- canvas primitives ----

void TJaponishShablon::DrawZone(Canvas& c, int px, int py, int column, int row, bool flag, int colour) {
  const int back = BackColorIndex;
  c.brush.style = BrushStyle::Solid;
  if (flag && Palette.QuestionsRezim) {
    c.pen.color = ColorToTColor(Palette.QuestionsPenColor);
    c.brush.color = ColorToTColor(Palette.QuestionsColor);
  } else if (flag) {
    const int e = CellColor(column, row);
    if (e == back && !Palette.PaintBackground) return;
    c.pen.color = ColorToTColor(Palette.QuestionsPenColor);
    c.brush.color = PaletteColor(e != back && TwoColors() ? 1 : e);
    if (e == back && !Palette.ShowBackColor) c.brush.style = BrushStyle::Clear;
  } else {
    if (!Palette.Zadania || (colour == back && !Palette.ZadaniaPaint)) return;
    c.brush.color = colour == back || TwoColors() ? ColorToTColor(Palette.ZadaniaColor) : PaletteColor(colour);
    c.pen.color = ColorToTColor(Palette.ZadaniaPenColor);
  }
  c.pen.style = PenStyle::Solid;
  c.pen.mode = PenMode::Copy;
  c.pen.width = Scale * PenWidth;
  const int w = Scale * CellSize;
  c.RoundRect(px, py, px + w, py + w, 0, 0);
}

void TJaponishShablon::DrawStyledLine(Canvas& c, int x1, int y1, int x2, int y2, const std::string& style) {
  if (style != kSetkaStyle) {
    TShablon::DrawStyledLine(c, x1, y1, x2, y2, style);
    return;
  }
  c.pen.color = ColorToTColor(Palette.SetkaColor);
  c.pen.style = PenStyle::Solid;
  c.pen.mode = PenMode::Copy;
  c.pen.width = RoundHalfEven(Scale * PenWidth * static_cast<double>(Palette.SetkaWidth));
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

void TJaponishShablon::DrawBackground(Canvas& c, const std::string& name) {
  const int W = Scale * CellSize;
  const TRect area{W * ClueColumns(), W * ClueRows(), Scale * GetDrawWidth(), Scale * GetDrawHeight()};
  DrawPictureFile(c, name, area, true);
}

// ---- drawing-server players ----

std::vector<TCorelCall> TJaponishShablon::StyleCalls() const {
  const bool cmyk = Addishen.CmykAdaptation;
  const int P = CorelSat(int64_t{PenWidth} * Scale * 1000);
  TCorelCalls k;
  AddCorelCall(k, "CreateRectangle", 10000, 10000, 20000, 20000);
  AddCorelCall(k, "SetOutlineWidth", P);
  if (Palette.QuestionsRezim) {
    AddStoreColor(k, Palette.QuestionsPenColor, cmyk);
    AddCorelCall(k, "SetOutlineColor");
    AddStoreColor(k, Palette.QuestionsColor, cmyk);
    AddCorelCall(k, "ApplyUniformFillColor");
    AddCorelCall(k, "SaveStyleProp", "QUESTIONS_STYLE", -1, -1);
  }
  AddStoreColor(k, Palette.QuestionsPenColor, cmyk);
  AddCorelCall(k, "SetOutlineColor");
  for (int i = 0; i < (TwoColors() ? 2 : kJaponishColors); ++i) {
    AddStoreColor(k, Palette.Colors[static_cast<size_t>(i)], cmyk);
    AddCorelCall(k, "ApplyUniformFillColor");
    AddCorelCall(k, "SaveStyleProp", ColorStyle(i), -1, -1);
  }
  if (Palette.Zadania) {
    AddStoreColor(k, Palette.ZadaniaColor, cmyk);
    AddCorelCall(k, "ApplyUniformFillColor");
    AddStoreColor(k, Palette.ZadaniaPenColor, cmyk);
    AddCorelCall(k, "SetOutlineColor");
    AddCorelCall(k, "SaveStyleProp", "ZADANIA_STYLE", -1, -1);
  }
  AddCorelCall(k, "DeleteObject");
  if (Palette.ShowSetka) {
    AddCorelCall(k, "CreateRectangle", 10000, 10000, 20000, 20000);
    AddStoreColor(k, Palette.SetkaColor, cmyk);
    AddCorelCall(k, "SetOutlineColor");
    AddCorelCall(k, "SetOutlineWidth", static_cast<double>(P) * Palette.SetkaWidth);
    AddCorelCall(k, "SaveStyleProp", kSetkaStyle, 0, -1);
    AddCorelCall(k, "DeleteObject");
  }
  return k;
}

std::vector<TCorelCall> TJaponishShablon::ZoneCalls(int X, int Y, int column, int row, bool flag, int colour) const {
  const int back = BackColorIndex;
  const int u = CorelSat(int64_t{CellSize} * Scale * 1000);
  std::string style;
  bool noFill = false;
  if (!flag) {
    if (!Palette.Zadania || (colour == back && !Palette.ZadaniaPaint)) return {};
    style = colour == back || TwoColors() ? "ZADANIA_STYLE" : ColorStyle(colour);
  } else if (Palette.QuestionsRezim) {
    style = "QUESTIONS_STYLE";
  } else {
    int e = CellColor(column, row);
    if (e == back && !Palette.PaintBackground) return {};
    noFill = e == back && !Palette.ShowBackColor;
    if (e != back && TwoColors()) e = 1;
    style = ColorStyle(e);
  }
  TCorelCalls k;
  AddCorelCall(k, "CreateRectangle", Y, X, CorelSat(int64_t{Y} - u), CorelSat(int64_t{X} + u));
  AddCorelCall(k, "ApplyStyle", style);
  if (noFill) AddCorelCall(k, "ApplyNoFill");
  return k;
}

bool TJaponishShablon::BackgroundTarget(const std::string& name, int& dx, int& dy, int& e, int& f) const {
  if (name.empty() || !FileExists(name)) return false;
  const int u = CorelSat(int64_t{CellSize} * Scale * 1000);
  e = GetCdrWidth();
  f = GetCdrHeight();
  dx = CorelSat(int64_t{ClueColumns()} * u);
  dy = CorelSat(int64_t{ClueRows()} * u);
  return true;
}

void TJaponishShablon::CdrDefineStyles(AutomationObject& obj) {
  TShablon::CdrDefineStyles(obj);
  PlayCorelCalls(obj, StyleCalls());
}

void TJaponishShablon::CscDefineStyles(std::vector<std::string>& lines) {
  TShablon::CscDefineStyles(lines);
  WriteCorelCalls(lines, StyleCalls());
}

void TJaponishShablon::CdrDrawZone(AutomationObject& obj, int X, int Y, int column, int row, bool flag, int colour) {
  PlayCorelCalls(obj, ZoneCalls(X, Y, column, row, flag, colour));
}

void TJaponishShablon::CscDrawZone(std::vector<std::string>& lines, int X, int Y, int column, int row, bool flag,
                                   int colour) {
  WriteCorelCalls(lines, ZoneCalls(X, Y, column, row, flag, colour));
}

void TJaponishShablon::CdrDrawBackground(AutomationObject& obj, const std::string& pictureName) {
  int dx = 0, dy = 0, e = 0, f = 0;
  if (!BackgroundTarget(pictureName, dx, dy, e, f)) return;
  obj.Call("FileImport", FromFsPath(ToFsPath(pictureName)));
  std::vector<OleVariant> wh{0, 0};
  obj.Invoke("GetSize", wh);
  const double w = VariantToFloat(wh[0]), h = VariantToFloat(wh[1]);
  // A picture that reports no size keeps the size it came with.
  if (w <= 0 || h <= 0 || e <= 0 || f <= 0) return;
  const double scale = std::max(h / f, w / e);
  const int w2 = RoundHalfEven(w / scale), h2 = RoundHalfEven(h / scale);
  obj.Call("SetSize", w2, h2);
  obj.Call("SetPosition", dx + (e - w2) / 2, -dy - (f - h2) / 2);
}

void TJaponishShablon::CscDrawBackground(std::vector<std::string>& lines, const std::string& pictureName) {
  int dx = 0, dy = 0, e = 0, f = 0;
  if (!BackgroundTarget(pictureName, dx, dy, e, f)) return;
  const std::string E = std::to_string(e), F = std::to_string(f);
  lines.push_back(".FileImport " + CscQuote(FromFsPath(ToFsPath(pictureName))));
  lines.push_back(".GetSize hx&, hy&");
  if (e <= 0 || f <= 0) return;
  // As the automation twin: a picture that reports no size keeps its size and place.
  AppendCscFit(lines, e, f,
               {".SetPosition " + std::to_string(dx) + "+(" + E + "-hx&)/2, " + std::to_string(-dy) + "-(" + F +
                "-hy&)/2"});
}

// ---- editor view ----

void TJaponishShablon::FastDraw(const TFastDrawParameters& p, QImage& bitmap) {
  using namespace kind_view;
  constexpr int S = kFastCellPixels;
  const int cell = FastCellSize(p.Zoom);
  int cols = 0, rows = 0;
  GetVisibleCells(bitmap.width(), bitmap.height(), p, cols, rows);
  const int l = std::clamp(std::min(cols, Width() - p.FirstCol), 0, cols);
  const int f = std::clamp(std::min(rows, Height() - p.FirstRow), 0, rows);
  const int back = BackColorIndex;
  TMetafile mf(cols * S, rows * S);
  {
    TMetafileCanvas c(mf);
    for (int i = 0; i < l; ++i)
      for (int j = 0; j < f; ++j) {
        const int x = p.FirstCol + i, y = p.FirstRow + j;
        if (!InGrid(x, y)) continue;
        const int e = CellColor(x, y);
        const TRect r{S * i, S * j, S * i + S, S * j + S};
        if (Palette.ShowBackColor || e != back) {
          c.brush = TBrush{PaletteColor(TwoColors() && e != back ? 1 : e), BrushStyle::Solid};
          c.FillRect(r);
        }
        if (InSelection(p, x, y)) {
          c.brush = TBrush{clBlue, BrushStyle::Solid};
          c.FillRect(TRect{r.left, r.top, r.left + 10, r.top + 10});
        }
      }
    DrawViewMarkersAndGrid(c, p, l, f);
  }
  PaintViewBackground(*this, p, bitmap,
                      TRect{-p.FirstCol * cell, -p.FirstRow * cell, (Width() - p.FirstCol) * cell,
                            (Height() - p.FirstRow) * cell});
  if (cell <= 0) return;
  QtCanvas out(&bitmap);
  if (p.Zoom == 100)
    mf.Play(out, 0, 0);
  else
    mf.Play(out, TRect{0, 0, cols * cell, rows * cell});
}

// ---- style section ----

void TJaponishShablon::ReadJaponishSection(const IniFile& ini) {
  const char* s = kSection;
  auto has = [&](const std::string& key) { return ini.ValueExists(s, key); };
  auto integer = [&](const std::string& key, int32_t fallback, int32_t& field) {
    if (has(key)) field = ini.ReadInteger(s, key, fallback);
  };
  auto flag = [&](const std::string& key, bool fallback, uint8_t& field) {
    if (has(key)) field = ini.ReadBool(s, key, fallback) ? 1 : 0;
  };
  auto color = [&](const std::string& key, int32_t fallback, TColorRec& field) {
    if (has(key)) field.Color = ini.ReadInteger(s, key, fallback);
    if (has(key + "_T")) field.Model = static_cast<uint8_t>(ini.ReadInteger(s, key + "_T", 0));
  };
  integer("WIDTH", 100, CellSize);
  integer("PEN_WIDTH", 7, PenWidth);
  // Sizes that would break the drawing are brought into range, as in the other sections.
  CellSize = std::clamp<int32_t>(CellSize, 1, 1000);
  PenWidth = std::clamp<int32_t>(PenWidth, 1, 1000);
  if (has("BACKGROUND_PICTURE")) Addishen.BackgroundPicture = ini.ReadString(s, "BACKGROUND_PICTURE", "");
  flag("ZADANIA", true, Palette.Zadania);
  flag("ZADANIA_PAINT", true, Palette.ZadaniaPaint);
  color("ZADANIA_COLOR", 0xC0C0C0, Palette.ZadaniaColor);
  color("ZADANIA_PENCOLOR", 0, Palette.ZadaniaPenColor);
  flag("QUESTIONS_REZIM", false, Palette.QuestionsRezim);
  color("QUESTIONS_COLOR", 0xFFFFFF, Palette.QuestionsColor);
  color("QUESTIONS_PENCOLOR", 0, Palette.QuestionsPenColor);
  flag("PAINT_BACKGROUND", true, Palette.PaintBackground);
  flag("SHOW_SETKA", true, Palette.ShowSetka);
  integer("SETKA_STEP", 5, Palette.SetkaStep);
  color("SETKA_COLOR", 0, Palette.SetkaColor);
  if (has("SETKA_WIDTH")) Palette.SetkaWidth = static_cast<float>(ini.ReadInteger(s, "SETKA_WIDTH", 15)) / 10.0f;
  for (int i = 0; i < kJaponishColors; ++i) color(ColorStyle(i), i == 0 ? 0xFFFFFF : 0, Palette.Colors[static_cast<size_t>(i)]);
  if (has("COLOR_COUNT")) Palette.ColorCount = static_cast<uint8_t>(ini.ReadInteger(s, "COLOR_COUNT", 2));
}

void TJaponishShablon::WriteJaponishSection(IniFile& ini) const {
  const char* s = kSection;
  const TJaponishPalette& p = Palette;
  ini.WriteInteger(s, "WIDTH", CellSize);
  ini.WriteInteger(s, "PEN_WIDTH", PenWidth);
  ini.WriteString(s, "BACKGROUND_PICTURE", Addishen.BackgroundPicture);
  ini.WriteBool(s, "ZADANIA", p.Zadania != 0);
  ini.WriteBool(s, "ZADANIA_PAINT", p.ZadaniaPaint != 0);
  ini.WriteInteger(s, "ZADANIA_COLOR", p.ZadaniaColor.Color);
  ini.WriteInteger(s, "ZADANIA_PENCOLOR", p.ZadaniaPenColor.Color);
  ini.WriteInteger(s, "ZADANIA_COLOR_T", p.ZadaniaColor.Model);
  ini.WriteInteger(s, "ZADANIA_PENCOLOR_T", p.ZadaniaPenColor.Model);
  ini.WriteBool(s, "QUESTIONS_REZIM", p.QuestionsRezim != 0);
  ini.WriteInteger(s, "QUESTIONS_COLOR", p.QuestionsColor.Color);
  ini.WriteInteger(s, "QUESTIONS_PENCOLOR", p.QuestionsPenColor.Color);
  ini.WriteInteger(s, "QUESTIONS_COLOR_T", p.QuestionsColor.Model);
  ini.WriteInteger(s, "QUESTIONS_PENCOLOR_T", p.QuestionsPenColor.Model);
  ini.WriteBool(s, "PAINT_BACKGROUND", p.PaintBackground != 0);
  ini.WriteBool(s, "SHOW_SETKA", p.ShowSetka != 0);
  ini.WriteInteger(s, "SETKA_STEP", p.SetkaStep);
  ini.WriteInteger(s, "SETKA_COLOR", p.SetkaColor.Color);
  ini.WriteInteger(s, "SETKA_COLOR_T", p.SetkaColor.Model);
  ini.WriteInteger(s, "SETKA_WIDTH", RoundHalfEven(static_cast<double>(p.SetkaWidth) * 10.0));
  for (int i = 0; i < kJaponishColors; ++i) ini.WriteInteger(s, ColorStyle(i), p.Colors[static_cast<size_t>(i)].Color);
  for (int i = 0; i < kJaponishColors; ++i)
    ini.WriteInteger(s, ColorStyle(i) + "_T", p.Colors[static_cast<size_t>(i)].Model);
  ini.WriteInteger(s, "COLOR_COUNT", p.ColorCount);
}

bool TJaponishShablon::ReadStyle(const std::string& fileName) {
  const std::string path = LocateStyleFile(fileName);
  if (path.empty()) {
    ShowError(Cp("Ошибка чтения файла стилей ") + fileName);
    return false;
  }
  const IniFile ini(path);
  ReadDigitsStyle(ini);
  ReadJaponishSection(ini);
  return true;
}

bool TJaponishShablon::WriteStyle(const std::string& fileName) {
  IniFile ini(fileName);
  WriteDigitsStyle(ini);
  WriteJaponishSection(ini);
  if (!ini.UpdateFile()) {
    ShowError(Cp("Ошибка записи файла стилей ") + fileName);
    return false;
  }
  return true;
}
