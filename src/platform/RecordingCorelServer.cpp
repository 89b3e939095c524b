#include "platform/RecordingCorelServer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

namespace {

constexpr double kListUnitsPerMm = 10000.0;
constexpr double kListUnitsPerPoint = kListUnitsPerMm * 25.4 / 72.0;

int32_t Arg(const std::vector<OleVariant>& a, size_t i, const std::string& m) {
  if (i >= a.size()) throw TvException(m + ": missing argument");
  return VariantToInt(a[i]);
}

std::string StrArg(const std::vector<OleVariant>& a, size_t i, const std::string& m) {
  if (i >= a.size()) throw TvException(m + ": missing argument");
  if (auto s = std::get_if<std::string>(&a[i])) return *s;
  throw TvException(m + ": argument is not a string");
}

uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
int16_t Le16s(const unsigned char* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

// The natural size of a picture file in list units; false when it cannot be read.
bool PictureFileSize(const std::string& name, int32_t& w, int32_t& h) {
  // Names come as the program passes them: cp1251, possibly the Windows way.
  const std::filesystem::path path = ToFsPath(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  unsigned char head[64] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  std::streamsize got = in.gcount();
  if (got >= 40 && Le32(head) == 1 && std::memcmp(head + 40, " EMF", 4) == 0) {
    // EMF frame in 0.01 mm
    int32_t l = static_cast<int32_t>(Le32(head + 24)), t = static_cast<int32_t>(Le32(head + 28));
    int32_t r = static_cast<int32_t>(Le32(head + 32)), b = static_cast<int32_t>(Le32(head + 36));
    w = SaturateInt32(std::llabs(int64_t(r) - l) * 100);
    h = SaturateInt32(std::llabs(int64_t(b) - t) * 100);
    return true;
  }
  if (got >= 16 && Le32(head) == 0x9AC6CDD7u) {
    int inch = head[14] | (head[15] << 8);
    if (inch <= 0) return false;
    double wi = std::abs(Le16s(head + 10) - Le16s(head + 6)) / double(inch);
    double hi = std::abs(Le16s(head + 12) - Le16s(head + 8)) / double(inch);
    w = static_cast<int32_t>(std::lround(wi * 25.4 * kListUnitsPerMm));
    h = static_cast<int32_t>(std::lround(hi * 25.4 * kListUnitsPerMm));
    return true;
  }
  QImageReader reader(QString::fromStdString(path.string()));
  QSize s = reader.size();
  if (!s.isValid()) return false;
  w = static_cast<int32_t>(std::lround(s.width() * 25.4 / 96.0 * kListUnitsPerMm));
  h = static_cast<int32_t>(std::lround(s.height() * 25.4 / 96.0 * kListUnitsPerMm));
  return true;
}

}  // namespace

RecordingCorelServer::RecordingCorelServer() = default;

std::vector<const RecordingCorelServer::Object*> RecordingCorelServer::Objects() const {
  std::vector<const Object*> out;
  for (const auto& o : objects_)
    if (!o.deleted) out.push_back(&o);
  return out;
}

const RecordingCorelServer::Object* RecordingCorelServer::Find(int32_t id) const {
  for (const auto& o : objects_)
    if (o.id == id && !o.deleted) return &o;
  return nullptr;
}

const RecordingCorelServer::Object* RecordingCorelServer::Selection() const { return Find(selection_); }

const RecordingCorelServer::Look* RecordingCorelServer::Style(const std::string& name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

RecordingCorelServer::Object& RecordingCorelServer::Sel(const std::string& method) {
  for (auto& o : objects_)
    if (o.id == selection_ && !o.deleted) return o;
  throw TvException(method + ": nothing is selected");
}

RecordingCorelServer::Object& RecordingCorelServer::NewObject(const std::string& type) {
  Object o;
  o.id = nextId_++;
  o.type = type;
  objects_.push_back(o);
  selection_ = o.id;
  return objects_.back();
}

void RecordingCorelServer::SizeOf(const Object& o, int32_t& w, int32_t& h) const {
  if (o.type == "text" && (o.right == o.left)) {
    QFont f(FromCp1251(o.look.font.empty() ? std::string("Arial") : o.look.font));
    constexpr int kEm = 1000;
    f.setPixelSize(kEm);
    f.setBold(o.look.fontStyle == 13 || o.look.fontStyle == 14);
    f.setItalic(o.look.fontStyle == 8 || o.look.fontStyle == 14);
    QFontMetricsF fm(f);
    double pt = (o.look.fontSize > 0 ? o.look.fontSize : 240) / 10.0;
    double k = pt / kEm * kListUnitsPerPoint;
    w = static_cast<int32_t>(std::lround(fm.horizontalAdvance(FromCp1251(o.text)) * k));
    h = static_cast<int32_t>(std::lround(fm.height() * k));
    return;
  }
  w = SaturateInt32(int64_t{o.right} - o.left);
  h = SaturateInt32(int64_t{o.top} - o.bottom);
}

void RecordingCorelServer::RegisterShared(const std::string& progId, RecordingCorelServer* server) {
  struct Proxy : AutomationObject {
    RecordingCorelServer* s;
    explicit Proxy(RecordingCorelServer* p) : s(p) {}
    OleVariant Invoke(const std::string& m, std::vector<OleVariant>& a) override { return s->Invoke(m, a); }
  };
  RegisterAutomationServer(progId, [server] { return std::make_unique<Proxy>(server); });
}

OleVariant RecordingCorelServer::Invoke(const std::string& m, std::vector<OleVariant>& a) {
  std::string line = m + "(";
  for (size_t i = 0; i < a.size(); ++i) line += (i ? ", " : "") + VariantToString(a[i]);
  line += ")";
  log_.push_back(line);
  ++calls_;
  if (failAt_ > 0 && calls_ == failAt_) throw TvException(m + ": injected failure");

  auto box = [&](Object& o, size_t first) {
    o.top = Arg(a, first, m);
    o.left = Arg(a, first + 1, m);
    o.bottom = Arg(a, first + 2, m);
    o.right = Arg(a, first + 3, m);
  };
  if (m == "FileNew" || m == "FileClose" || m == "FileSave" || m == "FileOpen") return {};
  if (m == "CreateRectangle") { box(NewObject("rectangle"), 0); return {}; }
  if (m == "CreateEllipse") { box(NewObject("ellipse"), 0); return {}; }
  if (m == "CreateSymPolygon") {
    Object& o = NewObject("polygon");
    box(o, 0);
    o.sides = Arg(a, 4, m);
    return {};
  }
  if (m == "CreateArtisticText") {
    Object& o = NewObject("text");
    o.text = StrArg(a, 0, m);
    o.left = o.right = Arg(a, 1, m);
    o.top = o.bottom = Arg(a, 2, m);
    return {};
  }
  if (m == "BeginDrawCurve") {
    curve_ = Object();
    curve_.type = "curve";
    curve_.points.push_back({Arg(a, 0, m), Arg(a, 1, m)});
    drawingCurve_ = true;
    return {};
  }
  if (m == "DrawCurveLineTo" || m == "DrawCurveClosePath") {
    if (!drawingCurve_) throw TvException(m + ": no curve begun");
    if (m == "DrawCurveClosePath") curve_.closed = true;
    else curve_.points.push_back({Arg(a, 0, m), Arg(a, 1, m)});
    return {};
  }
  if (m == "EndDrawCurve") {
    if (!drawingCurve_) throw TvException(m + ": no curve begun");
    drawingCurve_ = false;
    Object& o = NewObject("curve");
    o.points = curve_.points;
    o.closed = curve_.closed;
    o.left = o.right = o.points.front().first;
    o.top = o.bottom = o.points.front().second;
    for (auto [x, y] : o.points) {
      o.left = std::min(o.left, x), o.right = std::max(o.right, x);
      o.top = std::max(o.top, y), o.bottom = std::min(o.bottom, y);
    }
    return {};
  }
  if (m == "FileImport") {
    std::string file = StrArg(a, 0, m);
    int32_t w = 0, h = 0;
    if (!PictureFileSize(file, w, h)) throw TvException(m + ": cannot import " + file);
    Object& o = NewObject("picture");
    o.text = file;
    o.left = 0, o.top = 0, o.right = w, o.bottom = -h;
    return {};
  }
  if (m == "DuplicateObject") {
    Object copy = Sel(m);
    copy.id = nextId_++;
    objects_.push_back(copy);
    selection_ = copy.id;
    return {};
  }
  if (m == "GetObjectsCDRStaticID") return Sel(m).id;
  if (m == "SelectObjectOfCDRStaticID") {
    int32_t id = Arg(a, 0, m);
    if (!Find(id)) throw TvException(m + ": no object " + std::to_string(id));
    selection_ = id;
    return {};
  }
  if (m == "UnSelectAll") { selection_ = 0; return {}; }
  if (m == "OrderToFront") { Sel(m); return {}; }
  if (m == "DeleteObject") {
    Sel(m).deleted = true;
    selection_ = 0;
    return {};
  }
  if (m == "GetSize") {
    if (a.size() < 2) throw TvException(m + ": missing argument");
    int32_t w = 0, h = 0;
    SizeOf(Sel(m), w, h);
    a[0] = w;
    a[1] = h;
    return {};
  }
  if (m == "SetSize") {
    Object& o = Sel(m);
    o.right = SaturateInt32(int64_t{o.left} + Arg(a, 0, m));
    o.bottom = SaturateInt32(int64_t{o.top} - Arg(a, 1, m));
    return {};
  }
  if (m == "SetPosition") {
    Object& o = Sel(m);
    int32_t x = Arg(a, 0, m), y = Arg(a, 1, m);
    o.right = SaturateInt32(int64_t{o.right} + x - o.left), o.left = x;
    o.bottom = SaturateInt32(int64_t{o.bottom} + y - o.top), o.top = y;
    return {};
  }
  if (m == "SetCornerRoundness") {
    Object& o = Sel(m);
    for (int i = 0; i < 4; ++i) o.roundness[i] = Arg(a, i, m);
    return {};
  }
  if (m == "PlaceInside") {
    Object& o = Sel(m);
    int32_t id = Arg(a, 0, m);
    if (!Find(id) || id == o.id) throw TvException(m + ": no container " + std::to_string(id));
    o.container = id;
    o.placeDx = Arg(a, 1, m);
    o.placeDy = Arg(a, 2, m);
    return {};
  }
  if (m == "StoreColor") {
    int32_t model = Arg(a, 0, m);
    size_t n = model == 3 ? 4 : model == 5 ? 3 : 0;
    if (n == 0) throw TvException(m + ": unknown colour model");
    storedColor_[0] = model;
    for (size_t i = 0; i < 4; ++i) storedColor_[i + 1] = i < n ? Arg(a, i + 1, m) : 0;
    return {};
  }
  if (m == "SetOutlineColor") { std::memcpy(Sel(m).look.outlineColor, storedColor_, sizeof storedColor_); return {}; }
  if (m == "ApplyUniformFillColor") {
    Object& o = Sel(m);
    o.look.filled = true;
    std::memcpy(o.look.fillColor, storedColor_, sizeof storedColor_);
    return {};
  }
  if (m == "ApplyNoFill") { Sel(m).look.filled = false; return {}; }
  if (m == "SetOutlineWidth") {
    if (a.empty()) throw TvException(m + ": missing argument");
    Sel(m).look.outlineWidth = VariantToFloat(a[0]);
    return {};
  }
  if (m == "SetOutlineMiscProperties") { Sel(m).look.outlineMisc = a; return {}; }
  if (m == "SetCharacterAttributes") {
    Object& o = Sel(m);
    o.look.font = StrArg(a, 2, m);
    o.look.fontStyle = Arg(a, 3, m);
    o.look.fontSize = Arg(a, 4, m);
    return {};
  }
  if (m == "SaveStyleProp") {
    std::string name = StrArg(a, 0, m);
    styles_[name] = Sel(m).look;
    return {};
  }
  if (m == "ApplyStyle") {
    std::string name = StrArg(a, 0, m);
    auto it = styles_.find(name);
    if (it == styles_.end()) throw TvException(m + ": no style " + name);
    Object& o = Sel(m);
    o.look = it->second;
    o.look.style = name;
    return {};
  }
  throw TvException("Unknown name: " + m);
}
