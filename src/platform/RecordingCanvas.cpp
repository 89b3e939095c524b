#include "platform/RecordingCanvas.h"

#include <cstdio>

#include "platform/Codepage.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"

namespace {

std::string Hex6(TColor c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c) & 0xFFFFFFFFu);
  return buf;
}

const char* PenStyleName(PenStyle s) {
  switch (s) {
    case PenStyle::Solid: return "Solid";
    case PenStyle::Dash: return "Dash";
    case PenStyle::Dot: return "Dot";
    case PenStyle::DashDot: return "DashDot";
    case PenStyle::DashDotDot: return "DashDotDot";
    case PenStyle::Clear: return "Clear";
    case PenStyle::InsideFrame: return "InsideFrame";
  }
  return "?";
}

const char* PenModeName(PenMode m) {
  switch (m) {
    case PenMode::Copy: return "Copy";
    case PenMode::Xor: return "Xor";
    case PenMode::Not: return "Not";
    case PenMode::NotCopy: return "NotCopy";
    case PenMode::MaskPen: return "MaskPen";
    case PenMode::MergePen: return "MergePen";
  }
  return "?";
}

const char* BrushStyleName(BrushStyle s) {
  switch (s) {
    case BrushStyle::Solid: return "Solid";
    case BrushStyle::Clear: return "Clear";
    case BrushStyle::Horizontal: return "Horizontal";
    case BrushStyle::Vertical: return "Vertical";
    case BrushStyle::FDiagonal: return "FDiagonal";
    case BrushStyle::BDiagonal: return "BDiagonal";
    case BrushStyle::Cross: return "Cross";
    case BrushStyle::DiagCross: return "DiagCross";
  }
  return "?";
}

std::string Ints(std::initializer_list<int> v) {
  std::string s = "(";
  bool first = true;
  for (int x : v) {
    if (!first) s += ',';
    s += std::to_string(x);
    first = false;
  }
  return s + ")";
}

std::string Points(const std::vector<TPoint>& pts) {
  std::string s = "[";
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i) s += ',';
    s += Ints({pts[i].x, pts[i].y});
  }
  return s + "]";
}

std::string BkText(BkMode m, TColor c) {
  return std::string(m == BkMode::Opaque ? "Opaque" : "Transparent") + "/" + Hex6(c);
}

}  // namespace

std::string RecordingCanvas::PenText(const TPen& p) {
  if (p.style == PenStyle::Clear) return "none";
  return Hex6(p.color) + "/" + std::to_string(p.width) + "/" + PenStyleName(p.style) + "/" + PenModeName(p.mode);
}

std::string RecordingCanvas::BrushText(const TBrush& b) {
  if (b.style == BrushStyle::Clear) return "none";
  return Hex6(b.color) + "/" + BrushStyleName(b.style);
}

std::string RecordingCanvas::FontText(const TFont& f) {
  std::string s = Quote(f.name) + "/" + std::to_string(f.height) + "/" + std::to_string(f.style) + "/" +
                  std::to_string(f.charset) + "/" + Hex6(f.color);
  if (f.escapement != 0) s += "/esc=" + std::to_string(f.escapement);
  return s;
}

std::string RecordingCanvas::Quote(const std::string& cp1251) {
  std::string utf8 = Cp1251ToUtf8(cp1251);
  std::string s = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': s += "\\\""; break;
      case '\\': s += "\\\\"; break;
      case '\r': s += "\\r"; break;
      case '\n': s += "\\n"; break;
      case '\t': s += "\\t"; break;
      default:
        if (c < 32 || c == 127) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          s += buf;
        } else {
          s += static_cast<char>(c);
        }
    }
  }
  return s + "\"";
}

std::string RecordingCanvas::Text() const {
  std::string s;
  for (const auto& l : lines_) s += l + "\n";
  return s;
}

std::string RecordingCanvas::PenPart() const {
  std::string s = " pen=" + PenText(pen);
  bool styled = pen.style != PenStyle::Clear && pen.style != PenStyle::Solid && pen.style != PenStyle::InsideFrame &&
                pen.width <= 1;
  if (styled) s += " bk=" + BkText(bkMode, bkColor);
  return s;
}

std::string RecordingCanvas::PenBrushPart() const {
  std::string s = " pen=" + PenText(pen) + " brush=" + BrushText(brush);
  bool styled = pen.style != PenStyle::Clear && pen.style != PenStyle::Solid && pen.style != PenStyle::InsideFrame &&
                pen.width <= 1;
  bool hatched = brush.style != BrushStyle::Solid && brush.style != BrushStyle::Clear;
  if (styled || hatched) s += " bk=" + BkText(bkMode, bkColor);
  return s;
}

void RecordingCanvas::DoMoveTo(int x, int y) { Add("MoveTo" + Ints({x, y})); }

void RecordingCanvas::LineTo(int x, int y) {
  Add("LineTo" + Ints({x, y}) + PenPart());
  penPos = {x, y};
}

void RecordingCanvas::Polyline(const std::vector<TPoint>& pts) { Add("Polyline" + Points(pts) + PenPart()); }
void RecordingCanvas::PolyBezier(const std::vector<TPoint>& pts) { Add("PolyBezier" + Points(pts) + PenPart()); }
void RecordingCanvas::Polygon(const std::vector<TPoint>& pts) { Add("Polygon" + Points(pts) + PenBrushPart()); }

void RecordingCanvas::PolyPolygon(const std::vector<TPoint>& pts, const std::vector<int>& counts) {
  std::string c = "{";
  for (size_t i = 0; i < counts.size(); ++i) {
    if (i) c += ',';
    c += std::to_string(counts[i]);
  }
  Add("PolyPolygon" + c + "}" + Points(pts) + PenBrushPart());
}

void RecordingCanvas::Rectangle(int l, int t, int r, int b) { Add("Rectangle" + Ints({l, t, r, b}) + PenBrushPart()); }
void RecordingCanvas::FillRect(const TRect& r) {
  Add("FillRect" + Ints({r.left, r.top, r.right, r.bottom}) + " brush=" + BrushText(brush));
}
void RecordingCanvas::RoundRect(int l, int t, int r, int b, int w, int h) {
  Add("RoundRect" + Ints({l, t, r, b, w, h}) + PenBrushPart());
}
void RecordingCanvas::Ellipse(int l, int t, int r, int b) { Add("Ellipse" + Ints({l, t, r, b}) + PenBrushPart()); }
void RecordingCanvas::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  Add("Arc" + Ints({l, t, r, b, x3, y3, x4, y4}) + PenPart());
}
void RecordingCanvas::Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  Add("Pie" + Ints({l, t, r, b, x3, y3, x4, y4}) + PenBrushPart());
}
void RecordingCanvas::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  Add("Chord" + Ints({l, t, r, b, x3, y3, x4, y4}) + PenBrushPart());
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  Add("TextOut(" + std::to_string(x) + "," + std::to_string(y) + "," + Quote(text) + ") font=" + FontText(font) +
      " bk=" + BkText(bkMode, bkColor) + " align=" + std::to_string(textAlign));
}

void RecordingCanvas::StretchDrawImage(const TRect& r, const QImage& img) {
  Add("StretchDrawImage" + Ints({r.left, r.top, r.right, r.bottom}) + " image=" + std::to_string(img.width()) + "x" +
      std::to_string(img.height()));
}

void RecordingCanvas::StretchDraw(const TRect& r, const TPicture& pic) {
  static const char* kinds[] = {"metafile", "bitmap", "jpeg"};
  int k = static_cast<int>(pic.Kind());
  Add("StretchDraw" + Ints({r.left, r.top, r.right, r.bottom}) + " picture=" + (k >= 0 && k <= 2 ? kinds[k] : "none") +
      " " + std::to_string(pic.Width()) + "x" + std::to_string(pic.Height()));
  Canvas::StretchDraw(r, pic);
}

void RecordingCanvas::SetClipRect(const TRect& r) {
  Add("SetClipRect" + Ints({r.left, r.top, r.right, r.bottom}));
  TRect c = r;
  if (hasClip_) {
    c.left = std::max(c.left, clip_.left);
    c.top = std::max(c.top, clip_.top);
    c.right = std::min(c.right, clip_.right);
    c.bottom = std::min(c.bottom, clip_.bottom);
  }
  clip_ = c;
  hasClip_ = true;
}

void RecordingCanvas::ResetClip() {
  Add("ResetClip()");
  hasClip_ = false;
}

bool RecordingCanvas::GetClipRect(TRect& r) const {
  if (!hasClip_) return false;
  r = clip_;
  return true;
}

int RecordingCanvas::TextWidth(const std::string& text) {
  int w = FontTextWidth(font, text);
  if (logQueries_) Add("TextWidth(" + Quote(text) + ")=" + std::to_string(w));
  return w;
}

int RecordingCanvas::TextHeight(const std::string& text) {
  int h = FontTextHeight(font, text);
  if (logQueries_) Add("TextHeight(" + Quote(text) + ")=" + std::to_string(h));
  return h;
}

TTextMetrics RecordingCanvas::TextMetrics() {
  TTextMetrics tm = FontMetrics(font);
  if (logQueries_)
    Add("TextMetrics()=" + std::to_string(tm.height) + "/" + std::to_string(tm.ascent) + "/" +
        std::to_string(tm.descent) + "/" + std::to_string(tm.internalLeading));
  return tm;
}
