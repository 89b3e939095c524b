#include "templates/ShapeScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "settings/DrawHelpers.h"
#include "templates/StyleRecords.h"

namespace {

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

bool IsRight(Corner c) { return c == Corner::TopRight || c == Corner::BottomRight; }
bool IsBottom(Corner c) { return c == Corner::BottomLeft || c == Corner::BottomRight; }

std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// A decimal integer with optional sign; blanks before it, nothing after it. Empty is 0.
bool ParseParam(std::string_view s, int32_t& out) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > 2147483648LL) return false;
  }
  if (neg) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Up to six comma-separated parameters; false on a piece that is not an integer.
bool ParseParams(std::string_view rest, int32_t p[6]) {
  const int32_t defaults[6] = {0, 0, 0, 0, 0, 30};
  for (int i = 0; i < 6; ++i) p[i] = defaults[i];
  size_t pos = 0;
  for (int i = 0; i < 6; ++i) {
    const size_t comma = rest.find(',', pos);
    const std::string_view piece =
        rest.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    if (!piece.empty() && !ParseParam(piece, p[i])) return false;
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return true;
}

// Scripts come from files: out-of-range numbers saturate instead of overflowing.
int32_t Saturate(double v) {
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}
int32_t RoundSat(double v) { return Saturate(std::nearbyint(std::clamp(v, -4e9, 4e9))); }

class Interpreter {
 public:
  Interpreter(int unit, int ox, int oy, int w, int h, std::vector<TShapePoint>& pts)
      : unit_(unit), ox_(ox), oy_(oy), w_(w), h_(h), pts_(pts) {}

  void Add(double x, double y) {
    if (static_cast<int>(pts_.size()) < MaxShapePoints) pts_.push_back(Map(x, y));
  }
  TShapePoint Map(double x, double y) const {
    double px, py;
    if (!scale_) {
      // Multiplying before dividing keeps exact halves exact, so they round to even.
      px = static_cast<double>(RoundSat(x * unit_ / 1000.0)) + (IsRight(corner_) ? w_ : 0);
      py = static_cast<double>(RoundSat(y * unit_ / 1000.0)) + (IsBottom(corner_) ? h_ : 0);
    } else {
      px = RoundSat((IsRight(corner_) ? x + 1000.0 : x) * w_ / 1000.0);
      py = RoundSat((IsBottom(corner_) ? y + 1000.0 : y) * h_ / 1000.0);
    }
    return TShapePoint{Saturate(px + ox_), Saturate(py + oy_)};
  }
  void SwitchCorner(Corner to) {
    if (IsRight(corner_) != IsRight(to)) curX_ += IsRight(to) ? -1000 : 1000;
    if (IsBottom(corner_) != IsBottom(to)) curY_ += IsBottom(to) ? -1000 : 1000;
    corner_ = to;
  }
  void Arc(const int32_t p[6]) {
    const int steps = p[5] < 1 ? 1 : p[5];
    const float cx = static_cast<float>(p[2]), cy = static_cast<float>(p[3]);
    const float sx = static_cast<float>(curX_) - cx, sy = static_cast<float>(curY_) - cy;
    const float ex = static_cast<float>(p[0]) - cx, ey = static_cast<float>(p[1]) - cy;
    const float twoPi = 2 * std::numbers::pi_v<float>;
    float a0 = VectorAngle(sx, sy) + twoPi, a1 = VectorAngle(ex, ey) + twoPi;
    const float r0 = std::sqrt(sx * sx + sy * sy), r1 = std::sqrt(ex * ex + ey * ey);
    if (p[4] == 0) {
      while (a0 > a1) a0 -= twoPi;
    } else {
      while (a1 > a0) a1 -= twoPi;
    }
    bool added = false;
    for (int i = 1; i <= steps; ++i) {
      if (static_cast<int>(pts_.size()) >= MaxShapePoints) break;
      const float a = a0 + static_cast<float>(i) * (a1 - a0) / static_cast<float>(steps);
      const float r = r0 + static_cast<float>(i) * (r1 - r0) / static_cast<float>(steps);
      Add(static_cast<double>(RoundSat(std::cos(a) * r)) + p[2], static_cast<double>(RoundSat(std::sin(a) * r)) + p[3]);
      added = true;
    }
    if (added) pts_.back() = Map(p[0], p[1]);
    curX_ = p[0];
    curY_ = p[1];
  }
  void SetCurrent(int32_t x, int32_t y) {
    curX_ = x;
    curY_ = y;
  }
  void SetScale(bool on) { scale_ = on; }

 private:
  int unit_, ox_, oy_, w_, h_;
  std::vector<TShapePoint>& pts_;
  bool scale_ = false;
  Corner corner_ = Corner::TopLeft;
  int64_t curX_ = 0, curY_ = 0;
};

void AppendError(std::string& errors, const std::string& text) {
  errors += text;
  errors += "\r\n";
}

std::string Quoted(const char* utf8Format, const std::string& line) {
  std::string f = Utf8ToCp1251(utf8Format);
  const size_t at = f.find("%s");
  if (at != std::string::npos) f.replace(at, 2, line);
  return f;
}

}  // namespace

void ParseShapeScript(const std::vector<std::string>& lines, int unit, int offsetX, int offsetY,
                      int width, int height, std::vector<TShapePoint>& points, std::string& errors) {
  points.clear();
  errors.clear();
  Interpreter in(unit, offsetX, offsetY, width, height, points);
  bool begun = false;
  for (const std::string& raw : lines) {
    if (static_cast<int>(points.size()) >= MaxShapePoints) {
      AppendError(errors, Utf8ToCp1251("Слишком много опорных точек!"));
      break;
    }
    const std::string_view line = TrimView(raw);
    if (line.empty()) continue;
    const size_t blank = line.find(' ');
    std::string cmd(line.substr(0, blank));
    for (char& c : cmd)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const std::string_view rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    int32_t p[6];
    if (!ParseParams(rest, p)) {
      AppendError(errors, Quoted("Неверный формат параметров в строке \"%s\"", raw));
      continue;
    }
    if (cmd == "REM") continue;
    if (cmd == "BEGIN") {
      if (begun) {
        AppendError(errors, Utf8ToCp1251("Повторное использование команды Begin"));
      } else {
        in.Add(p[0], p[1]);
        in.SetCurrent(p[0], p[1]);
        begun = true;
      }
      continue;
    }
    if (cmd == "TOPLEFT") { in.SwitchCorner(Corner::TopLeft); continue; }
    if (cmd == "TOPRIGHT") { in.SwitchCorner(Corner::TopRight); continue; }
    if (cmd == "BOTTOMLEFT") { in.SwitchCorner(Corner::BottomLeft); continue; }
    if (cmd == "BOTTOMRIGHT") { in.SwitchCorner(Corner::BottomRight); continue; }
    if (cmd == "SCALE") { in.SetScale(p[0] != 0); continue; }
    if (!begun) continue;
    if (cmd == "LINE") {
      in.Add(p[0], p[1]);
      in.SetCurrent(p[0], p[1]);
    } else if (cmd == "ARC") {
      in.Arc(p);
    } else if (cmd == "END") {
      break;
    } else {
      AppendError(errors, Quoted("Неверная команда \"%s\"", raw));
    }
  }
  // Drop repeated points (the first and the last are not compared with each other).
  size_t keep = 0;
  for (size_t i = 0; i < points.size(); ++i)
    if (keep == 0 || !(points[i] == points[keep - 1])) points[keep++] = points[i];
  points.resize(keep);
  if (errors.size() >= 2) errors.resize(errors.size() - 2);
}

namespace {

// Parameters come from style files: the numbers are formed in 64 bits, so any value gives a line
// (one beyond 32 bits is then reported by the interpreter instead of overflowing here).
using Num = long long;

std::string Fmt(const char* f, Num a) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, a);
  return buf;
}
std::string Fmt(const char* f, Num a, Num b) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, a, b);
  return buf;
}
std::string Fmt(const char* f, Num a, Num b, Num c) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}
std::string Fmt(const char* f, Num a, Num b, Num c, Num d) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, a, b, c, d);
  return buf;
}

enum class CornerStyle { Convex, Concave, Bevel };

// The line that rounds, hollows or cuts corner k (0 top left, 1 top right, 2 bottom right, 3 bottom left).
std::string CornerLine(int k, CornerStyle st, Num r) {
  switch (st) {
    case CornerStyle::Convex:
      switch (k) {
        case 0: return Fmt("ARC %lld, 0, %lld, %lld, 0, 15", r, r, r);
        case 1: return Fmt("ARC 0, %lld, %lld, %lld, 0, 15", r, -r, r);
        case 2: return Fmt("ARC %lld, 0, %lld, %lld, 0, 15", -r, -r, -r);
        default: return Fmt("ARC 0, %lld, %lld, %lld, 0, 15", -r, r, -r);
      }
    case CornerStyle::Concave:
      switch (k) {
        case 0: return Fmt("ARC %lld, 0, 0, 0, 1, 15", r);
        case 1: return Fmt("ARC 0, %lld, 0, 0, 1, 15", r);
        case 2: return Fmt("ARC %lld, 0, 0, 0, 1, 15", -r);
        default: return Fmt("ARC 0, %lld, 0, 0, 1, 15", -r);
      }
    case CornerStyle::Bevel:
    default:
      switch (k) {
        case 0: return Fmt("LINE %lld, 0", r);
        case 1: return Fmt("LINE 0, %lld", r);
        case 2: return Fmt("LINE %lld, 0", -r);
        default: return Fmt("LINE 0, %lld", -r);
      }
  }
}

// Shapes 0, 5, 6 and 8: the four corners, each with its own parameter; `styleOf` picks a corner's
// style from its parameter.
template <class StyleOf>
void CornerShape(const TKletkaForm& f, std::vector<std::string>& out, StyleOf styleOf) {
  // Corner order top left, top right, bottom right, bottom left; parameters 1, 2, 4, 3.
  const int32_t param[4] = {f.Param1, f.Param2, f.Param4, f.Param3};
  static const char* const kSwitch[4] = {nullptr, "TOPRIGHT", "BOTTOMRIGHT", "BOTTOMLEFT"};
  for (int k = 0; k < 4; ++k) {
    if (kSwitch[k]) out.emplace_back(kSwitch[k]);
    const int32_t P = param[k];
    if (P == 0) {
      out.emplace_back(k == 0 ? "BEGIN 0, 0" : "LINE 0, 0");
      continue;
    }
    const Num r = 5 * static_cast<Num>(P);
    switch (k) {
      case 0: out.push_back(Fmt("BEGIN 0, %lld", r)); break;
      case 1: out.push_back(Fmt("LINE %lld, 0", -r)); break;
      case 2: out.push_back(Fmt("LINE 0, %lld", -r)); break;
      default: out.push_back(Fmt("LINE %lld, 0", r)); break;
    }
    out.push_back(CornerLine(k, styleOf(P), r));
  }
  out.emplace_back("END");
}

void CircleLines(std::vector<std::string>& out) {
  out.emplace_back("BEGIN 500, 0");
  out.emplace_back("ARC 500, 1000, 500, 500, 0, 30");
  out.emplace_back("ARC 500, 0, 500, 500, 0, 30");
}

}  // namespace

void MakeShapeScript(const TKletkaForm& f, std::vector<std::string>& out) {
  out.clear();
  switch (f.Shape) {
    case 0:
      CornerShape(f, out, [](int32_t) { return CornerStyle::Convex; });
      break;
    case 1:
      out.emplace_back("SCALE 1");
      CircleLines(out);
      out.emplace_back("END");
      break;
    case 2:
      for (const char* l : {"SCALE 1", "BEGIN 500, 0", "LINE 1000, 1000", "LINE 0, 1000", "END"})
        out.emplace_back(l);
      break;
    case 3:
      for (const char* l : {"SCALE 1", "BEGIN 500, 0", "LINE 1000, 250", "LINE 1000, 750", "LINE 500, 1000",
                            "LINE 0, 750", "LINE 0, 250", "END"})
        out.emplace_back(l);
      break;
    case 4:
      for (const char* l : {"SCALE 1", "BEGIN 293, 0", "LINE 707, 0", "LINE 1000, 293", "LINE 1000, 707",
                            "LINE 707, 1000", "LINE 293, 1000", "LINE 0, 707", "LINE 0, 293", "END"})
        out.emplace_back(l);
      break;
    case 5:
      CornerShape(f, out, [](int32_t) { return CornerStyle::Concave; });
      break;
    case 6:
      CornerShape(f, out, [](int32_t) { return CornerStyle::Bevel; });
      break;
    case 7: {
      const Num r1 = 5 * static_cast<Num>(f.Param1), r2 = 5 * static_cast<Num>(f.Param2),
                r3 = 5 * static_cast<Num>(f.Param3), r4 = 5 * static_cast<Num>(f.Param4);
      out.emplace_back("SCALE 1");
      out.emplace_back("BEGIN 0, 0");
      out.push_back(Fmt("LINE 500, %lld", r1));
      out.emplace_back("LINE 1000, 0");
      out.push_back(Fmt("LINE %lld, 500", 1000 - r4));
      out.emplace_back("LINE 1000, 1000");
      out.push_back(Fmt("LINE 500, %lld", 1000 - r2));
      out.emplace_back("LINE 0, 1000");
      out.push_back(Fmt("LINE %lld, 500", r3));
      out.emplace_back("END");
      out.emplace_back("END");
      break;
    }
    case 8:
      CornerShape(f, out, [](int32_t P) {
        const int32_t m = ((P % 3) + 3) % 3;
        return m == 0 ? CornerStyle::Convex : m == 1 ? CornerStyle::Concave : CornerStyle::Bevel;
      });
      break;
    case 9: {
      out.emplace_back("SCALE 1");
      if (f.Param2 == 0) {
        CircleLines(out);
      } else {
        const float a = static_cast<float>(f.Param1) * std::numbers::pi_v<float> / 50.0f;
        const float d = std::atan(static_cast<float>(f.Param2) / 100.0f);
        auto px = [](float ang) { return RoundHalfEven(500.0f * std::cos(ang) + 500.0f); };
        auto py = [](float ang) { return RoundHalfEven(-500.0f * std::sin(ang) + 500.0f); };
        const int ax = px(a + d), ay = py(a + d), bx = px(a - d), by = py(a - d), cx = px(a), cy = py(a);
        out.push_back(Fmt("BEGIN %lld, %lld", ax, ay));
        out.push_back(Fmt("ARC %lld, %lld, %lld, %lld, 1, 30", bx, by, cx, cy));
        out.push_back(Fmt("ARC %lld, %lld, 500, 500, 0, 60", ax, ay));
      }
      out.emplace_back("END");
      break;
    }
    case 10:
      if (f.Param1 == 0) {
        for (const char* l : {"BEGIN 0, 0", "TOPRIGHT", "LINE 0, 0", "BOTTOMRIGHT", "LINE 0, 0", "BOTTOMLEFT",
                              "LINE 0, 0", "END"})
          out.emplace_back(l);
      } else {
        const Num r = 5 * static_cast<Num>(f.Param1);
        const Num h = static_cast<Num>(std::nearbyint(2.5 * f.Param1));
        out.push_back(Fmt("BEGIN %lld, %lld", h, r));
        out.push_back(Fmt("ARC %lld, %lld, %lld, %lld, 0, 50", r, h, h, h));
        out.emplace_back("TOPRIGHT");
        out.push_back(Fmt("LINE %lld, %lld", -r, h));
        out.push_back(Fmt("ARC %lld, %lld, %lld, %lld, 0, 50", -h, r, -h, h));
        out.emplace_back("BOTTOMRIGHT");
        out.push_back(Fmt("LINE %lld, %lld", -h, -r));
        out.push_back(Fmt("ARC %lld, %lld, %lld, %lld, 0, 50", -r, -h, -h, -h));
        out.emplace_back("BOTTOMLEFT");
        out.push_back(Fmt("LINE %lld, %lld", r, -h));
        out.push_back(Fmt("ARC %lld, %lld, %lld, %lld, 0, 50", h, -r, h, -h));
        out.emplace_back("END");
      }
      break;
    default:
      out.emplace_back("END");
      break;
  }
}

std::vector<std::string> SplitScriptLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::optional<std::vector<std::string>> ReadShapeScriptFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const std::optional<std::filesystem::path> path = FindExistingFile(name);
  std::string text;
  if (!path || !ReadWholeFile(*path, text)) return std::nullopt;
  return SplitScriptLines(text);
}
