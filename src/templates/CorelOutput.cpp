#include "templates/CorelOutput.h"

#include <cmath>

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "templates/ShapeScript.h"

std::string CscQuote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\"+chr(34)+\""; break;
      case '\r': out += "\"+chr(13)+\""; break;
      case '\n': out += "\"+chr(10)+\""; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

namespace {
bool UseCmyk(const TColorRec& color, bool cmykAdaptation) {
  return cmykAdaptation || color.Model == kColorModelCmyk;
}
}  // namespace

void TCorelOutput::StoreColor(const TColorRec& color, bool cmykAdaptation) { CorelStoreColor(*this, color, cmykAdaptation); }

void CorelStoreColor(TCorelOutput& out, const TColorRec& color, bool cmykAdaptation) {
  if (UseCmyk(color, cmykAdaptation)) {
    const TCmyk k = ColorToCmyk(color);
    out.Call("StoreColor", 3, k.c, k.m, k.y, k.k);
  } else {
    const TRgb r = ColorToRgb(color);
    out.Call("StoreColor", 5, r.r, r.g, r.b);
  }
}

void CdrStoreColor(AutomationObject& obj, const TColorRec& color, bool cmykAdaptation) {
  TCdrOutput out(obj);
  CorelStoreColor(out, color, cmykAdaptation);
}

void CscStoreColor(std::vector<std::string>& lines, const TColorRec& color, bool cmykAdaptation) {
  TCscOutput out(lines);
  CorelStoreColor(out, color, cmykAdaptation);
}

void CorelCurve(TCorelOutput& out, const std::vector<TPoint>& points, bool closed) {
  if (points.empty()) return;
  out.Call("BeginDrawCurve", points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) out.Call("DrawCurveLineTo", points[i].x, points[i].y);
  if (closed) out.Call("DrawCurveClosePath");
  out.Call("EndDrawCurve");
}

// ---- automation ----

namespace {
int32_t GetInt(const std::vector<OleVariant>& a, size_t i) { return i < a.size() ? VariantToInt(a[i]) : 0; }

int64_t Evaluate(const TCorelCoord& c, int64_t size) {
  switch (c.form) {
    case TCorelCoord::kMinusSize: return c.base - size;
    case TCorelCoord::kPlusSize: return c.base + size;
    case TCorelCoord::kPlusHalfRest: return c.base + (c.span - size) / 2;
    case TCorelCoord::kMinusHalfRest: return c.base - (c.span - size) / 2;
    default: return c.base;
  }
}
}  // namespace

void TCdrOutput::Call(const std::string& method, const std::vector<OleVariant>& args) {
  std::vector<OleVariant> a = args;
  obj_.Invoke(method, a);
}

void TCdrOutput::KeepId(const std::string& name, int32_t& slot) {
  (void)name;
  slot = VariantToInt(obj_.Call("GetObjectsCDRStaticID"));
}

void TCdrOutput::Select(const std::string& name, int32_t slot) {
  (void)name;
  obj_.Call("SelectObjectOfCDRStaticID", slot);
}

void TCdrOutput::ImportScaled(const std::string& file, int k) {
  obj_.Call("FileImport", file);
  MeasureSelected(kPictureSize);
  obj_.Call("SetSize", CorelSat(int64_t{w_} * k / 254), CorelSat(int64_t{h_} * k / 254));
}

void TCdrOutput::ImportFitted(const std::string& file, int s) {
  obj_.Call("FileImport", file);
  MeasureSelected(kPictureSize);
  const double w = w_, h = h_;
  if (s <= 0 || w <= 0 || h <= 0) return;
  const double q = std::max(w / s, h / s);
  obj_.Call("SetSize", CorelSat(RoundHalfEven(w / q)), CorelSat(RoundHalfEven(h / q)));
}

void TCdrOutput::MeasureSelected(SizeNames names) {
  (void)names;
  std::vector<OleVariant> wh{0, 0};
  obj_.Invoke("GetSize", wh);
  w_ = GetInt(wh, 0);
  h_ = GetInt(wh, 1);
}

void TCdrOutput::SetPosition(const TCorelCoord& x, const TCorelCoord& y) {
  obj_.Call("SetPosition", CorelSat(Evaluate(x, w_)), CorelSat(Evaluate(y, h_)));
}

void TCdrOutput::SetStrelkaPosition(int horizontalMode, int verticalMode, int64_t s, int64_t e, int64_t X,
                                    int64_t Y, int64_t offsetX, int64_t offsetY) {
  const int64_t w = w_, h = h_;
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
  obj_.Call("SetPosition", CorelSat(x + offsetX), CorelSat(y - offsetY));
}

bool TCdrOutput::ImportIntoBox(const std::string& file, int width, int height) {
  obj_.Call("FileImport", FromFsPath(ToFsPath(file)));
  MeasureSelected(kPictureSize);
  const int w = w_, h = h_;
  if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return false;
  const float k = std::max(static_cast<float>(h) / height, static_cast<float>(w) / width);
  w_ = RoundHalfEven(w / k);
  h_ = RoundHalfEven(h / k);
  obj_.Call("SetSize", w_, h_);
  return true;
}

void TCdrOutput::PlaceInside(const std::string& name, int32_t slot, int dx, int dy) {
  (void)name;
  obj_.Call("PlaceInside", slot, dx, dy, -1, 0);
}

// ---- script ----

namespace {
std::string D(int64_t v) { return std::to_string(v); }
// A sum of list units that holds file values, as the 32-bit number the server would get.
std::string S(int64_t v) { return std::to_string(CorelSat(v)); }

std::string ScriptArgument(const OleVariant& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return CscQuote(*s);
  if (const auto* d = std::get_if<double>(&v)) return D(RoundHalfEven(*d));
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "-1" : "0";
  if (const auto* i = std::get_if<int32_t>(&v)) return D(*i);
  return "0";
}

const char* SizeName(TCorelOutput::SizeNames names, bool height) {
  if (names == TCorelOutput::kPictureSize) return height ? "hy&" : "hx&";
  return height ? "iy&" : "ix&";
}
}  // namespace

void TCscOutput::Call(const std::string& method, const std::vector<OleVariant>& args) {
  std::string s = "." + method;
  for (size_t i = 0; i < args.size(); ++i) s += (i == 0 ? " " : ", ") + ScriptArgument(args[i]);
  lines_.push_back(std::move(s));
}

void TCscOutput::KeepId(const std::string& name, int32_t& slot) {
  (void)slot;
  lines_.push_back(name + "&=.GetObjectsCDRStaticID()");
}

void TCscOutput::Select(const std::string& name, int32_t slot) {
  (void)slot;
  lines_.push_back(".SelectObjectOfCDRStaticID " + name + "&");
}

void TCscOutput::ImportScaled(const std::string& file, int k) {
  const std::string n = D(k);
  names_ = kTextSize;
  lines_.insert(lines_.end(), {".FileImport " + CscQuote(file), ".GetSize ix&, iy&",
                               ".SetSize (ix&*" + n + ")/254, (iy&*" + n + ")/254"});
}

void TCscOutput::ImportFitted(const std::string& file, int s) {
  names_ = kPictureSize;
  lines_.push_back(".FileImport " + CscQuote(file));
  lines_.push_back(".GetSize hx&, hy&");
  if (s <= 0) return;
  AppendCscFit(lines_, s, s);
}

void AppendCscFit(std::vector<std::string>& lines, int width, int height,
                  std::initializer_list<std::string> alsoThen) {
  const std::string w = D(width), h = D(height);
  lines.insert(lines.end(), {"IF hx&>0 AND hy&>0 THEN", "IF (hx&/" + w + ")>(hy&/" + h + ") THEN", "Scale=hx&/" + w,
                             "ELSE", "Scale=hy&/" + h, "ENDIF", "hx&=hx&/Scale", "hy&=hy&/Scale", ".SetSize hx&, hy&"});
  lines.insert(lines.end(), alsoThen);
  lines.push_back("ENDIF");
}

void TCscOutput::MeasureSelected(SizeNames names) {
  names_ = names;
  lines_.push_back(std::string(".GetSize ") + SizeName(names, false) + ", " + SizeName(names, true));
}

std::string TCscOutput::Coord(const TCorelCoord& c, const char* size) const {
  switch (c.form) {
    case TCorelCoord::kMinusSize: return S(c.base) + "-" + size;
    case TCorelCoord::kPlusSize: return S(c.base) + "+" + size;
    case TCorelCoord::kPlusHalfRest: return S(c.base) + "+(" + D(c.span) + "-" + size + ")/2";
    case TCorelCoord::kMinusHalfRest: return S(c.base) + "-(" + D(c.span) + "-" + size + ")/2";
    default: return S(c.base);
  }
}

void TCscOutput::SetPosition(const TCorelCoord& x, const TCorelCoord& y) {
  lines_.push_back(".SetPosition " + Coord(x, SizeName(names_, false)) + ", " + Coord(y, SizeName(names_, true)));
}

void TCscOutput::SetStrelkaPosition(int horizontalMode, int verticalMode, int64_t s, int64_t e, int64_t X,
                                    int64_t Y, int64_t offsetX, int64_t offsetY) {
  // A mode the script does not know leaves dX& or dY& as it was.
  auto lines = [this](std::initializer_list<std::string> l) { lines_.insert(lines_.end(), l); };
  switch (horizontalMode) {
    case 0:
      lines({"IF ix&<" + D(s) + " THEN", "dX&=" + S(X + e), "ELSE", "dX&=" + S(X + e) + "+(" + D(s) + "-ix&)/2",
             "ENDIF"});
      break;
    case 1: lines({"dX&=" + D(X) + "+(" + D(s) + "-ix&)/2"}); break;
    case 2:
      lines({"IF ix&<" + D(s) + " THEN", "dX&=" + S(X + s - e) + "-ix&", "ELSE",
             "dX&=" + S(X + s - e) + "-ix&-(" + D(s) + "-ix&)/2", "ENDIF"});
      break;
    default: break;
  }
  switch (verticalMode) {
    case 1: lines({"dY&=" + D(Y) + "-(" + D(s) + "-iy&)/2"}); break;
    case 3:
      lines({"IF iy&<" + D(s) + " THEN", "dY&=" + S(Y - e), "ELSE", "dY&=" + S(Y - e) + "-(" + D(s) + "-iy&)/2",
             "ENDIF"});
      break;
    case 4:
      lines({"IF iy&<" + D(s) + " THEN", "dY&=" + S(Y + e - s) + "+iy&", "ELSE",
             "dY&=" + S(Y + e - s) + "+iy&+(" + D(s) + "-iy&)/2", "ENDIF"});
      break;
    default: break;
  }
  lines_.push_back(".SetPosition dX&+" + S(offsetX) + ", dY&-" + S(offsetY));
}

bool TCscOutput::ImportIntoBox(const std::string& file, int width, int height) {
  // The larger ratio as Scale, as the automation twin fits it.
  names_ = kPictureSize;
  lines_.insert(lines_.end(), {".FileImport " + CscQuote(file), ".GetSize hx&, hy&"});
  if (width <= 0 || height <= 0) return false;
  AppendCscFit(lines_, width, height);
  return true;
}

void TCscOutput::PlaceInside(const std::string& name, int32_t slot, int dx, int dy) {
  (void)slot;
  lines_.push_back(".PlaceInside " + name + "&, " + D(dx) + ", " + D(dy) + ", -1, 0");
}

int CdrFontStyleCode(bool bold, bool italic) { return (bold ? 13 : 7) + (italic ? 1 : 0); }

TCorelStrelkaPlace CorelStrelkaPlace(int code) {
  switch (code) {
    case 1: return {1, 3, false, 1, 3, false};
    case 2: return {0, 3, false, 0, 3, false};
    case 3: return {0, 1, false, 0, 1, false};
    case 4: return {0, 4, false, 0, 4, false};
    case 5: return {2, 4, false, 2, 4, false};
    case 6: return {2, 1, false, 1, 4, false};
    case 7: return {2, 3, false, 2, 3, false};
    case 15: return {1, 4, true, 1, 4, true};
    case 16: return {2, 4, true, 2, 4, true};
    case 17: return {2, 1, true, 2, 1, true};
    case 18: return {2, 3, true, 2, 3, true};
    case 19: return {0, 3, true, 1, 3, true};
    case 20: return {0, 1, true, 0, 3, true};
    case 21: return {0, 4, true, 0, 4, true};
    default: return {-1, -1, false, -1, -1, false};
  }
}

// The figures of a cell variant inside the cell's inscribed diamond, as closed curves; shape 1 is an
// ellipse (returned through `ellipse`), other shapes give no figure.
std::vector<TPoint> CorelVariantFigure(int shape, int X, int Y, int w, int h, bool& ellipse, int ellipseBox[4]) {
  ellipse = false;
  switch (shape) {
    case 0:
      return {{X, Y - h / 2}, {X + w / 2, Y}, {X + w, Y - h / 2}, {X + w / 2, Y - h}};
    case 1: {
      const int s = RoundHalfEven((w / 2) / std::sqrt(2.0));
      ellipse = true;
      ellipseBox[0] = Y - h / 2 + s;
      ellipseBox[1] = X + w / 2 - s;
      ellipseBox[2] = Y - h / 2 - s;
      ellipseBox[3] = X + w / 2 + s;
      return {};
    }
    case 2:
      return {{X + w / 4, Y - h / 2 - h / 4}, {X + w / 2, Y}, {X + w, Y - h / 2}};
    case 3:
      return {{X + w / 4, Y - h / 4},         {X + w / 2 + w / 8, Y - h / 8}, {X + w - w / 8, Y + h / 8 - h / 2},
              {X + w - w / 4, Y + h / 4 - h}, {X + w / 2 - w / 8, Y + h / 8 - h}, {X + w / 8, Y - h / 2 - h / 8}};
    case 4: {
      const int r = w / 7;
      return {{X + r, Y - h / 2 + r},     {X + w / 2 - r, Y - r},     {X + w / 2 + r, Y - r},
              {X + w - r, Y - h / 2 + r}, {X + w - r, Y - h / 2 - r}, {X + w / 2 + r, Y - h + r},
              {X + w / 2 - r, Y - h + r}, {X + r, Y - h / 2 - r}};
    }
    default:
      return {};
  }
}

// The corners where a contour changes direction, from its start corner to its end, as a closed walk.
// side: the first character, a raw code 1/2/4/8 or its digit.
std::vector<std::pair<int, int>> CorelContourCorners(int startColumn, int startRow, const std::string& text) {
  std::vector<std::pair<int, int>> corners;
  if (text.empty()) return corners;
  int side = static_cast<unsigned char>(text[0]);
  if (side >= '0' && side <= '9') side -= '0';
  int cx = startColumn + ((side == 1 || side == 2) ? 1 : 0);
  int cy = startRow + ((side == 1 || side == 8) ? 1 : 0);
  corners.push_back({cx, cy});
  char prev = text[0];
  for (size_t i = 1; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch != prev) {
      corners.push_back({cx, cy});
      prev = ch;
    }
    switch (ch) {
      case '2': ++cy; break;
      case '8': --cy; break;
      case '4': --cx; break;
      case '6': ++cx; break;
      default: break;
    }
  }
  corners.push_back({cx, cy});
  return corners;
}

// The wall rectangles (top, left, bottom, right) of the bits present, in the order left, right, top, bottom.
std::vector<std::array<int, 4>> CorelWallRects(int X, int Y, int c, int e, int bits) {
  std::vector<std::array<int, 4>> r;
  const int64_t x = X, y = Y;
  auto add = [&r](int64_t top, int64_t left, int64_t bottom, int64_t right) {
    r.push_back({CorelSat(top), CorelSat(left), CorelSat(bottom), CorelSat(right)});
  };
  if (bits & 8) add(y + e, x - e, y - c - e, x + e);
  if (bits & 2) add(y + e, x + c - e, y - c - e, x + c + e);
  if (bits & 4) add(y + e, x - e, y - e, x + c + e);
  if (bits & 1) add(y - c + e, x - e, y - c - e, x + c + e);
  return r;
}

std::vector<std::string> CorelScriptFileLines(const std::string& fileName) {
  return ReadShapeScriptFile(fileName).value_or(std::vector<std::string>{});
}
