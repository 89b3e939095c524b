// Scanword with turns: a word entering a turn cell goes on in the direction its turn flags give.
#include "platform/Canvas.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "settings/DrawHelpers.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/GraphCollection.h"
#include "templates/KindCells.h"
#include "templates/SkanwordShablon.h"
#include "templates/StrelkaOutput.h"

namespace {
struct TTurnShape {
  int flag;
  std::vector<TPoint> points;  // per cent of the cell, y down
};
const std::vector<TTurnShape>& TurnShapes() {
  static const std::vector<TTurnShape> shapes = {
      {1, {{20, 10}, {50, 10}, {50, 40}, {60, 50}, {70, 50}, {70, 30}, {90, 60}, {70, 90}, {70, 70}, {40, 70}, {20, 50}}},
      {2, {{50, 10}, {80, 10}, {80, 50}, {60, 70}, {30, 70}, {30, 90}, {10, 60}, {30, 30}, {30, 50}, {40, 50}, {50, 40}}},
      {4, {{10, 20}, {50, 20}, {70, 40}, {70, 70}, {90, 70}, {60, 90}, {30, 70}, {50, 70}, {50, 60}, {40, 50}, {10, 50}}},
      {8, {{60, 10}, {90, 30}, {70, 30}, {70, 60}, {50, 80}, {10, 80}, {10, 50}, {40, 50}, {50, 40}, {50, 30}, {30, 30}}},
      {16, {{70, 10}, {90, 40}, {70, 70}, {70, 50}, {60, 50}, {50, 60}, {50, 90}, {20, 90}, {20, 50}, {40, 30}, {70, 30}}},
      {32, {{30, 10}, {30, 30}, {60, 30}, {80, 50}, {80, 90}, {50, 90}, {50, 60}, {40, 50}, {30, 50}, {30, 70}, {10, 40}}},
      {64, {{50, 20}, {90, 20}, {90, 50}, {60, 50}, {50, 60}, {50, 70}, {70, 70}, {40, 90}, {10, 70}, {30, 70}, {30, 40}}},
      {128, {{40, 10}, {70, 30}, {50, 30}, {50, 40}, {60, 50}, {90, 50}, {90, 80}, {50, 80}, {30, 60}, {30, 30}, {10, 30}}},
  };
  return shapes;
}
const std::vector<TPoint>& TurnPoints(int flag) {
  static const std::vector<TPoint> none;
  for (const TTurnShape& s : TurnShapes())
    if (s.flag == flag) return s.points;
  return none;
}

// The turn-set keys in the order the set is read.
struct TTurnKey {
  int flag;
  const char* key;
};
constexpr TTurnKey kTurnKeys[8] = {{1, "DOWNRIGHT"}, {2, "DOWNLEFT"},  {64, "LEFTDOWN"},  {128, "LEFTUP"},
                                   {16, "UPRIGHT"},  {32, "UPLEFT"},   {4, "RIGHTDOWN"},  {8, "RIGHTUP"}};

int TurnObjectNumber(int flag) {
  for (int b = 0; b < 8; ++b)
    if (flag == 1 << b) return b + 1;
  return 0;
}

void Move(char d, int& x, int& y) {
  switch (d) {
    case '2': ++y; break;
    case '8': --y; break;
    case '4': --x; break;
    case '6': ++x; break;
    default: break;
  }
}
}  // namespace

TSkanwordShablon3::TSkanwordShablon3(int width, int height, int kind) : TSkanwordShablon(width, height, kind) {
  HasTurns = true;
  BuildStrelkaPictures();
}

void TSkanwordShablon3::SetTurnFlags(int x, int y, int f) {
  f &= 0xFF;
  // The lower flag of a pair wins.
  for (int pair = 0; pair < 4; ++pair)
    if (f & (1 << (2 * pair))) f &= ~(2 << (2 * pair));
  SetTurnCell(x, y, f != 0);
  SetCellValue(x, y, (GetCellValue(x, y) & 0xFFFFu) | (static_cast<uint32_t>(f) << 16));
}

void TSkanwordShablon3::GetLetterNeighbours(int x, int y, bool& above, bool& below, bool& left, bool& right) const {
  const bool on = IsLetterCell(x, y);
  above = on && IsLetterCell(x, y - 1);
  below = on && IsLetterCell(x, y + 1);
  left = on && IsLetterCell(x - 1, y);
  right = on && IsLetterCell(x + 1, y);
}

void TSkanwordShablon3::TraceWord(int x, int y, char direction, TCoord& path) const {
  path.AddCell(x, y);
  // One cell more than the longest word the check accepts ends a path that runs in a ring.
  while (path.Count() < 26) {
    Move(direction, x, y);
    if (!InGrid(x, y) || !IsLetterCell(x, y)) break;
    path.AddCell(x, y);
    if (!IsTurnCell(x, y)) continue;
    const int f = GetTurnFlags(x, y);
    switch (direction) {
      case '2': direction = (f & 1) ? '6' : (f & 2) ? '4' : direction; break;
      case '6': direction = (f & 4) ? '2' : (f & 8) ? '8' : direction; break;
      case '8': direction = (f & 16) ? '6' : (f & 32) ? '4' : direction; break;
      case '4': direction = (f & 64) ? '2' : (f & 128) ? '8' : direction; break;
      default: break;
    }
  }
}

void TSkanwordShablon3::RebuildWords() {
  TurnWords.Clear();
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      if (!IsOprCell(x, y) || !IsLetterCell(x, y)) continue;
      const int b = ArrowByte(x, y);
      for (char d : {'6', '2'}) {
        if (d == '6' ? ((b >> 3) & 7) == 0 : (b & 7) == 0) continue;
        TCoord path(Width(), Height());
        TraceWord(x, y, d, path);
        AddWordEntry(TurnWords, x, y, path.Count(), path.GetSteps());
      }
    }
  // Every check and crossword build asks for the words of every cell: a cell-to-word index answers.
  indexW_ = Width();
  indexH_ = Height();
  wordsAt_.assign(static_cast<size_t>(indexW_) * static_cast<size_t>(indexH_), {});
  std::vector<TCellPos> cells;
  for (int i = 0; i < TurnWords.Count(); ++i) {
    cells.clear();
    AppendPathCells(WordEntryX(TurnWords[i]), WordEntryY(TurnWords[i]), WordEntryStepsView(TurnWords[i]), Width(),
                    Height(), cells);
    for (const TCellPos& c : cells) {
      std::vector<int>& at = wordsAt_[static_cast<size_t>(c.x) * static_cast<size_t>(indexH_) + c.y];
      if (at.empty() || at.back() != i) at.push_back(i);
    }
  }
}

void TSkanwordShablon3::GetWordsAt(int x, int y, TShablonWords& list) const {
  list.Clear();
  if (x < 0 || y < 0 || x >= indexW_ || y >= indexH_) return;
  for (int i : wordsAt_[static_cast<size_t>(x) * static_cast<size_t>(indexH_) + static_cast<size_t>(y)])
    if (i < TurnWords.Count()) list.Add(TurnWords[i]);
}

void TSkanwordShablon3::Renumber() {
  TSkanwordShablon::Renumber();
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      if (!IsTurnCell(x, y)) continue;
      bool above = false, below = false, left = false, right = false;
      GetLetterNeighbours(x, y, above, below, left, right);
      int f = GetTurnFlags(x, y);
      if (!above) f &= ~3;
      if (!below) f &= ~0x30;
      if (!left) f &= ~0x0C;
      if (!right) f &= ~0xC0;
      SetTurnFlags(x, y, f);
    }
  RebuildWords();
}

// An arrow may start a word in the middle of a run: the cell before it is not tested.
int TSkanwordShablon3::GetPossibleStrelkiV(int x, int y) const { return OutMask(x, y, true, false); }
int TSkanwordShablon3::GetPossibleStrelkiH(int x, int y) const { return OutMask(x, y, false, false); }

void TSkanwordShablon3::AddCellToList(int x, int y, int left, int top, TComExport& list) const {
  TSkanwordShablon::AddCellToList(x, y, left, top, list);
  if (!InGrid(x, y) || !IsTurnCell(x, y)) return;
  // A key-word cell drawn with its number carries no turn mark.
  if (!KeyWordKletka.NoPaint && GetKeyWordIndex(x, y) >= 0) return;
  const TPoint p = CellToCdrPoint(x - left, y - top);
  list.AddTurns(p.x, p.y, GetTurnFlags(x, y));
}

// ---- region text: the scanword's cells, then one turn entry per cell ----

bool TSkanwordShablon3::ParseRegion(std::string_view text, int x, int y) {
  RegionFrame f;
  if (!ReadRegionFrame(text, {0, 2, 14, 17}, 0, 1, f)) return false;
  const size_t end = RegionCellsEnd(text, f.body, f.w, f.h, 4);
  if (end == std::string_view::npos) {
    ShowBadRegion();
    return false;
  }
  const bool turns = text.size() >= end + 2;
  if (turns) {
    // The turn block may stop early, but never inside an entry, and holds only the codes 1 and 2.
    size_t i = end;
    for (size_t n = 0; n < static_cast<size_t>(f.w) * static_cast<size_t>(f.h) && i < text.size(); ++n) {
      const int code = static_cast<unsigned char>(text[i++]);
      if (code != 1 && code != 2) {
        ShowBadRegion();
        return false;
      }
      if (code == 2 && i++ >= text.size()) {
        ShowBadRegion();
        return false;
      }
    }
  }
  if (!TSkanwordShablon::ParseRegion(text, x, y)) return false;
  if (!turns) return true;
  size_t i = end;
  for (int cx = x; cx < x + f.w; ++cx)
    for (int cy = y; cy < y + f.h; ++cy) {
      if (i >= text.size()) return true;
      const int code = static_cast<unsigned char>(text[i++]);
      if (code != 2) continue;
      const int flags = static_cast<unsigned char>(text[i++]);
      if (!InGrid(cx, cy)) continue;
      SetTurnCell(cx, cy, true);
      SetTurnFlags(cx, cy, flags);
    }
  return true;
}

std::string TSkanwordShablon3::SerializeRegion(int x1, int y1, int x2, int y2) const {
  std::string s = TSkanwordShablon::SerializeRegion(x1, y1, x2, y2);
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      if (IsTurnCell(x, y)) {
        s.push_back('\2');
        s.push_back(static_cast<char>(GetTurnFlags(x, y)));
      } else {
        s.push_back('\1');
      }
    }
  return s;
}

// ---- turn pictures and objects ----

void TSkanwordShablon3::BuildTurnPicture(int flag, const std::string& file) {
  const std::string name = "TURN_" + std::to_string(flag);
  const int old = StrelkaPictures->IndexOfName(name);
  if (old >= 0) StrelkaPictures->Delete(old);
  if (CopySavedPicture(file, name)) return;
  TMetafile mf(100, 100);
  {
    TMetafileCanvas c(mf);
    const int i = PenWidth / 2;
    const std::string path = file.empty() || file == kSavedStrelkaSet ? std::string() : LocateStyleFile(file);
    TPicture pic;
    if (!path.empty() && pic.LoadFromFile(ToFsPath(path))) {
      DrawGraphicFit(c, pic, TRect{i, i, 100 - i, 100 - i}, true);
    } else {
      c.pen.style = PenStyle::Clear;
      c.brush.style = BrushStyle::Solid;
      c.brush.color = clSilver;
      c.Polygon(TurnPoints(flag));
    }
  }
  TPicture pic;
  pic.SetMetafile(mf);
  StrelkaPictures->AddGraphic(name, pic);
}

void TSkanwordShablon3::BuildStrelkaPictures() {
  TSkanwordShablon::BuildStrelkaPictures();
  if (UsesStrelkaSetFile()) {
    const IniFile ini = OpenStrelkaSet();
    for (const TTurnKey& k : kTurnKeys) BuildTurnPicture(k.flag, ini.ReadString("TURN", k.key, ""));
    return;
  }
  for (int flag = 1; flag <= 128; flag <<= 1) BuildTurnPicture(flag, "");
}

void TSkanwordShablon3::DefineArrowStyles(TCorelSink& sink) {
  TSkanwordShablon::DefineArrowStyles(sink);
  sink.Call("CreateRectangle", {10000, 10000, 20000, 20000});
  sink.Call("ApplyNoFill");
  sink.Call("StoreColor", {3, 0, 0, 0, 96});
  sink.Call("SetOutlineColor");
  sink.Call("SetOutlineMiscProperties", {0, 0, 2, 1, 1, 0, 0, 0});
  sink.Call("StoreColor", {3, 0, 0, 0, 96});
  sink.Call("ApplyUniformFillColor");
  sink.Call("SaveStyleProp", {std::string("TURN_NORMAL"), -1, -1});
  sink.Call("ApplyNoFill");
  sink.Call("StoreColor", {3, 0, 0, 0, 100});
  sink.Call("SaveStyleProp", {std::string("TURN_USER"), 0, 0});
  sink.Call("DeleteObject");
}

void TSkanwordShablon3::DrawTurnShape(TCorelSink& sink, int flag) {
  const std::vector<TPoint>& pts = TurnPoints(flag);
  if (pts.empty()) return;
  const int64_t k = int64_t{Scale} * (CellSize - PenWidth) * 10;
  auto at = [&](const TPoint& p) { return std::vector<OleVariant>{CorelSat(p.x * k), CorelSat(-p.y * k)}; };
  sink.Call("BeginDrawCurve", at(pts[0]));
  for (size_t i = 1; i < pts.size(); ++i) sink.Call("DrawCurveLineTo", at(pts[i]));
  if (flag == 1) sink.Call("DrawCurveLineTo", at(pts[0]));
  sink.Call("DrawCurveClosePath");
  sink.Call("EndDrawCurve");
  sink.Call("ApplyStyle", {std::string("TURN_NORMAL")});
}

void TSkanwordShablon3::PrepareTurn(TCorelSink& sink, int flag, std::string cdr, std::string screen) {
  const int n = TurnObjectNumber(flag);
  if (n == 0) return;
  const std::string saved = SavedPictureFile(cdr, "TURN_" + std::to_string(flag));
  if (!saved.empty()) {
    cdr.clear();
    screen = saved;
  }
  const std::string var = "TURN" + std::to_string(n);
  for (const std::string& candidate : {cdr, screen}) {
    const std::string file = FindExportFile(candidate);
    if (file.empty()) continue;
    // The larger side becomes the cell less the pen on both sides; unscaled when that leaves nothing.
    sink.ImportFitted(file, CorelSat(int64_t{Scale} * (CellSize - 2 * PenWidth) * 1000));
    sink.Call("ApplyStyle", {std::string("TURN_USER")});
    sink.KeepId(var, CdrTurnIds[static_cast<size_t>(n)]);
    return;
  }
  DrawTurnShape(sink, flag);
  sink.KeepId(var, CdrTurnIds[static_cast<size_t>(n)]);
}

void TSkanwordShablon3::PrepareStrelki(TCorelSink& sink) {
  TSkanwordShablon::PrepareStrelki(sink);
  // Turns are prepared whether or not arrows are shown.
  if (UsesStrelkaSetFile()) {
    const IniFile ini = OpenStrelkaSet();
    for (const TTurnKey& k : kTurnKeys)
      PrepareTurn(sink, k.flag, ini.ReadString("TURN", std::string("CDR_") + k.key, ""), ini.ReadString("TURN", k.key, ""));
    return;
  }
  for (int flag = 1; flag <= 128; flag <<= 1) PrepareTurn(sink, flag, Strelka.FileName, "");
}

void TSkanwordShablon3::FinishStrelki(TCorelSink& sink) {
  TSkanwordShablon::FinishStrelki(sink);
  for (int n = 1; n <= 8; ++n) {
    sink.Select("TURN" + std::to_string(n), CdrTurnIds[static_cast<size_t>(n)]);
    sink.Call("DeleteObject");
  }
}
