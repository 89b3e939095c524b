// Arrow sets of the scanword: the set file's keys and offsets, the screen pictures of the outgoing
// arrows, and the arrow objects and styles of the drawing-server and script output.
#include <cmath>
#include <numbers>

#include "platform/Canvas.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "templates/CorelOutput.h"
#include "templates/GraphCollection.h"
#include "templates/SkanwordShablon.h"
#include "templates/StrelkaOutput.h"
#include "templates/StrelkaSets.h"

namespace {
constexpr const char* kKeys[29] = {
    "",
    "DOWN", "DOWNRIGHT_DOWN", "RIGHT_DOWN", "UPRIGHT_DOWN", "UPLEFT_DOWN", "LEFT_DOWN", "DOWNLEFT_DOWN",
    "DOWN_RIGHT", "DOWNRIGHT_RIGHT", "RIGHT", "UPRIGHT_RIGHT", "UPLEFT_RIGHT", "UP_RIGHT", "DOWNLEFT_RIGHT",
    "INDOWN_DOWN", "INDOWN_DOWNRIGHT", "INDOWN_RIGHT", "INDOWN_UPRIGHT", "INDOWN_UPLEFT", "INDOWN_LEFT",
    "INDOWN_DOWNLEFT", "INRIGHT_DOWN", "INRIGHT_DOWNRIGHT", "INRIGHT_RIGHT", "INRIGHT_UPRIGHT", "INRIGHT_UP",
    "INRIGHT_UPLEFT", "INRIGHT_DOWNLEFT"};

// Alignment of the outgoing pictures by kind: horizontal then vertical code, per vertical and horizontal word.
constexpr int kOutAlignV[8][2] = {{0, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 1}, {2, 0}};
constexpr int kOutAlignH[8][2] = {{0, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {2, 2}, {1, 2}, {2, 0}};

// An INI file of the set when it is a regular file (a folder of that name reads as no set).
IniFile OpenSet(const std::string& path) { return path.empty() ? IniFile() : IniFile(path); }

void ReadOffsets(const std::string& fileName, const std::string& prefix, std::array<TStrelkaOffset, 29>& out) {
  out.fill(TStrelkaOffset{});
  const IniFile ini = OpenSet(TShablon::LocateStyleFile(fileName));
  for (int n = 1; n <= 28; ++n) out[static_cast<size_t>(n)].X = ini.ReadInteger("OFFSET_X", prefix + kKeys[n], 0);
  for (int n = 1; n <= 28; ++n) out[static_cast<size_t>(n)].Y = ini.ReadInteger("OFFSET_Y", prefix + kKeys[n], 0);
}
}  // namespace

int StrelkaObjectNumber(int code) {
  if (code >= 1 && code <= 7) return code;
  if (code >= 8 && code <= 56 && code % 8 == 0) return code / 8 + 7;
  if (code >= 65 && code <= 71) return code - 50;
  if (code >= 136 && code <= 184 && code % 8 == 0) return (code - 128) / 8 + 21;
  return 0;
}

const char* StrelkaKey(int n) { return n >= 1 && n <= 28 ? kKeys[n] : ""; }

std::string StrelkaPictureName(int code) {
  if (code & 0x40) return "STRELKA_V_" + std::to_string((code & 7) | 64);
  if (code & 0x80) return "STRELKA_H_" + std::to_string(((code >> 3) & 7) | 128);
  if (code & 7) return "STRELKA_V_" + std::to_string(code & 7);
  return "STRELKA_H_" + std::to_string((code >> 3) & 7);
}

void TShablon::ReadStrelkaOffsets(const std::string& fileName) { ReadOffsets(fileName, "", StrelkaOffsets); }
void TShablon::ReadCdrStrelkaOffsets(const std::string& fileName) { ReadOffsets(fileName, "CDR_", CdrStrelkaOffsets); }

// ---- screen pictures ----

std::string TSkanwordShablon::StrelkaSetPath() const {
  return UsesStrelkaSetFile() ? LocateStyleFile(Strelka.FileName) : std::string();
}

IniFile TSkanwordShablon::OpenStrelkaSet() const { return OpenSet(StrelkaSetPath()); }

bool TSkanwordShablon::CopySavedPicture(const std::string& file, const std::string& name) {
  if (file != kSavedStrelkaSet || !Pictures) return false;
  const int i = Pictures->IndexOfName(name);
  if (i < 0 || !Pictures->GetGraphic(i)) return false;
  StrelkaPictures->AddGraphic(name, *Pictures->GetGraphic(i));
  return true;
}

bool DrawPictureFileAligned(Canvas& c, const std::string& file, TPictureAlign align) {
  if (file.empty() || file == kSavedStrelkaSet) return false;
  const std::string path = TShablon::LocateStyleFile(file);
  if (path.empty()) return false;
  TMetafile mf;
  if (!mf.LoadFromFile(ToFsPath(path))) return false;  // a malformed picture falls back to the built-in one
  int px = 0, py = 0;
  align(mf.Width(), mf.Height(), px, py);
  mf.Play(c, px, py);
  return true;
}

void TSkanwordShablon::BuildStrelkaPicture(int code, const std::string& file,
                                           const std::function<void(int w, int h, int& px, int& py)>& align) {
  const std::string name = StrelkaPictureName(code);
  const int old = StrelkaPictures->IndexOfName(name);
  if (old >= 0) StrelkaPictures->Delete(old);
  if (CopySavedPicture(file, name)) return;
  TMetafile mf(100, 100);
  {
    TMetafileCanvas c(mf);
    if (!DrawPictureFileAligned(c, file, align)) DrawVectorStrelki(c, code);
  }
  TPicture pic;
  pic.SetMetafile(mf);
  StrelkaPictures->AddGraphic(name, pic);
}

void TSkanwordShablon::BuildOutArrowPicture(int code, const std::string& file, int hAlign, int vAlign, bool inset) {
  const int i = inset ? RoundHalfEven(PenWidth / 2.0) : 0;
  BuildStrelkaPicture(code, file, [&](int w, int h, int& px, int& py) {
    px = hAlign == 0 ? i : hAlign == 1 ? (100 - w) / 2 : 100 - w - i;
    py = vAlign == 0 ? i : vAlign == 1 ? (100 - h) / 2 : 100 - h - i;
  });
}

void TSkanwordShablon::BuildStrelkaPictures() {
  ReadStrelkaOffsets(UsesStrelkaSetFile() ? Strelka.FileName : std::string());
  if (UsesStrelkaSetFile()) {
    const IniFile ini = OpenStrelkaSet();
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 16, 24, 32, 40, 56, 48}) {
      const bool h = code >= 8;
      const int k = h ? code / 8 : code;
      const int(&a)[2] = h ? kOutAlignH[k] : kOutAlignV[k];
      BuildOutArrowPicture(code, ini.ReadString("STRELKI", StrelkaKey(StrelkaObjectNumber(code)), ""), a[0], a[1],
                           Strelka.InsetOut != 0);
    }
    return;
  }
  for (int i = 1; i <= 7; ++i) {
    BuildOutArrowPicture(i, Strelka.FileName, 0, 0, Strelka.InsetOut != 0);
    BuildOutArrowPicture(8 * i, Strelka.FileName, 0, 0, Strelka.InsetOut != 0);
  }
}

void TSkanwordShablon::GetUsedFiles(std::vector<std::string>& files) const {
  TShablon::GetUsedFiles(files);
  if (Strelka.FileName.empty()) return;
  const IniFile ini = OpenSet(LocateStyleFile(Strelka.FileName));
  for (int n = 1; n <= 14; ++n) {
    const int code = n <= 7 ? n : (n - 7) * 8;
    const std::string value = ini.ReadString("STRELKI", StrelkaKey(n), StrelkaPictureName(code));
    const std::string found = ResolveStyleFile(value);
    if (!found.empty())
      files.push_back(found);
    else if (!value.empty())
      files.push_back(value);
  }
}

// ---- objects of the export ----

std::string TSkanwordShablon::FindExportFile(const std::string& name) const {
  if (name.empty() || name == kSavedStrelkaSet) return {};
  if (FileExists(name)) return name;
  const std::string set = StrelkaSetPath();
  if (set.empty()) return {};
  const std::string beside = JoinPath(ExtractFilePath(set), name);
  return FileExists(beside) ? beside : std::string();
}

std::string TSkanwordShablon::SavedPictureFile(const std::string& cdr, const std::string& name) const {
  if (cdr != kSavedStrelkaSet || !Pictures) return {};
  const int i = Pictures->IndexOfName(name);
  // Embedded pictures are written beside the output under their bare names.
  return i >= 0 ? FileNameOnly(Pictures->GetFileName(i)) : std::string();
}

bool TSkanwordShablon::ImportStrelkaFile(TCorelSink& sink, int n, const std::string& cdr, const std::string& screen) {
  for (const std::string& candidate : {cdr, screen}) {
    const std::string file = FindExportFile(candidate);
    if (file.empty()) continue;
    sink.ImportScaled(file, CellSize * Scale);
    sink.Call("ApplyStyle", {std::string("STRELKA_USER")});
    sink.KeepId("STRELKA" + std::to_string(n), CdrStrelkaIds[static_cast<size_t>(n)]);
    return true;
  }
  return false;
}

void TSkanwordShablon::FinishStrelkaObject(TCorelSink& sink, int n) {
  sink.KeepId("STRELKA" + std::to_string(n), CdrStrelkaIds[static_cast<size_t>(n)]);
}

void TSkanwordShablon::PrepareOutArrow(TCorelSink& sink, int code, std::string cdr, std::string screen) {
  const int n = StrelkaObjectNumber(code);
  if (n == 0) return;
  const std::string saved = SavedPictureFile(cdr, StrelkaPictureName(code));
  if (!saved.empty()) {
    cdr.clear();
    screen = saved;
  }
  if (ImportStrelkaFile(sink, n, cdr, screen)) return;
  DrawSkanStrelki(sink, code);
  FinishStrelkaObject(sink, n);
}

void TSkanwordShablon::DefineArrowStyles(TCorelSink& sink) {
  sink.Call("CreateRectangle", {10000, 10000, 20000, 20000});
  sink.Call("SetOutlineWidth", {CorelSat(int64_t{Scale} * Strelka.Width * 1000)});
  sink.StoreColor(Strelka.Color, Addishen.CmykAdaptation);
  sink.Call("SetOutlineColor");
  sink.Call("ApplyNoFill");
  sink.Call("SaveStyleProp", {std::string("STRELKA_NORMAL"), -1, -1});
  sink.Call("StoreColor", {3, 0, 0, 0, 255});
  sink.Call("SaveStyleProp", {std::string("STRELKA_USER"), 0, 0});
  sink.Call("DeleteObject");
}

void TSkanwordShablon::PrepareStrelki(TCorelSink& sink) {
  if (!Strelka.Show) return;
  ReadCdrStrelkaOffsets(UsesStrelkaSetFile() ? Strelka.FileName : std::string());
  if (UsesStrelkaSetFile()) {
    const IniFile ini = OpenStrelkaSet();
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 16, 24, 32, 40, 48, 56}) {
      const std::string key = StrelkaKey(StrelkaObjectNumber(code));
      PrepareOutArrow(sink, code, ini.ReadString("STRELKI", "CDR_" + key, ""), ini.ReadString("STRELKI", key, ""));
    }
    return;
  }
  for (int i = 1; i <= 7; ++i) {
    PrepareOutArrow(sink, i, Strelka.FileName, "");
    PrepareOutArrow(sink, 8 * i, Strelka.FileName, "");
  }
}

void TSkanwordShablon::FinishStrelki(TCorelSink& sink) {
  if (!Strelka.Show) return;
  sink.Call("UnSelectAll");
  const int last = Kind() == TSkanwordShablon2::kKind ? 28 : 14;
  for (int n = 1; n <= last; ++n) {
    sink.Select("STRELKA" + std::to_string(n), GetStrelkaCdrId(n));
    sink.Call("DeleteObject");
  }
}

void TSkanwordShablon::DrawStrelkaHead(TCorelSink& sink, int64_t px, int64_t py, int dx, int dy, int64_t stroke) {
  const int64_t u = int64_t{CellSize} * Scale * 10;
  const int64_t l3 = Strelka.Len3 * u, l4 = Strelka.Len4 * u;
  const double a = Strelka.Angle * std::numbers::pi / 180.0;
  const int64_t tx = px + dx * stroke, ty = py + dy * stroke;
  std::vector<std::pair<int64_t, int64_t>> pts{{tx, ty}};
  if (dx == 0 || dy == 0) {
    const int64_t A = RoundHalfEven(l3 * std::cos(a)), B = RoundHalfEven(l3 * std::sin(a));
    // Back along the stroke by A, sideways by B to either side; the notch back by l4.
    const int64_t bx = -dx, by = -dy, sx = dy, sy = -dx;
    pts.push_back({tx + bx * A + sx * B, ty + by * A + sy * B});
    pts.push_back({tx + bx * l4, ty + by * l4});
    pts.push_back({tx + bx * A - sx * B, ty + by * A - sy * B});
  } else {
    const double q = std::numbers::pi / 4 - a;
    const int64_t C = RoundHalfEven(l3 * std::cos(q)), B = RoundHalfEven(l3 * std::sin(q));
    const int64_t D = RoundHalfEven(l4 * std::cos(std::numbers::pi / 4));
    pts.push_back({tx - dx * C, ty - dy * B});
    pts.push_back({tx - dx * D, ty - dy * D});
    pts.push_back({tx - dx * B, ty - dy * C});
  }
  pts.push_back({tx, ty});
  for (const auto& [x, y] : pts) sink.Call("DrawCurveLineTo", {CorelSat(x), CorelSat(y)});
  sink.Call("EndDrawCurve");
  sink.Call("ApplyStyle", {std::string("STRELKA_NORMAL")});
}

void TSkanwordShablon::DrawSkanStrelki(TCorelSink& sink, int code) {
  const int n = StrelkaObjectNumber(code);
  if (n == 0 || n > 14) return;
  const int L1 = Strelka.Len1, L2 = Strelka.Len2;
  const int64_t u = int64_t{CellSize} * Scale * 10;
  struct Shape {
    int sx, sy;
    bool bend;
    int bx, by;
    bool right;
    bool longStroke;
  };
  Shape s{};
  switch (code) {
    case 1: s = {50, 0, false, 0, 0, false, true}; break;
    case 2: s = {0, 0, true, L1, -L1, false, false}; break;
    case 3: s = {0, -50, true, L1, -50, false, false}; break;
    case 4: s = {0, -100, true, L1, L1 - 100, false, false}; break;
    case 5: s = {100, -100, true, 100 - L1, L1 - 100, false, false}; break;
    case 6: s = {100, -50, true, 100 - L1, -50, false, false}; break;
    case 7: s = {100, 0, true, 100 - L1, -L1, false, false}; break;
    case 8: s = {50, 0, true, 50, -L1, true, false}; break;
    case 16: s = {0, 0, true, L1, -L1, true, false}; break;
    case 24: s = {0, -50, false, 0, 0, true, true}; break;
    case 32: s = {0, -100, true, L1, L1 - 100, true, false}; break;
    case 40: s = {100, -100, true, 100 - L1, L1 - 100, true, false}; break;
    case 48: s = {50, -100, true, 50, L1 - 100, true, false}; break;
    case 56: s = {100, 0, true, 100 - L1, -L1, true, false}; break;
    default: return;
  }
  sink.Call("BeginDrawCurve", {CorelSat(s.sx * u), CorelSat(s.sy * u)});
  int64_t px = s.sx * u, py = s.sy * u;
  if (s.bend) {
    px = s.bx * u;
    py = s.by * u;
    sink.Call("DrawCurveLineTo", {CorelSat(px), CorelSat(py)});
  }
  DrawStrelkaHead(sink, px, py, s.right ? 1 : 0, s.right ? 0 : -1, (s.longStroke ? L1 : L2) * u);
  // Where the player puts the object in its cell: half the line width in per cent of the cell.
  const int q = RoundHalfEven(static_cast<double>(Scale) * Strelka.Width * 50 / (static_cast<double>(CellSize) * Scale));
  TStrelkaOffset off{q, q};
  if (code == 3 || code == 6) off.Y = q + L2 / 2;
  if (code == 8 || code == 48) off.X = q + L2 / 2;
  CdrStrelkaOffsets[static_cast<size_t>(n)] = off;
}

// ---- the TShablon hooks, each through its receiver ----

void TSkanwordShablon::CdrDrawSkanStrelki(AutomationObject& obj, int code) {
  TCdrSink sink(obj);
  DrawSkanStrelki(sink, code);
}
void TSkanwordShablon::CscDrawSkanStrelki(std::vector<std::string>& lines, int code) {
  TCscSink sink(lines);
  DrawSkanStrelki(sink, code);
}
void TSkanwordShablon::CdrPrepareStrelki(AutomationObject& obj) {
  TCdrSink sink(obj);
  PrepareStrelki(sink);
}
void TSkanwordShablon::CscPrepareStrelki(std::vector<std::string>& lines) {
  TCscSink sink(lines);
  PrepareStrelki(sink);
}
void TSkanwordShablon::CdrFinishStrelki(AutomationObject& obj) {
  TCdrSink sink(obj);
  FinishStrelki(sink);
}
void TSkanwordShablon::CscFinishStrelki(std::vector<std::string>& lines) {
  TCscSink sink(lines);
  FinishStrelki(sink);
}
void TSkanwordShablon::CdrDefineStyles(AutomationObject& obj) {
  TShablon::CdrDefineStyles(obj);
  TCdrSink sink(obj);
  DefineArrowStyles(sink);
}
void TSkanwordShablon::CscDefineStyles(std::vector<std::string>& lines) {
  TShablon::CscDefineStyles(lines);
  TCscSink sink(lines);
  DefineArrowStyles(sink);
}
